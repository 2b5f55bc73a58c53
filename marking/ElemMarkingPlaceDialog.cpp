#include "marking/ElemMarkingPlaceDialog.h"

#include <cmath>
#include <cwchar>

#include "drawingdata/TextStyles.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kAlignments[] = {L"Вверху слева",   L"Вверху по центру", L"Вверху справа",
                                      L"В середине слева", L"В середине по центру", L"В середине справа",
                                      L"Внизу слева",    L"Внизу по центру",  L"Внизу справа"};

// A step multiple as typed: an integer, nothing after it.
bool ReadMultiple(const CString& text, int& value) {
  const wchar_t* p = text.GetString();
  while (*p == L' ') ++p;
  wchar_t* end = nullptr;
  const long v = std::wcstol(p, &end, 10);
  if (end == p) return false;
  while (*end == L' ') ++end;
  if (*end) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

IMPLEMENT_DYNAMIC(CElemMarkingPlaceDialog, CDialog)

BEGIN_MESSAGE_MAP(CElemMarkingPlaceDialog, CDialog)
  ON_CBN_SELCHANGE(IDC_PROFIL_COMBO, &CElemMarkingPlaceDialog::OnSelchangeProfil)
  ON_BN_CLICKED(IDC_PLACE_APPLY_PROFIL, &CElemMarkingPlaceDialog::OnApplyProfil)
  ON_BN_CLICKED(IDC_PLACE_SAVE_PROFIL, &CElemMarkingPlaceDialog::OnSaveProfil)
  ON_BN_CLICKED(IDC_PLACE_ADD_PROFIL, &CElemMarkingPlaceDialog::OnAddProfil)
  ON_BN_CLICKED(IDC_PLACE_DELETE_PROFIL, &CElemMarkingPlaceDialog::OnDeleteProfil)
END_MESSAGE_MAP()

CElemMarkingPlaceDialog::CElemMarkingPlaceDialog(CWnd* pParent)
    : CDialog(IDD_ELEM_MARKING_PLACE, pParent), m_ProfilSet(&g_db) {
  m_strTableName = kMarkingPlaceTable;
}

CElemMarkingPlaceDialog::~CElemMarkingPlaceDialog() {
  if (m_ProfilSet.IsOpen()) m_ProfilSet.Close();
}

void CElemMarkingPlaceDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_PLACE_UNITS, DistanceUnits);
  DDX_Radio(pDX, IDC_PLACE_BASE_POINT, ObjectBasePoint);
  DDX_Number(pDX, IDC_PLACE_OFFSET_X, TextOffsetX, KvDomain::Finite);
  DDX_Number(pDX, IDC_PLACE_OFFSET_Y, TextOffsetY, KvDomain::Finite);
  // The step's sign gives the direction of the blocks; a step of 0 lays them on one another and is refused
  // before it replaces the step the labels have.
  double step = StepBetweenBlocks;
  DDX_Number(pDX, IDC_PLACE_STEP, step, KvDomain::Finite);
  if (pDX->m_bSaveAndValidate && std::fabs(step) < 1e-9) {
    AfxMessageBox(L"Шаг между текстовыми блоками не может быть равен 0");
    pDX->Fail();
  }
  StepBetweenBlocks = step;
  DDX_Radio(pDX, IDC_PLACE_METHOD, PlacementMethod);
  DDX_Check(pDX, IDC_PLACE_FIX_COORDINATES, FixCoordinates);
  // 0 takes the text style's height and width factor; a negative one would draw the labels unseen.
  DDX_Number(pDX, IDC_PLACE_TEXT_SIZE, TextSize, KvNumberDomain{0.0, 10000.0});
  DDX_Number(pDX, IDC_PLACE_WIDTH_FACTOR, WidthFactor, KvNumberDomain{0.0, 100.0});
  DDX_Radio(pDX, IDC_PLACE_ORIENTATION, TextOrientation);
  // 0: a multiline text without a set width.
  DDX_Number(pDX, IDC_PLACE_TEXT_WIDTH, MTextWidth, KvDomain::NonNegative);
  DDX_Check(pDX, IDC_PLACE_UNDERLINE, UnderlineLines);
  DDX_Text(pDX, IDC_PLACE_MULTI_SEPARATOR, MultiValueSeparator);
  DDX_Text(pDX, IDC_PLACE_VALUE_SEPARATOR, ValueSeparator);
  DDX_Check(pDX, IDC_PLACE_FIX_TEXT, FixTextProperties);
  if (m_Alignment.GetSafeHwnd()) DDX_CBIndex(pDX, IDC_PLACE_ALIGNMENT, TextJustify);
}

