#include "calculations/network/FullScheme.h"

#include <cstdio>

#include "calculations/loads/LoadCalcServices.h"
#include "calculations/loads/SchemeLoads.h"
#include "calculations/network/FullCalcDialog.h"
#include "calculations/network/NetLog.h"
#include "calculations/network/Recalculation.h"
#include "calculations/network/SourceNetworks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Files.h"
#include "scheme/CircuitFileList.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/SourceCircuits.h"
#include "shell/DocData.h"
#include "shell/Globals.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

resbuf* WorkingElems(const wchar_t* group) {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = group;
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
}

FullSchemeServices Defaults() {
  FullSchemeServices s;
  s.UpdateElemLeaders = [](const ads_name) {};
  s.SetBaseLayer = [] {};
  s.KeepLabelWalks = [](const std::function<void()>& refresh) { refresh(); };
  return s;
}

FullSchemeServices& Services() {
  static FullSchemeServices services = Defaults();
  return services;
}

}  // namespace

void RunWithLabelWalks(const std::function<void()>& refresh) { Services().KeepLabelWalks(refresh); }

void RefreshSchemeLabels(bool verbose) {
  resbuf* elems = WorkingElems(nullptr);
  resbuf* boards = nullptr;
  // A label refresh writes the labels' own entities and slots and the leaders' texts, never a value the walks
  // read: the walks are kept over every element and board.
  RunWithLabelWalks([&] {
    int number = 0;
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      ++number;
      bool disconnected = false;
      GetElemBool(rb->resval.rlname, L"KVE_CONDITION", 67, disconnected);
      if (disconnected) continue;
      if (verbose) {
        CString designation;
        GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
        ncutPrintf(L"\nОбновление записей элемента %s, N=%d", designation.GetString(), number);
      }
      UpdateElemMarking(rb->resval.rlname, L"Не изменять");
      if (verbose) Services().UpdateElemLeaders(rb->resval.rlname);
    }
    boards = WorkingElems(L"Устройство распределения и управления");
    for (const resbuf* rb = boards; rb; rb = rb->rbnext)
      if (rb->restype == RTENAME) UpdateElemMarking(rb->resval.rlname, L"Не изменять");
  });
  FreeRb(elems);
  FreeRb(boards);
}

void SetSchemeBaseLayer() { Services().SetBaseLayer(); }

resbuf* GetSchemeBoardList() { return WorkingElems(L"Устройство распределения и управления"); }

void SetFullSchemeServices(const FullSchemeServices& services) {
  if (services.UpdateElemLeaders) Services().UpdateElemLeaders = services.UpdateElemLeaders;
  if (services.SetBaseLayer) Services().SetBaseLayer = services.SetBaseLayer;
  if (services.KeepLabelWalks) Services().KeepLabelWalks = services.KeepLabelWalks;
}

void ResetFullSchemeServices() { Services() = Defaults(); }

void AskRefreshSchemeLabels(bool verbose) {
  if (AskYesNo(L"Обновить справочные записи?")) RefreshSchemeLabels(verbose);
}

void AskSchemeBaseLayer() {
  if (AskYesNo(L"Часть схемных элементов может остаться в слое \"Недействующие\"\n\nВосстановить слои всех схемных "
               L"элементов?"))
    SetSchemeBaseLayer();
}

void CalcFullScheme(int mode, const ShortFaultTask* fault) {
  CTemporaryResourceOverride resources;
  CFullCalcDialog dialog;
  RecalcStart start;
  if (!StartRecalculation(start, [fault](const ads_name) { return NetResultList && !fault; })) return;
  const ads_name& source = start.source;
  const bool recalculate = start.recalculate;
  dialog.m_nCalcMode = mode;
  dialog.m_pFault = fault;

  std::FILE* log = nullptr;
  if (recalculate) {
    FreeStoredNetResults();
    const CString path = g_strInstallPath + L"\\CalcMainReport.txt";
    log = _wfopen(path.GetString(), L"w");
    // The loads and the networks read the scheme's links from one store.
    CCircuitFormings formings;
    LoadResultList = CalcSourceLoads(&formings);
    NetResultList = CalcSourceNetworks(mode, fault, log, &formings);
  } else if (!LoadResultList) {
    LoadResultList = CalcSourceLoads();
  }

  resbuf* boards = GetSchemeBoardList();
  SourceNetEntry* net = FindSourceNetEntry(NetResultList, source);
  SourceLoadEntry* loads = FindSourceLoadEntry(LoadResultList, source);
  if (net && net->result && loads) {
    dialog.m_pNetEntry = net;
    dialog.m_pNetResult = net->result;
    dialog.m_pCalcChain = net->receivers;
    dialog.m_pLoadNodes = loads->nodes;
    dialog.m_pBoards = boards;
    dialog.m_nDisplayMode = 0;
    dialog.DoModal();
    AskRefreshSchemeLabels(true);
  } else {
    ncutPrintf(L"\nРасчёт сети для источника питания %s не выполнен", NetDesignation(source).GetString());
    ncedEditor()->failCurrent();
  }
  if (log) std::fclose(log);
  FreeRb(boards);
  if (recalculate) AskSchemeBaseLayer();
}

namespace {

void RunFullScheme(int mode, const wchar_t* announcement) {
  bool several = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 178, several);
  if (several) GetCircuitFileList(true);
  ncutPrintf(L"%s", announcement);
  CalcFullScheme(mode, nullptr);
  if (several) OpenCircuitFiles(true);
}

}  // namespace

void CalcScheme() { RunFullScheme(0, L"\nПолный расчёт сети в статическом режиме"); }

void CalcSchemeStart() { RunFullScheme(1, L"\nПолный расчёт сети в стартовом режиме"); }
