// The calculation-group choice over the sample catalogue: the rows a receiver's kind and class admit, in
// their order, the row preselected, what OK hands back in both modes, and the refusals.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculations/loads/ReceiverCalcGroupSelectDialog.h"
#include "calculations/loads/tests/LoadsDialogResources.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

// The dialog with the rows it listed and the selection it showed, kept when it closes.
class CShownGroups : public CReceiverCalcGroupSelectDialog {
 public:
  std::vector<std::wstring> groups;  // "<Группа ЭП>/<Уровень>" per row
  std::vector<std::wstring> ki;
  int selected = -1;
  int columns = 0;
  std::wstring okShown, cancelText;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CReceiverCalcGroupSelectDialog::OnInitDialog();
    for (int r = 0; r < m_List.GetItemCount(); ++r) {
      groups.push_back(std::wstring(m_List.GetItemText(r, m_nGroupCol).GetString()) + L"/" +
                       m_List.GetItemText(r, m_nLevelCol).GetString());
      ki.push_back(m_List.GetItemText(r, m_nKiCol).GetString());
      if (m_List.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) selected = r;
      EXPECT_EQ(m_List.GetItemData(r), static_cast<DWORD_PTR>(r));
    }
    columns = m_List.GetHeaderCtrl().GetItemCount();
    okShown = (GetDlgItem(IDOK)->GetStyle() & WS_VISIBLE) ? L"shown" : L"hidden";
    CString text;
    GetDlgItem(IDCANCEL)->GetWindowText(text);
    cancelText = text.GetString();
    return result;
  }
};

class CalcGroupSelect : public CatalogueTest {
 protected:
  // A motor receiver whose current group is that of the kitchen machines.
  void SetUp() override {
    CatalogueTest::SetUp();
    dlg.m_strKindName = L"Электродвигатели";  // the kind as the kinds catalogue names it
    dlg.m_strClassName = L"Асинхронный двигатель";
    dlg.m_strNormDoc = L"СП 256.1325800.2016";
    dlg.m_strRGroup = L"Технология общепита механическая";
    dlg.m_strRSubgroup = L"любого типа";
    dlg.m_strBuildGroup = L"Общественные";
    dlg.m_strBuildSubgroup = L"Питания";
    dlg.m_strBuildProfil = L"Столовая";
    dlg.m_strConstruct = L"любого типа";
  }
  INT_PTR Run(const std::wstring& acts) {
    m_user.Expect(L":dialog 237\n" + acts + L":end\n");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }

  LoadsDialogResources resources;
  CShownGroups dlg;
};

constexpr const wchar_t* kKitchen = L"Технология общепита механическая";

TEST_F(CalcGroupSelect, ListsTheRowsOfTheKindAndClassAndSelectsTheLastMatch) {
  EXPECT_EQ(Run(L"click 1\n"), IDOK);
  // By class, then level: the kind named inside a longer kind and the rows for every kind or class come too.
  EXPECT_EQ(dlg.groups, (std::vector<std::wstring>{std::wstring(kKitchen) + L"/вводной",
                                                   std::wstring(kKitchen) + L"/любого типа",
                                                   L"Металлорежущие станки/любого типа", L"Вентиляция/любого типа",
                                                   L"Вентиляция/распределительный", L"Квартиры/любого типа",
                                                   L"Вентиляция/РУ на ТП"}));
  EXPECT_EQ(dlg.columns, 51);
  EXPECT_EQ(dlg.ki, (std::vector<std::wstring>{L"0.8", L"0.123", L"0.14", L"0.6", L"0.6", L"", L"0.6"}));
  // Both kitchen rows equal the receiver's seven values; the later one in the list is selected.
  EXPECT_EQ(dlg.selected, 1);
  EXPECT_EQ(dlg.okShown, L"shown");
  EXPECT_EQ(dlg.m_dKi, 0.123);  // as shown
  EXPECT_EQ(dlg.m_dCos, 0.65);
  EXPECT_EQ(dlg.m_strRGroup, kKitchen);
}

// A motor as the receiver dialog hands it over: the kind of its catalogue, a class of no particular type.
TEST_F(CalcGroupSelect, MotorOfAnyClassGetsTheRowsOfEveryMotorClass) {
  dlg.m_strKindName = L"Электродвигатели";
  dlg.m_strClassName = L"любого типа";
  EXPECT_EQ(Run(L"click 2\n"), IDCANCEL);
  EXPECT_EQ(dlg.groups, (std::vector<std::wstring>{std::wstring(kKitchen) + L"/вводной",
                                                   std::wstring(kKitchen) + L"/любого типа",
                                                   L"Металлорежущие станки/любого типа", L"Вентиляция/любого типа",
                                                   L"Вентиляция/распределительный", L"Квартиры/любого типа",
                                                   L"Вентиляция/РУ на ТП", L"Лифты/любого типа"}));
}

