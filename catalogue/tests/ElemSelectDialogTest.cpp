// The element and scheme-element selection dialogs driven through the user: the socket table of
// the sample catalogue, a socket selection dialog built as the element subsystems build theirs.
#include "catalogue/ElemSelectDialog.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "platform/mfc/Gdi.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcPlPlot.h"
#include "shell/Globals.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class CSocketSet : public CSchemeElemSet {
 public:
  using CSchemeElemSet::CSchemeElemSet;
  void DoFieldExchange(CFieldExchange* pFX) override {
    RFX_Text(pFX, L"[ClassName]", ClassName);
    RFX_Text(pFX, L"[Seria]", Seria);
    RFX_Text(pFX, L"[Mark]", Mark);
    RFX_Text(pFX, L"[Description]", Description);
    RFX_Text(pFX, L"[ProtRate]", ProtRate);
    RFX_Text(pFX, L"[ClimaExecution]", ClimaExecution);
    RFX_Text(pFX, L"[InstPlace]", InstPlace);
    RFX_Text(pFX, L"[Factory]", Factory);
    RFX_Double(pFX, L"[Unom]", Unom);
    RFX_Int(pFX, L"[SupplyPolusCnt]", SupplyPolusCnt);
    RFX_Text(pFX, L"[BaseCondImageFile]", BaseCondImageFile);
  }
};

// A socket selection: the rows of the owner's class (and series, when the owner has one) whose
// voltage is the supply's.
class CSocketSelectDialog : public CSchemeElemSelectDialog {
 public:
  explicit CSocketSelectDialog(CSchemeElemSelectOwner* owner) : m_Set(&owner->m_ElemDb) {
    m_pSchemeOwner = owner;
    m_pSchemeSet = &m_Set;
  }
  CSocketSet m_Set;
  std::vector<CString> m_Listed;  // the marks listed by the last fill
  std::vector<std::uint32_t> m_PreviewAtOk;  // what the preview showed when OK was pressed

 protected:
  BOOL OnInitDialog() override {
    if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
    int i = 0;
    m_List.InsertColumnByShare(i, L"Серия", m_nSlots[SlotSeria], LVCFMT_LEFT, 8, i); ++i;
    m_List.InsertColumnByShare(i, L"Марка", m_nSlots[SlotMark], LVCFMT_LEFT, 8, i); ++i;
    m_List.InsertColumnByShare(i, L"Описание", m_nSlots[SlotDescription], LVCFMT_LEFT, 3, i); ++i;
    m_List.InsertColumnByShare(i, L"IP", m_nSlots[SlotProtRate], LVCFMT_LEFT, 10, i); ++i;
    m_List.InsertColumnByShare(i, L"Климат.условия", m_nSlots[SlotClimaExecution], LVCFMT_LEFT, 10, i); ++i;
    m_List.InsertColumnByShare(i, L"Uном", m_nValueSlots[ValueSlotUnom], LVCFMT_LEFT, 10, i); ++i;
    m_List.InsertColumnByShare(i, L"УГО", m_nSlots[SlotUgo], LVCFMT_LEFT, 10, i); ++i;
    m_List.InsertColumnByShare(i, L"Номер записи", m_nSlots[SlotRecordNumber], LVCFMT_LEFT, 10, i); ++i;
    m_nSlots[SlotInstPlace] = m_nSlots[SlotClimaExecution];  // the base fills the place combo too
    CString sql;
    sql.Format(L"SELECT * FROM \"%s\" WHERE ClassName='%s'", m_pOwner->m_strCatalogTable.GetString(),
               SqlText(m_pOwner->m_ElemData.ClassName).GetString());
    if (!m_pOwner->m_ElemData.Seria.IsEmpty()) sql.AppendFormat(L" AND Seria='%s'", SqlText(m_pOwner->m_ElemData.Seria).GetString());
    if (m_dSupplyUnom < 7777777777.0) sql.AppendFormat(L" AND Unom=%f", m_dSupplyUnom);
    g_strSQL = sql;
    if (!OpenPropertyTable()) return TRUE;
    Fill();
    return TRUE;
  }

