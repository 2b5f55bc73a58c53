#include "calculations/shortcircuit/CalcKZByGOST.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>

#include "calculations/loads/ElemValues.h"
#include "calculations/shortcircuit/ChainDataCheck.h"
#include "calculations/shortcircuit/ChainSums.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "calculations/shortcircuit/FaultCurrents.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/ZeroSequenceWalk.h"
#include "drawingdata/ElemSideData.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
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

// Whether the element has a phase link towards the source at one of its ends (side 1 the inputs, 2 the
// outputs, numbered from 1).
bool LinkedTowardsSourceAt(const ads_name e, int side) {
  constexpr int kEndNumbers = 8;
  for (int number = 1; number <= kEndNumbers; ++number) {
    ConnectRec* links = GetConnectList(e, L"KVE_PREV", L"F", side, number, false);
    const bool found = links != nullptr;
    FreeConnectList(links);
    if (found) return true;
  }
  return false;
}

// Whether the walk left the faulted element through its output: a motor behind it feeds it from there.
bool FedThroughOutput(const ads_name faulted) {
  return LinkedTowardsSourceAt(faulted, 2) && !LinkedTowardsSourceAt(faulted, 1);
}

// The sums and currents worked for the end the walk did not leave by belong to the other end: the input's
// impedance leaves out the element's own, which is the output's when the feeder stands behind the output.
void SwapEnds(ShortSourceChainRec* chain) {
  for (int k = 0; k < 4; ++k) std::swap(chain->Currents[kBlockInPeakMetal + k], chain->Currents[kBlockOutPeakMetal + k]);
  std::swap(chain->Z1[0], chain->Z1[1]);
  std::swap(chain->ZLoop[0], chain->ZLoop[2]);
  std::swap(chain->ZLoop[1], chain->ZLoop[3]);
  std::swap(chain->ZReturn[0], chain->ZReturn[1]);
  std::swap(chain->ZReturn[3], chain->ZReturn[4]);
}

// A return conductor the element has but whose path breaks before the source leaves that single-phase
// current uncalculated: the command line says so rather than letting a 0 pass for a result.
void ReportBrokenReturnPaths(const ShortFaultTask& task, const ShortSourceChainRec* chain) {
  const ShortChainLinkRec* last = chain->PhaseLinks;
  while (last && last->next) last = last->next;
  if (!last || std::wcscmp(last->Class, L"Источник питания") != 0) return;  // a motor has no return path to walk
  const wchar_t* source = last->Designation ? last->Designation : L"";
  const wchar_t* elem = chain->PhaseLinks && chain->PhaseLinks->Designation ? chain->PhaseLinks->Designation : L"";
  // Without a pole N (or PEN) of its own no single-phase current flows through N: it is said, not kept as 0.
  if (!task.N && !HasPolus(task.Elem, 'N') && !HasPolus(task.Elem, 'P'))
    ncutPrintf(L"\nРасчёт КЗ: у элемента %s нет полюса N, ток однофазного КЗ через N не рассчитан", elem);
  if (task.N && !chain->NeutralLinks)
    ncutPrintf(L"\nРасчёт КЗ: цепь N от элемента %s до источника %s прервана, ток однофазного КЗ через N не рассчитан",
               elem, source);
  if (task.G && !chain->ProtectiveLinks)
    ncutPrintf(L"\nРасчёт КЗ: цепь PE от элемента %s до источника %s прервана, ток однофазного КЗ через PE не рассчитан",
               elem, source);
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
  } else if (std::wcscmp(last->Kind, L"Электроприемник") == 0 && ChainFlag(memo, last->Elem, L"KVE_CONDITION", 75)) {
    // A motor feeds with its subtransient EMF, below its voltage by the drop over its own impedance.
    e = u40 * MotorEmfRatio(last->Elem);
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
  ReportBrokenReturnPaths(*task, chain);
  const ChainSums sums = CalcChainSums(chain, memo);
  terms.E = chain->Emf = GetChainSourceEmf(chain, memo);
  const ShortChainLinkRec* last = chain->PhaseLinks;
  while (last->next) last = last->next;
  ChainNetInt(memo, last->Elem, 60, terms.netMode);
  CalcChainCurrents(*task, terms, sums, chain);
  // A motor feeding the fault has no neutral of its own to walk: its single-phase share stays the loop's.
  const bool fromSource = std::wcscmp(last->Class, L"Источник питания") == 0;
  const int result = method == 1 || !fromSource ? 1 : CalcZeroSequenceCurrents(*task, sums, terms.E, chain);
  if (!fromSource && FedThroughOutput(task->Elem)) SwapEnds(chain);
  return result;
}
