// The receiver's label lines: each of its nine properties by its show code (caption, unit, both, hidden),
// the demand coefficients with the unset ones left empty, the power factor from the code the receiver
// stores, and a hidden property clearing the text it shares a place with.
#include <gtest/gtest.h>

#include "drawingdata/ElemRecords.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverRecList.h"
#include "elements/receivers/tests/RoomPlanFixture.h"

namespace {

class ReceiverRecList : public RoomPlanTest {
 protected:
  // A receiver with the values the cases show; every label property hidden.
  NcDbObjectId Receiver() {
    NcDbObjectId elem = AddLine();
    CInsertReceiverDialog r;
    r.m_sDesignation = L"EL1";
    r.CosFi = 0.9;
    r.m_dTilt = 90.0;
    r.m_dAzimuth = 12.345;
    r.m_dLongAzimuth = 45.0;
    r.m_dEfficiency = 92.5;
    r.m_dKi = 0.8;
    r.m_dKsInstalled = 0.0;  // reads as 1
    r.m_dKsGroup = 1.0;
    r.m_sCalcGroup = L"Освещение";
    r.m_sCalcSubgroup = L"Рабочее";
    NcDbObjectId source = elem;
    r.WriteElemData(elem, source, false, false);
    for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER", L"KVE_BLOCK_POSITION_NUMS"}) {
      if (!HasExtDicRec(elem, rec)) {
        EXPECT_TRUE(CreateDefaultElemRec(elem, rec));
      }
    }
    SetElemInt(elem, L"KVE_DRAW1", 60, 0);
    SetElemInt(elem, L"KVE_DRAW2", 61, 0);
    for (int code : kReceiverDraw2Codes) SetElemInt(elem, L"KVE_DRAW2", code, 0);
    return elem;
  }
  // The line of block 1, empty when the block shows nothing.
  static CString Block1(NcDbObjectId elem) {
    RecTextNode* lines = MakeReceiverRecList(elem, elem);
    CString text;
    for (const RecTextNode* n = lines; n; n = n->next)
      if (n->block == 1) text = n->text;
    FreeRecTextList(lines);
    return text;
  }
};

TEST_F(ReceiverRecList, EachPropertyFollowsItsShowCode) {
  const NcDbObjectId elem = Receiver();
  const struct {
    int draw2Code;  // the property's code in "KVE_DRAW2"
    int show;
    const wchar_t* text;
  } cases[] = {
      {176, 1, L"90"},
      {176, 11, L"Накл.опт.оси =90"},
      {176, 31, L"Накл.опт.оси =90град"},
      {176, 21, L"90град"},
      {176, 30, L""},
      {176, 0, L""},
      {175, 11, L"Азим.опт.оси =12.35"},
      {177, 31, L"Азим.прод.оси =45град"},
      {177, 11, L"Азим.прод.оси =45"},
      {178, 11, L"Кс на Руст=1"},
      {179, 31, L"КПД=92.5%"},
      {179, 1, L"92.5"},
      {271, 31, L"Коэф.использ.=0.8"},
      {270, 11, L"Коэф.спроса=1///"},
      {272, 11, L"Расч.группа=Освещение"},
      {273, 1, L"Рабочее"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw2Code * 100 + c.show);
    SetElemInt(elem, L"KVE_DRAW2", c.draw2Code, 100 + c.show);
    EXPECT_EQ(Block1(elem), c.text);
    SetElemInt(elem, L"KVE_DRAW2", c.draw2Code, 0);
  }
}

// All four levels given: joined by "/" in the order group, distribution, input, substation.
TEST_F(ReceiverRecList, DemandCoefficientsJoinInTheirOrder) {
  const NcDbObjectId elem = Receiver();
  SetElemReal(elem, L"KVE_CONDITION", 51, 0.9);
  SetElemReal(elem, L"KVE_CONDITION", 142, 0.85);
  SetElemReal(elem, L"KVE_CONDITION", 143, 0.7);
  SetElemInt(elem, L"KVE_DRAW2", 270, 101);
  EXPECT_EQ(Block1(elem), L"1/0.9/0.85/0.7");
}

// The power factor is the one the receiver stores (KVE_ELECTRICAL_CHAR 42), not code 41 nor a calculated one.
TEST_F(ReceiverRecList, PowerFactorIsTheStoredOne) {
  const NcDbObjectId elem = Receiver();
  SetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 41, 0.5);
  SetElemReal(elem, L"KVE_CALC_ELECTRICAL_CHAR", 50, 0.6);
  SetElemReal(elem, L"KVE_CALC_ELECTRICAL_CHAR", 143, 0.7);
  const struct {
    int show;
    const wchar_t* text;
  } cases[] = {{2, L"0.9"}, {1, L"0.9"}, {12, L"cos=0.9"}, {31, L"cos=0.9"}, {0, L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.show);
    SetElemInt(elem, L"KVE_DRAW2", 61, 100 + c.show);
    EXPECT_EQ(Block1(elem), c.text);
  }
}

// A hidden receiver property that shares its place with the designation empties it; shown, it replaces it.
TEST_F(ReceiverRecList, HiddenPropertyClearsItsPlace) {
  const NcDbObjectId elem = Receiver();
  SetElemInt(elem, L"KVE_DRAW1", 60, 1);  // designation in block 0
  int order[50];
  for (int i = 0; i < 50; ++i) order[i] = i;
  order[42] = order[0];
  SetMarkingOrder(elem, order);
  RecTextNode* lines = MakeReceiverRecList(elem, elem);
  EXPECT_EQ(lines, nullptr);
  FreeRecTextList(lines);
  SetElemInt(elem, L"KVE_DRAW2", 272, 1);
  lines = MakeReceiverRecList(elem, elem);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(CString(lines->text), L"Освещение");
  EXPECT_EQ(lines->next, nullptr);
  FreeRecTextList(lines);
  // Without the order on that place the designation comes back before the group.
  for (int i = 0; i < 50; ++i) order[i] = i;
  SetMarkingOrder(elem, order);
  lines = MakeReceiverRecList(elem, elem);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(CString(lines->text).Find(L"EL1"), 0);
  FreeRecTextList(lines);
}

}  // namespace
