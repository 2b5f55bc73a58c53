// Calculation zone records: a new zone's codes as they are stored and read back, requirements unset and
// never 0, the variant list, the contour and its area for both forms of zone, the collection of zones and
// a DXF round trip of both forms.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/WholeRecords.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

std::vector<NcGePoint3d> Rect(double w, double h) { return {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}}; }

class CalcZone : public ZoneTest {
 protected:
  // A stand-alone zone with the new-zone values.
  NcDbObjectId NewZone(const CalcZoneData& data = {}) {
    const NcDbObjectId zone = Outline(Rect(6000, 4000));
    EXPECT_TRUE(CreateCalcZoneRecords(zone));
    WriteCalcZoneData(zone, data);
    return zone;
  }
  // A room with its zone "KVE_ELEMENT0", the new-zone values written into it.
  NcDbObjectId RoomZone(NcDbObjectId& room) {
    room = Outline(Rect(3000, 2000));
    EXPECT_TRUE(CreateDefaultElemRec(room, L"KVE_WHAT"));
    SetElemString(room, L"KVE_WHAT", 2, L"Помещение");
    NcDbObjectId zone;
    EXPECT_TRUE(GetEmbedElemRec(room, L"KVE_ELEMENT0", zone));
    EXPECT_TRUE(CreateCalcZoneRecords(zone));
    WriteCalcZoneData(zone, CalcZoneData{});
    return zone;
  }
  // Every code of the records of a new zone, as stored.
  static void ExpectNewZoneCodes(NcDbObjectId zone) {
    const struct {
      const wchar_t* rec;
      int code;
      const wchar_t* text;
    } texts[] = {
        {L"KVE_WHAT", 1, L"Вспомогательный элемент"}, {L"KVE_WHAT", 2, kCalcZoneKind},
        {L"KVE_WHAT", 4, kCalcZoneKind},              {L"KVE_WHAT", 6, kCalcZoneKind},
        {L"KVE_DRAW", 2, L""},                        {L"KVE_CONSTRUCTION", 7, L"нет"},
        {L"KVE_CONSTRUCTION", 8, L"нет"},             {L"KVE_CONSTRUCTION", 6, L""},
        {L"KVE_CONSTRUCTION", 3, L""},                {L"KVE_CONDITION", 1, L""},
        {L"KVE_CONDITION", 2, L""},                   {L"KVE_CONDITION", 301, L""},
    };
    for (const auto& t : texts) EXPECT_EQ(Text(zone, t.rec, t.code), t.text) << KvToUtf8(t.rec) << " " << t.code;
    const struct {
      const wchar_t* rec;
      int code;
      double value;
    } reals[] = {
        {L"KVE_CONSTRUCTION", 43, 0.0},  {L"KVE_CONSTRUCTION", 44, 0.5},  {L"KVE_CONSTRUCTION", 45, 0.7},
        {L"KVE_CONSTRUCTION", 46, 0.3},  {L"KVE_CONSTRUCTION", 47, 1.25}, {L"KVE_CONSTRUCTION", 49, 0.0},
        {L"KVE_CONSTRUCTION", 52, 0.0},  {L"KVE_CONSTRUCTION", 53, 0.0},  {L"KVE_CONSTRUCTION", 54, 0.0},
        {L"KVE_CONSTRUCTION", 56, 0.0},  {L"KVE_CONDITION", 39, 3.0},     {L"KVE_CONDITION", 48, 1.0},
        {L"KVE_CONDITION", 49, 1.0},     {L"KVE_CONDITION", 50, 0.8},     {L"KVE_CONDITION", 51, 1.5},
    };
    for (const auto& r : reals) EXPECT_DOUBLE_EQ(Real(zone, r.rec, r.code), r.value) << KvToUtf8(r.rec) << " " << r.code;
    // Every requirement is unset: never 0, which would read as a norm of 0 lx.
    for (int code : {40, 41, 42, 44, 45, 46, 47, 52, 53, 54})
      EXPECT_DOUBLE_EQ(Real(zone, L"KVE_CONDITION", code), kUnsetValue) << code;
    const struct {
      const wchar_t* rec;
      int code, value;
    } ints[] = {
        {L"KVE_DRAW", 61, 8},          {L"KVE_CONSTRUCTION", 60, 1}, {L"KVE_CONSTRUCTION", 61, 1},
        {L"KVE_CONSTRUCTION", 65, 1},  {L"KVE_CONDITION", 62, 0},    {L"KVE_CONDITION", 63, 0},
        {L"KVE_CONDITION", 64, 1},     {L"KVE_CONDITION", 65, 0},    {L"KVE_CONDITION", 66, 0},
        {L"KVE_CONDITION", 72, 0},     {L"KVE_CONDITION", 73, 0},    {L"KVE_CONDITION", 74, 1},
    };
    for (const auto& i : ints) EXPECT_EQ(Int(zone, i.rec, i.code), i.value) << KvToUtf8(i.rec) << " " << i.code;
    for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"}) EXPECT_TRUE(HasExtDicRec(zone, rec));
    EXPECT_EQ(Handle(zone, L"KVE_WHAT", 330), zone);
    EXPECT_EQ(Handle(zone, L"KVE_WHAT", 335), zone);
  }
};

