#include "reports/journals/MainRecord.h"

#include <cwchar>
#include <initializer_list>
#include <optional>

#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "drawingdata/Texts.h"
#include "drawingdata/UserDictionaries.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/common/StampFill.h"
#include "shell/TemporaryResourceOverride.h"

double g_dMainRecScale = 1.0;

namespace {

const wchar_t* const kScales[] = {L"1:1", L"1:2", L"1:5", L"1:10", L"1:20", L"1:25", L"1:50", L"1:100", L"1:200", L"1:500"};

// One cell of the grid: its record and code, its columns (edges from the right edge, in units) and its rows
// (from the top, 1-based, inclusive).
struct Cell {
  const wchar_t* record;
  int code;
  double left, right;  // distances from the right edge X
  int top, bottom;
};

// Column edges from the right edge X: c1 185-175, c2 175-165, c3 165-155, c4 155-145, c5 145-130,
// c6 130-120; the right part 120-0: the 70-wide area 120-50, k1 50-35, k2 35-20, k3 20-0.
constexpr double C1[] = {185, 175}, C2[] = {175, 165}, C3[] = {165, 155}, C4[] = {155, 145}, C5[] = {145, 130},
                 C6[] = {130, 120}, C12[] = {185, 165}, C34[] = {165, 145}, RIGHT[] = {120, 0}, AREA[] = {120, 50},
                 K1[] = {50, 35}, K2[] = {35, 20}, K3[] = {20, 0}, K123[] = {50, 0};

void Column(std::vector<Cell>& cells, const wchar_t* record, const double (&col)[2], int firstRow,
            std::initializer_list<int> codes) {
  int row = firstRow;
  for (int code : codes) {
    cells.push_back({record, code, col[0], col[1], row, row});
    ++row;
  }
}

std::vector<Cell> CellsOf(int form) {
  std::vector<Cell> c;
  if (form == 3) {
    Column(c, L"ШТАМП11", C1, 1, {1, 2, 3, 4, 6});
    Column(c, L"ШТАМП11", C2, 1, {303, 304, 305, 306, 307});
    Column(c, L"ШТАМП11", C12, 6, {7, 8, 9, 300, 301, 302});
    Column(c, L"ШТАМП12", C3, 1, {1, 2, 3, 4, 6});
    Column(c, L"ШТАМП12", C4, 1, {303, 304, 305, 306, 307});
    Column(c, L"ШТАМП12", C34, 6, {7, 8, 9, 300, 301, 302});
    Column(c, L"ШТАМП13", C5, 1, {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302});
    Column(c, L"ШТАМП14", C6, 1, {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302});
    c.push_back({L"ШТАМП15", 1, RIGHT[0], RIGHT[1], 1, 2});
    c.push_back({L"ШТАМП15", 2, RIGHT[0], RIGHT[1], 3, 5});
    c.push_back({L"ШТАМП15", 3, AREA[0], AREA[1], 6, 8});
    c.push_back({L"ШТАМП15", 4, AREA[0], AREA[1], 9, 11});
    c.push_back({L"ШТАМП15", 6, K1[0], K1[1], 6, 6});
    c.push_back({L"ШТАМП15", 7, K1[0], K1[1], 7, 8});
    c.push_back({L"ШТАМП15", 9, K2[0], K2[1], 6, 6});
    c.push_back({L"ШТАМП15", 300, K2[0], K2[1], 7, 8});
    c.push_back({L"ШТАМП15", 301, K3[0], K3[1], 6, 6});
    c.push_back({L"ШТАМП15", 302, K3[0], K3[1], 7, 8});
    c.push_back({L"ШТАМП15", 8, K123[0], K123[1], 9, 11});
  } else {
    Column(c, L"ШТАМП11", C1, 1, {1, 2, 3});
    Column(c, L"ШТАМП11", C2, 1, {300, 301, 302});
    Column(c, L"ШТАМП11", C12, 4, {4, 6, 7, 8, 9});
    Column(c, L"ШТАМП12", C3, 1, {1, 2, 3});
    Column(c, L"ШТАМП12", C4, 1, {300, 301, 302});
    Column(c, L"ШТАМП12", C34, 4, {4, 6, 7, 8, 9});
    Column(c, L"ШТАМП13", C5, 1, {1, 2, 3, 4, 6, 7, 8, 9});
    Column(c, L"ШТАМП14", C6, 1, {1, 2, 3, 4, 6, 7, 8, 9});
    c.push_back({L"ШТАМП15", 1, RIGHT[0], RIGHT[1], 1, 3});
    c.push_back({L"ШТАМП15", 2, AREA[0], AREA[1], 4, 8});
    c.push_back({L"ШТАМП15", 3, K1[0], K1[1], 4, 4});
    c.push_back({L"ШТАМП15", 4, K1[0], K1[1], 5, 5});
    c.push_back({L"ШТАМП15", 7, K2[0], K2[1], 4, 4});
    c.push_back({L"ШТАМП15", 8, K2[0], K2[1], 5, 5});
    c.push_back({L"ШТАМП15", 9, K3[0], K3[1], 4, 4});
    c.push_back({L"ШТАМП15", 300, K3[0], K3[1], 5, 5});
    c.push_back({L"ШТАМП15", 6, K123[0], K123[1], 6, 8});
  }
  return c;
}

}  // namespace

CInsertMainRecDialog::CInsertMainRecDialog(CWnd* pParent) : CDialog(IDD_INSERT_MAIN_REC, pParent) {}

void CInsertMainRecDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MAIN_REC_FORM3, m_nForm);
  DDX_CBString(pDX, IDC_MAIN_REC_SCALE, m_strScale);
}

