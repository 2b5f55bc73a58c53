// The reference records of luminaire groups, over the light-data lists of the photometry: the groups of a
// room (one mark and height each, the luminaires outside left out) with its illuminance, those of selected
// luminaires without it, the series' photometric ending dropped, and the refusals that place nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "drawingdata/ElemContainment.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/Geometry.h"
#include "elements/receivers/LumGroups.h"
#include "elements/receivers/SpravRecords.h"
#include "elements/receivers/tests/RoomPlanFixture.h"
#include "lighting/photometry/lightdata/LumLightData.h"

namespace {

class SpravRecords : public RoomPlanTest {
 protected:
  void SetUp() override {
    RoomPlanTest::SetUp();
    LumGroupServices lums;
    lums.GetLumLightData = GetLumLightData;
    lums.GetRoomLumList = GetRoomLumList;
    lums.FreeLumDataList = FreeLumDataList;
    SetLumGroupServices(lums);
  }
  void TearDown() override {
    ResetLumGroupServices();
    RoomPlanTest::TearDown();
  }
  // A luminaire element at the point (z its mounting height in drawing units): a POINT with the records a
  // luminaire's label and records read, its series also its mark.
  NcDbObjectId Luminaire(double x, double y, double z, const wchar_t* type, int lamps, double power) {
    auto* point = new NcDbPoint(NcGePoint3d(x, y, 0));
    EXPECT_TRUE(AppendToModelSpace(point));
    const NcDbObjectId id = point->objectId();
    point->close();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_LIGHT_CHAR", L"KVE_LTU_LAMPDATA", L"KVE_CONDITION", L"KVE_CONSTRUCTION"})
      EXPECT_TRUE(CreateDefaultElemRec(id, rec));
    SetElemString(id, L"KVE_WHAT", 2, L"Электроприемник");
    SetElemString(id, L"KVE_WHAT", 6, L"Светильник");
    SetElemString(id, L"KVE_WHAT", 302, type);
    SetElemString(id, L"KVE_WHAT", 303, type);
    SetElemReal(id, L"KVE_CONDITION", 39, z / (IsMillimetreDrawing() ? 1000.0 : 1.0));
    SetElemInt(id, L"KVE_CONSTRUCTION", 66, 1);
    SetElemInt(id, L"KVE_LIGHT_CHAR", 60, lamps);
    SetElemReal(id, L"KVE_LTU_LAMPDATA", 40, power);
    return id;
  }
  // The texts on the reference-record layer, sorted.
  std::vector<std::wstring> RecordTexts() {
    std::vector<std::wstring> texts;
    for (NcDbObjectId id : EntitiesOf<NcDbText>()) {
      NcDbObjectPointer<NcDbText> t(id, NcDb::kForRead);
      if (CString(t->layer()) == L"KVОбщееСправЗаписи") texts.push_back(t->textString());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
  }
};

TEST_F(SpravRecords, LumTypeLosesItsFirstPhotometricEnding) {
  const struct {
    const wchar_t* type;
    const wchar_t* text;
  } cases[] = {{L"ЛПО 2x36.ldt", L"ЛПО 2x36"},
               {L"DL-18.IES", L"DL-18"},
               {L"A.iesB.LDT", L"AB.LDT"},
               {L"ЛСП", L"ЛСП"}};
  for (const auto& c : cases) EXPECT_EQ(LumTypeText(c.type), c.text) << KvToUtf8(c.type);
}

TEST_F(SpravRecords, RoomGroupsByTypeAndHeightWithItsIllumination) {
  const double k = IsMillimetreDrawing() ? 1000.0 : 1.0;
  const NcDbObjectId room = AddRoom(0, 0, 6 * k, 4 * k, L"101");
  Luminaire(1 * k, 1 * k, 2.8 * k, L"ЛПО 2x36.ldt", 2, 36);
  Luminaire(3 * k, 1 * k, 2.8 * k, L"ЛПО 2x36.ldt", 2, 36);
  Luminaire(5 * k, 3 * k, 3 * k, L"ЛПО 2x36.ldt", 2, 36);
  Luminaire(10 * k, 1 * k, 2.8 * k, L"ЛПО 2x36.ldt", 2, 36);  // outside the room
  Luminaire(1 * k, 3 * k, 2.8 * k, L"ДПО", 1, 7777777778.0);  // its lamp power not given
  // The room's calculation zone, calculated by the second method.
  NcDbObjectId zone;
  ASSERT_TRUE(GetEmbedElemRec(room, L"KVE_ELEMENT0", zone));
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONDITION", L"KVE_CONSTRUCTION"}) EXPECT_TRUE(CreateDefaultElemRec(zone, rec));
  SetElemString(zone, L"KVE_WHAT", 2, L"Расчетная зона освещения");
  SetElemInt(zone, L"KVE_CONSTRUCTION", 65, 2);
  SetElemReal(zone, L"KVE_CONDITION", 41, 312.4);
  m_user.Expect(L":dialog 165\nclick 1\n:end\n:answer ok \"Укажите помещения/площадки\"\n:select " + HandleOf(room) +
                L"\n:answer ok \"Установка справочных записей для помещения 101 Кабинет\"\n100,100\n:enter\n"
                L"100,200");
  InsertSpravRecord();
  ASSERT_TRUE(m_user.Verify());
  const std::vector<std::wstring> expected = {L"%%u1x",  L"%%u2x36", L"1-ДПО", L"2-ЛПО 2x36",
                                              L"2.80",   L"2.80",    L"312лк", L"312лк"};
  EXPECT_EQ(RecordTexts(), expected);
  // Text A middle-left at the point raised by 0.1; B and C start half a text height right of A.
  for (NcDbObjectId id : EntitiesOf<NcDbText>()) {
    NcDbObjectPointer<NcDbText> t(id, NcDb::kForRead);
    if (CString(t->textString()) == L"2-ЛПО 2x36") {
      EXPECT_TRUE(t->alignmentPoint().isEqualTo(NcGePoint3d(100, 100.1, 0)));
      EXPECT_EQ(t->horizontalMode(), NcDb::kTextLeft);
      EXPECT_EQ(t->verticalMode(), NcDb::kTextVertMid);
    }
    if (CString(t->textString()) == L"%%u2x36") {
      EXPECT_NEAR(t->alignmentPoint().x, 100 + 10 * 0.7 * 2.5 + 0.5 * 2.5, 1e-9);
      EXPECT_EQ(t->verticalMode(), NcDb::kTextBottom);
    }
  }
}

TEST_F(SpravRecords, SelectedLuminairesGetNoIlluminationLine) {
  const double units = IsMillimetreDrawing() ? 1000.0 : 1.0;
  const NcDbObjectId a = Luminaire(1, 1, 2.5 * units, L"DL-18.IES", 1, 18);
  const NcDbObjectId b = Luminaire(2, 1, 2.5 * units, L"DL-18.IES", 1, 18);
  const NcDbObjectId room = AddRoom(0, 0, 6, 4, L"101");
  m_user.Expect(L":dialog 165\ncheck 1687\nclick 1\n:end\n:answer ok \"Укажите светильники\"\n:select " + HandleOf(a) +
                L" " + HandleOf(b) + L" " + HandleOf(room) + L"\n10,10");
  InsertSpravRecord();
  ASSERT_TRUE(m_user.Verify());
  const std::vector<std::wstring> expected = {L"%%u1x18", L"2-DL-18", L"2.50"};
  EXPECT_EQ(RecordTexts(), expected);
}

TEST_F(SpravRecords, NothingToRecordPlacesNothing) {
  const NcDbObjectId plain = Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  m_user.Expect(L":dialog 165\nclick 1\n:end\n:answer ok \"Укажите помещения/площадки\"\n:select " + HandleOf(plain) +
                L"\n:answer ok \"Не указаны помещения/площадки\"\n"
                L":dialog 165\ncheck 1687\nclick 1\n:end\n:answer ok \"Укажите светильники\"\n:select " +
                HandleOf(plain) + L"\n:answer ok \"Не указаны светильники\"\n"
                L":dialog 165\ncheck 1687\nclick 1\n:end\n:answer ok \"Укажите светильники\"\n:esc\n"
                L":answer ok \"Не выбраны примитивы\"\n:dialog 165\nclick 2\n:end");
  for (int i = 0; i < 4; ++i) InsertSpravRecord();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(RecordTexts().empty());
}

}  // namespace
