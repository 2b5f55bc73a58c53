// The catalogue lists of the connection dialog over the sample catalogue.
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ElemCatalogData.h"
#include "catalogue/SchemeElemCatalogData.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/LineCatalogLists.h"
#include "connections/data/tests/CatalogLine.h"

namespace {

using Line = CatalogLine;

class LineLists : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &m_kind));
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), &parent, 680));
    ASSERT_TRUE(media.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 30, 200, 130), &parent, 965));
    media.InsertColumn(0, L"Среда");
    media.InsertColumn(1, L"Т");
    ASSERT_TRUE(allocation.Create(WS_VISIBLE, CRect(0, 140, 100, 200), &parent, 1233));
    d.ClassName = L"Кабель силовой";
    d.Seria = L"ВВГ";
    d.IzolNat = L"ПВХ";
    d.ConductNat = L"Медь";
    d.DocIDop = L"ПУЭ";
    for (int i = 0; i < 3; ++i) d.Inputs[0].PolusFlags[i] = 1;
    // The filter counts the poles, so it is made only after the three flags are set.
    MakeCatalogFilter(d);
  }
  void TearDown() override {
    // Closed in reverse order of SetUp, before the base fixture takes its part down.
    m_kind.Close();
    CatalogueTest::TearDown();
  }
  std::vector<CString> ComboItems() {
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      CString t;
      combo.GetLBText(i, t);
      items.push_back(t);
    }
    return items;
  }
  CDatabaseEx m_kind;
  CWnd parent;
  CComboBox combo;
  CListCtrl media;
  CListBox allocation;
  Line d;
};

TEST_F(LineLists, NormDocumentsOfTheSeriesWithTheChosenOneSelected) {
  // One field holds both documents; the fill has to split it at the comma and drop the blank,
  // keeping the order of the text.
  m_kind.ExecuteSQL(L"UPDATE \"Кабели силовые\" SET IDopNormDocList='ПУЭ, ГОСТ 31996' WHERE Seria='ВВГ'");
  d.DocIDop = L"ГОСТ 31996";
  FillIDopNormDocCombo(d, m_kind, combo);
  EXPECT_EQ(ComboItems(), (std::vector<CString>{L"ПУЭ", L"ГОСТ 31996"}));
  EXPECT_EQ(combo.GetCurSel(), 1);
  // A document the series does not list gives way to item 0, and the replacement is written back
  // to d.
  d.DocIDop = L"СП 6";
  FillIDopNormDocCombo(d, m_kind, combo);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(d.DocIDop, L"ПУЭ");
  // Metalware and a connection without series list nothing.
  d.Seria.Empty();
  // The combo still holds the items of the call before, so a count of 0 also shows that old items
  // are cleared.
  FillIDopNormDocCombo(d, m_kind, combo);
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(LineLists, MediaOnceEachWithTheirTemperature) {
  // A second row for воздух, at 30 against the sample's 25: the medium must still be listed once.
  g_db.ExecuteSQL(L"INSERT INTO \"Кабели и провода Длительные токи\" (DocName, ClassName, IzolNat, ConductNat, Count, "
                  L"Media, MediaT, Allocation) VALUES ('ПУЭ', 'Кабель силовой', 'ПВХ', 'Медь', 3, 'воздух', "
                  L"30, 'Одиночная прокладка')");
  d.Media = L"земля";
  FillMediaList(d, media);
  ASSERT_EQ(media.GetItemCount(), 2);
  EXPECT_EQ(media.GetItemText(0, 0), L"воздух");
  EXPECT_EQ(media.GetItemText(0, 1), L"25");  // the first row's temperature
  EXPECT_EQ(media.GetItemText(1, 0), L"земля");
  EXPECT_EQ(d.Media, L"земля");
  EXPECT_DOUBLE_EQ(d.WorkTemperature, 15.0);
  // A medium that is not in the list is replaced by the first one, and the temperature changes
  // with it, from 15 to 25.
  d.Media = L"вода";
  FillMediaList(d, media);
  EXPECT_EQ(d.Media, L"воздух");
  EXPECT_DOUBLE_EQ(d.WorkTemperature, 25.0);
}

TEST_F(LineLists, PlacementsOnlyForSingleCoreLines) {
  FillAllocationList(d, allocation);
  EXPECT_FALSE(allocation.IsWindowEnabled());
  EXPECT_EQ(allocation.GetCount(), 0);
  // The row has Count 1, so it adds a second placement for single cores in воздух beside the
  // sample's own.
  g_db.ExecuteSQL(L"INSERT INTO \"Кабели и провода Длительные токи\" (DocName, ClassName, IzolNat, ConductNat, Count, "
                  L"Media, Allocation) VALUES ('ПУЭ', 'Кабель силовой', 'ПВХ', 'Медь', 1, 'воздух', "
                  L"'треугольником')");
  d.SingleCore = TRUE;
  d.Media = L"воздух";
  // Neither row offers this placement, so the fill must replace it.
  d.Allocation = L"в ряд";
  FillAllocationList(d, allocation);
  EXPECT_TRUE(allocation.IsWindowEnabled());
  ASSERT_EQ(allocation.GetCount(), 2);
  EXPECT_EQ(d.Allocation, L"Одиночная прокладка");
}

TEST_F(LineLists, SeriesMaterialsAndLayingCombos) {
  // One material is wrong and the other empty; both must be overwritten from the row of the
  // series.
  d.ConductNat = L"Алюминий";
  d.IzolNat.Empty();
  EXPECT_TRUE(TakeSeriesMaterials(d, m_kind));
  EXPECT_EQ(d.ConductNat, L"Медь");
  EXPECT_EQ(d.IzolNat, L"ПВХ");
  d.Seria = L"нет такой";
  EXPECT_FALSE(TakeSeriesMaterials(d, m_kind));

  d.GroupLaying.Read = {L"лоток", L"короб"};
  // Starts on короб, so the 0 expected below shows that the fill moves the choice to the first
  // item.
  d.GroupLaying.Current = 1;
  FillLayingCombo(combo, d.GroupLaying);
  EXPECT_EQ(ComboItems(), (std::vector<CString>{L"лоток", L"короб"}));
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(d.GroupLaying.Current, 0);
}

}  // namespace
