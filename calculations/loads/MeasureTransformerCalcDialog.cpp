/*
 * Checks each selected current transformer for heating by the working current, heating by a short
 * circuit and the peak current, one list row for each. Opening the dialog sets up the columns and
 * then computes the rows from the elements' records, the norm table and the cable check services.
 * The entity name kept in a row leads back to its element, so an edited transformer is computed
 * again in the same row. Printing takes its texts from the list, not from a new calculation.
 */
#include "calculations/loads/MeasureTransformerCalcDialog.h"

#include <cmath>

#include "calculations/loads/CableCheckServices.h"
#include "calculations/loads/CheckCommand.h"
#include "calculations/loads/LoadsResources.h"
#include "calculations/loads/MeasureTransformeI1MaxWorkSet.h"
#include "calculations/loads/PolusValues.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemDatabase.h"
#include "elements/insertion/SchemeElemAux.h"
#include "elements/supply/VarSchemeCommands.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The order is that of the column table in OnInitDialog, so a new column goes into both at the
// same place.
enum Column {
  kName, kSeria, kProject, kIDesign, kI1, kI1MaxTable, kDocMax, kOverload, kDocOverload, kI1Max, kHeating, kIk,
  kMain, kTMain, kReserve, kTReserve, kI1s, kITermMain, kITermReserve, kThermal, kIPeak, kIDyn, kE0, kE1,
  kDynamic, kColumns
};

const wchar_t* Verdict(bool passed) { return passed ? L"Выполнено" : L"Не выполнено"; }

// The largest working current of the norm table for the rated current; i1 when the table gives none. The
// table cell is shown only when the table opened.
double LookUpI1Max(const ads_name transformer, double i1, const CString& normDoc, CString& cell) {
  double i1max = i1;
  CDatabaseEx db;
  if (!OpenElemDatabase(transformer, &db)) return i1max;
  // Must be set before Open, as the recordset returns this global as its default query. The norm
  // document is its one parameter.
  g_strSQL = L"SELECT * FROM \"Наибольшие рабочие токи\" WHERE NormDoc=?";
  CMeasureTransformeI1MaxWorkSet set(&db);
  set.m_kvParams = {normDoc};
  bool opened = false;
  // A failed opening ends here with a message, and the calculation goes on with the rated current.
  try {
    opened = set.Open(AFX_DB_USE_DEFAULT_TYPE, nullptr, CRecordset::none) != FALSE;
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Невозможно открыть таблицу \"Наибольшие рабочие токи\" :%s", e->m_strError.GetString());
    // An MFC exception caught by pointer is released with Delete, after its text has been used.
    e->Delete();
    AfxMessageBox(text, MB_OK);
  }
  if (opened) {
    if (!set.GetI1MaxWork(i1, i1max)) {
      i1max = i1;
      ncutPrintf(L"\nВ таблице \"Наибольшие рабочие токи\" невозможно найти значение первичного тока %s",
                 FormatDouble(i1, 2).GetString());
    }
    // Also reached when the table has no value; the cell then shows the rated current.
    cell = FormatDouble(i1max, 2);
    set.Close();
  }
  CloseDatabase(&db);
  return i1max;
}

}  // namespace

CMeasureTransformerCalcDialog::CMeasureTransformerCalcDialog(CWnd* pParent)
    : CDialog(IDD_MEASURE_TRANSFORMER_CALC, pParent) {}

BEGIN_MESSAGE_MAP(CMeasureTransformerCalcDialog, CDialog)
  ON_BN_CLICKED(IDC_CHECK_REDACT, &CMeasureTransformerCalcDialog::OnRedact)
  ON_BN_CLICKED(IDC_CHECK_PRINT, &CMeasureTransformerCalcDialog::OnPrint)
END_MESSAGE_MAP()

void CMeasureTransformerCalcDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CHECK_LIST, m_List);
}

BOOL CMeasureTransformerCalcDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const CheckColumn columns[kColumns] = {
      {L"Имя", LVCFMT_CENTER, 2},
      {L"Серия", LVCFMT_LEFT, 2},
      {L"Проект", LVCFMT_LEFT, 3},
      {L"Iрасч,А", LVCFMT_LEFT, 1},
      {L"I1 номинальный,А", LVCFMT_LEFT, 1},
      {L"I1 наибольший рабочий,А", LVCFMT_LEFT, 1},
      {L"Документ по наибольшему току", LVCFMT_LEFT, 1},
      {L"Перегрузка в авар.режиме,%", LVCFMT_LEFT, 1},
      {L"Документ по перегрузке", LVCFMT_LEFT, 1},
      {L"I1макс.результ,А", LVCFMT_LEFT, 1},
      {L"Выбор по нагреву", LVCFMT_LEFT, 5},
      {L"Iкз действ,кА", LVCFMT_LEFT, 1},
      {L"Осн.защита", LVCFMT_LEFT, 1},
      {L"tосн,с", LVCFMT_LEFT, 1},
      {L"Рез.защита", LVCFMT_LEFT, 1},
      {L"tрез,с", LVCFMT_LEFT, 1},
      {L"Iкз.норм./1c,кА", LVCFMT_LEFT, 1},
      {L"Iкз.норм./tосн,кА", LVCFMT_LEFT, 1},
      {L"Iкз.норм./tрез,кА", LVCFMT_LEFT, 1},
      {L"Состояние выбора", LVCFMT_LEFT, 5},
      {L"Iкз ударн,кА", LVCFMT_LEFT, 1},
      {L"Iкз.норм.ударн,кА", LVCFMT_LEFT, 1},
      {L"E0", LVCFMT_CENTER, 0},
      {L"E1", LVCFMT_CENTER, 0},
      {L"Состояние выбора", LVCFMT_LEFT, 5}};
  InsertCheckColumns(m_List, columns, kColumns);
  FillTransformerList();
  return TRUE;
}

void CMeasureTransformerCalcDialog::FillTransformerList() {
  int row = 0;
  for (const resbuf* rb = m_pElemList; rb; rb = rb->rbnext) {
    // Other items of the chain are passed over without using up a row number.
    if (rb->restype != RTENAME) continue;
    // The row has to exist before its cells can be set.
    m_List.InsertItem(row, L"  ");
    CalcTransformerRow(row++, rb->resval.rlname);
  }
}

