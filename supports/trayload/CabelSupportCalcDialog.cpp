/*
 * Works out how heavily a cable tray is loaded and how full it is, with the dialog's own text
 * fields holding the figures between steps. CabelSupportCalc turns the user's selection into a
 * chain of entity names, and the dialog lists a row for each name. CalcLepSums writes the sums of
 * the selected rows into three fields. A tray or span choice then starts RecalcTrayLoad, which
 * reads the fields back and compares them with the tray's area and permissible load. New sums, or
 * a weight typed over them, therefore reach the report at the next such choice.
 */
#include "supports/trayload/CabelSupportCalcDialog.h"

#include "calculations/loads/LepLength.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/LepCompositionText.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemDatabase.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/trayload/QMaxSet.h"

namespace {

constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kNoData = L"нет данных";
constexpr const wchar_t* kQMaxTable = L"Допустимые нагрузки";
constexpr double kPi = 3.141592653589793;

// A size the catalogue leaves unset counts as missing.
double SetOrZero(double value) { return IsUnset(value) ? 0.0 : value; }

// A connection keeps its outer diameter (mm) in KVE_CONSTRUCTION 41 and its weight per metre (kg/m) in
// KVE_CONSTRUCTION2 39, where drawings of data version 116 on moved it from KVE_CONSTRUCTION 44; 43 and 44
// now hold other sizes. A connection without them weighs nothing and takes no room.
void ReadLepSizes(const ads_name lep, double& weight, double& diameter) {
  // Zeroed first because the results of the reads are not checked: a value that is not found has
  // to count as 0, not as the caller's old number.
  weight = 0;
  diameter = 0;
  GetRealFromExtDic(lep, L"KVE_CONSTRUCTION2", 39, weight);
  GetRealFromExtDic(lep, kConstruction, 41, diameter);
  weight = SetOrZero(weight);
  diameter = SetOrZero(diameter);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCabelSupportCalcDialog, CDialog)
  ON_BN_CLICKED(IDC_TRAYLOAD_SUMS, &CCabelSupportCalcDialog::CalcLepSums)
  ON_BN_CLICKED(IDC_TRAYLOAD_BASE, &CCabelSupportCalcDialog::SelectTrayFromBase)
  ON_LBN_SELCHANGE(IDC_TRAYLOAD_SPANS, &CCabelSupportCalcDialog::OnSpanSelChange)
END_MESSAGE_MAP()

CCabelSupportCalcDialog::CCabelSupportCalcDialog(CWnd* pParent) : CDialog(IDD_CABELSUPPORT_CALC, pParent) {}

void CCabelSupportCalcDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TRAYLOAD_LEPS, m_List);
  DDX_Control(pDX, IDC_TRAYLOAD_SPANS, m_Spans);
}

BOOL CCabelSupportCalcDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetWindowRect(&rect);
  m_List.m_dReferenceWidth = rect.Width();
  const wchar_t* const headings[] = {L"Маркировка", L"Класс", L"Марка", L"Проектируемость",
                                     L"Уд.вес",     L"Диаметр", L"Длина", L"E0", L"E1"};
  // The index of column E0 is kept because each row stores its entity name there; it must be known
  // before FillLepList runs.
  for (int column = 0; column < 9; ++column) {
    int index = 0;
    m_List.InsertColumnByShare(column, headings[column], index, LVCFMT_LEFT, column < 7 ? 5 : 1000, column);
    if (column == 7) m_nE0Column = index;
  }
  for (const wchar_t* span : kTraySpans) m_Spans.AddString(span);
  m_Spans.SetCurSel(0);
  // SetCurSel sends no LBN_SELCHANGE, so OnSpanSelChange does not run here and the first span's
  // text is fetched by hand.
  m_Spans.GetText(0, m_sSpan);
  FillLepList();
  RecalcTrayLoad();
  return TRUE;
}

void CCabelSupportCalcDialog::FillLepList() {
  if (!m_pLepList) return;
  m_List.DeleteAllItems();
  int row = 0;
  for (const resbuf* rb = m_pLepList; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    m_List.InsertItem(row, L" ");
    FillLepListRow(rb->resval.rlname, row++);
  }
}

