#pragma once
// The catalogue recordsets of cable-carrying products: mounting profiles, supports, trays, ducts and the
// four kinds of pipe. Each binds its table's columns by position in its own order; a NULL text reads
// empty, a NULL number unset (kCatalogUnset), except the impedances [Z1], [Z2], [Z3], [Z5] and the
// insulation resistance [IzolR], which read 1e-10. Columns named otherwise than the catalogue field they
// fill are noted beside the field.

#include <memory>

#include "catalogue/ElemSet.h"
#include "drawingdata/UnsetValue.h"
#include "supports/cablesupports/CableSupportDopData.h"

// The kind words of the cable-carrying products (KVE_WHAT 8).
extern const wchar_t* const kCabelSupportKindRoll;           // "КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ"
extern const wchar_t* const kCabelSupportKindStructure;      // "КИ.ОПОРНЫЙ ЭЛЕМЕНТ"
extern const wchar_t* const kCabelSupportKindTray;           // "КИ.ЛОТОК"
extern const wchar_t* const kCabelSupportKindTrunk;          // "КИ.КОРОБ"
extern const wchar_t* const kCabelSupportKindForcingPipe;    // "КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ"
extern const wchar_t* const kCabelSupportKindWatergasPipe;   // "КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ"
extern const wchar_t* const kCabelSupportKindTechnicalPipe;  // "КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ"
extern const wchar_t* const kCabelSupportKindPlasticPipe;    // "КИ.ТРУБА ПЛАСТИКОВАЯ"

class CWiringAccessorieRollSet : public CElemSet {
 public:
  explicit CWiringAccessorieRollSet(CDatabase* pDatabase = nullptr);
  ~CWiringAccessorieRollSet() override = default;
  CWiringAccessorieRollSet& operator=(const CWiringAccessorieRollSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString RollText;  // no column fills it; the catalogue search hands it on as the tray text
};

// [Perforation] fills ExtConstruct, [Section] InsConstruct.
class CSupportingStructureSet : public CElemSet {
 public:
  explicit CSupportingStructureSet(CDatabase* pDatabase = nullptr);
  ~CSupportingStructureSet() override = default;
  CSupportingStructureSet& operator=(const CSupportingStructureSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// [CoverProtRate] fills ProtRate, [Combustibility] FireProtRate.
class CCabelTraySet : public CElemSet, public CCableTrayDopCatalogData {
 public:
  explicit CCabelTraySet(CDatabase* pDatabase = nullptr);
  ~CCabelTraySet() override = default;
  CCabelTraySet& operator=(const CCabelTraySet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString BreakSolidityEnergyL;
  CString TWorkMinL;
  CString TWorkMaxL;
};

// [ExtColor] fills Color, [CoverProtRate] ProtRate, [Combustibility] FireProtRate.
class CCabelTrunkSet : public CElemSet, public CCableTrunkDopCatalogData {
 public:
  explicit CCabelTrunkSet(CDatabase* pDatabase = nullptr);
  ~CCabelTrunkSet() override = default;
  CCabelTrunkSet& operator=(const CCabelTrunkSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString BreakSolidityEnergyL;
  CString TWorkMinL;
  CString TWorkMaxL;
  CString SmallSolidityL;
  CString LargeSolidityL;
  CString FloorCleaningConstructL;
};

// [Strength] fills SolidityEnergy.
class CPolyethyleneForcingPipeSet : public CElemSet, public CPipeDopBasedata {
 public:
  explicit CPolyethyleneForcingPipeSet(CDatabase* pDatabase = nullptr);
  ~CPolyethyleneForcingPipeSet() override = default;
  CPolyethyleneForcingPipeSet& operator=(const CPolyethyleneForcingPipeSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;

  double SDR = kUnsetValue;
};

// [CoverNat] fills CoveringNat, [SizeL] SizeL1, [SizeB2C] SizeC2.
class CStillWatergasPipeSet : public CElemSet, public CPipeDopBasedata {
 public:
  explicit CStillWatergasPipeSet(CDatabase* pDatabase = nullptr);
  ~CStillWatergasPipeSet() override = default;
  CStillWatergasPipeSet& operator=(const CStillWatergasPipeSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// [ConstructExt] fills ExtConstruct, [ConstructIns] InsConstruct, [FireProtectRate] FireProtRate,
// [InstallationPlace] InstPlace, [SizeL] SizeL1, [SizeB2C] SizeC2.
class CElTechnicalPipeSet : public CElemSet, public CPipeDopBasedata {
 public:
  explicit CElTechnicalPipeSet(CDatabase* pDatabase = nullptr);
  ~CElTechnicalPipeSet() override = default;
  CElTechnicalPipeSet& operator=(const CElTechnicalPipeSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// [ConstructExt] fills ExtConstruct, [ConstructIns] InsConstruct, [DopCurve] BendingRadius,
// [FireProtectRate] FireProtRate, [SizeL] SizeL1, [SizeB2C] SizeC2.
class CPlasticCabelSupportSet : public CElemSet, public CPipeDopBasedata {
 public:
  explicit CPlasticCabelSupportSet(CDatabase* pDatabase = nullptr);
  ~CPlasticCabelSupportSet() override = default;
  CPlasticCabelSupportSet& operator=(const CPlasticCabelSupportSet& other);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

// The recordset of a cable-support kind word on the connection; null for any other word.
std::unique_ptr<CElemSet> MakeCabelSupportSet(const CString& strKind, CDatabase* pDatabase);
