// A connection's data written into its element records and those of its drawn object.
#include "connections/data/ConnectionElemData.h"

#include <algorithm>

#include "connections/data/ConnectionDataServices.h"
#include "connections/data/ConnectionElemRecords.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "elements/insertion/LeadGeometry.h"

namespace {

// The point at distance d from a towards b; a itself for a segment of no length.
NcGePoint3d PointToward(const NcGePoint3d& a, const NcGePoint3d& b, double d) {
  NcGeVector3d u = b - a;
  if (u.length() <= ncgeTol().equalVector()) return a;
  return a + u.normal() * d;
}

}  // namespace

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
  GetConnectionDataServices().ApplyLepLayingLists(elem, lists);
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
