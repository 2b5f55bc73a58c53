#include "calculations/cables/CalcLepTermShortDialog.h"

#include <cmath>
#include <memory>

#include "calculations/loads/CableCheckServices.h"
#include "calculations/loads/CheckCommand.h"
#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/loads/LoadsResources.h"
#include "connections/data/ConnectionCommands.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

enum Column {
  kName, kMark, kSection, kProject, kTDop, kI1s, kDoc, kIk, kT0, kMain, kTMain, kReserve, kTReserve,
  kIMain, kIReserve, kTempMain, kTempReserve, kE0, kE1, kVerdictMain, kVerdictReserve, kColumns
};

constexpr int kPrinted[18] = {kName,  kMark,    kTDop,     kI1s,     kDoc,      kProject,     kIk,          kT0,           kMain,
                              kTMain, kReserve, kTReserve, kIMain,   kIReserve, kTempMain,    kTempReserve, kVerdictMain, kVerdictReserve};

}  // namespace

CCalcLepTermShortDialog::CCalcLepTermShortDialog(CWnd* pParent) : CDialog(IDD_CALC_LEP_TERM_SHORT, pParent) {}

BEGIN_MESSAGE_MAP(CCalcLepTermShortDialog, CDialog)
  ON_BN_CLICKED(IDC_CHECK_REDACT, &CCalcLepTermShortDialog::OnEdit)
  ON_BN_CLICKED(IDC_CHECK_PRINT, &CCalcLepTermShortDialog::OnPrint)
END_MESSAGE_MAP()

void CCalcLepTermShortDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CHECK_LIST, m_List);
}

BOOL CCalcLepTermShortDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const CheckColumn columns[kColumns] = {
      {L"Имя", LVCFMT_CENTER, 2},      {L"Марка", LVCFMT_LEFT, 2},         {L"Сечение", LVCFMT_CENTER, 0},
      {L"Проект", LVCFMT_LEFT, 3},     {L"Tкз.доп,град", LVCFMT_LEFT, 1},  {L"Iкз.доп/1c,кА", LVCFMT_LEFT, 1},
      {L"Документ", LVCFMT_LEFT, 3},   {L"Iкз вх,кА", LVCFMT_LEFT, 1},     {L"Т перед КЗ,град", LVCFMT_LEFT, 1},
      {L"Осн.защита", LVCFMT_LEFT, 1}, {L"tосн,с", LVCFMT_LEFT, 1},        {L"Рез.защита", LVCFMT_LEFT, 1},
      {L"tрез,с", LVCFMT_LEFT, 1},     {L"Iкз.доп/tосн,кА", LVCFMT_LEFT, 1}, {L"Iкз.доп/tрез,кА", LVCFMT_LEFT, 1},
      {L"Tрасч.осн,град", LVCFMT_LEFT, 1}, {L"Tрасч.рез,град", LVCFMT_LEFT, 1}, {L"E0", LVCFMT_CENTER, 0},
      {L"E1", LVCFMT_CENTER, 0},       {L"Непревышение по осн.защите", LVCFMT_LEFT, 5},
      {L"Непревышение по рез.защите", LVCFMT_LEFT, 5}};
  InsertCheckColumns(m_List, columns, kColumns);
  FillList();
  return TRUE;
}

void CCalcLepTermShortDialog::FillList() {
  int row = 0;
  for (const resbuf* rb = m_pElemList; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    CString name;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, name);
    m_List.InsertItem(row, name);
    CheckLep(rb->resval.rlname, row++);
  }
}

