#include "calculations/loads/CalcLepTermShortDialog.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "calculations/loads/CableCheckServices.h"
#include "calculations/loads/CheckCommand.h"
#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/loads/ElemProtectDevices.h"
#include "calculations/loads/LoadsResources.h"
#include "connections/data/ConnectionCommands.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutTripTimeHook.h"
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

bool Set(double v) { return v < 7777777777.0; }
bool IsNone(const ads_name e) { return e[0] == 0 && e[1] == 0; }

// The trip time of a device at the current; 0 when no trip-time service is there.
double TripTime(const ads_name device, int phases, double current) {
  if (!g_pfnGetCommutTripTime) return 0.0;
  double time = 0.0;
  CString message;
  g_pfnGetCommutTripTime(device, phases, L"верхняя", L"верхняя", current, FALSE, time, message);
  return time;
}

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
  m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  m_List.GetWindowRect(&rc);
  const int w = std::abs(rc.right - rc.left), u = w / 11, hidden = w / 1000;
  const struct {
    const wchar_t* header;
    int format, width;
  } columns[kColumns] = {
      {L"Имя", LVCFMT_CENTER, u * 2},      {L"Марка", LVCFMT_LEFT, u * 2},         {L"Сечение", LVCFMT_CENTER, hidden},
      {L"Проект", LVCFMT_LEFT, u * 3},     {L"Tкз.доп,град", LVCFMT_LEFT, u},      {L"Iкз.доп/1c,кА", LVCFMT_LEFT, u},
      {L"Документ", LVCFMT_LEFT, u * 3},   {L"Iкз вх,кА", LVCFMT_LEFT, u},         {L"Т перед КЗ,град", LVCFMT_LEFT, u},
      {L"Осн.защита", LVCFMT_LEFT, u},     {L"tосн,с", LVCFMT_LEFT, u},            {L"Рез.защита", LVCFMT_LEFT, u},
      {L"tрез,с", LVCFMT_LEFT, u},         {L"Iкз.доп/tосн,кА", LVCFMT_LEFT, u},   {L"Iкз.доп/tрез,кА", LVCFMT_LEFT, u},
      {L"Tрасч.осн,град", LVCFMT_LEFT, u}, {L"Tрасч.рез,град", LVCFMT_LEFT, u},    {L"E0", LVCFMT_CENTER, hidden},
      {L"E1", LVCFMT_CENTER, hidden},      {L"Непревышение по осн.защите", LVCFMT_LEFT, u * 5},
      {L"Непревышение по рез.защите", LVCFMT_LEFT, u * 5}};
  for (int i = 0; i < kColumns; ++i) m_List.InsertColumn(i, columns[i].header, columns[i].format, columns[i].width);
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
  cell(kSection, Set(d.Q) ? FormatDouble(d.Q, 2) : CString());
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

  ads_name mainDevice, reserveDevice;
  GetElemProtectDevices(lep, mainDevice, reserveDevice);
  double manual = 7777777778.0;
  GetElemReal(lep, L"KVE_CONDITION", 140, manual);
  double times[2] = {0.0, 0.0};
  const ads_name* devices[2] = {&mainDevice, &reserveDevice};
  const int nameColumns[2] = {kMain, kReserve}, timeColumns[2] = {kTMain, kTReserve};
  for (int i = 0; i < 2; ++i) {
    if (Set(manual)) {
      times[i] = manual;
      cell(nameColumns[i], L"задано вручную");
      cell(timeColumns[i], FormatDouble(manual, 3));
    } else if (!IsNone(*devices[i])) {
      CString device;
      GetElemString(*devices[i], L"KVE_DRAW", 2, device);
      times[i] = TripTime(*devices[i], phases, ik);
      cell(nameColumns[i], device);
      cell(timeColumns[i], FormatDouble(times[i], 3));
    } else {
      cell(nameColumns[i], L"нет");
      cell(timeColumns[i], L"не опред.");
    }
  }

  double temps[2];
  for (int i = 0; i < 2; ++i) {
    temps[i] = CalcConductorShortTemp(material, t0, d.Q, ik, times[i]);
    cell(i == 0 ? kTempMain : kTempReserve, CheckCellNumber(temps[i], 2));
  }

  // The permissible temperature is the table's for the conductor also when its one-second current is its own.
  double i1s = 7777777778.0, tdop = 0.0;
  GetElemReal(lep, L"KVE_ELECTRICAL_CHAR", 145, i1s);
  // The rated voltage a connection keeps is its catalogue row's (KVE_ELECTRICAL_CHAR 40).
  LineCurrentData current = d.CurrentData();
  if (!Set(current.Unom)) current.Unom = Set(d.VarUnom) ? d.VarUnom : 0.0;
  const double tabled = current.CalcIShortDop(&tdop);
  if (!Set(i1s)) i1s = tabled > 0 ? tabled : 0.0;
  cell(kTDop, tdop != 0 ? FormatDouble(tdop, 2) : CString());
  cell(kI1s, i1s != 0 ? FormatDouble(i1s, 2) : CString());

  double permissible[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    if (i1s != 0 && times[i] != 0) permissible[i] = i1s / std::sqrt(times[i]);
    cell(i == 0 ? kIMain : kIReserve, permissible[i] != 0 ? FormatDouble(permissible[i], 2) : CString());
  }
  SetENameToListCtrl(&m_List, row, kE0, lep);
  for (int i = 0; i < 2; ++i) {
    const bool passed = times[i] != 0 && Set(temps[i]) && tdop >= temps[i] && permissible[i] >= ik / 1000.0;
    cell(i == 0 ? kVerdictMain : kVerdictReserve, passed ? L"выполнено" : L"не выполнено");
  }
}

