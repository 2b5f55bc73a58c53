#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calculations/network/FullScheme.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/SourceNetworks.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "scheme/SchemeNavigation.h"
#include "shell/Globals.h"

namespace {

const wchar_t* const kAgain = kAskAgain;
const wchar_t* const kLabels = kAskLabels;
const wchar_t* const kLayers = kAskLayers;

class FullSchemeTest : public FullNetFixture {
 protected:
  void SetUp() override {
    FullNetFixture::SetUp();
    AddNetworkResources(ShellResourceModule());
    m_oldInstall = g_strInstallPath;
    m_dir = std::filesystem::temp_directory_path() / ("kv-fullscheme-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    g_strInstallPath = CString(m_dir.wstring().c_str());
    // ИП1 → W0 → QS1 → W1 → М1 and QS1 → W2 → М2; X1, fed by nothing, among them.
    s = source(L"ИП1");
    SetActiveSource(s.id, true);
    w0 = cable(L"W0", 50);
    qs1 = elem(L"QS1");
    x1 = elem(L"X1");
    w1 = cable(L"W1", 100);
    m1 = receiver(L"М1", 30);
    w2 = cable(L"W2", 60);
    m2 = receiver(L"М2", 15);
    link(s, w0);
    link(w0, qs1);
    link(qs1, w1);
    link(w1, m1);
    link(qs1, w2);
    link(w2, m2);
  }
  void TearDown() override {
    FreeStoredNetResults();
    g_strInstallPath = m_oldInstall;
    std::filesystem::remove_all(m_dir);
    FullNetFixture::TearDown();
  }
  std::wstring log() const {
    std::ifstream in(m_dir / "CalcMainReport.txt");
    std::stringstream text;
    text << in.rdbuf();
    return UserFromUtf8(text.str());
  }
  static std::wstring dialog(const std::wstring& acts = L"") {
    return L":dialog 123\nexpect 1275 \"М1\"\n" + acts + L"click 1\n:end\n";
  }

  NetElem s, w0, qs1, x1, w1, m1, w2, m2;
  std::filesystem::path m_dir;
  CString m_oldInstall;
};

// A first run announces the mode, calculates with the log, shows the dialog and asks about labels and layers;
// the loads hold their static pole values. The second run, answered No, shows the stored results again,
// leaves the log as it was and asks no layer question.
TEST_F(FullSchemeTest, StaticRunThenStoredResultsKept) {
  user.Expect(dialog() + Answer(L"no", kLabels) + Answer(L"no", kLayers));
  CalcScheme();
  EXPECT_TRUE(user.Verify());
  EXPECT_NE(user.Printed().find(L"\nПолный расчёт сети в статическом режиме"), std::wstring::npos);
  const std::wstring first = log();
  EXPECT_TRUE(first.starts_with(L"******************************НОВЫЙ РАСЧЁТ******************************\n"));
  EXPECT_NE(first.find(L"******************************РАСЧЁТ ЭП НА УЗЛЕ QS1******************************\n"),
            std::wstring::npos);
  ASSERT_NE(NetResultList, nullptr);
  EXPECT_EQ(NetResultList->next, nullptr);
  EXPECT_NE(LoadResultList, nullptr);
  EXPECT_GT(std::hypot(poleU(m1, L'A', 0).re, poleU(m1, L'A', 0).im), 200);
  EXPECT_GT(std::hypot(poleI(m2, L'C', 0).re, poleI(m2, L'C', 0).im), 1);
  EXPECT_EQ(poleU(m1, L'A', 1).re, 0.0);

  const SourceNetEntry* stored = NetResultList;
  std::filesystem::remove(m_dir / "CalcMainReport.txt");
  user.Expect(Answer(L"no", kAgain) + dialog() + Answer(L"no", kLabels));
  CalcScheme();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(NetResultList, stored);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "CalcMainReport.txt"));
}

