// The calculation zone dialog run by a scripted user: the states a new and an edited zone open with, the
// checks of OK and their messages, requirements typed and unset, the variant list, the placement geometry's
// direction, and the norm half: the row found for a zone, the room and subgroup lists, clicks and keys in a
// sorted list, requirements and planes from the norm, a norm table that fails, and the departmental media.
#include <gtest/gtest.h>

#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The dialog with its opening states noted and, when asked, its norm list sorted by a column.
class CNotedZoneDialog : public CCalcZoneDialog {
 public:
  int sortColumn = -1;
  bool calcEnabled = true, placementEnabled = true, primitivesEnabled = true, rectangleChecked = false;
  CString lastLayerGroup;

 protected:
  BOOL OnInitDialog() override {
    CCalcZoneDialog::OnInitDialog();
    calcEnabled = GetDlgItem(IDC_ZONE_CALC_VARIANTS)->IsWindowEnabled();
    placementEnabled = GetDlgItem(IDC_ZONE_PLACEMENT)->IsWindowEnabled();
    primitivesEnabled = GetDlgItem(IDC_ZONE_RECTANGLE)->IsWindowEnabled() ||
                        GetDlgItem(IDC_ZONE_OUTLINE)->IsWindowEnabled() || GetDlgItem(IDC_ZONE_ASSIGN)->IsWindowEnabled();
    rectangleChecked = IsDlgButtonChecked(IDC_ZONE_RECTANGLE) != 0;
    auto* groups = static_cast<CComboBox*>(GetDlgItem(IDC_INSERT_LAYER_GROUP));
    if (groups->GetCount() > 0) groups->GetLBText(groups->GetCount() - 1, lastLayerGroup);
    if (sortColumn >= 0) m_NormList.Sort(sortColumn, FALSE);
    return TRUE;
  }
};

std::vector<NcGePoint3d> ZoneRect(double w, double h) { return {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}}; }

class CalcZoneDialog : public ZoneTest {
 protected:
  INT_PTR Run(CCalcZoneDialog& dlg, const std::wstring& lines) {
    m_user.Expect(L":dialog 2076\n" + lines + L"\n:end");
    CTemporaryResourceOverride resources;
    return dlg.DoModal();
  }
  // A zone of row 1 of the norms ("Проектные залы,Конструкторские бюро").
  static void SetRowOne(CalcZoneData& z, const wchar_t* room) {
    z.normDoc = L"СП 52.13330.2016";
    z.buildGroup = L"Общественные здания";
    z.profile = L"Административный";
    z.subgroup = L"Проектные организации";
    z.room = room;
    z.horMode = L"А";
    z.horSubmode = L"2";
  }
  static const wchar_t* Accept() { return L"set 1240 \"Зал\"\nclick 1"; }
};

TEST_F(CalcZoneDialog, NewAndEditedZoneOpenStates) {
  CNotedZoneDialog fresh;
  ASSERT_EQ(Run(fresh, L"expect 649 \"3\"\nexpect 1221 \"1.25\"\nexpect 1081 \"0.5\"\nexpect 1001 \"0.8\"\n"
                       L"expect 1068 \"1.5\"\n" + std::wstring(Accept())),
            IDOK);
  EXPECT_FALSE(fresh.calcEnabled);
  EXPECT_FALSE(fresh.placementEnabled);
  EXPECT_TRUE(fresh.primitivesEnabled);
  EXPECT_TRUE(fresh.rectangleChecked);
  EXPECT_EQ(fresh.m_nPrimitiveKind, 0);

  CNotedZoneDialog edited;
  edited.m_bEdit = 1;
  edited.m_nPrimitiveKind = -1;
  edited.m_zone.name = L"Офис";
  ASSERT_EQ(Run(edited, L"click 1"), IDOK);
  EXPECT_TRUE(edited.calcEnabled);
  EXPECT_TRUE(edited.placementEnabled);
  EXPECT_FALSE(edited.primitivesEnabled);
  EXPECT_EQ(edited.lastLayerGroup, L"Не изменять");
}

