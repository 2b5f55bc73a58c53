// The catalogue element dialog on the sample catalogue, and the placement of its elements in each mode, with
// their records read back from a saved drawing.

#include "elements/insertion/ElemInsertDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ElemSet.h"
#include "catalogue/SelectCondImageDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "shell/KolvardApp.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/win/WinUser.h"
#include "shell/Globals.h"

namespace {

constexpr UINT kElemInsertTemplate = 9102;

// A catalogue element dialog as the element kinds derive it: the kind, class and table combos refill the series
// of the class's table, and OK is guarded by the validation.
class CTestElemDialog : public CElemInsertDialog {
 public:
  CTestElemDialog() : CElemInsertDialog(kElemInsertTemplate) {
    m_sPurpose = L"Схемный элемент";
    m_sGroup = L"Устройство распределения и управления";
  }
  std::vector<CString> m_seriesShown;  // the series list as it stood when OK was pressed

 protected:
  BOOL OnInitDialog() override {
    CElemInsertDialog::OnInitDialog();
    RefreshSeries();
    return TRUE;
  }
  void OnOK() override {
    m_seriesShown.clear();
    if (auto* series = static_cast<CComboBox*>(GetDlgItem(IDC_ELEM_SERIA)))
      for (int i = 0; i < series->GetCount(); ++i) {
        CString s;
        series->GetLBText(i, s);
        m_seriesShown.push_back(s);
      }
    if (CheckData()) CElemInsertDialog::OnOK();
  }
  void OnKind() {
    OnSelchangeKind();
    RefreshSeries();
  }
  void OnClass() {
    OnSelchangeClass();
    RefreshSeries();
  }
  void OnTable() {
    OnSelchangeBaseAccess();
    RefreshSeries();
  }
  void RefreshSeries() {
    CString query;
    query.Format(L"SELECT * FROM \"%s\" WHERE ClassName='%s'", SqlText(m_sTable).GetString(),
                 SqlText(ClassName).GetString());
    CElemSet rows(&m_db);
    InitCatalogLists(query, static_cast<CRecordset&>(rows));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestElemDialog, CElemInsertDialog)
  ON_CBN_SELCHANGE(IDC_ELEM_KIND, &CTestElemDialog::OnKind)
  ON_CBN_SELCHANGE(IDC_ELEM_CLASS, &CTestElemDialog::OnClass)
  ON_CBN_SELCHANGE(IDC_ELEM_TABLE, &CTestElemDialog::OnTable)
END_MESSAGE_MAP()

// A line appended to the model space of the database.
NcDbObjectId AppendLine(NcDbDatabase* db, const NcGePoint3d& from, const NcGePoint3d& to) {
  auto* line = new NcDbLine(from, to);
  line->setDatabaseDefaults(db);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
  NcDbObjectId id;
  EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
  line->close();
  return id;
}

class ElemInsert : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");

