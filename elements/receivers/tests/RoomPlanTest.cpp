// Rooms on the plan: picking a room and its refusals, the current room and its layers, the illuminance
// texts of a room erased with the layer's states kept, the numbering of rooms (anew in reading order and
// restored, and the room dialog on a numbered room) and the floor and level of rooms.
#include <gtest/gtest.h>

#include "drawingdata/Blocks.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/Texts.h"
#include "elements/receivers/IllumTexts.h"
#include "elements/receivers/RoomCommands.h"
#include "elements/receivers/RoomNumbering.h"
#include "elements/receivers/RoomPick.h"
#include "elements/receivers/tests/RoomPlanFixture.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbEntList.h"
#include "shell/NumberTexts.h"

namespace {

class RoomPlan : public RoomPlanTest {
 protected:
  NcDbObjectId StoredCurrent() {
    NcDbObjectId rec;
    if (!GetRootDicEntryId(L"KVE_CUR_ROOM", rec)) return {};
    NcDbObjectPointer<NcDbXrecord> x(rec, NcDb::kForRead);
    for (const resbuf* rb = x->data(); rb; rb = rb->rbnext)
      if (rb->restype == 330) return IdFromEName(rb->resval.rlname);
    return {};
  }
  void Pick(NcDbObjectId id, void (*command)()) {
    m_user.Expect(L":pick " + HandleOf(id));
    command();
    ASSERT_TRUE(m_user.Verify());
  }
  // An illuminance text of the owner with the key on the layer.
  NcDbObjectId IllumText(NcDbObjectId owner, const wchar_t* key, const wchar_t* layer) {
    DrawText(L"300", NcGePoint3d(1, 1, 0), 0.0, 0.0, 0.0, 256, 0, 0);
    ads_name last, ownerName;
    ncdbEntLast(last);
    const NcDbObjectId text = IdFromEName(last);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW"}) EXPECT_TRUE(CreateDefaultElemRec(text, rec));
    SetElemString(text, L"KVE_WHAT", 4, kIllumTextClass);
    ncdbGetAdsName(ownerName, owner);
    SetElemEName(text, L"KVE_WHAT", 330, ownerName);
    SetElemString(text, L"KVE_DRAW", 1, key);
    MoveToRoomLayer(text, layer);
    return text;
  }
};

TEST_F(RoomPlan, PickRoomRefusesOtherEntitiesAndGivesUpAfterFourAttempts) {
  const NcDbObjectId room = AddRoom(0, 0, 10, 10, L"1");
  const NcDbObjectId plain = Outline({{20, 0, 0}, {30, 0, 0}, {30, 10, 0}});
  const NcDbObjectId other = AddRoom(40, 0, 50, 10, L"", 1, L"", L"Шкаф");
  const NcDbObjectId zone = AddRoom(60, 0, 70, 10, L"", 1, L"", kCalcZoneClass);
  m_user.Expect(L":esc\n:answer ok \"Не указано помещение\"\n:pick " + HandleOf(plain) +
                L"\n:answer ok \"Указанный элемент не является помещением\"\n:pick " + HandleOf(other) +
                L"\n:answer ok \"Указанный элемент не является помещением(площадкой)\"\n:pick " + HandleOf(other) +
                L"\n:answer ok \"Указанный элемент не является помещением(площадкой)\"\n"
                L":answer ok \"Не удаётся указать помещение\"");
  ads_name picked, dict;
  EXPECT_EQ(PickRoom(picked, dict), 0);
  ASSERT_TRUE(m_user.Verify());
  for (NcDbObjectId id : {room, zone}) {
    m_user.Expect(L":pick " + HandleOf(id));
    ASSERT_EQ(PickRoom(picked, dict), 1);
    ASSERT_TRUE(m_user.Verify());
    EXPECT_EQ(IdFromEName(picked), id);
    NcDbObjectId ext;
    GetExtDicId(id, ext);
    EXPECT_EQ(IdFromEName(dict), ext);
  }
}

// Rooms and sites in selection order; a calculation zone or another entity is no room here.
TEST_F(RoomPlan, SelectRoomsKeepsRoomsAndSites) {
  const NcDbObjectId site = AddRoom(0, 0, 10, 10, L"", 1, L"", L"Площадка");
  const NcDbObjectId zone = AddRoom(20, 0, 30, 10, L"", 1, L"", kCalcZoneClass);
  const NcDbObjectId room = AddRoom(40, 0, 50, 10, L"1");
  const NcDbObjectId plain = Outline({{60, 0, 0}, {70, 0, 0}, {70, 10, 0}});
  m_user.Expect(L":answer ok \"Укажите помещение(площадку)\"\n:select " + HandleOf(room) + L" " + HandleOf(zone) +
                L" " + HandleOf(plain) + L" " + HandleOf(site) +
                L"\n:answer ok \"Укажите помещение(площадку)\"\n:esc\n:answer ok \"SelectRoom: Не указаны примитивы\"");
  EXPECT_EQ(SelectRooms(), (std::vector<NcDbObjectId>{room, site}));
  EXPECT_TRUE(SelectRooms().empty());
  ASSERT_TRUE(m_user.Verify());
}

// The current room lies on "KVТекущиеПомещения", the one before goes back to "KVПомещения"; the same
// room again changes nothing; deleting twice says there is none.
TEST_F(RoomPlan, CurrentRoomMovesBetweenTheRoomLayers) {
  const NcDbObjectId a = AddRoom(0, 0, 10, 10, L"1");
  const NcDbObjectId b = AddRoom(20, 0, 30, 10, L"2");
  Pick(a, SetCurrentRoom);
  EXPECT_EQ(StoredCurrent(), a);
  EXPECT_EQ(LayerOf(a), L"KVТекущиеПомещения");
  Pick(a, SetCurrentRoom);
  EXPECT_EQ(StoredCurrent(), a);
  EXPECT_EQ(LayerOf(a), L"KVТекущиеПомещения");
  Pick(b, SetCurrentRoom);
  EXPECT_EQ(StoredCurrent(), b);
  EXPECT_EQ(LayerOf(a), L"KVПомещения");
  EXPECT_EQ(LayerOf(b), L"KVТекущиеПомещения");
  DelCurrentRoom();
  EXPECT_EQ(StoredCurrent(), NcDbObjectId());
  EXPECT_EQ(LayerOf(b), L"KVПомещения");
  EXPECT_EQ(GetCurrentRoom(), NcDbObjectId());
  m_user.Expect(L":answer ok \"Не существует текущего помещения\"");
  DelCurrentRoom();
  ASSERT_TRUE(m_user.Verify());
  // An erased current room is no current room.
  Pick(a, SetCurrentRoom);
  EraseEnt(a);
  EXPECT_EQ(GetCurrentRoom(), NcDbObjectId());
}

// The room's texts go, another room's stay, and the layer is frozen, off and locked as it was.
TEST_F(RoomPlan, RoomIllumTextsGoAndTheLayerKeepsItsStates) {
  const NcDbObjectId a = AddRoom(0, 0, 10, 10, L"1");
  const NcDbObjectId b = AddRoom(20, 0, 30, 10, L"2");
  const NcDbObjectId a1 = IllumText(a, L"E1", kIllumLayer), a2 = IllumText(a, L"E2", kIllumLayer);
  const NcDbObjectId b1 = IllumText(b, L"E1", kIllumLayer);
  SetLayerState(kIllumLayer, true, true, true);
  Pick(a, DelCalcPointMark);
  EXPECT_TRUE(Erased(a1));
  EXPECT_TRUE(Erased(a2));
  EXPECT_FALSE(Erased(b1));
  bool frozen = false, off = false, locked = false;
  GetLayerState(kIllumLayer, frozen, off, locked);
  EXPECT_TRUE(frozen && off && locked);
  // With a current room no pick is asked.
  const NcDbObjectId b2 = IllumText(b, L"E2", kIllumLayer);
  Pick(b, SetCurrentRoom);
  DelCalcPointMark();
  EXPECT_TRUE(Erased(b1));
  EXPECT_TRUE(Erased(b2));
}

// The texts read in the walk of a batch are those read alone: elements, keys and layers of the owners' texts only;
// the drawing changed after the walk, they are read again.
TEST_F(RoomPlan, IllumTextsReadInAWalkAreThoseReadAlone) {
  const NcDbObjectId a = AddRoom(0, 0, 10, 10, L"1");
  const NcDbObjectId b = AddRoom(20, 0, 30, 10, L"2");
  IllumText(a, L"E1", L"Расчёт");
  IllumText(b, L"E1", L"Расчёт");
  IllumText(a, L"E2", L"Другой");
  IllumText(a, L"", L"Расчёт");
  const auto same = [](const CIllumTexts& x, const CIllumTexts& y) {
    ASSERT_EQ(x.Texts().size(), y.Texts().size());
    for (std::size_t i = 0; i < x.Texts().size(); ++i) {
      const IllumTextRead &s = x.Texts()[i], &t = y.Texts()[i];
      EXPECT_EQ(s.id, t.id);
      EXPECT_EQ(s.owner, t.owner);
      EXPECT_EQ(s.asked, t.asked);
      EXPECT_EQ(*s.key, *t.key);
      EXPECT_EQ(*s.layer, *t.layer);
    }
  };
  CIllumTextReader reader;
  CElemListBatch batch(ncdbHostApplicationServices()->workingDatabase(), {IllumTextsFilter(reader)});
  const CIllumTexts walked = ReadIllumTexts({a}, batch, reader);
  same(walked, ReadIllumTexts({a}));
  ASSERT_EQ(walked.Texts().size(), 4u);
  EXPECT_EQ(*walked.Texts()[2].key, L"E2");
  EXPECT_EQ(*walked.Texts()[2].layer, L"Другой");
  EXPECT_FALSE(walked.Texts()[1].asked);
  EXPECT_EQ(*walked.Texts()[1].layer, L"");
  IllumText(b, L"E3", L"Другой");
  same(ReadIllumTexts({a, b}, batch, reader), ReadIllumTexts({a, b}));
}

// Only the texts of the key go (all with an empty key), each from its own layer opened for it.
TEST_F(RoomPlan, ElemIllumTextsGoByKey) {
  const NcDbObjectId a = AddRoom(0, 0, 10, 10, L"1");
  const NcDbObjectId e1 = IllumText(a, L"E1", L"Расчёт"), e2 = IllumText(a, L"E2", L"Расчёт");
  SetLayerState(L"Расчёт", false, false, true);
  CString layer;
  DeleteElemIllumTexts(a, L"E1", layer);
  EXPECT_TRUE(Erased(e1));
  EXPECT_FALSE(Erased(e2));
  EXPECT_EQ(layer, L"Расчёт");
  DeleteElemIllumTexts(a, L"", layer);
  EXPECT_TRUE(Erased(e2));
  bool frozen = true, off = true, locked = false;
  GetLayerState(L"Расчёт", frozen, off, locked);
  EXPECT_TRUE(!frozen && !off && locked);
}

}  // namespace

