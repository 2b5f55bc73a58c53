// The catalogue selection of load switches and installation switches from the device dialog on the
// sample catalogue: the rows listed by series and supply poles, the options and the composed mark
// taken into the device, the row actions on the catalogue and the re-match of a placed device.
#include <gtest/gtest.h>

#include "elements/commutcatalogue/SwitchSelectDialog.h"
#include "elements/commutcatalogue/tests/CommutSelectionFixture.h"

namespace {

constexpr wchar_t kLoadSwitches[] = L"Выключатели нагрузки";

// The load-switch selection that notes how many rows it listed when accepted.
class CountingSwitchDialog : public CSwitchSelectDialog {
 public:
  static inline int s_rows = -1;

 protected:
  void OnOK() override {
    s_rows = m_List.GetItemCount();
    CSwitchSelectDialog::OnOK();
  }
};

INT_PTR RunCounting(CommutSelectKind kind, CInsertCommutDialog& dlg) {
  if (kind != CommutSelectKind::Switch) return RunCommutSelection(kind, dlg);
  CountingSwitchDialog select;
  select.m_pInsertDialog = &dlg;
  return select.DoModal();
}

constexpr wchar_t kChooseLoadSwitch[] = L"choose 37531 \"КИ.ВЫКЛЮЧАТЕЛЬ\"\nchoose 37533 \"ВН-32\"\nchoose 1724 \"AC-22\"\n";

class LoadSwitch : public CommutSelection {
 protected:
  // A load switch of ВН-32 (its first row, category AC-22) with an input of the network, with or without N.
  NcDbObjectId Place(bool withN) {
    NcDbObjectId q = Insert(kLoadSwitches, std::wstring(kChooseLoadSwitch) + L"click 2061\n:dialog 20002\nrows 2021 0\nclick 1\n:end\n");
    if (q.isNull()) return q;
    // With its supply the device's rating follows its category at the supply's voltage: taken again.
    GivePort(q, withN);
    EXPECT_TRUE(Edit(q, L"click 2061\n:dialog 20002\nrows 2021 0\nclick 1\n:end\nclick 1\n"));
    return q;
  }
  // The rows the selection listed when it was accepted.
  int Listed(NcDbObjectId q, const std::wstring& before, const std::wstring& inSelection, const std::wstring& after) {
    CommutSelectionServices counting;
    counting.RunSelection = RunCounting;
    SetCommutSelectionServices(counting);
    CountingSwitchDialog::s_rows = -1;
    EXPECT_TRUE(Edit(q, before + L"click 2061\n:dialog 20002\n" + inSelection + L"click 1\n:end\n" + after));
    return CountingSwitchDialog::s_rows;
  }
};

TEST_F(LoadSwitch, ANewSwitchWithoutSupplyTakesItsRowWithTheRatingLeftUnset) {
  NcDbObjectId q = Insert(kLoadSwitches, std::wstring(kChooseLoadSwitch) + L"click 2061\n:dialog 20002\nrows 2021 0\n"
                                             L"click 1\n:end\nexpect 1787 \"ВН-32 3P 63А R\"\n");
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ВН-32 3P 63А R");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 1), L"поворотная рукоятка (R)");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 2), L"на корпусе (F)");
}

// Three supply poles: with 1599 set the two 3-pole rows of ВН-32, cleared the 4-pole row too. Row 1 with
// the drive "кнопка (K)" and the side "снизу (B)" gives the composed mark; the plane changes no mark but is
// taken; the rating is that of AC-22 at 380 V.
TEST_F(LoadSwitch, ThePickedRowAndOptionsMakeTheMarkAndTheRating) {
  NcDbObjectId q = Place(false);
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(Listed(q, L"", L"rows 2021 0\n", L"click 1\n"), 2);
  EXPECT_EQ(Listed(q, L"uncheck 1599\n",
                   L"rows 2021 1\nchoose 1732 \"кнопка (K)\"\nchoose 1735 \"снизу (B)\"\nchoose 1734 \"боковая\"\n",
                   L"expect 1787 \"ВН-32 3P 40А KB\"\nclick 1\n"),
            3);
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ВН-32 3P 40А KB");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 1), L"кнопка (K)");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 3), L"боковая");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 7), L"снизу (B)");
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_ELECTRICAL_CHAR", 44), 40.0);
}

// "Изменить" stores an edited cell and keeps the row's mark template although its cell shows the composed
// mark; "Добавить" puts a copy with the template into the editable table; "Удалить" asks first, and No
// deletes nothing. Cancelling the selection after all of them leaves the device as it was.
TEST_F(LoadSwitch, RowActionsChangeTheCatalogueButCancelLeavesTheDevice) {
  NcDbObjectId q = Place(false);
  ASSERT_FALSE(q.isNull());
  const int rows = CountRows(kLoadSwitches, L"Seria", L"ВН-32");
  ASSERT_TRUE(Edit(q, LR"x(click 2061
:dialog 20002
rows 2021 1
choose 1732 "кнопка (K)"
cell 2021 1 4 "Выключатель нагрузки с кнопкой"
click 1813
:answer ok "Запись сохранена в таблице ""Выключатели нагрузки"""
click 1814
:answer ok "Запись добавлена в таблицу ""РБД для КИ.ВЫКЛЮЧАТЕЛЬ"""
rows 2021
click 1815
:answer ok "Не выбран элемент списка"
rows 2021 0
click 1815
:answer no "Удалить выбранную запись из таблицы ""Выключатели нагрузки""?"
click 2
:end
expect 1787 "ВН-32 3P 63А R"
click 1
)x"));
  const wchar_t* kTemplate = L"ВН-32 3P 40А [Привод механизма переключения][Сторона присоединения внешних проводников]";
  EXPECT_EQ(CatalogCell(kLoadSwitches, L"MNV10-3-040", L"Description"), L"Выключатель нагрузки с кнопкой");
  EXPECT_EQ(CatalogCell(kLoadSwitches, L"MNV10-3-040", L"Mark"), kTemplate);
  EXPECT_EQ(CatalogCell(L"РБД для КИ.ВЫКЛЮЧАТЕЛЬ", L"MNV10-3-040", L"Mark"), kTemplate);
  EXPECT_EQ(CatalogCell(L"РБД для КИ.ВЫКЛЮЧАТЕЛЬ", L"MNV10-3-040", L"InomList"), L"AC-22U0-440:40/AC-23U0-440:32");
  EXPECT_EQ(CountRows(kLoadSwitches, L"Seria", L"ВН-32"), rows);
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ВН-32 3P 63А R");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 1), L"поворотная рукоятка (R)");

  // Yes deletes the row at once and refills the list.
  ASSERT_TRUE(Edit(q, LR"x(click 2061
:dialog 20002
rows 2021 1
click 1815
:answer yes
:answer ok "Удалена строка из таблицы Выключатели нагрузки"
click 2
:end
click 2
)x") == false);
  EXPECT_EQ(CountRows(kLoadSwitches, L"Seria", L"ВН-32"), rows - 1);
}

// A device whose row is gone from the table contradicts the catalogue: the edit asks before it saves.
TEST_F(LoadSwitch, EditingASwitchWhoseRowIsGoneAsksAboutTheConflict) {
  NcDbObjectId q = Place(false);
  ASSERT_FALSE(q.isNull());
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &db));
  db.ExecuteSQL(L"DELETE FROM \"Выключатели нагрузки\" WHERE CatalogNumber='MNV10-3-063'");
  db.Close();
  EXPECT_FALSE(Edit(q, L"set 908 \"30\"\nclick 1\n:dialog 473\nexpect 1864 \"1\"\nclick 2\n:end\nclick 2\n"));
  EXPECT_TRUE(Edit(q, L"set 908 \"30\"\nclick 1\n:dialog 473\nclick 7\n:end\n"));
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_CONDITION", 58), 30.0);
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ВН-32 3P 63А R");
}

// An installation switch: its row's mark template composed with the climatic execution, and its rated
// current.
TEST_F(CommutSelection, AnInstallationSwitchTakesItsRowAndRating) {
  NcDbObjectId q = Insert(L"Выключатели электроустановочные",
                          L"choose 37531 \"КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ\"\nchoose 40641 \"L1\"\nuncheck 1599\n"
                          L"choose 37533 \"ВС-10\"\nclick 2061\n"
                          L":dialog 20008\nexpect 2021 \"КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ\"\nrows 2021 0\nclick 1\n:end\n"
                          L"expect 1787 \"ВС10-1-0 УХЛ4\"\n");
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ВС10-1-0 УХЛ4");
  EXPECT_EQ(Text(q, L"KVE_WHAT", 302), L"ВС-10");
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_ELECTRICAL_CHAR", 44), 10.0);
}

}  // namespace
