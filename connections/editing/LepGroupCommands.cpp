#include "connections/editing/LepGroupCommands.h"

#include <algorithm>

#include "connections/editing/LepGroupDialogs.h"
#include "connections/editing/PlanSchemeExchange.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// What a list is collected from: the lines (owned) and the mode dialog's choices.
struct GroupSource {
  resbuf* lines = nullptr;
  int searchMode = 1;
  double distance = 0;
  bool kinds[4] = {true, true, false, false};  // distribution devices, receivers, protective, other
};

// The last collected list, with the document it came from and its source, so that the information dialog
// can collect the same lines again.
struct StoredGroups : NcApDocManagerReactor {
  LepGroupList* list = nullptr;
  NcApDocument* doc = nullptr;
  GroupSource source;
  ~StoredGroups() override {
    if (NcApDocManager::exists()) ncDocManagerPtr()->removeReactor(this);
    Clear();
  }
  void Clear() {
    FreeLepGroupList(list);
    FreeRb(source.lines);
    doc = nullptr;
  }
  void documentToBeDestroyed(NcApDocument* d) override {
    if (d == doc) Clear();
  }
};

StoredGroups& Stored() {
  static StoredGroups stored;
  static const bool watching = (ncDocManagerPtr()->addReactor(&stored), true);
  (void)watching;
  return stored;
}

LepGroupList* Collect(const GroupSource& s) {
  return CollectLepGroups(nullptr, s.lines, s.searchMode, {ncdbHostApplicationServices()->workingDatabase()}, true,
                          1, s.distance, s.kinds[0], s.kinds[1], s.kinds[2], s.kinds[3], true, true);
}

resbuf* DrawingLines(NcDbDatabase* db, const ads_name ss, const wchar_t* role) {
  ElemFilterTexts filter;
  filter.purpose = role ? nullptr : L"Схемный элемент";
  filter.group = L"Соединение";
  filter.role = role;
  return ss ? GetElemList(db, ss, false, 0, filter, false, {}) : GetElemList(db, false, 0, filter, false);
}

// The user's selection; false (with the message) when it fails.
bool SelectEntities(const wchar_t* prompt, ads_name ss) {
  ncutPrintf(prompt);
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) return true;
  AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
  return false;
}

bool PickLine(const wchar_t* prompt, ads_name ent) {
  ads_point at;
  if (ncedEntSel(prompt, ent, at) == RTNORM) return true;
  AfxMessageBox(L"Ошибки при указании ЛЭП", MB_OK);
  return false;
}

void MoveLepGroup(bool show) {
  CTemporaryResourceOverride resources(ShellResourceModule());
  const wchar_t separator = GetLepGroupSeparator();
  ads_name picked;
  if (!PickLine(L"\nУКАЖИТЕ ЛЭП\n", picked)) return;
  CString designation;
  GetElemString(picked, L"KVE_DRAW", 2, designation);
  const CString group = GetLepGroupName(designation, separator);
  resbuf* lines = DrawingLines(ncdbHostApplicationServices()->workingDatabase(), nullptr, L"Промежуточный элемент");
  for (const resbuf* rb = lines; rb; rb = rb->rbnext) {
    CString own;
    if (rb->restype != RTENAME) continue;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, own);
    if (GetLepGroupName(own, separator) != group) continue;
    if (show) {
      MoveEntToLayer(rb->resval.rlname, kHighlightedLayer);
      continue;
    }
    CString layer;
    if (GetElemString(rb->resval.rlname, L"KVE_DRAW", 3, layer) && !layer.IsEmpty()) MoveEntToLayer(rb->resval.rlname, layer);
  }
  FreeRb(lines);
}

}  // namespace

LepGroupList* StoredLepGroupList() {
  StoredGroups& s = Stored();
  if (s.list && s.doc != curDoc()) s.Clear();
  return s.list;
}

void DiscardStoredLepGroupList() { Stored().Clear(); }

CString MoveToLepGroup(const CString& designation, const CString& target, wchar_t separator) {
  const int first = separator ? designation.Find(separator) : -1;
  if (first < 0) return target;
  return target + CString(separator) + designation.Mid(first + 1);
}

