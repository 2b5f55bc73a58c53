#include "marking/RenameDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/ShellResources.h"

CString DirectionText(bool horizontal, int direction) {
  if (direction == 1) return horizontal ? L"слева направо" : L"сверху вниз";
  if (direction == 2) return horizontal ? L"справа налево" : L"снизу вверх";
  return L"нет";
}

// ---- Templates ----

void AddRenameResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_RENAME_DIALOG)) return;
  constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kFirst = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kNext = WS_VISIBLE | BS_AUTORADIOBUTTON;
  constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_RENAME_DIALOG, L"IDD_RENAME_DIALOG", L"Автоматическая маркировка", kDialog, {0, 0, 430, 300},
       {{IDC_STATIC, L"Button", kGroup, L"Префикс", {5, 5, 210, 95}},
        {IDC_RENAME_USE_ELEM_PREFIX, L"Button", kCheck, L"использовать префикс элемента", {12, 18, 205, 30}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"добавить к префиксу", {12, 35, 100, 47}},
        {IDC_RENAME_PREFIX, L"Edit", kEdit, L"", {105, 33, 205, 47}},
        {IDC_RENAME_PREFIX_BOARD, L"Button", kCheck, L"добавить к префиксу имя РУ", {12, 52, 205, 64}},
        {IDC_RENAME_PREFIX_UPPER, L"Button", kCheck, L"на верхнем регистре", {24, 68, 205, 80}},
        {IDC_STATIC, L"Button", kGroup, L"Разделитель", {215, 5, 425, 50}},
        {IDC_RENAME_USE_SEPARATOR, L"Button", kCheck, L"использовать", {222, 18, 310, 30}},
        {IDC_RENAME_SEPARATOR, L"Edit", kEdit, L"", {315, 16, 420, 30}},
        {IDC_STATIC, L"Button", kGroup, L"Нумерация", {215, 52, 425, 110}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"Нач.номер", {222, 65, 280, 77}},
        {IDC_RENAME_START, L"Edit", kEdit, L"", {285, 63, 340, 77}},
        {IDC_RENAME_NO_NUMBERS, L"Button", kCheck, L"не использовать", {345, 65, 420, 77}},
        {IDC_RENAME_RECEIVER_COUNT, L"Button", kCheck, L"учитывать количество ЭП", {222, 85, 420, 97}},
        {IDC_STATIC, L"Button", kGroup, L"Суффикс", {5, 100, 210, 165}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"суффикс обозначения", {12, 113, 100, 125}},
        {IDC_RENAME_SUFFIX, L"Edit", kEdit, L"", {105, 111, 205, 125}},
        {IDC_RENAME_SUFFIX_BOARD, L"Button", kCheck, L"добавить к суффиксу имя РУ", {12, 130, 205, 142}},
        {IDC_RENAME_SUFFIX_UPPER, L"Button", kCheck, L"на верхнем регистре", {24, 146, 205, 158}},
        {IDC_STATIC, L"Button", kGroup, L"Порядок маркировки", {215, 115, 425, 165}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"координанта Х", {222, 128, 290, 140}},
        {IDC_RENAME_X_TEXT, L"Static", WS_VISIBLE, L"", {295, 128, 370, 140}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"координанта Y", {222, 146, 290, 158}},
        {IDC_RENAME_Y_TEXT, L"Static", WS_VISIBLE, L"", {295, 146, 370, 158}},
        {IDC_RENAME_ORDER, L"Button", kButton, L"изменить", {375, 135, 420, 150}},
        {IDC_STATIC, L"Button", kGroup, L"Маркировка в пределах РУ", {5, 170, 210, 230}},
        {IDC_RENAME_WITHIN_BOARDS, L"Button", kCheck, L"установить", {12, 183, 205, 195}},
        {IDC_RENAME_BY_CENTRES, L"Button", kFirst, L"средними точками", {12, 198, 205, 210}},
        {IDC_RENAME_BY_EXTENTS, L"Button", kNext, L"минимаксными точками", {12, 213, 205, 225}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"Изменить", {222, 172, 290, 184}},
        {IDC_RENAME_TO_DESIGNATION, L"Button", kFirst, L"обозначение", {222, 186, 320, 198}},
        {IDC_RENAME_TO_POSITION, L"Button", kNext, L"позицию", {222, 200, 320, 212}},
        {IDC_RENAME_TO_OTHER, L"Button", WS_BORDER | BS_AUTORADIOBUTTON, L"что-то", {222, 214, 320, 226}},
        {IDC_RENAME_BY_FEEDER, L"Button", kCheck, L"маркировать по имени питающей ЛЭП", {325, 172, 425, 184}},
        {IDC_RENAME_BY_FED, L"Button", kCheck, L"маркировать по имени питаемого эл-та", {325, 186, 425, 198}},
        {IDC_RENAME_AS_IS, L"Button", kCheck, L"маркировать как есть", {325, 200, 425, 212}},
        {IDC_RENAME_REPLACE, L"Button", kCheck, L"заменить", {325, 214, 370, 226}},
        {IDC_RENAME_REPLACE_FROM, L"Edit", kEdit, L"", {372, 214, 398, 226}},
        {IDC_RENAME_REPLACE_TO, L"Edit", kEdit, L"", {400, 214, 425, 226}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"Результат", {5, 240, 60, 252}},
        {IDC_RENAME_SAMPLE, L"Button", kButton, L"<<", {65, 238, 90, 252}},
        {IDC_RENAME_RESULT, L"Edit", kEdit | ES_READONLY, L"", {95, 238, 425, 252}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"Выполнить", {110, 270, 200, 290}},
        {IDCANCEL, L"Button", kButton, L"Отказаться", {230, 270, 320, 290}}}});
  KvAddDialogTemplate(
      module,
      {IDD_DRAW_ORDER_DIALOG, L"IDD_DRAW_ORDER_DIALOG", L"Порядок элементов", kDialog, {0, 0, 260, 120},
       {{IDC_STATIC, L"Static", WS_VISIBLE, L"координанта Х", {10, 5, 120, 17}},
        {IDC_ORDER_X_NONE, L"Button", kFirst, L"нет", {10, 20, 120, 32}},
        {IDC_ORDER_X_LEFT, L"Button", kNext, L"слева направо", {10, 35, 120, 47}},
        {IDC_ORDER_X_RIGHT, L"Button", kNext, L"справа налево", {10, 50, 120, 62}},
        {IDC_STATIC, L"Static", WS_VISIBLE, L"координанта Y", {135, 5, 250, 17}},
        {IDC_ORDER_Y_NONE, L"Button", kFirst, L"нет", {135, 20, 250, 32}},
        {IDC_ORDER_Y_TOP, L"Button", kNext, L"сверху ввниз", {135, 35, 250, 47}},
        {IDC_ORDER_Y_BOTTOM, L"Button", kNext, L"снизу вверх", {135, 50, 250, 62}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {40, 85, 120, 105}},
        {IDCANCEL, L"Button", kButton, L"Отказаться", {140, 85, 220, 105}}}});
}