  void Fill() {
    m_List.DeleteAllItems();
    m_Listed.clear();
    if (m_Set.IsOpen() && m_Set.GetRecordCount() > 0) {
      int row = 0;
      for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
        m_List.InsertItem(row, m_Set.Seria);
        m_List.SetItemText(row, 1, m_Set.Mark);
        m_List.SetItemText(row, 2, m_Set.Description);
        m_List.SetItemText(row, 3, m_Set.ProtRate);
        m_List.SetItemText(row, 4, m_Set.ClimaExecution);
        CString number;
        number.Format(L"%g", m_Set.Unom);
        m_List.SetItemText(row, 5, number);
        m_List.SetItemText(row, 6, m_Set.BaseCondImageFile);
        number.Format(L"%d", row);
        m_List.SetItemText(row, 7, number);
        if (m_Set.Mark == m_pOwner->m_ElemData.Mark) m_nCurrentRow = row;
        m_Listed.push_back(m_Set.Mark);
      }
    }
    FinishListFill();
  }

  void OnOK() override {
    if (const KvBitmapResource* shown = KvWindowSurface(m_Preview.m_hWnd)) m_PreviewAtOk = shown->pixels;
    if (!SelectCurrentRecord(&m_Set)) return;
    CSchemeElemSelectOwner& owner = *m_pSchemeOwner;
    owner.m_ElemData.Seria = m_Set.Seria;
    owner.m_ElemData.Mark = m_Set.Mark;
    owner.m_ElemData.Description = m_Set.Description;
    owner.Unom = m_Set.Unom;
    owner.SupplyPolusCnt = m_Set.SupplyPolusCnt;
    m_Set.Close();
    CSchemeElemSelectDialog::OnOK();
  }

  void OnAdd() {
    CSocketSet added(&m_pOwner->m_ElemDb);
    int row = 0;
    if (!BeginAddRecord(&added, row)) return;
    static_cast<CElemCatalogData&>(added) = m_Set;
    static_cast<CSchemeElemCatalogData&>(added) = m_Set;
    FillRowCatalogColumns(&added, row);
    UpdateRecord(&added, TRUE, m_strEditTable);
    added.Close();
  }

  void OnChange() {
    int row = 0;
    if (!MoveToSelectedRecord(&m_Set, row)) return;
    try {
      m_Set.Edit();
    } catch (CDBException* e) {
      e->Delete();
      return;
    }
    FillRowCatalogColumns(&m_Set, row);
    UpdateRecord(&m_Set, FALSE, m_pOwner->m_strCatalogTable);
    m_Set.Requery();
    Fill();
  }

  void OnDelete() {
    DeleteSelectedRecord(&m_Set);
    m_Set.Requery();
    Fill();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSocketSelectDialog, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CSocketSelectDialog::OnAdd)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CSocketSelectDialog::OnChange)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CSocketSelectDialog::OnDelete)
END_MESSAGE_MAP()

ElemSupply Supply(double phase, double single, int mode, int phases) {
  ElemSupply s;
  s.UnomPhase = phase;
  s.Unom1 = single;
  s.NetMode = mode;
  for (int i = 0; i < phases; ++i) s.PolusFlags[i] = 1;
  s.PolusFlags[4] = 1;
  return s;
}

class SelectDialog : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"catalogue-test");
    AddCatalogueResources(m_module);
    AfxSetResourceHandle(m_module);
    ASSERT_TRUE(OpenCatalogDatabase(L"Sockets.mdb", &m_owner.m_ElemDb));
    m_owner.m_strCatalogTable = L"Розетки";
    m_owner.m_ElemData.ClassName = L"КИ.РОЗЕТКА";
    m_owner.m_ClassNames.Add(L"КИ.РОЗЕТКА");
    m_owner.m_ClassTables.Add(L"Розетки,РБД для КИ.РОЗЕТКА");
    m_owner.m_ClassNames.Add(L"КИ.РОЗЕТКА 'ЕВРО'");
    m_owner.m_ClassTables.Add(L"Розетки");
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_owner.m_ElemDb.Close();
    CatalogueTest::TearDown();
  }
  std::vector<CString> Open(const std::wstring& script, INT_PTR expected) {
    CSocketSelectDialog dlg(&m_owner);
    m_user.Expect(script);
    EXPECT_EQ(dlg.DoModal(), expected);
    EXPECT_TRUE(m_user.Verify());
    return dlg.m_Listed;
  }

  // The rows of the editable table as "mark series voltage description".
  std::vector<CString> EditableRows() {
    std::vector<CString> rows;
    CSocketSet editable(&m_owner.m_ElemDb);
    if (editable.OpenSQL(L"SELECT * FROM \"РБД для КИ.РОЗЕТКА\"") != 1) return rows;
    for (; !editable.IsEOF(); editable.MoveNext()) {
      CString row;
      row.Format(L"%s %s %g %s", editable.Mark.GetString(), editable.Seria.GetString(), editable.Unom,
                 editable.Description.GetString());
      rows.push_back(row);
    }
    return rows;
  }

  HINSTANCE m_module = nullptr;
  CSchemeElemSelectOwner m_owner;
};