BOOL CInsertMainRecDialog::OnInitDialog() {
  if (auto* scales = static_cast<CComboBox*>(GetDlgItem(IDC_MAIN_REC_SCALE)); scales && scales->GetCount() == 0)
    for (const wchar_t* s : kScales) scales->AddString(s);
  CDialog::OnInitDialog();
  return TRUE;
}

void CInsertMainRecDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A scale with no whole number above 0 would draw the title block without size.
  if (!(ReadMainRecScale(m_strScale) > 0)) {
    AfxMessageBox(L"Масштаб должен быть задан в виде 1:N, где N - целое число больше 0", MB_OK);
    return;
  }
  EndDialog(IDOK);
}

double ReadMainRecScale(const CString& text) {
  if (text.GetLength() <= 2) return 0.0;
  const CString rest = text.Mid(2);
  long n = 0;
  for (int i = 0; i < rest.GetLength() && rest[i] >= L'0' && rest[i] <= L'9'; ++i) {
    n = n * 10 + (rest[i] - L'0');
    if (n > 100000000) break;
  }
  return static_cast<double>(n);
}

void InsertMainRecord() {
  CTemporaryResourceOverride resources;
  CInsertMainRecDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  g_dMainRecScale = ReadMainRecScale(dlg.m_strScale);
  const int form = dlg.m_nForm == 0 ? 3 : 5;
  ads_point corner;
  if (GetPointInput(nullptr, L"\nУКАЖИТЕ ПРАВЫЙ НИЖНИЙ УГОЛ ШТАМПА", 0, corner) != RTNORM) return;
  DrawMainRecord({corner[0], corner[1], 0}, form);
}

int DrawMainRecord(const NcGePoint3d& corner, int form) {
  const double s = g_dMainRecScale, X = corner.x, Y = corner.y;
  const double T = Y + (form == 3 ? 55 : 40) * s, L = X - 185 * s;
  auto line = [](double x1, double y1, double x2, double y2) { DrawLine(x1, y1, x2, y2, 256); };
  line(L, T, X, T);
  line(L, T, L, Y);
  line(L, Y, X, Y);
  line(X, Y, X, T);
  const double H = Y + (form == 3 ? 30 : 25) * s;
  for (double d : {175.0, 155.0}) line(X - d * s, T, X - d * s, H);
  for (double d : {165.0, 145.0, 130.0, 120.0}) line(X - d * s, T, X - d * s, Y);
  line(X - 50 * s, H, X - 50 * s, Y);
  for (double d : {35.0, 20.0}) line(X - d * s, H, X - d * s, Y + 15 * s);
  const double leftEnd = X - 120 * s;
  auto left = [&](double up) { line(L, Y + up * s, leftEnd, Y + up * s); };
  auto full = [&](double up) { line(L, Y + up * s, X, Y + up * s); };
  auto right = [&](double up) { line(X - 50 * s, Y + up * s, X, Y + up * s); };
  if (form == 3) {
    left(50), full(45), left(40), left(35), full(30), left(25), right(25), left(20), full(15), left(10), left(5);
  } else {
    left(35), left(30), full(25), left(20), right(20), left(15), right(15), left(10), left(5);
  }
  ads_name dict = {0, 0};
  GetRootDicEntryEName(form == 3 ? kStampF3 : kStampF5, dict);
  for (const Cell& c : CellsOf(form)) {
    const double top = T - (c.top - 1) * 5 * s, bottom = T - c.bottom * 5 * s;
    DrawStampCell(dict, c.record, c.code, std::wstring(c.record) == L"ШТАМП15", X - c.left * s, X - c.right * s, top,
                  bottom);
  }
  return 1;
}

int DrawStampCell(const ads_name dict, const wchar_t* record, int code, bool multiLine, double left, double right,
                  double y1, double y2) {
  CString value;
  if (dict[0] || dict[1]) GetStringFromDic(dict, record, code, value);
  CString text = value;
  double height = 2.5;
  if (const int dollar = value.Find(L'$'); dollar >= 0) {
    text = value.Left(dollar);
    // The height after "$" is a number in drawing units; "2,5" or "abc" is told and the cell keeps 2.5.
    const std::optional<double> typed = KvParseNumberText(value.Mid(dollar + 1));
    if (typed && KvDomain::Positive.Holds(*typed)) {
      height = *typed;
    } else {
      ncutPrintf(L"\nВысота текста \"%ls\" в записи %ls код %d не является числом больше 0: принята 2.5",
                 value.Mid(dollar + 1).GetString(), record, code);
    }
  }
  const NcGePoint3d centre((left + right) / 2, (y1 + y2) / 2, 0);
  const double h = g_dMainRecScale * height;
  if (multiLine) DrawMText(text, centre, right - left, h, 0, 0, false, 0, 256, 5);
  else DrawText(text, centre, h, 0, 0, 256, 2, 1);
  return 1;
}

void AddMainRecordResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_INSERT_MAIN_REC)) return;
  using namespace KvDialogStyle;
  KvAddDialogTemplate(module, {IDD_INSERT_MAIN_REC, L"IDD_INSERT_MAIN_REC", L"Вставка штампа", kDialog, R(0, 0, 220, 110),
                               {{-1, L"Button", kGroupBox, L"Форма основной надписи", R(7, 7, 100, 50)},
                                {IDC_MAIN_REC_FORM3, L"Button", kRadio | WS_GROUP, L"форма 3", R(14, 20, 80, 10)},
                                {IDC_MAIN_REC_FORM5, L"Button", kRadio, L"форма 5", R(14, 35, 80, 10)},
                                {-1, L"Static", kStatic, L"Масштаб", R(115, 10, 50, 10)},
                                {IDC_MAIN_REC_SCALE, L"ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, L"",
                                 R(115, 22, 95, 120)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(90, 88, 60, 14)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(153, 88, 60, 14)}}});
}
