// The node dialog and the contact-condition dialog, driven through the user on their own templates.
#include "scheme/KnotconditionDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"

namespace {

class NodeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"knot-condition-test");
    AddKnotConditionResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    SetSetBuildProfilFn(m_oldProfil);
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(acts);
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  SetBuildProfilFn m_oldProfil = SetSetBuildProfilFn(nullptr);
};

// Notes at acceptance whether the profile edits could be typed into.
class ProbedKnotDialog : public CKnotconditionDialog {
 public:
  bool profileEnabled = false;

 protected:
  void OnOK() override {
    profileEnabled = GetDlgItem(528)->IsWindowEnabled() && GetDlgItem(1821)->IsWindowEnabled();
    CKnotconditionDialog::OnOK();
  }
};

void Fill(CKnotconditionDialog& d, int level, double active, double reactive) {
  d.m_nKnotMark = 1;
  d.m_nSupplyLevel = level;
  d.m_sLevelWord = L"свой";
  d.m_sGroup = L"Г1";
  d.m_sSubgroup = L"П1";
  d.m_sProfile = L"Школа";
  d.m_sRoom = L"Зал";
  d.m_dKsActive = active;
  d.m_dKsReactive = reactive;
}

TEST_F(NodeDialogs, BuildingInputRoundTripsItsValues) {
  ProbedKnotDialog d;
  Fill(d, 3, 0.8, 0.0);
  EXPECT_EQ(Run(d, L":dialog \"Свойства узла\"\nexpect 528 \"Г1\"\nexpect 530 \"Школа\"\nexpect 531 \"Зал\"\n"
                   L"expect 1779 \"0.8\"\nexpect 1780 \"\"\nset 529 \"П2\"\nset 1780 \"0.65\"\n"
                   L"check 1293\nclick 1\n:end"),
            IDOK);
  EXPECT_TRUE(d.profileEnabled);
  EXPECT_EQ(d.m_nKnotMark, 0);
  EXPECT_EQ(d.m_nSupplyLevel, 3);
  EXPECT_EQ(d.m_sLevelWord, L"вводной");
  EXPECT_EQ(d.m_sGroup, L"Г1");
  EXPECT_EQ(d.m_sSubgroup, L"П2");
  EXPECT_EQ(d.m_sProfile, L"Школа");
  EXPECT_EQ(d.m_sRoom, L"Зал");
  EXPECT_DOUBLE_EQ(d.m_dKsActive, 0.8);
  EXPECT_DOUBLE_EQ(d.m_dKsReactive, 0.65);
}

TEST_F(NodeDialogs, GroupLevelShowsTheStoredTextsWithTheEditsLocked) {
  ProbedKnotDialog d;
  Fill(d, 1, -1.0, 0.25);
  EXPECT_EQ(Run(d, L":dialog 283\nexpect 528 \"Г1\"\nexpect 1779 \"\"\nset 1779 \"0\"\nclick 1\n:end"), IDOK);
  EXPECT_FALSE(d.profileEnabled);
  EXPECT_EQ(d.m_sLevelWord, L"групповой");
  EXPECT_EQ(d.m_sGroup, L"Г1");
  EXPECT_DOUBLE_EQ(d.m_dKsActive, 0.0);
  EXPECT_DOUBLE_EQ(d.m_dKsReactive, 0.25);
}

// A coefficient that is no number, one with words after it, a negative one (which the load calculation would
// take for "not given") and one above 1 are refused, the dialog open with the text typed and nothing taken.
TEST_F(NodeDialogs, CoefficientsAreNumbersFromZeroToOne) {
  const struct {
    const wchar_t* text;
    const wchar_t* message;
  } refused[] = {{L"abc", L"Введите число."},
                 {L"0.65 примерно", L"Введите число."},
                 {L"-0.5", L"Введите число от 0 до 1."},
                 {L"7", L"Введите число от 0 до 1."}};
  for (const auto& r : refused) {
    CKnotconditionDialog d;
    Fill(d, 2, 0.5, 0.4);
    const std::wstring text = r.text, message = r.message;
    EXPECT_EQ(Run(d, L":dialog 283\ncheck 1291\nset 1780 \"" + text + L"\"\nclick 1\n:answer ok \"" + message +
                         L"\"\nexpect 1780 \"" + text + L"\"\nclick 2\n:end"),
              IDCANCEL);
    EXPECT_EQ(d.m_nSupplyLevel, 2);
    EXPECT_DOUBLE_EQ(d.m_dKsReactive, 0.4);
  }
}