void CCalcLepTermShortDialog::CheckLep(const ads_name lep, int row) {
  auto cell = [&](int column, const CString& text) { m_List.SetItemText(row, column, text); };
  NcDbObjectId id;
  ncdbGetObjectId(id, lep);
  auto holder = std::make_unique<CInsertConnectionDialog>();
  holder->ReadElemData(id, id, true);
  holder->OpenElemDatabase();
  holder->ToLep();
  const CConnectionElemData& d = holder->m_Lep;

  CString text;
  GetLepCompositionText(lep, true, text);
  cell(kMark, text);
  cell(kSection, IsSet(d.Q) ? FormatDouble(d.Q, 2) : CString());
  CString doc, material;
  GetElemString(lep, L"KVE_CONDITION", 8, doc);
  GetElemString(lep, L"KVE_CONSTRUCTION", 2, material);
  cell(kDoc, doc);
  double t0 = 20.0;
  GetElemReal(lep, L"KVE_CONDITION", 50, t0);
  cell(kT0, FormatDouble(t0, 2));
  cell(kProject, LepProjectText(lep, L"проектируемая"));

  short phases = 0;
  const double ik = GetCableCheckServices().GetInputShortCurrent(lep, phases);
  cell(kIk, FormatDouble(ik / 1000.0, 2));

  CheckProtection protections[2];
  GetCheckProtections(lep, ik, phases, protections);
  const double times[2] = {protections[0].time, protections[1].time};
  cell(kMain, protections[0].device);
  cell(kTMain, protections[0].timeText);
  cell(kReserve, protections[1].device);
  cell(kTReserve, protections[1].timeText);

  double temps[2];
  for (int i = 0; i < 2; ++i) {
    temps[i] = CalcConductorShortTemp(material, t0, d.Q, ik, times[i]);
    cell(i == 0 ? kTempMain : kTempReserve, CheckCellNumber(temps[i], 2));
  }

  // The permissible temperature is the table's for the conductor also when its one-second current is its own.
  double i1s = kUnsetValue, tdop = 0.0;
  GetElemReal(lep, L"KVE_ELECTRICAL_CHAR", 145, i1s);
  // The rated voltage a connection keeps is its catalogue row's (KVE_ELECTRICAL_CHAR 40).
  LineCurrentData current = d.CurrentData();
  if (!IsSet(current.Unom)) current.Unom = IsSet(d.VarUnom) ? d.VarUnom : 0.0;
  const double tabled = current.CalcIShortDop(&tdop);
  if (!IsSet(i1s)) i1s = tabled > 0 ? tabled : 0.0;
  cell(kTDop, tdop != 0 ? FormatDouble(tdop, 2) : CString());
  cell(kI1s, i1s != 0 ? FormatDouble(i1s, 2) : CString());

  double permissible[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    if (i1s != 0 && times[i] != 0) permissible[i] = i1s / std::sqrt(times[i]);
    cell(i == 0 ? kIMain : kIReserve, permissible[i] != 0 ? FormatDouble(permissible[i], 2) : CString());
  }
  SetENameToListCtrl(&m_List, row, kE0, lep);
  for (int i = 0; i < 2; ++i) {
    const bool passed = times[i] != 0 && IsSet(temps[i]) && tdop >= temps[i] && permissible[i] >= ik / 1000.0;
    cell(i == 0 ? kVerdictMain : kVerdictReserve, passed ? L"выполнено" : L"не выполнено");
  }
}

std::vector<CString> CCalcLepTermShortDialog::PrintedCells(int row) const {
  std::vector<CString> cells;
  for (int column : kPrinted) cells.push_back(m_List.GetItemText(row, column));
  return cells;
}

void CCalcLepTermShortDialog::OnEdit() {
  RedactSelectedRows(
      m_List, kE0, L"Не выбраны элементы для редактирования", [](const NcDbObjectIdArray& ids) { RedactConnection(ids, ids); },
      [this](int row, const ads_name lep) { CheckLep(lep, row); });
}

void CCalcLepTermShortDialog::OnPrint() {
  PrintSelectedRows(*this, m_List, L"Не выбраны Соединения", [this](int row) { return PrintedCells(row); },
                    L"Отчёт по выбору Соединений по КЗ.dwg", L"Отчёт по выбору Соединений по КЗ");
}

void CalcLepTermShort() {
  CTemporaryResourceOverride resources;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  filter.role = L"Промежуточный элемент";
  filter.kind = L"-Металлопрокат";
  filter.cls = L"-Кабель контрольный, Кабель передачи данных";
  RunCheckDialog<CCalcLepTermShortDialog>(L"Задайте набор соединений", filter,
                                          L"В выбранной группе элементов нет Соединений");
}
