// The marking's kind table reaches the supply elements' own builders: a board and a connection point get
// their label lines through MakeElemRecList, the point's link texts included.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "marking/ElemRecList.h"
#include "module/ModuleWiring.h"

namespace {

class MarkingWiring : public RecordFixture {
 protected:
  using Lines = std::vector<std::pair<int, CString>>;
  // A scheme element of the class showing its designation in block 0, blocks joined by a blank.
  NcDbObjectId addElem(const wchar_t* cls, const wchar_t* designation) {
    const NcDbObjectId id = addEntity();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER",
                               L"KVE_CONDITION"})
      EXPECT_TRUE(CreateDefaultElemRec(id, rec)) << rec;
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, cls);
    SetElemString(id, L"KVE_DRAW", 2, designation);
    SetElemInt(id, L"KVE_DRAW1", 60, 1);
    SetElemString(id, L"KVE_DRAW1", 2, L" ");
    return id;
  }
  static Lines lines(NcDbObjectId elem) {
    RecTextNode* list = MakeElemRecList(elem, elem);
    Lines out;
    for (const RecTextNode* n = list; n; n = n->next) out.emplace_back(n->block, n->text);
    FreeRecTextList(list);
    return out;
  }
};

TEST_F(MarkingWiring, SupplyElementsGetTheirOwnLabelLines) {
  WireModule();
  EXPECT_NE(g_RecListBuilders.distribDev, nullptr);
  EXPECT_NE(g_RecListBuilders.connectionAt, nullptr);  // leaders hand a connection their capture points
  const NcDbObjectId board = addElem(L"Устройство распределения и управления", L"ЩР1");
  EXPECT_EQ(lines(board), (Lines{{0, L"ЩР1"}}));

  const NcDbObjectId point = addElem(L"Точка связи схемы", L"PA1");
  SetElemString(point, L"KVE_CONDITION", 1, L"C:\\Проект\\B.dwg");
  SetElemString(point, L"KVE_CONDITION", 2, L"PB7");
  SetElemInt(point, L"KVE_DRAW2", 175, 201);
  SetElemInt(point, L"KVE_DRAW2", 176, 1);
  EXPECT_EQ(lines(point), (Lines{{0, L"PA1 PB7"}, {2, L"C:/Проект/B.dwg"}}));
}

}  // namespace