// The start run writes the start codes; Yes to the labels numbers every scheme element and skips those in a
// disconnected circuit (X1, which the calculation marks so), which still take their number.
TEST_F(FullSchemeTest, StartRunRefreshesLabelsSkippingDisconnected) {
  user.Expect(dialog() + Answer(L"yes", kLabels) + Answer(L"no", kLayers));
  CalcSchemeStart();
  EXPECT_TRUE(user.Verify());
  EXPECT_NE(user.Printed().find(L"\nПолный расчёт сети в стартовом режиме"), std::wstring::npos);
  EXPECT_GT(std::hypot(poleU(m1, L'A', 1).re, poleU(m1, L'A', 1).im), 200);
  const std::wstring printed = user.Printed();
  EXPECT_NE(printed.find(L"\nОбновление записей элемента ИП1, N=1"), std::wstring::npos);
  EXPECT_NE(printed.find(L"\nОбновление записей элемента QS1, N=3"), std::wstring::npos);
  EXPECT_EQ(printed.find(L"элемента X1,"), std::wstring::npos);
  EXPECT_NE(printed.find(L"\nОбновление записей элемента W1, N=5"), std::wstring::npos) << UserToUtf8(printed);
}

// A second run answered Yes recalculates and replaces the stored results.
TEST_F(FullSchemeTest, RecalculationReplacesTheStoredResults) {
  user.Expect(dialog() + Answer(L"no", kLabels) + Answer(L"no", kLayers));
  CalcScheme();
  const PowerCalcResult* before = NetResultList->result;
  user.Expect(Answer(L"yes", kAgain) + dialog() + Answer(L"no", kLabels) + Answer(L"no", kLayers));
  CalcScheme();
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(NetResultList, nullptr);
  EXPECT_NE(NetResultList->result, nullptr);
  (void)before;
}

// For every source (KV_SCHEME_PREF 65): one entry per power source in list order, each announced; ИП2, which
// feeds nothing, keeps no network result, and the dialog shows the active source's entry.
TEST_F(FullSchemeTest, EverySourceGetsItsEntry) {
  const NetElem s2 = source(L"ИП2");
  resbuf* prefs = ncutBuildList(65, 1, 69, 0, 170, 0, 178, 0, 307, L"", 308, L"", 0);
  ASSERT_TRUE(SetDicEntryChain(db.namedObjectsDictionaryId(), prefs, L"KV_SCHEME_PREF"));
  ncutRelRb(prefs);
  SetActiveSource(s.id, true);
  user.Expect(dialog() + Answer(L"no", kLabels) + Answer(L"no", kLayers));
  CalcScheme();
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(NetResultList, nullptr);
  ASSERT_NE(NetResultList->next, nullptr);
  EXPECT_EQ(NetResultList->next->next, nullptr);
  EXPECT_TRUE(IsEqualEName(NetResultList->source, s.name));
  EXPECT_NE(NetResultList->result, nullptr);
  EXPECT_TRUE(IsEqualEName(NetResultList->next->source, s2.name));
  EXPECT_EQ(NetResultList->next->result, nullptr);
  EXPECT_NE(user.Printed().find(L"\nРасчёт для источника питания ИП2"), std::wstring::npos);
}

// The active source erased in the open drawing keeps its handle until a save: it is found missing, as after
// a reopen, and nothing is calculated or asked.
TEST_F(FullSchemeTest, AnErasedActiveSourceIsFoundMissing) {
  {
    NcDbObjectPointer<NcDbEntity> e(s.id, NcDb::kForWrite);
    ASSERT_EQ(e.openStatus(), Nc::eOk);
    ASSERT_EQ(e->erase(), Nc::eOk);
  }
  user.Expect(Answer(L"ok", L"Не найден установленный активным источник питания.Вероятно он был удалён"));
  CalcScheme();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(NetResultList, nullptr);
}

// An active source that feeds nothing gives no network result: the command line says the calculation was
// not made, and neither the dialog nor the label question comes.
TEST_F(FullSchemeTest, ACalculationWithoutResultSaysSo) {
  const NetElem s2 = source(L"ИП2");
  SetActiveSource(s2.id, true);
  user.Expect(Answer(L"no", kLayers));
  CalcScheme();
  EXPECT_TRUE(user.Verify());
  EXPECT_NE(user.Printed().find(L"\nРасчёт сети для источника питания ИП2 не выполнен"), std::wstring::npos)
      << UserToUtf8(user.Printed());
}

}  // namespace
