#include "calculations/loads/ReceiverCalcGroupSelectDialog.h"

#include <cstdlib>
#include <tuple>

#include "calculations/loads/CellNumbers.h"
#include "calculations/loads/DemandCoefficients.h"
#include "calculations/loads/LoadsResources.h"
#include "calculations/loads/ReceiverKsSet.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

constexpr int kTextColumns = 11;  // "Документ" to "Условия"
constexpr int kFirstNarrowColumn = 14;

// A table value as the list shows it: empty for an empty cell, else at most three decimals.
CString CellText(CReceiverKsSet& row, double& value) {
  return row.IsFieldNull(&value) ? CString() : FormatDouble(value, 3);
}

// A Cos or Ki cell as a number; an empty cell gives its default. False for a text that is no number.
bool ReadFactor(const CString& cell, double empty, double& value) {
  const CString text = cell.Left(100);
  if (text.IsEmpty()) {
    value = empty;
    return true;
  }
  return ParseCellReal(text, value);
}

CString AnyWhenEmpty(const CString& text) { return text.IsEmpty() ? CString(kAnyType) : text; }

}  // namespace

CReceiverCalcGroupSelectDialog::CReceiverCalcGroupSelectDialog(CWnd* pParent)
    : CDialog(IDD_RECEIVER_CALC_GROUP_SELECT, pParent) {}

void CReceiverCalcGroupSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CALC_GROUP_LIST, m_List);
}

BOOL CReceiverCalcGroupSelectDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT rc;
  m_List.GetWindowRect(&rc);
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  if (m_bCheckOnly) {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->SetWindowText(L"Выйти");
  }
  CreateColumns(std::abs(rc.right - rc.left));
  FillRows();
  for (int col = 0; col < kFirstNarrowColumn + kKcCount - 1; ++col) m_List.SetColumnWidth(col, LVSCW_AUTOSIZE_USEHEADER);
  return TRUE;
}

void CReceiverCalcGroupSelectDialog::CreateColumns(int width) {
  struct Column {
    const wchar_t* heading;
    int* index;
  };
  const Column texts[kTextColumns + 2] = {
      {L"Документ", &m_nDocCol},
      {L"Виды", nullptr},
      {L"Классы", nullptr},
      {L"Группа ЭП", &m_nGroupCol},
      {L"Подгруппа ЭП", &m_nSubgroupCol},
      {L"Группа сооружений", &m_nBuildGroupCol},
      {L"Подгруппа сооружений", &m_nBuildSubgroupCol},
      {L"Профиль", &m_nProfilCol},
      {L"Конструкция", &m_nConstructCol},
      {L"Уровень электроснабжения", &m_nLevelCol},
      {L"Условия", &m_nConditionCol},
      {L"Cos", &m_nCosCol},
      {L"Ки", &m_nKiCol},
  };
  int col = 0;
  for (const Column& c : texts) {
    m_List.InsertColumn(col, c.heading, col < kTextColumns ? LVCFMT_LEFT : LVCFMT_CENTER, width / 10);
    if (c.index) *c.index = col;
    ++col;
  }
  m_nKc1Col = col;
  for (int abscissa : kKcAbscissae) {
    CString heading;
    heading.Format(L"Кс для %d", abscissa);
    m_List.InsertColumn(col, heading, LVCFMT_CENTER, col < kFirstNarrowColumn ? width / 10 : width / 10 / 3);
    ++col;
  }
}

