#include "connections/editing/LayingDialogs.h"

#include <vector>

#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/LayingConditionDialog.h"
#include "connections/editing/LayingConditions.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/win/WinUser.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

using namespace KvDialogStyle;

int ContainerColumn(int kind) { return kind == 6 ? 1 : kind == 7 ? 2 : 0; }

}  // namespace

void AddLayingDialogResources(HINSTANCE module) {
  KvDialogTemplate choose{IDD_ELEM_LAYING_CONDITION, L"IDD_ELEM_LAYING_CONDITION", L"Добавление условия прокладки",
                          kDialog, {}, {}};
  choose.items.push_back({IDC_LAYING_LIST, L"SysListView32",
                          WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, L"",
                          {10, 10, 330, 250}});
  choose.items.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, L"OK", {40, 262, 140, 284}});
  choose.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {180, 262, 280, 284}});
  choose.rect = {0, 0, 340, 296};
  KvAddDialogTemplate(module, choose);
}

CElemLayingConditionDialog::CElemLayingConditionDialog(int kind, CWnd* pParent)
    : CDialog(IDD_ELEM_LAYING_CONDITION, pParent), m_nKind(kind) {}

void CElemLayingConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LAYING_LIST, m_List);
}

void CElemLayingConditionDialog::AddMethod(const CString& text, const wchar_t* source) {
  // An empty cell offers no method.
  if (text.IsEmpty()) return;
  for (int i = 0; i < m_List.GetItemCount(); ++i)
    if (m_List.GetItemText(i, 0) == text) return;
  const int row = m_List.InsertItem(m_List.GetItemCount(), text);
  m_List.SetItemText(row, 1, source);
}

BOOL CElemLayingConditionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetWindowRect(&rect);
  m_List.InsertColumn(0, L"Способ", LVCFMT_CENTER, rect.Width() / 2);
  m_List.InsertColumn(1, L"Источник", LVCFMT_LEFT, rect.Width() / 2);
  try {
    CCableLayingConditionSet set;
    set.Open();
    const CString* cells[3] = {&set.m_Conteiner1, &set.m_Conteiner2, &set.m_Conteiner3};
    for (; !set.IsEOF(); set.MoveNext()) AddMethod(*cells[ContainerColumn(m_nKind)], L"база");
    set.Close();
  } catch (CDBException* e) {
    CString message;
    message.Format(L"Невозможно открыть таблицу \"Способы прокладки\" :%s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(message, MB_OK);
  }
  ElemFilterTexts texts;
  texts.group = L"Соединение";
  resbuf* conns = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, texts, false);
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    std::vector<CString> methods;
    GetLepLayingText(IdFromEName(rb->resval.rlname), methods, false, m_nKind);
    for (const CString& m : methods) AddMethod(m, L"чертёж");
  }
  ncutRelRb(conns);
  return TRUE;
}

void CElemLayingConditionDialog::OnOK() {
  if (m_List.GetItemCount() == 0) return;
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка", MB_OK);
    return;
  }
  m_strResult = m_List.GetItemText(m_List.GetNextSelectedItem(pos), 0);
  CDialog::OnOK();
}

bool ChooseLayingMethod(int kind, CString& text, CWnd* parent) {
  CTemporaryResourceOverride resources(ShellResourceModule());
  CElemLayingConditionDialog dlg(kind, parent);
  if (dlg.DoModal() != IDOK) return false;
  text = dlg.m_strResult;
  return true;
}

void InstallLayingDialogs() {
  AddLayingDialogResources(ShellResourceModule());
  AddLayingConditionDialogResources(ShellResourceModule());
  ConnectionDialogServices services;
  services.ChooseLayingCondition = [](CInsertConnectionDialog& dlg, int kind, CString& text) {
    return ChooseLayingMethod(kind, text, &dlg);
  };
  SetConnectionDialogServices(services);
}
