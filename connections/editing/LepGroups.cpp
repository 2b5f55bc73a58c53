#include "connections/editing/LepGroups.h"

#include <string>
#include <unordered_map>

#include "calculations/loads/LepLength.h"
#include "connections/editing/CaptureReach.h"
#include "connections/data/LepCompositionText.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/LepCaptureZone.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemContainment.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Views.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/LinkGeometry.h"

namespace {

constexpr double kUnsetView = kUnsetCoord;

// The end of an entity-name chain, kept so that appending stays cheap on long groups.
struct ChainTail {
  resbuf** head = nullptr;
  resbuf* last = nullptr;
};

void AppendEName(ChainTail& tail, const ads_name ent) {
  resbuf* rb = ncutNewRb(RTENAME);
  ads_name_set(ent, rb->resval.rlname);
  if (!tail.last) {
    for (tail.last = *tail.head; tail.last && tail.last->rbnext;) tail.last = tail.last->rbnext;
  }
  if (tail.last) tail.last->rbnext = rb;
  else *tail.head = rb;
  tail.last = rb;
}

bool ChainHolds(const resbuf* chain, const ads_name ent) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME && ads_name_equal(rb->resval.rlname, ent)) return true;
  return false;
}

// Appends the element unless the chain holds it already.
void AppendOnce(resbuf*& chain, const ads_name ent) {
  if (ChainHolds(chain, ent)) return;
  ChainTail tail{&chain, nullptr};
  AppendEName(tail, ent);
}

void FreeLepGroup(LepGroup* g) {
  if (!g) return;
  FreeRb(g->lines);
  FreeRb(g->startElems);
  FreeRb(g->endElems);
  for (LepGroup* sub : g->subgroups) FreeLepGroup(sub);
  delete g;
}

NcDbDatabase* DatabaseOf(const ads_name ent) {
  NcDbObjectId id;
  return ENameToId(ent, id) ? id.database() : nullptr;
}

void Zoom(double coord) {
  ads_point p = {coord, coord, coord};
  ZoomToWindow(p, p, p, p);
}

// The candidates found by crossing windows round the points: elements of the filter's classes, labels left
// as they are.
resbuf* CandidatesOnScreen(const std::vector<NcGePoint3d>& points, double d, const CString& classes) {
  if (points.empty()) return nullptr;
  ads_name all = {0, 0};
  ncedSSAdd(nullptr, nullptr, all);
  AddEntitiesAtPoints(points, d, all);
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = classes.GetString();
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), all, false, 3, filter, false, {});
  ncedSSFree(all);
  return elems;
}

std::vector<const resbuf*> Items(const resbuf* chain) {
  std::vector<const resbuf*> items;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) items.push_back(rb);
  return items;
}

// The candidates in their zones round the points, labels taken as their elements, appended once each.
void TakeElems(const std::vector<const resbuf*>& candidates, const std::vector<NcGePoint3d>& points, resbuf*& group,
               resbuf*& sub) {
  if (points.empty()) return;
  for (const resbuf* rb : candidates) {
    if (rb->restype != RTENAME || !IsElemInLepCaptureZone(points, rb->resval.rlname)) continue;
    ads_name elem;
    if (GetLabelElem(rb->resval.rlname, elem) == -1) continue;
    AppendOnce(group, elem);
    AppendOnce(sub, elem);
  }
}

}  // namespace

CString GetLepGroupName(const CString& designation, wchar_t separator) {
  if (separator == 0) return designation;
  const int last = designation.ReverseFind(separator);
  return last < 0 ? designation : designation.Left(last);
}

wchar_t GetLepGroupSeparator(NcDbDatabase* db) {
  if (!db) db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return 0;
  CString text;
  if (!GetStringFromDic(db->namedObjectsDictionaryId(), L"KV_CONNECTION_INFORMATION", 1, text) || text.IsEmpty())
    return 0;
  return text[0];
}