using Marks = std::vector<CString>;

TEST_F(SelectDialog, FiltersByClassAndSeriesAndChoosesARowIntoTheOwner) {
  m_owner.m_ElemData.Seria = L"Этюд";
  m_owner.m_ElemData.ProtRate = L"IP44";
  Marks listed = Open(LR"(:dialog "Выбор элемента КИ.РОЗЕТКА"
rows 2021 1
expect 2021 "Этюд"
click 1
:end)",
                      IDOK);
  EXPECT_EQ(listed, (Marks{L"РС16-001", L"РС16-002", L"РС32-380"}));
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"РС16-002");
  EXPECT_EQ(m_owner.m_ElemData.Description, L"Розетка 16 А двойная");
  EXPECT_DOUBLE_EQ(m_owner.Unom, 220.0);
  EXPECT_EQ(m_owner.SupplyPolusCnt, 2);
  // The second row offers only IP20: the owner's IP44 gives way to the catalogue's.
  EXPECT_EQ(m_owner.m_ElemData.ProtRate, L"IP20");
  EXPECT_EQ(m_owner.m_ElemData.ClimaExecution, L"УХЛ4");
  EXPECT_EQ(m_owner.m_nFromCatalog, 1);
}

// The preview draws the chosen symbol's drawing, as a plot of the file draws it (the placeholder while the
// row's first symbol has no drawing); the owner takes the symbol.
TEST_F(SelectDialog, ThePreviewDrawsTheChosenSymbol) {
  const std::filesystem::path elements = m_dir / "Kv" / "Elements";
  std::filesystem::create_directories(elements);
  {
    NcDbDatabase symbol;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(symbol.modelSpaceId(), NcDb::kForWrite);
      auto* ring = new NcDbCircle(NcGePoint3d(0, 0, 0), NcGeVector3d(0, 0, 1), 5);
      ASSERT_EQ(ms->appendNcDbEntity(ring), Nc::eOk);
      ring->close();
    }
    ASSERT_EQ(symbol.saveAs(KvFromUtf8((elements / "R2.dxf").string()).GetString()), Nc::eOk);
  }
  g_strElementsPath = KvFromUtf8(elements.string());
  m_owner.m_ElemData.Seria = L"Этюд";
  CSocketSelectDialog dlg(&m_owner);
  m_user.Expect(L":dialog 196\nrows 2021 0\nexpect 35999 \"ПУСТО\"\nchoose 976 \"R2\"\nexpect 35999 \"R2\"\nclick 1\n:end");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  g_strElementsPath.Empty();
  EXPECT_TRUE(m_user.Verify());
  // The frame is 130 by 130: the symbol's picture fills it.
  std::vector<std::uint32_t> expected;
  ASSERT_EQ(ncplPlotFilePicture(KvFromUtf8((elements / "R2.dwg").string()).GetString(), 130, 130, expected), Nc::eOk);
  EXPECT_TRUE(dlg.m_PreviewAtOk == expected) << "the preview is not the symbol's picture";
  EXPECT_NE(std::count(expected.begin(), expected.end(), 0xFFFFFFu), static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(m_owner.m_ElemData.BaseCondImageFile, L"R2");
  EXPECT_EQ(m_owner.m_strUgoPath, KvFromUtf8(elements.string()) + L"\\R2.dxf");
}

