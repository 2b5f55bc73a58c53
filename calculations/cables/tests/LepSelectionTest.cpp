#include <gtest/gtest.h>

#include "calculations/cables/LepSelection.h"
#include "calculations/loads/tests/CableCheckFixture.h"

namespace {

using LepSelection = CableCheckTest;

// The smallest section of ВВГ 5-core whose current exceeds the design current, strictly, with two per pole
// when none carries it alone: 60 A gets 16 mm² (69 A), 69 A is not enough for 16 and gets 25 (87 A); the
// present 23 A of 2.5 mm² does not carry 23 A; 500 A needs two 150 mm² (281 A > 250 A); 380 A one 240 mm²
// (382 A).
TEST_F(LepSelection, SmallestSectionCarryingTheCurrentStrictlyWithMoreConductorsWhenNeeded) {
  const struct {
    double current, section;
    int perPole;
    double lineCurrent;
  } cases[] = {{60, 16, 1, 69}, {69, 25, 1, 87}, {23, 4, 1, 32}, {500, 150, 2, 562},
               // the largest section of the series carries its own current, not two smaller ones
               {380, 240, 1, 382}};
  for (const auto& c : cases) {
    ads_name w;
    Cable(L"7E", w);
    SetCurrent(w, c.current);
    ModRealInExtDic(w, L"KVE_CONSTRUCTION", 55, 2.5);
    SetInt(w, L"KVE_CONSTRUCTION", 66, 1);
    ModRealInExtDic(w, L"KVE_ELECTRICAL_CHAR", 140, 23.0);
    LepSelectionRow row;
    EXPECT_EQ(SelectLepByDesignCurrent(w, false, false, row), 1) << c.current;
    EXPECT_TRUE(row.written);
    EXPECT_EQ(row.state, L"не соответствует и перевыбрано");
    EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), c.section) << c.current;
    EXPECT_EQ(Int(w, L"KVE_CONSTRUCTION", 66), c.perPole) << c.current;
    EXPECT_EQ(Real(w, L"KVE_ELECTRICAL_CHAR", 140), c.lineCurrent) << c.current;
  }
}

TEST_F(LepSelection, PresentCableThatCarriesTheCurrentIsKept) {
  ads_name w;
  Cable(L"F1", w);
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w, false, false, row), 1);
  EXPECT_FALSE(row.written);
  EXPECT_EQ(row.state, L"соответствует");
  EXPECT_NE(printed.find(L"Выбранное ранее Соединение W4 соответствует расчётному току."), std::wstring::npos);
}

// Reselection chooses afresh, and a cable without a section gets the reselection's text and state; a cable not
// chosen by calculation is only checked, never rewritten, also when reselecting.
TEST_F(LepSelection, ReselectionAndConnectionsNotChosenByCalculation) {
  ads_name w4, w3;
  Cable(L"F1", w4);
  ModRealInExtDic(w4, L"KVE_CONSTRUCTION", 55, 7777777778.0);
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w4, false, true, row), 1);
  EXPECT_EQ(row.state, L"перевыбрано");
  EXPECT_NE(printed.find(L"Соединение W4 будет перевыбрано"), std::wstring::npos);
  EXPECT_EQ(printed.find(L"не выбиралось"), std::wstring::npos);
  EXPECT_EQ(Real(w4, L"KVE_CONSTRUCTION", 55), 2.5);  // 1.5 mm² carries 17 A, 2.5 mm² 23 A > 20 A

  Cable(L"D2", w3);
  EXPECT_EQ(SelectLepByDesignCurrent(w3, false, true, row), 0);
  EXPECT_EQ(row.state, L"не соответствует и не может быть перевыбрано");
  EXPECT_FALSE(row.written);
  EXPECT_EQ(Text(w3, L"KVE_WHAT", 303), L"ВВГ 5х2,5-0,66");
  SetCurrent(w3, 23.0);  // 23 A · 1.0 is not above 23 A
  EXPECT_EQ(SelectLepByDesignCurrent(w3, false, false, row), 0);
  SetCurrent(w3, 22.9);
  EXPECT_EQ(SelectLepByDesignCurrent(w3, false, false, row), 1);
  EXPECT_EQ(row.state, L"соответствует");
}

// A series whose rows and tables give no permissible current ends at once, without raising the count.
TEST_F(LepSelection, SeriesWithoutPermissibleCurrentsEndsWithoutRaisingTheCount) {
  ads_name w;
  Cable(L"7E", w);
  ModStringInExtDic(w, L"KVE_WHAT", 302, L"ААШв");
  SetInt(w, L"KVE_CONSTRUCTION", 67, 3);
  m_user.Expect(L":answer ok \"Невозможно возвратить значения длительно допустимых токов\"");
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w, false, false, row), 0);
  EXPECT_EQ(printed.find(L"увеличение"), std::wstring::npos);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 2.5);
  EXPECT_EQ(Text(w, L"KVE_WHAT", 303), L"ВВГ 5х2,5-0,66");
}

