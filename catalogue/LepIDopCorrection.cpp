#include "catalogue/LepIDopCorrection.h"

#include <cwchar>

#include "catalogue/KVRecordset.h"
#include "catalogue/ListSelection.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

using namespace KvDialogStyle;
constexpr LPCTSTR kMediaTable = L"Кабели и провода Длительные токи Поправки на температуру среды";
constexpr LPCTSTR kTrenchTable = L"Кабели и провода Длительные токи Поправки на прокладку в траншее";

double TextNumber(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

// Opens a fresh recordset of the table on g_strSQL = sql and hands each row to onRow; an open
// failure is shown with the database's text.
template <class Set, class OnRow>
void ForEachRow(LPCTSTR table, const CString& sql, OnRow onRow) {
  g_strSQL = sql;
  Set set;
  try {
    set.Open();
  } catch (CDBException* e) {
    CString message;
    message.Format(L"Невозможно открыть таблицу \"%s\" :%s", table, e->m_strError.GetString());
    AfxMessageBox(message, MB_OK);
    e->Delete();
    return;
  }
  for (; !set.IsEOF(); set.MoveNext()) onRow(set);
  set.Close();
}

// The documents of the table into the list, each once; the first entry is selected and returned.
template <class Set>
CString FillDocuments(CListBox& docs, LPCTSTR table) {
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\"", table);
  ForEachRow<Set>(table, sql, [&](Set& set) {
    if (docs.FindStringExact(-1, set.NormDoc) < 0) docs.AddString(set.NormDoc);
  });
  CString first;
  if (docs.GetCount() > 0) {
    docs.SetCurSel(0);
    docs.GetText(0, first);
  }
  return first;
}

void SetupList(CListCtrl& list, const std::initializer_list<LPCTSTR>& headings) {
  list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  RECT rect;
  list.GetWindowRect(&rect);
  int width = (rect.right - rect.left) / static_cast<int>(headings.size());
  int column = 0;
  for (LPCTSTR heading : headings) list.InsertColumn(column++, heading, LVCFMT_LEFT, width);
}

// The number in the column of the first selected row; false (with the message) when none is.
bool SelectedFactor(CListCtrl& list, int nColumn, double& dK) {
  const int row = FirstSelectedRowOrAsk(list);
  if (row < 0) return false;
  dK = TextNumber(list.GetItemText(row, nColumn));
  return true;
}
}  // namespace

CLepIDopCorrectionMediaSet::CLepIDopCorrectionMediaSet(CDatabase* pDatabase)
    : CLepTableSet(pDatabase, dynaset, 6) {}

void CLepIDopCorrectionMediaSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[NormDoc]", NormDoc, 255);
  RFX_Text(pFX, L"[Description]", Description, 255);
  RFX_Double(pFX, L"[CalcMediaT]", CalcMediaT);
  RFX_Double(pFX, L"[ConductT]", ConductT);
  RFX_Double(pFX, L"[FactMediaT]", FactMediaT);
  RFX_Double(pFX, L"[K]", K);
}

CLepIDopCorrectionTrenchSet::CLepIDopCorrectionTrenchSet(CDatabase* pDatabase)
    : CLepTableSet(pDatabase, dynaset, 5) {}

void CLepIDopCorrectionTrenchSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[NormDoc]", NormDoc, 255);
  RFX_Text(pFX, L"[Description]", Description, 255);
  RFX_Int(pFX, L"[CabCount]", CabCount);
  RFX_Double(pFX, L"[CabDist]", CabDist);
  RFX_Double(pFX, L"[K]", K);
}

// ---- the combined factor

CLepIDopCorrectionDialog::CLepIDopCorrectionDialog(CWnd* pParent) : CDialog(IDD_LEP_IDOP_CORRECTION, pParent) {}

BEGIN_MESSAGE_MAP(CLepIDopCorrectionDialog, CDialog)
  ON_BN_CLICKED(IDC_CORRECTION_PICK_TEMPERATURE, &CLepIDopCorrectionDialog::OnPickTemperature)
  ON_BN_CLICKED(IDC_CORRECTION_PICK_TRENCH, &CLepIDopCorrectionDialog::OnPickTrench)