TEST_F(SelectDialog, KeysKeepTheCurrentRowInsideTheList) {
  m_owner.m_ElemData.Seria = L"Этюд";
  m_owner.m_ElemData.Mark = L"РС16-001";
  Open(LR"(:dialog 196
key 2021 up
key 2021 end
key 2021 down
choose 1223 "IP44"
click 1
:end)",
       IDOK);
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"РС32-380");
  EXPECT_EQ(m_owner.m_ElemData.ProtRate, L"IP44");
  EXPECT_EQ(m_owner.m_ElemData.ClimaExecution, L"У3");
}

TEST_F(SelectDialog, AClassNameWithAnApostropheIsQueriedAsText) {
  m_owner.m_ElemData.ClassName = L"КИ.РОЗЕТКА 'ЕВРО'";
  Marks listed = Open(L":dialog 196\nclick 2\n:end", IDCANCEL);
  EXPECT_EQ(listed, (Marks{L"РЕ16-01", L"РЕ16-380"}));
}

TEST_F(SelectDialog, ASinglePhaseSupplyOffersOnlyFittingRows) {
  m_owner.m_InSupplies.push_back(Supply(380, 220, 0, 1));
  // Outputs never count while there are inputs.
  m_owner.m_OutSupplies.push_back(Supply(380, 220, 1, 3));
  Marks listed = Open(L":dialog 196\nclick 2\n:end", IDCANCEL);
  EXPECT_EQ(listed, (Marks{L"РС16-001", L"РС16-002", L"РП16-101"}));

  m_owner.m_InSupplies.clear();
  listed = Open(L":dialog 196\nclick 2\n:end", IDCANCEL);
  EXPECT_EQ(listed, (Marks{L"РС32-380"}));
}

TEST_F(SelectDialog, NoMatchingRowShowsTheWholeTableWithOkDisabled) {
  m_owner.m_ElemData.ClassName = L"КИ.РОЗЕТКА УЛИЧНАЯ";
  Marks listed = Open(LR"(:answer yes
:dialog 196
expect 2021 "Этюд"
close
:end)",
                      IDCANCEL);
  EXPECT_EQ(listed.size(), 6u);
  // No: the dialog ends before it is shown.
  listed = Open(L":answer no", IDCANCEL);
  EXPECT_TRUE(listed.empty());
}

TEST_F(SelectDialog, AnEmptyTableOffersADefaultRow) {
  m_owner.m_strCatalogTable = L"Розетки без записей";
  Open(LR"(:answer yes
:answer ok "В таблице свойств нет записей"
:answer yes "Создать запись по умолчанию?"
:answer ok "Запись добавлена в таблицу ""Розетки без записей""")",
       IDCANCEL);
  // Reopened, the default row is the table: nothing matches the class, the whole table shows it.
  Marks listed = Open(L":answer yes\n:dialog 196\nclose\n:end", IDCANCEL);
  EXPECT_EQ(listed, Marks{CString()});
}

TEST_F(SelectDialog, AMissingTableIsReportedBeforeTheDialogShows) {
  m_owner.m_strCatalogTable = L"Розетки старые";
  Open(L":answer ok \"Таблица базовых свойств \"\"Розетки старые\"\" отсутствует\"", IDCANCEL);
}

TEST_F(SelectDialog, AddsToTheEditableTableAndDeletesThere) {
  m_owner.m_ElemData.Seria = L"Прима";
  Open(LR"(:dialog 196
cell 2021 0 1 "РП16-102"
click 1814
:answer ok "Запись добавлена в таблицу ""РБД для КИ.РОЗЕТКА"""
click 2
:end)",
       IDCANCEL);
  // Found after reopening, with the selected row's values and the edited mark.
  EXPECT_EQ(EditableRows(), (Marks{L"РП16-102 Прима 220 Розетка 16 А скрытая установка"}));
  m_owner.m_strCatalogTable = L"РБД для КИ.РОЗЕТКА";
  Open(LR"(:dialog 196
cell 2021 0 2 "Розетка 16 А скрытая установка, белая"
click 1813
:answer ok "Запись сохранена в таблице ""РБД для КИ.РОЗЕТКА"""
click 2
:end)",
       IDCANCEL);
  EXPECT_EQ(EditableRows(), (Marks{L"РП16-102 Прима 220 Розетка 16 А скрытая установка, белая"}));
  Marks listed = Open(LR"(:dialog 196
rows 2021 0
expect 2021 "Прима"
click 1815
:answer ok "Удалена строка из таблицы РБД для КИ.РОЗЕТКА"
click 2
:end)",
                      IDCANCEL);
  EXPECT_TRUE(listed.empty());  // the list filled again after the delete
  // Deleted: the table is empty again.
  EXPECT_TRUE(EditableRows().empty());
  Open(L":answer yes\n:answer ok\n:answer no", IDCANCEL);
}