// A series the catalogue holds no rows of: the cable and the cause are named, and nothing is written.
TEST_F(LepSelection, SeriesMissingFromTheCatalogueIsNamedWithTheCable) {
  ads_name w;
  Cable(L"7E", w);
  ModStringInExtDic(w, L"KVE_WHAT", 302, L"НЕТТАКОЙ");
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w, false, true, row), 0);
  EXPECT_NE(printed.find(L"Для Соединения W1 в таблице"), std::wstring::npos) << KvToUtf8(printed);
  EXPECT_NE(printed.find(L"серии \"НЕТТАКОЙ\": сечение не выбрано"), std::wstring::npos) << KvToUtf8(printed);
  EXPECT_FALSE(row.written);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 2.5);
}

// A correction factor of 0 can never be helped by more conductors: the search stops at once and writes nothing;
// a current beyond 32 parallel cables stops at the bound.
TEST_F(LepSelection, HopelessSearchStopsAndWritesNothing) {
  const struct {
    double factor, current;
    int bound;
  } cases[] = {{0.0, 60.0, 1}, {1.0, 1e6, 32}};
  for (const auto& c : cases) {
    ads_name w;
    Cable(L"7E", w);
    ModRealInExtDic(w, L"KVE_ELECTRICAL_CHAR", 141, c.factor);
    SetCurrent(w, c.current);
    CString text;
    text.Format(L":answer ok \"Для Соединения W1 не найдено сечение, проводящее расчётный ток, при числе проводников на "
                L"полюс до %d\"", c.bound);
    m_user.Expect(text.GetString());
    LepSelectionRow row;
    EXPECT_EQ(SelectLepByDesignCurrent(w, false, false, row), 0);
    EXPECT_FALSE(row.written);
    EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 2.5);
    EXPECT_EQ(Int(w, L"KVE_CONSTRUCTION", 66), 1);
  }
}

// Without phase poles a connection takes the current of its reference element; with none it fails.
TEST_F(LepSelection, ConnectionWithoutPhasePolesFollowsItsReference) {
  ads_name w1, w2;
  Cable(L"7E", w1);
  Cable(L"B3", w2);
  for (wchar_t p : {L'A', L'B', L'C'}) EraseRec(w1, PoleRec(p));
  m_user.Expect(L":answer ok \"Элемент, на который ссылается не имеющее фазных полюсов Соединение W1, не назначен или не "
                L"существует. Необходимо в режиме коррекции указать ссылочный элемент\"");
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w1, false, false, row), 0);
  EXPECT_EQ(row.state, L"не назначен ссылочный элемент");
  ModENameInExtDic(w1, L"KVE_CONDITION", 333, w2);  // W2 carries 500 A
  EXPECT_EQ(SelectLepByDesignCurrent(w1, false, false, row), 1);
  EXPECT_NE(printed.find(L"Эта линия выбирается по ссылке"), std::wstring::npos);
  EXPECT_EQ(Int(w1, L"KVE_CONSTRUCTION", 66), 2);
}

// The choice by reference writes the chosen row and leaves the reference standing, so that the next choice
// follows it again.
TEST_F(LepSelection, ConnectionChosenByReferenceKeepsItsReference) {
  ads_name w1, w2;
  Cable(L"7E", w1);
  Cable(L"B3", w2);
  for (wchar_t p : {L'A', L'B', L'C'}) EraseRec(w1, PoleRec(p));
  ModENameInExtDic(w1, L"KVE_CONDITION", 333, w2);
  for (int pass = 0; pass < 2; ++pass) {
    LepSelectionRow row;
    EXPECT_EQ(SelectLepByDesignCurrent(w1, false, true, row), 1) << pass;
    EXPECT_TRUE(row.written) << pass;
    ads_name ref = {0, 0};
    EXPECT_TRUE(GetENameFromExtDic(w1, L"KVE_CONDITION", 333, ref));
    EXPECT_TRUE(ads_name_equal(ref, w2)) << pass;
  }
}

