// The line and cable selections driven through the user on the sample cables and overhead wires: the rows
// that fit the connection, the chosen row in the connection's data and records, and the edits of the
// catalogue that persist.
#include "connections/data/LineSelectDialogs.h"

#include <string>

#include "catalogue/ElemSelectDialog.h"
#include "connections/data/tests/CommandLineFixture.h"
#include "connections/object/ZT_Connect.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// The class of the sample catalogue's power cables.
constexpr const wchar_t* kCableClass = L"Кабель силовой";

class CountingOwner : public CConnectionSelectOwner {
 public:
  void OpenCatalogSet() override { ++reopened; }
  int reopened = 0;
};

class LineSelect : public CatalogueCommandLineTest {
 protected:
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    CatalogueCommandLineTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_module = KvCreateResourceModule(L"line-select-test");
    AddCatalogueResources(m_module);
    AfxSetResourceHandle(m_module);
    ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &m_owner.m_ElemDb));
    m_owner.m_ClassNames.Add(kCableClass);
    m_owner.m_ClassTables.Add(L"Кабели силовые,РБД для КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ");
    m_owner.m_ClassNames.Add(kLepKindLine);
    m_owner.m_ClassTables.Add(L"Провода неизолированные,РБД для КИ.ЛЭП");
    m_owner.m_pLine = &m_line;
    for (int p : {0, 1, 2}) m_line.Inputs[0].PolusFlags[p] = 1;
    Kind(kLepKindCable, kCableClass, L"Кабели силовые");
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_owner.m_ElemDb.Close();
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueCommandLineTest::TearDown();
  }
  void Kind(const wchar_t* kind, const wchar_t* cls, const wchar_t* table) {
    m_line.Kind = kind;
    m_line.ClassName = cls;
    m_line.CatalogTable = table;
    m_owner.m_strCatalogTable = table;
  }
  void Series(const wchar_t* seria) {
    m_line.Seria = seria;
    m_owner.m_strSeriaSelection = seria;
  }
  INT_PTR Run(CLineSelectDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog 196\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  INT_PTR RunCable(const std::wstring& acts, int* rows = nullptr) {
    struct Counting : CForceCableSelectDialog {
      using CForceCableSelectDialog::CForceCableSelectDialog;
      void OnOK() override {
        count = m_List.GetItemCount();
        CForceCableSelectDialog::OnOK();
      }
      void OnCancel() override {
        count = m_List.GetItemCount();
        CForceCableSelectDialog::OnCancel();
      }
      int count = -1;
    } dlg(&m_owner);
    INT_PTR result = Run(dlg, acts);
    if (rows) *rows = dlg.count;
    return result;
  }
  int TableRows(const wchar_t* table) {
    CBaseLepSet rs(&m_owner.m_ElemDb, kLepKindCable);
    CString sql;
    sql.Format(L"SELECT * FROM \"%s\"", table);
    int n = 0;
    if (rs.OpenSQL(sql) == 1)
      for (; !rs.IsEOF(); rs.MoveNext()) ++n;
    return n;
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr;
  CountingOwner m_owner;
  CConnectionElemData m_line;
};

TEST_F(LineSelect, TheSeriesChoiceDecidesTheRows) {
  int all = 0, one = 0;
  EXPECT_EQ(RunCable(L"click 2\n", &all), IDCANCEL);
  Series(L"ВВГ");
  EXPECT_EQ(RunCable(L"click 2\n", &one), IDCANCEL);
  // Three-core cables without additional cores of the sample series, then of ВВГ only.
  EXPECT_EQ(all, 48);  // with the six of the stepping sample ВВГ-П
  EXPECT_EQ(one, 15);
}

TEST_F(LineSelect, AChosenCableLandsInTheConnectionsRecords) {
  Series(L"ВВГ");
  // Rows by section: 1.5, 2.5, 4 ...
  ASSERT_EQ(RunCable(L"rows 2021 1\nclick 1\n"), IDOK);
  EXPECT_EQ(m_line.Mark, L"ВВГ 3х2,5-0,66");
  EXPECT_DOUBLE_EQ(m_line.Q, 2.5);
  EXPECT_DOUBLE_EQ(m_line.RC20, 7.41);
  EXPECT_DOUBLE_EQ(m_line.VarUnom, 660.0);
  EXPECT_DOUBLE_EQ(m_line.ConstUnom, 1000.0);
  EXPECT_EQ(m_line.Count, 3);
  EXPECT_EQ(m_line.ConductNat, L"Медь");
  // Its outer diameter and its mass, as text and as the number the tray load takes.
  EXPECT_DOUBLE_EQ(m_line.SizeB1, 7.9);
  EXPECT_EQ(m_line.Weight, L"0.109");
  EXPECT_DOUBLE_EQ(m_line.WeightValue, 0.109);
  EXPECT_EQ(m_owner.m_nFromCatalog, 1);

  auto* c = new ZT_Connect();
  c->SetVertexCount(2);
  c->SetVertices({{0, 0, 0}, {1000, 0, 0}});
  c->SetSegmentKinds({1, 1});
  NcDbObjectId elem;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(elem, c), Nc::eOk);
    c->close();
  }
  m_line.WriteElemData(elem, elem, false, false);
  CConnectionElemData read;
  read.ReadElemData(elem, elem, false);
  // The connection's own records; the element level's catalogue texts are written by the insertion level.
  EXPECT_DOUBLE_EQ(read.Q, 2.5);
  EXPECT_DOUBLE_EQ(read.RC20, 7.41);
  EXPECT_EQ(read.Count, 3);
}

