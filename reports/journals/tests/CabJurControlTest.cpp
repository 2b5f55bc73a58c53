// The review of a placed cable journal: hidden header rows stay unwritten, texts are read without their
// MText codes, OK appends a row past the last, Cancel leaves the table; fields carried by name from the
// drawing's list, by name into the table's selection, and one to one.
#include <gtest/gtest.h>

#include "platform/nrx/NcDbTable.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/journals/CabJurControl.h"
#include "shell/KolvardApp.h"

namespace {

class CabJurControlTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    AddCabJurControlResources(AfxGetResourceHandle());
    m_savedModule = g_hModuleInstance;
    g_hModuleInstance = AfxGetResourceHandle();
    auto* t = new NcDbTable;
    t->setSize(4, 6);
    t->setTextString(0, 0, L"{\\LКабельный журнал}");
    t->setTextString(1, 0, L"Обозначение");
    const wchar_t* rows[2][6] = {{L"W1", L"ЩР1", L"М1", L"в трубе", L"ВВГ 3x2.5", L"10"},
                                 {L"{\\fArial|b1;W2}", L"ЩР1", L"М2", L"на лотке", L"ВВГ 3x4", L"12"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 6; ++c) t->setTextString(2 + r, c, rows[r][c]);
    m_table = add(t);
  }
  void TearDown() override {
    g_hModuleInstance = m_savedModule;
    ReportFixture::TearDown();
  }
  std::wstring Cell(std::uint32_t r, std::uint32_t c) {
    NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
    return t->textString(r, c);
  }
  std::uint32_t Rows() {
    NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
    return t->numRows();
  }
  static CableJournalListRow* Row(std::initializer_list<const wchar_t*> texts, CableJournalListRow* next = nullptr) {
    CableJournalListRow* r = NewCableJournalListRow();
    int i = 0;
    for (const wchar_t* t : texts) r->fields[i++] = t;
    r->next = next;
    return r;
  }

  NcDbObjectId m_table;
  HINSTANCE m_savedModule = nullptr;
};

TEST_F(CabJurControlTest, HeaderRowsStayAndOkAppendsARowCancelLeavesTheTable) {
  const std::wstring pick = L":pick " + handleOf(m_table) + L"\n:dialog 310\nset 1655 \"2\"\nclick 2022\n";
  user.Expect(pick + L"click 2\n:end");
  CabJurControl();
  ASSERT_TRUE(user.Verify());
  EXPECT_EQ(Rows(), 4u);
  EXPECT_EQ(Cell(3, 0), L"{\\fArial|b1;W2}");
  user.Expect(pick + L"click 1\n:end");
  CabJurControl();
  ASSERT_TRUE(user.Verify());
  EXPECT_EQ(Cell(0, 0), L"{\\LКабельный журнал}");  // hidden, not written back
  EXPECT_EQ(Cell(2, 0), L"W1");
  EXPECT_EQ(Cell(3, 0), L"W2");  // read without its codes
  EXPECT_EQ(Cell(3, 5), L"12");
  EXPECT_EQ(Rows(), 5u);
  EXPECT_EQ(Cell(4, 0), L"  ");
  // Not a table; no pick.
  user.Expect(L":pick " + handleOf(add(new NcDbLine({0, 0, 0}, {1, 0, 0}))) +
              L"\n:answer ok \"Указанный примитив не является таблицей\"\n:esc\n:answer ok \"Ошибки при указании примитива\"");
  CabJurControl();
  CabJurControl();
}

