// The value-choice dialogs of marking properties driven through the user on their templates: what they show
// of a flag string and what OK or cancel gives back.
#include "elements/insertion/MarkingValueDialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "drawingdata/ElemMarkingData.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"

namespace {

// A dialog that remembers which unit radios were checked when the user pressed OK.
template <class Dialog>
class CWatched : public Dialog {
 public:
  bool checked[3] = {};  // 947, 946, 948

 protected:
  void OnOK() override {
    const int ids[3] = {947, 946, 948};
    for (int i = 0; i < 3; ++i) checked[i] = this->GetDlgItem(ids[i]) && this->IsDlgButtonChecked(ids[i]) == BST_CHECKED;
    Dialog::OnOK();
  }
};

class MarkingValueDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"marking-value-test");
    AddInsertionResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  // Runs the dialog on the string with the acts; the string it leaves.
  template <class Dialog>
  CString Run(Dialog& dlg, const CString& flags, const std::wstring& acts, INT_PTR expected = IDOK) {
    dlg.m_strFlags = flags;
    m_user.Expect(L":dialog " + acts);
    EXPECT_EQ(dlg.DoModal(), expected);
    EXPECT_TRUE(m_user.Verify());
    return dlg.m_strFlags;
  }
  static CString With(CString flags, std::initializer_list<std::pair<int, wchar_t>> chars) {
    for (const auto& c : chars) flags.SetAt(c.first, c.second);
    return flags;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(MarkingValueDialogs, PowerBoxesAndUnits) {
  const CString zeros(L'0', 25);
  CWatched<CElementPowerInfoDialog> unchanged;
  EXPECT_EQ(Run(unchanged, zeros, L"245\nclick 1\n:end"), zeros);
  EXPECT_TRUE(unchanged.checked[0]);  // "киловатты"
  EXPECT_FALSE(unchanged.checked[1]);
  CElementPowerInfoDialog watts;
  EXPECT_EQ(Run(watts, zeros, L"245\ncheck 946\ncheck 442\ncheck 1890\nclick 1\n:end"),
            With(zeros, {{23, L'1'}, {4, L'1'}, {8, L'1'}}));
  // The calculated power uses 9 to 14 and leaves 0 to 8 as they were; "мегаватты" is 2; the last stays.
  CElementCalcPowerInfoDialog calc;
  const CString stored = With(zeros, {{0, L'1'}, {9, L'1'}, {24, L'3'}});
  EXPECT_EQ(Run(calc, stored, L"20019\nuncheck 1891\ncheck 421\ncheck 948\nclick 1\n:end"),
            With(zeros, {{0, L'1'}, {14, L'1'}, {23, L'2'}, {24, L'3'}}));
}

TEST_F(MarkingValueDialogs, VoltageUnitsAndTheDeviationsHiddenPositions) {
  const CString percent = With(CString(L'0', 15), {{13, L'1'}, {3, L'1'}});
  CWatched<CElemVoltageLossInfoDialog> loss;
  EXPECT_EQ(Run(loss, percent, L"157\ncheck 815\nclick 1\n:end"), With(percent, {{10, L'1'}}));
  EXPECT_TRUE(loss.checked[1]);  // "проценты"
  EXPECT_FALSE(loss.checked[0]);
  CElemVoltageLossInfoDialog volts;
  EXPECT_EQ(Run(volts, percent, L"157\ncheck 947\nuncheck 807\nclick 1\n:end"), CString(L'0', 15));

  // Positions 0, 1, 4 and 5 pass through their hidden boxes; 8 to 12 are cleared; 3, 7 and the last stay.
  const CString deviation = L"110111119111112";
  CElementVoltageFluctuationInfoDialog dev;
  EXPECT_EQ(Run(dev, deviation, L"158\nuncheck 799\ncheck 947\nclick 1\n:end"), L"110111110000002");
}

TEST_F(MarkingValueDialogs, ShortCircuitUnitsStayWhenNoneIsSelected) {
  CString flags(L'0', 90);
  flags.SetAt(88, L'5');  // no radio stands for it
  CElementShortInfoDialog dlg;
  EXPECT_EQ(Run(dlg, flags, L"241\ncheck 4437\ncheck 506\ncheck 4441\nclick 1\n:end"),
            With(flags, {{11, L'1'}, {63, L'1'}, {19, L'1'}}));
  CElementShortInfoDialog kilo;
  EXPECT_EQ(Run(kilo, flags, L"241\ncheck 946\nclick 1\n:end"), With(flags, {{88, L'1'}}));
}

TEST_F(MarkingValueDialogs, CancelAndShortStrings) {
  const CString flags(L'0', 19);
  CElementCurrentInfoDialog cancelled;
  EXPECT_EQ(Run(cancelled, flags, L"156\ncheck 210\ncheck 793\nclick 2\n:end", IDCANCEL), flags);
  // A damaged short string is padded to the layout.
  CElementCurrentInfoDialog padded;
  EXPECT_EQ(Run(padded, L"1", L"156\ncheck 793\nclick 1\n:end"), L"100000001" + CString(L'0', 10));
}

TEST_F(MarkingValueDialogs, DimensionsTextsAndFlags) {
  const CString defaults = kDefaultDimensionsFlags;
  CElementSizeInfoDialog same;
  EXPECT_EQ(Run(same, defaults, L"314\nexpect 1655 \"L\"\nexpect 1864 \"B\"\nexpect 2018 \"H\"\nexpect 2019 \"\"\n"
                                    L"click 1\n:end"),
            defaults);
  // Reserved positions are cleared, a longer text is cut to four characters, the caption/unit code stays.
  CElementSizeInfoDialog edited;
  const CString stored = With(defaults, {{28, L'9'}, {39, L'1'}, {43, L'7'}, {44, L'3'}});
  EXPECT_EQ(Run(edited, stored, L"314\ncheck 262\nuncheck 264\nset 1025 \"ВнВыс\"\nset 1655 \"Д\"\nclick 1\n:end"),
            With(defaults, {{0, L'Д'}, {16, L'В'}, {17, L'н'}, {18, L'В'}, {19, L'ы'}, {37, L'1'}, {44, L'3'}}));
}

}  // namespace
