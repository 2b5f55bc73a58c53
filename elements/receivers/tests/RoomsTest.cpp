// Rooms: the refusals of the room dialog, the three outline modes (a cancelled one making no room out of an
// older entity), the records, number block and label of a new room, the edit of one room and of several,
// and the texts picked for the name and number.
#include <gtest/gtest.h>

#include <string>

#include "drawingdata/Blocks.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/Layers.h"
#include "drawingdata/SimpleEntities.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

// The dialog lines of a valid room with the outline radio given.
std::wstring RoomDialog(const wchar_t* radio, const wchar_t* number = L"101", const wchar_t* extra = L"") {
  return std::wstring(L":dialog 3009\nset 1079 \"Кабинет\"\nset 1176 \"") + number + L"\"\nset 1182 \"2\"\n" +
         L"set 1004 \"3.2\"\ncheck " + radio + L"\n" + extra + L"click 1\n:end\n";
}

class Rooms : public RoomTest {
 protected:
  std::vector<NcDbObjectId> Rooms_() const {
    std::vector<NcDbObjectId> rooms;
    for (NcDbObjectId id : EntitiesOf<NcDbPolyline>())
      if (Text(id, L"KVE_WHAT", 2) == L"Помещение") rooms.push_back(id);
    return rooms;
  }
  NcDbObjectId NumberBlock(NcDbObjectId room) const {
    const NcDbObjectId block = Handle(room, L"KVE_WHAT", 332);
    return block == room ? NcDbObjectId() : block;
  }
  static CString Number(NcDbObjectId block) {
    CString text;
    GetAttText(block, L"НОМЕР", text);
    return text;
  }
};

// Each value the room cannot do without is refused with its own message, and a refused dialog cancelled
// afterwards leaves the drawing without any new entity.
TEST_F(Rooms, MissingOrZeroValuesAreRefusedEachWithItsMessage) {
  const struct {
    const wchar_t* name;
    const wchar_t* number;
    const wchar_t* floor;
    const wchar_t* height;
    const wchar_t* messages;
  } cases[] = {
      {L"", L"", L"", L"0",
       L":answer ok \"Не задано наименование помещения\"\n:answer ok \"Не задан номер помещения\"\n"
       L":answer ok \"Не задан этаж помещения\"\n:answer ok \"Не задана высота помещения\"\n"},
      {L"А", L"1", L"1", L"", L":answer ok \"Не задана высота помещения\"\n"},
      {L"А", L"1", L"1", L"0.0", L":answer ok \"Не задана высота помещения\"\n"},
      {L"А", L"1", L"1", L"-2", L":answer ok \"Не задана высота помещения\"\n"},
      {L"А", L"1", L"1", L"выс", L":answer ok \"Введите число.\"\n"},
      {L"А", L"1", L"1", L"3,5", L":answer ok \"Введите число.\"\n"},
      {L"А", L"1", L"1.5", L"3", L":answer ok \"Введите целое число.\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(CString(c.height) + L" " + c.floor));
    m_user.Expect(std::wstring(L":dialog 3009\nset 1079 \"") + c.name + L"\"\nset 1176 \"" + c.number +
                  L"\"\nset 1182 \"" + c.floor + L"\"\nset 1004 \"" + c.height + L"\"\nclick 1\n" + c.messages +
                  L"click 2\n:end");
    InsertRoom();
    ASSERT_TRUE(m_user.Verify());
    EXPECT_TRUE(Entities().empty());
  }
}

// Esc at the rectangle's first corner makes no room: the entity made last before stays as it was.
TEST_F(Rooms, CancelledRectangleTurnsNoEntityIntoARoom) {
  const NcDbObjectId older = Outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  m_user.Expect(RoomDialog(L"1294") + L":esc");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Entities(), std::vector<NcDbObjectId>{older});
  EXPECT_FALSE(HasExtDicRec(older, L"KVE_WHAT"));
}

