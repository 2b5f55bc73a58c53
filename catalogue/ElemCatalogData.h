#pragma once
// The catalogue properties of one element (class, series, mark, construction,
// ratings, installation, dimensions, maker): the data part of every element
// recordset and of the element insertion dialogs, copied between them field
// by field. Texts start empty, numbers unset (kCatalogUnset).

#include "platform/mfc/String.h"

// The table name of an element outside the catalogue.
inline constexpr const wchar_t* kNoCatalogAccess = L"Без доступа к базе";

class CElemCatalogData {
 public:
  CElemCatalogData() { SetDefault(); }
  virtual ~CElemCatalogData() = default;
  CElemCatalogData(const CElemCatalogData&) = default;
  CElemCatalogData& operator=(const CElemCatalogData&) = default;

  // Ready for a new catalogue record: texts empty except the kept ones (the
  // class name among them), numbers unset, IzolR 1e-10.
  void SetDefault();

  CString ClassName;  // kept
  CString Seria;
  CString ExtSeria;   // [ExSeria] of the switching-device tables
  CString ListSeria;  // kept
  CString Mark;
  CString Description;
  CString Precision;  // kept
  CString Construct;
  CString ExtConstruct;
  CString InsConstruct;
  CString ConstructNat;
  CString CoveringNat;  // sheath material of lines and cables
  CString CoveringH;
  CString CoverNat;  // kept; enclosure material of devices
  CString ExtCoveringNat;  // kept
  CString InsCoveringNat;  // kept
  CString CoveringExecution;  // kept
  CString CorrosionResistance;
  CString Color;
  CString ClimaExecution;
  CString UVProtect;
  CString TWorkRange;  // kept; the cable tables' minimum working temperature
  CString BreakProtMark;
  CString ProtRate;
  CString FireData4;        // kept; fire class of cables
  CString FirePropagation;  // kept; toxicity rate of cables
  CString FireProtRate;     // kept
  CString FireData6;        // kept; fire-protection time of cables
  CString FireData7;        // kept; smoke rate of cables
  CString FireData8;        // kept; halogen rate of cables
  CString InstMethod;       // kept
  CString InstPlace;
  CString InstDevice;
  CString InstallationEnvironment;  // kept
  CString InstEnvment;              // kept
  CString BlockComposition;         // kept
  double SizeL1;
  double SizeL2;
  double SizeB1;  // the outer diameter of a line
  double SizeB2;
  double SizeH1;
  double SizeH2;
  double SizeC1;
  CString SizeC1Text;
  double SizeC2;
  double SizeS;
  CString Weight;
  double WeightValue;  // the mass of a line
  CString SolidityMeasureMethod;  // kept
  CString SolidityRate;           // kept
  double SolidityEnergy;
  double SoliditySupply;
  CString Solidity;
  CString BreakSolidityMeasureMethod;  // kept
  CString BreakSolidityRate;           // kept
  double BreakSolidity;
  CString ElasticityRate;  // kept
  CString BendingRadius;   // also the additional curve of an overhead line
  CString Factory;
  CString Country;
  CString Standard;
  CString Catalog;
  CString CatalogNumber;
  CString BaseCondImageFile;  // symbol names ([BaseCondImageFile], [BlockList], [CondImageFile])
  CString ViewFile;
  CString Parameter1;
  CString Parameter2;
  CString Parameter3;
  CString Parameter4;
  double IzolR;
  double IzolU;
  CString HydroCapsulation;  // the cable tables' longitudinal water barrier
};
