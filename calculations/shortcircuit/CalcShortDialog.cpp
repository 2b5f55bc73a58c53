#include "calculations/shortcircuit/CalcShortDialog.h"

#include "drawingdata/EntityChecks.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kCurrentKinds[24] = {
    L"3-фазный металлический на входе",
    L"3-фазный металлический на выходе",
    L"3-фазный металлический в точке",
    L"3-фазный дуговой на входе",
    L"3-фазный дуговой на выходе",
    L"3-фазный дуговой в точке",
    L"2-фазный металлический на входе",
    L"2-фазный металлический на выходе",
    L"2-фазный металлический в точке",
    L"2-фазный дуговой на входе",
    L"2-фазный дуговой на выходе",
    L"2-фазный дуговой в точке",
    L"1-фазный (через N) металлический на входе",
    L"1-фазный (через N) металлический на выходе",
    L"1-фазный (через N) металлический в точке",
    L"1-фазный (через N) дуговой на входе",
    L"1-фазный (через N) дуговой на выходе",
    L"1-фазный (через N) дуговой в точке",
    L"1-фазный (через PE) металлический на входе",
    L"1-фазный (через PE) металлический на выходе",
    L"1-фазный (через PE) металлический в точке",
    L"1-фазный (через PE) дуговой на входе",
    L"1-фазный (через PE) дуговой на выходе",
    L"1-фазный (через PE) дуговой в точке",
};

// Link current blocks as the phase list shows them.
enum { kInMetal = 0, kInArc = 1, kOutMetal = 2, kOutArc = 3 };

// One (current, heated resistance, temperature) triple of the phase list: its titles, block and fault kind.
struct Triple {
  const wchar_t* titles[3];
  int block, kind;
};

const Triple kPhaseTriples[] = {
    {{L"I3вх", L"R1/I3вх", L"T/I3вх"}, kInMetal, kFaultThree},
    {{L"I3вых", L"R1/I3вых", L"T/I3вых"}, kOutMetal, kFaultThree},
    {{L"I2вх", L"R1/I2вх", L"T/I2вх"}, kInMetal, kFaultTwo},
    {{L"I2вых", L"R1/I2вых", L"T/I2вых"}, kOutMetal, kFaultTwo},
    {{L"I3вхДуг", L"R1/I3вхДуг", L"T/I3вхДуг"}, kInArc, kFaultThree},
    {{L"I3выхДуг", L"R1/I3выхДуг", L"T/I3выхДуг"}, kOutArc, kFaultThree},
    {{L"I2вхДуг", L"R1/I2вхДуг", L"T/I2вхДуг"}, kInArc, kFaultTwo},
    {{L"I2выхДуг", L"R/I2выхДуг", L"T/I2выхДуг"}, kOutArc, kFaultTwo},
};
const Triple kSingleTriples[] = {
    {{L"I1Nвх", L"R1/I1Nвх", L"T/I1Nвх"}, kInMetal, kFaultPhaseN},
    {{L"I1Nвых ", L"R1/I1Nвых", L"T/I1Nвых"}, kOutMetal, kFaultPhaseN},
    {{L"I1NвхДуг", L"R1/I1NвхДуг", L"T/I1NвхДуг"}, kInArc, kFaultPhaseN},
    {{L"I1NвыхДуг", L"R1/I1NвыхДуг", L"T/I1NвыхДуг"}, kOutArc, kFaultPhaseN},
    {{L"I1Gвх", L"R1/I1Gвх", L"T/I1Gвх"}, kInMetal, kFaultPhasePE},
    {{L"I1Gвых", L"R1/I1Gвых", L"T/I1Gвых"}, kOutMetal, kFaultPhasePE},
    {{L"I1GвхДуг", L"R1/I1GвхДуг", L"T/I1GвхДуг"}, kInArc, kFaultPhasePE},
    {{L"I1GвыхДуг", L"R1/I1GвыхДуг", L"T/I1GвыхДуг"}, kOutArc, kFaultPhasePE},
};