    m_module = KvCreateResourceModule(L"elem-insert-test");
    AddInsertionResources(m_module);
    AddSelectCondImageResources(m_module);
    constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
    constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    std::vector<KvDialogItem> items = {
        {IDC_ELEM_KIND, L"ComboBox", kList, L"", {10, 10, 200, 120}},
        {IDC_ELEM_BASE, L"ComboBox", kList, L"", {10, 40, 200, 150}},
        {IDC_ELEM_CLASS, L"ComboBox", kList, L"", {10, 70, 200, 180}},
        {IDC_ELEM_TABLE, L"ComboBox", kList, L"", {10, 100, 200, 210}},
        {IDC_ELEM_SERIA, L"ComboBox", kList, L"", {10, 130, 200, 240}},
        {IDC_ELEM_MARK, L"Edit", kEdit, L"", {10, 160, 200, 178}},
        {IDC_ELEM_PREFIX, L"Edit", kEdit, L"", {210, 10, 260, 28}},
        {IDC_ELEM_DESIGNATION, L"Edit", kEdit, L"", {270, 10, 360, 28}},
        {IDC_ELEM_NEXT_DESIGNATION, L"Button", kPush, L"<<", {365, 10, 390, 28}},
        {IDC_INSERT_MODE_FIRST, L"Button", kRadio | WS_GROUP, L"блок", {210, 40, 390, 56}},
        {IDC_INSERT_MODE_FIRST + 1, L"Button", kRadio, L"объект-соединение", {210, 60, 390, 76}},
        {IDC_INSERT_MODE_FIRST + 6, L"Button", kRadio, L"отрезок", {210, 80, 390, 96}},
        {IDC_INSERT_MODE_FIRST + 8, L"Button", kRadio, L"2D-полилиния", {210, 100, 390, 116}},
        {IDC_INSERT_MODE_FIRST + 9, L"Button", kRadio, L"произвольный назначенный", {210, 120, 390, 136}},
        {IDC_INSERT_LAYER_GROUP, L"ComboBox", kList | WS_GROUP, L"", {210, 150, 390, 260}},
        {IDC_INSERT_DOC_SCALE, L"ComboBox", kList, L"", {210, 180, 300, 290}},
        {IDC_INSERT_BLOCK_SCALE, L"Edit", kEdit, L"", {310, 180, 390, 198}},
        {IDC_ELEM_BY_COUNT, L"Button", kRadio | WS_GROUP, L"по количеству", {10, 260, 100, 276}},
        {IDC_ELEM_BY_LENGTH, L"Button", kRadio, L"по длине", {10, 280, 100, 296}},
        {IDC_ELEM_LENGTH, L"Edit", kEdit | WS_GROUP, L"", {210, 220, 260, 238}},
        {IDC_ELEM_ALLOWANCE_ABS, L"Edit", kEdit, L"", {270, 220, 320, 238}},
        {IDC_ELEM_ALLOWANCE_REL, L"Edit", kEdit, L"", {330, 220, 390, 238}},
        {IDC_ELEM_GROUP_COUNT, L"Edit", kEdit, L"", {210, 240, 260, 258}},
        {IDC_INSERT_CHOOSE_SYMBOL, L"Button", kPush, L"<<", {10, 200, 40, 218}},
        {IDC_INSERT_PREVIEW, L"Static", WS_VISIBLE, L"", {50, 200, 150, 250}},
        {1751, L"Button", kPush, L"Спецификация", {10, 300, 100, 318}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {200, 260, 290, 282}},
        {IDCANCEL, L"Button", kPush, L"Отменить", {300, 260, 390, 282}}};
    KvAddDialogTemplate(m_module, {kElemInsertTemplate, L"IDD_TEST_ELEM_INSERT", L"Установка элемента каталога",
                                   WS_POPUP | WS_CAPTION | DS_MODALFRAME, {0, 0, 400, 300}, std::move(items)});
    // The dialogs the insert dialog opens take the module's resources (g_hModuleInstance): this module's, not
    // whichever module an earlier test of the program made first.
    m_oldResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    AfxSetResourceHandle(m_oldResources);
    m_session.reset();
    CatalogueTest::TearDown();
  }
  HINSTANCE m_oldResources = nullptr, m_oldInstance = nullptr;
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Установка элемента каталога\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  // The dialog accepted on the given box with designation ЯРП1.
  void AcceptBox(CTestElemDialog& dlg, const std::wstring& mode) {
    ASSERT_EQ(Run(dlg, L"choose 37529 \"Ящики с аппаратурой\"\ncheck " + mode + L"\nset 1022 \"Я1\"\nclick 1\n"), IDOK);
  }
  NcDbDatabase* db() const { return m_session->db(); }
  static CString text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    EXPECT_TRUE(GetElemString(id, rec, code, v)) << rec << " " << code;
    return v;
  }
  NcDbObjectId addLine(double y) { return AppendLine(db(), {0, y, 0}, {10, y, 0}); }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
};

