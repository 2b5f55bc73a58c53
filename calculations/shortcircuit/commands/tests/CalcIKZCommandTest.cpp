// CalcIKZ: the first run selects, calculates and shows; a later run answered No shows the kept chains without a
// selection; answered Yes and then cancelled it leaves nothing kept; the selection's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "calculations/shortcircuit/CalcShortDialog.h"
#include "calculations/shortcircuit/ShortEntries.h"
#include "calculations/shortcircuit/commands/ShortCommands.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/String.h"
#include "scheme/SchemeNavigation.h"
#include "shell/KolvardApp.h"

namespace {

constexpr const wchar_t* kChoose = L":answer ok \"Укажите элементы\"";
constexpr const wchar_t* kAgain = L"Обновить данные по КЗ?";

class CalcIKZCommand : public ShortChainFixture {
 protected:
  void SetUp() override {
    ShortChainFixture::SetUp();
    m_module = KvCreateResourceModule(L"calc-ikz-test");
    AddCalcShortResources(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    buildChain();
    for (const ScElem* e : {&s, &qf, &w, &m}) {
      CreateDefaultElemRec(e->id, L"KVE_CALC_SHORT_CHAR1");
      CreateDefaultElemRec(e->id, L"KVE_CALC_SHORT_CHAR2");
    }
    SetActiveSource(s.id, true);
  }
  void TearDown() override {
    ReleaseLastShortResults();
    g_hModuleInstance = m_oldInstance;
    ShortChainFixture::TearDown();
  }
  static std::wstring handle(const ScElem& e) {
    wchar_t buf[32] = {};
    GetHandleText(e.id, buf);
    return buf;
  }
  // The results dialog on its first element, left with "Выйти".
  static std::wstring results() { return L":dialog \"Результаты расчётов токов КЗ\"\nrows 1766 0\nclick 1\n:end"; }

  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
};

TEST_F(CalcIKZCommand, KeptChainsAreShownAgainUntilTheUserAsksForNewData) {
  user.Expect(std::wstring(kChoose) + L"\n:select " + handle(w) + L" " + handle(m) +
              L"\n:answer ok \"Расчёт токов КЗ для всех выбранных элементов выполнен нормально\"\n" + results());
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(LastShortElems, nullptr);
  ASSERT_NE(LastShortElems->next, nullptr);
  ASSERT_NE(LastShortEntries, nullptr);
  EXPECT_EQ(LastShortEntries->size(), 2u);
  double i3 = 0;
  EXPECT_TRUE(GetElemReal(m.name, L"KVE_CALC_SHORT_CHAR1", 47, i3));
  EXPECT_GT(i3, 0.0);

  // No: the same chains, no selection, no calculation.
  const ShortElemRec* kept = LastShortElems;
  ModRealInExtDic(m.id, L"KVE_CALC_SHORT_CHAR1", 47, 1.0);
  user.Expect(std::wstring(L":answer no \"") + kAgain + L"\"\n" + results());
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(LastShortElems, kept);
  EXPECT_TRUE(GetElemReal(m.name, L"KVE_CALC_SHORT_CHAR1", 47, i3));
  EXPECT_EQ(i3, 1.0);

  // Yes, then the selection cancelled: nothing is kept, and the next run asks for a selection at once.
  user.Expect(std::wstring(L":answer yes \"") + kAgain + L"\"\n" + kChoose +
              L"\n:esc\n:answer ok \"Не выбраны примитивы\"");
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(LastShortElems, nullptr);
  EXPECT_EQ(LastShortEntries, nullptr);

  ScElem plain;
  {
    auto* line = new NcDbLine({0, 0, 0}, {2, 2, 0});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    ms->appendNcDbEntity(plain.id, line);
    line->close();
  }
  user.Expect(std::wstring(kChoose) + L"\n:select " + handle(plain) +
              L"\n:answer ok \"В выбранной группе элементов нет элементов схемы\"");
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(LastShortElems, nullptr);
}

// A drawing saved in a folder and under a name in Cyrillic is calculated as any other: the network files are
// looked for beside it.
TEST_F(CalcIKZCommand, DrawingOfACyrillicPathIsCalculated) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kv_calc_ikz_" + std::to_string(::getpid())) / u8"Проект ЭМ";
  fs::create_directories(dir);
  ASSERT_EQ(db.saveAs(KvWideFromUtf8((dir / u8"Схема 0,4 кВ.dxf").string()).c_str()), Nc::eOk);
  user.Expect(std::wstring(kChoose) + L"\n:select " + handle(w) + L" " + handle(m) +
              L"\n:answer ok \"Расчёт токов КЗ для всех выбранных элементов выполнен нормально\"\n" + results());
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
  double i3 = 0;
  EXPECT_TRUE(GetElemReal(m.name, L"KVE_CALC_SHORT_CHAR1", 47, i3));
  EXPECT_GT(i3, 0.0);
  fs::remove_all(dir.parent_path());
}

// A stopped calculation keeps its partly filled records; the next run answered No shows them.
TEST_F(CalcIKZCommand, StoppedCalculationIsKeptForTheNextRun) {
  WritePolusBind(w.name, 1, 1, s.name, 2, 1, L"KVE_PREV", L'F');  // two active inputs: the chain fails
  user.Expect(std::wstring(kChoose) + L"\n:select " + handle(w) + L"\n:answer ok\n:answer no");
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(LastShortElems, nullptr);
  user.Expect(std::wstring(L":answer no \"") + kAgain + L"\"\n" + results());
  CalcIKZ();
  EXPECT_TRUE(user.Verify());
}

}  // namespace