TEST_F(Rooms, RectangleRoomCarriesItsRecordsNumberBlockAndLabel) {
  m_user.Expect(RoomDialog(L"1294", L"101",
                           L"click 384\n:dialog 213\ndblclick 567 1\nclick 1\n:end\n") +
                L"0,0\n6000,4000\n3000,2000");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  const auto rooms = Rooms_();
  ASSERT_EQ(rooms.size(), 1u);
  const NcDbObjectId room = rooms[0];
  {
    NcDbObjectPointer<NcDbPolyline> pl(room, NcDb::kForRead);
    EXPECT_TRUE(pl->isClosed());
    EXPECT_EQ(pl->numVerts(), 4u);
  }
  EXPECT_EQ(Text(room, L"KVE_WHAT", 1), L"Вспомогательный элемент");
  for (int code : {2, 4, 6}) EXPECT_EQ(Text(room, L"KVE_WHAT", code), L"Помещение");
  for (int code : {330, 331, 333, 334, 335}) EXPECT_EQ(Handle(room, L"KVE_WHAT", code), room);
  EXPECT_EQ(Text(room, L"KVE_DRAW", 2), L"101");
  EXPECT_EQ(Int(room, L"KVE_DRAW", 61), 8);
  EXPECT_EQ(Int(room, L"KVE_DRAW", 64), 2);
  EXPECT_DOUBLE_EQ(Real(room, L"KVE_CONSTRUCTION", 42), 3.2);
  EXPECT_EQ(Text(room, L"KVE_CONDITION", 1), L"Кабинет");
  // The set-up's defaults: the number shown in block 0, the purpose switched on in the composition.
  EXPECT_EQ(Int(room, L"KVE_DRAW1", 60), 1);
  EXPECT_EQ(Int(room, L"KVE_DRAW1", 174), 1);
  EXPECT_EQ(Int(room, L"KVE_DRAW1", 175), 1);
  int order[50] = {};
  GetMarkingOrder(room, order);
  // The composition lists the number first and the purpose second.
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[14], 2);
  EXPECT_TRUE(HasExtDicRec(room, L"KVE_DRAW2"));

  const NcDbObjectId block = NumberBlock(room);
  ASSERT_FALSE(block.isNull());
  CString name;
  GetBlockRefName(name, block);
  EXPECT_EQ(name, L"НОМЕР ПОМЕЩЕНИЯ");
  EXPECT_EQ(Number(block), L"101");
  EXPECT_EQ(Handle(block, L"KVE_WHAT", 330), room);
  EXPECT_EQ(Text(block, L"KVE_WHAT", 1), L"Персональный элемент отображения свойств");
  EXPECT_EQ(Text(block, L"KVE_WHAT", 2), L"Текст свойств");
  double at[3] = {};
  GetBlockRefPosition(block, at);
  EXPECT_DOUBLE_EQ(at[0], 3000.0);
  EXPECT_DOUBLE_EQ(at[1], 2000.0);
  CString layer;
  GetEntLayerName(layer, block);
  EXPECT_EQ(layer, L"E-{Общее}-Маркировка");

  const auto labels = EntitiesOf<NcDbMText>();
  ASSERT_EQ(labels.size(), 1u);
  NcDbObjectPointer<NcDbMText> label(labels[0], NcDb::kForRead);
  EXPECT_EQ(label->text(), L"\"Кабинет\"");
}

// The traced contour: its points make the room, the traces are gone; an outline of two points makes none.
TEST_F(Rooms, ContourRoomFollowsTheTracedPoints) {
  m_user.Expect(RoomDialog(L"1296") + L":answer ok \"Обведите помещение полилинией\"\n0,0\n100,0\n:enter");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(Entities().empty());

  m_user.Expect(RoomDialog(L"1296") +
                L":answer ok \"Обведите помещение полилинией\"\n0,0\n6000,0\n6000,4000\n3000,4000\n3000,2000\n"
                L"0,2000\n:esc\n:enter");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  const auto rooms = Rooms_();
  ASSERT_EQ(rooms.size(), 1u);
  NcDbObjectPointer<NcDbPolyline> pl(rooms[0], NcDb::kForRead);
  ASSERT_EQ(pl->numVerts(), 6u);
  EXPECT_TRUE(pl->isClosed());
  NcGePoint3d p;
  pl->getPointAt(3, p);
  EXPECT_EQ(p, NcGePoint3d(3000, 4000, 0));
  EXPECT_TRUE(EntitiesOf<NcDbLine>().empty());
  // Without a point the number block stands at the centre of the room's extents.
  double at[3] = {};
  GetBlockRefPosition(NumberBlock(rooms[0]), at);
  EXPECT_DOUBLE_EQ(at[0], 3000.0);
  EXPECT_DOUBLE_EQ(at[1], 2000.0);
}