TEST_F(CabJurControlTest, FieldsCarriedByNameBothWaysAndOneToOne) {
  CCabJurControlDialog dlg;
  dlg.m_tableId = m_table;
  dlg.m_nHeaderRows = 2;
  dlg.m_pTableRows = Row({L"Журнал"}, Row({L"Обозначение"}, Row({L"W1", L"ЩР1", L"М1", L"в трубе", L"ВВГ 3x2.5", L"10"},
                                                                Row({L"W2", L"ЩР1", L"М2", L"на лотке", L"ВВГ 3x4", L"12"}))));
  dlg.m_pDrawingRows = Row({L"W2", L"ЩР5", L"М5", L"", L"", L"15"}, Row({L"W7", L"ЩР7", L"М7", L"", L"", L"70"}));
  // 1. The drawing's two rows: W2 finds its row, W7 none. 2. The table's W1: no drawing row of that name.
  // 3. One to one: the drawing's W7 into the second of two table rows chosen... the first chosen one.
  user.Expect(std::wstring(L":dialog 310\ncheck 622\ncheck 1879\nrows 431 0 1\nclick 1654\n") +
              L":answer ok \"В целевом списке не найдена группа/кабель W7\"\n" +
              L"rows 431\nrows 2021 0\nclick 1654\n:answer ok \"В исходном списке не найдена группа/кабель W1\"\n" +
              L"click 1439\nrows 2021 1 0\nrows 431 1\nclick 1654\nclick 1\n:end");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(user.Verify());
  EXPECT_EQ(Cell(2, 0), L"W7");
  EXPECT_EQ(Cell(2, 1), L"ЩР7");
  EXPECT_EQ(Cell(2, 5), L"70");
  EXPECT_EQ(Cell(3, 0), L"W2");
  EXPECT_EQ(Cell(3, 1), L"ЩР5");  // carried by name: start and length only
  EXPECT_EQ(Cell(3, 2), L"М2");
  EXPECT_EQ(Cell(3, 5), L"15");
  FreeCableJournalListRows(dlg.m_pDrawingRows);
  FreeCableJournalListRows(dlg.m_pTableRows);
  EXPECT_EQ(dlg.m_pTableRows, nullptr);
}

// The rows hidden are a whole count of the table's rows: any other text is refused with the range and the
// rows hidden stay as they were.
TEST_F(CabJurControlTest, HeaderRowsAreAWholeCountOfTheTableRows) {
  CCabJurControlDialog dlg;
  dlg.m_tableId = m_table;
  dlg.m_nHeaderRows = 1;
  dlg.m_pTableRows = Row({L"Журнал"}, Row({L"Обозначение"}, Row({L"W1"})));
  const std::wstring range = L"Введите целое число от 0 до 3.", whole = L"Введите целое число.";
  const struct {
    const wchar_t* typed;
    const std::wstring& message;
  } refused[] = {{L"-1", range}, {L"4", range}, {L"2,5", whole}, {L"2x", whole}, {L"1e400", whole}, {L"", whole}};
  std::wstring acts = L":dialog 310\n";
  for (const auto& r : refused)
    acts += L"set 1655 \"" + std::wstring(r.typed) + L"\"\nclick 2022\n:answer ok \"" + r.message +
            L"\"\nexpect 2021 0 0 \"Обозначение\"\n";
  user.Expect(acts + L"set 1655 \"2\"\nclick 2022\nexpect 2021 0 0 \"W1\"\nclick 2\n:end");
  dlg.DoModal();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(dlg.m_nHeaderRows, 2);
  FreeCableJournalListRows(dlg.m_pTableRows);
}

// A table that no longer opens for writing at OK: the user is told and the dialog stays with its edits.
TEST_F(CabJurControlTest, ATableThatCannotBeWrittenKeepsTheDialog) {
  CCabJurControlDialog dlg;
  dlg.m_tableId = m_table;
  dlg.m_pTableRows = Row({L"W9"});
  {
    NcDbObjectPointer<NcDbTable> reader(m_table, NcDb::kForRead);
    user.Expect(L":dialog 310\nclick 1\n:answer ok \"Таблица кабельного журнала не открывается для записи: изменения не "
                L"записаны\"\nexpect 2021 \"\"\nclick 2\n:end");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(dlg.m_bFinished, 0);
  EXPECT_EQ(Cell(0, 0), L"{\\LКабельный журнал}");
  FreeCableJournalListRows(dlg.m_pTableRows);
}

}  // namespace