// Link places of the return paths: conductor resistance and heated conductor resistance.
constexpr int kPlaceN = 1, kPlacePE = 2, kPlaceLoopN = 3, kPlaceLoopPE = 4;
constexpr int kHeatN = 4, kHeatPE = 5;

CString Milliohms(double ohms) { return FormatDouble(ohms * 1000.0, 3); }
CString Whole(double value) { return FormatDouble(value, 0); }

int ListWidth(const CListCtrl& list) {
  CRect rect;
  list.GetClientRect(&rect);
  return rect.Width();
}

void PrepareList(CListCtrl& list) {
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

// The first column is centred, the others left-aligned.
void AddColumn(CListCtrl& list, const wchar_t* title, int width) {
  const int column = list.GetHeaderCtrl() ? list.GetHeaderCtrl()->GetItemCount() : 0;
  list.InsertColumn(column, title, column == 0 ? LVCFMT_CENTER : LVCFMT_LEFT, width);
}

void AddNameColumns(CListCtrl& list, int width) {
  for (const wchar_t* title : {L"Обозн.", L"Вид", L"Класс"}) AddColumn(list, title, width);
}

int AddRow(CListCtrl& list, const wchar_t* designation, const wchar_t* subKind, const wchar_t* type) {
  const int row = list.InsertItem(list.GetItemCount(), designation);
  list.SetItemText(row, 1, subKind);
  list.SetItemText(row, 2, type);
  return row;
}

void FillPhaseList(CListCtrl& list, const ShortChainLinkRec* link) {
  for (; link; link = link->next) {
    const int row = AddRow(list, link->Designation, link->SubKind, link->Type);
    int column = 3;
    list.SetItemText(row, column++, Milliohms(link->R[0]));
    list.SetItemText(row, column++, Milliohms(link->X[0]));
    auto triple = [&](const Triple& t) {
      list.SetItemText(row, column++, Whole(link->I[t.block][t.kind]));
      list.SetItemText(row, column++, Milliohms(link->RHeat[t.block][t.kind]));
      list.SetItemText(row, column++, Whole(link->EndTemperature[t.block][t.kind]));
    };
    for (const Triple& t : kPhaseTriples) triple(t);
    list.SetItemText(row, column++, Milliohms(link->X[kPlaceLoopN]));
    list.SetItemText(row, column++, Milliohms(link->X[kPlaceLoopPE]));
    for (const Triple& t : kSingleTriples) triple(t);
  }
}

// The neutral or protective list: the conductor's resistance, the single-phase current at the input
// (metallic), the conductor's resistance heated by it and the end temperature.
void FillReturnList(CListCtrl& list, const ShortChainLinkRec* link, int place, int heated, int kind) {
  for (; link; link = link->next) {
    const int row = AddRow(list, link->Designation, link->SubKind, link->Type);
    list.SetItemText(row, 3, Milliohms(link->R[place]));
    list.SetItemText(row, 4, Whole(link->I[kInMetal][kind]));
    list.SetItemText(row, 5, Milliohms(link->RHeat[kInMetal][heated]));
    list.SetItemText(row, 6, Whole(link->EndTemperature[kInMetal][kind]));
  }
}

void AddReturnColumns(CListCtrl& list, const wchar_t* r, const wchar_t* i, const wchar_t* heated, const wchar_t* t) {
  const int width = ListWidth(list);
  AddNameColumns(list, width / 3);
  for (const wchar_t* title : {r, i, heated, t}) AddColumn(list, title, width / 6);
}

int FirstSelected(const CListCtrl& list) {
  POSITION pos = list.GetFirstSelectedItemPosition();
  return pos ? list.GetNextSelectedItem(pos) : -1;
}

}  // namespace

const wchar_t* ShortCurrentKindText(int item) { return item >= 0 && item < 24 ? kCurrentKinds[item] : L""; }