void CMeasureTransformerCalcDialog::CalcTransformerRow(int row, const ads_name ta) {
  auto cell = [&](int column, const CString& text) { m_List.SetItemText(row, column, text); };
  // The row may be computed again after an edit, and some cells below are written only in certain
  // cases, so old texts are cleared first.
  for (int column = 0; column < kColumns; ++column) cell(column, CString());
  CString text;
  GetElemString(ta, L"KVE_DRAW", 2, text);
  cell(kName, text);
  // Emptied so that the designation cannot appear as the series when nothing is read.
  text.Empty();
  GetElemString(ta, L"KVE_WHAT", 302, text);
  cell(kSeria, text);
  bool project = false;
  GetBoolFromExtDic(ta, L"KVE_CONDITION", 68, project);
  cell(kProject, project ? L"проектируемый," : L"НЕпроектируемый,");
  const double design = GetMaxPolusValue(ta);
  cell(kIDesign, FormatDouble(design, 2));
  double i1 = 0;
  GetElemReal(ta, L"KVE_ELECTRICAL_CHAR", 44, i1);
  cell(kI1, FormatDouble(i1, 2));
  CString docMax, docOverload;
  GetElemString(ta, L"KVE_CONDITION", 1, docMax);
  GetElemString(ta, L"KVE_CONDITION", 2, docOverload);
  cell(kDocMax, docMax);
  cell(kDocOverload, docOverload);

  CString tableCell;
  const double i1max = LookUpI1Max(ta, i1, docMax, tableCell);
  cell(kI1MaxTable, tableCell);
  cell(kI1Max, FormatDouble(i1max, 2));

  // The fault of the largest output current gives the number of its faulted phases.
  short phases = 0;
  const double ik = GetCableCheckServices().GetOutputShortCurrent(ta, phases);
  // The service gives amperes while the limits below are in kA: 12500 is shown as 12.5.
  cell(kIk, FormatDouble(ik / 1000.0, 2));

  CheckProtection protections[2];
  GetCheckProtections(ta, ik, phases, protections);
  // Place 0 is the main protection and place 1 the reserve one, as in term below.
  const double times[2] = {protections[0].time, protections[1].time};
  cell(kMain, protections[0].device);
  cell(kTMain, protections[0].timeText);
  cell(kReserve, protections[1].device);
  cell(kTReserve, protections[1].timeText);

  double i1s = 0, idyn = 0;
  GetElemReal(ta, L"KVE_ELECTRICAL_CHAR", 145, i1s);
  GetElemReal(ta, L"KVE_ELECTRICAL_CHAR", 146, idyn);
  cell(kI1s, FormatDouble(i1s, 1));
  double term[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    // The rated current holds for 1 s, and equal heat means equal current squared times time, so
    // the limit for t seconds is i1s divided by the root of t: 40 kA gives 20 kA at 4 s and 80 kA
    // at 0.25 s. Without a rated current or a time there is no division, the limit stays 0 and its
    // cell empty.
    if (i1s != 0 && times[i] != 0) {
      term[i] = i1s / std::sqrt(times[i]);
      cell(i == 0 ? kITermMain : kITermReserve, FormatDouble(term[i], 2));
    }
  }
  const double peak = GetCableCheckServices().GetOutputPeakCurrent(ta) / 1000.0;
  cell(kIPeak, FormatDouble(peak, 2));
  cell(kIDyn, FormatDouble(idyn, 1));
  // OnRedact uses this same column to find the element of a row, so it is filled again after the
  // clearing above.
  SetENameToListCtrl(&m_List, row, kE0, ta);

  // The verdicts compare unrounded values, and strictly: a largest current of 400 A passes for a
  // design current of 380 A but not for 400 A.
  cell(kHeating, Verdict(i1max > design));
  // Both limits must exceed the fault current: with 15 kA, limits of 20 and 14 kA fail. A limit
  // left at 0 fails as well.
  cell(kThermal, Verdict(term[0] > ik / 1000.0 && term[1] > ik / 1000.0));
  cell(kDynamic, Verdict(idyn > peak));
}

std::vector<CString> CMeasureTransformerCalcDialog::PrintedCells(int row) const {
  std::vector<CString> cells;
  for (int column = 0; column < kColumns; ++column) {
    // Leaving these out shifts the later cells against the list: kIDesign moves from place 3 to 2,
    // and kDynamic from 24 to 21, the last of 22 printed cells.
    if (column == kProject || column == kE0 || column == kE1) continue;
    cells.push_back(m_List.GetItemText(row, column));
  }
  return cells;
}

void CMeasureTransformerCalcDialog::OnRedact() {
  // The last function computes a row again in place, so its verdicts follow the edited records.
  RedactSelectedRows(
      m_List, kE0, L"Не выбраны устройства для редактирования",
      [](const NcDbObjectIdArray& ids) { RedactVarSchemeElem(ids, ids); },
      [this](int row, const ads_name ta) { CalcTransformerRow(row, ta); });
}

void CMeasureTransformerCalcDialog::OnPrint() {
  PrintSelectedRows(*this, m_List, L"Не выбраны трансформаторы", [this](int row) { return PrintedCells(row); },
                    L"Расчёт трансформаторов тока.dwg", CString());
}

void MeasureTransformerCalc() {
  // Declared first so that it lives until the dialog has closed, as the dialog's template is
  // looked up while the command runs.
  CTemporaryResourceOverride resources;
  ElemFilterTexts filter;
  // Only the class is set, which limits the choice to current transformers.
  filter.cls = L"Измерительный трансформатор тока";
  RunCheckDialog<CMeasureTransformerCalcDialog>(L"Задайте набор измерительных трансформаторов", filter,
                                                L"В выбранной группе элементов нет измерительных трансформаторов");
}