// Both messages come one after the other and the dialog stays open; an overhang of 0 passes.
TEST_F(CalcZoneDialog, NameAndOverhangRequired) {
  CCalcZoneDialog dlg;
  ASSERT_EQ(Run(dlg, L"set 1025 \"\"\nclick 1\n:answer ok \"Не задано наименование зоны\"\n"
                     L":answer ok \"Не задан свес светильника\"\nset 1240 \"Зал\"\nset 1025 \"0\"\nclick 1"),
            IDOK);
  EXPECT_EQ(dlg.m_zone.name, L"Зал");
  EXPECT_DOUBLE_EQ(dlg.m_zone.overhang, 0.0);
}

// A requirement outside the series survives reopening and OK; an emptied one is unset and reopens empty;
// "не нормируется" is unset too.
TEST_F(CalcZoneDialog, TypedRequirementsKeptAndUnset) {
  const NcDbObjectId zone = Outline(ZoneRect(6000, 4000));
  ASSERT_TRUE(CreateCalcZoneRecords(zone));
  CalcZoneData start;
  start.eVertCommon = 200.0;
  WriteCalcZoneData(zone, start);
  {
    CCalcZoneDialog dlg;
    dlg.ReadElemData(zone, zone, false);
    ASSERT_EQ(Run(dlg, L"expect 1115 \"200\"\nset 1114 \"250\"\nset 1115 \"\"\nset 1096 \"не нормируется\"\n" +
                           std::wstring(Accept())),
              IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_zone.eHorCommon, 250.0);
    EXPECT_TRUE(IsUnsetValue(dlg.m_zone.eVertCommon));
    EXPECT_TRUE(IsUnsetValue(dlg.m_zone.eCyl));
    NcDbObjectId elem = zone, primitive = zone;
    dlg.WriteElemData(elem, primitive, false, true);
  }
  CCalcZoneDialog again;
  again.m_bEdit = 1;
  again.ReadElemData(zone, zone, false);
  ASSERT_EQ(Run(again, L"expect 1114 \"250\"\nexpect 1115 \"\"\nclick 1"), IDOK);
  EXPECT_DOUBLE_EQ(again.m_zone.eHorCommon, 250.0);
  EXPECT_DOUBLE_EQ(Real(zone, L"KVE_CONDITION", 52), kUnsetValue);
}

// A plane that is not normalised needs no height and keeps its own; a normalised one needs it.
TEST_F(CalcZoneDialog, PlaneHeightOnlyForANormalisedPlane) {
  CCalcZoneDialog dlg;
  ASSERT_EQ(Run(dlg, L"set 1240 \"Зал\"\nset 1001 \"\"\nclick 1\n"
                     L":answer ok \"Не установлена высота горизонтальной плоскости нормирования\"\n"
                     L"uncheck 1121\nclick 1"),
            IDOK);
  EXPECT_EQ(dlg.m_zone.horPlane, 0);
  EXPECT_DOUBLE_EQ(dlg.m_zone.horPlaneHeight, 0.8);
}

// A number that is no number is refused with the framework's message, and nothing is taken from that OK.
TEST_F(CalcZoneDialog, RefusedNumberTakesNothing) {
  CCalcZoneDialog dlg;
  dlg.m_zone.name = L"Старое";
  ASSERT_EQ(Run(dlg, L"set 1240 \"Новое\"\nset 1221 \"1,3\"\nclick 1\n:answer ok \"Введите число.\"\nclick 2"),
            IDCANCEL);
  EXPECT_EQ(dlg.m_zone.name, L"Старое");
  EXPECT_DOUBLE_EQ(dlg.m_zone.maintenance, 1.25);
}

