/*
 * Runs two modal dialogs for the element insert dialog: the node properties and the
 * graphic-contact conditions. Each Edit function copies the owner's members into a dialog object,
 * runs it, and copies them back only after OK, so a cancel leaves the owner as it was. In the node
 * dialog the radios go through DoDataExchange, while texts and coefficients are moved by hand in
 * OnInitDialog and OnOK. The level radios decide which profile fields can be edited and which are
 * emptied. AddKnotConditionResources builds both templates in code and has to run before either
 * dialog opens.
 */
#include "scheme/KnotconditionDialog.h"

#include "elements/insertion/SchemeElemInsertDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/DialogNumbers.h"
#include "shell/NumberTexts.h"

namespace {

// One hook shared by all instances of the dialog; OnFromTable returns at once while it is null.
SetBuildProfilFn g_buildProfil = nullptr;

// The four text fields have consecutive numbers, and EmptyTexts counts through them; renumbering
// one breaks the clearing.
constexpr int kGroupEdit = 528, kSubgroupEdit = 529, kProfileEdit = 530, kRoomEdit = 531;
constexpr int kKsActiveEdit = 1779, kKsReactiveEdit = 1780;
constexpr int kFromTable = 1821, kSaveData = 1396;

// A coefficient as the user typed it: -1 for nothing, else a number from 0 to 1 (a negative one would be
// taken for nothing by the load calculation, and a larger one is no demand ratio).
bool ReadCoefficient(CWnd* dlg, int id, double& value) { return ReadOptionalDlgNumber(dlg, id, 0.0, 1.0, -1.0, value); }

// Only a positive value is shown. The -1 for "not given" leaves the field blank, and
// ReadCoefficient turns a blank field back into -1.
CString CoefficientText(double value) { return value > 0 ? FormatDouble(value, 3) : CString(); }

}  // namespace

// Hands back the previous hook so that the caller can restore it; passing null switches the table
// button off.
SetBuildProfilFn SetSetBuildProfilFn(SetBuildProfilFn fn) {
  SetBuildProfilFn old = g_buildProfil;
  g_buildProfil = fn;
  return old;
}

// The group and distribution radios share a handler because both lock the profile fields and keep
// the room. The two mark radios need none: their state is read on OK.
BEGIN_MESSAGE_MAP(CKnotconditionDialog, CDialog)
  ON_BN_CLICKED(1292, &CKnotconditionDialog::OnLevelAuto)
  ON_BN_CLICKED(1291, &CKnotconditionDialog::OnLevelGroup)
  ON_BN_CLICKED(1290, &CKnotconditionDialog::OnLevelGroup)
  ON_BN_CLICKED(1289, &CKnotconditionDialog::OnLevelInput)
  ON_BN_CLICKED(kFromTable, &CKnotconditionDialog::OnFromTable)
END_MESSAGE_MAP()

CKnotconditionDialog::CKnotconditionDialog(CWnd* pParent) : CDialog(IDD_KNOT_CONDITION, pParent) {}

CKnotconditionDialog::~CKnotconditionDialog() = default;

void CKnotconditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, 1293, m_nKnotMark);
  // DDX_Radio stores the index of the checked button within its group, in template order and not
  // by number. The numbers run downward here: 1292 gives 0, 1291 gives 1, 1290 gives 2, 1289 gives
  // 3 and 1288 gives 4, so moving a row in the template changes the meaning of the stored level.
  DDX_Radio(pDX, 1292, m_nSupplyLevel);
}

