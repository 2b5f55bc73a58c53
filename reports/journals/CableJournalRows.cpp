#include "reports/journals/CableJournalRows.h"

#include <algorithm>

#include "calculations/loads/LepLength.h"
#include "connections/data/LepCompositionText.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/LepCaptureZone.h"
#include "connections/editing/LepEndPoints.h"
#include "connections/editing/LepGroups.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/ReportNumbers.h"
#include "scheme/ConnectList.h"

namespace {

constexpr double kEndTolerance = 0.001;
// The coordinate systems of TransPoint.
enum { kWcs = 0, kUcs = 1 };

CString ElemText(const ads_name elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}

bool ElemFlagSet(const ads_name elem, const wchar_t* rec, int code) {
  int value = 0;
  GetElemInt(elem, rec, code, value);
  return value >= 1;
}

bool IsValidName(const ads_name name) {
  NcDbObjectId id;
  return (name[0] || name[1]) && ncdbGetObjectId(id, name) == Nc::eOk && id.isValid();
}

// The element at the point: among the scheme elements crossing a tiny square round it, the first one that is
// not a connection and whose capture zone holds the point.
bool ElemAtPoint(const NcGePoint3d& p, ads_name found) {
  ads_point a = {p.x - kEndTolerance, p.y - kEndTolerance, 0}, b = {p.x + kEndTolerance, p.y + kEndTolerance, 0};
  TransPoint(a, kWcs, a, kUcs);
  TransPoint(b, kWcs, b, kUcs);
  ads_name ss = {0, 0};
  if (ncedSSGet(L"_C", a, b, nullptr, ss) != RTNORM) return false;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = GetElemList(nullptr, ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  bool ok = false;
  for (const resbuf* rb = elems; rb && !ok; rb = rb->rbnext) {
    if (ElemText(rb->resval.rlname, L"KVE_WHAT", 2) == L"Соединение") continue;
    if (!IsElemInLepCaptureZone({p}, rb->resval.rlname)) continue;
    ads_name_set(rb->resval.rlname, found);
    ok = true;
  }
  FreeRb(elems);
  return ok;
}

// The element at one end of the connection: the partner of its first link tagged so, else of its first link
// to the partner's side; else, in the working drawing, what lies at the end point.
bool EndElem(const ads_name conn, bool start, int source, ads_name found) {
  ConnectRec* links = GetConnectList(conn, L"KVE_NDER", L"F", 0, 0, false);
  const ConnectRec* hit = nullptr;
  const wchar_t* tag = start ? L"KVE_PREV" : L"KVE_NEXT";
  for (const ConnectRec* l = links; l && !hit; l = l->next)
    if (std::wstring(l->Direction) == tag) hit = l;
  for (const ConnectRec* l = links; l && !hit; l = l->next)
    if (l->PartnerSide == (start ? 2 : 1)) hit = l;
  if (hit) ads_name_set(hit->Partner, found);
  FreeConnectList(links);
  if (hit) return true;
  if (source != 0 && source != 1) return false;
  NcGePoint3d p;
  if (start) GetEntStartPoint(p, conn);
  else GetEntEndPoint(p, conn);
  return ElemAtPoint(p, found);
}

CString EndText(const ads_name conn, bool start, const CableJournalConditions& c) {
  CString given = ElemText(conn, L"KVE_DRAW", start ? 309 : 308);
  if (!given.IsEmpty()) return given;
  ads_name elem = {0, 0};
  if (!EndElem(conn, start, c.nSource, elem) || !IsValidName(elem)) return CString();
  const CString designation = ElemText(elem, L"KVE_DRAW", 2);
  if (!c.bShowClasses) return designation;
  CString text;
  text.Format(L"%s %s", ElemText(elem, L"KVE_WHAT", 6).GetString(), designation.GetString());
  return text;
}

// The designations of one class at a group's end, each followed by ", ".
struct ClassDesignations {
  CString cls;
  CString designations;
};

void PutByClass(std::vector<ClassDesignations>& list, const ads_name elem) {
  const CString cls = ElemText(elem, L"KVE_WHAT", 6);
  const CString designation = ElemText(elem, L"KVE_DRAW", 2) + L", ";
  auto it = std::find_if(list.begin(), list.end(), [&](const ClassDesignations& d) { return d.cls == cls; });
  if (it != list.end()) it->designations += designation;
  else list.push_back({cls, designation});
}

CString ClassListText(const std::vector<ClassDesignations>& list, bool showClasses) {
  CString text;
  for (const ClassDesignations& d : list) {
    CString designations = d.designations;
    if (designations.GetLength() > 2) designations = designations.Left(designations.GetLength() - 2);
    CString item;
    if (showClasses) item.Format(L"%s:%s ", d.cls.GetString(), designations.GetString());
    else item.Format(L"%s ", designations.GetString());
    text += item;
  }
  if (text.GetLength() > 1) text = text.Left(text.GetLength() - 1);
  return text;
}

}  // namespace

CString& CableJournalRow::Field(int i) {
  CString* fields[kFields] = {&name, &start, &end, &laying, &mark, &length};
  return *fields[i];
}

const CString& CableJournalRow::Field(int i) const { return const_cast<CableJournalRow*>(this)->Field(i); }

void BuildConnectionJournalRows(const resbuf* conns, const CableJournalConditions& conditions, CableJournalRows& rows) {
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const ads_name& conn = rb->resval.rlname;
    CableJournalRow row;
    row.name = ElemText(conn, L"KVE_DRAW", 2);
    ncutPrintf(L"\nОбработка линии %s\n", row.name.GetString());
    if (!ElemFlagSet(conn, L"KVE_CONDITION", 68)) continue;
    row.start = EndText(conn, true, conditions);
    row.end = EndText(conn, false, conditions);
    GetLepCompositionText(conn, true, row.mark);
    NcDbObjectId id;
    ncdbGetObjectId(id, conn);
    std::vector<CString> layings;
    GetLepLayingText(id, layings, conditions.bLayingNames != 0, 467);
    if (layings.size() == 1) row.laying = layings.front();
    else if (layings.size() > 1) row.laying = L"Условия прокладки:";
    row.length = FineNumberText(GetLepLength(conn, false, 0, L""));
    rows.push_back(row);
    if (layings.size() < 2) continue;
    for (const CString& t : layings) {
      CableJournalRow sub;
      sub.laying = t;
      sub.length = FineNumberText(GetLepLength(conn, false, 467, t.GetString()));
      rows.push_back(sub);
    }
  }
}