TEST_F(CalcZone, NewZoneStoresItsStartingValues) {
  const NcDbObjectId zone = NewZone();
  EXPECT_TRUE(IsCalcZone(zone));
  ExpectNewZoneCodes(zone);
}

// Reading gives back what was written, member by member, and a code the zone lacks keeps the member.
TEST_F(CalcZone, ValuesReadBackAsWritten) {
  CalcZoneData data;
  data.name = L"Офис 12";
  data.media = L"сухая";
  data.eHorCommon = 300.0;
  data.eCyl = kUnsetValue;
  data.refWall = 0.1;
  data.placement.m_nRows = 3;
  data.placement.m_dElemPitch = 2.4;
  data.placement.m_nLayoutMode = 0;
  data.vertPlane = 1;
  data.construction301 = L"как прочитано";
  const NcDbObjectId zone = NewZone(data);

  CalcZoneData back;
  back.name = L"другое";
  back.eHorCommon = 1.0;
  ReadCalcZoneData(zone, back);
  EXPECT_EQ(back.name, L"Офис 12");
  EXPECT_EQ(back.media, L"сухая");
  EXPECT_DOUBLE_EQ(back.eHorCommon, 300.0);
  EXPECT_TRUE(IsUnsetValue(back.eCyl));
  EXPECT_DOUBLE_EQ(back.refWall, 0.1);
  EXPECT_EQ(back.placement.m_nRows, 3);
  EXPECT_DOUBLE_EQ(back.placement.m_dElemPitch, 2.4);
  EXPECT_EQ(back.placement.m_nLayoutMode, 0);
  EXPECT_EQ(back.vertPlane, 1);
  EXPECT_EQ(back.construction301, L"как прочитано");

  ASSERT_TRUE(RemoveExtDicRec(zone, L"KVE_CONDITION"));
  CalcZoneData kept;
  kept.name = L"своё";
  kept.mountHeight = 4.5;
  ReadCalcZoneData(zone, kept);
  EXPECT_EQ(kept.name, L"своё");
  EXPECT_DOUBLE_EQ(kept.mountHeight, 4.5);
  EXPECT_DOUBLE_EQ(kept.refWall, 0.1);  // its own record is still there
}

// Six texts at 300 per variant, in their order; no record is an empty list, an empty list written keeps the
// stored variants, and a new list replaces them.
TEST_F(CalcZone, VariantsAreSixTextsEach) {
  const NcDbObjectId zone = NewZone();
  EXPECT_TRUE(ReadZoneVariants(zone).empty());
  const LumVariantList variants = {{L"ЛПО", L"ЛПО-2х36", L"ЛБ 36", L"Светильники", L"Receivers.mdb", L""},
                                   {L"ДПО", L"ДПО-40", L"LED 40", L"Светильники", L"Receivers.mdb", L"d.ies"}};
  ASSERT_TRUE(WriteZoneVariants(zone, variants));
  resbuf* chain = GetExtDicRecChain(zone, L"KVE_LT_UN_VARN");
  int count = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++count) EXPECT_EQ(rb->restype, 300);
  FreeRb(chain);
  EXPECT_EQ(count, 12);
  EXPECT_EQ(ReadZoneVariants(zone), variants);
  ASSERT_TRUE(WriteZoneVariants(zone, {}));
  EXPECT_EQ(ReadZoneVariants(zone), variants);
  ASSERT_TRUE(WriteZoneVariants(zone, {variants[1]}));
  EXPECT_EQ(ReadZoneVariants(zone), LumVariantList{variants[1]});
}