END_MESSAGE_MAP()

namespace {
constexpr int kFactorEdits[5] = {IDC_CORRECTION_TEMPERATURE, IDC_CORRECTION_TRENCH, IDC_CORRECTION_TRAYS,
                                 IDC_CORRECTION_BOX, IDC_CORRECTION_PIPE};
}

void CLepIDopCorrectionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 5; ++i) DDX_Control(pDX, kFactorEdits[i], m_Edits[i]);
}

BOOL CLepIDopCorrectionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const double factors[5] = {m_dTemperatureK, m_dTrenchK, m_dTraysK, m_dBoxK, m_dPipeK};
  for (int i = 0; i < 5; ++i) m_Edits[i].SetWindowText(FormatDouble(factors[i], 2));
  return TRUE;
}

void CLepIDopCorrectionDialog::OnOK() {
  // The typed factors are kept with the product, so that reopening shows what formed it.
  // A factor that is no number above 0 is refused with nothing kept.
  double* factors[5] = {&m_dTemperatureK, &m_dTrenchK, &m_dTraysK, &m_dBoxK, &m_dPipeK};
  double typed[5];
  for (int i = 0; i < 5; ++i) {
    typed[i] = *factors[i];
    if (!KvReadDlgNumber(this, kFactorEdits[i], KvDomain::Positive, typed[i])) return;
  }
  double product = 1.0;
  for (int i = 0; i < 5; ++i) product *= *factors[i] = typed[i];
  m_dK = product;
  EndDialog(IDOK);
}

void CLepIDopCorrectionDialog::OnPickTemperature() {
  CLepIDopCorrectionMediaDialog dlg(this);
  dlg.m_strNormDoc = m_strNormDoc;
  dlg.m_dMediaT = m_dMediaT;
  dlg.m_dConductT = m_dConductT;
  if (dlg.DoModal() != IDOK) return;
  m_dTemperatureK = dlg.m_dK;
  m_Edits[0].SetWindowText(FormatDouble(m_dTemperatureK, 2));
}

void CLepIDopCorrectionDialog::OnPickTrench() {
  CLepIDopCorrectionTrenchDialog dlg(this);
  if (dlg.DoModal() != IDOK) return;
  m_dTrenchK = dlg.m_dK;
  m_Edits[1].SetWindowText(FormatDouble(m_dTrenchK, 2));
}

// ---- the temperature factor

CLepIDopCorrectionMediaDialog::CLepIDopCorrectionMediaDialog(CWnd* pParent)
    : CDialog(IDD_LEP_IDOP_CORRECTION_MEDIA, pParent) {}

BEGIN_MESSAGE_MAP(CLepIDopCorrectionMediaDialog, CDialog)
  ON_LBN_SELCHANGE(IDC_CORRECTION_DOCS, &CLepIDopCorrectionMediaDialog::OnDocChange)
  ON_LBN_SELCHANGE(IDC_CORRECTION_CONDUCT_T, &CLepIDopCorrectionMediaDialog::OnConductTChange)
  ON_LBN_SELCHANGE(IDC_CORRECTION_MEDIA_T, &CLepIDopCorrectionMediaDialog::OnMediaTChange)
END_MESSAGE_MAP()

void CLepIDopCorrectionMediaDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CORRECTION_LIST, m_List);
  DDX_Control(pDX, IDC_CORRECTION_DOCS, m_Docs);
  DDX_Control(pDX, IDC_CORRECTION_CONDUCT_T, m_ConductTs);
  DDX_Control(pDX, IDC_CORRECTION_MEDIA_T, m_MediaTs);
}

BOOL CLepIDopCorrectionMediaDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetupList(m_List, {L"Тсреды", L"Кпопр"});
  m_strSelectedDoc = FillDocuments<CLepIDopCorrectionMediaSet>(m_Docs, kMediaTable);
  OnDocChange();
  return TRUE;
}

