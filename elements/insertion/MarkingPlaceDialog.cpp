/*
 * Edits placement data in a plain dialog and builds that dialog's template.
 * EditMarkingPlacementPlain copies the caller's values into the dialog, runs it and copies them
 * back on IDOK. Between the two, DoDataExchange moves the values between members and controls, and
 * the twenty positions travel as one comma-separated text that is joined before the dialog shows
 * and split when it is saved.
 */
#include "elements/insertion/MarkingPlaceDialog.h"

#include <cwchar>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

// The ids run on from 2180 to 2191, so an entry put in the middle shifts those after it. The
// template and DoDataExchange both use these names and stay in step.
enum {
  IDC_PROFILE = 2180,
  IDC_STEP,
  IDC_OFFSET_X,
  IDC_OFFSET_Y,
  IDC_TEXT_STYLE,
  IDC_TEXT_SIZE,
  IDC_WIDTH_FACTOR,
  IDC_SEPARATOR,
  IDC_MULTI_SEPARATOR,
  IDC_POSITIONS,
  IDC_FIX_COORDINATES,
  IDC_FIX_TEXT,
};

CString JoinPositions(const int (&nums)[20]) {
  CString text;
  for (int i = 0; i < 20; ++i) {
    CString n;
    n.Format(i ? L",%d" : L"%d", nums[i]);
    text += n;
  }
  return text;
}

// The numbers of the text in order; positions the text does not give keep their values.
void SplitPositions(const CString& text, int (&nums)[20]) {
  // The text "3, 25,7" sets position 0 to 3, leaves position 1 alone because 25 is outside 0..19,
  // and sets position 2 to 7. A run of commas and spaces counts as one separator, so ",," does not
  // skip a position. Parsing stops at the first piece that is not a number, and numbers after the
  // twentieth are ignored.
  const wchar_t* p = text.GetString();
  for (int i = 0; i < 20 && *p; ++i) {
    wchar_t* end = nullptr;
    long v = std::wcstol(p, &end, 10);
    if (end == p) break;
    if (v >= 0 && v <= 19) nums[i] = static_cast<int>(v);
    p = end;
    while (*p == L',' || *p == L' ') ++p;
  }
}

}  // namespace

CElemMarkingPlaceDialog::CElemMarkingPlaceDialog(CWnd* pParent) : CDialog(IDD_ELEM_MARKING_PLACE, pParent) {}

BOOL CElemMarkingPlaceDialog::OnInitDialog() {
  // Must come before the base call, which loads the controls through DoDataExchange; otherwise the
  // positions box would open empty.
  m_sPositions = JoinPositions(m_data.BlockPositionNums);
  return CDialog::OnInitDialog();
}

void CElemMarkingPlaceDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PROFILE, m_sProfile);
  DDX_Text(pDX, IDC_STEP, m_data.StepBetweenBlocks);
  DDX_Text(pDX, IDC_OFFSET_X, m_data.TextOffsetX);
  DDX_Text(pDX, IDC_OFFSET_Y, m_data.TextOffsetY);
  DDX_Text(pDX, IDC_TEXT_STYLE, m_data.TextStyle);
  DDX_Text(pDX, IDC_TEXT_SIZE, m_data.TextSize);
  DDX_Text(pDX, IDC_WIDTH_FACTOR, m_data.WidthFactor);
  DDX_Text(pDX, IDC_SEPARATOR, m_data.ValueSeparator);
  DDX_Text(pDX, IDC_MULTI_SEPARATOR, m_data.MultiValueSeparator);
  DDX_Text(pDX, IDC_POSITIONS, m_sPositions);
  DDX_Check(pDX, IDC_FIX_COORDINATES, m_data.FixCoordinates);
  DDX_Check(pDX, IDC_FIX_TEXT, m_data.FixTextProperties);
  // Runs after DDX_Text has fetched the new text, and on saving only; while loading, the numbers
  // are the source and the text the copy.
  if (pDX->m_bSaveAndValidate) SplitPositions(m_sPositions, m_data.BlockPositionNums);
}

bool EditMarkingPlacementPlain(CWnd* parent, const CString& group, const CString& kind, CString& profile,
                               CElemPlacementMarkingData& data) {
  CElemMarkingPlaceDialog dlg(parent);
  dlg.m_sGroup = group;
  dlg.m_sKind = kind;
  dlg.m_sProfile = profile;
  dlg.m_data = data;
  // Leaving here on cancel keeps the caller's profile and data untouched, since the dialog worked
  // on copies.
  if (dlg.DoModal() != IDOK) return false;
  profile = dlg.m_sProfile;
  data = dlg.m_data;
  return true;
}

void AddMarkingPlaceResources(HINSTANCE module) {
  constexpr DWORD kLabel = WS_VISIBLE;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  std::vector<KvDialogItem> items;
  const struct {
    int id;
    const wchar_t* label;
  } edits[] = {{IDC_PROFILE, L"Профиль"},
               {IDC_STEP, L"Шаг между блоками"},
               {IDC_OFFSET_X, L"Смещение по X"},
               {IDC_OFFSET_Y, L"Смещение по Y"},
               {IDC_TEXT_STYLE, L"Текстовый стиль"},
               {IDC_TEXT_SIZE, L"Высота текста"},
               {IDC_WIDTH_FACTOR, L"Степень сжатия"},
               {IDC_SEPARATOR, L"Разделитель значений"},
               {IDC_MULTI_SEPARATOR, L"Разделитель множественных значений"},
               {IDC_POSITIONS, L"Номера позиций текстовых блоков"}};
  // Ten rows of 24 bring y from 10 to 250. The check boxes take 250 and 272, the buttons 300, and
  // the dialog height becomes 332, so a new entry in edits moves everything below it and enlarges
  // the dialog.
  int y = 10;
  for (const auto& e : edits) {
    items.push_back({-1, L"Static", kLabel, e.label, {10, y, 200, y + 16}});
    items.push_back({e.id, L"Edit", kEdit, L"", {210, y, 470, y + 18}});
    y += 24;
  }
  items.push_back({IDC_FIX_COORDINATES, L"Button", kCheck, L"фиксировать координаты", {10, y, 300, y + 16}});
  items.push_back({IDC_FIX_TEXT, L"Button", kCheck, L"фиксировать свойства текста", {10, y + 22, 300, y + 38}});
  y += 50;
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {280, y, 370, y + 22}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отменить", {380, y, 470, y + 22}});
  KvAddDialogTemplate(module, {IDD_ELEM_MARKING_PLACE, L"IDD_ELEM_MARKING_PLACE",
                               L"Размещение и выравнивание справочных записей",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 480, y + 32}, std::move(items)});
}