// A number outside what its quantity can be is refused with the range named, and that OK takes nothing: a wall
// factor above 1 (1.5 gives 3 luminaires where 0.5 gives 16), a negative ceiling factor, grid steps of 0 or
// below (the grid would have no point), a mounting height below the floor, a maintenance factor below 1 or
// none at all (the flux is divided by it).
TEST_F(CalcZoneDialog, NumbersOutsideTheirQuantityAreRefused) {
  const std::wstring fraction = L"Введите число от 0 до 1.";
  const std::wstring quantity = L"Введите число от 0 до 1000000000.";
  const std::wstring step = L"Введите число больше 0 и не больше 1000000000.";
  const struct {
    const wchar_t* field;
    const wchar_t* typed;
    std::wstring message;
  } cases[] = {
      {L"1081", L"1.5", fraction},   {L"1082", L"-0.7", fraction},        {L"2018", L"-2", step},
      {L"2018", L"0", step},         {L"2019", L"-1", step},              {L"2019", L"0", step},
      {L"649", L"-3", quantity},     {L"1221", L"0", L"Введите число от 1 до 10."},
      {L"1221", L"1e400", L"Введите число."}, {L"1221", L"", L"Не установлен коэффициент запаса"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(std::wstring(c.field) + L" " + c.typed));
    CCalcZoneDialog dlg;
    dlg.m_zone.name = L"Старое";
    const CalcZoneData before = dlg.m_zone;
    ASSERT_EQ(Run(dlg, L"set 1240 \"Новое\"\nset " + std::wstring(c.field) + L" \"" + c.typed +
                           L"\"\nclick 1\n:answer ok \"" + c.message + L"\"\nclick 2"),
              IDCANCEL);
    EXPECT_EQ(dlg.m_zone.name, L"Старое");
    EXPECT_DOUBLE_EQ(dlg.m_zone.refWall, before.refWall);
    EXPECT_DOUBLE_EQ(dlg.m_zone.refCeil, before.refCeil);
    EXPECT_DOUBLE_EQ(dlg.m_zone.stepX, before.stepX);
    EXPECT_DOUBLE_EQ(dlg.m_zone.stepY, before.stepY);
    EXPECT_DOUBLE_EQ(dlg.m_zone.mountHeight, before.mountHeight);
    EXPECT_DOUBLE_EQ(dlg.m_zone.maintenance, before.maintenance);
  }
}

// Removing every variant leaves an empty list, which keeps the zone's stored variants; a click chooses.
TEST_F(CalcZoneDialog, VariantsRemovedAndChosen) {
  const NcDbObjectId zone = Outline(ZoneRect(6000, 4000));
  ASSERT_TRUE(CreateCalcZoneRecords(zone));
  WriteCalcZoneData(zone, CalcZoneData{});
  const LumVariantList stored = {{L"ЛПО", L"ЛПО-2х36", L"ЛБ 36", L"Т", L"Receivers.mdb", L""},
                                 {L"ДПО", L"ДПО-40", L"LED 40", L"Т", L"Receivers.mdb", L"d.ies"}};
  ASSERT_TRUE(WriteZoneVariants(zone, stored));
  {
    CCalcZoneDialog dlg;
    dlg.ReadElemData(zone, zone, false);
    ASSERT_EQ(Run(dlg, L"expect 1040 1 1 \"ДПО-40\"\nrows 1040 1\n" + std::wstring(Accept())), IDOK);
    EXPECT_EQ(dlg.m_zone.lumMark, L"ДПО-40");
    EXPECT_EQ(dlg.m_sLumFile, L"d.ies");
  }
  CCalcZoneDialog dlg;
  dlg.ReadElemData(zone, zone, false);
  ASSERT_EQ(Run(dlg, L"rows 1040 0\nclick 1124\nrows 1040 0\nclick 1124\nclick 1124\n"
                     L":answer ok \"Не выбран вариант для удаления\"\n" + std::wstring(Accept())),
            IDOK);
  EXPECT_TRUE(dlg.m_variants.empty());
  NcDbObjectId elem = zone, primitive = zone;
  dlg.WriteElemData(elem, primitive, false, true);
  EXPECT_EQ(ReadZoneVariants(zone), stored);
}

// "Добавить" picks through the receiver dialog's catalogue choice: the luminaire taken is the first row, its
// series, mark and lamp set; the same choice again gives the message and leaves that one row.
TEST_F(CalcZoneDialog, VariantAddedTwiceIsListedOnce) {
  const std::wstring pick =
      L"click 1123\n:dialog 20000\nchoose 37529 \"Устройство осветительное\"\nchoose 37530 \"Receivers.mdb\"\n"
      L"choose 37531 \"Светильник общего освещения\"\nchoose 40641 \"L1\"\nclick 2061\n:dialog 323\nrows 2021 1\nclick 1\n:end\n"
      L"expect 1787 \"ЛПО-2х36\"\nset 1022 \"EL1\"\nclick 1\n:end\n";
  CCalcZoneDialog dlg;
  ASSERT_EQ(Run(dlg, pick + L"expect 1040 0 1 \"ЛПО-2х36\"\nexpect 1040 0 2 \"ЛБ 36\"\n" + pick +
                         L":answer ok \"Выбранный вариант уже содержится в списке\"\n" +
                         std::wstring(Accept())),
            IDOK);
  ASSERT_EQ(dlg.m_variants.size(), 1u);
  EXPECT_EQ(dlg.m_variants[0].series, L"ЛПО");
  EXPECT_EQ(dlg.m_variants[0].mark, L"ЛПО-2х36");
  EXPECT_EQ(dlg.m_variants[0].lamp, L"ЛБ 36");
}