// The combos fill from the sample catalogue: the kinds of the purpose and group, their database, the classes and
// tables, the series of the class's table with "Все серии" only where there are several; choosing "Все серии"
// keeps the series; an empty designation is refused.
TEST_F(ElemInsert, CombosFillFromTheCatalogueAndAllSeriesOnlyWithSeveral) {
  CTestElemDialog boards;
  ASSERT_EQ(Run(boards, L"expect 37529 \"Щиты распределительные\"\nexpect 37530 \"Distrib\\Distrib.mdb\"\n"
                        L"expect 37531 \"КИ.ЩИТ\"\nexpect 37532 \"Щиты\"\nexpect 1776 \"ЩР\"\n"
                        L"choose 37533 \"ЩРВ\"\nchoose 37533 \"Все серии\"\nclick 1\n"
                        L":answer ok \"Не назначено обозначение элемента\"\nset 1022 \"ЩР1\"\nclick 1\n"),
            IDOK);
  EXPECT_EQ(boards.m_seriesShown, (std::vector<CString>{L"ЩРН", L"ЩРВ", L"Все серии"}));
  EXPECT_EQ(boards.Seria, L"ЩРВ");
  EXPECT_EQ(boards.ListSeria, L"Все серии");
  EXPECT_EQ(boards.m_sBlockName, L"SH1");  // the first of the class's symbols
  EXPECT_EQ(boards.m_sDesignation, L"ЩР1");
  EXPECT_EQ(boards.m_sInterfaceCode, L"КИ.ЩИТ");

  CTestElemDialog boxes;
  AcceptBox(boxes, L"37535");
  EXPECT_EQ(boxes.m_seriesShown, (std::vector<CString>{L"ЯРП"}));
  EXPECT_EQ(boxes.m_sKind, L"Ящики с аппаратурой");
  EXPECT_EQ(boxes.ClassName, L"КИ.ЯЩИК");
  EXPECT_EQ(boxes.m_sTable, L"Ящики");
  EXPECT_EQ(boxes.m_sBlockName, L"YA1");
}

