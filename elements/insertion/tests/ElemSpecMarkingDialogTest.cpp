// The equipment-specification marking dialogs on the opener's flags: each box moves only its own flag, a box the
// template lacks leaves its flag, Cancel writes nothing, and in template 20009 the rated voltage owns 44034.
#include "elements/insertion/ElemSpecMarkingDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

class SpecMarkingDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"spec-marking-test");
    AddSpecMarkingResources(m_module);
    // A derived kind's template holding only two catalogue boxes and one electrical pair.
    KvAddDialogTemplate(m_module, {kSmall, L"IDD_SMALL", L"Малый", WS_POPUP | WS_CAPTION, {0, 0, 200, 200},
                                   {{44000, L"Button", kCheck, L"вид", {10, 10, 190, 26}},
                                    {1857, L"Button", kCheck, L"", {10, 30, 190, 46}},
                                    {44035, L"Button", kCheck, L"номинальный ток", {10, 50, 190, 66}},
                                    {1889, L"Button", kCheck, L"", {10, 70, 190, 86}},
                                    {IDOK, L"Button", WS_VISIBLE | BS_PUSHBUTTON, L"OK", {10, 90, 90, 110}}}});
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }

  INT_PTR run(CElemSpecMarkingDialog& dlg, UINT id, const std::wstring& acts) {
    m_user.Expect(L":dialog " + std::to_wstring(id) + L"\n" + acts + L"\n:end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  // Runs a scheme dialog of the template on the two openers' flags.
  INT_PTR runScheme(UINT id, const std::wstring& acts) {
    CSchemeElemSpecMarkingDialog dlg(id);
    dlg.m_pSpecData = &spec;
    dlg.m_pSchemeSpecData = &scheme;
    return run(dlg, id, acts);
  }
  // Every flag of both openers against the expected ones.
  void expectFlags(const CElemSpecMarkingData& s, const CSchemeElemSpecMarkingData& e, const char* what) {
    for (int i = 0; i < CElemSpecMarkingData::kCount; ++i) {
      EXPECT_EQ(spec.m_nSpecShow[i], s.m_nSpecShow[i]) << what << " show " << i;
      EXPECT_EQ(spec.m_nSpecName[i], s.m_nSpecName[i]) << what << " name " << i;
    }
    for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) {
      EXPECT_EQ(scheme.m_nSchemeSpecShow[i], e.m_nSchemeSpecShow[i]) << what << " scheme show " << i;
      EXPECT_EQ(scheme.m_nSchemeSpecName[i], e.m_nSchemeSpecName[i]) << what << " scheme name " << i;
    }
  }
  static constexpr UINT kSmall = 45301;
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  CElemSpecMarkingData spec;
  CSchemeElemSpecMarkingData scheme;
};

// In template 20009 box 44034 is the rated voltage: ticking it changes that flag alone, and the strength,
// which the catalogue template shows there, keeps its value in its own box 44047.
TEST_F(SpecMarkingDialog, RatedVoltageOwns44034InTheSchemeTemplate) {
  spec.m_nSpecShow[38] = 1;
  const CElemSpecMarkingData specBefore = spec;
  CSchemeElemSpecMarkingData expected = scheme;
  expected.m_nSchemeSpecShow[0] = 1;
  EXPECT_EQ(runScheme(IDD_SCHEME_ELEM_SPEC_MARKING, L"check 44034\nclick 1"), IDOK);
  expectFlags(specBefore, expected, "20009");

  EXPECT_EQ(runScheme(IDD_SCHEME_ELEM_SPEC_MARKING, L"uncheck 44047\nclick 1"), IDOK);
  EXPECT_EQ(spec.m_nSpecShow[38], 0);
  EXPECT_EQ(scheme.m_nSchemeSpecShow[0], 1);

  // In the catalogue template 44034 is the strength again.
  CElemSpecMarkingDialog catalogue;
  catalogue.m_pSpecData = &spec;
  EXPECT_EQ(run(catalogue, IDD_ELEM_SPEC_MARKING, L"check 44034\nclick 1"), IDOK);
  EXPECT_EQ(spec.m_nSpecShow[38], 1);
}

// Each name box of both templates moves only its own property's name flag.
TEST_F(SpecMarkingDialog, EachNameBoxChangesOnlyItsNameFlag) {
  for (int i = 0; i < CElemSpecMarkingData::kCount; ++i) {
    const int box = CElemSpecMarkingData::kProperties[i].nameCheck;
    if (!box) continue;
    CElemSpecMarkingData expected = spec;
    expected.m_nSpecName[i] = 1;
    CElemSpecMarkingDialog dlg;
    dlg.m_pSpecData = &spec;
    run(dlg, IDD_ELEM_SPEC_MARKING, L"check " + std::to_wstring(box) + L"\nclick 1");
    expectFlags(expected, scheme, "453");
    spec = CElemSpecMarkingData();
  }
  for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) {
    CSchemeElemSpecMarkingData expected;
    expected.m_nSchemeSpecName[i] = 1;
    runScheme(IDD_SCHEME_ELEM_SPEC_MARKING,
              L"check " + std::to_wstring(CSchemeElemSpecMarkingData::kProperties[i].nameCheck) + L"\nclick 1");
    expectFlags(CElemSpecMarkingData(), expected, "20009");
    scheme = CSchemeElemSpecMarkingData();
  }
}

// A template without a box leaves that box's flags as they were, even where the dialog's own data differ;
// Cancel writes nothing.
TEST_F(SpecMarkingDialog, MissingBoxesKeepTheirFlagsAndCancelWritesNothing) {
  for (int& f : spec.m_nSpecShow) f = 1;
  for (int& f : scheme.m_nSchemeSpecName) f = 1;
  CElemSpecMarkingData expected = spec;
  CSchemeElemSpecMarkingData expectedScheme = scheme;
  expected.m_nSpecShow[3] = 0;
  expected.m_nSpecName[3] = 1;
  expectedScheme.m_nSchemeSpecShow[1] = 1;
  EXPECT_EQ(runScheme(kSmall, L"uncheck 44000\ncheck 1857\ncheck 44035\nclick 1"), IDOK);
  expectFlags(expected, expectedScheme, "small");

  EXPECT_EQ(runScheme(IDD_SCHEME_ELEM_SPEC_MARKING, L"uncheck 44001\ncheck 44036\nuncheck 1888\nclick 2"), IDCANCEL);
  expectFlags(expected, expectedScheme, "cancelled");
}

}  // namespace