// The conductor (bConduct) or medium temperatures of the selected document, each once; the entry
// of dValue is selected, else the first, whose number dValue then takes.
void CLepIDopCorrectionMediaDialog::FillTemperatures(CListBox& list, bool bConduct, double& dValue) {
  list.ResetContent();
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\" WHERE NormDoc='%s'", kMediaTable, SqlText(m_strSelectedDoc).GetString());
  ForEachRow<CLepIDopCorrectionMediaSet>(kMediaTable, sql, [&](CLepIDopCorrectionMediaSet& set) {
    double value = bConduct ? set.ConductT : set.CalcMediaT;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      if (TextNumber(text) == value) return;
    }
    list.AddString(FormatDouble(value, 2));
  });
  int row = list.FindStringExact(-1, FormatDouble(dValue, 2));
  if (row < 0 && list.GetCount() > 0) {
    row = 0;
    CString text;
    list.GetText(0, text);
    dValue = TextNumber(text);
  }
  list.SetCurSel(row);
}

void CLepIDopCorrectionMediaDialog::FillFactors() {
  m_List.DeleteAllItems();
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\" WHERE NormDoc='%s' AND CalcMediaT=%f AND ConductT=%f", kMediaTable,
             SqlText(m_strSelectedDoc).GetString(), m_dMediaT, m_dConductT);
  int row = 0;
  ForEachRow<CLepIDopCorrectionMediaSet>(kMediaTable, sql, [&](CLepIDopCorrectionMediaSet& set) {
    m_List.InsertItem(row, FormatDouble(set.FactMediaT, 2));
    m_List.SetItemText(row, 1, FormatDouble(set.K, 2));
    ++row;
  });
}

void CLepIDopCorrectionMediaDialog::OnDocChange() {
  int sel = m_Docs.GetCurSel();
  if (sel >= 0) m_Docs.GetText(sel, m_strSelectedDoc);
  FillTemperatures(m_ConductTs, true, m_dConductT);
  FillTemperatures(m_MediaTs, false, m_dMediaT);
  FillFactors();
}

void CLepIDopCorrectionMediaDialog::OnConductTChange() {
  CString text;
  if (m_ConductTs.GetCurSel() >= 0) m_ConductTs.GetText(m_ConductTs.GetCurSel(), text);
  m_dConductT = TextNumber(text);
  FillFactors();
}

void CLepIDopCorrectionMediaDialog::OnMediaTChange() {
  CString text;
  if (m_MediaTs.GetCurSel() >= 0) m_MediaTs.GetText(m_MediaTs.GetCurSel(), text);
  m_dMediaT = TextNumber(text);
  FillFactors();
}

void CLepIDopCorrectionMediaDialog::OnOK() {
  if (SelectedFactor(m_List, 1, m_dK)) EndDialog(IDOK);
}

// ---- the trench factor

CLepIDopCorrectionTrenchDialog::CLepIDopCorrectionTrenchDialog(CWnd* pParent)
    : CDialog(IDD_LEP_IDOP_CORRECTION_TRENCH, pParent) {}

void CLepIDopCorrectionTrenchDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CORRECTION_DOCS, m_Docs);
  DDX_Control(pDX, IDC_CORRECTION_LIST, m_List);
}

BOOL CLepIDopCorrectionTrenchDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetupList(m_List, {L"Количество ЛЭП", L"Расстояние между ЛЭП", L"Кпопр"});
  m_strSelectedDoc = FillDocuments<CLepIDopCorrectionTrenchSet>(m_Docs, kTrenchTable);
  m_List.DeleteAllItems();
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\" WHERE NormDoc='%s'", kTrenchTable, SqlText(m_strSelectedDoc).GetString());
  int row = 0;
  ForEachRow<CLepIDopCorrectionTrenchSet>(kTrenchTable, sql, [&](CLepIDopCorrectionTrenchSet& set) {
    m_List.InsertItem(row, FormatInt(set.CabCount));
    m_List.SetItemText(row, 1, FormatDouble(set.CabDist, 2));
    m_List.SetItemText(row, 2, FormatDouble(set.K, 2));
    ++row;
  });
  return TRUE;
}

void CLepIDopCorrectionTrenchDialog::OnOK() {
  if (SelectedFactor(m_List, 2, m_dK)) EndDialog(IDOK);
}