// "Спецификация" runs template 453 on the dialog's own specification flags: OK takes the boxes, Cancel
// nothing.
TEST_F(ElemInsert, SpecificationButtonEditsTheDialogsFlags) {
  CTestElemDialog dlg;
  ASSERT_EQ(Run(dlg, L"click 1751\n:dialog 453\nexpect 44000 \"вид\"\nuncheck 44000\ncheck 1859\nclick 1\n:end\n"
                     L"click 1751\n:dialog 453\ncheck 44000\nclick 2\n:end\nset 1022 \"Я1\"\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_nSpecShow[3], 0);
  EXPECT_EQ(dlg.m_nSpecName[5], 1);
  EXPECT_EQ(dlg.m_nSpecShow[4], 1);
}

// A number typed with a decimal comma or trailing text is refused with the framework's message and the dialog
// stays open with the field to mend; nothing is cut to its leading digits.
TEST_F(ElemInsert, NumberFieldsRefuseADecimalCommaAndTakeTheMendedText) {
  const struct {
    int id;
    const wchar_t *bad, *message, *good;
    double want;
    double (*value)(const CTestElemDialog&);
  } cases[] = {
      {IDC_ELEM_LENGTH, L"7,5", L"Введите число.", L"7.5", 7.5, [](const CTestElemDialog& d) { return d.m_dLength; }},
      {IDC_ELEM_ALLOWANCE_ABS, L"1,5", L"Введите число.", L"1.5", 1.5,
       [](const CTestElemDialog& d) { return d.m_dAllowanceAbs; }},
      {IDC_ELEM_ALLOWANCE_REL, L"2.5%", L"Введите число.", L"2.5", 2.5,
       [](const CTestElemDialog& d) { return d.m_dAllowanceRel; }},
      {IDC_ELEM_GROUP_COUNT, L"3,0", L"Введите целое число.", L"3", 3,
       [](const CTestElemDialog& d) { return double(d.m_nGroupCount); }},
      {IDC_INSERT_BLOCK_SCALE, L"0,5", L"Введите число.", L"0.5", 0.5,
       [](const CTestElemDialog& d) { return d.m_dBlockScale; }},
  };
  for (const auto& c : cases) {
    CTestElemDialog dlg;
    const std::wstring id = std::to_wstring(c.id);
    ASSERT_EQ(Run(dlg, L"choose 37529 \"Ящики с аппаратурой\"\ncheck 37535\ncheck 1577\nset 1022 \"Я1\"\nset " + id + L" \"" +
                           c.bad + L"\"\nclick 1\n:answer ok \"" + c.message + L"\"\nset " + id + L" \"" + c.good +
                           L"\"\nclick 1\n"),
              IDOK)
        << c.id;
    EXPECT_DOUBLE_EQ(c.value(dlg), c.want) << c.id;
  }
}

// The class's symbols are offered by the symbol button; the chosen one is previewed in the frame.
TEST_F(ElemInsert, TheSymbolButtonOffersTheClassSymbolsAndThePreviewFollows) {
  CTestElemDialog dlg;
  ASSERT_EQ(Run(dlg, L"expect 35999 \"SH1\"\nclick 37551\n:dialog \"Выбор УГО\"\nchoose 1588 \"SH2\"\nclick 1\n:end\n"
                     L"expect 35999 \"SH2\"\nset 1022 \"ЩР1\"\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_sBlockName, L"SH2");
  EXPECT_NE(dlg.m_sBlockFile.Find(L"SH2"), -1);
}

// Three points give three blocks; each carries the catalogue records, which survive a save and a read, and the
// saved drawing passes the audit. The next free designation skips the numbers the group uses.
TEST_F(ElemInsert, BlocksAtThreePointsKeepTheirRecordsThroughASavedDrawing) {
  CTestElemDialog dlg;
  AcceptBox(dlg, L"37535");
  dlg.Seria = L"ЯРП";
  dlg.Mark = L"ЯРП-100";
  dlg.SizeL1 = 300;
  NcDbObjectIdArray elems;
  ASSERT_TRUE(PlaceAndWriteElems(dlg, elems, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}));
  ASSERT_EQ(elems.size(), 3u);
  for (NcDbObjectId id : elems) {
    CString block;
    GetBlockRefName(block, id);
    EXPECT_EQ(block, L"YA1");
  }

  std::filesystem::path file = m_dir / "boxes.dxf";
  ASSERT_EQ(db()->saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  NcDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk) << reread.lastFileError();
  NcDbObjectPointer<NcDbBlockTableRecord> ms(reread.modelSpaceId(), NcDb::kForRead);
  int blocks = 0;
  for (NcDbObjectId id : ms->entityIds()) {
    if (!IsBlockRef(id)) continue;
    ++blocks;
    EXPECT_EQ(text(id, L"KVE_WHAT", 1), L"Схемный элемент");
    EXPECT_EQ(text(id, L"KVE_WHAT", 4), L"Ящики с аппаратурой");
    EXPECT_EQ(text(id, L"KVE_WHAT", 6), L"КИ.ЯЩИК");
    EXPECT_EQ(text(id, L"KVE_WHAT", 302), L"ЯРП");
    EXPECT_EQ(text(id, L"KVE_WHAT", 303), L"ЯРП-100");
    EXPECT_EQ(text(id, L"KVE_WHAT", 307), L"Ящики");
    EXPECT_EQ(text(id, L"KVE_WHAT", 308), L"Distrib\\Distrib.mdb");
    EXPECT_EQ(text(id, L"KVE_DRAW", 2), L"Я1");
    double length = 0;
    EXPECT_TRUE(GetElemReal(id, L"KVE_CONSTRUCTION", 39, length));
    EXPECT_DOUBLE_EQ(length, 300.0);
    CString number;
    EXPECT_TRUE(GetAttText(id, L"TNUM", number));  // the symbol's attribute came with it
    EXPECT_EQ(number, L"Я");
  }
  EXPECT_EQ(blocks, 3);
  ms.close();
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(file).find("ERRORS 0"), std::string::npos) << nrxtest::ezdxfAudit(file);
  }

  CTestElemDialog next;
  ASSERT_EQ(Run(next, L"choose 37529 \"Ящики с аппаратурой\"\nset 1776 \"Я\"\nclick 1775\nexpect 1022 \"Я2\"\nclick 2\n"),
            IDCANCEL);
}

// Group editing reads the element's own value of every property in state Ф and of every data whose box is
// clear; properties in state И and ticked data keep the dialog's values.
TEST_F(ElemInsert, GroupReadingKeepsTheElementsOwnValuesWhereAsked) {
  CTestElemDialog dlg;
  AcceptBox(dlg, L"37535");
  dlg.Seria = L"ЯРП";
  dlg.Factory = L"Электрощит";
  dlg.m_sRooms = L"101";
  dlg.m_MarkItem = {21, 2, 5};
  dlg.m_nSpecName[3] = 1;
  NcDbObjectIdArray elems;
  ASSERT_TRUE(PlaceAndWriteElems(dlg, elems, {{0, 0, 0}}));

  CElemsChangeDialog change(0);
  change.m_nState[kChangeClass] = 0;    // Ф: each element keeps its class
  change.m_nState[kChangeSeria] = 1;    // И: the dialog's series for all
  change.m_nState[kChangeFactory] = 0;  // Ф
  change.m_bCheck[kCheckDesignation] = 1;
  CTestElemDialog group;
  group.ClassName = L"КИ.ЩИТ";
  group.Seria = L"ЩРН";
  group.Factory = L"Другой";
  group.m_sDesignation = L"ЩР9";
  group.m_sRooms = L"202";
  group.m_MarkItem = {1, 0, 5};
  group.m_nOrder[5] = 9;
  group.m_nSpecShow[3] = 0;
  group.ReadElemCatalogData(elems[0], elems[0], change);
  EXPECT_EQ(group.ClassName, L"КИ.ЯЩИК");
  EXPECT_EQ(group.Seria, L"ЩРН");
  EXPECT_EQ(group.Factory, L"Электрощит");
  EXPECT_EQ(group.m_sDesignation, L"ЩР9");  // its box is ticked
  EXPECT_EQ(group.m_sRooms, L"101");        // its box is clear
  // The marking composition and the equipment-specification flags are the element's; the order has its own box.
  EXPECT_EQ(group.m_MarkItem.m_nVariant, 21);
  EXPECT_EQ(group.m_MarkItem.m_nBlock, 2);
  EXPECT_EQ(group.m_nOrder[5], 6);
  EXPECT_EQ(group.m_nSpecShow[3], 1);
  EXPECT_EQ(group.m_nSpecName[3], 1);

  change.m_bCheck[kCheckMarking] = change.m_bCheck[kCheckMarkingOrder] = change.m_bCheck[kCheckSpecMarking] = 1;
  CTestElemDialog ticked;
  ticked.m_MarkItem = {1, 0, 5};
  ticked.m_nOrder[5] = 9;
  ticked.m_nSpecShow[3] = 0;
  ticked.ReadElemCatalogData(elems[0], elems[0], change);
  EXPECT_EQ(ticked.m_MarkItem.m_nVariant, 1);
  EXPECT_EQ(ticked.m_nOrder[5], 9);
  EXPECT_EQ(ticked.m_nSpecShow[3], 0);
}

// A line drawn by the user becomes the primitive; a cancelled segment says so and places nothing; a polyline
// likewise.
TEST_F(ElemInsert, LineAndPolylineModesTakeWhatTheUserDraws) {
  CTestElemDialog dlg;
  AcceptBox(dlg, L"37541");
  ASSERT_EQ(dlg.m_nPlacementMode, 6);
  NcDbObjectIdArray elems;
  m_user.Expect(L":esc");
  EXPECT_TRUE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());
  EXPECT_NE(m_session->printed.find(L"\nОшибки при задании отрезка"), std::wstring::npos);

  m_user.Expect(L"0,0\n20,0");
  EXPECT_TRUE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 1u);
  EXPECT_TRUE(NcDbObjectPointer<NcDbLine>(elems[0], NcDb::kForRead));
  EXPECT_EQ(text(elems[0], L"KVE_WHAT", 6), L"КИ.ЯЩИК");
  short mode = -1;
  EXPECT_TRUE(GetShortFromExtDic(elems[0], L"KVE_DRAW", 61, mode));
  EXPECT_EQ(mode, 6);

  dlg.m_nPlacementMode = 8;
  m_user.Expect(L"0,10\n20,10\n20,30\n:enter");
  EXPECT_TRUE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 2u);
  NcDbObjectPointer<NcDbPolyline> pl(elems[1], NcDb::kForRead);
  ASSERT_TRUE(pl);
  EXPECT_EQ(pl->numVerts(), 3u);
}

