// The receiver commands beyond the dialog: insertion without the dialog from the drawing's defaults, and the
// editor handing back the ids of elements whose block it replaced.
#include <gtest/gtest.h>

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/Blocks.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class ReceiverCommands : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddCatalogueResources(m_module);
  }
  NcDbObjectId Place(const wchar_t* kind, const wchar_t* designation, const wchar_t* point) {
    m_user.Expect(std::wstring(L":dialog 20000\nchoose 37529 \"") + kind + L"\"\nset 1022 \"" + designation +
                  L"\"\nclick 1\n:end\n" + point);
    NcDbObjectIdArray elems;
    EXPECT_TRUE(InsertReceiverElems(elems, CString(), 1));
    EXPECT_TRUE(m_user.Verify());
    return elems.size() == 1 ? elems.front() : NcDbObjectId();
  }
  static CString BlockOf(NcDbObjectId id) {
    NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForRead);
    if (ref.openStatus() != Nc::eOk) return CString();
    NcDbObjectPointer<NcDbBlockTableRecord> def(ref->blockTableRecord(), NcDb::kForRead);
    const wchar_t* name = nullptr;
    return def.openStatus() == Nc::eOk && def->getName(name) == Nc::eOk ? CString(name) : CString();
  }
};

// With insertion without the dialog, the command asks only for the point: the receiver takes the drawing's
// defaults, its symbol found in the symbol folder.
TEST_F(ReceiverCommands, WithoutTheDialogTheDefaultsArePlacedAtOnce) {
  m_user.Expect(L":dialog 20000\nchoose 37529 \"Электродвигатели\"\nset 1693 \"92.5\"\nset 1022 \"M5\"\nclick 65001\n:end\n");
  NcDbObjectIdArray none;
  EXPECT_FALSE(InsertReceiverElems(none, CString(), 1));
  ASSERT_TRUE(m_user.Verify());
  ModIntInRootDic(kReceiverInformation, 60, 1);
  ModIntInRootDic(kReceiverInformation, 61, 1);
  m_user.Expect(L":esc\n10,10\n");
  NcDbObjectIdArray elems;
  EXPECT_TRUE(InsertReceiverElems(elems, CString(), 1));
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 1u);
  EXPECT_EQ(BlockOf(elems.front()), L"M1");
  double efficiency = 0.0;
  EXPECT_TRUE(GetElemReal(elems.front(), L"KVE_ELECTRICAL_CHAR", 43, efficiency));
  EXPECT_DOUBLE_EQ(efficiency, 92.5);
}

// Three receivers edited together with the symbol changed, the second drawn with another symbol: its block is
// replaced by the dialog's, and the caller's lists hold the new id at its position; the other two keep theirs.
TEST_F(ReceiverCommands, TheEditorHandsBackTheIdOfAReplacedBlock) {
  NcDbObjectIdArray elems{Place(L"Электродвигатели", L"M1", L"0,0"), Place(L"Квартиры", L"KV1", L"10,0"),
                          Place(L"Электродвигатели", L"M3", L"20,0")};
  ASSERT_EQ(BlockOf(elems[1]), L"KV1");
  const NcDbObjectIdArray before = elems;
  NcDbObjectIdArray sources = elems;
  m_user.Expect(L":dialog 20000\nclick 1467\n:dialog 206\ncheck 6661\nclick 1\n:end\nclick 1\n:answer ok \"Свойства элемента заменены\"\n:end\n");
  ASSERT_TRUE(RedactReceiver(elems, sources));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(elems[0], before[0]);
  EXPECT_NE(elems[1], before[1]);
  EXPECT_EQ(elems[2], before[2]);
  EXPECT_EQ(sources[1], elems[1]);
  EXPECT_EQ(BlockOf(elems[1]), L"M1");
  CString designation;
  GetElemString(elems[1], L"KVE_DRAW", 2, designation);
  EXPECT_EQ(designation, L"KV1");
}

}  // namespace
