/*
 * Builds the templates of three dialogs in code and runs them. The two symbol dialogs hold no copy
 * of the data: their data exchange reads and writes the members of the dialog that opened them, so
 * OK changes the owner at once and Cancel leaves it alone. They are reached through service
 * functions, which are registered after the templates. The linetype dialog stands apart and
 * returns a name.
 */
#include "connections/editing/GraphicDialogs.h"

#include <utility>
#include <vector>

#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/object/ZT_Connect.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/win/WinUser.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

using namespace KvDialogStyle;

// An edit field becomes a label plus an edit box, any other a check box carrying the text itself.
// Fields that are not shown are still created, because the data exchange addresses them by id.
struct Field {
  int id;
  const wchar_t* text;
  bool edit;
  bool shown;
};

// Dialog 276: each control with its label, in tab order.
const Field kParamFields[] = {
    {629, L"разделка на входе", false, true},   {636, L"разделка на выходе", false, true},
    {430, L"размер разделки, ед.черт.", true, true},  {630, L"клеммы на входе", false, true},
    {637, L"клеммы на выходе", false, true},    {431, L"размер клемм, ед.черт.", true, true},
    {626, L"расщепление: вход", false, true},   {627, L"расщепление: выход", false, true},
    {1655, L"От разделки до точек излома прямо, ед.черт.", true, false},
    {1864, L"От точек излома до конечных точек прямо, ед.черт.", true, false},
    {2018, L"От разделки до первого нейтрального вывода вбок, ед.черт.", true, false},
    {2019, L"От разделки до второго нейтрального вывода вбок, ед.черт.", true, false},
    {713, L"применить", false, false},          {1879, L"отображать значком", false, true},
    {2020, L"диаметр кружка", true, true},      {1025, L"длина основания", true, true},
    {1865, L"ширина основания", true, true},    {1658, L"длина стрелки", true, true},
    {1667, L"ширина стрелки", true, true},      {IDC_GD_PROPORTION, L"Изменить в пропорции (по ОК)", true, true},
    {952, L"высоту ", false, true},             {955, L"способ прокладки 1", false, true},
    {957, L"способ прокладки 2", false, true},  {958, L"способ прокладки 3", false, true},
    {1318, L"обозначение", false, true},        {954, L"высота текста", true, true},
};

// Parallel to kGdChangeBoxes and to the owner's flags: index 5, for example, is the dressing size
// text, box 712 and m_bSymbolChange[5]. An entry inserted or moved here must be moved in all
// three.
const wchar_t* const kChangeTexts[kConnectionSymbolFlagCount] = {
    L"клеммы на входе",    L"клеммы на выходе",   L"размер клемм",       L"разделка на входе",
    L"разделка на выходе", L"размер разделки",    L"расщепление на входе", L"расщепление на выходе",
    L"расстояния",         L"выводы",             L"отображать значком", L"диаметр кружка",
    L"длина основания",    L"ширина основания",   L"длина стрелки",      L"ширина стрелки",
    L"высота прокладки",   L"способ прокладки 1", L"способ прокладки 2", L"способ прокладки 3",
    L"обозначение",        L"высота текста"};

// Places the closing row at y and sizes the dialog to it, so it is called with y below the last
// control. For y = 262 the dialog becomes 296 high.
void AddButtons(KvDialogTemplate& t, int y, const wchar_t* ok) {
  t.items.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, ok, {60, y, 160, y + 22}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {180, y, 280, y + 22}});
  t.rect = {0, 0, 440, y + 34};
}

// The owner serves both as data source and as parent window. The symbol values reach it through
// the data exchange; only the proportion is handed back separately, and scale keeps its old value
// on Cancel.
bool EditObjectProperties(CInsertConnectionDialog& dlg, double& scale) {
  CTemporaryResourceOverride resources(ShellResourceModule());
  CConnectionGDParamDialog params(&dlg, &dlg);
  if (params.DoModal() != IDOK) return false;
  scale = params.m_dProportion;
  return true;
}

void EditGroupSymbolFlags(CConnectionsChangeDialog& dlg) {
  CTemporaryResourceOverride resources(ShellResourceModule());
  CConnectionGDChangeDialog change(&dlg, &dlg);
  // The result needs no check: OK has already stored the flags in the owner, and Cancel stores
  // nothing.
  change.DoModal();
}

}  // namespace