// Chosen primitives: an element among them is confirmed first; "no" changes nothing, "yes" makes every chosen
// entity an element, the old element losing its records first.
TEST_F(ElemInsert, ChosenPrimitivesBecomeElementsAfterTheQuestion) {
  NcDbObjectId plain = addLine(0);
  NcDbObjectId old = addLine(5);
  ASSERT_TRUE(CreateDefaultElemRec(old, L"KVE_WHAT"));
  ASSERT_TRUE(CreateDefaultElemRec(old, L"KVE_CONDITION"));
  CTestElemDialog dlg;
  AcceptBox(dlg, L"37544");
  NcDbObjectIdArray elems;
  m_user.Expect(L":select all\n:answer no");
  EXPECT_FALSE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());
  EXPECT_TRUE(HasExtDicRec(old, L"KVE_CONDITION"));

  m_user.Expect(L":select all\n:answer yes");
  EXPECT_TRUE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(elems, (NcDbObjectIdArray{plain, old}));
  for (NcDbObjectId id : elems) EXPECT_EQ(text(id, L"KVE_WHAT", 6), L"КИ.ЯЩИК");
}

// The connection service as a test sees it: it lays a line from the branch point, then something else is
// drawn, so the entity it hands back is not the drawing's last one.
NcDbObjectId g_laid;
ads_point g_branch;
int g_layings = 0;
bool FakeLaying(const ads_point branch, ads_name result) {
  ++g_layings;
  g_branch[0] = branch[0], g_branch[1] = branch[1], g_branch[2] = branch[2];
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  g_laid = AppendLine(db, {branch[0], branch[1], 0}, {20, 5, 0});
  AppendLine(db, {0, 50, 0}, {10, 50, 0});
  ads_name laid;
  if (ncdbGetAdsName(laid, g_laid) != Nc::eOk) return false;
  ads_name_set(laid, result);
  return true;
}

