// The rework of a placed equipment list: the set question and its answers, the set kept with its drawing for
// the next run, a row's quantity taken from a sum of the element list, and the chosen rows written, wrapped,
// into the workbook template.
#include <gtest/gtest.h>

#include "organisation/elementlists/ElementsInfoDialog.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "platform/nrx/NcDbTable.h"
#include "reports/common/tests/WorkbookCells.h"
#include "reports/specification/SpecControl.h"
#include "reports/specification/tests/SpecFixture.h"
#include "shell/KolvardApp.h"

namespace {

class SpecControlTest : public SpecFixture {
 protected:
  void SetUp() override {
    SpecFixture::SetUp();
    AddSpecControlResources(AfxGetResourceHandle());
    AddElementsInfoResources(AfxGetResourceHandle());
    AddLayersResources(AfxGetResourceHandle());
    m_savedModule = g_hModuleInstance;
    g_hModuleInstance = AfxGetResourceHandle();
    // Three breakers at the left, a board far to the right.
    Breaker(L"QF1", {0, 0, 10, 10});
    Breaker(L"QF2", {20, 0, 30, 10});
    Breaker(L"QF3", {40, 0, 50, 10});
    Device(L"ЩР1", {1000, 0, 1100, 100});
    add(new NcDbLine({3000, 0, 0}, {3010, 0, 0}));
    // The list as placed: a title, a header and three lines of the nine columns.
    auto* t = new NcDbTable;
    t->setSize(5, 9);
    t->setPosition({0, -500, 0});
    t->setTextString(0, 1, L"Спецификация");
    for (std::uint32_t c = 0; c < 9; ++c) t->setTextString(1, c, (L"Графа " + std::to_wstring(c + 1)).c_str());
    const wchar_t* const names[] = {
        L"Выключатель автоматический трёхполюсный с тепловым и электромагнитным расцепителями, ток 16 А",
        L"Щит распределительный", L"Кабель"};
    for (std::uint32_t r = 2; r < 5; ++r) {
      t->setTextString(r, 0, std::to_wstring(r - 1).c_str());
      t->setTextString(r, 1, names[r - 2]);
      t->setTextString(r, 5, L"шт");
      t->setTextString(r, 6, L"1");
    }
    m_table = add(t);
  }
  void TearDown() override {
    g_hModuleInstance = m_savedModule;
    SpecFixture::TearDown();
  }
  std::wstring Cell(std::uint32_t r, std::uint32_t c) {
    NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
    return t->textString(r, c);
  }
  std::wstring Pick() { return L":pick " + handleOf(m_table) + L"\n"; }
  // The element list opened on the set: the first rows selected, summed, the count row chosen, "Выйти".
  static std::wstring CountOf(int rows) {
    std::wstring acts = L":dialog 125\nrows 567";
    for (int i = 0; i < rows; ++i) acts += L" " + std::to_wstring(i);
    return acts + L"\nclick 1657\nrows 2021 0\nclick 2\n:end\n";
  }

