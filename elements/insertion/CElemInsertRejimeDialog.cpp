/*
 * Lets the user switch two insertion modes, passed in and out as the dialog's public ints.
 * DoDataExchange loads the check boxes from them on opening and writes them back on OK, so after
 * Cancel they still hold what the caller set. The template is built in code, so
 * AddInsertionResources has to run before the dialog is shown.
 */
#include "elements/insertion/CElemInsertRejimeDialog.h"

#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "elements/insertion/ElemMarkingCompDialog.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/MarkingValueDialogs.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

CElemInsertRejimeDialog::CElemInsertRejimeDialog(CWnd* pParent) : CDialog(IDD_ELEM_INSERT_REJIME, pParent) {}

BEGIN_MESSAGE_MAP(CElemInsertRejimeDialog, CDialog)
  ON_BN_CLICKED(1612, &CElemInsertRejimeDialog::OnTemplateHelp)
  ON_BN_CLICKED(1614, &CElemInsertRejimeDialog::OnNoDialogHelp)
END_MESSAGE_MAP()

void CElemInsertRejimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, 1613, m_bTemplateFromElem);
  DDX_Check(pDX, 1605, m_bNoDialog);
}

void CElemInsertRejimeDialog::OnTemplateHelp() {
  AfxMessageBox(L"При включенной кнопке по команде \"Установить элемент\" программа потребует указать ранее "
                L"установленный элемент. Изменения вступят в силу для следующей команды установки элемента");
}

void CElemInsertRejimeDialog::OnNoDialogHelp() {
  AfxMessageBox(L"При включенной кнопке не будет вызываться диалог установки элемента. Изменения вступят в силу "
                L"для следующей команды установки элемента");
}

// Calls the marking dialogs' own registration as well, so one call per module covers them together
// with this dialog.
void AddInsertionResources(HINSTANCE module) {
  AddMarkingValueResources(module);
  AddMarkingCompResources(module);
  AddSpecMarkingResources(module);
  AddChangeMarkingPlacementsResources(module);
  // BS_AUTOCHECKBOX flips the box itself on a click, which is why 1613 and 1605 need no handler in
  // the message map.
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // The control ids must match DoDataExchange and the message map. Rectangles are left, top,
  // right, bottom: the second row is the first moved down by 24, from 10 to 34.
  KvAddDialogTemplate(
      module, {IDD_ELEM_INSERT_REJIME, L"IDD_ELEM_INSERT_REJIME", L"Режимы установки элемента",
               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 420, 110},
               {{1613, L"Button", kCheck, L"использовать установленный элемент как шаблон", {10, 10, 370, 26}},
                {1612, L"Button", kPush, L"?", {380, 10, 410, 26}},
                {1605, L"Button", kCheck, L"не вызывать диалог установки", {10, 34, 370, 50}},
                {1614, L"Button", kPush, L"?", {380, 34, 410, 50}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {220, 76, 310, 98}},
                {IDCANCEL, L"Button", kPush, L"Отменить", {320, 76, 410, 98}}}});
}
