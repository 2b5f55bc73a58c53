// ConnectControl on small schemes answered by a test user: which links it asks about, and in what order.
#include "scheme/ConnectControl.h"

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/Resources.h"
#include "scheme/tests/CircuitFixture.h"
#include "shell/KolvardApp.h"

namespace {

// Plays the command against its own scripted user. Members are destroyed in reverse order, so
// m_scope ends before the m_user it refers to.
class ConnectCheck : public CircuitFixture {
 protected:
  void SetUp() override {
    CircuitFixture::SetUp();
    m_module = KvCreateResourceModule(L"connect-control-test");
    AddConnectControlResources(m_module);
    AfxSetResourceHandle(m_module);
    // The command makes the module's resources current.
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    // The global outlives the fixture, so without this later tests would still see this test's
    // module.
    g_hModuleInstance = m_oldInstance;
    AfxSetResourceHandle(nullptr);
    CircuitFixture::TearDown();
  }
  static std::wstring handleOf(const Elem& e) {
    wchar_t buf[17];
    GetHandleText(e.id, buf);
    return buf;
  }
  // The options as given, the elements picked, then the answers to the questions.
  void run(const wchar_t* options, std::initializer_list<const Elem*> picked, const std::wstring& answers) {
    std::wstring select = L":select";
    for (const Elem* e : picked) select += L" " + handleOf(*e);
    // The script follows the run: dialog closed with button 1, prompt acknowledged, selection
    // made, questions answered. The options are joined straight to "click 1", so a non-empty text
    // must end with its own newline.
    m_user.Expect(std::wstring(L":dialog 155\n") + options + L"click 1\n:end\n:answer ok \"УКАЖИТЕ ГРУППУ ЭЛЕМЕНТОВ\"\n" +
                  select + L"\n" + answers);
    ConnectControl();
    EXPECT_TRUE(m_user.Verify());
  }
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

// The link is on P and N, though X has no PEN and Y no neutral. No answers are scripted, so
// nothing may be asked, and both of X's records must stay.
TEST_F(ConnectCheck, PenAndNeutralStandForEachOther) {
  Elem x = schemeElem(L"X", kMiddle, true);  // A and N
  Elem y = schemeElem(L"Y");                 // A and PEN
  for (int side = 0; side < 2; ++side) CreatePolusRec(y.name, side, 1, kPolusP);
  link(x, 1, y, 1, L"PN");
  run(L"", {&x, &y}, L"");
  EXPECT_EQ(recNames(x, L"KVE_NDER").size(), 2u);
}

// With box 421 cleared the pair raises no question. With the options untouched the same link is
// questioned twice, once from each end.
TEST_F(ConnectCheck, ContactIsCheckedOnlyWhenAsked) {
  Elem c1 = schemeElem(L"C1"), c2 = schemeElem(L"C2");
  for (const Elem* c : {&c1, &c2}) SetElemString(c->id, L"KVE_WHAT", 2, L"Соединение");
  link(c1, 1, c2, 1, L"A");
  run(L"uncheck 421\n", {&c1, &c2}, L"");
  run(L"", {&c1, &c2},
      L":answer yes \"Элемент C1 подключён к элементу C2 по полюсу L1, однако они не имеют графической связи\"\n"
      L":answer no \"Элемент C2 подключён к элементу C1 по полюсу L1, однако они не имеют графической связи\"\n");
  EXPECT_EQ(recNames(c1, L"KVE_NDER").size(), 1u);  // removal was not chosen
}

TEST_F(ConnectCheck, AOneSidedLinkGoesFromTheCurrentElementOnly) {
  Elem e = schemeElem(L"E"), p = schemeElem(L"P"), q = schemeElem(L"Q");
  link(e, 1, p, 1, L"A");
  link(q, 1, p, 1, L"A");
  for (const std::wstring& name : recNames(p, L"KVE_NDER")) {
    ads_name named;
    // P holds two pole-A links on the same input, so the one to drop is found by the partner
    // stored under group 330.
    if (GetENameFromExtDic(p.id, name.c_str(), 330, named) && IsEqualEName(named, e.name))
      RemoveExtDicRec(p.id, name.c_str());
  }
  run(L"", {&e},
      L":answer yes \"однако P не имеет подключения к элементу E по этому полюсу\"\n");
  EXPECT_TRUE(recNames(e, L"KVE_NDER").empty());
  EXPECT_EQ(recNames(p, L"KVE_NDER").size(), 1u);  // its link to Q stays
  CString layer;
  GetEntLayerName(layer, p.id);
  EXPECT_EQ(layer, kHighlightedLayer);
}

}  // namespace
