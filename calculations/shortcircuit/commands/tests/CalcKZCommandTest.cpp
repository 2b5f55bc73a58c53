// CalcKZ: the fault task of the picked element, its refusals, and a run through the static network calculation
// with the fault at a receiver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calculations/network/NetworkResources.h"
#include "calculations/network/SourceNetworks.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/commands/ShortCommands.h"
#include "drawingdata/DictionaryAccess.h"
#include "scheme/SchemeNavigation.h"
#include "shell/Globals.h"

namespace {

class CalcKZCommand : public FullNetFixture {
 protected:
  void SetUp() override {
    FullNetFixture::SetUp();
    AddNetworkResources(ShellResourceModule());
    m_oldInstall = g_strInstallPath;
    m_dir = std::filesystem::temp_directory_path() / ("kv-calckz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    g_strInstallPath = CString(m_dir.wstring().c_str());
  }
  void TearDown() override {
    FreeStoredNetResults();
    g_strInstallPath = m_oldInstall;
    std::filesystem::remove_all(m_dir);
    FullNetFixture::TearDown();
  }
  static std::wstring handle(const NetElem& e) {
    wchar_t buf[32] = {};
    GetHandleText(e.id, buf);
    return buf;
  }
  std::filesystem::path m_dir;
  CString m_oldInstall;
};

TEST_F(CalcKZCommand, TaskTakesTheElementsOwnPoles) {
  struct Case {
    const wchar_t* poles;
    int phases;
    std::uint8_t a, b, c, n, g;
  };
  const Case cases[] = {
      {L"ABCN", 3, 1, 1, 1, 1, 0}, {L"AB", 2, 1, 1, 0, 0, 0}, {L"AP", 1, 1, 0, 0, 1, 1},
      {L"C", 1, 0, 0, 1, 0, 0},    {L"N", 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UserToUtf8(c.poles));
    const NetElem e = elem(L"X", kReceiverRole, c.poles);
    ShortFaultTask task{};
    task.TransitionR = 5;
    EXPECT_EQ(FillElemFaultTask(e.name, task), c.phases);
    EXPECT_TRUE(IsEqualEName(task.Elem, e.name));
    EXPECT_EQ(task.Calculate, 1);
    EXPECT_EQ(task.A, c.a);
    EXPECT_EQ(task.B, c.b);
    EXPECT_EQ(task.C, c.c);
    EXPECT_EQ(task.N, c.n);
    EXPECT_EQ(task.G, c.g);
    EXPECT_EQ(task.TransitionR, 0.0);
  }
}

// Each refusal ends the command before any calculation: a disconnected element first, whatever its poles.
TEST_F(CalcKZCommand, RefusalsBeforeTheCalculation) {
  const NetElem s = source(L"ИП1");
  SetActiveSource(s.id, true);
  const NetElem off = elem(L"X0", kReceiverRole, L"N");
  cond(off, 67, 1);
  const NetElem noPhase = elem(L"X1", kReceiverRole, L"N");
  const NetElem onePhase = elem(L"X2", kReceiverRole, L"A");
  const std::pair<const NetElem*, const wchar_t*> cases[] = {
      {&off, L"Указанный элемент в данный момент входит в состав отключённых цепей"},
      {&noPhase, L"На указанном элементе нет фазных полюсов"},
      {&onePhase, L"На указанном элементе одна фаза и отсутствуют нейтраль и земля"},
  };
  for (const auto& [e, text] : cases) {
    user.Expect(L":select " + handle(*e) + L"\n:answer ok \"" + text + L"\"");
    CalcKZ();
    EXPECT_TRUE(user.Verify()) << UserToUtf8(text);
  }
  EXPECT_EQ(NetResultList, nullptr);
  user.Expect(L":esc");  // nothing chosen
  CalcKZ();
  EXPECT_TRUE(user.Verify());
}

// The fault at М1 reaches the network calculation: the result dialog opens on the faulted load, whose phase
// current is a short-circuit current far above its load current.
TEST_F(CalcKZCommand, FaultAtTheElementRunsTheStaticNetworkCalculation) {
  const NetElem s = source(L"ИП1");
  SetActiveSource(s.id, true);
  const NetElem w1 = cable(L"W1", 100);
  const NetElem m1 = receiver(L"М1", 30);
  link(s, w1);
  link(w1, m1);
  user.Expect(L":select " + handle(m1) + L"\n:dialog 123\nexpect 1275 \"М1\"\nclick 1\n:end\n" +
              L":answer no \"Обновить справочные записи?\"\n:answer no \"Восстановить слои\"");
  CalcKZ();
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(NetResultList, nullptr);
  const Complex i = poleI(m1, L'A', 0);
  EXPECT_GT(std::hypot(i.re, i.im), 1000.0);
}

// One phase with only a protective conductor is still a single-phase fault to calculate, not a refusal.
TEST_F(CalcKZCommand, OnePhaseWithProtectiveConductorIsCalculated) {
  const NetElem s = source(L"ИП1", 10, 20, 0, L"ABCNG");
  SetActiveSource(s.id, true);
  const NetElem w1 = cable(L"W1", 100, 0.5, 0.08, L"ABCNG");
  const NetElem m1 = receiver(L"М1", 3, 0.8, L"AG");
  link(s, w1, L"ABCNG");
  link(w1, m1, L"AG");
  user.Expect(L":select " + handle(m1) + L"\n:dialog 123\nexpect 1275 \"М1\"\nclick 1\n:end\n" +
              L":answer no \"Обновить справочные записи?\"\n:answer no \"Восстановить слои\"");
  CalcKZ();
  EXPECT_TRUE(user.Verify());
  EXPECT_NE(NetResultList, nullptr);
}

}  // namespace
