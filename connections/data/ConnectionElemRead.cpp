// A connection's data read from its element records and those of its drawn object.
#include "connections/data/ConnectionElemData.h"

#include <algorithm>

#include "connections/data/ConnectionDataServices.h"
#include "connections/data/ConnectionElemRecords.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"

namespace {

// A text whose record is missing keeps its value; one whose record lacks the code becomes empty.
void ReadText(const CElemRecordRead& rec, int code, CString& value) { rec.ReadString(code, value); }

void ReadEName(const CElemRecordRead& rec, int code, ads_name value) {
  ads_name read;
  if (rec.GetEName(code, read)) ads_name_set(read, value);
}

bool AtOrigin(const NcGePoint3d& p) { return p.isEqualTo(NcGePoint3d::kOrigin); }

}  // namespace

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
  ReadCurrentAndResistances(elem);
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
  GetConnectionDataServices().ReadLepLayingConditions(elem, LayingConditions, HeightsLaying.Read);
  // The distinct methods of each container, as the dialog's lists show them and its write compares them.
  const std::pair<LayingTextList*, int> laying[] = {{&IndividualLaying, 4}, {&GroupLaying, 6}, {&PlacementLaying, 7}};
  for (auto [list, kind] : laying) {
    std::vector<CString> texts;
    GetLepLayingText(elem, texts, false, kind);
    if (!texts.empty()) list->Read = texts;
  }
}

void CConnectionElemData::ReadCurrentAndResistances(NcDbObjectId elem) {
  {
    const CElemRecordRead electrical(elem, kElectrical);
    electrical.GetReal(140, IDop);
    electrical.GetReal(48, CConnectionDopCatalogData::X50);
    electrical.GetReal(141, IDopCorrection);
  }
  const CElemRecordRead lep(elem, kLep);
  ForEachLepValue(*this, [&lep](int code, double& v) { lep.GetReal(code, v); });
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
