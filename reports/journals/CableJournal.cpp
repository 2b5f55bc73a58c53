/*
 * Runs the cable journal command from its dialog to the finished output. DrawTrassKabJur loads the
 * kept settings, shows the conditions and passes an accepted dialog to BuildCableJournal, which
 * gathers the connections, has them turned into rows of text and closes the added drawings.
 * WriteCableJournal then puts the same rows into a workbook or a drawing table, as the dialog's
 * document kind says. The dialog object carries the conditions through all these steps, and the
 * output works from the finished texts, not from the connections.
 */
#include "reports/journals/CableJournal.h"

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/common/RecordStringList.h"
#include "reports/common/ReportTable.h"
#include "reports/common/SideDrawings.h"
#include "reports/common/StampFill.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

// Messages without an entry here go on to the map of CInsertReportDialog.
BEGIN_MESSAGE_MAP(CCabJurCondition, CInsertReportDialog)
  ON_BN_CLICKED(IDC_CAB_JUR_ROOMS, &CCabJurCondition::OnRooms)
  ON_BN_CLICKED(IDC_CAB_JUR_ZONE_HELP, &CCabJurCondition::OnZoneHelp)
END_MESSAGE_MAP()

namespace {

// Printed once when the class rows open and again when the template's row is among them, so a
// single line in the command line means that the row was not found.
constexpr const wchar_t* kClassesTableOk = L"\nНорма при открытии таблицы \"Классы документов\"\n";

// The connections of the source: the selection's (source 0) or every one of the databases.
resbuf* CollectConnections(const std::vector<NcDbDatabase*>& dbs, const ads_name ss) {
  // The caller owns the list returned and releases it with FreeRb; null is taken to mean that
  // there are no connections.
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  return GetElemList(dbs, ss, false, 0, filter, false, {});
}

// The class row of the template; false (after the message of a database error) when there is none.
bool OpenJournalLayout(CDocClassSet& layout, const CString& docName) {
  if (!OpenDocClassRows(layout, kCableJournalClass, docName)) return false;
  ncutPrintf(kClassesTableOk);
  if (layout.IsEOF()) return false;
  ncutPrintf(kClassesTableOk);
  return true;
}

// The order matters: the title block of the first page, then the page state, the rows with their
// page breaks, the closing of the last page, and the sheet count at the end.
void WriteWorkbook(const CDocClassSet& layout, const ExcelStampColumns& stamps, const CableJournalRows& rows,
                   CWorksheet& sheet) {
  FillFirstPageTitleBlock(kCableJournalClass, layout, stamps, sheet);
  ExcelPageState page;
  StartExcelPages(layout, page);
  for (const CableJournalRow& row : rows) {
    std::vector<ExcelRowCell> cells;
    cells.reserve(CableJournalRow::kFields);
    // Field and m_DocColumn share one index: journal column c goes to the sheet column that the
    // template's class row gives for it.
    for (int c = 0; c < CableJournalRow::kFields; ++c) cells.push_back({row.Field(c), layout.m_DocColumn[c]});
    SetExcelRowCells(cells, page.nRow, sheet);
    // nRow moves on before the check, so the page break is judged by the next row to be filled,
    // not by the one just written.
    ++page.nRow;
    CheckExcelPageBreak(sheet, page, layout.m_endL1num, stamps, layout.m_DocStartColumn, layout.m_DocEndColumn);
  }
  // The page number is final only after the last row, which is why the sheet count follows. With
  // m_endL1 at 40 it goes to row 36, or to row 35 in form 3.
  EndExcelPages(page, layout.m_DocStartColumn, layout.m_DocEndColumn, sheet);
  // The sheet count: a row higher in form 3, whose label row sits higher.
  if (stamps.HasTitleBlock())
    SetExcelCell(FormatInt(page.nPage), stamps.slot[10], layout.m_endL1 - (layout.m_MainRecFormat == 3 ? 5 : 4), sheet);
}

void WriteTable(CCabJurCondition& dlg, const CableJournalRows& rows) {
  int row = 0;
  double height = 0;
  // row and height are passed by reference for the call to fill; without a table nothing is
  // written.
  NcDbTable* table = GetReportTable(dlg, row, height);
  if (!table) return;
  for (const CableJournalRow& r : rows) {
    for (int c = 0; c < CableJournalRow::kFields; ++c) {
      // Column 5 is the length and is centred; the five text columns before it are set to the
      // left.
      table->setAlignment(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(c),
                          c == 5 ? NcDb::kMiddleCenter : NcDb::kMiddleLeft);
      SetTableCellText(table, row, c, r.Field(c), height);
    }
    NextTableRow(table, row);
  }
  // The table is held by a plain pointer here, so no wrapper would close it on leaving.
  table->close();
}

}  // namespace

