// The catalogue selection of contactors and starters, fuses, overload relays and residual-current
// devices from the device dialog on the sample catalogue: the columns and composed marks of the lists,
// what an accepted row writes into the device's records, the re-match of a placed device with its row,
// and the catalogue mark templates kept by the row actions.
#include <gtest/gtest.h>

#include <vector>

#include "elements/commutcatalogue/ContactorSelectDialog.h"
#include "elements/commutcatalogue/FuzeKindSelectDialogs.h"
#include "elements/commutcatalogue/tests/CommutSelectionFixture.h"
#include "platform/mfc/ListCtrl.h"

namespace {

// What a selection dialog listed when it was accepted: its column count and every row's cells.
struct Listed {
  int columns = -1;
  std::vector<std::vector<CString>> rows;
};
Listed g_listed;

template <class Dialog>
class RecordingDialog : public Dialog {
 protected:
  void OnOK() override {
    CListCtrl& list = this->m_List;
    g_listed.columns = list.GetHeaderCtrl()->GetItemCount();
    g_listed.rows.clear();
    for (int r = 0; r < list.GetItemCount(); ++r) {
      g_listed.rows.emplace_back();
      for (int c = 0; c < g_listed.columns; ++c) g_listed.rows.back().push_back(list.GetItemText(r, c));
    }
    Dialog::OnOK();
  }
};

INT_PTR RunRecording(CommutSelectKind kind, CInsertCommutDialog& dlg) {
  auto run = [&](auto&& select) {
    select.m_pInsertDialog = &dlg;
    return select.DoModal();
  };
  switch (kind) {
    case CommutSelectKind::Contactor: return run(RecordingDialog<CContactorSelectDialog>());
    case CommutSelectKind::Fuse: return run(RecordingDialog<CFuzelinkSelectDialog>());
    case CommutSelectKind::Relay: return run(RecordingDialog<CRelaySelectDialog>());
    case CommutSelectKind::VDT: return run(RecordingDialog<CVDTSelectDialog>());
    default: return RunCommutSelection(kind, dlg);
  }
}

class KindSelection : public CommutSelection {
 protected:
  void SetUp() override {
    CommutSelection::SetUp();
    CommutSelectionServices recording;
    recording.RunSelection = RunRecording;
    SetCommutSelectionServices(recording);
    g_listed = {};
  }
  // An edit that takes nothing from the catalogue saves without the conflict question: the device
  // still matches its row.
  void ExpectOwnRowFound(NcDbObjectId q) {
    EXPECT_TRUE(Edit(q, L"set 908 \"30\"\nclick 1\n"));
    EXPECT_DOUBLE_EQ(Real(q, L"KVE_CONDITION", 58), 30.0);
  }
  // The row of a table with the catalogue number, deleted by hand.
  static void DeleteRow(const wchar_t* table, const wchar_t* number) {
    CDatabaseEx db;
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &db));
    CString sql;
    sql.Format(L"DELETE FROM \"%s\" WHERE CatalogNumber='%s'", table, number);
    db.ExecuteSQL(sql);
    db.Close();
  }
};

constexpr wchar_t kStarters[] = L"Пускатели и контакторы";

// One phase (L1), with or without N, in a network of the mode at the phase voltage.
void SinglePhase(ElemSupply& port, int mode, double unom1) {
  port.Set(ElemSupply::kL2, false);
  port.Set(ElemSupply::kL3, false);
  port.PolusB = port.PolusC = 0;
  port.NetMode = mode;
  port.Unom1 = unom1;
}

// A starter lists the starter table's own columns; the coil voltage chosen fills the template's plain
// brackets whole; with its supply the rated current is that of AC-3 at 380 V; the device keeps the
// coil voltage and the row's whole scheme and additional contacts, and matches its row again.
TEST_F(KindSelection, AStarterTakesItsCoilVoltageComposedMarkAndRating) {
  NcDbObjectId q = Insert(kStarters, L"choose 37531 \"КИ.ПУСКАТЕЛЬ\"\nchoose 37533 \"ПМЛ\"\nchoose 1724 \"AC-3\"\n"
                                     L"click 2061\n:dialog 20003\nrows 2021 0\nchoose 1737 \"~230В (230)\"\nclick 1\n:end\n"
                                     L"expect 1787 \"ПМЛ-1100 ~230В (230)\"\n");
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(g_listed.columns, 40);
  ASSERT_FALSE(g_listed.rows.empty());
  EXPECT_EQ(g_listed.rows[0][28], L"Нет,реле РТЛ (Р)");
  EXPECT_EQ(g_listed.rows[0][29], L"кнопочный пост");
  GivePort(q, false);
  ASSERT_TRUE(Edit(q, L"click 2061\n:dialog 20003\nrows 2021 0\nclick 1\n:end\nclick 1\n"));
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ПМЛ-1100 ~230В (230)");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 304), L"~230В (230)");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 302), L"3НО");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 303), L"1НО");
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_ELECTRICAL_CHAR", 44), 25.0);
  ExpectOwnRowFound(q);
}

