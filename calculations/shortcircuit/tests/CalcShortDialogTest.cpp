// The results dialog driven through the user: the elements in record order, the sources and the three link
// lists filled on clicks with their columns and units, the lists kept when another element is clicked, and
// the result of each way out.
#include "calculations/shortcircuit/CalcShortDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculations/shortcircuit/tests/ShortResultsFixture.h"
#include "platform/mfc/Resources.h"
#include "shell/NumberTexts.h"

namespace {

// Notes the rows of every list when the user leaves with "Выйти".
class ProbedDialog : public CCalcShortDialog {
 public:
  std::vector<std::vector<std::wstring>> elems, sources, phase, neutral, protective;
  int phaseColumns = 0;
  bool clickEmptySourceArea = false;  // before leaving, a click below the last source row

 protected:
  static std::vector<std::vector<std::wstring>> Rows(const CListCtrl& list) {
    std::vector<std::vector<std::wstring>> rows;
    const int columns = list.GetHeaderCtrl()->GetItemCount();
    for (int r = 0; r < list.GetItemCount(); ++r) {
      rows.emplace_back();
      for (int c = 0; c < columns; ++c) rows.back().push_back(list.GetItemText(r, c).GetString());
    }
    return rows;
  }
  void OnOK() override {
    if (clickEmptySourceArea) {
      m_SourceList.SetItemState(-1, 0, LVIS_SELECTED);
      LRESULT result = 0;
      OnClickSources(nullptr, &result);
    }
    elems = Rows(m_ElemList);
    sources = Rows(m_SourceList);
    phase = Rows(m_PhaseList);
    neutral = Rows(m_NeutralList);
    protective = Rows(m_ProtectiveList);
    phaseColumns = m_PhaseList.GetHeaderCtrl()->GetItemCount();
    CCalcShortDialog::OnOK();
  }
};

class CalcShortDialogTest : public ShortResultsFixture {
 protected:
  void SetUp() override {
    ShortResultsFixture::SetUp();
    m_module = KvCreateResourceModule(L"calc-short-test");
    AddCalcShortResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    ShortResultsFixture::TearDown();
  }
  INT_PTR Run(CCalcShortDialog& dlg, const std::wstring& acts) {
    dlg.m_pShortElems = elems;
    user.Expect(L":dialog \"Результаты расчётов токов КЗ\"\n" + acts + L":end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(user.Verify());
    return result;
  }
  static std::wstring mOhm(double ohms) { return FormatDouble(ohms * 1000, 3).GetString(); }
  static std::wstring whole(double v) { return FormatDouble(v, 0).GetString(); }
  HINSTANCE m_module = nullptr;
};

TEST_F(CalcShortDialogTest, ElementsInRecordOrderThenSourcesAndLinksOnClicks) {
  ProbedDialog dlg;
  EXPECT_EQ(Run(dlg, L"rows 1766 0\nrows 1588 0\nclick 1\n"), IDOK);
  ASSERT_EQ(dlg.elems.size(), 2u);
  EXPECT_EQ(dlg.elems[0][0], L"W1");
  EXPECT_EQ(dlg.elems[0][1], L"Кабельное изделие");
  EXPECT_EQ(dlg.elems[0][2], L"Кабель силовой");
  EXPECT_EQ(dlg.elems[0][3], L"");
  EXPECT_EQ(dlg.elems[0][4], std::to_wstring(w.name[0]));
  EXPECT_EQ(dlg.elems[0][5], std::to_wstring(w.name[1]));
  EXPECT_EQ(dlg.elems[1][0], L"QF1");
  ASSERT_EQ(dlg.sources.size(), 1u);
  EXPECT_EQ(dlg.sources[0], (std::vector<std::wstring>{L"ИП1", L"Узел энергосистемы", L"Сеть 0.4",
                                                        std::to_wstring(s.name[0]), std::to_wstring(s.name[1])}));
  // The phase path from the faulted cable towards the source, with the cable's own 50 + j8 mΩ.
  const ShortSourceChainRec* c = chainOf();
  EXPECT_EQ(dlg.phaseColumns, 55);
  std::vector<std::wstring> names;
  for (const auto& row : dlg.phase) names.push_back(row[0]);
  EXPECT_EQ(names, designations(c->PhaseLinks));
  ASSERT_FALSE(dlg.phase.empty());
  EXPECT_EQ(dlg.phase[0][0], L"W1");
  EXPECT_EQ(dlg.phase[0][1], L"Кабельное изделие");
  EXPECT_EQ(dlg.phase[0][2], L"Кабель силовой");
  EXPECT_EQ(dlg.phase[0][3], L"50");
  EXPECT_EQ(dlg.phase[0][4], L"8");
  ASSERT_FALSE(dlg.neutral.empty());
  ASSERT_FALSE(dlg.protective.empty());
  EXPECT_EQ(dlg.neutral.size(), designations(c->NeutralLinks).size());
  EXPECT_EQ(dlg.protective.size(), designations(c->ProtectiveLinks).size());
  EXPECT_EQ(dlg.neutral[0].size(), 7u);
  EXPECT_EQ(dlg.neutral[0][3], mOhm(c->NeutralLinks->R[1]));
  EXPECT_EQ(dlg.protective[0][3], mOhm(c->ProtectiveLinks->R[2]));
}

// Each triple of the phase list against the block and fault kind it names (the fixture gives the first link
// current 1001 + 100 × block + 10 × kind, temperature 20 + 10 × block + kind, heated resistance 1 + 0.1 ×
// block + 0.01 × kind mΩ), and the single-phase columns of the neutral and protective lists.
TEST_F(CalcShortDialogTest, EveryPhaseColumnShowsItsBlockAndFaultKind) {
  ProbedDialog dlg;
  Run(dlg, L"rows 1766 0\nrows 1588 0\nclick 1\n");
  ASSERT_FALSE(dlg.phase.empty());
  const std::vector<std::wstring>& row = dlg.phase[0];
  const struct {
    int column, block, kind;
  } cases[] = {{5, 0, 0},  {8, 2, 0},  {11, 0, 1}, {14, 2, 1}, {17, 1, 0}, {20, 3, 0}, {23, 1, 1}, {26, 3, 1},
               {31, 0, 2}, {34, 2, 2}, {37, 1, 2}, {40, 3, 2}, {43, 0, 3}, {46, 2, 3}, {49, 1, 3}, {52, 3, 3}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.column);
    EXPECT_EQ(row[t.column], whole(1001 + 100 * t.block + 10 * t.kind));
    EXPECT_EQ(row[t.column + 1], mOhm(0.001 + 0.0001 * t.block + 0.00001 * t.kind));
    EXPECT_EQ(row[t.column + 2], whole(20 + 10 * t.block + t.kind));
  }
  const ShortChainLinkRec* first = chainOf()->PhaseLinks;
  EXPECT_EQ(row[29], mOhm(first->X[3]));
  EXPECT_EQ(row[30], mOhm(first->X[4]));
  EXPECT_EQ(dlg.neutral[0][4], L"1021");
  EXPECT_EQ(dlg.neutral[0][5], L"4.2");
  EXPECT_EQ(dlg.neutral[0][6], L"22");
  EXPECT_EQ(dlg.protective[0][4], L"1031");
  EXPECT_EQ(dlg.protective[0][5], L"4.3");
  EXPECT_EQ(dlg.protective[0][6], L"23");
}

// An element without chains empties the sources but keeps the links; a click on no row finds nothing.
TEST_F(CalcShortDialogTest, AnotherElementKeepsTheLinkListsUntilASourceIsClicked) {
  ProbedDialog dlg;
  Run(dlg, L"rows 1766 0\nrows 1588 0\nrows 1766 1\nclick 1\n");
  EXPECT_TRUE(dlg.sources.empty());
  EXPECT_FALSE(dlg.phase.empty());
  EXPECT_TRUE(IsEqualEName(dlg.m_SelectedElem, qf.name));
  EXPECT_TRUE(IsEqualEName(dlg.m_SelectedSource, s.name));

  ProbedDialog again;
  again.clickEmptySourceArea = true;
  Run(again, L"rows 1766 0\nrows 1588 0\nclick 1\n");
  EXPECT_EQ(again.sources.size(), 1u);
  EXPECT_TRUE(again.phase.empty());
  EXPECT_TRUE(again.neutral.empty());
}

TEST_F(CalcShortDialogTest, ResultOfEachWayOut) {
  const struct {
    const wchar_t* acts;
    INT_PTR result;
  } cases[] = {
      {L"click 1\n", IDOK},
      {L"close\n", IDCANCEL},
      // Without an element row, then without a source row, the report is refused and the dialog stays.
      {L"choose 1059 #5\nclick 1653\n:answer ok \"Не выбран элемент с КЗ из списка\"\nrows 1766 0\nclick 1653\n"
       L":answer ok \"Не выбран источник питания из списка\"\nrows 1588 0\nclick 1653\n",
       kShortReportResult + 5},
      {L"rows 1766 0\nrows 1588 0\nchoose 1059 \"1-фазный (через PE) дуговой в точке\"\nclick 1653\n",
       kShortReportResult + 23},
      {L"rows 1766 0\nrows 1588 0\nclick 1653\n:answer ok \"Не выбран ток КЗ из списка\"\nchoose 1059 #0\nclick 1653\n",
       kShortReportResult},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acts);
    CCalcShortDialog dlg;
    EXPECT_EQ(Run(dlg, c.acts), c.result);
  }
  for (int i = 0; i < 24; ++i) EXPECT_STRNE(ShortCurrentKindText(i), L"");
  EXPECT_STREQ(ShortCurrentKindText(14), L"1-фазный (через N) металлический в точке");
}

}  // namespace
