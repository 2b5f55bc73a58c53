#include "calculations/network/NeutralPath.h"

#include <cstdint>
#include <set>
#include <utility>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/network/NetLog.h"
#include "calculations/network/NetValues.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemContainment.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeNavigation.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"

bool warnNeutralNotInBoard = true;
bool warnNoBoardForNeutral = true;

namespace {

struct LinkList {
  ConnectRec* head = nullptr;
  ~LinkList() { FreeConnectList(head); }
};

struct Chain {
  resbuf* head = nullptr;
  ~Chain() { FreeRb(head); }
};

NetEName Name(const ads_name e) {
  NetEName n;
  ads_name_set(e, n.name);
  return n;
}

bool HasNeutralPole(const ads_name e) { return HasPolus(e, L'N') || HasPolus(e, L'P'); }

// The first node link of the pole N, or else of the PEN pole, tagged as the prefix asks.
bool FirstNeutralLink(const ads_name e, const wchar_t* prefix, ads_name partner) {
  for (const wchar_t* pole : {L"N", L"P"}) {
    LinkList links;
    links.head = GetConnectList(e, prefix, pole, 0, 0, false);
    if (links.head) {
      ads_name_set(links.head->Partner, partner);
      return true;
    }
  }
  return false;
}

// True to go on; false when the user chose "Отказаться".
bool Warn(bool& flag, const CString& text) {
  if (!flag) return true;
  CTemporaryResourceOverride resources;
  CMessage1Dialog dlg;
  dlg.m_strMessage = text;
  if (dlg.DoModal() != IDOK) return false;
  flag = dlg.m_nNotShowAgain == 0;
  return true;
}

const wchar_t* const kNotInBoard[] = {
    L"Питающий фазный узел %s не содержит нейтрального узла.\nТакже его не обнаружено в РУ %s, содержащего данный "
    L"фазный узел.\nБудет сформирован ОБРЫВ по нейтральному полюсу.\nПродолжить?",
    L"Текущий фазный узел %s не содержит нейтрального узла.\nТакже его не обнаружено в РУ %s, содержащего данный "
    L"фазный узел.\nБудет сформирован обрыв по нейтральному полюсу.\nПродолжить?"};
const wchar_t* const kNoBoard[] = {
    L"Питающий фазный узел %s не содержит нейтрального узла.\nНе обнаружено и РУ для данного фазного узла, в составе "
    L"которого мог бы находиться искомый нейтральный узел.\nБудет сформирован ОБРЫВ по нейтральному полюсу.\nПродолжить?",
    L"Текущий фазный узел %s не содержит нейтрального узла.\nНе обнаружено и РУ для данного фазного узла, в составе "
    L"которого мог бы находиться искомый нейтральный узел.\nБудет сформирован ОБРЫВ по нейтральному полюсу.\nПродолжить?"};

// The impedance of an element on the neutral path.
Complex NeutralElemZ(const ads_name e) {
  Complex z = kNetTinyZ, v;
  CString kind;
  GetElemString(e, L"KVE_WHAT", 2, kind);
  if (kind == L"Схемный элемент") {
    if (GetElemZ(&v, e)) z = v;
  } else if (kind == L"Соединение") {
    short code = -1;
    if (!GetShortFromExtDic(e, L"KVE_CONDITION", 172, code)) code = -1;
    const int core = code >= 0 && code <= 2 ? code : code == 40 ? 0 : -1;
    if (core >= 0 && GetLepZ(&v, e, core, 0, 0)) z = v;
  }
  return z;
}

bool IsInsideAny(const ads_name e, const std::vector<NetEName>& containers) {
  for (const NetEName& c : containers)
    if (IsElemInsideEnt(e, c.name, 1, true)) return true;
  return false;
}

}  // namespace

const PowerCalcKnot* FindNeutralKnot(const PowerCalcResult& result, const ads_name elem) {
  return FindKnotOfElem(result.neutralKnots, elem);
}

bool HoldsEName(const std::vector<NetEName>& list, const ads_name elem) {
  for (const NetEName& n : list)
    if (IsEqualEName(n.name, elem)) return true;
  return false;
}

resbuf* GetBoardCandidates() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Устройство распределения и управления";
  filter.role = L"Промежуточный элемент";
  return GetElemList(GetSchemeDrawBases(), false, 0, filter, false);
}