std::vector<CString> CCalcLepTermShortDialog::PrintedCells(int row) const {
  std::vector<CString> cells;
  for (int column : kPrinted) cells.push_back(m_List.GetItemText(row, column));
  return cells;
}

void CCalcLepTermShortDialog::OnEdit() {
  NcDbObjectIdArray ids;
  std::vector<int> rows;
  for (int row = m_List.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_List.GetNextItem(row, LVNI_SELECTED)) {
    NcDbObjectId id;
    GetENameFromListCtrl(&m_List, row, kE0, id);
    ids.append(id);
    rows.push_back(row);
  }
  if (ids.isEmpty()) {
    AfxMessageBox(L"Не выбраны элементы для редактирования", MB_OK);
    return;
  }
  RedactConnection(ids, ids);
  for (int row : rows) {
    ads_name lep = {0, 0};
    GetENameFromListCtrl(&m_List, row, kE0, lep);
    CheckLep(lep, row);
  }
}

void CCalcLepTermShortDialog::OnPrint() {
  std::vector<std::vector<CString>> rows;
  for (int row = m_List.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_List.GetNextItem(row, LVNI_SELECTED))
    rows.push_back(PrintedCells(row));
  if (rows.empty()) {
    AfxMessageBox(L"Не выбраны Соединения", MB_OK);
    return;
  }
  EndDialog(kCheckPrinted);
  GetCableCheckServices().PrintCheckTable(L"Отчёт по выбору Соединений по КЗ.dwg", L"Отчёт по выбору Соединений по КЗ",
                                          rows);
}

void CalcLepTermShort() {
  CTemporaryResourceOverride resources;
  CCalcLepTermShortDialog dlg;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  filter.role = L"Промежуточный элемент";
  filter.kind = L"-Металлопрокат";
  filter.cls = L"-Кабель контрольный, Кабель передачи данных";
  resbuf* list = SelectCheckedElems(L"Задайте набор соединений", filter, L"В выбранной группе элементов нет Соединений");
  if (!list) return;
  dlg.m_pElemList = list;
  dlg.DoModal();
  FreeRb(list);
}