void BuildGroupJournalRows(const resbuf* conns, const CableJournalConditions& c, CableJournalRows& rows) {
  LepGroupList* groups = CollectLepGroups(nullptr, conns, c.nSource, c.databases, true, 3, c.dZoneSize,
                                          c.bDistribDevs != 0, c.bReceivers != 0, c.bCommuts != 0, c.bOthers != 0,
                                          c.bShowRooms != 0, true);
  // Ascending by name, by character code; equal names keep their order.
  std::vector<const LepGroup*> ordered;
  for (const LepGroup* g : groups->groups) {
    auto at = std::find_if(ordered.begin(), ordered.end(),
                           [&](const LepGroup* o) { return std::wstring(o->name) > std::wstring(g->name); });
    ordered.insert(at, g);
  }
  for (const LepGroup* g : ordered) {
    CableJournalRow row;
    row.name = g->name;
    row.length = FineNumberText(g->length);
    if (g->subgroups.size() == 1) {
      row.laying = g->subgroups.front()->laying;
      row.mark = g->subgroups.front()->mark;
    } else {
      row.laying = L"Условия прокладки группы:";
      row.mark = L"Марки группы:";
    }
    std::vector<ClassDesignations> starts, ends;
    for (const resbuf* e = g->startElems; e; e = e->rbnext) {
      if (e->restype != RTENAME || !ElemFlagSet(e->resval.rlname, L"KVE_CONDITION", 73)) continue;
      PutByClass(ElemText(e->resval.rlname, L"KVE_WHAT", 2) == L"Электроприемник" ? ends : starts, e->resval.rlname);
    }
    for (const resbuf* e = g->endElems; e; e = e->rbnext)
      if (e->restype == RTENAME && ElemFlagSet(e->resval.rlname, L"KVE_CONDITION", 73)) PutByClass(ends, e->resval.rlname);
    row.start = ClassListText(starts, c.bShowClasses != 0);
    row.end = ClassListText(ends, c.bShowClasses != 0);
    rows.push_back(row);
    if (g->subgroups.size() < 2) continue;
    for (const LepGroup* v : g->subgroups) {
      CableJournalRow sub;
      sub.laying = v->laying;
      sub.mark = v->mark;
      sub.length = FineNumberText(v->length);
      rows.push_back(sub);
    }
  }
  FreeLepGroupList(groups);
}