TEST_F(NodeDialogs, AutomaticLevelEmptiesTheTextsAndKeepsTheWord) {
  CKnotconditionDialog d;
  Fill(d, 3, 0.0, -1.0);
  EXPECT_EQ(Run(d, L":dialog 283\ncheck 1292\nclick 1\n:end"), IDOK);
  EXPECT_EQ(d.m_nSupplyLevel, 0);
  EXPECT_EQ(d.m_sLevelWord, L"свой");
  for (const CString* text : {&d.m_sGroup, &d.m_sSubgroup, &d.m_sProfile, &d.m_sRoom}) EXPECT_TRUE(text->IsEmpty());
  EXPECT_DOUBLE_EQ(d.m_dKsActive, -1.0);  // 0.0 opened as an empty edit
  EXPECT_DOUBLE_EQ(d.m_dKsReactive, -1.0);
}

TEST_F(NodeDialogs, CancelKeepsTheCallersValues) {
  CKnotconditionDialog d;
  Fill(d, 2, 0.5, 0.4);
  EXPECT_EQ(Run(d, L":dialog 283\ncheck 1291\nset 1779 \"0.1\"\nclick 2\n:end"), IDCANCEL);
  EXPECT_EQ(d.m_nSupplyLevel, 2);
  EXPECT_EQ(d.m_sGroup, L"Г1");
  EXPECT_DOUBLE_EQ(d.m_dKsActive, 0.5);
}

bool g_acceptTable = false;
bool FakeTable(CString& group, CString& subgroup, CString& profile, CString& room) {
  if (!g_acceptTable) return false;
  group = L"из " + group;
  subgroup = L"Т2";
  profile = L"Т3";
  room = L"Т4";
  return true;
}

TEST_F(NodeDialogs, ProfileTableFillsTheEditsOnlyWhenAccepted) {
  SetSetBuildProfilFn(FakeTable);
  for (bool accept : {false, true}) {
    g_acceptTable = accept;
    CKnotconditionDialog d;
    Fill(d, 3, -1.0, -1.0);
    EXPECT_EQ(Run(d, L":dialog 283\nset 528 \"свой\"\nclick 1821\nclick 1\n:end"), IDOK);
    EXPECT_EQ(d.m_sGroup, accept ? L"из Г1" : L"свой");
    EXPECT_EQ(d.m_sRoom, accept ? L"Т4" : L"Зал");
  }
}

TEST_F(NodeDialogs, ContactConditionRoundTripsAndWantsANumber) {
  CBelongToConnectCondition d;
  d.m_nContactMode = 2;
  d.m_bGroupJournal = 1;
  d.m_dZoneRadius = 0.1;
  EXPECT_EQ(Run(d, L":dialog \"Условия контакта элемента и элемента-соединения\"\nexpect 1655 \"0.1\"\n"
                   L"check 1801\nuncheck 1879\nset 1655 \"много\"\nclick 1\n:answer ok\nset 1655 \"2.5\"\nclick 1\n:end"),
            IDOK);
  EXPECT_EQ(d.m_nContactMode, 1);
  EXPECT_EQ(d.m_bGroupJournal, 0);
  EXPECT_DOUBLE_EQ(d.m_dZoneRadius, 2.5);

  CBelongToConnectCondition kept;
  kept.m_dZoneRadius = 0.3;
  EXPECT_EQ(Run(kept, L":dialog 272\nset 1655 \"9\"\nclick 2\n:end"), IDCANCEL);
  EXPECT_DOUBLE_EQ(kept.m_dZoneRadius, 0.3);
}

}  // namespace
