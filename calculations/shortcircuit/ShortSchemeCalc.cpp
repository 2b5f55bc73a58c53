#include "calculations/shortcircuit/ShortSchemeCalc.h"

#include <cmath>
#include <memory>
#include <vector>

#include "calculations/shortcircuit/CalcKZByGOST.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "calculations/shortcircuit/ShortEntries.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/ShortSuperposition.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordText.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/SourceCircuits.h"

namespace {

constexpr const wchar_t* kCond = L"KVE_CONDITION";
constexpr const wchar_t* kSourceClass = L"Источник питания";
constexpr const wchar_t* kReceiver = L"Электроприемник";
constexpr const wchar_t* kChainError = L"Ошибки при формировании цепи \"Элемент-Источник\"";

ShortCalcServices Defaults() {
  ShortCalcServices s;
  s.UpdateElemLeaders = [](const ads_name) {};
  return s;
}

ShortCalcServices& Services() {
  static ShortCalcServices services = Defaults();
  return services;
}

struct RbHolder {
  resbuf* head = nullptr;
  ~RbHolder() { FreeRb(head); }
};

resbuf* DrawingElems(const wchar_t* kind, const wchar_t* cls) {
  ElemFilterTexts filter;
  filter.group = kind;
  filter.role = cls;
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
}

struct Feed {
  ads_name elem;
  CString designation, subKind, type;
};

Feed FeedOf(const ads_name e) {
  Feed f{{e[0], e[1]}, ElemText(e, L"KVE_DRAW", 2), ElemText(e, L"KVE_WHAT", 4), ElemText(e, L"KVE_WHAT", 6)};
  return f;
}

// Forms the circuits the source feeds: the phases until one fails (the user may go on without the rest),
// then N and PE whatever their outcome. False when the user stopped. whole: every pole was formed, as
// forming the five circuits again would form them.
bool FormFeedCircuits(const ads_name source, const wchar_t* designation, bool* whole = nullptr) {
  if (whole) *whole = false;
  // The five formings share what they read of the elements, and write what they set once, after the last.
  CCircuitFormings formings;
  formings.HoldWrites();
  for (const wchar_t* pole : {L"A", L"B", L"C"}) {
    if (FormSourceCircuits(source, pole, true, 1, formings)) continue;
    CString question;
    question.Format(L"Расчёт КЗ: Ошибки при формировании цепей от источника %s.\nПродолжить?", designation);
    if (AfxMessageBox(question.GetString(), MB_YESNO) != IDYES) return false;
    FormSourceCircuits(source, L"N", true, 1, formings);
    FormSourceCircuits(source, L"G", true, 1, formings);
    return true;
  }
  const bool n = FormSourceCircuits(source, L"N", true, 1, formings);
  const bool g = FormSourceCircuits(source, L"G", true, 1, formings);
  if (whole) *whole = n && g;
  return true;
}

void RestoreActiveCircuits(const ads_name active) {
  CCircuitFormings formings;
  formings.HoldWrites();
  for (const wchar_t* pole : {L"A", L"B", L"C", L"N", L"G"}) FormSourceCircuits(active, pole, true, 1, formings);
}

struct RunState {
  ShortFaultTask* task = nullptr;
  bool multiFeed = false;
  int calculated = 0;
  bool noPhase = false, disconnected = false, chainError = false;
  std::vector<unsigned char> counted;  // per element: counted as calculated once over the whole run
  CSourceChainMemo chainSteps;          // of the circuits formed last
  ads_name formedWhole = {0, 0};        // the source whose five circuits were formed last, whole; else none
};

// A receiver's "feeds short circuits" flag is off while its own chains are calculated; the memo reads it
// again after each change.
class FeedFlagOff {
 public:
  FeedFlagOff(const ads_name elem, bool receiver, CSourceChainMemo& memo) : m_elem{elem[0], elem[1]}, m_memo(memo) {
    m_had = receiver && GetElemInt(elem, kCond, 75, m_value);
    if (m_had) Set(0);
  }
  ~FeedFlagOff() {
    if (m_had) Set(m_value);
  }

