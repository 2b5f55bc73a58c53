// The scheme-wide label refresh after a calculation runs inside the source-loss texts' kept walks, through the
// hook the marking's wiring installs: its labels say what they say when each walk goes alone.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "calculations/network/FullScheme.h"
#include "drawingdata/ElemMarkingData.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "marking/CalcTexts.h"
#include "marking/LabelEntities.h"
#include "module/ModuleWiring.h"
#include "scheme/PolusBind.h"

namespace {

constexpr const wchar_t* kLossFlags = L"111111111111003";

class SchemeLabelWalks : public RecordFixture {
 protected:
  // Each test starts with walks that go alone, as before the module is wired, so that only WireModule keeps them.
  void SetUp() override {
    RecordFixture::SetUp();
    SetFullSchemeServices(Alone());
  }
  static FullSchemeServices Alone() {
    FullSchemeServices alone;
    alone.KeepLabelWalks = [](const std::function<void()>& refresh) { refresh(); };
    return alone;
  }
  // A scheme element with Z = 0.1 + j0.05 Ω on a network of 380/220 V, phase A carrying the current, its
  // label showing its losses up to the source in block 1.
  NcDbObjectId addElem(const wchar_t* role, const wchar_t* designation, double current) {
    const NcDbObjectId id = addEntity();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER",
                               L"KVE_BLOCK_POSITION_NUMS", L"KVE_CONSTRUCTION", L"KVE_CONDITION"})
      EXPECT_TRUE(CreateDefaultElemRec(id, rec)) << rec;
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 3, role);
    SetElemString(id, L"KVE_DRAW", 2, designation);
    SetElemReal(id, L"KVE_DRAW1", 43, 2.5);
    SetElemInt(id, L"KVE_DRAW1", 277, 1);
    SetElemString(id, L"KVE_DRAW1", 2, L" ");
    SetElemInt(id, L"KVE_CONDITION", 65, 1);
    SetElemInt(id, L"KVE_CONDITION", 66, 1);
    add(id, L"KVE_ELECTRICAL_CHAR", ncutBuildList(48, 0.1, 49, 0.05, 0));
    add(id, NetRecName(1, 1).GetString(), ncutBuildList(41, 380.0, 42, 220.0, 60, 0, 0));
    add(id, PolusRecName(L'A', 0, 1).GetString(), ncutBuildList(51, current, 52, 0.0, 0));
    add(id, L"KVE_CALC_ELECTRICAL_CHAR", ncutBuildList(59, current, 0));
    CSchemeElemMarkingData marking;
    marking.ReadFromElem(id);
    marking.m_SourceLossItem.m_strFlags = kLossFlags;
    marking.m_SourceLossItem.m_nBlock = 1;
    marking.WriteToElem(id);
    return id;
  }
  static void add(NcDbObjectId id, const wchar_t* rec, resbuf* chain) {
    EXPECT_TRUE(AddExtDicRec(id, rec, chain)) << rec;
    ncutRelRb(chain);
  }
  // The output of from feeds the input of to on phase A, tagged upstream on to.
  static void link(NcDbObjectId from, NcDbObjectId to) {
    ads_name a, b;
    nameOf(from, a);
    nameOf(to, b);
    WritePolusBind(a, 2, 1, b, 1, 1, L"KVE_NDER", L'A');
    ModStringInExtDic(to, GetBindRecName(L"KVE_NDER", L'A', 1, 1, 2, 1, a).GetString(), 1, L"KVE_PREV");
  }
  // The text of block 1's label of each element, empty where it has none.
  static std::vector<CString> blockTexts(const std::vector<NcDbObjectId>& elems) {
    std::vector<CString> texts;
    for (NcDbObjectId e : elems) {
      const wchar_t* rec = nullptr;
      int code = 0;
      LabelSlot(1, rec, code);
      NcDbObjectId text;
      CString contents;
      if (GetElemObjectId(e, rec, code, text) && text != e) {
        NcDbObjectPointer<NcDbMText> m(text, NcDb::kForRead);
        if (m.openStatus() == Nc::eOk) contents = m->contents();
      }
      texts.push_back(contents);
    }
    return texts;
  }
};

// Source → a board → two receivers, and a receiver without a feed: the board's step is shared by both walks
// below it, and the loose one's missing link is said on every walk.
TEST_F(SchemeLabelWalks, TheRefreshGivesTheTextsOfEachWalkAlone) {
  WireModule();
  const NcDbObjectId source = addElem(L"Источник питания", L"ИП", 0);
  const NcDbObjectId board = addElem(L"Промежуточный элемент", L"ЩР1", 100);
  const NcDbObjectId first = addElem(L"Электроприемник", L"H1", 100);
  const NcDbObjectId second = addElem(L"Электроприемник", L"H2", 40);
  const NcDbObjectId loose = addElem(L"Электроприемник", L"H3", 10);
  link(source, board);
  link(board, first);
  link(board, second);
  const std::vector<NcDbObjectId> elems = {source, board, first, second, loose};

  RefreshSchemeLabels(false);
  const std::vector<CString> kept = blockTexts(elems);
  const std::wstring saidKept = std::exchange(printed, {});

  SetFullSchemeServices(Alone());
  RefreshSchemeLabels(false);
  EXPECT_EQ(blockTexts(elems), kept);
  EXPECT_EQ(printed, saidKept);

  // Board and receiver: k = 2, 100 A over 0.1 + j0.05 Ω each (the label's separator of values is empty).
  EXPECT_EQ(kept[2], CString(L"dVaн=40ВdVrн=20ВdVsн=22.36ВdVa=40ВdVr=20ВdVs=22.36ВdPн=4кВтdQн=2кВарdSн=2.24кВА"
                             L"dP=4кВтdQ=2кВарdS=2.24кВА"));
  EXPECT_NE(kept[3], kept[2]);
  EXPECT_EQ(kept[4], L"");  // no feed

  // The whole refresh, boards and all, is one run of the hook.
  static int runs = 0;
  FullSchemeServices counted;
  counted.KeepLabelWalks = [](const std::function<void()>& refresh) { ++runs, KeepSourceLossWalks(refresh); };
  SetFullSchemeServices(counted);
  RefreshSchemeLabels(false);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(blockTexts(elems), kept);
}

// Inside the module's hook a step read once is read no more in that run: the walks are kept, not merely
// asked for.
TEST_F(SchemeLabelWalks, TheModulesHookKeepsTheWalksForTheRun) {
  WireModule();
  const NcDbObjectId source = addElem(L"Источник питания", L"ИП", 0);
  const NcDbObjectId load = addElem(L"Электроприемник", L"H1", 100);
  link(source, load);
  const auto text = [load] { return GetSourceLossText(load, kLossFlags, true, true, L" "); };
  const CString before = text();
  CString during;
  RunWithLabelWalks([&] {
    EXPECT_EQ(text(), before);
    SetElemReal(load, L"KVE_CALC_ELECTRICAL_CHAR", 59, 50.0);
    during = text();
  });
  EXPECT_EQ(during, before);
  EXPECT_NE(text(), before);
}

}  // namespace