void CCabelSupportCalcDialog::FillLepListRow(const ads_name lep, int row) {
  CString text;
  GetElemString(lep, L"KVE_DRAW", 2, text);
  m_List.SetItemText(row, 0, text);
  // Emptied before the next read so that the previous column's text cannot carry over.
  text.Empty();
  GetElemString(lep, L"KVE_WHAT", 6, text);
  m_List.SetItemText(row, 1, text);
  text.Empty();
  GetLepCompositionText(lep, true, text);
  m_List.SetItemText(row, 2, text);
  // A connection without the code counts as existing, without weight or diameter.
  short designed = 0;
  GetShortFromExtDic(lep, L"KVE_CONDITION", 68, designed);
  m_List.SetItemText(row, 3, designed != 0 ? L"Проектируемая" : L"Существующая");
  double weight = 0, diameter = 0;
  ReadLepSizes(lep, weight, diameter);
  m_List.SetItemText(row, 4, FormatDouble(weight, 3));
  m_List.SetItemText(row, 5, FormatDouble(diameter, 3));
  const double length = GetLepLength(lep, false, 0, nullptr);
  m_List.SetItemText(row, 6, FormatDouble(length, GetDecimalCountFine(length)));
  // CalcLepSums finds the connection again through this name, not through the row's position in
  // the chain.
  SetENameToListCtrl(&m_List, row, m_nE0Column, lep);
}

// Reads each selected connection from the drawing again instead of using the row's texts, which
// are formatted for display. For example, a single-core connection with five poles, count 2,
// diameter 10 and weight 0.35 adds 0.35 × 5 × 2 = 3.5 kg/m, circles of 78.54 × 10 = 785.4 mm² and
// squares of 100 × 10 = 1000 mm².
void CCabelSupportCalcDialog::CalcLepSums() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбраны линии для получения информации", MB_OK);
    return;
  }
  double weightSum = 0, circles = 0, squares = 0;
  while (pos) {
    const int row = m_List.GetNextSelectedItem(pos);
    ads_name lep;
    GetENameFromListCtrl(&m_List, row, m_nE0Column, lep);
    bool poles[6] = {};
    GetPolusFlags(lep, poles[0], poles[1], poles[2], poles[3], poles[4], poles[5]);
    int k = 0;
    for (bool pole : poles) k += pole ? 1 : 0;
    bool singleCore = false;
    GetBoolFromExtDic(lep, kConstruction, 60, singleCore);
    int count = 1;
    GetIntFromExtDic(lep, kConstruction, 66, count);
    double weight = 0, diameter = 0;
    ReadLepSizes(lep, weight, diameter);
    // The circle is the cable's own cross-section; the square is the box around it, which also
    // counts the gaps between round cables lying side by side.
    double circle = kPi * diameter * diameter / 4, square = diameter * diameter;
    // Single cores lie one per pole.
    if (singleCore) {
      weight *= k;
      circle *= k;
      square *= k;
    }
    weightSum += weight * count;
    circles += circle * count;
    squares += square * count;
  }
  SetDlgItemText(IDC_TRAYLOAD_WEIGHT, FormatDouble(weightSum, 2));
  SetDlgItemText(IDC_TRAYLOAD_CIRCLES, FormatDouble(circles, 2));
  SetDlgItemText(IDC_TRAYLOAD_SQUARES, FormatDouble(squares, 2));
}

void CCabelSupportCalcDialog::SelectTrayFromBase() {
  CTemporaryResourceOverride resources;
  CInsertCabelSupportDialog picker(this);
  picker.m_sBlockName = L"ЛОТОК-2500-400";
  picker.m_sDesignation = L"--";
  picker.m_nPlacementMode = 0;
  picker.m_dAllowanceAbs = 0;
  picker.m_dAllowanceRel = 0;
  // The load curve is not a property the user sets: the chosen row's [LoadCurveName] is taken with it.
  picker.m_CabelSupportChange.m_nTrayTextState = 2;
  // Cancelling returns before any member changes, so the earlier tray, curve and report stand.
  if (picker.DoModal() != IDOK) return;
  m_dTrayWidth = SetOrZero(picker.SizeB1);
  m_dTrayHeight = SetOrZero(picker.SizeH1);
  m_sLoadCurveName = picker.TrayText;
  m_sTrayDatabase = picker.m_sDatabase;
  SetDlgItemText(IDC_TRAYLOAD_AREA, FormatDouble(m_dTrayWidth * m_dTrayHeight, 2));
  RecalcTrayLoad();
}

void CCabelSupportCalcDialog::OnSpanSelChange() {
  const int sel = m_Spans.GetCurSel();
  if (sel >= 0) m_Spans.GetText(sel, m_sSpan);
  RecalcTrayLoad();
}