// The direction reaches the placement geometry in radians: two luminaires stand in two rows, 1 m apart
// across a 6 x 2 m zone with rows along X, 3 m apart with rows at 90°.
TEST_F(CalcZoneDialog, DirectionReachesThePlacementInRadians) {
  const NcDbObjectId zone = Outline(ZoneRect(6000, 2000));
  for (const auto& [degrees, pitch] : {std::pair{L"0", L"1"}, std::pair{L"90", L"3"}}) {
    CCalcZoneDialog dlg;
    dlg.m_bEdit = 1;
    dlg.m_idZone = dlg.m_idContour = zone;
    dlg.m_zone.name = L"Зал";
    dlg.m_zone.placement.m_nTotal = 2;
    ASSERT_EQ(Run(dlg, L"set 1445 \"" + std::wstring(degrees) + L"\"\nclick 1145\n:dialog 1026\nexpect 1161 \"" +
                           pitch + L"\"\nclick 2\n:end\nclick 1"),
              IDOK);
  }
}

// A new zone takes row 0; a zone whose room is the second of its row finds that row again.
TEST_F(CalcZoneDialog, ZoneFindsItsNormRow) {
  {
    CCalcZoneDialog dlg;
    ASSERT_EQ(Run(dlg, Accept()), IDOK);
    EXPECT_EQ(dlg.m_zone.normDoc, L"СП 52.13330.2016");
    EXPECT_EQ(dlg.m_zone.horMode, L"Б");
    EXPECT_EQ(dlg.m_zone.room, L"Кабинеты");
  }
  CCalcZoneDialog dlg;
  SetRowOne(dlg.m_zone, L"Конструкторские бюро");
  ASSERT_EQ(Run(dlg, Accept()), IDOK);
  EXPECT_EQ(dlg.m_zone.horMode, L"А");
  EXPECT_EQ(dlg.m_zone.room, L"Конструкторские бюро");
  EXPECT_EQ(dlg.m_zone.subgroup, L"Проектные организации");
}

// A row that lacks the zone's room gives it the row's first room (and subgroup); in a list sorted by room
// the click still reads the norm row the list row came from.
TEST_F(CalcZoneDialog, ClickedRowGivesItsRoomAlsoWhenSorted) {
  {
    CCalcZoneDialog dlg;
    SetRowOne(dlg.m_zone, L"Конструкторские бюро");
    ASSERT_EQ(Run(dlg, L"rows 2022 3\n" + std::wstring(Accept())), IDOK);
    EXPECT_EQ(dlg.m_zone.room, L"Классные комнаты");
    EXPECT_EQ(dlg.m_zone.subgroup, L"Школы");
  }
  // Descending by room: "Участки ..." (row 5), "Склады ..." (6), "Проектные ..." (1), ...
  CNotedZoneDialog dlg;
  dlg.sortColumn = 4;
  ASSERT_EQ(Run(dlg, L"expect 2022 1 4 \"Склады штучных грузов,Кладовые\"\nrows 2022 1\n" + std::wstring(Accept())),
            IDOK);
  EXPECT_EQ(dlg.m_zone.room, L"Склады штучных грузов");
  EXPECT_EQ(dlg.m_zone.horMode, L"VIII");
}