// ---- templates

namespace {
constexpr DWORD kSortedList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT;
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
}  // namespace

void AddLepIDopCorrectionResources(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_LEP_IDOP_CORRECTION, L"IDD_LEP_IDOP_CORRECTION", L"Формирование поправочного коэффициента ", kDialog,
       {0, 0, 420, 200},
       {{-1, L"Static", WS_VISIBLE, L"На температуру окружающей среды", {10, 10, 260, 26}},
        {IDC_CORRECTION_TEMPERATURE, L"Edit", kEdit, L"", {270, 10, 350, 26}},
        {IDC_CORRECTION_PICK_TEMPERATURE, L"Button", kPush, L"<<", {360, 10, 400, 26}},
        {-1, L"Static", WS_VISIBLE, L"На прокладку в траншее", {10, 32, 260, 48}},
        {IDC_CORRECTION_TRENCH, L"Edit", kEdit, L"", {270, 32, 350, 48}},
        {IDC_CORRECTION_PICK_TRENCH, L"Button", kPush, L"<<", {360, 32, 400, 48}},
        {-1, L"Static", WS_VISIBLE, L"На прокладку в лотках и кабельростах", {10, 54, 260, 70}},
        {IDC_CORRECTION_TRAYS, L"Edit", kEdit, L"", {270, 54, 350, 70}},
        {-1, L"Static", WS_VISIBLE, L"На прокладку в коробе", {10, 76, 260, 92}},
        {IDC_CORRECTION_BOX, L"Edit", kEdit, L"", {270, 76, 350, 92}},
        {-1, L"Static", WS_VISIBLE, L"На прокладку в трубе", {10, 98, 260, 114}},
        {IDC_CORRECTION_PIPE, L"Edit", kEdit, L"", {270, 98, 350, 114}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {210, 160, 300, 182}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {310, 160, 400, 182}}}});
  KvAddDialogTemplate(
      module,
      {IDD_LEP_IDOP_CORRECTION_MEDIA, L"IDD_LEP_IDOP_CORRECTION_MEDIA", L"Поправка на температуру среды", kDialog,
       {0, 0, 560, 360},
       {{-1, L"Static", WS_VISIBLE, L"Нормативные документы", {10, 10, 180, 24}},
        {IDC_CORRECTION_DOCS, L"ListBox", kSortedList, L"", {10, 26, 180, 120}},
        {-1, L"Static", WS_VISIBLE, L"Длит.доп. температура жил", {190, 10, 360, 24}},
        {IDC_CORRECTION_CONDUCT_T, L"ListBox", kSortedList, L"", {190, 26, 360, 120}},
        {-1, L"Static", WS_VISIBLE, L"Тсреды, для которой определены длительно доп. токи", {370, 10, 550, 24}},
        {IDC_CORRECTION_MEDIA_T, L"ListBox", kSortedList, L"", {370, 26, 550, 120}},
        {-1, L"Static", WS_VISIBLE, L"Поправочные коэффициенты", {10, 128, 360, 142}},
        {IDC_CORRECTION_LIST, L"SysListView32", kReport, L"", {10, 144, 360, 320}},
        {1250, L"Static", WS_VISIBLE, L"Описание", {370, 144, 550, 320}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {360, 328, 450, 350}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {460, 328, 550, 350}}}});
  KvAddDialogTemplate(
      module,
      {IDD_LEP_IDOP_CORRECTION_TRENCH, L"IDD_LEP_IDOP_CORRECTION_TRENCH", L"Поправка на прокладку в траншее", kDialog,
       {0, 0, 480, 300},
       {{-1, L"Static", WS_VISIBLE, L"Нормативный документ", {10, 10, 180, 24}},
        {IDC_CORRECTION_DOCS, L"ListBox", kSortedList & ~LBS_NOTIFY, L"", {10, 26, 180, 120}},
        {IDC_CORRECTION_LIST, L"SysListView32", kReport, L"", {190, 10, 470, 260}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {280, 268, 370, 290}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {380, 268, 470, 290}}}});
}