 private:
  void Set(int value) {
    SetElemInt(m_elem, kCond, 75, value);
    m_memo.Forget(m_elem, kCond, 75);
  }
  ads_name m_elem;
  CSourceChainMemo& m_memo;
  bool m_had = false;
  int m_value = 0;
};

void FillPoleFlags(ShortFaultTask& task, const ads_name elem, bool isSource, CSourceChainMemo& memo) {
  if (isSource) {
    bool a = false, b = false, c = false, p = false, n = false, g = false;
    GetPolusFlags(elem, a, b, c, p, n, g);
    task.A = a, task.B = b, task.C = c;
    task.N = p || n;
    task.G = p || g;
    return;
  }
  task.A = memo.HasPrevLink(elem, L"A");
  task.B = memo.HasPrevLink(elem, L"B");
  task.C = memo.HasPrevLink(elem, L"C");
  task.N = memo.HasPrevLink(elem, L"N");
  task.G = memo.HasPrevLink(elem, L"G");
}

// One chain of the element; false when the user stopped the run.
bool CalcElemChain(RunState& run, ShortElemRec* e, ShortSourceChainRec* r, bool firstIteration, bool& counted) {
  ncutPrintf(L"\nРасчёт КЗ для цепи с источником питания %s", r->SourceDesignation);
  if (run.multiFeed) {
    run.chainSteps.Clear();
    run.formedWhole[0] = run.formedWhole[1] = 0;
    bool whole = false;
    if (!FormFeedCircuits(r->Source, r->SourceDesignation, &whole)) return false;
    if (whole) ads_name_set(r->Source, run.formedWhole);
  }
  CString status;
  FeedFlagOff feedOff(e->Elem, CString(e->Kind) == kReceiver, run.chainSteps);
  const bool isSource = ElemText(e->Elem, L"KVE_WHAT", 3) == kSourceClass;
  const bool hasPhase = HasPolus(e->Elem, 'A') || HasPolus(e->Elem, 'B') || HasPolus(e->Elem, 'C');
  bool disconnected = false;
  if (!hasPhase) {
    status = L"Элемент не имеет фазных полюсов";
    ncutPrintf(L"\nЭлемент %s не имеет фазных полюсов", e->Designation);
    run.noPhase = true;
  } else if (!run.chainSteps.HasPrevLink(e->Elem, L"F") && !isSource) {
    status += L"Элемент находится в составе отключённых цепей";
    ncutPrintf(L"\nЭлемент %s находится в составе отключённых цепей", e->Designation);
    run.disconnected = disconnected = true;
  }
  if (hasPhase && !disconnected) {
    ShortFaultTask& task = *run.task;
    ads_name_set(e->Elem, task.Elem);
    task.Calculate = 1;
    task.TransitionR = 0.0;
    FillPoleFlags(task, e->Elem, isSource, run.chainSteps);
    const int result = CalcKZByGOST(&task, r, &run.chainSteps);
    if (result == 0) {
      if (AfxMessageBox(L"Ошибки при формировании цепи \"Элемент-Источник\".\nПродолжить?", MB_YESNO) != IDYES)
        return false;
      status += kChainError;
      run.chainError = true;
    } else if (result > 0 && firstIteration) {
      ncutPrintf(L"\nРасчёт КЗ для элемента %s", e->Designation);
      if (!counted) ++run.calculated;
      counted = true;
    }
  }
  if (status.IsEmpty()) status = L"Норма";
  SetRecText(r->Status, status.GetString());
  return true;
}

void ShowNonConvergence(const ShortSums& diff) {
  // Metallic, then arc; each kind at the input, the output and the point.
  double v[24];
  int n = 0;
  for (int arc = 0; arc < 2; ++arc)
    for (int k = 0; k < kFaultKindCount; ++k)
      for (int place : {kSumInMetal, kSumOutMetal, kSumPointMetal}) v[n++] = diff[place + arc * 4 + k];
  CString text;
  text.Format(
      L"Нет сходимости по некоторым токам КЗ с учётом нагрева проводников! \n Будут сформированы токи без учёта "
      L"нагрева. \n Точности расчёта токов металлического КЗ на входе/на выходе/внутри повреждённого элемента, A: "
      L"\n 3-фазного: %f / %f / %f \n 2-фазного: %f / %f / %f  \n 1-фазного тока через N: %f / %f / %f \n "
      L"1-фазного тока через PE: %f / %f / %f \n Точности расчёта токов дугового КЗ на входе/на выходе/внутри "
      L"повреждённого элемента, A: \n 3-фазного: %f / %f / %f \n 2-фазного: %f / %f / %f  \n 1-фазного тока через "
      L"N: %f / %f / %f \n 1-фазного тока через PE: %f / %f / %f\t",
      v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16],
      v[17], v[18], v[19], v[20], v[21], v[22], v[23]);
  AfxMessageBox(text.GetString(), MB_OK);
}

}  // namespace

bool ShortHeatingConverged(const ShortSums& rms, const ShortSums& diff, double accuracy) {
  for (int first : {kSumInMetal, kSumOutMetal})
    for (int k = 0; k < kFaultKindCount; ++k)
      if (rms[first + k] != 0 && !(diff[first + k] < accuracy)) return false;
  return true;
}