// ---- CDrawOrderDialog ----

CDrawOrderDialog::CDrawOrderDialog(CWnd* pParent) : CDialog(IDD_DRAW_ORDER_DIALOG, pParent) {}

void CDrawOrderDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ORDER_X_NONE, m_nXDirection);
  DDX_Radio(pDX, IDC_ORDER_Y_NONE, m_nYDirection);
}

// ---- CRenameDialog ----

BEGIN_MESSAGE_MAP(CRenameDialog, CDialog)
    ON_BN_CLICKED(IDC_RENAME_ORDER, &CRenameDialog::ChangeMarkOrder)
    ON_BN_CLICKED(IDC_RENAME_SAMPLE, &CRenameDialog::ShowMarkSample)
END_MESSAGE_MAP()

CRenameDialog::CRenameDialog(CWnd* pParent) : CDialog(IDD_RENAME_DIALOG, pParent) {}

void CRenameDialog::SetOptions(const AutoMarkOptions& o) {
  m_bUseElemPrefix = o.usePrefix;
  m_sPrefix = o.prefix;
  m_bPrefixBoard = o.boardInPrefix;
  m_bPrefixUpper = o.prefixUpper;
  m_bUseSeparator = o.useSeparator;
  m_sSeparator = o.separator;
  m_nStart = o.startNumber;
  m_bNoNumbers = o.numberingOff;
  m_bReceiverCount = o.receiverCount;
  m_sSuffix = o.suffix;
  m_bSuffixBoard = o.boardInSuffix;
  m_bSuffixUpper = o.suffixUpper;
  m_nXDirection = o.xDirection;
  m_nYDirection = o.yDirection;
  m_bWithinBoards = o.withinBoards;
  m_nContainment = o.containment;
  m_nTarget = o.target;
}

AutoMarkOptions CRenameDialog::GetOptions() const {
  AutoMarkOptions o;
  o.usePrefix = m_bUseElemPrefix != 0;
  o.prefix = m_sPrefix;
  o.boardInPrefix = m_bPrefixBoard != 0;
  o.prefixUpper = m_bPrefixUpper != 0;
  o.useSeparator = m_bUseSeparator != 0;
  o.separator = m_sSeparator;
  o.startNumber = m_nStart;
  o.numberingOff = m_bNoNumbers != 0;
  o.receiverCount = m_bReceiverCount != 0;
  o.suffix = m_sSuffix;
  o.boardInSuffix = m_bSuffixBoard != 0;
  o.suffixUpper = m_bSuffixUpper != 0;
  o.xDirection = m_nXDirection;
  o.yDirection = m_nYDirection;
  o.withinBoards = m_bWithinBoards != 0;
  o.containment = m_nContainment;
  o.target = m_nTarget;
  return o;
}

void CRenameDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_RENAME_USE_ELEM_PREFIX, m_bUseElemPrefix);
  DDX_Text(pDX, IDC_RENAME_PREFIX, m_sPrefix);
  DDX_Check(pDX, IDC_RENAME_PREFIX_BOARD, m_bPrefixBoard);
  DDX_Check(pDX, IDC_RENAME_PREFIX_UPPER, m_bPrefixUpper);
  DDX_Check(pDX, IDC_RENAME_USE_SEPARATOR, m_bUseSeparator);
  DDX_Text(pDX, IDC_RENAME_SEPARATOR, m_sSeparator);
  DDX_Text(pDX, IDC_RENAME_SUFFIX, m_sSuffix);
  DDX_Check(pDX, IDC_RENAME_SUFFIX_BOARD, m_bSuffixBoard);
  DDX_Check(pDX, IDC_RENAME_SUFFIX_UPPER, m_bSuffixUpper);
  // A negative start would number "QF.-3", "QF.-2".
  DDX_Number(pDX, IDC_RENAME_START, m_nStart, KvNumberDomain{0.0, 999999.0});
  DDX_Check(pDX, IDC_RENAME_NO_NUMBERS, m_bNoNumbers);
  DDX_Check(pDX, IDC_RENAME_RECEIVER_COUNT, m_bReceiverCount);
  DDX_Check(pDX, IDC_RENAME_BY_FEEDER, m_bByFeeder);
  DDX_Check(pDX, IDC_RENAME_BY_FED, m_bByFed);
  DDX_Check(pDX, IDC_RENAME_AS_IS, m_bAsIs);
  DDX_Check(pDX, IDC_RENAME_REPLACE, m_bReplace);
  DDX_Text(pDX, IDC_RENAME_REPLACE_FROM, m_sReplaceFrom);
  DDX_Text(pDX, IDC_RENAME_REPLACE_TO, m_sReplaceTo);
  DDX_Check(pDX, IDC_RENAME_WITHIN_BOARDS, m_bWithinBoards);
  DDX_Text(pDX, IDC_RENAME_X_TEXT, m_sXText);
  DDX_Text(pDX, IDC_RENAME_Y_TEXT, m_sYText);
  DDX_Radio(pDX, IDC_RENAME_BY_CENTRES, m_nContainment);
  DDX_Radio(pDX, IDC_RENAME_TO_DESIGNATION, m_nTarget);
}

BOOL CRenameDialog::OnInitDialog() {
  m_sXText = DirectionText(true, m_nXDirection);
  m_sYText = DirectionText(false, m_nYDirection);
  CDialog::OnInitDialog();
  for (int id : {IDC_RENAME_BY_FEEDER, IDC_RENAME_BY_FED, IDC_RENAME_REPLACE, IDC_RENAME_REPLACE_FROM,
                 IDC_RENAME_REPLACE_TO, IDC_RENAME_AS_IS})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
  return TRUE;
}

void CRenameDialog::ChangeMarkOrder() {
  CDrawOrderDialog order(this);
  order.m_nXDirection = m_nXDirection;
  order.m_nYDirection = m_nYDirection;
  if (order.DoModal() != IDOK) return;
  m_nXDirection = order.m_nXDirection;
  m_nYDirection = order.m_nYDirection;
  m_sXText = DirectionText(true, m_nXDirection);
  m_sYText = DirectionText(false, m_nYDirection);
  SetDlgItemText(IDC_RENAME_X_TEXT, m_sXText);
  SetDlgItemText(IDC_RENAME_Y_TEXT, m_sYText);
}

void CRenameDialog::ShowMarkSample() {
  auto text = [this](int id) {
    CString t;
    GetDlgItemText(id, t);
    return t;
  };
  CString sample;
  if (IsDlgButtonChecked(IDC_RENAME_USE_ELEM_PREFIX)) sample += L"<ПК>";
  sample += text(IDC_RENAME_PREFIX);
  if (IsDlgButtonChecked(IDC_RENAME_PREFIX_BOARD)) sample += L"<РУ>";
  if (IsDlgButtonChecked(IDC_RENAME_USE_SEPARATOR)) sample += text(IDC_RENAME_SEPARATOR);
  if (!IsDlgButtonChecked(IDC_RENAME_NO_NUMBERS)) sample += L"<N>";
  sample += text(IDC_RENAME_SUFFIX);
  if (IsDlgButtonChecked(IDC_RENAME_SUFFIX_BOARD)) sample += L"<РУ>";
  SetDlgItemText(IDC_RENAME_RESULT, sample);
}
