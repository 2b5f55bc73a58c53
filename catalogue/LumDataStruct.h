#pragma once
// The working record of one luminaire type: its element catalogue data, the luminaire columns of the
// catalogue (CLumDopBaseData, also a part of the luminaire recordset and the receiver dialogs) and the
// photometric data the IES and EULUMDAT readers fill: the intensity table, four curves and the lamp sets.
// The record is large (fixed arrays): make it on the heap, one at a time.

#include "catalogue/ElemCatalogData.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// The luminaire columns, each named after its catalogue column; numbers nobody gave hold 7777777778.0.
class CLumDopBaseData : public CObject {
 public:
  CLumDopBaseData() = default;

  CString LampType;
  CString Nomination;
  int LampCount = 1;
  double LampPower = 7777777778.0;
  CString ModifyNumber;
  CString ModifyDescription;
  CString AuxText;  // bound to no column
  CString BuildingMat, BuildingCover;
  CString Refl, ReflDescription, ReflMat, ReflCover, ReflChar, ReflConstruction, ReflSymmetry;
  CString Louver, LouverDescription, LouverMat, LouverCover, LouverChar;
  CString Dispers, DispersDescription, DispersMat, DispersConstruction, DispersTranspar;
  CString ProtectGlass, ProtectGlassMat, ProtectGlassTranspar, ProtectNet;
  CString MountUnit, Scheme, CoverHard, ExploitGroup, Name, PRAType;
  double PRALoss = 7777777778.0, KPD = 7777777778.0;
  CString LampMarkList, SocleType, SocleMat, DistrClass, CurveClass;
  CString CurveNameAlongForw, CurveNameAlongBakw, CurveNameReprLeft, CurveNameReprRight;
  double ProtDegree = 7777777778.0, OptAxisAlong = 7777777778.0, OptAxisRepr = 7777777778.0;
  double Weight = 7777777778.0;
  CString PRAProtRate, BreakProtLevel, BreakProtGroup, BreakProtTClass;
  double SuspenHMax = 7777777778.0, SuspenHMin = 7777777778.0;
  CString MainUsing, View;
  double AuxValue = 7777777778.0;  // bound to no column
  double FluxBasis = 1000.0;       // lm: the flux the intensities of the curves refer to
};

// One set of lamps of a photometric file.
struct LumLampSet {
  static constexpr int kTextSize = 100;
  int LampCount = 1;
  wchar_t LampType[kTextSize] = {};
  wchar_t Texts[2][kTextSize] = {};
  wchar_t Description[kTextSize] = {};
  double Value1 = 0.0;
  double Voltage = 0.0;
  double FluxPerLamp = 10000.0;  // lm
  wchar_t Wattage[600] = {};
};

struct LumDataStruct : public CElemCatalogData, public CLumDopBaseData {
  static constexpr int kAngles = 361;
  static constexpr int kLampSets = 5;

  LumDataStruct();
  ~LumDataStruct() override = default;
  LumDataStruct(const LumDataStruct&) = delete;
  LumDataStruct& operator=(const LumDataStruct&) = delete;

  unsigned char Flags[6] = {1, 0, 0, 0, 1, 1};
  double Values[3] = {230.0, 0.93, 100.0};
  wchar_t FileText[100] = {};  // filled by the photometric readers
  int Mode = 0;
  double Factors[2] = {1.0, 1.0};
  int Count = 1;
  int CPlaneCount = 1;
  int Symmetry = 0;  // the symmetry indicator of a EULUMDAT file; meaningless before a read
  int GammaCount = 1;
  double TotalFlux = 1000.0;  // lm, all lamps
  float Gamma[kAngles] = {};
  float CurveC0[kAngles] = {}, CurveC90[kAngles] = {}, CurveC180[kAngles] = {}, CurveC270[kAngles] = {};
  // Row 0: the gamma angles from its second value on; rows 1 to CPlaneCount: the C angle, then intensities.
  float Table[kAngles][kAngles + 1] = {};
  int LampSetCount = 0;
  LumLampSet LampSets[kLampSets];
};