// A stand-alone zone is its own contour; a room zone's is its room, with the room's area and perimeter
// (m² and m in a millimetre drawing).
TEST_F(CalcZone, ContourAndAreaOfBothForms) {
  Db()->setInsunits(NcDb::kUnitsMillimeters);
  const NcDbObjectId own = NewZone();
  NcDbObjectId room;
  const NcDbObjectId embedded = RoomZone(room);
  EXPECT_TRUE(IsCalcZone(embedded));
  NcDbObjectId contour;
  ASSERT_TRUE(GetCalcZoneContour(own, contour));
  EXPECT_EQ(contour, own);
  ASSERT_TRUE(GetCalcZoneContour(embedded, contour));
  EXPECT_EQ(contour, room);
  double area = 0, length = 0;
  ASSERT_TRUE(GetCalcZoneAreaAndLength(own, area, length));
  EXPECT_NEAR(area, 24.0, 1e-9);
  EXPECT_NEAR(length, 20.0, 1e-9);
  ASSERT_TRUE(GetCalcZoneAreaAndLength(embedded, area, length));
  EXPECT_NEAR(area, 6.0, 1e-9);
  EXPECT_NEAR(length, 10.0, 1e-9);
}

TEST_F(CalcZone, ListHoldsStandAloneAndEmbeddedZones) {
  const NcDbObjectId own = NewZone();
  NcDbObjectId room;
  const NcDbObjectId embedded = RoomZone(room);
  Outline(Rect(100, 100));  // no element
  std::vector<NcDbObjectId> found;
  resbuf* list = GetCalcZoneList(nullptr, nullptr);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) found.push_back(IdFromEName(rb->resval.rlname));
  FreeRb(list);
  EXPECT_EQ(found, (std::vector<NcDbObjectId>{own, embedded}));
}

// Both forms survive a DXF save and load with every code, and the file passes an audit.
TEST_F(CalcZone, BothFormsComeBackFromDxf) {
  const NcDbObjectId own = NewZone();
  NcDbObjectId room;
  RoomZone(room);
  ASSERT_TRUE(WriteZoneVariants(own, {{L"ЛПО", L"ЛПО-2х36", L"ЛБ 36", L"Светильники", L"Receivers.mdb", L""}}));
  const std::filesystem::path file = m_dir / "zones.dxf";
  ASSERT_EQ(Db()->saveAs(KvFromUtf8(file.string())), Nc::eOk);
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(file);
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  }
  NcDbDatabase read(false, true);
  ASSERT_EQ(read.readDxfFile(KvFromUtf8(file.string())), Nc::eOk);
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  ncdbHostApplicationServices()->setWorkingDatabase(&read);
  std::vector<NcDbObjectId> zones;
  resbuf* list = GetCalcZoneList(&read, nullptr);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) zones.push_back(IdFromEName(rb->resval.rlname));
  FreeRb(list);
  ASSERT_EQ(zones.size(), 2u);
  for (NcDbObjectId zone : zones) ExpectNewZoneCodes(zone);
  EXPECT_EQ(ReadZoneVariants(zones[0]).size(), 1u);
  EXPECT_TRUE(ReadZoneVariants(zones[1]).empty());
  NcDbObjectId contour;
  ASSERT_TRUE(GetCalcZoneContour(zones[1], contour));
  EXPECT_NE(contour, zones[1]);
  ncdbHostApplicationServices()->setWorkingDatabase(working);
}

}  // namespace