TEST_F(CalcGroupSelect, EmptyCellsComeBackAsAnyTypeAndDefaults) {
  EXPECT_EQ(Run(L"rows 523 5\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_strRGroup, L"Квартиры");
  EXPECT_EQ(dlg.m_strRSubgroup, L"С плитами на природном газе");
  EXPECT_EQ(dlg.m_strBuildProfil, L"Нет");
  EXPECT_EQ(dlg.m_dKi, 1.0);    // no Ki in the row
  EXPECT_EQ(dlg.m_dCos, -1.0);  // no Cos: the receiver keeps its own
}

TEST_F(CalcGroupSelect, CellsEditedInPlaceAreWhatComesBack) {
  // Of several selected rows the first in list order is taken.
  EXPECT_EQ(Run(L"rows 523 2 0\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_strRGroup, kKitchen);
  EXPECT_EQ(dlg.m_dKi, 0.8);
  EXPECT_EQ(Run(L"cell 523 4 5 \"\"\ncell 523 4 12 \"0.55\"\nrows 523 4\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_strRGroup, L"Вентиляция");
  EXPECT_EQ(dlg.m_strBuildGroup, L"любого типа");
  EXPECT_EQ(dlg.m_dKi, 0.55);
}

TEST_F(CalcGroupSelect, RefusalsKeepTheDialogOpenAndChangeNothing) {
  EXPECT_EQ(Run(LR"(rows 523
click 1
:answer ok "Не выбрана группа"
rows 523 1
cell 523 1 12 "0,5"
click 1
:answer ok "Неверное значение коэффициента ""0,5"""
click 2
)"),
            IDCANCEL);
  EXPECT_EQ(dlg.m_dKi, 1.0);
  EXPECT_EQ(dlg.m_strBuildProfil, L"Столовая");
}

TEST_F(CalcGroupSelect, CheckModeListsEveryRowWithAKindAndAClassAndOnlyLeaves) {
  dlg.m_strKindName.Empty();
  dlg.m_strClassName.Empty();
  dlg.m_bCheckOnly = true;
  // A receiver whose building values are "any" matches no row's own values: the first row is selected.
  dlg.m_strBuildProfil = L"любого типа";
  EXPECT_EQ(Run(L"click 2\n"), IDCANCEL);
  EXPECT_EQ(dlg.groups.size(), 12u);  // the row without a kind is never listed
  EXPECT_EQ(dlg.selected, 0);
  EXPECT_EQ(dlg.okShown, L"hidden");
  EXPECT_EQ(dlg.cancelText, L"Выйти");
}

TEST_F(CalcGroupSelect, WildcardsInAKindMatchOnlyThemselves) {
  dlg.m_strKindName = L"%";
  dlg.m_strClassName = L"_";
  EXPECT_EQ(Run(L"click 2\n"), IDCANCEL);
  EXPECT_EQ(dlg.groups, (std::vector<std::wstring>{L"Квартиры/любого типа"}));
}

TEST_F(CalcGroupSelect, AMissingTableGivesAnEmptyList) {
  g_db.ExecuteSQL(L"DROP TABLE \"Коэффициенты спроса\"");
  EXPECT_EQ(Run(L"click 1\n:answer ok \"Не выбрана группа\"\nclick 2\n"), IDCANCEL);
  EXPECT_TRUE(dlg.groups.empty());
  EXPECT_EQ(dlg.columns, 51);
}

// The receiver dialog's two ways in: the choice copies the row back, the check hands nothing back.
TEST_F(CalcGroupSelect, TheReceiverServicesOpenBothModes) {
  ReceiverCalcGroup group;
  group.strKindName = L"Устройство осветительное";
  group.strClassName = L"Светильник общего освещения";
  // The rows for every kind and class sort first ("Все классы").
  m_user.Expect(L":dialog 237\nrows 523 1\nclick 1\n:end\n");
  ASSERT_TRUE(SelectReceiverCalcGroup(nullptr, group));
  EXPECT_EQ(group.strRGroup, L"Рабочее освещение");
  EXPECT_EQ(group.strNormDoc, L"СП 31-110-2003");
  EXPECT_EQ(group.dKi, 0.8);
  EXPECT_EQ(group.dCos, 0.95);
  m_user.Expect(L":dialog 237\nclick 2\n:end\n");
  ReceiverCalcGroup cancelled = group;
  cancelled.dKi = 7;
  EXPECT_FALSE(SelectReceiverCalcGroup(nullptr, cancelled));
  EXPECT_EQ(cancelled.dKi, 7);
  m_user.Expect(L":dialog 237\nexpect 2 \"Выйти\"\nclick 2\n:end\n");
  CheckReceiverCalcGroup(nullptr, group);
  EXPECT_TRUE(m_user.Verify());
}

}  // namespace
