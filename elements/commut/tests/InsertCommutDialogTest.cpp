// The device insert dialog and its commands on the sample catalogue: placing a breaker, the group-edit
// question, the save choices of a group edit whose catalogue check fails for some elements, the selection
// conditions taken over from the device, and the opening rules of the utilisation category.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutCommands.h"
#include "elements/commut/CommutResources.h"
#include "elements/commut/CommutSpecMarkingDialog.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "catalogue/ElemSelectDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "shell/KolvardApp.h"

namespace {

constexpr wchar_t kInsert[] = L":dialog 114\n";
constexpr wchar_t kEdit[] = L":dialog \"Редактировать свойства коммутатора\"\n";

class InsertCommutTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"insert-commut-test");
    AddCatalogueResources(m_module);
    AddInsertionResources(m_module);
    AddConnectionDialogsResources(m_module);
    AddCommutResources(m_module);
    AfxSetResourceHandle(m_module);
    // The commands make the module's resources current.
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    ResetCommutDialogServices();
    m_session.reset();
    CatalogueTest::TearDown();
  }
  // A breaker of series ВА47-29 placed at the point with the designation.
  NcDbObjectId Place(const std::wstring& designation, const std::wstring& point) {
    m_user.Expect(std::wstring(kInsert) + L"choose 37533 \"ВА47-29\"\nset 1022 \"" + designation + L"\"\nclick 1\n:end\n" +
                  point);
    NcDbObjectIdArray elems;
    EXPECT_TRUE(InsertCommutElems(elems, 1));
    EXPECT_TRUE(m_user.Verify());
    return elems.size() == 1 ? elems.front() : NcDbObjectId();
  }
  static CString Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return v;
  }
  static double Real(NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1;
    GetElemReal(id, rec, code, v);
    return v;
  }
  bool Edit(NcDbObjectIdArray elems, const std::wstring& acts) {
    m_user.Expect(std::wstring(kEdit) + acts + L":end");
    const bool ok = RedactCommut(elems, elems);
    EXPECT_TRUE(m_user.Verify());
    return ok;
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
};

// The label refreshes the dialog asks for, by element, data source and layer group.
std::vector<std::pair<NcDbObjectId, NcDbObjectId>> g_marked;
void RecordMarking(NcDbObjectId elem, NcDbObjectId source, const CString&) { g_marked.emplace_back(elem, source); }

TEST_F(InsertCommutTest, ABreakerIsPlacedWithItsRecordsAndALabel) {
  g_marked.clear();
  CommutDialogServices marking;
  marking.UpdateMarking = RecordMarking;
  SetCommutDialogServices(marking);
  NcDbObjectId qf = Place(L"QF1", L"10,20");
  ASSERT_FALSE(qf.isNull());
  EXPECT_EQ(Text(qf, L"KVE_WHAT", 2), L"Аппарат защиты и управления");
  // The role the protective-device calculation picks devices by.
  EXPECT_EQ(Text(qf, L"KVE_WHAT", 3), L"Промежуточный элемент");
  EXPECT_EQ(Text(qf, L"KVE_WHAT", 302), L"ВА47-29");
  EXPECT_EQ(Text(qf, L"KVE_COMMUTCONDITIONREC", 1), L"холодное");
  EXPECT_DOUBLE_EQ(Real(qf, L"KVE_COMMUTCONDITIONREC", 59), 1.1);
  for (const wchar_t* rec : kCommutRecordNames) EXPECT_TRUE(HasExtDicRec(qf, rec)) << rec;
  ASSERT_EQ(g_marked.size(), 1u);
  EXPECT_EQ(g_marked[0].first, qf);
  EXPECT_EQ(g_marked[0].second, qf);
}

// A residual-current device whose class names a table the catalogue lacks is refused with the catalogue
// conflict message, as a breaker would be; the dialog stays open and nothing is placed.
TEST_F(InsertCommutTest, ADeviceOfATableTheCatalogueLacksIsRefused) {
  // The sample catalogue has the residual-current table: this copy of it loses the table.
  {
    CDatabaseEx kind;
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &kind));
    kind.ExecuteSQL(L"DROP TABLE \"Выключатели дифференциальные\"");
    kind.Close();
  }
  m_user.Expect(std::wstring(kInsert) +
                L"choose 37531 \"КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНЫЙ\"\nexpect 37532 \"Выключатели дифференциальные\"\n"
                L"set 1022 \"QD1\"\nclick 1\n:answer ok \"каталожные свойства противоречат\"\nclick 2\n:end\n");
  NcDbObjectIdArray elems;
  EXPECT_FALSE(InsertCommutElems(elems, 1));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());
}