BEGIN_MESSAGE_MAP(CCalcShortDialog, CDialog)
  ON_NOTIFY(NM_CLICK, IDC_SHORT_ELEMS, &CCalcShortDialog::OnClickElems)
  ON_NOTIFY(NM_CLICK, IDC_SHORT_SOURCES, &CCalcShortDialog::OnClickSources)
  ON_BN_CLICKED(IDC_SHORT_TO_TABLE, &CCalcShortDialog::OnToTable)
END_MESSAGE_MAP()

CCalcShortDialog::CCalcShortDialog(CWnd* pParent) : CDialog(IDD_CALC_SHORT, pParent) {}

CCalcShortDialog::~CCalcShortDialog() = default;

void CCalcShortDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SHORT_ELEMS, m_ElemList);
  DDX_Control(pDX, IDC_SHORT_SOURCES, m_SourceList);
  DDX_Control(pDX, IDC_SHORT_PHASE_LINKS, m_PhaseList);
  DDX_Control(pDX, IDC_SHORT_NEUTRAL_LINKS, m_NeutralList);
  DDX_Control(pDX, IDC_SHORT_PROTECTIVE_LINKS, m_ProtectiveList);
  DDX_Control(pDX, IDC_SHORT_CURRENTS, m_CurrentKinds);
}

BOOL CCalcShortDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  PrepareList(m_PhaseList);
  const int phaseWidth = ListWidth(m_PhaseList) / 7;
  AddNameColumns(m_PhaseList, phaseWidth);
  AddColumn(m_PhaseList, L"R1", phaseWidth);
  AddColumn(m_PhaseList, L"X1 ", phaseWidth);
  for (const Triple& t : kPhaseTriples)
    for (const wchar_t* title : t.titles) AddColumn(m_PhaseList, title, phaseWidth);
  AddColumn(m_PhaseList, L"X Ф-N", phaseWidth);
  AddColumn(m_PhaseList, L"X Ф-G", phaseWidth);
  for (const Triple& t : kSingleTriples)
    for (const wchar_t* title : t.titles) AddColumn(m_PhaseList, title, phaseWidth);

  PrepareList(m_NeutralList);
  AddReturnColumns(m_NeutralList, L"RN", L"I1Nвх", L"RN/I1Nвх", L"T/I1Nвх");
  PrepareList(m_ProtectiveList);
  AddReturnColumns(m_ProtectiveList, L"RG", L"I1Gвх", L"RG/I1Gвх", L"T/I1Gвх");

  PrepareList(m_ElemList);
  const int elemWidth = ListWidth(m_ElemList);
  AddNameColumns(m_ElemList, elemWidth / 6);
  AddColumn(m_ElemList, L"Статус", elemWidth / 6);
  AddColumn(m_ElemList, L"E0", elemWidth / 1000);
  AddColumn(m_ElemList, L"E1", elemWidth / 1000);

  PrepareList(m_SourceList);
  const int sourceWidth = ListWidth(m_SourceList);
  AddNameColumns(m_SourceList, sourceWidth / 5);
  AddColumn(m_SourceList, L"E0", sourceWidth / 1000);
  AddColumn(m_SourceList, L"E1", sourceWidth / 1000);

  for (const wchar_t* text : kCurrentKinds) m_CurrentKinds.AddString(text);

  for (const ShortElemRec* e = m_pShortElems; e; e = e->next) {
    const int row = AddRow(m_ElemList, e->Designation, e->SubKind, e->Type);
    SetENameToListCtrl(&m_ElemList, row, 4, e->Elem);
  }
  return TRUE;
}

const ShortElemRec* CCalcShortDialog::FindSelectedElem() const {
  for (const ShortElemRec* e = m_pShortElems; e; e = e->next)
    if (IsEqualEName(e->Elem, m_SelectedElem)) return e;
  return nullptr;
}

