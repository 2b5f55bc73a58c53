/*
 * Runs the modal dialog that edits the selection conditions of a protective device, with five
 * catalogue lists beside them for reference. Tables at the top drive it: kSpecs gives each list
 * its query key and columns, while kEdits and kChecks tie control ids to members inherited from
 * CommutCtrlProperty. Opening goes from the base exchange to the columns, the rows and then the
 * edits and checks. OK goes the other way and changes no condition until the edits have passed
 * validation. FillList hands its SQL to the recordset through the global g_strSQL.
 */
#include "elements/commut/CalcCommutConditionDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

namespace {

// The columns a reference list shows.
enum Column { kClass, kBreaker, kOther, kIzol, kRoom, kTrip, kK, kKLow, kKHigh, kDoc };

struct ListSpec {
  const wchar_t* selectType;
  std::initializer_list<Column> columns;
  // Centres the text columns as well; coefficient columns are centred either way.
  bool allCentred;
};

// Entry i belongs to the control kListIds[i], so the two tables must be reordered together.
// selectType becomes the WHERE value of the query and has to match the text stored in
// [SelectType].
const ListSpec kSpecs[CCalcCommutConditionDialog::kListCount] = {
    {L"Расчётный ток", {kClass, kBreaker, kIzol, kRoom, kK, kDoc}, true},
    {L"Номинальный ток кабеля", {kClass, kBreaker, kOther, kIzol, kRoom, kTrip, kK, kDoc}, false},
    {L"Минимальный ток КЗ", {kClass, kBreaker, kIzol, kRoom, kK, kDoc}, false},
    {L"Ток КЗ", {kClass, kBreaker, kOther, kIzol, kRoom, kK, kDoc}, false},
    {L"Пусковой ток", {kClass, kBreaker, kOther, kKLow, kKHigh, kDoc}, false},
};

const wchar_t* ColumnCaption(Column c) {
  switch (c) {
    case kClass: return L"Класс";
    case kBreaker: return L"Расцепитель";
    case kOther: return L"Другие условия";
    case kIzol: return L"Изоляция";
    case kRoom: return L"Помещ";
    case kTrip: return L"Ток расцеп";
    case kK: return L"K";
    case kKLow: return L"K нижн";
    case kKHigh: return L"K верх";
    case kDoc: return L"Документ";
  }
  return L"";
}

bool IsCoefficient(Column c) { return c == kK || c == kKLow || c == kKHigh; }

// A single coefficient is kept in Kl, which is why kK and kKLow read the same field; Kh appears
// only in a list that has the kKHigh column.
CString CellText(const CCommutSelectKSet& set, Column c) {
  switch (c) {
    case kClass: return set.ClassName;
    case kBreaker: return set.Breaker;
    case kOther: return set.OtherCondition;
    case kIzol: return set.IzolNat;
    case kRoom: return set.RoomType;
    case kTrip: return set.TripCurrent;
    case kK:
    case kKLow: return FormatDouble(set.Kl, 2);
    case kKHigh: return FormatDouble(set.Kh, 2);
    case kDoc: return set.NormDoc;
  }
  return CString();
}

// The edits of the conditions: control, caption for a refusal, decimals shown.
struct EditSpec {
  int id;
  // A pointer to member, applied as this->*member, lets one loop serve every edit.
  double CommutCtrlProperty::*member;
  const wchar_t* caption;
  int decimals;
};

// OnOK checks the fields in this order, so with several bad entries the first one listed here is
// refused first.
const EditSpec kEdits[] = {
    {1747, &CommutCtrlProperty::SafetyFactor, L"Коэффициент запаса", 2},
    {1772, &CommutCtrlProperty::KInomControl, L"КОНТРОЛЬ ПО НОМИНАЛЬНОМУ РАСЧЕТНОМУ ТОКУ", 3},
    {1773, &CommutCtrlProperty::KCableControl, L"КОНТРОЛЬ ПО ДОПУСТИМОМУ ТОКУ КАБЕЛЯ", 3},
    {1775, &CommutCtrlProperty::KStartControl, L"КОНТРОЛЬ ПО ПУСКОВОМУ ТОКУ", 2},
    {1740, &CommutCtrlProperty::SensitivityTime, L"T=", 3},
    {1743, &CommutCtrlProperty::SensitivityK, L"Ном.ток расцепителя < (1/К)*Ток КЗ", 2},
};

struct CheckSpec {
  int id;
  int CommutCtrlProperty::*member;
};

// These checks are not part of DoDataExchange: OnInitDialog sets them and OnOK reads them, so a
// new one needs just a row here.
const CheckSpec kChecks[] = {
    {1357, &CommutCtrlProperty::ExcludeShortControl}, {1354, &CommutCtrlProperty::ExcludeInomControl},
    {1742, &CommutCtrlProperty::STDConsidered},       {1741, &CommutCtrlProperty::LTDConsidered},
    {1750, &CommutCtrlProperty::INSTConsidered},      {1355, &CommutCtrlProperty::ExcludeCableControl},
    {1356, &CommutCtrlProperty::ExcludeStartControl},
};

}  // namespace

// The count must equal the number of RFX calls in DoFieldExchange, so a column added there raises
// it too.
CCommutSelectKSet::CCommutSelectKSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 10; }