// Two devices edited without any group state: the question; No keeps the dialog open and nothing is
// written; Yes goes on and writes the non-catalogue value into both.
TEST_F(InsertCommutTest, GroupEditWithoutStatesAsksFirst) {
  NcDbObjectIdArray both{Place(L"QF1", L"0,0"), Place(L"QF2", L"50,0")};
  ASSERT_TRUE(Edit(both, L"set 908 \"35\"\nclick 1\n"
                         L":answer no\n"
                         L"expect 908 \"35\"\nclick 1\n:answer yes\n"));
  for (NcDbObjectId id : both) EXPECT_DOUBLE_EQ(Real(id, L"KVE_CONDITION", 58), 35.0);
  // One element is never asked about.
  ASSERT_TRUE(Edit({both[0]}, L"set 908 \"40\"\nclick 1\n"));
  EXPECT_DOUBLE_EQ(Real(both[0], L"KVE_CONDITION", 58), 40.0);
  EXPECT_DOUBLE_EQ(Real(both[1], L"KVE_CONDITION", 58), 35.0);
}

// The catalogue check fails for the second element; for the first it takes the row's Icu, as a re-match
// copies its row. "Сохранить только некаталожные" writes the catalogue properties of neither element;
// "Отменить сохранение" keeps the dialog open; "Сохранить каталожные и некаталожные" writes them for
// the element that passed only. The non-catalogue value goes into both every time.
TEST_F(InsertCommutTest, OnlyNonCatalogueSaveLeavesEveryCatalogueProperty) {
  NcDbObjectIdArray both{Place(L"QF1", L"0,0"), Place(L"QF2", L"50,0")};
  EXPECT_EQ(Text(both[0], L"KVE_WHAT", 8), L"КИ.АВТОМАТИЧЕСКИЙ ВЫКЛЮЧАТЕЛЬ");
  const double icu = Real(both[0], L"KVE_COMMUTREC", 45);
  static NcDbObjectId s_failing;
  s_failing = both[1];
  CommutDialogServices services;
  services.ReloadCatalogRecord = [](CInsertCommutDialog& dlg, NcDbObjectId elem, bool) -> BOOL {
    if (elem == s_failing) return FALSE;
    dlg.IcuVal = 6.0;
    return TRUE;
  };
  SetCommutDialogServices(services);
  const std::wstring groupStates = L"click 1467\n:dialog 419\ncheck 909\nclick 1\n:end\n";
  ASSERT_TRUE(Edit(both, groupStates + L"set 908 \"31\"\nclick 1\n:dialog 473\nexpect 1655 \"2\"\nclick 7\n:end\n"));
  for (NcDbObjectId id : both) {
    EXPECT_DOUBLE_EQ(Real(id, L"KVE_COMMUTREC", 45), icu);
    EXPECT_DOUBLE_EQ(Real(id, L"KVE_CONDITION", 58), 31.0);
  }
  ASSERT_TRUE(Edit(both, groupStates + L"set 908 \"32\"\nclick 1\n:dialog 473\nclick 2\n:end\nexpect 908 \"32\"\n"
                                       L"click 1\n:dialog 473\nclick 6\n:end\n"));
  EXPECT_DOUBLE_EQ(Real(both[0], L"KVE_COMMUTREC", 45), 6.0);
  EXPECT_DOUBLE_EQ(Real(both[1], L"KVE_COMMUTREC", 45), icu);
  for (NcDbObjectId id : both) EXPECT_DOUBLE_EQ(Real(id, L"KVE_CONDITION", 58), 32.0);
}

// In a group each breaker keeps its own series (fixed by the breaker marks) while the value marked to
// change goes into both.
TEST_F(InsertCommutTest, AGroupKeepsEachElementsFixedProperties) {
  NcDbObjectIdArray both{Place(L"QF1", L"0,0"), Place(L"QF2", L"50,0")};
  SetElemString(both[1], L"KVE_WHAT", 302, L"ВА88-35");
  ASSERT_TRUE(Edit(both, L"click 1467\n:dialog 419\ncheck 909\nclick 1\n:end\nset 908 \"33\"\nclick 1\n"));
  EXPECT_EQ(Text(both[0], L"KVE_WHAT", 302), L"ВА47-29");
  EXPECT_EQ(Text(both[1], L"KVE_WHAT", 302), L"ВА88-35");
  for (NcDbObjectId id : both) EXPECT_DOUBLE_EQ(Real(id, L"KVE_CONDITION", 58), 33.0);
}

