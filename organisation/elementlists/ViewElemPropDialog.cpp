/*
 * Lets the user choose which columns and details the element list shows. OptionsFromSwitches loads
 * the options before the dialog runs, DoDataExchange moves them to and from the controls, and
 * OptionsToSwitches stores them afterwards. The owner-bound boxes bypass this path: they read and
 * write m_pOwner->m_Switches during the exchange itself, so m_pOwner has to be set before the
 * dialog opens for them to work. The help buttons only show a text.
 */
#include "organisation/elementlists/ViewElemPropDialog.h"

#include "organisation/elementlists/ElementsInfoDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/win/WinUser.h"

namespace {

// Hiding does not take a control out of DoDataExchange, so the values behind these pass through
// the dialog unchanged.
const int kHiddenAtInit[] = {IDC_VEP_RECORD, IDC_VEP_CODE, IDC_VEP_SERVICE_FRAME, 1355, 1356, 1357, 1358, 1362, 1363};

// Returns a pointer into sw, valid only as long as sw is. Callers dereference it without a test,
// so every target used in the table needs a case here.
bool* SwitchOf(ElemInfoSwitches& sw, const ViewElemPropBox& box) {
  switch (box.target) {
    case ViewElemPropTarget::Column:
    case ViewElemPropTarget::OwnerColumn: return &sw.on[box.index];
    case ViewElemPropTarget::CoordX: return &sw.coordX;
    case ViewElemPropTarget::CoordY: return &sw.coordY;
    case ViewElemPropTarget::Option1356: return &sw.option1356;
    case ViewElemPropTarget::WithLabels: return &sw.withLabels;
    case ViewElemPropTarget::Control: return &sw.control[box.index];
  }
  return nullptr;
}

// Tells the two storage paths apart; the three loops over the table all use it, so a box is never
// stored both ways.
bool OwnerBound(const ViewElemPropBox& box) {
  return box.target == ViewElemPropTarget::Control || box.target == ViewElemPropTarget::OwnerColumn;
}

void ShowHelp(const wchar_t* text) { AfxMessageBox(text, MB_OK); }

}  // namespace

// Six of the help buttons share one handler because they show the same text.
BEGIN_MESSAGE_MAP(CViewElemPropDialog, CDialog)
    ON_BN_CLICKED(1828, &CViewElemPropDialog::OnHelpControlCurrentChoice)
    ON_BN_CLICKED(1829, &CViewElemPropDialog::OnHelpControlCurrentChoice)
    ON_BN_CLICKED(1830, &CViewElemPropDialog::OnHelpControlCurrentChoice)
    ON_BN_CLICKED(1832, &CViewElemPropDialog::OnHelpControlCurrentChoice)
    ON_BN_CLICKED(1834, &CViewElemPropDialog::OnHelpControlCurrentChoice)
    ON_BN_CLICKED(1835, &CViewElemPropDialog::OnHelpControlCurrentChoice)
    ON_BN_CLICKED(1831, &CViewElemPropDialog::OnHelpControlCurrent)
    ON_BN_CLICKED(1833, &CViewElemPropDialog::OnHelpIsAverage)
    ON_BN_CLICKED(1836, &CViewElemPropDialog::OnHelpIsMax)
    ON_BN_CLICKED(1838, &CViewElemPropDialog::OnHelpIsMaxActual)
    ON_BN_CLICKED(1837, &CViewElemPropDialog::OnHelpInstalledPower)
    ON_BN_CLICKED(1839, &CViewElemPropDialog::OnHelpCalculatedPower)
END_MESSAGE_MAP()

CViewElemPropDialog::CViewElemPropDialog(CWnd* pParent) : CDialog(IDD_VIEW_ELEM_PROP, pParent) {}

// Entries of m_aOptions that belong to owner-bound boxes are skipped and keep whatever they held.
void CViewElemPropDialog::OptionsFromSwitches(const ElemInfoSwitches& sw) {
  // SwitchOf takes a modifiable reference, so the values are read through a copy of the const
  // argument.
  ElemInfoSwitches copy = sw;
  for (int i = 0; i < kViewElemPropBoxCount; ++i)
    if (!OwnerBound(kViewElemPropBoxes[i])) m_aOptions[i] = *SwitchOf(copy, kViewElemPropBoxes[i]) ? 1 : 0;
  m_strRecord = sw.userRecord;
  m_nCode = sw.userCode;
  m_aTags = sw.tags;
  m_aParams = sw.params;
}