namespace {

void WriteSums(const ads_name elem, const ShortSums& rms, const ShortSums& peak) {
  {
    CExtDicRecordWrite rec(elem, L"KVE_CALC_SHORT_CHAR1");
    for (int i = 0; i < 24; ++i) rec.SetReal(ShortSumCode(i), rms[i]);
  }
  CExtDicRecordWrite rec(elem, L"KVE_CALC_SHORT_CHAR2");
  for (int i = 0; i < 24; ++i) rec.SetReal(ShortSumCode(i), peak[i]);
}

// The element through all its chains and heating iterations; false when the user stopped the run.
bool CalcElem(RunState& run, ShortElemRec* e, bool& counted) {
  ShortFaultTask& task = *run.task;
  short heating = 0, limit = 0;
  // The task serves every element in turn: a value the element lacks must not be the previous one's.
  task.Duration = task.Accuracy = 0;
  GetShortFromExtDic(e->Elem, kCond, 175, heating);
  GetRealFromExtDic(e->Elem, kCond, 140, task.Duration);
  GetRealFromExtDic(e->Elem, kCond, 144, task.Accuracy);
  GetShortFromExtDic(e->Elem, kCond, 177, limit);
  task.Heating = heating;
  task.Iterations = limit;
  int iterations = heating ? limit : 1;
  if (iterations < 1) {
    // Without a single pass the element would get zeros: it is calculated once, the conductors unheated.
    ncutPrintf(L"\nЭлемент %s: число итераций расчёта с учётом нагрева меньше 1, токи КЗ рассчитаны без учёта нагрева",
               e->Designation);
    task.Heating = 0;
    iterations = 1;
  }
  // A heated element's later passes take the walks of its first.
  run.chainSteps.KeepWalks(task.Heating && iterations > 1);
  ShortSums prev{}, rms{}, peak{}, diff{};
  // One pass over the chains (those calculated normally alone, when asked); false when the user stopped.
  auto pass = [&](bool first, bool normalOnly) {
    for (ShortSourceChainRec* r = e->Chains; r; r = r->next) {
      if (normalOnly && CString(r->Status) != L"Норма") continue;
      if (!CalcElemChain(run, e, r, first, counted)) return false;
    }
    MarkRepeatedChains(e->Chains);
    SuperposeLinkCurrents(e->Chains);
    SumChainCurrents(e->Chains, rms, peak);
    return true;
  };
  for (int i = 0; i < iterations; ++i) {
    if (!pass(i == 0, false)) return false;
    for (int k = 0; k < 24; ++k) diff[k] = std::fabs(rms[k] - prev[k]);
    if (i > 0) {
      if (ShortHeatingConverged(rms, diff, task.Accuracy)) {
        ncutPrintf(L"\nКоличество итераций по I3,I2,I1 равно %d\n", i + 1);
        break;
      }
      if (i == iterations - 1) {
        ShowNonConvergence(diff);
        // As the message says: the element gets the currents of its chains with no conductor heated.
        task.Heating = 0;
        if (!pass(false, true)) return false;
      }
    }
    prev = rms;
  }
  // A calculation refused (a chain that could not be formed or whose data refuse it) and done on no chain
  // writes nothing: the stored currents, and the labels shown from them, keep the last results.
  bool anyCalculated = false, anyRefused = false;
  for (const ShortSourceChainRec* r = e->Chains; r; r = r->next) {
    anyCalculated |= CString(r->Status) == L"Норма";
    anyRefused |= CString(r->Status).Find(kChainError) >= 0;
  }
  if (anyRefused && !anyCalculated) return true;
  WriteSums(e->Elem, rms, peak);
  UpdateElemMarking(e->Elem, L"Не изменять");
  Services().UpdateElemLeaders(e->Elem);
  return true;
}

void AppendChains(ShortElemRec* head, const Feed& feed) {
  for (ShortElemRec* e = head; e; e = e->next) {
    ShortSourceChainRec* r = NewShortSourceChain();
    ads_name_set(feed.elem, r->Source);
    SetRecText(r->SourceDesignation, feed.designation.GetString());
    SetRecText(r->SourceSubKind, feed.subKind.GetString());
    SetRecText(r->SourceType, feed.type.GetString());
    ShortSourceChainRec** tail = &e->Chains;
    while (*tail) tail = &(*tail)->next;
    *tail = r;
  }
}

ShortElemRec* MakeElemRecords(const resbuf* elems) {
  ShortElemRec* head = nullptr;
  ShortElemRec** tail = &head;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const ads_name& name = rb->resval.rlname;
    ShortElemRec* e = NewShortElemRec();
    ads_name_set(name, e->Elem);
    SetRecText(e->Designation, ElemText(name, L"KVE_DRAW", 2).GetString());
    SetRecText(e->Kind, ElemText(name, L"KVE_WHAT", 2).GetString());
    SetRecText(e->SubKind, ElemText(name, L"KVE_WHAT", 4).GetString());
    SetRecText(e->Type, ElemText(name, L"KVE_WHAT", 6).GetString());
    if (LastShortEntries) {
      auto entry = std::make_unique<ElemShortListStructNew>();
      ads_name_set(name, entry->Elem);
      entry->Designation = e->Designation;
      entry->Kind = e->Kind;
      entry->SubKind = e->SubKind;
      entry->Type = e->Type;
      LastShortEntries->push_back(std::move(entry));
    }
    *tail = e;
    tail = &e->next;
  }
  return head;
}