// A contactor lists no starter columns and its empty columns stay empty; the name wrapped in
// parentheses takes the coil voltage's code; "Изменить" on a row whose cell shows a composed mark keeps
// the catalogue's template.
TEST_F(KindSelection, AContactorListsNoStarterColumnsAndItsRowActionsKeepTheTemplate) {
  NcDbObjectId q = Insert(kStarters, L"choose 37531 \"КИ.КОНТАКТОР\"\nchoose 37533 \"КМИ\"\nclick 2061\n:dialog 20003\n"
                                     L"rows 2021 1\ncell 2021 1 3 \"Контактор с новым описанием\"\nclick 1813\n"
                                     L":answer ok \"Запись сохранена в таблице \"\"Контакторы\"\"\"\nclick 1\n:end\n"
                                     L"expect 1787 \"КМИ-11810 024\"\n");
  ASSERT_FALSE(q.isNull());
  EXPECT_EQ(g_listed.columns, 38);
  ASSERT_EQ(g_listed.rows.size(), 2u);
  EXPECT_EQ(g_listed.rows[1][4], L"Пластмасса");
  EXPECT_EQ(g_listed.rows[1][8], L"");
  EXPECT_EQ(Text(q, L"KVE_COMMUT_CONSTRUCTION", 304), L"~24В (024)");
  EXPECT_EQ(CatalogCell(L"Контакторы", L"KKM11-018-230-10", L"Description"), L"Контактор с новым описанием");
  EXPECT_EQ(CatalogCell(L"Контакторы", L"KKM11-018-230-10", L"Mark"), L"КМИ-11810 [(Uном катушки)]");
  EXPECT_EQ(CatalogCell(L"Контакторы", L"KKM11-025-230-10", L"Mark"), L"КМИ-12510 [Uном катушки]");
}

// The breaking capacity by the network's kind of current at the device's voltage: the AC entries in an
// AC network, the DC ones in a DC network, none in mode 20. The fuse-link is recorded as a trip unit of
// kind "Пл.вставка" with its rated current as I1, and matches its row again.
TEST_F(KindSelection, AFuseTakesTheBreakingCapacityOfItsNetworksKindOfCurrent) {
  struct Case {
    int mode;
    const wchar_t* capacity;
  };
  for (const Case c : {Case{0, L"120000"}, Case{22, L"100000"}, Case{20, L""}}) {
    SCOPED_TRACE(c.mode);
    NcDbObjectId q = Insert(L"Предохранители", L"choose 37531 \"КИ.ПЛАВКАЯ ВСТАВКА\"\nchoose 37533 \"ППН\"\n"
                                                      L"click 2061\n:dialog 439\nrows 2021 0\nclick 1\n:end\n");
    ASSERT_FALSE(q.isNull());
    GivePort(q, false, [&](ElemSupply& port) { SinglePhase(port, c.mode, 220.0); });
    const bool rated = c.mode != 20;
    ASSERT_EQ(Edit(q, std::wstring(L"click 2061\n:dialog 439\nrows 2021 0\nchoose 1729 \"указатель (У)\"\nclick 1\n:end\n"
                                   L"expect 1787 \"ППН-33 63А У\"\n") +
                          (rated ? L"click 1\n" : L"click 2\n")),
              rated);
    ASSERT_FALSE(g_listed.rows.empty());
    EXPECT_EQ(g_listed.rows[0][12], c.capacity);
    if (!rated) continue;
    for (int code : {43, 44, 45, 46}) EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC", code), std::wcstod(c.capacity, nullptr));
    EXPECT_EQ(Text(q, L"KVE_COMMUTREC", 4), L"gG");
    EXPECT_EQ(Text(q, L"KVE_COMMUTREC_LTD", 1), L"Пл.вставка");
    EXPECT_EQ(Text(q, L"KVE_COMMUTREC_STD", 1), L"Нет");
    EXPECT_EQ(Text(q, L"KVE_COMMUTREC_INST", 1), L"Нет");
    EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC_LTD", 40), 63.0);
    EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC_LTD", 41), 1.25);
    EXPECT_DOUBLE_EQ(Real(q, L"KVE_ELECTRICAL_CHAR", 44), 63.0);
    EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ППН-33 63А У");
    ExpectOwnRowFound(q);
  }
}

