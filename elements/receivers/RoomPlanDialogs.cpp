/*
 * Provides the two small dialogs of the room plan commands, one for the numbering mode and one for
 * a level and a floor. Each class moves its fields to and from the controls, and the templates are
 * built in code and registered under the ids the constructors use.
 */
#include "elements/receivers/RoomPlanDialogs.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

CRoomNumberingDialog::CRoomNumberingDialog(CWnd* pParent) : CDialog(IDD_ROOM_NUMBERING, pParent) {}

void CRoomNumberingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The value is the position of the checked button in its group: 0 numbers anew and 1 draws
  // stored numbers again, the modes RoomNumbering tests.
  DDX_Radio(pDX, IDC_ROOM_NUMBERING_MODE, m_nMode);
}

CChangeRoomsDialog::CChangeRoomsDialog(CWnd* pParent) : CDialog(IDD_CHANGE_ROOMS, pParent) {}

void CChangeRoomsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) {
    // The level is the rooms' elevation: 0 and levels below ground are levels too. Floors below ground are
    // negative; a room's floor number is kept in 16 bits.
    DDX_Number(pDX, IDC_CHANGE_ROOMS_HEIGHT, m_dHeight, KvDomain::Finite);
    DDX_Number(pDX, IDC_CHANGE_ROOMS_FLOOR, m_nFloor, KvNumberDomain{-32768.0, 32767.0});
    return;
  }
  // Fills the edits when the dialog opens: a level of 0 shows as 0.00 and a floor of 1 as 1.
  CString text;
  text.Format(L"%.2f", m_dHeight);
  SetDlgItemText(IDC_CHANGE_ROOMS_HEIGHT, text);
  text.Format(L"%d", static_cast<int>(m_nFloor));
  SetDlgItemText(IDC_CHANGE_ROOMS_FLOOR, text);
}

namespace {

using namespace KvDialogStyle;

}  // namespace

void AddRoomPlanResources(HINSTANCE module) {
  // WS_GROUP on the first radio button starts the group, and the order of the two buttons gives
  // them the values 0 and 1, so swapping them would swap the modes.
  KvAddDialogTemplate(
      module, {IDD_ROOM_NUMBERING, L"IDD_ROOM_NUMBERING", L"Нумерация помещений", kDialog, R(0, 0, 360, 100),
               {{IDC_ROOM_NUMBERING_MODE, L"Button", kRadio | WS_GROUP,
                 L"Нумеровать заново слева-направо и сверху-вниз", R(10, 10, 340, 16)},
                {IDC_ROOM_NUMBERING_MODE + 1, L"Button", kRadio, L"Восстановить нумерацию", R(10, 32, 340, 16)},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(160, 66, 90, 22)},
                {IDCANCEL, L"Button", kPush, L"Отмена", R(260, 66, 90, 22)}}});
  // The labels share the id -1 because no code refers to them; the edits start empty and get their
  // text from DoDataExchange.
  KvAddDialogTemplate(
      module, {IDD_CHANGE_ROOMS, L"IDD_CHANGE_ROOMS", L"Редактирование помещений(площадок)", kDialog,
               R(0, 0, 300, 100),
               {{-1, L"Static", kStatic, L"Высота", R(10, 12, 120, 14)},
                {IDC_CHANGE_ROOMS_HEIGHT, L"Edit", kEdit, L"", R(140, 10, 80, 16)},
                {-1, L"Static", kStatic, L"Этаж", R(10, 36, 120, 14)},
                {IDC_CHANGE_ROOMS_FLOOR, L"Edit", kEdit, L"", R(140, 34, 80, 16)},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(100, 66, 90, 22)},
                {IDCANCEL, L"Button", kPush, L"Отмена", R(200, 66, 90, 22)}}});
}