void ShowSummary(const RunState& run, int selected) {
  if (run.calculated == selected) {
    AfxMessageBox(L"Расчёт токов КЗ для всех выбранных элементов выполнен нормально", MB_OK);
    return;
  }
  if (run.calculated == 0) {
    AfxMessageBox(L"Расчёт токов КЗ для всех выбранных элементов не выполнен", MB_OK);
  } else {
    CString text;
    text.Format(L"Расчёт токов КЗ для %d элементов выполнен нормально", run.calculated);
    AfxMessageBox(text.GetString(), MB_OK);
  }
  if (run.noPhase) AfxMessageBox(L"\nПри расчёте токов КЗ часть выбранных элементов не имеет фазных полюсов", MB_OK);
  if (run.disconnected)
    AfxMessageBox(L"\nПри расчёте токов КЗ часть выбранных элементов не находится в составе сформированной цепи "
                  L"\"Элемент-Источник\"",
                  MB_OK);
  if (run.chainError)
    AfxMessageBox(L"\nПри расчёте токов КЗ обнаружены ошибки при формировании цепи \"Элемент-Источник\"", MB_OK);
}

// Every pass: its main source's chains (the fault-feeding receivers only with the first, so that each
// receiver enters an element's totals once), then every element through all the chains it holds.
bool RunPasses(RunState& run, ShortElemRec* head, const std::vector<Feed>& mains, const std::vector<Feed>& receivers) {
  for (std::size_t pass = 0; pass < mains.size(); ++pass) {
    AppendChains(head, mains[pass]);
    if (pass == 0)
      for (const Feed& r : receivers) AppendChains(head, r);
    if (!head) continue;
    run.multiFeed = !(head->Chains && !head->Chains->next);
    run.chainSteps.Clear();
    if (!run.multiFeed) {
      run.formedWhole[0] = run.formedWhole[1] = 0;
      bool whole = false;
      if (!FormFeedCircuits(head->Chains->Source, head->Chains->SourceDesignation, &whole)) return false;
      if (whole) ads_name_set(head->Chains->Source, run.formedWhole);
    }
    std::size_t index = 0;
    for (ShortElemRec* e = head; e; e = e->next, ++index) {
      bool counted = run.counted[index] != 0;
      const bool go = CalcElem(run, e, counted);
      run.counted[index] = counted;
      if (!go) return false;
    }
  }
  return true;
}

}  // namespace

void SetShortCalcServices(const ShortCalcServices& services) {
  if (services.UpdateElemLeaders) Services().UpdateElemLeaders = services.UpdateElemLeaders;
}

void ResetShortCalcServices() { Services() = Defaults(); }

int CalcKZForElems(const resbuf* elems, ShortElemRec*& head) {
  int selected = 0;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) ++selected;
  auto task = std::make_unique<ShortFaultTask>();
  ads_name active = {0, 0};
  if (!GetActiveSource(active)) return 0;

  std::vector<Feed> mains, receivers;
  bool allSources = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 65, allSources);
  if (allSources) {
    RbHolder list{DrawingElems(kSourceClass, nullptr)};
    for (const resbuf* rb = list.head; rb; rb = rb->rbnext)
      if (rb->restype == RTENAME) mains.push_back(FeedOf(rb->resval.rlname));
  } else {
    mains.push_back(FeedOf(active));
  }
  {
    RbHolder list{DrawingElems(nullptr, kReceiver)};
    for (const resbuf* rb = list.head; rb; rb = rb->rbnext) {
      bool feeds = false;
      if (rb->restype == RTENAME && GetBoolFromExtDic(rb->resval.rlname, kCond, 75, feeds) && feeds)
        receivers.push_back(FeedOf(rb->resval.rlname));
    }
  }

  FreeShortChainList(head);
  head = MakeElemRecords(elems);
  RunState run;
  run.task = task.get();
  run.counted.assign(selected, 0);
  const bool finished = RunPasses(run, head, mains, receivers);
  // Whatever the way out, the drawing's links describe the active source's supply again (they still do
  // when its five circuits were the last formed, whole).
  if (!ads_name_equal(run.formedWhole, active)) RestoreActiveCircuits(active);
  if (!finished) return 0;
  ShowSummary(run, selected);
  return 1;
}