void LEPGroupsInfo() {
  CTemporaryResourceOverride resources(ShellResourceModule());
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  StoredGroups& stored = Stored();
  bool collect = true;
  if (StoredLepGroupList()) collect = AfxMessageBox(L"Обновить информацию по группам?", MB_YESNO) == IDYES;
  int subgroupChoice = 1;
  if (collect) {
    CConnectionGroupsInfoRejimeDialog mode;
    mode.m_nSource = 1;
    mode.m_bReceivers = mode.m_bDistribDevs = 1;
    mode.m_bCommuts = mode.m_bOthers = 0;
    mode.m_nSubgroups = 1;
    if (mode.DoModal() != IDOK) return;
    subgroupChoice = mode.m_nSubgroups;
    resbuf* lines = nullptr;
    if (mode.m_nSource == 0) {
      ads_name ss;
      if (!SelectEntities(L"\nУКАЖИТЕ НАБОР ЛЭП-->", ss)) return;
      lines = DrawingLines(db, ss, nullptr);
      ncedSSFree(ss);
    } else if (mode.m_nSource == 1 || mode.m_nSource == 3) {
      // The external files themselves give no lines: their list serves the plan-scheme exchange.
      lines = DrawingLines(db, nullptr, nullptr);
    }
    GroupSource next;
    next.lines = lines;
    next.searchMode = mode.m_nSource;
    GetRealFromRootDic(L"KV_SCHEME_PREF", 39, next.distance);
    const bool kinds[4] = {mode.m_bDistribDevs != 0, mode.m_bReceivers != 0, mode.m_bCommuts != 0, mode.m_bOthers != 0};
    std::copy(kinds, kinds + 4, next.kinds);
    LepGroupList* result = Collect(next);
    if (result->groups.empty()) {
      AfxMessageBox(L"Нет групп линий", MB_OK);
      FreeLepGroupList(result);
      FreeRb(next.lines);
      return;
    }
    stored.Clear();
    stored.list = result;
    stored.doc = curDoc();
    stored.source = next;
  }
  CLepGroupInfoDialog dlg;
  dlg.m_pGroups = stored.list;
  dlg.m_pRooms = nullptr;
  dlg.m_nSubgroupChoice = subgroupChoice;
  dlg.m_Recollect = [&stored]() {
    LepGroupList* fresh = Collect(stored.source);
    FreeLepGroupList(stored.list);
    stored.list = fresh;
    return fresh;
  };
  dlg.DoModal();
}

void AddToLEPGroup() {
  CTemporaryResourceOverride resources(ShellResourceModule());
  AfxMessageBox(L"Укажите исходные ЛЭП", MB_OK | MB_ICONINFORMATION);
  ads_name ss;
  if (!SelectEntities(L"\nУКАЖИТЕ НАБОР ЭЛЕМЕНТОВ-->", ss)) return;
  resbuf* lines = DrawingLines(ncdbHostApplicationServices()->workingDatabase(), ss, L"Промежуточный элемент");
  ncedSSFree(ss);
  ads_name picked;
  if (!PickLine(L"\nУКАЖИТЕ ЛЭП ЦЕЛЕВОЙ ГРУППЫ-->", picked)) {
    FreeRb(lines);
    return;
  }
  const wchar_t separator = GetLepGroupSeparator();
  CString designation;
  GetElemString(picked, L"KVE_DRAW", 2, designation);
  const CString target = GetLepGroupName(designation, separator);
  for (const resbuf* rb = lines; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    CString own;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, own);
    SetElemString(rb->resval.rlname, L"KVE_DRAW", 2, MoveToLepGroup(own, target, separator));
  }
  FreeRb(lines);
  DiscardStoredLepGroupList();
}

void ShowLEPGroup() { MoveLepGroup(true); }
void HideLEPGroup() { MoveLepGroup(false); }

void InstallLepGroupCommands() {
  AddLepGroupDialogResources(ShellResourceModule());
  SetCommandHandler(L"LEPGroupsInfo", LEPGroupsInfo);
  SetCommandHandler(L"AddToLEPGroup", AddToLEPGroup);
  SetCommandHandler(L"ShowLEPGroup", ShowLEPGroup);
  SetCommandHandler(L"HideLEPGroup", HideLEPGroup);
  AddPlanSchemeExchangeResources(ShellResourceModule());
  SetCommandHandler(L"PlanSchemeGroupsExchange", PlanSchemeGroupsExchange);
}
