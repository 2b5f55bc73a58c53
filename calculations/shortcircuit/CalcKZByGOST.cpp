#include "calculations/shortcircuit/CalcKZByGOST.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "calculations/loads/ElemValues.h"
#include "calculations/shortcircuit/ChainDataCheck.h"
#include "calculations/shortcircuit/ChainSums.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "calculations/shortcircuit/FaultCurrents.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/ZeroSequenceWalk.h"
#include "drawingdata/ElemSideData.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr const wchar_t* kEl = L"KVE_ELECTRICAL_CHAR";

// The subtransient EMF of a generator at its load; the voltage as it was for network modes other than 0,
// 11 and 21.
double GeneratorEmf(const ads_name g, double u40, int mode) {
  const double i = ElemRealOr(g, L"KVE_CALC_ELECTRICAL_CHAR", 59, 0);
  const double cosPhi = std::clamp(ElemRealOr(g, L"KVE_CALC_ELECTRICAL_CHAR", 50, 1), -1.0, 1.0);
  const double xd = ElemRealOr(g, L"KVE_GENER_ELECTRICAL_CHAR", 39, 0);
  const double s = ElemRealOr(g, kEl, 39, 0), ur = ElemRealOr(g, kEl, 40, 0);
  if (xd < 1.1e-10)
    AfxMessageBox(L"Для источника-генератора невозможно выполнить расчёт сверхпереходной ЭДС.\nНе задано сверхпереходное "
                  L"продольное сопротивление",
                  MB_OK);
  double uph = 0, factor = 0;
  if (mode == 0) uph = u40 / std::sqrt(3.0), factor = std::sqrt(3.0);
  else if (mode == 11) uph = u40 / 2, factor = 2;
  else if (mode == 21) uph = u40, factor = 1;
  else return u40;
  const double zb = s > 0 ? ur * ur / (1000 * s) : 0;
  const double du = i * zb * xd, phi = std::acos(cosPhi);
  const double eph = std::hypot(uph + du * std::sin(phi), du * std::cos(phi));
  return factor * eph;
}

}  // namespace

double GetChainSourceEmf(const ShortSourceChainRec* chain, CSourceChainMemo* memo) {
  const ShortChainLinkRec* last = chain ? chain->PhaseLinks : nullptr;
  while (last && last->next) last = last->next;
  if (!last) return 0;
  double u40 = 0, u41 = 0, u42 = 0;
  int mode = 0;
  ChainNetReal(memo, last->Elem, 40, u40);
  ChainNetReal(memo, last->Elem, 41, u41);
  ChainNetReal(memo, last->Elem, 42, u42);
  ChainNetInt(memo, last->Elem, 60, mode);
  if (mode == 1) u42 = u41 / std::sqrt(3.0);
  const CString subKind = last->SubKind;
  double e = u40;
  if (subKind == L"Узел энергосистемы") {
    bool a = false, b = false, c = false, p = false, n = false, g = false;
    ChainPolusFlags(memo, last->Elem, a, b, c, p, n, g);
    e = (a + b + c) == 1 ? u42 : u41;
  } else if (subKind == L"Источник ЭДС") {
    e = u40;
  } else if (subKind.Find(L"Генератор") >= 0) {
    e = GeneratorEmf(last->Elem, u40, mode);
  } else if (subKind.Find(L"Электроприемник") < 0 && ChainFlag(memo, last->Elem, L"KVE_CONDITION", 75)) {
    e = u40;
  }
  return e + ChainReal(memo, last->Elem, kEl, 59, 0);
}

int CalcKZByGOST(const ShortFaultTask* task, ShortSourceChainRec* chain, CSourceChainMemo* memo) {
  if (!task || !chain) return 0;
  short method = 0;
  GetShortFromRootDic(L"KV_SCHEME_PREF_SHORT", 60, method);
  FaultCurrentTerms terms{};
  terms.arcMode = ChainInt(memo, task->Elem, L"KVE_CONDITION", 71, 0);
  terms.arcR = ChainReal(memo, task->Elem, L"KVE_CONDITION", 54, 0);
  if (!GetElemSourceChain(task->Elem, kPathPhase, chain, task->Duration, memo)) return 0;
  if (!CheckShortChainData(*task, chain, memo)) return 0;
  GetElemSourceChain(task->Elem, kPathNeutral, chain, task->Duration, memo);
  GetElemSourceChain(task->Elem, kPathProtective, chain, task->Duration, memo);
  const ChainSums sums = CalcChainSums(chain, memo);
  terms.E = chain->Emf = GetChainSourceEmf(chain, memo);
  const ShortChainLinkRec* last = chain->PhaseLinks;
  while (last->next) last = last->next;
  ChainNetInt(memo, last->Elem, 60, terms.netMode);
  CalcChainCurrents(*task, terms, sums, chain);
  // A motor feeding the fault has no neutral of its own to walk: its single-phase share stays the loop's.
  if (method == 1 || std::wcscmp(last->Class, L"Источник питания") != 0) return 1;
  return CalcZeroSequenceCurrents(*task, sums, terms.E, chain);
}