// A cable lacking records the chosen row is written into gets them made, with the values a cable that had
// them gets.
TEST_F(LepSelection, RecordsAnOlderCableLacksAreMadeForTheChosenRow) {
  ads_name whole, older;
  Cable(L"7E", whole);
  Cable(L"B3", older);
  EraseRec(older, L"KVE_CONSTRUCTION2");
  EraseRec(older, L"KVE_LEP_ELECTRICAL_CHAR");
  for (const ads_name* w : {&whole, &older}) {
    SetCurrent(*w, 60.0);
    LepSelectionRow row;
    EXPECT_EQ(SelectLepByDesignCurrent(*w, false, true, row), 1);
    EXPECT_EQ(Real(*w, L"KVE_CONSTRUCTION", 55), 16.0);
  }
  ASSERT_TRUE(HasExtDicRec(older, L"KVE_CONSTRUCTION2"));
  ASSERT_TRUE(HasExtDicRec(older, L"KVE_LEP_ELECTRICAL_CHAR"));
  for (auto [rec, code] : {std::pair{L"KVE_CONSTRUCTION2", 39}, {L"KVE_LEP_ELECTRICAL_CHAR", 39},
                           {L"KVE_LEP_ELECTRICAL_CHAR", 46}, {L"KVE_LEP_ELECTRICAL_CHAR", 141}}) {
    EXPECT_NE(Real(whole, rec, code), 7777777778.0) << KvToUtf8(rec) << ' ' << code;
    EXPECT_EQ(Real(older, rec, code), Real(whole, rec, code)) << KvToUtf8(rec) << ' ' << code;
  }
}

// The catalogue file a drawing names (KVE_WHAT 308) is opened only below the catalogue folders: an absolute
// path or a step up is refused with a message and the cable stays as it was.
TEST_F(LepSelection, CatalogueFileOutsideTheCatalogueFoldersIsRefused) {
  for (const wchar_t* file : {L"..\\..\\Base\\Schemes\\Lines\\Lines.mdb", L"Schemes/../../Lines.mdb",
                              L"/tmp/Lines.mdb", L"C:\\Kv\\Lines.mdb"}) {
    ads_name w;
    Cable(L"7E", w);
    ModStringInExtDic(w, L"KVE_WHAT", 308, file);
    m_user.Expect(L":answer ok \"Недопустимое имя файла базы данных\"");
    LepSelectionRow row;
    EXPECT_EQ(SelectLepByDesignCurrent(w, false, false, row), 0) << KvToUtf8(file);
    EXPECT_TRUE(row.state.IsEmpty());
    EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 2.5);
  }
}

// A busbar is chosen among the strips of its series by the busbar table's current: 900 A passes over 40х5
// (700 A) and 50х5 (860 A) to 60х6 (1125 A), whose dimensions and section are written.
TEST_F(LepSelection, BusbarGetsTheSmallestStripCarryingTheCurrent) {
  ads_name w;
  Cable(L"7E", w);
  ModStringInExtDic(w, L"KVE_WHAT", 8, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ");
  ModStringInExtDic(w, L"KVE_WHAT", 6, L"Шина неизолированная");
  ModStringInExtDic(w, L"KVE_WHAT", 302, L"ШМТ");
  ModStringInExtDic(w, L"KVE_WHAT", 307, L"Шины");
  ModStringInExtDic(w, L"KVE_CONSTRUCTION", 1, L"Прямоугольная");
  SetCurrent(w, 900.0);
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w, false, true, row), 1);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 360.0);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 41), 60.0);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 40), 6.0);
  EXPECT_EQ(Real(w, L"KVE_ELECTRICAL_CHAR", 140), 1125.0);
  EXPECT_NE(printed.find(L"Для Соединения W1 выбор сечения по расчётному току проведён нормально"), std::wstring::npos);
  EXPECT_EQ(printed.find(L"проведён нормально."), std::wstring::npos);  // busbars without the full stop
}

// In the series "ШМ" the busbar 100х10 has no section: NULL sorts first and its strip would carry 1000 A, yet it
// is passed over, and the walk by growing section goes past 30х4 (475 A) and 50х5 (860 A) to 80х6 (1480 A).
TEST_F(LepSelection, BusbarWithoutASectionIsNeverChosen) {
  ads_name w;
  Cable(L"7E", w);
  ModStringInExtDic(w, L"KVE_WHAT", 8, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ");
  ModStringInExtDic(w, L"KVE_WHAT", 6, L"Шина неизолированная");
  ModStringInExtDic(w, L"KVE_WHAT", 302, L"ШМ");
  ModStringInExtDic(w, L"KVE_WHAT", 307, L"Шины");
  ModStringInExtDic(w, L"KVE_CONSTRUCTION", 1, L"Прямоугольная");
  SetCurrent(w, 1000.0);
  LepSelectionRow row;
  EXPECT_EQ(SelectLepByDesignCurrent(w, false, true, row), 1);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 480.0);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 41), 80.0);
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 40), 6.0);
  EXPECT_EQ(Real(w, L"KVE_ELECTRICAL_CHAR", 140), 1480.0);
}

}  // namespace
