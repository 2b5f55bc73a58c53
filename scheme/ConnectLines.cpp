#include "scheme/ConnectLines.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeEditServices.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
const wchar_t* const kTemporary = L"Временное построение";
const wchar_t* const kConnectLine = L"Линия подключения";

void EnsureResources() {
  static const bool added = [] {
    AddConnectLineResources(ShellResourceModule());
    return true;
  }();
  (void)added;
}


void DrawLinksOn(const ads_name elem, const NcGePoint3d& anchor, const wchar_t* pole) {
  ConnectRec* links = GetConnectList(elem, L"KVE_NDER", pole, 0, 0, false);
  for (const ConnectRec* link = links; link; link = link->next)
    DrawConnectLine(anchor, ConnectLineAnchor(link->Partner));
  FreeConnectList(links);
}

}  // namespace

// The line itself is tagged, never "the last entity", so a failed append marks nothing of the user's.
void DrawConnectLine(const NcGePoint3d& from, const NcGePoint3d& to) {
  const ads_point a = {from.x, from.y, from.z}, b = {to.x, to.y, to.z};
  const NcDbObjectId line = DrawTempLine(a, b, 2);
  if (line.isNull()) return;
  MoveEntToLayer(line, kHighlightedLayer);
  CreateDefaultElemRec(line, L"KVE_WHAT");
  ModStringInExtDic(line, L"KVE_WHAT", 1, kTemporary);
  ModStringInExtDic(line, L"KVE_WHAT", 4, kConnectLine);
}

void AddConnectLineResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_INSERT_CONNECT_LINE)) return;
  KvAddDialogTemplate(
      module,
      {IDD_INSERT_CONNECT_LINE, L"IDD_INSERT_CONNECT_LINE", L"Установка контрольных линий связи", kDialog,
       {0, 0, 260, 200},
       {{IDC_CONNECT_LINE_COMMUTS, L"Button", kCheck, L"коммутаторы", {10, 10, 250, 24}},
        {IDC_CONNECT_LINE_DISTRIBUTORS, L"Button", kCheck, L"распределители", {10, 28, 250, 42}},
        {IDC_CONNECT_LINE_DISTRIB_DEVS, L"Button", kCheck, L"распределительные устройства", {10, 46, 250, 60}},
        {IDC_CONNECT_LINE_LEPS, L"Button", kCheck, L"ЛЭП", {10, 64, 250, 78}},
        {IDC_CONNECT_LINE_RECEIVERS, L"Button", kCheck, L"электроприёмники", {10, 82, 250, 96}},
        {IDC_CONNECT_LINE_PHASES, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, L"фазы",
         {10, 104, 90, 118}},
        {IDC_CONNECT_LINE_N, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"N(PEN)", {95, 104, 170, 118}},
        {IDC_CONNECT_LINE_PE, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"PE(PEN)", {175, 104, 250, 118}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {40, 160, 120, 180}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {140, 160, 220, 180}}}});
}

CInsertConnectLineDialog::CInsertConnectLineDialog(CWnd* pParent) : CDialog(IDD_INSERT_CONNECT_LINE, pParent) {}

void CInsertConnectLineDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CONNECT_LINE_COMMUTS, m_nCommuts);
  DDX_Check(pDX, IDC_CONNECT_LINE_DISTRIBUTORS, m_nDistributors);
  DDX_Check(pDX, IDC_CONNECT_LINE_DISTRIB_DEVS, m_nDistribDevs);
  DDX_Check(pDX, IDC_CONNECT_LINE_LEPS, m_nLeps);
  DDX_Check(pDX, IDC_CONNECT_LINE_RECEIVERS, m_nReceivers);
  DDX_Radio(pDX, IDC_CONNECT_LINE_PHASES, m_nConductor);
}

NcGePoint3d ConnectLineAnchor(const ads_name elem) {
  CString group;
  if (GetElemString(elem, L"KVE_WHAT", 2, group) && group == L"Соединение") {
    const NcGePoint3d start = GetEntStartPoint(elem);
    if (!IsUnsetStartPoint(start)) return start;
  }
  NcGePoint3d lower, upper;
  if (!GetEntExtents(elem, lower, upper)) return NcGePoint3d();
  return NcGePoint3d((lower.x + upper.x) / 2, (lower.y + upper.y) / 2, 0);
}

void InsertConnectLine() {
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  CInsertConnectLineDialog dlg;
  dlg.m_nCommuts = dlg.m_nDistributors = dlg.m_nDistribDevs = dlg.m_nLeps = dlg.m_nReceivers = 1;
  dlg.m_nConductor = 0;
  if (dlg.DoModal() != IDOK) return;
  // The distributors' box names no group of its own; it is kept, and selects nothing more.
  CString groups;
  if (dlg.m_nCommuts) groups += L"Аппарат защиты и управления,";
  if (dlg.m_nDistribDevs) groups += L"Устройство распределения и управления,";
  if (dlg.m_nLeps) groups += L"Соединение,";
  if (dlg.m_nReceivers) groups += L"Электроприемник,";
  const wchar_t* pole = dlg.m_nConductor == 1 ? L"N" : dlg.m_nConductor == 2 ? L"G" : L"F";

  ncutPrintf(L"\nУКАЖИТЕ ГРУППУ ЭЛЕМЕНТОВ");
  resbuf* elems =
      SelectSchemeElems(0, groups.GetString(), L"Не указаны графические примитивы", L"Не указана группа элементов");
  if (!elems) return;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const NcGePoint3d anchor = ConnectLineAnchor(rb->resval.rlname);
    DrawLinksOn(rb->resval.rlname, anchor, pole);
    // The PEN conductor serves N and PE alike.
    if (dlg.m_nConductor != 0) DrawLinksOn(rb->resval.rlname, anchor, L"P");
  }
  FreeRb(elems);
}

void DeleteConnectLine() {
  ElemFilterTexts filter;
  filter.purpose = kTemporary;
  filter.kind = kConnectLine;
  resbuf* lines = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
  for (const resbuf* rb = lines; rb; rb = rb->rbnext) ncdbEntDel(rb->resval.rlname);
  FreeRb(lines);
}