// The conditions dialog starts from the device's conditions; Cancel changes nothing; OK copies them back
// and a contact state the dialog does not know becomes "холодное".
TEST_F(InsertCommutTest, ConditionsGoThroughTheirDialog) {
  NcDbObjectId qf = Place(L"QF1", L"0,0");
  SetElemString(qf, L"KVE_COMMUTCONDITIONREC", 1, L"прочее");
  SetElemReal(qf, L"KVE_COMMUTCONDITIONREC", 59, 1.3);
  ASSERT_TRUE(Edit({qf}, L"click 1352\n:dialog 129\nexpect 1747 \"1.3\"\nset 1747 \"2\"\nclick 2\n:end\n"
                         L"click 1352\n:dialog 129\nexpect 1747 \"1.3\"\nclick 1\n:end\nclick 1\n"));
  EXPECT_EQ(Text(qf, L"KVE_COMMUTCONDITIONREC", 1), L"холодное");
  EXPECT_DOUBLE_EQ(Real(qf, L"KVE_COMMUTCONDITIONREC", 59), 1.3);
  ASSERT_TRUE(Edit({qf}, L"click 1352\n:dialog 129\ncheck 1797\nclick 1\n:end\nclick 1\n"));
  EXPECT_EQ(Text(qf, L"KVE_COMMUTCONDITIONREC", 1), L"нагретое");
}

// "Спецификация" sets the device's first specification flags; "Состав" opens the device composition and
// its Cancel changes nothing.
TEST_F(InsertCommutTest, SpecificationAndCompositionButtonsOpenTheDeviceDialogs) {
  NcDbObjectId qf = Place(L"QF1", L"0,0");
  ASSERT_TRUE(Edit({qf}, L"click 384\n:dialog 213\nclick 2\n:end\nclick 1751\n:dialog 20010\ncheck " +
                             std::to_wstring(CCommutSpecMarkingDialog::kCheckIds[0]) + L"\nclick 1\n:end\nclick 1\n"));
  EXPECT_EQ(Text(qf, L"KVE_DRAW", 302).Left(6), L"200000");
}

// A new device's composition lists its twelve own properties, each at its place after the element's ones:
// OK without a change stores them at distinct, rising positions.
TEST_F(InsertCommutTest, ANewDevicesCompositionListsEachOfItsProperties) {
  NcDbObjectId qf = Place(L"QF1", L"0,0");
  ASSERT_TRUE(Edit({qf}, L"click 384\n:dialog 213\nclick 1\n:end\nclick 1\n"));
  int order[50] = {};
  GetMarkingOrder(qf, order);
  for (int n = 36; n <= 46; ++n) EXPECT_GT(order[n], order[n - 1]) << n;
  EXPECT_GT(order[35], order[23]);
}

// An edit refreshes the label of the edited device after its records are written.
TEST_F(InsertCommutTest, AnEditRefreshesTheLabelOfTheDevice) {
  NcDbObjectId qf = Place(L"QF1", L"0,0");
  SetElemReal(qf, L"KVE_COMMUTREC", 45, 6.0);  // Icu, kA
  g_marked.clear();
  CommutDialogServices marking;
  marking.UpdateMarking = [](NcDbObjectId elem, NcDbObjectId source, const CString&) {
    double icu = 0;
    GetElemReal(elem, L"KVE_COMMUTREC", 45, icu);
    EXPECT_DOUBLE_EQ(icu, 6.0);
    g_marked.emplace_back(elem, source);
  };
  SetCommutDialogServices(marking);
  ASSERT_TRUE(Edit({qf}, L"click 1\n:dialog 473\nclick 7\n:end\n"));
  ASSERT_EQ(g_marked.size(), 1u);
  EXPECT_EQ(g_marked[0].first, qf);
}