// ---- The dialog --------------------------------------------------------------------------------------------

CCabJurCondition::CCabJurCondition(CWnd* pParent) : CInsertReportDialog(IDD_CAB_JUR_CONDITION, pParent) {}

CCabJurCondition::~CCabJurCondition() = default;

void CCabJurCondition::DoDataExchange(CDataExchange* pDX) {
  CInsertReportDialog::DoDataExchange(pDX);
  // The value is the place of the pressed button in its radio group; BuildCableJournal compares it
  // with 1 to choose rows by group.
  DDX_Radio(pDX, IDC_CAB_JUR_BY_GROUPS, m_nGroupMode);
  DDX_Check(pDX, IDC_CAB_JUR_RECEIVERS, m_bReceivers);
  DDX_Check(pDX, IDC_CAB_JUR_DISTRIB_DEVS, m_bDistribDevs);
  DDX_Check(pDX, IDC_CAB_JUR_OTHERS, m_bOthers);
  DDX_Check(pDX, IDC_CAB_JUR_COMMUTS, m_bCommuts);
  DDX_Check(pDX, IDC_CAB_JUR_CLASSES, m_bShowClasses);
  DDX_Check(pDX, IDC_CAB_JUR_LAYING_NAMES, m_bLayingNames);
  DDX_Check(pDX, IDC_CAB_JUR_ROOMS, m_bShowRooms);
  // The check is also attached as a control because OnRooms reads its state directly, outside a
  // data exchange.
  DDX_Control(pDX, IDC_CAB_JUR_ROOMS, m_btnRooms);
  // A capture zone is a distance around a line's ends.
  DDX_Number(pDX, IDC_CAB_JUR_ZONE, m_dZoneSize, KvDomain::NonNegative);
}

BOOL CCabJurCondition::OnInitDialog() {
  CInsertReportDialog::OnInitDialog();
  // Hidden, but still part of the data exchange: m_bLayingNames comes back with the value it had
  // before the dialog, 0 unless the caller sets it.
  if (CWnd* names = GetDlgItem(IDC_CAB_JUR_LAYING_NAMES)) names->ShowWindow(SW_HIDE);
  // No table pointer is carried over from an earlier showing.
  m_pTable = nullptr;
  return TRUE;
}

void CCabJurCondition::OnOK() {
  int ok = CheckReportData();
  // Only source 2 needs files, as it leaves the working drawing out; with an empty list it would
  // have nothing to read.
  if (m_nSource == 2 && m_astrAddFiles.IsEmpty()) {
    AfxMessageBox(
        L"Выбрана опция формирования кабельного журнала с использованием внешних файлов. Однако список их пуст");
    ok = 0;
  }
  // The dialog closes only on exactly 1. The call goes straight to CCommonInsertDialog, passing by
  // any OnOK of CInsertReportDialog.
  if (ok == 1) CCommonInsertDialog::OnOK();
}

// Keeps the member in step with the check at each click, without waiting for the data exchange.
void CCabJurCondition::OnRooms() { m_bShowRooms = m_btnRooms.GetCheck() == BST_CHECKED ? 1 : 0; }

void CCabJurCondition::OnZoneHelp() { AfxMessageBox(L"См. назначение зоны захвата соединениями в настройках"); }

// ---- The journal -------------------------------------------------------------------------------------------

void WriteCableJournal(CCabJurCondition& dlg, const CableJournalRows& rows) {
  CDocClassSet layout(&g_db);
  if (!OpenJournalLayout(layout, dlg.m_strDocName)) return;
  if (dlg.m_nDocKind == 0) {
    // The stamp columns are worked out before the template is opened, so a failure there leaves no
    // document behind.
    ExcelStampColumns stamps;
    if (!FillExcelStampColumns(layout, stamps)) return;
    ExcelDocument doc;
    if (!OpenDocTemplate(dlg.m_strDocName, doc)) return;
    // The lambda holds references to locals, so layout, stamps, rows and doc have to outlive the
    // call.
    RunExcelOutput([&] { WriteWorkbook(layout, stamps, rows, doc.sheet); });
  } else if (dlg.m_nDocKind == 1) {
    WriteTable(dlg, rows);
  }
}