// The room field is left out, so its state does not depend on the level.
void CKnotconditionDialog::EnableProfile(bool enable) {
  for (int id : {kFromTable, kGroupEdit, kSubgroupEdit, kProfileEdit})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Clears from kGroupEdit up to and including lastId: kProfileEdit empties 528 to 530 and keeps the
// room, kRoomEdit empties 531 as well.
void CKnotconditionDialog::EmptyTexts(int lastId) {
  for (int id = kGroupEdit; id <= lastId; ++id) SetDlgItemText(id, L"");
}

// The base call comes first because it checks the radios from the members. The switch then sets
// the enabled state for that level, since no click handler runs for the initial choice. The texts
// are written last, so the fields show the caller's values at every level.
BOOL CKnotconditionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  switch (m_nSupplyLevel) {
    case 0:
      EnableProfile(false);
      EmptyTexts(kRoomEdit);
      m_nSupplyLevel = 0;
      break;
    case 1:
    case 2:
      EnableProfile(false);
      EmptyTexts(kProfileEdit);
      break;
    case 3:
      EnableProfile(true);
      break;
    // Level 4, the hidden radio, comes here: the fields stay as the template makes them, enabled.
    default:
      break;
  }
  SetDlgItemText(kGroupEdit, m_sGroup);
  SetDlgItemText(kSubgroupEdit, m_sSubgroup);
  SetDlgItemText(kProfileEdit, m_sProfile);
  SetDlgItemText(kRoomEdit, m_sRoom);
  SetDlgItemText(kKsActiveEdit, CoefficientText(m_dKsActive));
  SetDlgItemText(kKsReactiveEdit, CoefficientText(m_dKsReactive));
  CheckDlgButton(kSaveData, m_nSaveData ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Empties the controls only; the text members keep the caller's values until OnOK, so a cancel
// loses nothing.
void CKnotconditionDialog::OnLevelAuto() {
  EnableProfile(false);
  EmptyTexts(kRoomEdit);
  m_nSupplyLevel = 0;
}

// Does not record which of the two radios was clicked; OnOK reads that from the buttons.
void CKnotconditionDialog::OnLevelGroup() {
  EnableProfile(false);
  EmptyTexts(kProfileEdit);
}

// Texts emptied by an earlier click do not come back; they have to be typed again or taken from
// the table.
void CKnotconditionDialog::OnLevelInput() { EnableProfile(true); }

void CKnotconditionDialog::OnFromTable() {
  if (!g_buildProfil) return;
  // The table starts from the values the dialog opened with; the members change only on acceptance.
  CString group = m_sGroup, subgroup = m_sSubgroup, profile = m_sProfile, room = m_sRoom;
  // A refused table leaves the fields alone, with whatever was typed; an accepted one replaces all
  // four, the hidden room included.
  if (!g_buildProfil(group, subgroup, profile, room)) return;
  SetDlgItemText(kGroupEdit, group);
  SetDlgItemText(kSubgroupEdit, subgroup);
  SetDlgItemText(kProfileEdit, profile);
  SetDlgItemText(kRoomEdit, room);
}

void CKnotconditionDialog::OnOK() {
  // Nothing is taken from a refused OK: the coefficients are read before the radios.
  double active = m_dKsActive, reactive = m_dKsReactive;
  // Both numbers go to locals first, so a refused second one does not leave the first already
  // stored. Returning without EndDialog keeps the dialog open.
  if (!ReadCoefficient(this, kKsActiveEdit, active) || !ReadCoefficient(this, kKsReactiveEdit, reactive)) return;
  if (!UpdateData(TRUE)) return;
  m_dKsActive = active;
  m_dKsReactive = reactive;
  // Levels 0 and 4 have no word here, so the one passed in by the owner stays.
  switch (m_nSupplyLevel) {
    case 1: m_sLevelWord = L"групповой"; break;
    case 2: m_sLevelWord = L"распределительный"; break;
    case 3: m_sLevelWord = L"вводной"; break;
    default: break;
  }
  // Disabled fields are read too. After a click on the group level, group, subgroup and profile
  // therefore come back empty and replace the owner's texts.
  GetDlgItemText(kGroupEdit, m_sGroup);
  GetDlgItemText(kSubgroupEdit, m_sSubgroup);
  GetDlgItemText(kProfileEdit, m_sProfile);
  GetDlgItemText(kRoomEdit, m_sRoom);
  m_nSaveData = IsDlgButtonChecked(kSaveData) == BST_CHECKED ? 1 : 0;
  EndDialog(IDOK);
}

CBelongToConnectCondition::CBelongToConnectCondition(CWnd* pParent)
    : CDialog(IDD_BELONG_TO_CONNECT_CONDITION, pParent) {}

CBelongToConnectCondition::~CBelongToConnectCondition() = default;

void CBelongToConnectCondition::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The group ends at the static text that carries WS_GROUP, so 1800 gives 0, 1801 gives 1 and
  // 1802 gives 2.
  DDX_Radio(pDX, 1800, m_nContactMode);
  DDX_Check(pDX, 1879, m_bGroupJournal);
  DDX_Number(pDX, 1655, m_dZoneRadius, KvDomain::NonNegative);
}

// True means OK was pressed, not that a value differs from before.
bool EditSchemeElemContactConditions(CSchemeElemInsertDialog& owner) {
  CBelongToConnectCondition dlg(&owner);
  dlg.m_nContactMode = owner.m_nContactRule;
  dlg.m_bGroupJournal = owner.m_nContactForCableJournal;
  dlg.m_dZoneRadius = owner.m_dContactZone;
  if (dlg.DoModal() != IDOK) return false;
  owner.m_nContactRule = dlg.m_nContactMode;
  owner.m_nContactForCableJournal = dlg.m_bGroupJournal;
  owner.m_dContactZone = dlg.m_dZoneRadius;
  return true;
}

// The level and its word belong together: OnOK derives the word from levels 1 to 3, so both have
// to be copied back.
bool EditSchemeElemKnotConditions(CSchemeElemInsertDialog& owner) {
  CKnotconditionDialog dlg(&owner);
  dlg.m_nKnotMark = owner.m_nKnotMode;
  dlg.m_sLevelWord = owner.m_sKnotLevelText;
  dlg.m_nSupplyLevel = owner.m_nKnotLevel;
  dlg.m_dKsActive = owner.m_dKnotKsP;
  dlg.m_dKsReactive = owner.m_dKnotKsQ;
  dlg.m_sGroup = owner.m_sKnotGroup;
  dlg.m_sSubgroup = owner.m_sKnotSubgroup;
  dlg.m_sProfile = owner.m_sKnotProfile;
  dlg.m_sRoom = owner.m_sKnotRoom;
  if (dlg.DoModal() != IDOK) return false;
  owner.m_nKnotMode = dlg.m_nKnotMark;
  owner.m_sKnotLevelText = dlg.m_sLevelWord;
  owner.m_nKnotLevel = dlg.m_nSupplyLevel;
  owner.m_dKnotKsP = dlg.m_dKsActive;
  owner.m_dKnotKsQ = dlg.m_dKsReactive;
  owner.m_sKnotGroup = dlg.m_sGroup;
  owner.m_sKnotSubgroup = dlg.m_sSubgroup;
  owner.m_sKnotProfile = dlg.m_sProfile;
  owner.m_sKnotRoom = dlg.m_sRoom;
  return true;
}

void AddKnotConditionResources(HINSTANCE module) {
  constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kBox = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
  // The lookup makes a repeated call harmless. Row order matters, as the radio indexes follow it
  // and the next WS_GROUP control closes a group. The invisible rows are needed as well: radio
  // 1288 lets level 4 survive an OK, and the room field carries its text through the dialog.
  if (!KvFindDialogTemplate(module, IDD_KNOT_CONDITION))
    KvAddDialogTemplate(
        module,
        {IDD_KNOT_CONDITION, L"IDD_KNOT_CONDITION", L"Свойства узла", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         {0, 0, 520, 400},
         {{-1, L"Button", kBox, L"Установка признака узла", {5, 5, 250, 70}},
          {1293, L"Button", kRadio | WS_GROUP, L"автоматически", {15, 22, 240, 38}},
          {1294, L"Button", kRadio, L"принудительно", {15, 42, 240, 58}},
          {-1, L"Button", kBox | WS_GROUP, L"Урвень электроснабжения", {5, 75, 510, 190}},
          {1292, L"Button", kRadio | WS_GROUP, L"определять автоматически", {15, 92, 500, 108}},
          {1291, L"Button", kRadio, L"групповой", {15, 110, 500, 126}},
          {1290, L"Button", kRadio, L"распределительный", {15, 128, 500, 144}},
          {1289, L"Button", kRadio, L"вводной для сооружения (встроенного помещения)", {15, 146, 500, 162}},
          {1288, L"Button", kRadio & ~WS_VISIBLE, L"РУ н/н на ТП", {15, 164, 500, 180}},
          {-1, L"Button", kBox | WS_GROUP, L"Свойства сооружения/помещения", {5, 195, 510, 300}},
          {-1, L"Static", kText, L"группа", {15, 212, 110, 226}},
          {kGroupEdit, L"Edit", kEdit, L"", {115, 210, 300, 226}},
          {-1, L"Static", kText, L"подгруппа", {15, 232, 110, 246}},
          {kSubgroupEdit, L"Edit", kEdit, L"", {115, 230, 300, 246}},
          {-1, L"Static", kText, L"профиль", {15, 252, 110, 266}},
          {kProfileEdit, L"Edit", kEdit | ES_MULTILINE, L"", {115, 250, 400, 290}},
          {-1, L"Static", kText & ~WS_VISIBLE, L"помещение/зона", {310, 212, 400, 226}},
          {kRoomEdit, L"Edit", kEdit & ~WS_VISIBLE, L"", {405, 210, 500, 226}},
          {kFromTable, L"Button", kPush, L"из   таблицы", {410, 250, 500, 270}},
          {-1, L"Static", kText, L"Кс по активной мощности", {15, 310, 200, 324}},
          {kKsActiveEdit, L"Edit", kEdit, L"", {205, 308, 300, 324}},
          {-1, L"Static", kText, L"Кс по реактивной мощности", {15, 330, 200, 344}},
          {kKsReactiveEdit, L"Edit", kEdit, L"", {205, 328, 300, 344}},
          {kSaveData, L"Button", kCheck, L"сохранить расчётные данные", {310, 310, 510, 326}},
          {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {320, 368, 410, 390}},
          {IDCANCEL, L"Button", kPush, L"Отказаться", {420, 368, 510, 390}}}});
  // Tested separately, so a module that already holds one template still gets the other.
  if (!KvFindDialogTemplate(module, IDD_BELONG_TO_CONNECT_CONDITION))
    KvAddDialogTemplate(
        module,
        {IDD_BELONG_TO_CONNECT_CONDITION, L"IDD_BELONG_TO_CONNECT_CONDITION",
         L"Условия контакта элемента и элемента-соединения", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         {0, 0, 560, 250},
         {{1800, L"Button", kRadio | WS_GROUP, L"нахождение вершинной точки в зоне касания элемента соединением",
           {10, 10, 550, 26}},
          {1801, L"Button", kRadio,
           L"нахождение вершинной точки соединения в зоне базовой точки элемента-блока", {10, 30, 550, 46}},
          {1802, L"Button", kRadio, L"нахождение вершинной точки соединения в зоне серединной точки элемента",
           {10, 50, 550, 66}},
          {-1, L"Static", kText | WS_GROUP, L"     Разрешить использование графического контакта для", {10, 80, 550, 94}},
          {1879, L"Button", kCheck, L"формирования кабельного журнала в групповом формате", {10, 98, 550, 114}},
          {-1, L"Static", kText, L"Размер эоны графического контакта, ед. чертежа", {10, 124, 400, 138}},
          {1655, L"Edit", kEdit, L"", {410, 122, 550, 138}},
          {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {360, 218, 450, 240}},
          {IDCANCEL, L"Button", kPush, L"Отказаться", {460, 218, 550, 240}}}});
}