LepGroupList* CollectLepGroups(const resbuf* restrict, const resbuf* lines, int searchMode,
                               const std::vector<NcDbDatabase*>& databases, bool useLabels, int subgroupMode,
                               double distance, bool distribDevs, bool receivers, bool commuts, bool others,
                               bool /*unused*/, bool designedOnly) {
  auto* list = new LepGroupList;
  const resbuf* first = lines;
  while (first && first->restype != RTENAME) first = first->rbnext;
  if (!first) return list;
  CString classes;
  const std::pair<bool, const wchar_t*> kinds[] = {{distribDevs, L"Устройство распределения и управления"},
                                                   {receivers, L"Электроприемник"},
                                                   {commuts, L"Аппарат защиты и управления"},
                                                   {others, L"Схемный элемент"}};
  for (const auto& [on, name] : kinds) {
    if (!on) continue;
    if (!classes.IsEmpty()) classes += L",";
    classes += name;
  }
  // No class chosen: no element is looked for (an empty filter column would take every class).
  const bool searchElems = !classes.IsEmpty();
  resbuf* everywhere = nullptr;
  const bool onScreen = searchMode < 2;
  if (!onScreen && searchElems) {
    ElemFilterTexts filter;
    filter.purpose = L"Схемный элемент";
    filter.group = classes.GetString();
    everywhere = GetElemList(databases, false, 1, filter, false);
  }
  // Only the candidates whose zones may reach a point are tested.
  const CCaptureReach reach(everywhere);
  if (onScreen) Zoom(kUnsetView);

  list->database = DatabaseOf(first->resval.rlname);
  wchar_t separator = GetLepGroupSeparator(list->database);
  if (separator == 0) separator = GetLepGroupSeparator(nullptr);

  std::unordered_map<std::wstring, LepGroup*> byName;
  std::unordered_map<LepGroup*, ChainTail> tails;  // of the lines of groups and sub-groups
  int nextNumber = 1, collected = 0;
  for (const resbuf* rb = first; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const ads_name& line = rb->resval.rlname;
    CString designation;
    GetElemString(line, L"KVE_DRAW", 2, designation);
    const CString name = GetLepGroupName(designation, separator);
    bool designed = false, leftOut = false;
    GetElemBool(line, L"KVE_CONDITION", 68, designed);
    GetElemBool(line, L"KVE_CONDITION", 69, leftOut);
    if (leftOut || (designedOnly && !designed)) continue;
    if (restrict) {
      bool named = false;
      for (const resbuf* r = restrict; r && !named; r = r->rbnext) {
        CString other;
        named = r->restype == RTENAME && GetElemString(r->resval.rlname, L"KVE_DRAW", 2, other) && other == name;
      }
      if (!named) continue;
    }
    CString mark;
    GetLepCompositionText(line, true, mark);
    std::vector<CString> layings;
    NcDbObjectId lineId;
    ENameToId(line, lineId);
    if (subgroupMode == 2 || subgroupMode == 3) GetLepLayingText(lineId, layings, true, 467);

    LepGroup*& group = byName[name.GetString()];
    if (!group) {
      group = new LepGroup;
      group->name = name;
      group->number = nextNumber++;
      list->groups.push_back(group);
      tails[group] = ChainTail{&group->lines, nullptr};
    }
    ++collected;
    ncutPrintf(L"\nСоединение %s N=%d count=%d Id=%d\n", name.GetString(), collected, group->lineCount + 1,
               static_cast<int>(lineId.handle().value()));

    const double full = GetLepLength(line, false, 0, L"");
    auto subgroupFor = [&](const CString& laying, double length) {
      for (LepGroup* sub : group->subgroups) {
        if (sub->mark != mark || sub->laying != laying) continue;
        sub->length += length;
        ++sub->lineCount;
        AppendEName(tails[sub], line);
        return sub;
      }
      auto* sub = new LepGroup;
      sub->mark = mark;
      sub->laying = laying;
      sub->lineCount = 1;
      sub->length = length;
      tails[sub] = ChainTail{&sub->lines, nullptr};
      AppendEName(tails[sub], line);
      group->subgroups.push_back(sub);
      return sub;
    };
    LepGroup* last = nullptr;
    if (layings.empty()) last = subgroupFor(CString(), full);
    for (const CString& laying : layings) last = subgroupFor(laying, GetLepLength(line, false, 467, laying.GetString()));

    AppendEName(tails[group], line);
    group->length += full;
    ++group->lineCount;

    if (!searchElems) continue;
    resbuf* reps = nullptr;
    {
      ChainTail tail{&reps, nullptr};
      AppendEName(tail, line);
      if (useLabels) {
        resbuf* labels = GetElemLabelList(line, false);
        for (resbuf* l = labels; l; l = l->rbnext)
          if (l->restype == RTENAME) AppendEName(tail, l->resval.rlname);
        FreeRb(labels);
      }
    }
    for (const resbuf* rep = reps; rep; rep = rep->rbnext) {
      std::vector<NcGePoint3d> all, starts, ends;
      if (!GetElemContactPoints(rep->resval.rlname, all, starts, ends)) continue;
      if (onScreen) {
        resbuf* atStart = CandidatesOnScreen(starts, distance, classes);
        TakeElems(Items(atStart), starts, group->startElems, last->startElems);
        FreeRb(atStart);
        resbuf* atEnd = CandidatesOnScreen(ends, distance, classes);
        TakeElems(Items(atEnd), ends, group->endElems, last->endElems);
        FreeRb(atEnd);
      } else {
        TakeElems(reach.Near(starts), starts, group->startElems, last->startElems);
        TakeElems(reach.Near(ends), ends, group->endElems, last->endElems);
      }
    }
    FreeRb(reps);
  }
  FreeRb(everywhere);
  if (onScreen) Zoom(-kUnsetView);
  return list;
}

void FreeLepGroupList(LepGroupList*& list) {
  if (!list) return;
  for (LepGroup* g : list->groups) FreeLepGroup(g);
  delete list;
  list = nullptr;
}