TEST_F(LineSelect, TheConnectionsOwnRowIsTheCurrentOne) {
  Series(L"ВВГ");
  m_line.Count = 3;
  m_line.Q = 4.0;
  m_line.VarUnom = 660.0;
  m_line.ConstUnom = 1000.0;
  m_line.ConductNat = L"Медь";
  m_line.Mark = L"ВВГ 3х4-0,66";
  ASSERT_EQ(RunCable(L"click 1\n"), IDOK);
  EXPECT_EQ(m_line.Mark, L"ВВГ 3х4-0,66");
  EXPECT_DOUBLE_EQ(m_line.RC20, 4.61);
}

TEST_F(LineSelect, AddedChangedAndDeletedRowsPersist) {
  Series(L"ВВГ");
  // Column 2 is the mark, column 3 the description.
  RunCable(LR"(rows 2021 1
cell 2021 1 2 "ВВГ 3х2,5 особый"
click 1814
:answer ok "Запись добавлена в таблицу ""РБД Кабели и провода"""
rows 2021 0
cell 2021 0 3 "исправлено"
click 1813
:answer ok "Запись сохранена в таблице ""Кабели силовые"""
rows 2021 14
click 1815
:answer ok "Удалена строка из таблицы Кабели силовые"
click 2
)");
  CBaseLepSet added(&m_owner.m_ElemDb, kLepKindCable);
  ASSERT_EQ(added.OpenSQL(L"SELECT * FROM \"РБД для КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ\""), 1);
  EXPECT_EQ(added.Mark, L"ВВГ 3х2,5 особый");
  EXPECT_DOUBLE_EQ(added.Q, 2.5);
  EXPECT_DOUBLE_EQ(added.RC20, 7.41);
  EXPECT_EQ(added.Standard, L"ГОСТ 31996-2012");
  added.Close();

  CBaseLepSet changed(&m_owner.m_ElemDb, kLepKindCable);
  ASSERT_EQ(changed.OpenSQL(L"SELECT * FROM \"Кабели силовые\" WHERE Mark='ВВГ 3х1,5-0,66'"), 1);
  EXPECT_EQ(changed.Description, L"исправлено");
  changed.Close();
  EXPECT_EQ(m_owner.reopened, 1);
  // 118 rows, the six of the stepping sample ВВГ-П and the six the plan-scheme exchange changes cables into
  EXPECT_EQ(TableRows(L"Кабели силовые"), 130 - 1);
}

TEST_F(LineSelect, OkWithoutARowKeepsTheDialogOpen) {
  Series(L"ВВГ");
  m_line.Mark = L"прежняя";
  ASSERT_EQ(RunCable(L"rows 2021\nclick 1\n:answer ok \"Не выбран элемент списка\"\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(m_line.Mark, L"прежняя");
}

TEST_F(LineSelect, AnOverheadWireTakesItsLoopsAndComposedMark) {
  Kind(kLepKindLine, kLepKindLine, L"Провода неизолированные");
  Series(L"АС");
  CConnectionSelectDialog dlg(&m_owner);
  // АС 3x35, 3x50, 3x70 ... at 10 kV.
  ASSERT_EQ(Run(dlg, L"rows 2021 2\nclick 1\n"), IDOK);
  EXPECT_EQ(m_line.Mark, L"АС 3x70 10кВ");
  EXPECT_DOUBLE_EQ(m_line.Q, 70.0);
  EXPECT_DOUBLE_EQ(m_line.Unom, 10000.0);
  EXPECT_DOUBLE_EQ(m_line.ConstUnom, 10000.0);
}

}  // namespace