// Existing polylines: an element among them asks first; "no" changes nothing, "yes" clears the element's
// records, labels and number block before it becomes a room; other entities are skipped with one message.
TEST_F(Rooms, ExistingPolylinesBecomeRoomsAfterTheElementQuestion) {
  m_user.Expect(RoomDialog(L"1294", L"7") + L"0,0\n100,100\n50,50");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  const NcDbObjectId element = Rooms_().at(0);
  const NcDbObjectId oldBlock = NumberBlock(element);
  ASSERT_FALSE(oldBlock.isNull());
  const NcDbObjectId open = Outline({{200, 0, 0}, {300, 0, 0}, {300, 100, 0}, {200, 100, 0}}, false);
  ASSERT_TRUE(DrawLine(NcGePoint3d(400, 0, 0), NcGePoint3d(450, 0, 0), 1));
  const std::wstring select = L":select window -10,-10 460,110\n";

  m_user.Expect(RoomDialog(L"1295", L"8") + select +
                L":answer no \"Некоторые из выделенных элементов имеют статус KV-элемента.\\nПродолжить?\"");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(element, L"KVE_DRAW", 2), L"7");
  EXPECT_FALSE(HasExtDicRec(open, L"KVE_WHAT"));

  m_user.Expect(RoomDialog(L"1295", L"8") + select + L":answer yes\n" +
                L":answer ok \"Некоторые из выделенных примитивов не являются 2D-полилиниями и не будут "
                L"обработаны\"\n:enter\n:enter");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Rooms_(), (std::vector<NcDbObjectId>{element, open}));
  // Two rooms at once take the floor and the height but no number or name; their blocks show the number.
  for (NcDbObjectId room : {element, open}) {
    EXPECT_TRUE(Text(room, L"KVE_DRAW", 2).IsEmpty());
    EXPECT_EQ(Int(room, L"KVE_DRAW", 64), 2);
    EXPECT_DOUBLE_EQ(Real(room, L"KVE_CONSTRUCTION", 42), 3.2);
    EXPECT_EQ(Number(NumberBlock(room)), L"8");
    EXPECT_TRUE(NcDbObjectPointer<NcDbPolyline>(room, NcDb::kForRead)->isClosed());
  }
  EXPECT_NE(NcDbObjectPointer<NcDbEntity>(oldBlock, NcDb::kForRead).openStatus(), Nc::eOk);
  EXPECT_EQ(EntitiesOf<NcDbBlockReference>().size(), 2u);
}

// Editing one room rewrites its number into its block; switching the number off erases the block, on again
// makes a new one.
TEST_F(Rooms, EditRenumbersAndTheNumberBlockFollowsItsShownFlag) {
  m_user.Expect(RoomDialog(L"1294") + L"0,0\n100,100\n50,50");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  const NcDbObjectId room = Rooms_().at(0);
  const NcDbObjectId block = NumberBlock(room);
  ads_name name;
  ncdbGetAdsName(name, room);

  m_user.Expect(L":dialog 3009\nexpect 1003 \"0.01\"\nexpect 1002 \"0.4\"\nexpect 1004 \"3.2\"\nset 1176 \"102\"\n"
                L"click 1\n:end");
  RedactRoom({room}, name);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(room, L"KVE_DRAW", 2), L"102");
  EXPECT_EQ(NumberBlock(room), block);
  EXPECT_EQ(Number(block), L"102");
  EXPECT_EQ(Text(room, L"KVE_DRAW", 4), L"Общее");

  const std::wstring toggle = L":dialog 3009\nclick 384\n:dialog 213\ndblclick 567 0\nclick 1\n:end\nclick 1\n:end\n";
  m_user.Expect(toggle);
  RedactRoom({room}, name);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(NumberBlock(room).isNull());
  EXPECT_NE(NcDbObjectPointer<NcDbEntity>(block, NcDb::kForRead).openStatus(), Nc::eOk);

  m_user.Expect(toggle + L"20,20");
  RedactRoom({room}, name);
  ASSERT_TRUE(m_user.Verify());
  ASSERT_FALSE(NumberBlock(room).isNull());
  EXPECT_EQ(Number(NumberBlock(room)), L"102");
}

// A group edit shows the "ГИ" boxes; a cleared height box keeps every height, names and numbers never change.
TEST_F(Rooms, GroupEditWritesOnlyWhatItsFlagsAllow) {
  for (const wchar_t* corner : {L"0,0\n100,100\n50,50", L"200,0\n300,100\n250,50"}) {
    m_user.Expect(RoomDialog(L"1294") + corner);
    InsertRoom();
    ASSERT_TRUE(m_user.Verify());
  }
  const auto rooms = Rooms_();
  ASSERT_EQ(rooms.size(), 2u);
  SetElemString(rooms[1], L"KVE_DRAW", 2, L"202");
  ads_name name;
  ncdbGetAdsName(name, rooms[0]);
  m_user.Expect(L":dialog 3009\nset 1182 \"5\"\nset 1004 \"9\"\nset 1176 \"999\"\nuncheck 1794\nclick 1\n:end");
  RedactRoom(rooms, name);
  ASSERT_TRUE(m_user.Verify());
  for (NcDbObjectId room : rooms) {
    EXPECT_EQ(Int(room, L"KVE_DRAW", 64), 5);
    EXPECT_DOUBLE_EQ(Real(room, L"KVE_CONSTRUCTION", 42), 3.2);
  }
  EXPECT_EQ(Text(rooms[0], L"KVE_DRAW", 2), L"101");
  EXPECT_EQ(Text(rooms[1], L"KVE_DRAW", 2), L"202");
}