TEST_F(SelectDialog, AddWithoutAnEditableTableNamesTheClass) {
  m_owner.m_ElemData.ClassName = L"КИ.РОЗЕТКА 'ЕВРО'";
  Open(LR"(:dialog 196
click 1814
:answer ok "Для класса ""КИ.РОЗЕТКА 'ЕВРО'"" в таблице классов не указана таблица редактируемых базовых свойств. Данные не могут быть добавлены"
click 1815
:answer ok
click 2
:end)",
       IDCANCEL);
}

TEST_F(SelectDialog, DeleteWithNothingSelectedDeletesNothing) {
  m_owner.m_strCatalogTable = L"Розетки";
  Marks listed = Open(LR"(:dialog 196
rows 2021
click 1815
:answer ok "Не выбран элемент списка"
rclick 2021 0
; a column without a hint shows nothing
click 2
:end)",
                      IDCANCEL);
  EXPECT_EQ(listed.size(), 4u);  // every row of the class is still there
}

// 6 and 7 end with their own numbers; "Отменить сохранение" and the close box both end with 2.
TEST_F(SelectDialog, RedactQuestionShowsTheCountsAndEndsWithTheChosenAction) {
  const struct {
    const wchar_t* act;
    INT_PTR result;
  } cases[] = {{L"click 6", 6}, {L"click 7", 7}, {L"click 2", 2}, {L"close", 2}};
  for (const auto& c : cases) {
    CElementsRedactMessageDialog dlg;
    dlg.m_nElemCount = 5;
    dlg.m_nFailedCount = 2;
    m_user.Expect(std::wstring(L":dialog 473\nexpect 1655 \"5\"\nexpect 1864 \"2\"\n") + c.act + L"\n:end");
    EXPECT_EQ(dlg.DoModal(), c.result) << KvToUtf8(c.act);
    EXPECT_TRUE(m_user.Verify());
  }
}

TEST(ElemSelectLists, ValueAndTextChecks) {
  double v = 25.00005;
  EXPECT_TRUE(CElemSelectDialog::CheckValueInList(L"16,25", v, FALSE));
  v = 20;
  EXPECT_FALSE(CElemSelectDialog::CheckValueInList(L"16,25", v, TRUE));
  EXPECT_DOUBLE_EQ(v, 16.0);
  // Values on the grid stay on it: 1.15 is in "1.15", and is not put on 1.14.
  v = 1.15;
  EXPECT_TRUE(CElemSelectDialog::CheckValueInList(L"0.29,1.15", v, TRUE));
  EXPECT_DOUBLE_EQ(v, 1.15);
  v = 10;
  EXPECT_TRUE(CElemSelectDialog::CheckValueInList(L"Нет", v, TRUE));
  EXPECT_GT(v, 7777777777.0);

  CString s;
  EXPECT_TRUE(CElemSelectDialog::CheckStringInList(L"Нет", s, FALSE));
  s = L"C";
  EXPECT_FALSE(CElemSelectDialog::CheckStringInList(L"A,B", s, TRUE));
  EXPECT_EQ(s, L"A");
}

TEST(SchemeElemSelectOwner, SupplyVoltageByMode) {
  CSchemeElemSelectOwner owner;
  EXPECT_DOUBLE_EQ(owner.GetSupplyUnom(Supply(380, 220, 0, 1)), 220.0);
  EXPECT_DOUBLE_EQ(owner.GetSupplyUnom(Supply(380, 220, 0, 3)), 380.0);
  EXPECT_DOUBLE_EQ(owner.GetSupplyUnom(Supply(380, 220, 11, 1)), 380.0);
  EXPECT_DOUBLE_EQ(owner.GetSupplyUnom(Supply(380, 220, 13, 3)), 220.0);
  owner.m_bSinglePole = TRUE;
  EXPECT_DOUBLE_EQ(owner.GetSupplyUnom(Supply(380, 220, 0, 3)), 220.0);
}

}  // namespace
