// The marking composition of a switching device through the user: the device rows and their variants, the
// base rows, "Отключить все", rows left out of the list, and a profile stored and applied.
#include "elements/commut/CommutMarkingCompDialog.h"

#include <stdexcept>
#include <string>

#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/ProtectWireDialog.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"

namespace {

// Entries in the device data: 0 "Марка расцепителя" (37), 1 "Icu/Ics" (35), 2 "Icn" (36),
// 3 "Iном. расцепителя" (38), 10 "Ток в зоне INST" (45).
enum { kTripMark = 0, kIcuIcs = 1, kIcn = 2, kIbn = 3, kInst = 10 };
constexpr const wchar_t* kBreakers = L"Автоматические выключатели";

class CommutMarking : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_module = KvCreateResourceModule(L"commut-marking-test");
    AddConnectionDialogsResources(m_module);
    AddInsertionResources(m_module);
    AfxSetResourceHandle(m_module);
    m_device.ClassName = L"КИ.АВТОМАТ";
    // List rows: Позиция, Номинальный ток, then the device rows below; no other property is shown.
    for (int& p : m_elem.m_nOrder) p = 0;
    const int order[][2] = {{1, 1}, {23, 2}, {37, 3}, {35, 4}, {36, 5}, {38, 6}, {45, 7}};
    for (const auto& o : order) m_elem.m_nOrder[o[0]] = o[1];
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  INT_PTR Run(const std::wstring& acts) {
    CCommutMarkingCompDialog dlg;
    dlg.SetData(m_device, m_elem, m_scheme);
    dlg.m_strCurrentKind = kBreakers;
    dlg.AddGroupKind(kBreakers);
    m_user.Expect(L":dialog \"Состав справочных записей\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    if (result != IDCANCEL) dlg.GetData(m_device, m_elem, m_scheme);
    return result;
  }
  int& Code(int entry) { return m_device.CommutMarking[entry][CCommutDopMarkingData::kCode]; }
  int& Block(int entry) { return m_device.CommutMarking[entry][CCommutDopMarkingData::kBlock]; }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr;
  CCommutElemData m_device;
  CElemMarkingData m_elem;
  CSchemeElemMarkingData m_scheme;
};

TEST_F(CommutMarking, DoubleClicksPassThroughEveryVariantOfTheirRow) {
  struct Case {
    int row, entry, clicks, expected;
  } cases[] = {
      {6, kInst, 6, 6}, {6, kInst, 7, 0},  // seven variants
      {4, kIcn, 1, 1},  {4, kIcn, 2, 0},   // "Нет", "Да"
      {3, kIcuIcs, 4, 0},
  };
  for (const Case& c : cases) {
    for (int e = 0; e < CCommutDopMarkingData::kCount; ++e) Code(e) = 0;
    std::wstring acts;
    for (int i = 0; i < c.clicks; ++i) acts += L"dblclick 567 " + std::to_wstring(c.row) + L"\n";
    ASSERT_EQ(Run(acts + L"click 1\n"), IDOK);
    EXPECT_EQ(Code(c.entry), c.expected) << c.entry << " x" << c.clicks;
  }
  // A base row changes no device entry.
  ASSERT_EQ(Run(L"dblclick 567 1\nclick 1\n"), IDOK);
  for (int e = 0; e < CCommutDopMarkingData::kCount; ++e) EXPECT_EQ(Code(e), 0) << e;
}

TEST_F(CommutMarking, CodesWithFlagsComeBackWhole) {
  Code(kIcuIcs) = 23;  // both capacities, with the unit
  Block(kIcuIcs) = 4;
  ASSERT_EQ(Run(L"click 1\n"), IDOK);
  EXPECT_EQ(Code(kIcuIcs), 23);
  EXPECT_EQ(Block(kIcuIcs), 4);
  EXPECT_EQ(m_elem.m_nOrder[35], 4);
}

TEST_F(CommutMarking, ARightClickOffersTheRowsVariants) {
  ASSERT_EQ(Run(L"rclick 567 5\n:dialog 387\nchoose 567 #2\n:end\nclick 1\n"), IDOK);
  EXPECT_EQ(Code(kIbn), 2);
  ASSERT_EQ(Run(L"rclick 567 5\n:dialog 387\nclick 2\n:end\nclick 1\n"), IDOK);
  EXPECT_EQ(Code(kIbn), 2);
}

TEST_F(CommutMarking, SwitchingAllOffKeepsBlocksAndOrder) {
  Code(kInst) = 3;
  Block(kInst) = 2;
  Code(kTripMark) = 11;
  m_scheme.m_RatedCurrentItem.m_nVariant = 1;  // "Номинальный ток"
  ASSERT_EQ(Run(L"click 1640\nclick 1\n"), IDOK);
  EXPECT_EQ(Code(kInst), 0);
  EXPECT_EQ(Block(kInst), 2);
  EXPECT_EQ(Code(kTripMark), 0);
  EXPECT_EQ(m_scheme.m_RatedCurrentItem.m_nVariant, 0);
  EXPECT_EQ(m_elem.m_nOrder[45], 7);
}

TEST_F(CommutMarking, ARowOutsideTheListLosesItsPlaceAndBlock) {
  Block(5) = 6;  // "Ток настройки I1r" (41): no position
  Code(5) = 1;
  ASSERT_EQ(Run(L"click 1\n"), IDOK);
  EXPECT_EQ(m_elem.m_nOrder[41], 0);
  EXPECT_EQ(Block(5), 0);
  EXPECT_EQ(Code(5), 1);
}

TEST_F(CommutMarking, CancelLeavesTheDevicesData) {
  Code(kIcn) = 1;
  ASSERT_EQ(Run(L"dblclick 567 4\nclick 1640\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(Code(kIcn), 1);
}

TEST_F(CommutMarking, AVariantBeyondItsListIsToldAndTakesTheFirst) {
  Code(kIcn) = 25;  // variant 5 of a yes/no row, with the unit
  CCommutMarkingCompDialog dlg;
  dlg.SetData(m_device, m_elem, m_scheme);
  m_user.Expect(L":answer ok \"(номер 36): признак отображения 5 вне списка вариантов\"\n:dialog \"Состав справочных записей\"\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  dlg.GetData(m_device, m_elem, m_scheme);
  EXPECT_EQ(Code(kIcn), 20);
}

TEST_F(CommutMarking, AStoredProfileGivesBackCodesBlocksAndPositions) {
  Code(kTripMark) = 11;
  Block(kTripMark) = 1;
  Code(kIcuIcs) = 3;
  Code(kInst) = 25;
  Block(kInst) = 7;
  int before[CCommutDopMarkingData::kCount][2];
  for (int e = 0; e < CCommutDopMarkingData::kCount; ++e) before[e][0] = Code(e), before[e][1] = Block(e);
  ASSERT_EQ(Run(L"set 582 \"Автоматы\"\nset 583 \"расцепители\"\nset 1850 \"Автоматические выключатели\"\nclick 584\n"
                L":answer yes \"Будет сформирован новый профиль. Продолжить?\"\n"
                L":answer ok \"Параметры отображения сохранены в новом профиле\"\nclick 2\n"),
            IDCANCEL);
  for (int e = 0; e < CCommutDopMarkingData::kCount; ++e) Code(e) = Block(e) = 0;
  for (int n : {37, 35, 36, 38, 45}) m_elem.m_nOrder[n] = 0;
  ASSERT_EQ(Run(L"choose 582 \"Автоматы\"\nclick 405\nclick 1\n"), IDOK);
  for (int e = 0; e < CCommutDopMarkingData::kCount; ++e) {
    EXPECT_EQ(Code(e), before[e][0]) << e;
    EXPECT_EQ(Block(e), before[e][1]) << e;
  }
  const int positions[][2] = {{37, 3}, {35, 4}, {36, 5}, {38, 6}, {45, 7}};
  for (const auto& p : positions) EXPECT_EQ(m_elem.m_nOrder[p[0]], p[1]) << p[0];
}

}  // namespace