// Up on the first row stays there; End goes to the last row; Down from there stays.
TEST_F(CalcZoneDialog, KeysMoveWithinTheList) {
  const struct {
    const wchar_t* keys;
    const wchar_t* room;
  } cases[] = {
      {L"key 2022 up", L"Кабинеты"},
      {L"key 2022 down\nkey 2022 down", L"Конференц-залы"},
      {L"key 2022 end", L"Жилые комнаты"},
      {L"key 2022 end\nkey 2022 down\nkey 2022 up", L"Склады штучных грузов"},
      {L"key 2022 end\nkey 2022 home", L"Кабинеты"},
  };
  for (const auto& c : cases) {
    CCalcZoneDialog dlg;
    ASSERT_EQ(Run(dlg, std::wstring(c.keys) + L"\n" + Accept()), IDOK);
    EXPECT_EQ(dlg.m_zone.room, c.room) << KvToUtf8(c.keys);
  }
}

// Requirements from the norm: a value outside the series shows "не нормируется" and is stored unset; the
// planes from the norm: a plane "Нет" empties its height and is not normalised.
TEST_F(CalcZoneDialog, RequirementsAndPlanesFromTheNorm) {
  Exec(L"UPDATE \"Нормы освещённости\" SET HorCommonLight = 250 WHERE RoomName LIKE 'Кабинеты*'");
  CCalcZoneDialog dlg;
  ASSERT_EQ(Run(dlg, L"check 1021\nexpect 1114 \"не нормируется\"\nexpect 1095 \"не нормируется\"\n"
                     L"expect 1075 \"15\"\ncheck 1118\nexpect 1068 \"\"\nexpect 1001 \"0.8\"\n" +
                         std::wstring(Accept())),
            IDOK);
  EXPECT_EQ(dlg.m_zone.normLightment, 1);
  EXPECT_TRUE(IsUnsetValue(dlg.m_zone.eHorCommon));
  EXPECT_DOUBLE_EQ(dlg.m_zone.pulsRate, 15.0);
  EXPECT_EQ(dlg.m_zone.normPlanes, 1);
  EXPECT_EQ(dlg.m_zone.horPlane, 1);
  EXPECT_EQ(dlg.m_zone.vertPlane, 0);
}

// A norm table that does not open ends the start early; OK keeps the zone's own norm texts.
TEST_F(CalcZoneDialog, FailedNormTableKeepsTheZonesNorm) {
  Exec(L"DROP TABLE \"Нормы освещённости\"");
  CCalcZoneDialog dlg;
  SetRowOne(dlg.m_zone, L"Конструкторские бюро");
  // The fields the ended initialisation left empty: the overhang and the maintenance factor are asked for.
  ASSERT_EQ(Run(dlg, L"set 1025 \"0\"\nset 1221 \"1.4\"\n" + std::wstring(Accept())), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_zone.maintenance, 1.4);
  EXPECT_EQ(dlg.m_zone.normDoc, L"СП 52.13330.2016");
  EXPECT_EQ(dlg.m_zone.horMode, L"А");
  EXPECT_EQ(dlg.m_zone.room, L"Конструкторские бюро");
}

// The media of a departmental prototype: each code looked up as a parameter, an apostrophe included; the
// main document refuses with its message.
TEST_F(CalcZoneDialog, DepartmentalMediaByCode) {
  Exec(L"INSERT INTO \"Среды помещений по ПУЭ\" VALUES ('9''б', 'цеховая', '')");
  Exec(L"UPDATE \"СП 31-110-2003\" SET Media = '9''б,4' WHERE Prototype = 'Кухни'");
  {
    // The zone of the departmental document's norm row, its room the prototype.
    CCalcZoneDialog dlg;
    dlg.m_zone.normMedia = 1;
    dlg.m_zone.normDoc = L"СП 31-110-2003";
    dlg.m_zone.buildGroup = L"Жилые здания";
    dlg.m_zone.profile = L"Жилой";
    dlg.m_zone.room = L"Кухни";
    ASSERT_EQ(Run(dlg, L"expect 1019 \"цеховая\"\n" + std::wstring(Accept())), IDOK);
    EXPECT_EQ(dlg.m_zone.media, L"цеховая");
  }
  CCalcZoneDialog dlg;
  dlg.m_zone.normMedia = 1;
  dlg.m_zone.docKind = L"основной";
  m_user.Expect(L":answer ok \"Не установлен ведомственный нормативный документ!\"");
  ASSERT_EQ(Run(dlg, Accept()), IDOK);
  EXPECT_EQ(dlg.m_zone.normMedia, 0);
  EXPECT_EQ(dlg.m_zone.media, L"нормальная");
}

}  // namespace
