#include "connections/data/ConnectionElemData.h"

#include "connections/data/LineLabelTexts.h"

#include <algorithm>

#include "catalogue/BaseLepSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/LeadGeometry.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/Crt.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr const wchar_t* kLep = L"KVE_LEP_ELECTRICAL_CHAR";
constexpr const wchar_t* kLep2 = L"KVE_LEP_ELECTRICAL_CHAR2";
constexpr const wchar_t* kDraw = L"KVE_DRAW";
constexpr const wchar_t* kDraw2 = L"KVE_DRAW2";

// The codes of CalculatedImpedances in KVE_LEP_ELECTRICAL_CHAR, in the order of the array.
constexpr int kImpedanceCodes[12] = {141, 142, 143, 144, 145, 146, 147, 57, 58, 149, 59, 148};
constexpr int kImpedanceOf(int code) {
  for (int i = 0; i < 12; ++i)
    if (kImpedanceCodes[i] == code) return i;
  return -1;
}
constexpr int kPeLoopR = kImpedanceOf(147), kPeLoopX = kImpedanceOf(57), kPeLoopZ = kImpedanceOf(58);
constexpr int kNLoopR = kImpedanceOf(149), kNLoopX = kImpedanceOf(59), kNLoopZ = kImpedanceOf(148);

// A text whose record is missing keeps its value; one whose record lacks the code becomes empty.
void ReadText(const CElemRecordRead& rec, int code, CString& value) { rec.ReadString(code, value); }

void ReadEName(const CElemRecordRead& rec, int code, ads_name value) {
  ads_name read;
  if (rec.GetEName(code, read)) ads_name_set(read, value);
}

// The twenty-one values of KVE_LEP_ELECTRICAL_CHAR 39-59 and the nine of 141-149 as fields.
template <class Data, class Fn>
void ForEachLepValue(Data& d, Fn&& fn) {
  fn(39, d.RC20), fn(40, d.RC20_1), fn(41, d.RC20_2), fn(42, d.CoverRC20), fn(43, d.ScreenRC20),
      fn(44, d.ArmorRC20);
  fn(45, d.LoopX), fn(46, d.LoopZ), fn(47, d.LoopX1), fn(48, d.LoopZ1), fn(49, d.LoopX2), fn(50, d.LoopZ2);
  fn(51, d.LoopCoverX), fn(52, d.LoopCoverZ), fn(53, d.LoopScreenX), fn(54, d.LoopScreenZ);
  fn(55, d.LoopArmorX), fn(56, d.LoopArmorZ);
  for (int i = 0; i < 12; ++i) fn(kImpedanceCodes[i], d.CalculatedImpedances[i]);
}

// The reals of KVE_CONSTRUCTION this level keeps.
template <class Data, class Fn>
void ForEachConstructionReal(Data& d, Fn&& fn) {
  fn(55, d.Q), fn(56, d.Q1), fn(57, d.Q2), fn(47, d.ScreenDmin), fn(48, d.ScreenH), fn(54, d.ScreenQ);
  fn(49, d.ArmorDmin), fn(51, d.ArmorH), fn(45, d.CoverDmin), fn(46, d.CoverH);
}

// KVE_DRAW codes of the end dressing: the sizes and flags an object also keeps, then the lead dimensions.
using E = ConnectionEndDressing;
constexpr std::pair<int, double E::*> kDressingSizes[] = {{40, &E::DressingSize}, {41, &E::TerminalSize}};
constexpr std::pair<int, int E::*> kDressingFlags[] = {{62, &E::DressingIn}, {63, &E::SplitIn},
                                                       {64, &E::SplitOut},   {65, &E::DressingOut},
                                                       {66, &E::TerminalsIn}, {67, &E::TerminalsOut}};
constexpr std::pair<int, double E::*> kLeadDimensions[] = {
    {42, &E::LeadStraight1}, {43, &E::LeadStraight2}, {44, &E::LeadSide1}, {45, &E::LeadSide2}};

bool AtOrigin(const NcGePoint3d& p) { return p.isEqualTo(NcGePoint3d::kOrigin); }

