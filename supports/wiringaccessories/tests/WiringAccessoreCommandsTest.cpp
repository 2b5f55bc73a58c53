// Placing and editing wiring accessories by their entries: the preset length, the save as default and the
// template flag without a pick, the hand-over of "Коробка распределительная" to the distribution devices,
// the group edit with its save request, the group states, and the label lines.
#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/supply/SupplyResources.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbEntities.h"
#include "supports/wiringaccessories/WiringAccessoreCommands.h"
#include "supports/wiringaccessories/WiringAccessoreSets.h"
#include "supports/wiringaccessories/tests/WiringFixture.h"

namespace {

class WiringAccessoreCommands : public WiringFixture {
 protected:
  void TearDown() override {
    g_RecListBuilders.wiringAccessore = nullptr;
    WiringFixture::TearDown();
  }
  NcDbObjectId Circle(double x) {
    NcDbObjectId id;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    auto* circle = new NcDbCircle({x, 0, 0}, {0, 0, 1}, 4);
    EXPECT_EQ(ms->appendNcDbEntity(id, circle), Nc::eOk);
    circle->close();
    return id;
  }
  // A mounting box with the data of the catalogue row of the mark (or only the mark when no row has it) and
  // its own description.
  NcDbObjectId Box(const wchar_t* mark, const wchar_t* designation, double x) {
    NcDbObjectId id = Circle(x);
    CInsertWiringAccessoreDialog dlg;
    Prepare(dlg, kWiringKindAssemblyBox, L"Коробка установочная", L"Коробки монтажные", L"КУ");
    {
      CDatabaseEx db;
      EXPECT_TRUE(OpenCatalogDatabase(L"Wiring.mdb", &db));
      CAssemblyBoxSet row(&db);
      if (row.OpenSQL(KVQuery{L"SELECT * FROM \"Коробки монтажные\" WHERE Mark=?", {CString(mark)}}) == 1)
        dlg.CopyCatalogData(row, nullptr);
    }
    dlg.Mark = mark;
    dlg.Description = L"своё";
    dlg.m_sBlockName = L"КМ";
    dlg.m_sDesignation = designation;
    NcDbObjectId elem = id, picked = id;
    dlg.WriteElemData(elem, picked, false, true);
    return elem;
  }
  static CString Read(NcDbObjectId id, CString CElemCatalogData::*field) {
    CInsertWiringAccessoreDialog dlg;
    dlg.ReadElemData(id, id, false);
    return dlg.*field;
  }
};

// A first insertion shows the preset length 12.5 m; Cancel places and writes nothing.
TEST_F(WiringAccessoreCommands, AFirstInsertionStartsWithThePresetLength) {
  NcDbObjectIdArray ids;
  m_user.Expect(L":dialog 195\nexpect 1755 \"12.5\"\nclick 2\n:end");
  EXPECT_EQ(InsertWiringAccessoreElems(ids, L"", 1), 0);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(ids.empty());
}

// Save as default after a choice through "БАЗА" places nothing and keeps the data in the settings record;
// with the template flag and no template picked, the next insertion starts from them.
TEST_F(WiringAccessoreCommands, SaveAsDefaultPlacesNothingAndTheTemplateFlagStartsFromIt) {
  NcDbObjectIdArray ids;
  m_user.Expect(L":dialog 195\nchoose 37529 \"Коробки монтажные\"\nchoose 37531 \"Коробка установочная\"\n"
                L"choose 37533 \"КУ\"\nclick 2061\n:dialog 196\nrows 2021 1\nclick 1\n:end\nset 1022 \"КМ5\"\n"
                L"click 65001\n:end");
  EXPECT_EQ(InsertWiringAccessoreElems(ids, L"", 1), 0);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(ids.empty());
  NcDbObjectId info;
  ASSERT_TRUE(GetRootDicEntryId(kWiringAccessoreInformation, info));
  EXPECT_EQ(Read(info, &CElemCatalogData::Mark), L"КУ-1102");

  ModIntInRootDic(kWiringAccessoreInformation, 60, 1);
  m_user.Expect(L":esc\n:dialog 195\nexpect 1787 \"КУ-1102\"\nexpect 1022 \"КМ5\"\nclick 2\n:end");
  EXPECT_EQ(InsertWiringAccessoreElems(ids, L"", 1), 0);
  EXPECT_TRUE(m_user.Verify());
}

// The class "Коробка распределительная" ends the dialog as cancelled and starts the distribution-device
// insertion.
TEST_F(WiringAccessoreCommands, TheDistributionBoxClassHandsOverToTheDistributionDevices) {
  AddSupplyResources(m_module);
  NcDbObjectIdArray ids;
  m_user.Expect(L":dialog 195\nchoose 37529 \"Коробки распределительные\"\n"
                L"choose 37531 \"Коробка распределительная\"\n:end\n:dialog 280\nclick 2\n:end");
  EXPECT_EQ(InsertWiringAccessoreElems(ids, L"", 1), 0);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(ids.empty());
}

// Two boxes, one with a mark the catalogue lacks: the save request counts them;
// "Сохранить только некаталожные" writes no catalogue property, "Сохранить каталожные и некаталожные" gives
// the matched box its row's description.
TEST_F(WiringAccessoreCommands, GroupEditWithOneAccessoryOutsideTheCatalogue) {
  const struct {
    const wchar_t* answer;
    const wchar_t* description;  // of the matched box afterwards
  } cases[] = {{L"click 7", L"своё"}, {L"click 6", L"Коробка установочная для сплошных стен"}};
  for (const auto& c : cases) {
    NcDbObjectIdArray elems{Box(L"КУ-1101", L"КМ1", 0), Box(L"КУ-999", L"КМ2", 20)}, picked = elems;
    m_user.Expect(L":dialog 195\nclick 1467\n:dialog 207\nclick 1\n:end\nclick 1\n"
                  L":dialog 473\nexpect 1655 \"2\"\nexpect 1864 \"1\"\n" +
                  std::wstring(c.answer) + L"\n:end\n:end");
    EXPECT_EQ(RedactWiringAccessore(elems, picked), 1);
    ASSERT_TRUE(m_user.Verify()) << KvToUtf8(c.answer);
    EXPECT_EQ(Read(elems[0], &CElemCatalogData::Mark), L"КУ-1101");
    EXPECT_EQ(Read(elems[1], &CElemCatalogData::Mark), L"КУ-999");
    EXPECT_EQ(Read(elems[0], &CElemCatalogData::Description), c.description);
    EXPECT_EQ(Read(elems[1], &CElemCatalogData::Description), L"своё");
    EXPECT_NE(m_session->printed.find(L"Редактирование элемента КМ2"), std::wstring::npos);
  }
}

// Fresh states fix class, series, mark, "габариты" and seven sizes, the inner length and the thickness
// free; after a showing the eight sizes follow "габариты", and "габариты" set to И makes them all И.
TEST_F(WiringAccessoreCommands, GroupStatesFreshAndAfterAShowing) {
  CWiringAccessoresChangeDialog fresh;
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeSizes}) EXPECT_EQ(fresh.m_nState[p], 0) << p;
  for (int s : {kSubSizeL1, kSubSizeB1, kSubSizeH1, kSubSizeB2, kSubSizeH2, kSubSizeC1, kSubSizeC2})
    EXPECT_EQ(fresh.m_nSubState[s], 0) << s;
  EXPECT_EQ(fresh.m_nSubState[kSubSizeL2], 2);
  EXPECT_EQ(fresh.m_nFreeState[kFreeSizeS], 2);
  EXPECT_EQ(fresh.m_nFreeState[kFreeDescription], 2);
  EXPECT_EQ(fresh.m_nState[kChangeFactory], 2);

  CInsertWiringAccessoreDialog dlg;
  m_user.Expect(L":dialog 207\nclick 2\n:end");
  dlg.m_WiringAccessoresChange.DoModal();
  dlg.m_WiringAccessoresChange.UpdateStates();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_WiringAccessoresChange.m_nSubState[kSubSizeL2], 0);
  m_user.Expect(L":dialog 207\ncheck 38024\nclick 1\n:end");
  dlg.m_WiringAccessoresChange.DoModal();
  dlg.m_WiringAccessoresChange.UpdateStates();
  EXPECT_TRUE(m_user.Verify());
  for (int s = kSubSizeL1; s <= kSubSizeC2; ++s) EXPECT_EQ(dlg.m_WiringAccessoresChange.m_nSubState[s], 1) << s;
}

// The label lines are the catalogue lines of the accessory's marking, through the dispatcher as installed.
TEST_F(WiringAccessoreCommands, LabelLinesAreTheCommonCatalogueLines) {
  const NcDbObjectId box = Box(L"КУ-1101", L"КМ1", 0);
  RecTextNode* common = MakeElemCommonRecList(box, box);
  g_RecListBuilders.wiringAccessore = MakeWiringAccessoreRecList;
  RecTextNode* lines = MakeElemRecList(box, box);
  for (RecTextNode *a = common, *b = lines; a || b; a = a->next, b = b->next) {
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->text, b->text);
  }
  FreeRecTextList(common);
  FreeRecTextList(lines);
  EXPECT_EQ(MakeWiringAccessoreRecList(Circle(50), Circle(60)), nullptr);
}

}  // namespace