  NcDbObjectId m_table;
  HINSTANCE m_savedModule = nullptr;
};

// No set yet: the edit asks to form one ("Нет" there stops); "Да" to the set question takes the whole drawing;
// a count of two chosen in the sums goes into the row's quantity, and the rewrite puts it into the table. The
// next run in the drawing starts with that set; closing the list with no sum chosen leaves the row.
TEST_F(SpecControlTest, TheSetQuestionAndAQuantityFromASum) {
  user.Expect(Pick() + L":dialog 311\nrows 567 2\nclick 1653\n:answer no \"Не определён набор элементов\"\n"
              L"click 1653\n:answer yes \"Сформировать?\"\n:answer yes \"по всему чертежу\"\n"
              L"click 1653\n" + CountOf(2) + L"expect 567 2 56 \"2\"\ncheck 1664\nclick 1\n:end");
  SpecControl();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(Cell(2, 6), L"2");
  EXPECT_EQ(Cell(3, 6), L"1");
  // The four elements of the drawing are the set of the next run.
  user.Expect(Pick() + L":dialog 311\nrows 567 3\nclick 1653\n:dialog 125\nexpect 2063 \"4\"\nclick 2\n:end\n"
              L"expect 567 3 56 \"1\"\nrows 567 2\nclick 1653\n" + CountOf(4) + L"expect 567 2 56 \"4\"\nclick 2\n:end");
  SpecControl();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(Cell(2, 6), L"2");  // "Выйти": nothing written
  // Without a row chosen.
  user.Expect(Pick() + L":dialog 311\nclick 1653\n:answer ok \"Не выбрана строка для редактирования\"\nclick 2\n:end");
  SpecControl();
  EXPECT_TRUE(user.Verify());
}

// "Нет" to the set question closes the dialog and asks for a selection; the dialog opens again with the set of
// the selection. A cancelled selection while a set exists opens it again with that set; a selection without
// elements ends the command. A set is its drawing's alone.
TEST_F(SpecControlTest, ASetGivenByASelectionAndKeptWithItsDrawing) {
  user.Expect(Pick() + L":dialog 311\nclick 1654\n:answer no\n:end\n:select window -5,-5 35,15\n"
              L":dialog 311\nrows 567 4\nclick 1653\n:dialog 125\nexpect 2063 \"2\"\nclick 2\n:end\n"
              L"click 1654\n:answer no\n:end\n:esc\n:answer ok \"Ошибки при задании набора примитивов\"\n"
              L":dialog 311\nrows 567 4\nclick 1653\n:dialog 125\nexpect 2063 \"2\"\nclick 2\n:end\n"
              L"click 1654\n:answer cancel\nclick 1654\n:answer no\n:end\n:select window 2990,-10 3020,10\n"
              L":answer ok \"В заданном наборе KV-элементы отсутствуют\"");
  SpecControl();
  EXPECT_TRUE(user.Verify());
  EXPECT_NE(printed.find(L"ЗАДАЙТЕ НАБОР ЭЛЕМЕНТОВ"), std::wstring::npos);
  EXPECT_EQ(SpecElemSetOfDrawing(), nullptr);
  // A set formed here is not the set of another drawing.
  user.Expect(Pick() + L":dialog 311\nclick 1654\n:answer yes\nclick 2\n:end");
  SpecControl();
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(SpecElemSetOfDrawing(), nullptr);
  NcApDocument* other = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
  ncDocManagerPtr()->setCurDocument(other);
  EXPECT_EQ(SpecElemSetOfDrawing(), nullptr);
  ncDocManagerPtr()->setCurDocument(m_doc);
  ncDocManagerPtr()->closeDocument(other);
  ASSERT_NE(SpecElemSetOfDrawing(), nullptr);
  // Elements that went are dropped from the kept set.
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (id != m_table) {
        NcDbEntityPointer e(id, NcDb::kForWrite);
        e->erase();
      }
  }
  EXPECT_EQ(SpecElemSetOfDrawing(), nullptr);
}

// The chosen rows into the workbook: a line longer than its column's width is written on several rows and the
// next line starts below the lowest of them; refusals of the rewrite stop the output.
TEST_F(SpecControlTest, ChosenRowsIntoTheWorkbookWrapped) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "openpyxl missing";
  KeepWorkbooks();
  user.Expect(Pick() + L":dialog 311\nrows 567 2 3\nclick 2022\n:answer no \"Вначале следует сохранить таблицу\"\n"
              L"click 2022\n:answer yes\n:answer ok \"Не установлены признаки изменений\"\n"
              L"check 1664\nclick 2022\n:answer yes\n:answer ok \"Окончание вывода\"\n:end");
  SpecControl();
  EXPECT_TRUE(user.Verify());
  const auto cells = KeptWorkbookCells(m_reports);
  auto cell = [&](const char* at) {
    auto it = cells.find(at);
    return it == cells.end() ? std::string() : it->second;
  };
  EXPECT_EQ(cell("A4"), "1");
  EXPECT_EQ(cell("B4"), "Выключатель автоматический трёхполюсный с тепловым и электромагнитным ");
  EXPECT_EQ(cell("B5"), "расцепителями, ток 16 А");
  EXPECT_EQ(cell("L4"), "шт");  // the unit column
  EXPECT_EQ(cell("A5"), "");
  EXPECT_EQ(cell("A6"), "2");
  EXPECT_EQ(cell("B6"), "Щит распределительный");
  EXPECT_EQ(cell("B7"), "");
}

}  // namespace