BOOL CElemMarkingPlaceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pProfilOwner = this;
  m_ProfilCombo.SubclassDlgItem(IDC_PROFIL_COMBO, this);
  m_StyleList.SubclassDlgItem(IDC_PLACE_STYLE_LIST, this);
  m_StepList.SubclassDlgItem(IDC_PLACE_STEP_LIST, this);
  m_Alignment.SubclassDlgItem(IDC_PLACE_ALIGNMENT, this);

  CRect rect;
  m_StyleList.GetClientRect(&rect);
  int w = rect.Width();
  m_StyleList.SetExtendedStyle(m_StyleList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_StyleList.InsertColumn(0, L"Имя", LVCFMT_CENTER, w / 5 * 2);
  m_StyleList.InsertColumn(1, L"Шрифт", LVCFMT_CENTER, w / 5 * 2);
  m_StyleList.InsertColumn(2, L"Высота", LVCFMT_CENTER, w / 5 / 2);
  m_StyleList.InsertColumn(3, L"К сжатия", LVCFMT_CENTER, w / 5 / 2);
  m_StyleList.InsertColumn(4, L"Наклон", LVCFMT_CENTER, w / 5 / 2);
  m_StyleList.InsertItem(0, kDrawingTextStyle);
  AddTextStyleRows(&m_StyleList);
  SelectStyleRow(TextStyle);

  m_StepList.GetClientRect(&rect);
  w = rect.Width();
  m_StepList.SetExtendedStyle(m_StepList.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_StepList.m_bSortEnabled = false;
  m_StepList.m_EditColumns.RemoveAll();
  m_StepList.m_EditColumns.Add(1);
  m_StepList.InsertColumn(0, L"№ блоков", LVCFMT_CENTER, static_cast<int>(w / 2 / 1.5));
  m_StepList.InsertColumn(1, L"Кратности ед.шага", LVCFMT_CENTER, w / 2);
  for (int i = 0; i < 20; ++i) {
    CString number, multiple;
    number.Format(L"%d", i + 1);
    multiple.Format(L"%d", BlockPositionNums[i]);
    m_StepList.InsertItem(i, number);
    m_StepList.SetItemText(i, 1, multiple);
  }
  m_StepList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

  for (const wchar_t* text : kAlignments) m_Alignment.AddString(text);
  m_Alignment.SetCurSel(TextJustify);

  const CString profile = m_strProfilName;
  LoadProfilList();
  m_ProfilCombo.SetWindowText(profile);
  return TRUE;
}

void CElemMarkingPlaceDialog::SelectStyleRow(const CString& name) {
  int row = 0;
  for (int r = 1; r < m_StyleList.GetItemCount(); ++r)
    if (m_StyleList.GetItemText(r, 0) == name) row = r;
  m_StyleList.SetItemState(-1, 0, LVIS_SELECTED);
  m_StyleList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  m_StyleList.EnsureVisible(row, FALSE);
}

CString CElemMarkingPlaceDialog::SelectedStyle() const {
  POSITION pos = m_StyleList.GetFirstSelectedItemPosition();
  return pos ? m_StyleList.GetItemText(m_StyleList.GetNextSelectedItem(pos), 0) : CString();
}

CString CElemMarkingPlaceDialog::StepMultiplesText() const {
  CString text;
  for (int i = 0; i < m_StepList.GetItemCount(); ++i) text += (i ? L"," : L"") + m_StepList.GetItemText(i, 1);
  return text;
}

void CElemMarkingPlaceDialog::OnOK() {
  if (m_StyleList.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не установлен стиль текста");
    return;
  }
  // Multiples are read strictly: a cell that is no integer keeps the dialog open and changes nothing.
  int multiples[20];
  for (int i = 0; i < 20; ++i) {
    if (ReadMultiple(m_StepList.GetItemText(i, 1), multiples[i])) continue;
    CString message;
    message.Format(L"Кратность единичного шага текстового блока %d должна быть целым числом", i + 1);
    AfxMessageBox(message);
    return;
  }
  if (!UpdateData(TRUE)) return;
  TextStyle = SelectedStyle();
  for (int i = 0; i < 20; ++i) BlockPositionNums[i] = multiples[i];
  BlockNumbersText = StepMultiplesText();
  m_ProfilCombo.GetWindowText(m_strProfilName);
  EndDialog(IDOK);
}

void CElemMarkingPlaceDialog::LoadProfilList() { LoadProfils(m_ProfilSet, ProfilRecord(), m_strElemGroup); }

void CElemMarkingPlaceDialog::OnSelchangeProfil() {
  CMarkingProfilControll::OnSelchangeProfil();
  MoveToSelectedProfil(m_ProfilSet);
}

void CElemMarkingPlaceDialog::OnApplyProfil() {
  if (!IsProfilSelected()) return;
  m_ProfilSet.GetPlacement(*this);
  SelectStyleRow(m_ProfilSet.TextStyle);
  m_Alignment.SetCurSel(TextJustify);
  // A profile without a step list leaves the rows as they are.
  const CString& list = m_ProfilSet.BlockNumbersText;
  int row = 0, start = 0;
  for (; !list.IsEmpty() && row < m_StepList.GetItemCount(); ++row) {
    const int comma = list.Find(L',', start);
    m_StepList.SetItemText(row, 1, comma < 0 ? list.Mid(start) : list.Mid(start, comma - start));
    if (comma < 0) break;
    start = comma + 1;
  }
  UpdateData(FALSE);
}

void CElemMarkingPlaceDialog::SetProfilFromData() {
  TextStyle = SelectedStyle();
  UpdateData(TRUE);
  m_ProfilSet.SetPlacement(*this);
  m_ProfilSet.BlockNumbersText = StepMultiplesText();
}

void CElemMarkingPlaceDialog::WriteProfil(bool started) {
  if (!started) return;
  SetProfilFromData();
  EndProfilUpdate(m_ProfilSet);
  LoadProfilList();
}

// A refused field stops a save or an add before any question, so no record is begun on bad input.
void CElemMarkingPlaceDialog::OnSaveProfil() {
  if (UpdateData(TRUE)) WriteProfil(BeginChangeProfil(m_ProfilSet, ProfilRecord(), m_strElemGroup));
}

void CElemMarkingPlaceDialog::OnAddProfil() {
  if (UpdateData(TRUE)) WriteProfil(BeginNewProfil(m_ProfilSet, ProfilRecord(), m_strElemGroup));
}

void CElemMarkingPlaceDialog::OnDeleteProfil() {
  if (DeleteSelectedProfil(m_ProfilSet)) LoadProfilList();
}

bool EditMarkingPlacement(CWnd* parent, const CString& group, const CString& kind, const CStringArray& groupKinds,
                          CString& profile, CElemPlacementMarkingData& data) {
  CTemporaryResourceOverride resources;
  CElemMarkingPlaceDialog dlg(parent);
  static_cast<CElemPlacementMarkingData&>(dlg) = data;
  dlg.m_strElemGroup = group;
  dlg.m_strCurrentKind = kind;
  for (INT_PTR i = 0; i < groupKinds.GetSize(); ++i) dlg.AddGroupKind(groupKinds[i]);
  dlg.m_strProfilName = profile;
  if (dlg.DoModal() != IDOK) return false;
  data = dlg;
  profile = dlg.m_strProfilName;
  return true;
}