// The point at distance d from a towards b; a itself for a segment of no length.
NcGePoint3d PointToward(const NcGePoint3d& a, const NcGePoint3d& b, double d) {
  NcGeVector3d u = b - a;
  if (u.length() <= ncgeTol().equalVector()) return a;
  return a + u.normal() * d;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

CConnectDopMarkingData::CConnectDopMarkingData() {
  for (int i = 0; i < 3; ++i) Items[i].Property = 35 + i;
}

void CConnectDopMarkingData::ReadFromElem(NcDbObjectId source) {
  for (int i = 0; i < 3; ++i) GetRecBlockAndNum(source, kDraw2, 175 + i, Items[i].Block, Items[i].DisplayCode);
}

void CConnectDopMarkingData::WriteToElem(NcDbObjectId source) const {
  CElemRecordWrite draw2(source, kDraw2);
  for (int i = 0; i < 3; ++i) draw2.SetInt(175 + i, EncodeTextBlockPlace(Items[i].Block, Items[i].DisplayCode));
}

// ---------------------------------------------------------------------------------------------------------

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

// ---- Reading ---------------------------------------------------------------------------------------------

void CConnectionElemData::ReadElemData(const ads_name elem, const ads_name source, bool keepPlacement) {
  ReadElemData(IdFromEName(elem), IdFromEName(source), keepPlacement);
}

void CConnectionElemData::ReadElemData(NcDbObjectId elem, NcDbObjectId source, bool) {
  ncdbGetAdsName(m_self, elem);
  // Each record is opened once for all its values.
  {
    const CElemRecordRead what(elem, kWhat);
    ReadText(what, 8, Kind);
    ReadText(what, 1, Purpose);
    ReadText(what, 307, CatalogTable);
  }
  ReadText(CElemRecordRead(source, kDraw), 2, Designation);
  ReadOwnRecords(elem);
  ReadDrawRecords(source);
  {
    const CElemRecordRead draw(elem, kDraw);
    ReadText(draw, 309, RouteStart);
    ReadText(draw, 308, RouteEnd);
  }
  ReadFromElem(source);
}

void CConnectionElemData::ReadOwnRecords(NcDbObjectId elem) {
  {
    const CElemRecordRead construction(elem, kConstruction);
    int flag = SingleCore;
    if (construction.GetInt(60, flag)) SingleCore = flag >= 1;
    construction.GetInt(66, CablesPerPole);
    ReadText(construction, 1, ConductorForm);
    construction.GetInt(67, Count);
    construction.GetInt(68, Count1);
    construction.GetInt(69, Count2);
    ForEachConstructionReal(*this, [&construction](int code, double& v) { construction.GetReal(code, v); });
    ReadText(construction, 7, ScreenNat);
    ReadText(construction, 8, ArmorNat);
  }
  {
    const CElemRecordRead electrical(elem, kElectrical);
    electrical.GetReal(140, IDop);
    electrical.GetReal(48, CConnectionDopCatalogData::X50);
    electrical.GetReal(141, IDopCorrection);
  }
  {
    const CElemRecordRead lep(elem, kLep);
    ForEachLepValue(*this, [&lep](int code, double& v) { lep.GetReal(code, v); });
  }
  {
    const CElemRecordRead lep2(elem, kLep2);
    for (int i = 0; i < 5; ++i) lep2.GetReal(39 + i, LineCoefficients[i]);
  }
  {
    const CElemRecordRead condition(elem, kCondition);
    ReadText(condition, 2, Media);
    ReadText(condition, 1, DocIDop);
    ReadText(condition, 8, DocIShort);
    ReadText(condition, 3, Allocation);
    condition.GetReal(48, MeanDistance);
    condition.GetReal(50, WorkTemperature);
    condition.GetInt(69, GroupCalculated);
    condition.GetBool(170, OverloadProtection);
    condition.GetInt(174, PenPlacement);
    ReadEName(condition, 334, SeparatePe);
    condition.GetInt(171, PePlacement);
    condition.GetReal(51, PeDistance);
    ReadEName(condition, 335, PeOf);
    condition.GetInt(172, NPlacement);
  }
  GetConnectionDialogServices().ReadLepLayingConditions(elem, LayingConditions, HeightsLaying.Read);
  // The distinct methods of each container, as the dialog's lists show them and its write compares them.
  const std::pair<LayingTextList*, int> laying[] = {{&IndividualLaying, 4}, {&GroupLaying, 6}, {&PlacementLaying, 7}};
  for (auto [list, kind] : laying) {
    std::vector<CString> texts;
    GetLepLayingText(elem, texts, false, kind);
    if (!texts.empty()) list->Read = texts;
  }
}

void CConnectionElemData::ReadDressingCodes(const CElemRecordRead& draw) {
  for (auto [code, field] : kDressingSizes) draw.GetReal(code, EndDressing.*field);
  for (auto [code, field] : kDressingFlags) draw.GetInt(code, EndDressing.*field);
}

void CConnectionElemData::ReadDrawRecords(NcDbObjectId source) {
  const CElemRecordRead draw(source, kDraw);
  ReadDressingCodes(draw);
  ReadEndDressing(source, draw);
  for (auto [code, field] : kLeadDimensions) draw.GetReal(code, EndDressing.*field);
  EndDressing.Apply = false;
  for (int i = 0; i < 5; ++i) draw.GetInt(171 + i, FragmentDisplay.Flags[i]);
  draw.GetReal(52, FragmentDisplay.TextHeight);
  draw.GetInt(69, LabelFormat);
}

void CConnectionElemData::ReadEndDressing(NcDbObjectId source, const CElemRecordRead& draw) {
  NcDbObjectPointer<ZT_Connect> conn(source, NcDb::kForRead);
  if (!conn) {
    ReadDressingCodes(draw);
    return;
  }
  ConnectionEndDressing& e = EndDressing;
  e.DressingIn = e.DressingOut = e.TerminalsIn = e.TerminalsOut = e.SplitIn = e.SplitOut = 0;
  std::vector<NcGePoint3d> in, out;
  GetConnectLineVertices(conn.object(), in, out);
  auto split = [](const std::vector<NcGePoint3d>& pts) {
    for (std::size_t i = 0; i < 3 && i < pts.size(); ++i)
      if (!AtOrigin(pts[i])) return 1;
    return 0;
  };
  e.SplitIn = split(in);
  e.SplitOut = split(out);
  std::int16_t mode = 0;
  conn->GetStartFeelerMode(mode);
  e.DressingIn = (mode & 1) ? 1 : 0;
  e.DressingOut = (mode & 2) ? 1 : 0;
  conn->GetEndFeelerMode(mode);
  e.TerminalsIn = (mode & 1) ? 1 : 0;
  e.TerminalsOut = (mode & 2) ? 1 : 0;
  conn->GetStartFeelerSize(e.DressingSize);
  conn->GetEndFeelerSize(e.TerminalSize);
}

// ---- Writing ---------------------------------------------------------------------------------------------

void CConnectionElemData::WriteElemData(NcDbObjectId& elem, NcDbObjectId& source, bool, bool) {
  ncdbGetAdsName(m_self, elem);
  // Setters change only codes a record holds: every record written here exists first.
  for (const wchar_t* rec : {kWhat, kConstruction, kElectrical, kCondition, kLep, kLep2,
                             L"KVE_CONNECTION_LAYING_CONDITION", kDraw})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  for (const wchar_t* rec : {kDraw, kDraw2})
    if (!HasExtDicRec(source, rec)) CreateDefaultElemRec(source, rec);

  // Each record is opened once for all its values, and closed before the next is.
  CElemRecordWrite(elem, kWhat).SetString(8, Kind.GetString());
  CElemRecordWrite(source, kDraw).SetString(2, Designation.GetString());
  WriteOwnRecords(elem);
  WriteDrawRecords(source);
  {
    CElemRecordWrite draw(elem, kDraw);
    draw.SetString(309, RouteStart.GetString());
    draw.SetString(308, RouteEnd.GetString());
  }
  WriteToElem(source);
  // A list the dialog never filled stands as it was read.
  LepLayingListEdits lists;
  const LayingTextList* laying[4] = {&IndividualLaying, &GroupLaying, &PlacementLaying, &HeightsLaying};
  for (int i = 0; i < 4; ++i) {
    lists.previous[i] = laying[i]->Read;
    lists.edited[i] = laying[i]->Edited.empty() ? laying[i]->Read : laying[i]->Edited;
  }
  GetConnectionDialogServices().ApplyLepLayingLists(elem, lists);
}

void CConnectionElemData::WriteOwnRecords(NcDbObjectId elem) {
  // Without a catalogue row of its own the element keeps its cores, sections, sheath values and
  // permissible current, so that they still agree with the mark and series its base records keep.
  {
    CElemRecordWrite construction(elem, kConstruction);
    construction.SetInt(60, SingleCore ? 1 : 0);
    construction.SetInt(66, CablesPerPole);
    if (WriteCatalogue) {
      construction.SetString(1, ConductorForm.GetString());
      construction.SetInt(67, Count);
      construction.SetInt(68, Count1);
      construction.SetInt(69, Count2);
      ForEachConstructionReal(*this, [&construction](int code, double& v) { construction.SetReal(code, v); });
      construction.SetString(7, ScreenNat.GetString());
      construction.SetString(8, ArmorNat.GetString());
    }
  }
  {
    CElemRecordWrite electrical(elem, kElectrical);
    if (WriteCatalogue) {
      electrical.SetReal(140, IDop);
      electrical.SetReal(48, CConnectionDopCatalogData::X50);
    }
    electrical.SetReal(141, IDopCorrection);
  }
  {
    // KVE_LEP_ELECTRICAL_CHAR 39-56 are the row's resistances; the calculated loops follow them.
    CElemRecordWrite lep(elem, kLep);
    ForEachLepValue(*this, [this, &lep](int code, double& v) {
      if (WriteCatalogue || code > 56) lep.SetReal(code, v);
    });
  }
  {
    CElemRecordWrite lep2(elem, kLep2);
    for (int i = 0; i < 5; ++i) lep2.SetReal(39 + i, LineCoefficients[i]);
  }
  // A conductor laid apart needs another connection; until one is named the element stands in for it.
  ads_name self = {0, 0};
  ncdbGetAdsName(self, elem);
  if (PePlacement != 40) ads_name_set(self, SeparatePe);
  if (!IsValidEName(PeOf)) ads_name_set(self, PeOf);
  CElemRecordWrite condition(elem, kCondition);
  condition.SetString(2, Media.GetString());
  condition.SetString(1, DocIDop.GetString());
  condition.SetString(8, DocIShort.GetString());
  condition.SetInt(69, GroupCalculated);
  condition.SetInt(170, OverloadProtection ? 1 : 0);
  condition.SetString(3, Allocation.GetString());
  condition.SetReal(48, MeanDistance);
  condition.SetReal(50, WorkTemperature);
  condition.SetInt(174, PenPlacement);
  condition.SetEName(334, SeparatePe);
  condition.SetReal(51, PeDistance);
  condition.SetInt(171, PePlacement);
  condition.SetEName(335, PeOf);
  condition.SetInt(172, NPlacement);
}

void CConnectionElemData::WriteDrawRecords(NcDbObjectId source) {
  {
    CElemRecordWrite draw(source, kDraw);
    for (auto [code, field] : kDressingSizes) draw.SetReal(code, EndDressing.*field);
    for (auto [code, field] : kDressingFlags) draw.SetInt(code, EndDressing.*field);
  }
  WriteEndDressing(source);
  CElemRecordWrite draw(source, kDraw);
  for (auto [code, field] : kLeadDimensions) draw.SetReal(code, EndDressing.*field);
  for (int i = 0; i < 5; ++i) draw.SetInt(171 + i, FragmentDisplay.Flags[i]);
  draw.SetReal(52, FragmentDisplay.TextHeight);
  draw.SetInt(69, LabelFormat);
}

void CConnectionElemData::WriteEndDressing(NcDbObjectId source) {
  NcDbObjectPointer<ZT_Connect> conn(source, NcDb::kForWrite);
  if (!conn) return;
  const ConnectionEndDressing& e = EndDressing;
  conn->SetStartFeelerSize(e.DressingSize);
  conn->SetEndFeelerSize(e.TerminalSize);
  conn->SetEndFeelerMode(std::int16_t(e.TerminalsIn + 2 * e.TerminalsOut));
  conn->SetStartFeelerMode(std::int16_t(e.DressingIn + 2 * e.DressingOut));

  std::vector<NcGePoint3d> route;
  conn->GetVertices(route);
  if (route.size() < 2) return;
  std::vector<NcGePoint3d> startOffsets, endOffsets, start, end;
  GetConnectLineVertices(conn.object(), startOffsets, endOffsets);
  NcGePoint3d startRef = PointToward(route[0], route[1], e.DressingSize);
  NcGePoint3d endRef = PointToward(route.back(), route[route.size() - 2], e.DressingSize);
  const ElemSupply& supply = CurInputSupply();
  bool neutral = supply.PolusFlags[3] || supply.PolusFlags[4];
  BuildConnectLineGeom(route, startRef, endRef, supply.PolusFlags[0] != 0, neutral, supply.PolusFlags[5] != 0,
                       e.SplitIn != 0, start, startOffsets, e.SplitOut != 0, end, endOffsets, e.DressingSize,
                       e.LeadSide1, e.LeadSide2, e.Apply);
  conn->SetStartFeelerPoints(start);
  conn->SetEndFeelerPoints(end);
}

// ---- Derived values --------------------------------------------------------------------------------------

bool CConnectionElemData::RecountCores() {
  const ElemSupply& s = CurInputSupply();
  int main = s.PhaseCount(), add1 = 0, add2 = 0;
  const std::pair<unsigned char, int> conductors[] = {
      {s.PolusFlags[3], PenPlacement}, {s.PolusFlags[4], NPlacement}, {s.PolusFlags[5], PePlacement}};
  int poles = main;
  for (const auto& [present, placement] : conductors) {
    if (!present) continue;
    ++poles;
    main += placement == 0;
    add1 += placement == 1;
    add2 += placement == 2;
  }
  if (CoresByPoles && main + add1 + add2 == 1) SingleCore = TRUE;
  if (SingleCore) main = 1, add1 = add2 = 0;
  if (CoresByPoles) {
    Count = main, Count1 = add1, Count2 = add2;
  } else {
    Count = std::max(Count, main), Count1 = std::max(Count1, add1), Count2 = std::max(Count2, add2);
  }
  return SingleCore && poles >= 2;
}

void CConnectionElemData::CalcLoadedCores() { LoadedCores = CurrentData().GetLoadedCoreCount(); }

LineCurrentData CConnectionElemData::CurrentData() const {
  LineCurrentData d;
  d.Kind = Kind;
  d.ClassName = ClassName;
  d.ConductNat = ConductNat;
  d.IzolNat = IzolNat;
  d.Form = ConductorForm;
  d.SizeB1 = SizeB1;
  d.SizeH1 = SizeH1;
  d.Unom = Unom;
  d.Count = Count, d.Count1 = Count1, d.Count2 = Count2;
  d.Q = Q, d.Q1 = Q1, d.Q2 = Q2;
  d.IDop = IDop;
  d.DocIDop = DocIDop;
  d.DocIShort = DocIShort;
  d.Media = Media;
  d.Allocation = Allocation;
  d.CablesPerPole = CablesPerPole;
  d.SingleCore = SingleCore;
  d.NPlacement = NPlacement;
  d.Input = CurInputSupply();
  d.Output = CurOutputSupply();
  return d;
}

double CConnectionElemData::CalcIDop() {
  LineCurrentData d = CurrentData();
  d.CalcIDop();
  return IDop = d.IDop;
}

void CConnectionElemData::ShowIDop(CWnd* dialog) {
  auto show = [dialog](int id, const CString& text) {
    if (dialog && dialog->GetDlgItem(id)) dialog->SetDlgItemText(id, text);
  };
  show(681, L"");
  if (Purpose != L"Схемный элемент") return;
  bool held = false;
  if ((Kind == kLepKindCable || Kind == kLepKindLine) && IsSet(Q)) {
    CString sql;
    sql.Format(L"SELECT * FROM \"%s\" WHERE ClassName='%s' AND Seria='%s' AND Count=%d AND Count1=%d AND "
               L"Count2=%d AND Q=%f",
               SqlName(CatalogTable).GetString(), SqlText(ClassName).GetString(), SqlText(Seria).GetString(), Count,
               Count1, Count2, Q);
    CBaseLepSet rs(CatalogDb ? CatalogDb : &g_db, Kind);
    if (rs.OpenSQL(sql) != 1) return;
    show(683, FormatInt(LoadedCores));
    // The table's current unless the record gives one.
    IDop = rs.CConnectionDopCatalogData::IDop;
    IDop = CurrentData().CalcLepIDop();
    held = true;
  } else if (Kind == kLepKindBusbar && IsSet(SizeB1)) {
    show(683, FormatInt(LoadedCores));
    IDop = CurrentData().CalcBusIDop();
    held = true;
  }
  if (held && IsSet(IDop)) show(681, FormatDouble(IDop, 2));
}

double CConnectionElemData::CalcIShortDop(double* pTmax) const { return CurrentData().CalcIShortDop(pTmax); }

namespace {

// A separately laid conductor as its own element gives it: valid and not the connection itself.
SeparateConductor ReadSeparateConductor(const ads_name conductor, const ads_name self, double distance) {
  SeparateConductor c;
  if (!IsValidEName(conductor) || ads_name_equal(conductor, self)) return c;
  c.Set = true;
  c.Distance = distance;
  GetElemString(conductor, kWhat, 2, c.Kind);
  GetElemReal(conductor, kLep, 39, c.RC20);
  GetElemReal(conductor, kConstruction, 55, c.Q);
  return c;
}

}  // namespace

LineResistanceData CConnectionElemData::ResistanceData() const {
  LineResistanceData d;
  d.Designation = Designation;
  d.ClassName = ClassName, d.Seria = Seria, d.ConductNat = ConductNat, d.CoverNat = CoveringNat;
  d.IzolNat = IzolNat;
  d.Unom = Unom;
  d.Count = Count, d.Count1 = Count1, d.Count2 = Count2;
  d.Q = Q, d.Q1 = Q1, d.Q2 = Q2;
  d.RC20 = RC20, d.RC20_1 = RC20_1, d.RC20_2 = RC20_2;
  d.X50 = CConnectionDopCatalogData::X50;
  d.SingleCore = SingleCore;
  const ElemSupply& s = CurInputSupply();
  d.WorkingPoles = s.PhaseCount() + (s.PolusFlags[3] != 0) + (s.PolusFlags[4] != 0);
  d.MeanDistance = MeanDistance;
  d.CoverDmin = CoverDmin, d.CoverH = CoverH, d.CoverRC20 = CoverRC20;
  d.LoopX = LoopX, d.LoopZ = LoopZ, d.LoopX1 = LoopX1, d.LoopZ1 = LoopZ1;
  d.LoopCoverX = LoopCoverX, d.LoopCoverZ = LoopCoverZ;
  d.LoopR = CalculatedImpedances[0], d.LoopR1 = CalculatedImpedances[1], d.LoopCoverR = CalculatedImpedances[3];
  d.LoopN.Rs = NResistSum, d.LoopN.R = CalculatedImpedances[kNLoopR];
  d.LoopN.X = CalculatedImpedances[kNLoopX], d.LoopN.Z = CalculatedImpedances[kNLoopZ];
  d.LoopPe.Rs = PeResistSum, d.LoopPe.R = CalculatedImpedances[kPeLoopR];
  d.LoopPe.X = CalculatedImpedances[kPeLoopX], d.LoopPe.Z = CalculatedImpedances[kPeLoopZ];
  // Each separate conductor is read from its own field: the N loop from the N conductor, the PE loop from
  // the PE conductor.
  d.SeparateN = ReadSeparateConductor(SeparateN, m_self, NDistance);
  d.SeparatePe = ReadSeparateConductor(SeparatePe, m_self, PeDistance);
  return d;
}

bool CConnectionElemData::CalcResistances(CLepLookupMemo* lookups) {
  LineResistanceData d = ResistanceData();
  d.Lookups = lookups;
  d.CalcResistances();
  RC20 = d.RC20, RC20_1 = d.RC20_1, RC20_2 = d.RC20_2;
  CConnectionDopCatalogData::X50 = d.X50;
  CoverRC20 = d.CoverRC20;
  LoopX = d.LoopX, LoopZ = d.LoopZ, LoopX1 = d.LoopX1, LoopZ1 = d.LoopZ1;
  LoopCoverX = d.LoopCoverX, LoopCoverZ = d.LoopCoverZ;
  CalculatedImpedances[0] = d.LoopR, CalculatedImpedances[1] = d.LoopR1, CalculatedImpedances[3] = d.LoopCoverR;
  NResistSum = d.LoopN.Rs, PeResistSum = d.LoopPe.Rs;
  CalculatedImpedances[kNLoopR] = d.LoopN.R, CalculatedImpedances[kNLoopX] = d.LoopN.X;
  CalculatedImpedances[kNLoopZ] = d.LoopN.Z;
  CalculatedImpedances[kPeLoopR] = d.LoopPe.R, CalculatedImpedances[kPeLoopX] = d.LoopPe.X;
  CalculatedImpedances[kPeLoopZ] = d.LoopPe.Z;
  R = d.R1, CSchemeElemCatalogData::X = d.X1, R0 = d.R0, X0 = d.X0;
  return true;
}

// ---- Construction text -----------------------------------------------------------------------------------

void GetLepConstructionText(CString& text, const ads_name lep, bool, bool withSeries, bool rebuild) {
  CString core, series;
  GetElemString(lep, kWhat, 303, core);
  GetElemString(lep, kWhat, 302, series);
  if (rebuild) {
    double q[3] = {kCatalogUnset, kCatalogUnset, kCatalogUnset};
    int count[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      GetElemReal(lep, kConstruction, 55 + i, q[i]);
      GetElemInt(lep, kConstruction, 67 + i, count[i]);
    }
    auto section = [](double v) { return IsUnset(v) ? CString(L"??") : FormatDouble(v, 2); };
    CString add[2];
    for (int i = 1; i < 3; ++i)
      if (count[i] > 0) add[i - 1].Format(L"+%dx%s", count[i], section(q[i]).GetString());
    core.Format(L"%dх%s%s%s", count[0], section(q[0]).GetString(), add[0].GetString(), add[1].GetString());
    if (withSeries) core.Format(L"%s %s", series.GetString(), CString(core).GetString());
  }
  int n = 1, single = 0;
  GetElemInt(lep, kConstruction, 66, n);
  GetElemInt(lep, kConstruction, 60, single);
  int poles = 0;
  for (int letter : {kPolusA, kPolusB, kPolusC, kPolusP, kPolusN, kPolusG}) {
    CString name;
    poles += IsPolusRecExist(lep, wchar_t(letter), 0, 1, name);
  }
  CString sep;
  int m = 0, pePlacement = 0;
  ads_name pe = {0, 0};
  GetElemInt(lep, kCondition, 171, pePlacement);
  if (pePlacement == 40 && GetElemEName(lep, kCondition, 334, pe) && IsValidEName(pe)) {
    GetElemInt(pe, kConstruction, 66, m);
    GetElemString(pe, kWhat, 303, sep);
  }
  const wchar_t* c = core.GetString();
  const wchar_t* s = sep.GetString();
  text.Empty();
  if (single < 1) {
    if (sep.IsEmpty()) {
      if (n < 2) text = core;
      else text.Format(L"%dх(%s)", n, c);
    } else if (n == m) {
      text.Format(L"%dх(%s + %s)", n, c, s);
    } else {
      text.Format(L"%dх%s + %dх%s", n, c, m, s);
    }
    return;
  }
  if (sep.IsEmpty()) {
    if (n < 2) text.Format(L"%dх(%s)", poles, c);
    else text.Format(L"%dх(%dх(%s))", n, poles, c);
  } else if (n == m && n < 2) {
    text.Format(L"%dх(%s) + %s", poles, c, s);
  } else if (n == m) {
    text.Format(L"%dх(%dх(%s) + %s)", n, poles, c, s);
  } else if (n >= 2 && m >= 2) {
    text.Format(L"%dх(%dх%s) + %dх%s", n, poles, c, m, s);
  } else if (n >= 2 && m == 1) {
    text.Format(L"%dх(%dх%s) + %s", n, poles, c, s);
  } else if (n == 1 && m >= 2) {
    text.Format(L"%dх%s + %dх%s", poles, c, m, s);
  }
}