// The setting currents lose their ampere letter and are offered sorted as text, the first taken when the
// device's I0 is not among them; the chosen one is I0, the lesser thermal current the rated current and
// the free-air one the trip unit's rating and I1. Once its row is gone the edit asks about the conflict.
TEST_F(KindSelection, ARelayTakesItsSettingCurrentAndTheLesserThermalCurrent) {
  NcDbObjectId q = Insert(L"Реле", L"choose 37531 \"КИ.РЕЛЕ ПЕРЕГРУЗКИ\"\nchoose 37533 \"РТИ\"\n"
                                  L"click 2061\n:dialog 20004\nrows 2021 0\nclick 1\n:end\n");
  ASSERT_FALSE(q.isNull());
  GivePort(q, false);
  ASSERT_TRUE(Edit(q, L"click 2061\n:dialog 20004\nrows 2021 1\nexpect 1739 \"13\"\nrows 2021 0\nexpect 1739 \"10\"\n"
                      L"choose 1739 \"16\"\nclick 1\n:end\nclick 1\n"));
  ASSERT_EQ(g_listed.rows.size(), 2u);
  EXPECT_EQ(g_listed.rows[0][11], L"20");
  EXPECT_EQ(g_listed.rows[1][11], L"25");
  EXPECT_EQ(g_listed.rows[0][12], L"10A,16A,25A");
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC", 39), 16.0);
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_ELECTRICAL_CHAR", 44), 20.0);
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC", 40), 25.0);
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC_LTD", 40), 25.0);
  EXPECT_EQ(Text(q, L"KVE_COMMUTREC_LTD", 1), L"Нет");
  ExpectOwnRowFound(q);

  DeleteRow(L"Реле перегрузки", L"DRT10-0016-0025");
  EXPECT_FALSE(Edit(q, L"set 908 \"35\"\nclick 1\n:dialog 473\nclick 2\n:end\nclick 2\n"));
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_CONDITION", 58), 30.0);
}

// The residual currents are offered as written; the chosen IΔn and the row's rated current are stored,
// the release kinds stay "Нет" and the additional contacts are never offered.
TEST_F(KindSelection, AResidualCurrentDeviceTakesTheChosenResidualCurrent) {
  NcDbObjectId q = Insert(L"Автоматические выключатели",
                          L"choose 37531 \"КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА\"\nuncheck 1599\n"
                          L"choose 37533 \"ВД1-63\"\nclick 2061\n"
                          L":dialog 20007\nrows 2021 0\nclick 1\n:end\n");
  ASSERT_FALSE(q.isNull());
  GivePort(q, true);
  ASSERT_TRUE(Edit(q, L"click 2061\n:dialog 20007\nrows 2021 0\nexpect 1739 \"0.03\"\nexpect 1738 \"\"\n"
                      L"choose 1739 \"0.1\"\nclick 1\n:end\nclick 1\n"));
  ASSERT_EQ(g_listed.rows.size(), 1u);
  EXPECT_EQ(g_listed.columns, 26);
  EXPECT_EQ(g_listed.rows[0][12], L"0.03,0.1,0.3");
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_COMMUTREC_DIF", 40), 0.1);
  EXPECT_DOUBLE_EQ(Real(q, L"KVE_ELECTRICAL_CHAR", 44), 40.0);
  EXPECT_EQ(Text(q, L"KVE_WHAT", 303), L"ВД1-63 4P 40А");
  EXPECT_EQ(Text(q, L"KVE_COMMUTREC_LTD", 1), L"Нет");
  ExpectOwnRowFound(q);
}

}  // namespace