// An older category opens as "нет"; a text in the series-pole edit that is no count is refused, a count is
// stored; the save-as-default button of an edit writes KV_COMMUT_INFORMATION and leaves the element.
TEST_F(InsertCommutTest, CategorySeriesPolesAndSaveAsDefaultOfAnEdit) {
  NcDbObjectId qf = Place(L"QF1", L"0,0");
  SetElemString(qf, L"KVE_COMMUTREC", 2, L"AC-99");
  ASSERT_TRUE(Edit({qf}, L"expect 1724 \"нет\"\nset 1735 \"два\"\nclick 1\n:answer ok \"Введите целое число.\"\n"
                         L"set 1735 \"2\"\nclick 1\n"));
  EXPECT_EQ(Text(qf, L"KVE_COMMUTREC", 2), L"нет");
  int series = -1;
  GetElemInt(qf, L"KVE_CONDITION", 64, series);
  EXPECT_EQ(series, 2);

  ASSERT_TRUE(Edit({qf}, L"set 908 \"44\"\nclick 65001\n"));
  EXPECT_NE(m_session->printed.find(L"Сохранение в шаблоне чертежа"), std::wstring::npos);
  EXPECT_DOUBLE_EQ(Real(qf, L"KVE_CONDITION", 58), 20.0);
  NcDbObjectId info;
  ASSERT_TRUE(GetRootDicEntryId(L"KV_COMMUT_INFORMATION", info));
  EXPECT_DOUBLE_EQ(Real(info, L"KVE_CONDITION", 58), 44.0);
}

// A save-as-default that a refused field stops is dropped with it: the next OK writes the element and leaves
// the defaults as they were.
TEST_F(InsertCommutTest, ASaveAsDefaultStoppedByARefusalLeavesTheNextOkToTheElement) {
  NcDbObjectId qf = Place(L"QF1", L"0,0");
  ASSERT_TRUE(Edit({qf}, L"set 908 \"44\"\nset 1735 \"два\"\nclick 65001\n:answer ok \"Введите целое число.\"\n"
                         L"set 1735 \"2\"\nclick 1\n"));
  EXPECT_DOUBLE_EQ(Real(qf, L"KVE_CONDITION", 58), 44.0);
  NcDbObjectId info;
  if (GetRootDicEntryId(L"KV_COMMUT_INFORMATION", info)) {
    EXPECT_NE(Real(info, L"KVE_CONDITION", 58), 44.0);
  }
}

// With the template option and no element picked the defaults record serves once it holds device data;
// with the no-dialog option the placement follows at once; an element given is filled, not placed.
TEST_F(InsertCommutTest, InsertOptionsAndGivenElements) {
  m_user.Expect(std::wstring(kInsert) + L"choose 37533 \"ВА47-29\"\nset 1022 \"QF9\"\nset 908 \"30\"\nclick 65001\n:end\n");
  // Saving the defaults ends the dialog as cancelled: nothing is placed.
  NcDbObjectIdArray none;
  EXPECT_FALSE(InsertCommutElems(none, 1));
  EXPECT_TRUE(none.empty());
  ASSERT_TRUE(m_user.Verify());

  ModIntInRootDic(L"KV_COMMUT_INFORMATION", 60, 1);
  m_user.Expect(std::wstring(L":esc\n") + kInsert + L"expect 908 \"30\"\nexpect 1022 \"QF9\"\nclick 2\n:end\n");
  NcDbObjectIdArray cancelled;
  EXPECT_FALSE(InsertCommutElems(cancelled, 1));
  EXPECT_TRUE(cancelled.empty());
  ASSERT_TRUE(m_user.Verify());

  ModIntInRootDic(L"KV_COMMUT_INFORMATION", 61, 1);
  m_user.Expect(L":esc\n5,5");
  NcDbObjectIdArray placed;
  EXPECT_TRUE(InsertCommutElems(placed, 1));
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(Real(placed[0], L"KVE_CONDITION", 58), 30.0);
  int noDialog = 0;
  GetIntFromRootDic(L"KV_COMMUT_INFORMATION", 61, noDialog);
  EXPECT_EQ(noDialog, 1);

  ModIntInRootDic(L"KV_COMMUT_INFORMATION", 60, 0);
  ModIntInRootDic(L"KV_COMMUT_INFORMATION", 61, 0);
  NcDbObjectIdArray given{Place(L"QF1", L"0,0")};
  const NcDbObjectId first = given[0];
  m_user.Expect(std::wstring(kInsert) + L"set 1022 \"QF5\"\nset 908 \"22\"\nclick 1\n:end\n");
  EXPECT_TRUE(InsertCommutElems(given, 0));
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0], first);
  EXPECT_EQ(Text(first, L"KVE_DRAW", 2), L"QF5");
  EXPECT_DOUBLE_EQ(Real(first, L"KVE_CONDITION", 58), 22.0);
}

}  // namespace