// With both "с экрана" boxes the name and the number come from a text and a multiline text picked on the
// drawing; a pick of another entity asks again, and giving up stores the empty text.
TEST_F(Rooms, NameAndNumberComeFromPickedTexts) {
  auto* text = new NcDbText(NcGePoint3d(10, 10, 0), L"Архив");
  auto* mtext = new NcDbMText();
  mtext->setLocation(NcGePoint3d(10, 30, 0));
  mtext->setContents(L"А-12");
  for (NcDbEntity* e : {static_cast<NcDbEntity*>(text), static_cast<NcDbEntity*>(mtext)}) {
    ASSERT_TRUE(AppendToModelSpace(e));
    e->close();
  }
  const auto picks = Entities();
  ASSERT_TRUE(DrawLine(NcGePoint3d(500, 0, 0), NcGePoint3d(600, 0, 0), 1));
  auto handle = [](NcDbObjectId id) {
    wchar_t buf[32];
    GetHandleText(id, buf);
    return std::wstring(buf);
  };
  m_user.Expect(std::wstring(L":dialog 3009\nset 1079 \"\"\nset 1176 \"\"\nset 1182 \"1\"\ncheck 1879\ncheck 1880\n"
                             L"click 1\n:end\n0,0\n1000,1000\n:pick 550,0\n") +
                L":answer yes \"Не удалось указать текст или мультитекст. Повторить?\"\n:pick " + handle(picks[0]) +
                L"\n:pick " + handle(picks[1]) + L"\n:enter");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  const auto rooms = Rooms_();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(Text(rooms[0], L"KVE_CONDITION", 1), L"Архив");
  EXPECT_EQ(Text(rooms[0], L"KVE_DRAW", 2), L"А-12");

  m_user.Expect(L":esc\n:answer no \"Не удалось указать примитив. Повторить?\"");
  EXPECT_TRUE(PickTextString(L"\nНАЗВАНИЕ ПОМЕЩЕНИЯ->").IsEmpty());
  ASSERT_TRUE(m_user.Verify());
}

// The wanted text height of the label placement over the height of the attribute definition scales the
// number block: 5 over 2.5 doubles it.
TEST_F(Rooms, NumberBlockIsScaledToTheLabelTextHeight) {
  // Before the block is in the drawing its height comes from its drawing file (a Cyrillic name).
  double fromFile = 0.0;
  EXPECT_TRUE(FindBlockAttDefHeight(L"НОМЕР ПОМЕЩЕНИЯ", L"НОМЕР", fromFile));
  EXPECT_DOUBLE_EQ(fromFile, 2.5);
  EXPECT_FALSE(FindBlockAttDefHeight(L"НОМЕР ПОМЕЩЕНИЯ", L"ДРУГОЙ", fromFile));
  ModRealInRootDic(L"KV_ROOM_INFORMATION", 43, 5.0);
  m_user.Expect(RoomDialog(L"1294") + L"0,0\n100,100\n50,50");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  NcGeScale3d scale;
  GetBlockRefScale(scale, NumberBlock(Rooms_().at(0)));
  EXPECT_DOUBLE_EQ(scale.sx, 2.0);
  double height = 0.0;
  EXPECT_TRUE(FindBlockAttDefHeight(L"НОМЕР ПОМЕЩЕНИЯ", L"НОМЕР", height));
  EXPECT_DOUBLE_EQ(height, 2.5);
}

// The room's label: no number line (the block shows it), the purpose as the name in quotes when shown.
TEST_F(Rooms, LabelLinesLeaveOutTheNumberAndQuoteThePurpose) {
  m_user.Expect(RoomDialog(L"1294") + L"0,0\n100,100\n50,50");
  InsertRoom();
  ASSERT_TRUE(m_user.Verify());
  const NcDbObjectId room = Rooms_().at(0);
  RecTextNode* lines = MakeRoomRecList(room, room);
  EXPECT_EQ(lines, nullptr);
  FreeRecTextList(lines);
  SetElemInt(room, L"KVE_DRAW1", 174, 1);
  lines = MakeRoomRecList(room, room);
  ASSERT_NE(lines, nullptr);
  EXPECT_STREQ(lines->text, L"\"Кабинет\"");
  EXPECT_EQ(lines->next, nullptr);
  FreeRecTextList(lines);
}

}  // namespace