// Without a drawing service for connection objects the connection mode places nothing and says it failed;
// with one, the element is written on the entity that the service lays from the branch point; a cancelled
// branch point lays nothing.
TEST_F(ElemInsert, ConnectionModeWritesTheElementOnTheLaidConnection) {
  CTestElemDialog dlg;
  AcceptBox(dlg, L"37536");
  NcDbObjectIdArray elems;
  m_user.Expect(L"5,5");
  EXPECT_FALSE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());

  InsertionServices laying;
  laying.CreateConnectObject = FakeLaying;
  InsertionServices old = SetInsertionServices(laying);
  g_layings = 0;
  m_user.Expect(L"5,5");
  EXPECT_TRUE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  ASSERT_EQ(elems, NcDbObjectIdArray{g_laid});
  EXPECT_EQ(g_layings, 1);
  EXPECT_EQ(g_branch[0], 5);
  EXPECT_EQ(g_branch[1], 5);
  EXPECT_EQ(text(g_laid, L"KVE_WHAT", 6), L"КИ.ЯЩИК");

  elems.clear();
  m_user.Expect(L":esc");
  EXPECT_FALSE(PlaceAndWriteElems(dlg, elems));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());
  EXPECT_EQ(g_layings, 1);
  SetInsertionServices(old);
}

// The catalogue comparison and copy under the states: a listed IP rating matches either value and copies as
// the first; a free (П) property is not compared; an unset catalogue size passes.
TEST_F(ElemInsert, CatalogueRowsCompareAndCopyUnderTheStates) {
  CTestElemDialog dlg;
  CElemCatalogData row;
  row.Seria = L"ЩРН";
  row.Mark = L"ЩРН-12";
  row.ProtRate = L"IP31,IP54";
  row.SizeL1 = 220;
  dlg.CopyCatalogData(row, nullptr);
  EXPECT_EQ(dlg.ProtRate, L"IP31");
  EXPECT_EQ(dlg.Mark, L"ЩРН-12");
  EXPECT_TRUE(dlg.IsCatalogEqual(row, nullptr));
  dlg.ProtRate = L"IP54";
  EXPECT_TRUE(dlg.IsCatalogEqual(row, nullptr));
  dlg.ProtRate = L"IP20";
  EXPECT_FALSE(dlg.IsCatalogEqual(row, nullptr));
  CElemsChangeData states;  // every state П
  EXPECT_TRUE(dlg.IsCatalogEqual(row, &states));
  states.m_nState[kChangeProtRate] = 0;
  EXPECT_FALSE(dlg.IsCatalogEqual(row, &states));
  dlg.ProtRate = L"IP31";
  dlg.SizeL1 = 500;
  EXPECT_TRUE(dlg.IsCatalogEqual(row, &states));  // the sizes are П
  states.m_nSubState[kSubSizeL1] = 1;
  EXPECT_FALSE(dlg.IsCatalogEqual(row, &states));
  row.SizeL1 = kCatalogUnset;
  EXPECT_TRUE(dlg.IsCatalogEqual(row, &states));

  // Only the П properties are copied.
  row.Mark = L"ЩРН-24";
  states.m_nState[kChangeMark] = 0;
  dlg.CopyCatalogData(row, &states);
  EXPECT_EQ(dlg.Mark, L"ЩРН-12");
}

TEST(ExtractBetween, TakesThePartBetweenTheDelimiters) {
  const struct {
    const wchar_t* text;
    const wchar_t* part;
  } cases[] = {{L"ВА47 (C16)", L"C16"}, {L"ВА47 (C16", L"C16"}, {L"ВА47", L"ВА47"}, {L"()", L""}};
  for (const auto& c : cases) {
    CString out;
    EXPECT_EQ(ExtractBetween(out, c.text, L"()"), c.part) << c.text;
  }
}

}  // namespace
