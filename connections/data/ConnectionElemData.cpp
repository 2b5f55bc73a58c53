// The data of one connection: its fields made and their line characteristics reset.
#include "connections/data/ConnectionElemData.h"

#include <algorithm>

#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "platform/win/Crt.h"

CConnectionElemData::CConnectionElemData() {
  SchemeRole = L"Промежуточный элемент";
  RelativeAllowance = 15.0;
  Inputs.emplace_back();
  Outputs.emplace_back();
  ResetLineCharacteristics();

  // The scale "1:N" of the scheme gives the dressing sizes in drawing units.
  double n = 0;
  CString scale;
  if (GetStringFromRootDic(L"KV_SCHEME_PREF", 2, scale)) n = _wtof(scale.GetLength() > 2 ? scale.Mid(2) : L"");
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDb::UnitsValue units = db ? db->insunits() : NcDb::kUnitsMillimeters;
  ScaleFactor = units == NcDb::kUnitsMillimeters ? n : units == NcDb::kUnitsMeters ? n / 1000.0 : 1.0;
  EndDressing.DressingSize = 3 * ScaleFactor;
  EndDressing.TerminalSize = 1 * ScaleFactor;
  EndDressing.LeadStraight1 = 4 * ScaleFactor;
  EndDressing.LeadStraight2 = 6 * ScaleFactor;
  EndDressing.LeadSide1 = 4 * ScaleFactor;
  EndDressing.LeadSide2 = 6 * ScaleFactor;

  GetIntFromRootDic(L"KV_CONNECT_PREF", 60, HeightSign);
  GetRealFromRootDic(L"KV_CONNECT_PREF", 39, SignCircle);
  GetRealFromRootDic(L"KV_CONNECT_PREF", 40, SignBaseLength);
  GetRealFromRootDic(L"KV_CONNECT_PREF", 41, SignArrowLength);
  GetRealFromRootDic(L"KV_CONNECT_PREF", 42, SignBaseWidth);
  GetRealFromRootDic(L"KV_CONNECT_PREF", 43, SignArrowWidth);

  PrimitiveType = 8;
  IndividualLaying.Read = {CString()};
  GroupLaying.Read = {CString()};
  PlacementLaying.Read = {CString()};
  CConnectionLayingConditionStruct first;
  first.m_strFragments = L"1";
  LayingConditions.Add(first);

  GetIntFromRootDic(kConnectionInformation, 60, TemplateFlag);
  GetIntFromRootDic(kConnectionInformation, 61, SkipDialogFlag);

  // The element level shows properties 0-18 at 1-19 and 20-30 at 21-31; a connection moves its own three
  // properties in: 36 and 37 after the first five, 35 at the end.
  for (int p = 0; p <= 18; ++p) MarkingOrder[p] = p + 1;
  for (int p = 20; p <= 30; ++p) MarkingOrder[p] = p + 1;
  MarkingOrder[35] = 36;
  MarkingOrder[31] = 32;
  for (int p = 5; p <= 35; ++p) MarkingOrder[p] += 2;
  MarkingOrder[36] = 6;
  MarkingOrder[37] = 7;
}

CConnectionElemData::~CConnectionElemData() {
  NcDbObjectId entry;
  if (!GetRootDicEntryId(kConnectionInformation, entry)) return;
  ModIntInRootDic(kConnectionInformation, 60, TemplateFlag);
  ModIntInRootDic(kConnectionInformation, 61, SkipDialogFlag);
}

void CConnectionElemData::ResetLineCharacteristics() {
  RC20 = RC20_1 = RC20_2 = CoverRC20 = ScreenRC20 = ArmorRC20 = kResistEmpty;
  CConnectionDopCatalogData::X50 = kResistEmpty;
  LoopX = LoopZ = LoopX1 = LoopZ1 = LoopX2 = LoopZ2 = kResistEmpty;
  LoopCoverX = LoopCoverZ = LoopScreenX = LoopScreenZ = LoopArmorX = LoopArmorZ = kResistEmpty;
  NResistSum = PeResistSum = kResistEmpty;
  std::fill(std::begin(CalculatedImpedances), std::end(CalculatedImpedances), kResistEmpty);
}
