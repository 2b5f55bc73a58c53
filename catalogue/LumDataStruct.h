#pragma once
// The working record of one luminaire type: its element catalogue data, the luminaire columns of the
// catalogue (CLumDopBaseData, also a part of the luminaire recordset and the receiver dialogs) and the
// photometric block LumCurveData the IES and EULUMDAT readers and the curve table fill: the plane table, the
// four main curves and the lamp sets. The record is large (fixed arrays): make it on the heap, one at a time,
// and read into it once (the readers rely on its fresh state).

#include "catalogue/ElemCatalogData.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// The luminaire columns, each named after its catalogue column; numbers nobody gave hold 7777777778.0.
class CLumDopBaseData : public CObject {
 public:
  CLumDopBaseData() = default;

  CString LampType;
  CString Nomination;
  int LampCount = 1;
  double LampPower = kUnsetValue;
  CString ModifyNumber;
  CString ModifyDescription;
  CString AuxText;  // bound to no column
  CString BuildingMat, BuildingCover;
  CString Refl, ReflDescription, ReflMat, ReflCover, ReflChar, ReflConstruction, ReflSymmetry;
  CString Louver, LouverDescription, LouverMat, LouverCover, LouverChar;
  CString Dispers, DispersDescription, DispersMat, DispersConstruction, DispersTranspar;
  CString ProtectGlass, ProtectGlassMat, ProtectGlassTranspar, ProtectNet;
  CString MountUnit, Scheme, CoverHard, ExploitGroup, Name, PRAType;
  double PRALoss = kUnsetValue, KPD = kUnsetValue;
  CString LampMarkList, SocleType, SocleMat, DistrClass, CurveClass;
  CString CurveNameAlongForw, CurveNameAlongBakw, CurveNameReprLeft, CurveNameReprRight;
  double ProtDegree = kUnsetValue, OptAxisAlong = kUnsetValue, OptAxisRepr = kUnsetValue;
  double Weight = kUnsetValue;
  CString PRAProtRate, BreakProtLevel, BreakProtGroup, BreakProtTClass;
  double SuspenHMax = kUnsetValue, SuspenHMin = kUnsetValue;
  CString MainUsing, View;
  double NadirIntensity = kUnsetValue;  // bound to no column
  double FluxBasis = 1000.0;             // lm: the flux the intensities of the curves refer to
};

// One set of lamps of a luminaire: what a photometric file says of it, completed from the lamp catalogue.
struct LampSetRecord {
  static constexpr int kTextSize = 100;
  static constexpr int kLongTextSize = 256;
  int LampCount = 1;
  wchar_t GroupName[kTextSize] = {};  // [GroupName] of the lamp catalogue
  wchar_t LampType[kTextSize] = {};   // lamp type or mark
  wchar_t Presure[kTextSize] = {};    // [Presure] of the lamp catalogue
  wchar_t LampText[kLongTextSize] = {};
  double PowerPerLamp = 0.0;  // W
  double Unom = 220.0;        // V
  double FluxPerLamp = 1.0;   // lm
  // [SocleType], [Factory], [Country], [Catalog], [CatalogNumber] and [Standard] of the lamp catalogue.
  wchar_t SocleType[kTextSize] = {};
  wchar_t Factory[kTextSize] = {};
  wchar_t Country[kTextSize] = {};
  wchar_t Catalog[kTextSize] = {};
  wchar_t CatalogNumber[kTextSize] = {};
  wchar_t Standard[kTextSize] = {};
};

// The photometric and electrical block. MainCurves row 0 holds the gamma angles, rows 1 to 4 the planes C0,
// C90, C180 and C270 in cd per 1000 lm of lamp flux. PlaneTable row 0 holds the gamma angles at positions 1
// to GammaCount; rows 1 to PlaneCount a plane each: its angle at 0, its intensities at 1 to GammaCount and a
// has-data flag at kHasData.
struct LumCurveData {
  static constexpr int kAngles = 361;
  static constexpr int kMaxAngles = kAngles - 1;  // planes and gamma angles a record can hold
  static constexpr int kHasData = kAngles;
  static constexpr int kLampSets = 5;
  static constexpr int kNoSymmetry = -1;  // SymmetryIndicator of a record no EULUMDAT file filled

  unsigned char PoleFlags[6] = {1, 0, 0, 0, 1, 1};  // A, B, C, spare, N, PE
  double RatedVoltage = 230.0;
  double PowerFactor = 0.93;
  double Power = 100.0;  // W, the luminaire with its ballast
  wchar_t FormatLine[100] = {};
  int PhotometricType = 0;  // IES: 1 type C, 2 type B, 3 type A
  double CandelaMultiplier = 1.0;
  double BallastFactor = 1.0;
  int BallastLampFactor = 1;
  int PlaneCount = 1;
  int SymmetryIndicator = kNoSymmetry;
  int GammaCount = 1;
  double ReferenceFlux = 1000.0;  // lm the stored intensities refer to
  float MainCurves[5][kAngles] = {};
  float PlaneTable[kAngles][kAngles + 1] = {};
  int LampSetCount = 0;
  LampSetRecord LampSets[kLampSets];
};

struct LumDataStruct : public CElemCatalogData, public CLumDopBaseData, public LumCurveData {
  LumDataStruct();
  ~LumDataStruct() override = default;
  LumDataStruct(const LumDataStruct&) = delete;
  LumDataStruct& operator=(const LumDataStruct&) = delete;
};