// The header declares this array with 22 elements, so kConnectionSymbolFlagCount has to stay equal
// to that for the two declarations to agree.
const int kGdChangeBoxes[kConnectionSymbolFlagCount] = {709, 713, 710, 711, 714, 712, 623, 626, 624, 625, 1879,
                                                        588, 421, 622, 495, 598, 527, 486, 487, 488, 492, 1881};

void AddGraphicDialogResources(HINSTANCE module) {
  // The three templates are added together, so finding the first one means that all are there and
  // a repeated call adds no duplicates.
  if (KvFindDialogTemplate(module, IDD_CONNECTION_GD_PARAM)) return;
  KvDialogTemplate param{IDD_CONNECTION_GD_PARAM, L"IDD_CONNECTION_GD_PARAM", L"Свойства объекта-соединения", kDialog,
                         {}, {}};
  int y = 10;
  for (const Field& f : kParamFields) {
    const DWORD shown = f.shown ? WS_VISIBLE : 0;
    if (f.edit) {
      param.items.push_back({-1, L"Static", shown, f.text, {10, y, 300, y + 14}});
      // The mask keeps the common style whole for a shown field and removes only WS_VISIBLE for a
      // hidden one.
      param.items.push_back({f.id, L"Edit", kEdit & (f.shown ? ~0u : ~static_cast<DWORD>(WS_VISIBLE)), L"",
                             {310, y, 420, y + 14}});
    } else {
      param.items.push_back({f.id, L"Button", kCheck & (f.shown ? ~0u : ~static_cast<DWORD>(WS_VISIBLE)), f.text,
                             {10, y, 420, y + 14}});
    }
    y += 18;
  }
  // The 26 fields at 18 units each bring y from 10 to 478, so the buttons stand at 486 and the
  // dialog is 520 high.
  AddButtons(param, y + 8, L"Принять");
  KvAddDialogTemplate(module, param);

  KvDialogTemplate change{IDD_CONNECTION_GD_CHANGE, L"IDD_CONNECTION_GD_CHANGE", L"Параметры УГО группы ЛЭП", kDialog,
                          {}, {}};
  y = 10;
  for (int k = 0; k < kConnectionSymbolFlagCount; ++k, y += 18)
    change.items.push_back({kGdChangeBoxes[k], L"Button", kCheck, kChangeTexts[k], {10, y, 420, y + 14}});
  AddButtons(change, y + 8, L"Принять");
  KvAddDialogTemplate(module, change);

  KvDialogTemplate linetypes{IDD_SET_LINETYPE, L"IDD_SET_LINETYPE", L"Установка типов линий", kDialog, {}, {}};
  linetypes.items.push_back({IDC_LINETYPE_LIST, L"SysListView32",
                             WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, L"",
                             {10, 10, 430, 250}});
  AddButtons(linetypes, 262, L"OK");
  KvAddDialogTemplate(module, linetypes);
}

CConnectionGDParamDialog::CConnectionGDParamDialog(CInsertConnectionDialog* owner, CWnd* pParent)
    : CDialog(IDD_CONNECTION_GD_PARAM, pParent), m_pOwner(owner) {}