void CReceiverCalcGroupSelectDialog::FillRows() {
  // A receiver of no particular class ("любого типа") admits the rows of every class.
  const auto narrowing = [](const CString& name) { return name == L"любого типа" ? CString() : name; };
  const KVQuery query{L"SELECT * FROM \"" + SqlName(kDemandTable) +
                          L"\" WHERE (KindName LIKE ? OR KindName = 'Все виды') AND (ClassName LIKE ? OR ClassName = "
                          L"'Все классы') ORDER BY ClassName, DistrLevel, BuildGroup, BuildSubgroup, BuildProfil",
                      {SqlLikeContains(narrowing(m_strKindName)), SqlLikeContains(narrowing(m_strClassName))}};
  g_strSQL = query.strSQL;
  CReceiverKsSet row;  // a connection of its own, closed with the set
  if (row.OpenSQL(query, TRUE) != 1) return;
  int selected = 0;
  for (int r = 0; !row.IsEOF(); row.MoveNext(), ++r) {
    m_List.InsertItem(r, row.NormDoc);
    const CString* texts[] = {&row.KindName,   &row.ClassName,     &row.RGroup,      &row.RSubgroup,
                              &row.BuildGroup, &row.BuildSubgroup, &row.BuildProfil, &row.Construct,
                              &row.DistrLevel, &row.Condition};
    int col = 1;
    for (const CString* t : texts) m_List.SetItemText(r, col++, *t);
    m_List.SetItemText(r, col++, CellText(row, row.Cos));
    m_List.SetItemText(r, col++, CellText(row, row.Ki));
    for (double& kc : row.Kc) m_List.SetItemText(r, col++, CellText(row, kc));
    m_List.SetItemData(r, static_cast<DWORD_PTR>(r));
    if (row.NormDoc == m_strNormDoc && row.BuildGroup == m_strBuildGroup && row.BuildSubgroup == m_strBuildSubgroup &&
        row.BuildProfil == m_strBuildProfil && row.Construct == m_strConstruct && row.RGroup == m_strRGroup &&
        row.RSubgroup == m_strRSubgroup)
      selected = r;
  }
  row.Close();
  m_List.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
}

void CReceiverCalcGroupSelectDialog::OnOK() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбрана группа", MB_OK);
    return;
  }
  const int r = m_List.GetNextSelectedItem(pos);
  double cos = -1.0, ki = 1.0;
  for (const auto& [col, empty, value] : {std::tuple{m_nCosCol, -1.0, &cos}, std::tuple{m_nKiCol, 1.0, &ki}}) {
    const CString text = m_List.GetItemText(r, col);
    if (!ReadFactor(text, empty, *value)) {
      CString message;
      message.Format(L"Неверное значение коэффициента \"%s\"", text.GetString());
      AfxMessageBox(message, MB_OK);
      return;
    }
  }
  m_strBuildGroup = AnyWhenEmpty(m_List.GetItemText(r, m_nBuildGroupCol));
  m_strBuildSubgroup = AnyWhenEmpty(m_List.GetItemText(r, m_nBuildSubgroupCol));
  m_strBuildProfil = AnyWhenEmpty(m_List.GetItemText(r, m_nProfilCol));
  m_strConstruct = AnyWhenEmpty(m_List.GetItemText(r, m_nConstructCol));
  m_strRGroup = m_List.GetItemText(r, m_nGroupCol);
  m_strRSubgroup = m_List.GetItemText(r, m_nSubgroupCol);
  m_strNormDoc = m_List.GetItemText(r, m_nDocCol);
  m_dCos = cos;
  m_dKi = ki;
  CDialog::OnOK();
}

namespace {

void SetInputs(CReceiverCalcGroupSelectDialog& dlg, const ReceiverCalcGroup& group) {
  dlg.m_strKindName = group.strKindName;
  dlg.m_strClassName = group.strClassName;
  dlg.m_strNormDoc = group.strNormDoc;
  dlg.m_strRGroup = group.strRGroup;
  dlg.m_strRSubgroup = group.strRSubgroup;
  dlg.m_strBuildGroup = group.strBuildGroup;
  dlg.m_strBuildSubgroup = group.strBuildSubgroup;
  dlg.m_strBuildProfil = group.strBuildProfil;
  dlg.m_strConstruct = group.strConstruct;
}

}  // namespace

bool SelectReceiverCalcGroup(CWnd* parent, ReceiverCalcGroup& group) {
  CReceiverCalcGroupSelectDialog dlg(parent);
  SetInputs(dlg, group);
  dlg.m_bCheckOnly = false;
  if (dlg.DoModal() != IDOK) return false;
  group.strNormDoc = dlg.m_strNormDoc;
  group.strRGroup = dlg.m_strRGroup;
  group.strRSubgroup = dlg.m_strRSubgroup;
  group.strBuildGroup = dlg.m_strBuildGroup;
  group.strBuildSubgroup = dlg.m_strBuildSubgroup;
  group.strBuildProfil = dlg.m_strBuildProfil;
  group.strConstruct = dlg.m_strConstruct;
  group.dKi = dlg.m_dKi;
  group.dCos = dlg.m_dCos;
  return true;
}

void CheckReceiverCalcGroup(CWnd* parent, const ReceiverCalcGroup& group) {
  CReceiverCalcGroupSelectDialog dlg(parent);
  SetInputs(dlg, group);
  dlg.m_strKindName.Empty();
  dlg.m_strClassName.Empty();
  dlg.m_bCheckOnly = true;
  dlg.DoModal();
}
