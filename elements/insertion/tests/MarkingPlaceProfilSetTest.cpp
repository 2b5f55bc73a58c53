// The placement profiles of the catalogue copy: the listed rows of a group and kind, a record read into
// placement data by its column names, and one written back with its separators of one space kept.
#include "elements/insertion/MarkingPlaceProfilSet.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/tests/CatalogueFixture.h"
#include "elements/insertion/MarkingProfilControll.h"

namespace {

class MarkingPlaceProfilSet : public CatalogueTest {
 protected:
  // The profiles a cable's dialog lists, in the table's order.
  int Open(CElemtMarkingPlaceProfilSet& set, const CString& group, const CString& kind) {
    CMarkingProfilControll profiles;
    profiles.m_strCurrentKind = kind;
    return set.OpenSQL(profiles.ProfilListQuery(kMarkingPlaceTable, group));
  }
};

TEST_F(MarkingPlaceProfilSet, ListsTheGroupsProfilesOfTheKindInTableOrder) {
  const struct {
    const wchar_t *group, *kind;
    std::vector<CString> names;
  } cases[] = {
      // Cables and overhead wires are both of the kind "Кабельное изделие".
      {L"Соединение", L"Кабельное изделие", {L"Линия: над серединой", L"Кабель: вдоль линии", L"ВЛ: над пролётом"}},
      {L"Соединение", L"Шина электротехническая", {L"Линия: над серединой", L"Кабель: вдоль линии"}},
      {L"Электроприемник", L"Устройство осветительное", {L"Приемник: справа", L"Приемник: по умолчанию"}},
      {L"Соединение", L"Кабели' OR ''='", {L"Линия: над серединой"}},
      // A piece of the kind name lists its profile, a kind of another group does not.
      {L"Аппарат защиты и управления", L"Автоматические выключатели",
       {L"Аппарат: под УГО", L"Автомат: справа вверху"}},
      {L"Нет такой группы", L"Кабельное изделие", {}},
  };
  for (const auto& c : cases) {
    CElemtMarkingPlaceProfilSet set(&g_db);
    std::vector<CString> names;
    if (Open(set, c.group, c.kind) == 1)
      for (; !set.IsEOF(); set.MoveNext()) names.push_back(set.ProfilName);
    EXPECT_EQ(names, c.names) << c.kind;
    EXPECT_EQ(set.IsOpen() != FALSE, !c.names.empty()) << c.kind;
  }
}

TEST_F(MarkingPlaceProfilSet, ARecordIsAWholePlacementAndAnEmptySeparatorIsOneSpace) {
  CElemtMarkingPlaceProfilSet set(&g_db);
  ASSERT_EQ(Open(set, L"Соединение", L"Кабельное изделие"), 1);
  CElemPlacementMarkingData first;
  first.ValueSeparator = first.MultiValueSeparator = L"|";
  set.GetPlacement(first);
  EXPECT_EQ(first.ValueSeparator, L" ");
  EXPECT_EQ(first.MultiValueSeparator, L" ");
  EXPECT_EQ(first.TextStyle, L"По установленному");

  set.SetAbsolutePosition(2);
  CElemPlacementMarkingData data;
  data.FixCoordinates = 1;
  data.BlockPositionNums[0] = 7;
  set.GetPlacement(data);
  EXPECT_EQ(data.DistanceUnits, 1);
  EXPECT_DOUBLE_EQ(data.StepBetweenBlocks, 2.5);
  EXPECT_DOUBLE_EQ(data.TextOffsetX, 1.0);
  EXPECT_DOUBLE_EQ(data.TextOffsetY, -1.0);
  EXPECT_EQ(data.BlockNumbersText, L"0,1,2,3");
  EXPECT_EQ(data.PlacementMethod, 1);
  EXPECT_EQ(data.FixTextProperties, 1);
  EXPECT_EQ(data.ObjectBasePoint, 4);
  EXPECT_EQ(data.TextJustify, 3);
  EXPECT_EQ(data.TextOrientation, 1);
  EXPECT_DOUBLE_EQ(data.TextSize, 2.5);
  EXPECT_DOUBLE_EQ(data.WidthFactor, 0.8);
  EXPECT_EQ(data.TextStyle, L"KvTxtStyle01");
  EXPECT_DOUBLE_EQ(data.MTextWidth, 40.0);
  EXPECT_EQ(data.UnderlineLines, 1);
  EXPECT_EQ(data.MultiValueSeparator, L"; ");
  EXPECT_EQ(data.ValueSeparator, L", ");
  // No columns of their own: they stay as the data had them.
  EXPECT_EQ(data.FixCoordinates, 1);
  EXPECT_EQ(data.BlockPositionNums[0], 7);
}

TEST_F(MarkingPlaceProfilSet, AFreshRecordHoldsZerosButThePlacementDefaults) {
  CElemtMarkingPlaceProfilSet set(&g_db);
  const CElemPlacementMarkingData defaults;
  EXPECT_EQ(set.PlacementMethod, defaults.PlacementMethod);
  EXPECT_EQ(set.BlockNumbersText, defaults.BlockNumbersText);
  EXPECT_EQ(set.ObjectBasePoint, 0);
  EXPECT_EQ(set.FixTextProperties, 0);
  EXPECT_DOUBLE_EQ(set.StepBetweenBlocks, 0.0);
  EXPECT_DOUBLE_EQ(set.TextOffsetY, 0.0);
  EXPECT_TRUE(set.TextStyle.IsEmpty() && set.ValueSeparator.IsEmpty() && set.MultiValueSeparator.IsEmpty());
}

TEST_F(MarkingPlaceProfilSet, AnAddedProfileReadsBackAsItWasWritten) {
  CElemPlacementMarkingData data;
  data.TextStyle = L"KvTxtStyle02";
  data.ObjectBasePoint = 12;
  data.UnderlineLines = 1;
  data.MultiValueSeparator = L"/";
  {
    CElemtMarkingPlaceProfilSet set(&g_db);
    ASSERT_EQ(set.OpenSQL(L"SELECT * FROM \"Маркировка Формат\""), 1);
    set.AddNew();
    set.SetPlacement(data);
    set.ElemGroup = L"Соединение";
    set.ElemKind = L"Шина электротехническая";
    set.ProfilName = L"Шина";
    set.Description = L"добавлен";
    ASSERT_EQ(set.TryUpdate(), 1);
  }
  CElemtMarkingPlaceProfilSet stored(&g_db);
  ASSERT_EQ(stored.OpenSQL(L"SELECT * FROM \"Маркировка Формат\" WHERE ProfilName = 'Шина'"), 1);
  EXPECT_EQ(stored.ValueSeparator, L"");
  CElemPlacementMarkingData back;
  stored.GetPlacement(back);
  EXPECT_EQ(back.ValueSeparator, L" ");
  EXPECT_EQ(back.MultiValueSeparator, L"/");
  EXPECT_EQ(back.TextStyle, L"KvTxtStyle02");
  EXPECT_EQ(back.ObjectBasePoint, 12);
  EXPECT_EQ(back.UnderlineLines, 1);
  EXPECT_DOUBLE_EQ(back.StepBetweenBlocks, data.StepBetweenBlocks);
  EXPECT_EQ(back.BlockNumbersText, data.BlockNumbersText);
}

}  // namespace