void BuildCableJournal(CCabJurCondition& dlg) {
  ads_name ss = {0, 0};
  const bool fragment = dlg.m_nSource == 0;
  // The user is asked to select only for source 0. A refused selection returns before there is a
  // set to free; after this point each way out has to free it.
  if (fragment && ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return;
  }
  // The working drawing and the added files read; the journal looks at the working drawing unless the added
  // files alone were asked for, and at the added files only when they were asked for.
  std::vector<NcDbDatabase*> dbs;
  // Closing is needed after a failure too, since some of the files may have been opened before it.
  if (dlg.m_nSource >= 2 && !OpenSideDrawings(dlg.m_astrAddFiles, dbs)) {
    if (fragment) ncedSSFree(ss);
    CloseSideDrawings(dbs);
    return;
  }
  // Sources 0 and 1 open no files, so the list is still empty and takes the working drawing alone.
  if (dbs.empty()) dbs.push_back(ncdbHostApplicationServices()->workingDatabase());
  // The working drawing stands first in dbs. With one added file, source 2 drops it and leaves the
  // file, while source 3 keeps both.
  const std::vector<NcDbDatabase*> sources(dbs.begin() + (dlg.m_nSource == 2 ? 1 : 0), dbs.end());
  resbuf* conns = sources.empty() ? nullptr : CollectConnections(sources, fragment ? ss : nullptr);
  // The selection set has served its purpose once the connections are collected, so one release
  // here covers both outcomes below.
  if (fragment) ncedSSFree(ss);
  CableJournalRows rows;
  // Remembered apart from conns, which is freed before the output is decided.
  const bool found = conns != nullptr;
  if (!found) {
    AfxMessageBox(L"Не выбраны соединения");
  } else {
    CableJournalConditions c;
    c.bShowClasses = dlg.m_bShowClasses;
    c.bLayingNames = dlg.m_bLayingNames;
    c.dZoneSize = dlg.m_dZoneSize;
    c.bDistribDevs = dlg.m_bDistribDevs;
    c.bReceivers = dlg.m_bReceivers;
    c.bCommuts = dlg.m_bCommuts;
    c.bOthers = dlg.m_bOthers;
    c.bShowRooms = dlg.m_bShowRooms;
    c.nSource = dlg.m_nSource;
    c.databases = sources;
    if (dlg.m_nGroupMode == 1) BuildGroupJournalRows(conns, c, rows);
    else BuildConnectionJournalRows(conns, c, rows);
    FreeRb(conns);
  }
  // The drawings stay open until the rows are built, because the connections are entities in them.
  // The output comes after the closing and needs only the rows.
  CloseSideDrawings(dbs);
  if (found) WriteCableJournal(dlg, rows);
}

void DrawTrassKabJur() {
  CTemporaryResourceOverride resources;
  CCabJurCondition dlg;
  // The class has to be set before DoModal, so that the dialog knows it from the start.
  dlg.m_strDocClass = kCableJournalClass;
  ReadRecordStringList(kCabJurCondition, dlg.m_astrAddFiles);
  int startRow = 0;
  // The start row changes only if the record holds a value; otherwise the dialog's own default
  // stays.
  if (GetIntFromRootDic(kCabJurCondition, 279, startRow)) dlg.m_nStartRow = startRow;
  GetRealFromRootDic(L"KV_SCHEME_PREF", 39, dlg.m_dZoneSize);
  // Copies are taken before the dialog can change the originals. If row 5 is read, edited to 8 and
  // then cancelled, 5 is what goes back.
  CStringArray readFiles;
  readFiles.Copy(dlg.m_astrAddFiles);
  const int readRow = dlg.m_nStartRow;
  const bool accepted = dlg.DoModal() == IDOK;
  if (accepted) BuildCableJournal(dlg);
  // Written back either way; a Cancel keeps what was read, whatever was edited before it.
  WriteRecordStringList(kCabJurCondition, accepted ? dlg.m_astrAddFiles : readFiles);
  // The second reading serves only as a test that the value exists: it is changed where present
  // and not created where absent.
  if (GetIntFromRootDic(kCabJurCondition, 279, startRow))
    ModIntInRootDic(kCabJurCondition, 279, accepted ? dlg.m_nStartRow : readRow);
}

// ---- The dialog template -----------------------------------------------------------------------------------

void AddCableJournalResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  // Guards against adding the same template twice to one module.
  if (KvFindDialogTemplate(module, IDD_CAB_JUR_CONDITION)) return;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
  // The items common to report dialogs come first, and this dialog's own are appended, which also
  // sets the tab order.
  std::vector<KvDialogItem> items = ReportDialogHeadItems(473, 130);
  // The two mode buttons need consecutive ids, and WS_GROUP on the first of them and on the check
  // that follows marks where the radio group begins and ends; DDX_Radio counts the buttons between
  // these marks.
  items.insert(items.end(), {
        {-1, L"Static", kStatic, L"Внешние файлы", {145, 136, 300, 146}},
        {IDC_REPORT_FILES, L"ListBox", kList | LBS_EXTENDEDSEL, L"", {145, 148, 473, 190}},
        {IDC_REPORT_ADD_FILES, L"Button", kPush, L"Добавить", {145, 194, 205, 208}},
        {IDC_REPORT_REMOVE_FILES, L"Button", kPush, L"Удалить", {210, 194, 270, 208}},
        {IDC_REPORT_WITH_CODES, L"Button", kCheck, L"с кодами проекта", {7, 194, 137, 204}},
        {IDC_REPORT_CODES, L"ListBox", kList | LBS_MULTIPLESEL, L"", {7, 206, 137, 236}},
        {-1, L"Button", kGroupBox, L"Режимы отображения", {145, 212, 473, 350}},
        {IDC_CAB_JUR_BY_GROUPS, L"Button", kRadio | WS_GROUP, L"по каждому соединению", {150, 224, 300, 234}},
        {IDC_CAB_JUR_BY_GROUPS + 1, L"Button", kRadio, L"по группам", {305, 224, 470, 234}},
        {IDC_CAB_JUR_DISTRIB_DEVS, L"Button", kCheck | WS_GROUP,
         L"отображать списки устройств распределения и управления в графах \"Начало\" и \"Конец\"", {150, 238, 470, 248}},
        {IDC_CAB_JUR_RECEIVERS, L"Button", kCheck,
         L"отображать списки электроприёмников в графах \"Начало\" и \"Конец\"", {150, 250, 470, 260}},
        {IDC_CAB_JUR_COMMUTS, L"Button", kCheck,
         L"отображать списки устройств защиты и управления в графах \"Начало\" и \"Конец\"", {150, 262, 470, 272}},
        {IDC_CAB_JUR_OTHERS, L"Button", kCheck,
         L"отображать списки схемных элементов различного назначения в графах \"Начало\" и \"Конец\"", {150, 274, 470, 284}},
        {IDC_CAB_JUR_ROOMS, L"Button", BS_AUTOCHECKBOX, L"отображать помещения, содержащие элементы", {150, 286, 470, 296}},
        {IDC_CAB_JUR_CLASSES, L"Button", kCheck, L"отображать классы элементов в графах \"Начало\" и \"Конец\"",
         {150, 298, 470, 308}},
        {IDC_CAB_JUR_LAYING_NAMES, L"Button", kCheck,
         L"отображать названия способов прокладки в графе \"Участок кабеля\"", {150, 310, 470, 320}},
        {-1, L"Static", kStatic, L"Размер зоны захвата элементов соединениями ", {150, 326, 330, 336}},
        {IDC_CAB_JUR_ZONE, L"Edit", kEdit, L"", {335, 324, 395, 338}},
        {IDC_CAB_JUR_ZONE_HELP, L"Button", kPush, L"?", {400, 324, 420, 338}},
        {-1, L"Static", kStatic, L"Зона захвата - секущая рамка с центром в вершинной точке  соединения ",
         {150, 340, 470, 350}},
        {IDC_REPORT_LAYER_GROUPS, L"ComboBox", kCombo, L"", {7, 244, 137, 344}},
        {-1, L"Static", kStatic, L"Начальный номер строк с данными", {7, 360, 180, 370}},
        {IDC_REPORT_START_ROW, L"Edit", kEdit, L"", {185, 358, 245, 372}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выполнить", {320, 392, 390, 406}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {400, 392, 470, 406}}});
  // The items are moved into the template, so the vector is not to be used after this call.
  KvAddDialogTemplate(module, {IDD_CAB_JUR_CONDITION, L"IDD_CAB_JUR_CONDITION", L"Формирование кабельного журнала",
                               kDialog, {0, 0, 480, 420}, std::move(items)});
}