bool FindNeutralKnots(const NeutralEnv& env, const ads_name elem, NeutralSide side, NeutralKnotSearch& found) {
  found = NeutralKnotSearch{};
  const int form = side == NeutralSide::Parent ? 0 : 1;
  if (HasNeutralPole(elem) && env.result && FindNeutralKnot(*env.result, elem)) {
    found.candidates.push_back(Name(elem));
    if (side == NeutralSide::Current) ads_name_set(elem, found.neutralElem);
    return true;
  }
  Chain containers;
  containers.head = GetElemContainerList(elem, env.boards);
  for (const resbuf* rb = containers.head; rb; rb = rb->rbnext) found.containers.push_back(Name(rb->resval.rlname));
  CString text;
  if (found.containers.empty()) {
    text.Format(kNoBoard[form], NetDesignation(elem).GetString());
    return Warn(warnNoBoardForNeutral, text);
  }
  for (const NetEName& c : found.containers)
    for (const PowerCalcKnot* k = env.result ? env.result->neutralKnots : nullptr; k; k = k->next)
      if (IsElemInsideEnt(k->elem, c.name, 1, true)) found.candidates.push_back(Name(k->elem));
  if (side == NeutralSide::Current) FirstNeutralLink(elem, L"KVE_NDER", found.neutralElem);
  if (!found.candidates.empty()) return true;
  text.Format(kNotInBoard[form], NetDesignation(elem).GetString(),
              NetDesignation(found.containers.front().name).GetString());
  return Warn(warnNeutralNotInBoard, text);
}

void TraceNeutralLinks(const NeutralEnv& env, const ads_name neutralElem, const PowerCalcKnot& parent,
                       const PowerCalcKnot& knot, const std::vector<NetEName>& parentContainers, Complex lastPath,
                       Complex lastChain, NeutralBranch& out) {
  Complex z = kNetTinyZ;
  ads_name e;
  ads_name_set(neutralElem, e);
  std::set<std::pair<std::int64_t, std::int64_t>> passed;
  for (;;) {
    passed.insert({e[0], e[1]});
    z = z + NeutralElemZ(e);
    ads_name up;
    // A link back to an element already passed would walk the loop for ever: a break like a missing link.
    if (!FirstNeutralLink(e, L"KVE_PREV", up) || passed.count({up[0], up[1]})) {
      CString line;
      line.Format(L"Обрыв на %s при определении цепи питания по N между питающим %s и текущим %s узлами\n",
                  NetDesignation(e).GetString(), NetDesignation(parent.elem).GetString(),
                  NetDesignation(knot.elem).GetString());
      NetLogWrite(env.log, line);
      out.parntFidZN = lastPath;
      out.chainZN = lastChain;
      return;
    }
    ads_name_set(up, e);
    // Ending at a board of the parent is the path found as much as ending at the parent itself.
    if (IsEqualEName(e, parent.elem) || IsInsideAny(e, parentContainers)) {
      out.parntFidZN = lastPath;
      out.chainZN = z;
      return;
    }
  }
}

bool ClimbNeutralKnots(const NeutralEnv& env, const ads_name candidate, const std::vector<NetEName>& parentNeutrals,
                       NeutralBranch& out) {
  if (!env.result) return false;
  Complex sum{0, 0};
  ads_name cur;
  ads_name_set(candidate, cur);
  int steps = 0;
  for (const PowerCalcKnot* k = env.result->neutralKnots; k; k = k->next) ++steps;
  // Each step goes one level up; more steps than knots means the parents close a loop.
  for (; steps >= 0; --steps) {
    const PowerCalcKnot* rec = FindNeutralKnot(*env.result, cur);
    const PowerCalcKnot* parentN = rec ? FindNeutralKnot(*env.result, rec->parentElem) : nullptr;
    if (!parentN) return false;
    const resbuf *child = parentN->childrenN, *r = parentN->chainRN, *x = parentN->chainXN;
    const CalcChain* chain = parentN->chainsN;
    while (child && r && x && !IsEqualEName(child->resval.rlname, rec->elem)) {
      child = child->rbnext, r = r->rbnext, x = x->rbnext;
      chain = chain ? chain->next : nullptr;
    }
    if (!child || !r || !x) return false;
    const Complex parntFid{r->resval.rreal, x->resval.rreal};
    sum = sum + (parntFid - rec->ZeqN);
    if (HoldsEName(parentNeutrals, parentN->elem)) {
      out.parntFidZN = parntFid;
      out.chainZN = sum;
      out.chain = chain;
      return true;
    }
    ads_name_set(parentN->elem, cur);
  }
  return false;
}