// Leaves the owner-bound switches of sw alone. If sw is the list dialog's own set, the values
// stored there during the exchange are therefore not overwritten.
void CViewElemPropDialog::OptionsToSwitches(ElemInfoSwitches& sw) const {
  for (int i = 0; i < kViewElemPropBoxCount; ++i)
    if (!OwnerBound(kViewElemPropBoxes[i])) *SwitchOf(sw, kViewElemPropBoxes[i]) = m_aOptions[i] != 0;
  sw.userRecord = m_strRecord;
  sw.userCode = m_nCode;
  sw.tags = m_aTags;
  sw.params = m_aParams;
}

void CViewElemPropDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kViewElemPropBoxCount; ++i) {
    const ViewElemPropBox& box = kViewElemPropBoxes[i];
    if (!OwnerBound(box)) {
      DDX_Check(pDX, box.id, m_aOptions[i]);
      continue;
    }
    // Without a list dialog there is nothing to bind to, and the box keeps its template state.
    if (!m_pOwner) continue;
    bool* target = SwitchOf(m_pOwner->m_Switches, box);
    // DDX_Check works on an int, so the bool goes through a local. It is written back only when
    // saving; while loading, the owner's switch is just read.
    int value = *target ? 1 : 0;
    DDX_Check(pDX, box.id, value);
    if (pDX->m_bSaveAndValidate) *target = value != 0;
  }
  DDX_Control(pDX, IDC_VEP_RECORD, m_RecordCombo);
  DDX_CBString(pDX, IDC_VEP_RECORD, m_strRecord);
  DDX_Control(pDX, IDC_VEP_CODE, m_CodeEdit);
  // A group code of a record, as the drawing format numbers them.
  DDX_Number(pDX, IDC_VEP_CODE, m_nCode, KvNumberDomain{0.0, 1071.0});
  // The ids of the three tag fields are consecutive, and so are those of the three parameter
  // fields: i = 2 addresses the first id plus 2.
  for (int i = 0; i < 3; ++i) {
    DDX_Control(pDX, IDC_VEP_FIRST_TAG + i, m_TagEdits[i]);
    DDX_Text(pDX, IDC_VEP_FIRST_TAG + i, m_aTags[i]);
    DDX_Control(pDX, IDC_VEP_FIRST_PARAM + i, m_ParamEdits[i]);
    DDX_Text(pDX, IDC_VEP_FIRST_PARAM + i, m_aParams[i]);
  }
}

BOOL CViewElemPropDialog::OnInitDialog() {
  // The base call runs the first data exchange, which attaches the control members and fills the
  // boxes before some of them are hidden.
  CDialog::OnInitDialog();
  for (int id : kHiddenAtInit)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  return TRUE;
}

void CViewElemPropDialog::OnHelpControlCurrentChoice() {
  ShowHelp(L"Признак дублирования одного из номинальных или расчётных токов в отдельную колонку \"I контрольный\" "
           L"для удобства сравнения этих токов для различных элементов\n\n"
           L"Колонка \"I контрольный\" формируется включением признака \"Контрольный ток\"");
}

void CViewElemPropDialog::OnHelpControlCurrent() {
  ShowHelp(L"Признак формирования отдельной колонки \"I контрольный\", в которой дублируется один из номинальных "
           L"или расчётных токов элемента");
}

void CViewElemPropDialog::OnHelpIsAverage() {
  ShowHelp(L"Признак отображения полного(Is) среднего по фазам расчётного тока элемента при номинальном напряжении "
           L"на элементе по результатам расчёта нагрузок");
}

void CViewElemPropDialog::OnHelpIsMax() {
  ShowHelp(L"Признак отображения полного(Is) максимального по фазам расчётного тока элемента при номинальном "
           L"напряжении на элементе по результатам расчёта нагрузок");
}

void CViewElemPropDialog::OnHelpIsMaxActual() {
  ShowHelp(L"Признак отображения полного(Is) максимального по фазам расчётного тока элемента при фактическом "
           L"напряжении на элементе по результатам полного расчёта");
}

void CViewElemPropDialog::OnHelpInstalledPower() {
  ShowHelp(L"Признак отображения суммарной установленной мощности на элементе (Сумма номинальных мощностей "
           L"нагрузок, подключенных к элементу схемы) по результатам расчётов");
}

void CViewElemPropDialog::OnHelpCalculatedPower() {
  ShowHelp(L"Признак отображения суммарной расчётной мощности на элементе (Сумма фазных расчётных мощностей "
           L"нагрузок, подключенных к элементу схемы) по результатам расчётов");
}
