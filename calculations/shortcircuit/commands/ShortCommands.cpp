#include "calculations/shortcircuit/commands/ShortCommands.h"

#include "calculations/loads/ElemZWarnings.h"
#include "calculations/network/FullScheme.h"
#include "calculations/shortcircuit/CalcShortDialog.h"
#include "calculations/shortcircuit/ShortEntries.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/ShortReportTable.h"
#include "calculations/shortcircuit/ShortSchemeCalc.h"
#include "reports/common/ReportTable.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/CircuitFileList.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/SelectElems.h"
#include "scheme/SourceCircuits.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr const wchar_t* kShortPrefs = L"KV_SCHEME_PREF_SHORT";

// The scheme elements among the entities the user selects; null after telling why there are none.
resbuf* SelectShortElems() {
  AfxMessageBox(L"Укажите элементы", MB_OK);
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны примитивы");
    return nullptr;
  }
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  if (!elems) ncedAlert(L"В выбранной группе элементов нет элементов схемы");
  return elems;
}

// A new calculation into the kept lists; false when there is nothing to show.
bool CalculateKeptResults() {
  resbuf* elems = SelectShortElems();
  if (!elems) return false;
  GetCircuitFileList(true);
  LastShortEntries = std::make_unique<ElemShortEntries>();
  const int done = CalcKZForElems(elems, LastShortElems);
  FreeRb(elems);
  return done != 0;
}

const ShortElemRec* FindElemRec(const ShortElemRec* list, const ads_name elem) {
  for (; list; list = list->next)
    if (IsEqualEName(list->Elem, elem)) return list;
  return nullptr;
}

const ShortSourceChainRec* FindChain(const ShortElemRec* e, const ads_name source) {
  for (const ShortSourceChainRec* c = e ? e->Chains : nullptr; c; c = c->next)
    if (IsEqualEName(c->Source, source)) return c;
  return nullptr;
}

// The report table of one current of one chain.
void BuildShortReport(const ShortElemRec* elem, const ShortSourceChainRec* chain, int item) {
  CResShortConditionDialog dlg;
  dlg.m_strDocClass = L"Отчёт по расчёту токов КЗ";
  short firstRow = 1;
  GetShortFromRootDic(kShortPrefs, 279, firstRow);
  dlg.m_nStartRow = firstRow;
  if (dlg.DoModal() != IDOK) return;
  ModIntInRootDic(kShortPrefs, 279, dlg.m_nStartRow);
  bool heating = false;
  GetBoolFromRootDic(kShortPrefs, 61, heating);
  GetBoolFromExtDic(elem->Elem, L"KVE_CONDITION", 175, heating);
  int tableRow = 0;
  NcDbTable* table = GetReportTable(dlg, tableRow);
  if (!table) return;
  FillShortReportTable(table, dlg, elem, chain, item, heating, tableRow);
  table->close();
}

}  // namespace

void CalcIKZ() {
  SetElemZWarningsOn();
  CTemporaryResourceOverride resources;
  if (LastShortElems && AfxMessageBox(L"Обновить данные по КЗ?", MB_YESNO) == IDYES) ReleaseLastShortResults();
  if (!LastShortElems && !CalculateKeptResults()) return;

  CCalcShortDialog results;
  results.m_pShortElems = LastShortElems;
  const int answer = static_cast<int>(results.DoModal());
  if (answer == IDCANCEL) return;
  OpenCircuitFiles(false);
  if (answer < kShortReportResult) return;
  const ShortElemRec* elem = FindElemRec(LastShortElems, results.m_SelectedElem);
  const ShortSourceChainRec* chain = FindChain(elem, results.m_SelectedSource);
  if (!elem || !chain) return;
  BuildShortReport(elem, chain, answer - kShortReportResult);
}

int FillElemFaultTask(const ads_name elem, ShortFaultTask& task) {
  bool a = false, b = false, c = false, p = false, n = false, g = false;
  GetPolusFlags(elem, a, b, c, p, n, g);
  ads_name_set(elem, task.Elem);
  task.Calculate = 1;
  task.A = a, task.B = b, task.C = c;
  task.N = p || n;
  task.G = p || g;
  task.TransitionR = 0.0;
  return a + b + c;
}

void CalcKZ() {
  ShortFaultTask task{};
  ads_name elem = {0, 0}, picked = {0, 0};
  if (SelectElems(L"ЭЛЕМЕНТ С КЗ-->", false, nullptr, elem, picked) == 0) return;
  short disconnected = 0;
  if (GetShortFromExtDic(elem, L"KVE_CONDITION", 67, disconnected) && disconnected == 1) {
    AfxMessageBox(L"Указанный элемент в данный момент входит в состав отключённых цепей", MB_OK);
    return;
  }
  const int phases = FillElemFaultTask(elem, task);
  if (phases == 0) {
    AfxMessageBox(L"На указанном элементе нет фазных полюсов", MB_OK);
    return;
  }
  if (phases == 1 && !task.N && !task.G) {
    AfxMessageBox(L"На указанном элементе одна фаза и отсутствуют нейтраль и земля", MB_OK);
    return;
  }
  CalcFullScheme(0, &task);
}