void CCommutSelectKSet::DoFieldExchange(CFieldExchange* pFX) {
  // Has to precede the RFX calls, which are then taken as result columns and not as parameters.
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[SelectType]", SelectType, 255);
  RFX_Text(pFX, L"[ClassName]", ClassName, 255);
  RFX_Text(pFX, L"[Breaker]", Breaker, 255);
  RFX_Text(pFX, L"[IzolNat]", IzolNat, 255);
  RFX_Text(pFX, L"[RoomType]", RoomType, 255);
  RFX_Text(pFX, L"[OtherCondition]", OtherCondition, 255);
  RFX_Text(pFX, L"[TripCurrent]", TripCurrent, 255);
  RFX_Double(pFX, L"[Kl]", Kl);
  RFX_Double(pFX, L"[Kh]", Kh);
  RFX_Text(pFX, L"[NormDoc]", NormDoc, 255);
}

// Follows the order of kSpecs and not the numeric one: index 1, the cable list, is control 539.
const int CCalcCommutConditionDialog::kListIds[kListCount] = {541, 539, 543, 544, 542};

CCalcCommutConditionDialog::CCalcCommutConditionDialog(CWnd* pParent)
    : CDialog(IDD_CALC_COMMUT_CONDITION, pParent) {}

// Serves both directions: at opening it attaches m_Lists to their controls and shows the modes, at
// OK it reads the modes back.
void CCalcCommutConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kListCount; ++i) DDX_Control(pDX, kListIds[i], m_Lists[i]);
  // DDX_Radio is given the first button of a group and stores the zero-based position of the
  // checked one, or -1 when none is checked.
  DDX_Radio(pDX, 1744, BreakCapacityMode);
  DDX_Radio(pDX, 1818, SensitivityMode);
  DDX_Radio(pDX, 1816, CableTripCurrent);
  DDX_Radio(pDX, 1686, StartCurrentMode);
  DDX_Check(pDX, 1797, m_bContactHeat);
  DDX_Check(pDX, 558, m_nDetuneFlags[0]);
  DDX_Check(pDX, 1880, m_nDetuneFlags[1]);
  DDX_Check(pDX, 1881, m_nDetuneFlags[2]);
}

BOOL CCalcCommutConditionDialog::OnInitDialog() {
  // Must come first, as it runs DoDataExchange; until then m_Lists have no window to take styles
  // or columns.
  CDialog::OnInitDialog();
  for (int i = 0; i < kListCount; ++i) {
    CListCtrl& list = m_Lists[i];
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    RECT rc;
    list.GetClientRect(&rc);
    const int width = rc.right - rc.left;
    int col = 0;
    for (Column c : kSpecs[i].columns) {
      const int format = kSpecs[i].allCentred || IsCoefficient(c) ? LVCFMT_CENTER : LVCFMT_LEFT;
      // In a client area 600 wide a text column gets 200 and a coefficient 100. The first list,
      // with five text columns and one coefficient, then needs 1100 and scrolls sideways.
      list.InsertColumn(col++, ColumnCaption(c), format, IsCoefficient(c) ? width / 6 : width / 3);
    }
  }
  // After a failed query the lists not yet filled stay empty; the conditions are shown all the same.
  for (int i = 0; i < kListCount; ++i) FillList(i);

  for (const EditSpec& e : kEdits) SetDlgItemText(e.id, FormatDouble(this->*e.member, e.decimals));
  for (const CheckSpec& c : kChecks) CheckDlgButton(c.id, this->*c.member ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Appends the rows of one list, so a second call for the same index would double them. No other
// query may overwrite g_strSQL between the Format and Open, which picks the text up through
// GetDefaultSQL. When Open fails, the user sees the database error and the list stays empty.
void CCalcCommutConditionDialog::FillList(int index) {
  const ListSpec& spec = kSpecs[index];
  g_strSQL.Format(L"SELECT *  FROM \"Аппараты защиты Коэффициенты отстройки\" WHERE SelectType='%s'",
                  SqlText(spec.selectType).GetString());
  CCommutSelectKSet set;
  try {
    set.Open();
  } catch (CDBException* e) {
    // Copied because e->Delete() below frees the exception along with its text.
    CString error = e->m_strError;
    error.TrimRight();
    CString message;
    message.Format(L"Ошибки при подключении к таблице \"Аппараты защиты Коэффициенты отстройки\":%s",
                   error.GetString());
    e->Delete();
    AfxMessageBox(message, MB_OK);
    return;
  }
  CListCtrl& list = m_Lists[index];
  for (; !set.IsEOF(); set.MoveNext()) {
    // The index returned by InsertItem is used for the cells, since a sorting list may put the row
    // somewhere other than the end.
    const int item = list.InsertItem(list.GetItemCount(), L"");
    int col = 0;
    for (Column c : spec.columns) list.SetItemText(item, col++, CellText(set, c));
  }
  set.Close();
}

void CCalcCommutConditionDialog::OnOK() {
  // Every condition is a factor, a multiple or a time above 0 (the controls divide by their K): a comma, an
  // empty field, a text that is no number or a value out of range is refused, so that "1,5" never becomes 1
  // without a word; nothing is taken until every field reads.
  double values[std::size(kEdits)];
  for (std::size_t i = 0; i < std::size(kEdits); ++i) {
    values[i] = this->*kEdits[i].member;
    // Returning here skips CDialog::OnOK, so the dialog stays open for a correction.
    if (!CheckEditNumber(GetDlgItem(kEdits[i].id), kEdits[i].caption, KvDomain::Positive, values[i])) return;
  }
  for (std::size_t i = 0; i < std::size(kEdits); ++i) this->*kEdits[i].member = values[i];
  for (const CheckSpec& c : kChecks) this->*c.member = IsDlgButtonChecked(c.id) == BST_CHECKED ? 1 : 0;
  // Saves the radios and remaining checks through DoDataExchange and closes with IDOK, so it has
  // to follow the validation.
  CDialog::OnOK();
}