// Runs in both directions: on opening it fills the controls from the owner's connection, on OK it
// stores them back. The references below point into the owner, so no separate copying step
// follows.
void CConnectionGDParamDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  ConnectionEndDressing& e = m_pOwner->m_Lep.EndDressing;
  DDX_Check(pDX, 629, e.DressingIn);
  DDX_Check(pDX, 636, e.DressingOut);
  DDX_Number(pDX, 430, e.DressingSize, KvDomain::NonNegative);
  DDX_Check(pDX, 630, e.TerminalsIn);
  DDX_Check(pDX, 637, e.TerminalsOut);
  DDX_Number(pDX, 431, e.TerminalSize, KvDomain::NonNegative);
  DDX_Check(pDX, 626, e.SplitIn);
  DDX_Check(pDX, 627, e.SplitOut);
  // The four lead distances are checked against the Finite domain, unlike the sizes around them,
  // which must be NonNegative.
  for (const auto& [id, lead] : {std::pair{1655, &e.LeadStraight1}, std::pair{1864, &e.LeadStraight2},
                                 std::pair{2018, &e.LeadSide1}, std::pair{2019, &e.LeadSide2}})
    DDX_Number(pDX, id, *lead, KvDomain::Finite);
  // The check box exchange works on an int, so the flag passes through a local. When the controls
  // are being filled, the copy back merely restores the same value.
  int apply = e.Apply ? 1 : 0;
  DDX_Check(pDX, 713, apply);
  e.Apply = apply != 0;
  DDX_Check(pDX, 1879, m_pOwner->m_Lep.HeightSign);
  // The position in this array is the index in m_dDraw47: 0 circle diameter, 1 and 2 base length
  // and width, 3 and 4 arrow length and width.
  const int icon[5] = {2020, 1025, 1865, 1658, 1667};
  for (int k = 0; k < 5; ++k) DDX_Number(pDX, icon[k], m_pOwner->m_dDraw47[k], KvDomain::NonNegative);
  DDX_Number(pDX, IDC_GD_PROPORTION, m_dProportion, KvDomain::NonNegative);
  ConnectionFragmentDisplay& f = m_pOwner->m_Lep.FragmentDisplay;
  // Again the position is the index: Flags[0] is the height, 1 to 3 the laying methods and 4 the
  // designation.
  const int shown[5] = {952, 955, 957, 958, 1318};
  for (int k = 0; k < 5; ++k) DDX_Check(pDX, shown[k], f.Flags[k]);
  // 0: the drawing's text height.
  DDX_Number(pDX, 954, f.TextHeight, KvDomain::NonNegative);
}

CConnectionGDChangeDialog::CConnectionGDChangeDialog(CConnectionsChangeDialog* owner, CWnd* pParent)
    : CDialog(IDD_CONNECTION_GD_CHANGE, pParent), m_pOwner(owner) {}

void CConnectionGDChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int k = 0; k < kConnectionSymbolFlagCount; ++k) DDX_Check(pDX, kGdChangeBoxes[k], m_pOwner->m_bSymbolChange[k]);
}

CSetLinetypeDialog::CSetLinetypeDialog(CWnd* pParent) : CDialog(IDD_SET_LINETYPE, pParent) {}

void CSetLinetypeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINETYPE_LIST, m_List);
}

BOOL CSetLinetypeDialog::OnInitDialog() {
  // The base call attaches m_List to its control through the data exchange; the list cannot be
  // used before it.
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetWindowRect(&rect);
  const int third = rect.Width() / 3;
  m_List.InsertColumn(0, L"Имя", LVCFMT_CENTER, third);
  m_List.InsertColumn(1, L"Комментарий", LVCFMT_LEFT, third);
  m_List.InsertColumn(2, L"", LVCFMT_CENTER, third);
  // The object's own linetype is put in before the database is touched, so the early returns below
  // still leave one row to choose.
  m_List.InsertItem(0, kConnectOwnLinetype);
  m_List.SetItemText(0, 1, L"Устанавливается средствами ACAD");
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return TRUE;
  NcDbObjectPointer<NcDbLinetypeTable> table(db->linetypeTableId(), NcDb::kForRead);
  if (table.openStatus() != Nc::eOk) return TRUE;
  for (NcDbObjectId id : table->recordIds()) {
    NcDbObjectPointer<NcDbLinetypeTableRecord> rec(id, NcDb::kForRead);
    if (rec.openStatus() != Nc::eOk) continue;
    // The comment is set at the row that InsertItem returns, which stays right even if the control
    // places the item elsewhere.
    const int row = m_List.InsertItem(m_List.GetItemCount(), rec->name());
    m_List.SetItemText(row, 1, rec->comments());
  }
  return TRUE;
}

void CSetLinetypeDialog::OnOK() {
  // The list style permits several selected rows; the first one is taken. Without a selection the
  // dialog stays open and m_strLinetype is unchanged.
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбран элемент списка", MB_OK);
    return;
  }
  m_strLinetype = m_List.GetItemText(m_List.GetNextSelectedItem(pos), 0);
  CDialog::OnOK();
}

void InstallGraphicDialogs() {
  AddGraphicDialogResources(ShellResourceModule());
  ConnectionDialogServices services;
  services.EditObjectProperties = EditObjectProperties;
  services.EditGroupSymbolFlags = EditGroupSymbolFlags;
  SetConnectionDialogServices(services);
}