// Returns 0 when no tray is chosen, the database or table does not open, the curve is unknown or
// the span's cell is NULL. RecalcTrayLoad takes 0 as no data and does not divide by it.
double CCabelSupportCalcDialog::LookUpQMax() {
  if (m_sTrayDatabase.IsEmpty()) return 0;
  CDatabaseEx db;
  if (!OpenCatalogDatabase(m_sTrayDatabase, &db)) return 0;
  double qmax = 0;
  // Open gets no SQL text below, so the recordset takes its statement from g_strSQL through
  // GetDefaultSQL, and this must be set first. The curve name is passed separately, for the
  // question mark.
  g_strSQL = L"SELECT * FROM \"" + SqlName(kQMaxTable) + L"\" WHERE CurveName=?";
  CQMaxSet set(&db);
  set.m_kvParams = {m_sLoadCurveName};
  bool opened = false;
  try {
    opened = set.Open(AFX_DB_USE_DEFAULT_TYPE, nullptr, CRecordset::none) != FALSE;
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Невозможно открыть таблицу \"%s\" :%s", kQMaxTable, e->m_strError.GetString());
    // Execution goes on after the message, so the database is still closed below.
    e->Delete();
    AfxMessageBox(text, MB_OK);
  }
  if (opened) {
    if (!set.IsEOF()) set.GetSpanLoad(m_sSpan, qmax);
    set.Close();
  }
  CloseDatabase(&db);
  return qmax;
}

void CCabelSupportCalcDialog::RecalcTrayLoad() {
  // Clearing first means that an early return leaves no percentages from an earlier tray or span
  // on show.
  for (int id : {IDC_TRAYLOAD_QMAX, IDC_TRAYLOAD_AREA, IDC_TRAYLOAD_LOAD, IDC_TRAYLOAD_FILL_CIRCLES,
                 IDC_TRAYLOAD_FILL_SQUARES})
    SetDlgItemText(id, kNoData);
  if (m_dTrayWidth != 0 && m_dTrayHeight != 0)
    SetDlgItemText(IDC_TRAYLOAD_AREA, FormatDouble(m_dTrayWidth * m_dTrayHeight, 2));
  m_dQMax = LookUpQMax();
  if (m_dQMax != 0) SetDlgItemText(IDC_TRAYLOAD_QMAX, FormatDouble(m_dQMax, 2));
  double weight = 0, circles = 0, squares = 0, area = 0;
  // The first refused field ends the check, so one bad entry brings one message.
  if (!ShownNumber(IDC_TRAYLOAD_WEIGHT, weight) || !ShownNumber(IDC_TRAYLOAD_CIRCLES, circles) ||
      !ShownNumber(IDC_TRAYLOAD_SQUARES, squares) || !ShownNumber(IDC_TRAYLOAD_AREA, area))
    return;
  // A weight of 1.2 against a permissible 30 gives 4 %; circles of 314.16 and squares of 400 in an
  // area of 10000 give 3 % and 4 %.
  if (m_dQMax != 0) SetDlgItemText(IDC_TRAYLOAD_LOAD, FormatDouble(weight / m_dQMax * 100, 0));
  if (area != 0) {
    SetDlgItemText(IDC_TRAYLOAD_FILL_CIRCLES, FormatDouble(circles / area * 100, 0));
    SetDlgItemText(IDC_TRAYLOAD_FILL_SQUARES, FormatDouble(squares / area * 100, 0));
  }
}

bool CCabelSupportCalcDialog::ShownNumber(int nIDC, double& value) {
  CString text;
  GetDlgItemText(nIDC, text);
  text.Trim();
  // The placeholder text is no number, so it has to be caught before KvReadDlgNumber would refuse
  // it.
  if (text.IsEmpty() || text == kNoData) {
    value = 0;
    return true;
  }
  return KvReadDlgNumber(this, nIDC, KvDomain::NonNegative, value);
}

void CabelSupportCalc() {
  CTemporaryResourceOverride resources;
  CCabelSupportCalcDialog dlg;
  ncutPrintf(L"\nУКАЖИТЕ НАБОР СОЕДИНЕНИЙ");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
    return;
  }
  ElemFilterTexts filter;
  filter.group = L"Соединение";
  resbuf* chain = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 1, filter, false, {});
  // Freed before the chain is tested, so both outcomes release the selection set.
  ncedSSFree(ss);
  if (!chain) {
    AfxMessageBox(L"Не выбраны соединения или их ярлыки", MB_OK);
    return;
  }
  dlg.m_pLepList = chain;
  dlg.DoModal();
  FreeRb(chain);
}
