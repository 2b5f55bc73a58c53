#include "connections/editing/EditingDialogs.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;

}  // namespace

void AddConnectionEditingResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_MOVE_VERTEX_REGIME)) return;
  KvAddDialogTemplate(
      module,
      {IDD_MOVE_VERTEX_REGIME, L"IDD_MOVE_VERTEX_REGIME", L"Режимы перемещения вершин", kDialog, {0, 0, 280, 220},
       {{IDC_MOVE_TO_POINT, L"Button", kFirstRadio, L"в точку", {10, 10, 130, 24}},
        {IDC_MOVE_TO_LINE, L"Button", kRadio, L"на линию", {140, 10, 270, 24}},
        {IDC_MOVE_ALONG, L"Button", kFirstRadio, L"в указанном направлении", {10, 40, 270, 54}},
        {IDC_MOVE_HORIZONTAL, L"Button", kRadio, L"горизонтально", {10, 58, 270, 72}},
        {IDC_MOVE_VERTICAL, L"Button", kRadio, L"вертикально", {10, 76, 270, 90}},
        {IDC_MOVE_PERPENDICULAR, L"Button", kRadio, L"перпендикулярно", {10, 94, 270, 108}},
        {IDC_MOVE_LINE_EXISTING, L"Button", kFirstRadio, L"существующую", {10, 124, 130, 138}},
        {IDC_MOVE_LINE_VIRTUAL, L"Button", kRadio, L"виртуальную", {140, 124, 270, 138}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {40, 170, 120, 190}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {150, 170, 240, 190}}}});
}

CMoveVertexRegimeDialog::CMoveVertexRegimeDialog(CWnd* pParent) : CDialog(IDD_MOVE_VERTEX_REGIME, pParent) {}

void CMoveVertexRegimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MOVE_TO_POINT, m_nTarget);
  DDX_Radio(pDX, IDC_MOVE_ALONG, m_nDirection);
  DDX_Radio(pDX, IDC_MOVE_LINE_EXISTING, m_nLine);
}