const ShortSourceChainRec* CCalcShortDialog::FindSelectedChain() const {
  const ShortElemRec* elem = FindSelectedElem();
  const ShortSourceChainRec* chain = elem ? elem->Chains : nullptr;
  while (chain && !IsEqualEName(chain->Source, m_SelectedSource)) chain = chain->next;
  return chain;
}

void CCalcShortDialog::OnClickElems(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  GetENameFromListCtrl(&m_ElemList, FirstSelected(m_ElemList), 4, m_SelectedElem);
  m_SourceList.DeleteAllItems();
  const ShortElemRec* elem = FindSelectedElem();
  if (!elem) return;
  for (const ShortSourceChainRec* c = elem->Chains; c; c = c->next) {
    const int row = AddRow(m_SourceList, c->SourceDesignation, c->SourceSubKind, c->SourceType);
    SetENameToListCtrl(&m_SourceList, row, 3, c->Source);
  }
}

void CCalcShortDialog::OnClickSources(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  GetENameFromListCtrl(&m_SourceList, FirstSelected(m_SourceList), 3, m_SelectedSource);
  m_PhaseList.DeleteAllItems();
  m_NeutralList.DeleteAllItems();
  m_ProtectiveList.DeleteAllItems();
  const ShortSourceChainRec* chain = FindSelectedChain();
  if (!chain) return;
  FillPhaseList(m_PhaseList, chain->PhaseLinks);
  FillReturnList(m_NeutralList, chain->NeutralLinks, kPlaceN, kHeatN, kFaultPhaseN);
  FillReturnList(m_ProtectiveList, chain->ProtectiveLinks, kPlacePE, kHeatPE, kFaultPhasePE);
}

void CCalcShortDialog::OnToTable() {
  const int item = m_CurrentKinds.GetCurSel();
  if (item == LB_ERR) {
    AfxMessageBox(L"Не выбран ток КЗ из списка");
    return;
  }
  // The report is of one element's current from one source: both rows must be chosen.
  if (!FindSelectedElem()) {
    AfxMessageBox(L"Не выбран элемент с КЗ из списка");
    return;
  }
  if (!FindSelectedChain()) {
    AfxMessageBox(L"Не выбран источник питания из списка");
    return;
  }
  EndDialog(kShortReportResult + item);
}

void AddCalcShortResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_CALC_SHORT)) return;
  constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  KvAddDialogTemplate(
      module,
      {IDD_CALC_SHORT, L"IDD_CALC_SHORT", L"Результаты расчётов токов КЗ",
       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 840, 620},
       {{-1, L"Static", kText, L"Элементы", {10, 8, 300, 22}},
        {IDC_SHORT_ELEMS, L"SysListView32", kReport, L"", {10, 24, 410, 170}},
        {-1, L"Static", kText, L"ИП, АД, СД", {430, 8, 830, 22}},
        {IDC_SHORT_SOURCES, L"SysListView32", kReport, L"", {430, 24, 830, 170}},
        {-1, L"Static", kText, L"Фазные цепи", {10, 178, 300, 192}},
        {IDC_SHORT_PHASE_LINKS, L"SysListView32", kReport, L"", {10, 194, 830, 320}},
        {-1, L"Static", kText, L"Цепи через N-полюс", {10, 328, 300, 342}},
        {IDC_SHORT_NEUTRAL_LINKS, L"SysListView32", kReport, L"", {10, 344, 410, 460}},
        {-1, L"Static", kText, L"Цепи через РЕ-полюс", {430, 328, 830, 342}},
        {IDC_SHORT_PROTECTIVE_LINKS, L"SysListView32", kReport, L"", {430, 344, 830, 460}},
        {-1, L"Static", kText, L"Токи для отображения в таблицах", {10, 468, 410, 482}},
        {IDC_SHORT_CURRENTS, L"ListBox", kList, L"", {10, 484, 410, 610}},
        {IDC_SHORT_TO_TABLE, L"Button", kPush, L"Выйти и отобразить результаты в таблице", {430, 560, 720, 582}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выйти", {730, 560, 830, 582}}}});
}