namespace {

class Numbering : public RoomPlanTest {
 protected:
  void Run(int mode) {
    m_user.Expect(std::wstring(L":dialog 3005\n") + (mode == 1 ? L"check 1687\n" : L"") + L"click 1\n:end");
    RoomNumbering();
    ASSERT_TRUE(m_user.Verify());
  }
  CString NumberText(NcDbObjectId room, NcGePoint3d* at = nullptr) {
    NcDbObjectPointer<NcDbText> text(Handle(room, L"KVE_WHAT", 332), NcDb::kForRead);
    if (!text) return L"<none>";
    if (at) *at = text->alignmentPoint();
    EXPECT_EQ(CString(text->layer()), L"KVОбщее0Маркировка");
    return text->textString();
  }
  double CircleRadius(NcDbObjectId room, NcGePoint3d* at = nullptr) {
    NcDbObjectPointer<NcDbCircle> circle(Handle(room, L"KVE_WHAT", 333), NcDb::kForRead);
    if (!circle) return 0.0;
    if (at) *at = circle->center();
    EXPECT_EQ(CString(circle->layer()), L"KVОбщее0Маркировка");
    return circle->radius();
  }
};

class RoomNumbers : public Numbering {
 protected:
  void SetUp() override {
    Numbering::SetUp();
    // Left to right and top to bottom: two rooms above, one wide room below.
    m_rooms = {AddRoom(0, 6000, 6000, 10000, L"101"), AddRoom(7000, 6000, 11000, 10000, L"102"),
               AddRoom(0, 0, 12000, 5000, L"103")};
  }
  std::vector<NcDbObjectId> m_rooms;
};

// Texts 1, 2, 3 in reading order at the rooms' centres, each in a circle of 1.8 times the text's larger
// side; the number block of the third room goes, a 333 that names the room itself keeps the room; the
// snaps are back afterwards.
TEST_F(RoomNumbers, NewNumbersGoLeftToRightTopToBottom) {
  const NcDbObjectId block = Outline({{5000, 2000, 0}, {5500, 2000, 0}, {5500, 2500, 0}});
  ads_name blockName, self;
  ncdbGetAdsName(blockName, block);
  SetElemEName(m_rooms[2], L"KVE_WHAT", 332, blockName);
  ncdbGetAdsName(self, m_rooms[1]);
  SetElemEName(m_rooms[1], L"KVE_WHAT", 333, self);
  Db()->setOsmode(33);
  Run(0);
  EXPECT_EQ(Db()->osmode(), 33);
  EXPECT_TRUE(Erased(block));
  EXPECT_FALSE(Erased(m_rooms[1]));
  const NcGePoint3d centres[] = {{3000, 8000, 0}, {9000, 8000, 0}, {6000, 2500, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    NcGePoint3d textAt, circleAt;
    EXPECT_EQ(NumberText(m_rooms[i], &textAt), FormatInt(i + 1));
    EXPECT_TRUE(textAt.isEqualTo(centres[i]));
    // "1" at the default height 2.5: 1.75 wide, 2.5 high.
    EXPECT_NEAR(CircleRadius(m_rooms[i], &circleAt), 0.9 * 2.5, 1e-9);
    EXPECT_TRUE(circleAt.isEqualTo(centres[i]));
    EXPECT_EQ(Int(m_rooms[i], L"KVE_DRAW", 62), i + 1);
    EXPECT_EQ(Text(m_rooms[i], L"KVE_DRAW", 2), CString(L"10") + FormatInt(i + 1));
  }
  EXPECT_EQ(EntitiesOf<NcDbText>().size(), 3u);
  EXPECT_EQ(EntitiesOf<NcDbCircle>().size(), 3u);
}

// A number moved by the user stays where it was when the rooms are numbered again; the old marks go.
TEST_F(RoomNumbers, RenumberingKeepsAMovedNumberInItsPlace) {
  Run(0);
  {
    NcDbObjectPointer<NcDbText> text(Handle(m_rooms[0], L"KVE_WHAT", 332), NcDb::kForWrite);
    text->setAlignmentPoint(NcGePoint3d(100, 200, 0));
  }
  Run(0);
  NcGePoint3d at, centre;
  EXPECT_EQ(NumberText(m_rooms[0], &at), L"1");
  EXPECT_TRUE(at.isEqualTo(NcGePoint3d(100, 200, 0)));
  CircleRadius(m_rooms[0], &centre);
  EXPECT_TRUE(centre.isEqualTo(NcGePoint3d(100, 200, 0)));
  EXPECT_EQ(EntitiesOf<NcDbText>().size(), 3u);
  EXPECT_EQ(EntitiesOf<NcDbCircle>().size(), 3u);
}

// Restoring draws the numbers given before again; a room that never had one keeps what it shows.
TEST_F(RoomNumbers, RestoringKeepsTheMarksOfARoomNeverNumbered) {
  Run(0);
  const NcDbObjectId later = AddRoom(20000, 0, 25000, 5000, L"104");
  const NcDbObjectId block = Outline({{21000, 1000, 0}, {21500, 1000, 0}, {21500, 1500, 0}});
  ads_name blockName;
  ncdbGetAdsName(blockName, block);
  SetElemEName(later, L"KVE_WHAT", 332, blockName);
  // The user's own edit of the second number.
  {
    NcDbObjectPointer<NcDbText> text(Handle(m_rooms[1], L"KVE_WHAT", 332), NcDb::kForWrite);
    text->setTextString(L"99");
  }
  Run(1);
  EXPECT_EQ(NumberText(m_rooms[0]), L"1");
  EXPECT_EQ(NumberText(m_rooms[1]), L"2");
  EXPECT_EQ(NumberText(m_rooms[2]), L"3");
  EXPECT_FALSE(Erased(block));
  EXPECT_EQ(Handle(later, L"KVE_WHAT", 332), block);
  EXPECT_EQ(Int(later, L"KVE_DRAW", 62), 0);
  EXPECT_EQ(EntitiesOf<NcDbText>().size(), 3u);
}

// Cancel leaves everything as it was.
TEST_F(RoomNumbers, CancelNumbersNothing) {
  m_user.Expect(L":dialog 3005\nclick 2\n:end");
  RoomNumbering();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(EntitiesOf<NcDbText>().empty());
  EXPECT_TRUE(EntitiesOf<NcDbCircle>().empty());
}

// Reading order on layouts where other orders go wrong: a far room of the top row comes before a near
// room below it (nearest the top-left corner first would not), rooms of unequal depth share their row
// (highest centre first would not), a tall room beside two rows opens the upper one. The rooms are drawn
// in the reverse of the order wanted.
TEST_F(Numbering, RoomsAreNumberedInRowsFromTheTopEachFromTheLeft) {
  struct Box {
    double x0, y0, x1, y1;
  };
  const struct {
    const char* layout;
    std::vector<Box> inOrder;
  } cases[] = {
      {"far room of the top row", {{0, 6000, 4000, 10000}, {20000, 6000, 24000, 10000}, {0, 0, 4000, 5000}}},
      {"unequal depths in a row", {{0, 6000, 4000, 10000}, {5000, 7000, 9000, 10000}, {0, 0, 9000, 5000}}},
      {"tall room beside two rows", {{0, 0, 4000, 10000}, {5000, 6000, 9000, 10000}, {5000, 0, 9000, 5000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    std::vector<NcDbObjectId> rooms;
    for (auto b = c.inOrder.rbegin(); b != c.inOrder.rend(); ++b)
      rooms.insert(rooms.begin(), AddRoom(b->x0, b->y0, b->x1, b->y1, L""));
    Run(0);
    for (size_t i = 0; i < rooms.size(); ++i) EXPECT_EQ(NumberText(rooms[i]), FormatInt(static_cast<int>(i) + 1));
    for (NcDbObjectId id : Entities()) EraseEnt(id);
  }
}

// Editing a numbered room in the room dialog leaves one number on the plan: the block it shows replaces
// the numbering's text and circle, and with the number hidden neither stays; a numbered room taken again
// as an existing polyline loses them too.
TEST_F(Numbering, RoomDialogReplacesTheNumberingMarks) {
  const std::wstring hide = L"click 384\n:dialog 213\ndblclick 567 0\nclick 1\n:end\n";
  const struct {
    const char* what;
    bool existing;  // the room selected by InsertRoom as an existing polyline, else edited
    std::wstring dialog;
    const wchar_t* block;  // the number the block shows, null for no block
  } cases[] = {
      {"number changed", false, L":dialog 3009\nset 1176 \"102\"\nclick 1\n:end\n60,60", L"102"},
      {"number hidden", false, L":dialog 3009\n" + hide + L"click 1\n:end", nullptr},
      {"polyline made a room again", true,
       L":dialog 3009\nset 1079 \"Кабинет\"\nset 1176 \"7\"\nset 1182 \"2\"\nset 1004 \"3.2\"\ncheck 1295\n"
       L"click 1\n:end\n",
       L"7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_user.Expect(L":dialog 3009\nset 1079 \"Кабинет\"\nset 1176 \"101\"\nset 1182 \"2\"\nset 1004 \"3.2\"\n"
                  L"check 1294\nclick 1\n:end\n0,0\n100,100\n50,50");
    InsertRoom();
    ASSERT_TRUE(m_user.Verify());
    const NcDbObjectId room = GetRoomElems().at(0);
    Run(0);
    const NcDbObjectId text = Handle(room, L"KVE_WHAT", 332), circle = Handle(room, L"KVE_WHAT", 333);
    ASSERT_EQ(NumberText(room), L"1");
    ASSERT_GT(CircleRadius(room), 0.0);
    EXPECT_TRUE(EntitiesOf<NcDbBlockReference>().empty());

    if (c.existing) {
      m_user.Expect(c.dialog + L":select " + HandleOf(room) + L"\n:answer yes\n60,60");
      InsertRoom();
    } else {
      ads_name name;
      ncdbGetAdsName(name, room);
      m_user.Expect(c.dialog);
      RedactRoom({room}, name);
    }
    ASSERT_TRUE(m_user.Verify());
    EXPECT_TRUE(Erased(text));
    EXPECT_TRUE(Erased(circle));
    EXPECT_EQ(Handle(room, L"KVE_WHAT", 333), room);
    const auto blocks = EntitiesOf<NcDbBlockReference>();
    if (!c.block) {
      EXPECT_TRUE(blocks.empty());
      EXPECT_EQ(Handle(room, L"KVE_WHAT", 332), room);
    } else {
      ASSERT_EQ(blocks.size(), 1u);
      EXPECT_EQ(Handle(room, L"KVE_WHAT", 332), blocks[0]);
      CString shown;
      GetAttText(blocks[0], L"НОМЕР", shown);
      EXPECT_EQ(shown, c.block);
    }
    for (NcDbObjectId id : Entities()) EraseEnt(id);
  }
}

// The floor goes where the room dialog and the schedule read it, the level into the elevation (metres in
// a millimetre drawing); a floor that is no whole number is refused and nothing changes.
TEST_F(RoomNumbers, ChangeRoomsSetsFloorAndLevel) {
  const double k = IsMillimetreDrawing() ? 1000.0 : 1.0;
  m_user.Expect(L":answer ok \"Укажите помещение(площадку)\"\n:select " + HandleOf(m_rooms[0]) + L" " +
                HandleOf(m_rooms[2]) +
                L"\n:dialog 3004\nexpect 1297 \"0.00\"\nexpect 1239 \"1\"\nset 1239 \"1.5\"\nclick 1\n"
                L":answer ok \"Введите целое число.\"\nclick 2\n:end");
  ChangeRooms();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Int(m_rooms[0], L"KVE_DRAW", 64), 1);
  m_user.Expect(L":answer ok \"Укажите помещение(площадку)\"\n:select " + HandleOf(m_rooms[0]) + L" " +
                HandleOf(m_rooms[2]) + L"\n:dialog 3004\nset 1297 \"3.3\"\nset 1239 \"2\"\nclick 1\n:end");
  ChangeRooms();
  ASSERT_TRUE(m_user.Verify());
  for (int i : {0, 2}) {
    EXPECT_EQ(Int(m_rooms[i], L"KVE_DRAW", 64), 2);
    NcDbObjectPointer<NcDbPolyline> pl(m_rooms[i], NcDb::kForRead);
    EXPECT_DOUBLE_EQ(pl->elevation(), 3.3 * k);
  }
  EXPECT_EQ(Int(m_rooms[1], L"KVE_DRAW", 64), 1);
}

}  // namespace
