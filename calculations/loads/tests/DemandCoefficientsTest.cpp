// The demand and participation lookups on a copy of the sample catalogue: Kc interpolated over count or power,
// the rows the building and level keys admit, and the answers for a missing row, an empty Kc1 and a missing
// table.
#include <cmath>

#include <gtest/gtest.h>

#include "calculations/loads/DemandCoefficients.h"
#include "calculations/loads/ReceiverKsSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

using DemandCoefficients = CatalogueTest;

struct KsCase {
  const wchar_t* group;
  const wchar_t* subgroup;
  int count;
  double power;
  const wchar_t* level;
  const wchar_t* buildGroup;
  const wchar_t* buildSubgroup;
  const wchar_t* profil;
  const wchar_t* construct;
  double kc;
};

constexpr const wchar_t* kAny = L"любого типа";
constexpr const wchar_t* kKitchen = L"Технология общепита механическая";

// Worked by hand from the sample rows (data/Base/KolvardBase.DemandK.sql).
TEST_F(DemandCoefficients, GroupKsInterpolatesTheFirstMatchingRow) {
  const KsCase cases[] = {
      // Kc1 0.8, Kc2 0.7, Kc5 0.5 over the count; the power plays no part.
      {kKitchen, kAny, 0, 900, L"групповой", L"Общественные", L"Питания", L"Столовая", kAny, 0.8},
      {kKitchen, kAny, 1, 0, L"групповой", L"Общественные", L"Питания", L"Столовая", kAny, 0.8},
      {kKitchen, kAny, 3, 0, L"групповой", kAny, kAny, kAny, kAny, 0.7 + (3 - 2) * (0.5 - 0.7) / (5 - 2)},
      {kKitchen, kAny, 5, 0, L"групповой", kAny, kAny, kAny, kAny, 0.5},
      {kKitchen, kAny, 40, 0, L"групповой", kAny, kAny, kAny, kAny, 0.5},
      // At the input board both rows match; the first (any level) is taken, not the input board's 0.9.
      {kKitchen, kAny, 1, 0, L"вводной", kAny, kAny, kAny, kAny, 0.8},
      // The full lighting profile over power: 0.8 at 40 kW, 0.75 at 50 kW; the last point beyond 1000.
      {L"Рабочее освещение", L"Общее", 500, 45, L"групповой", L"Жилые", kAny, L"Жилой дом", kAny, 0.775},
      {L"Рабочее освещение", L"Общее", 1, 0.5, L"групповой", kAny, kAny, kAny, kAny, 1.0},
      {L"Рабочее освещение", L"Общее", 1, 40, L"групповой", kAny, kAny, kAny, kAny, 0.8},
      {L"Рабочее освещение", L"Общее", 1, 2000, L"групповой", kAny, kAny, kAny, kAny, 0.4},
      // Both phrases in the condition: the power wins (by count 10 it would be 0.5).
      {L"Лифты", kAny, 10, 55, L"распределительный", kAny, kAny, kAny, kAny, 0.5 + 45 * (0.3 - 0.5) / 90},
      // An empty profile is looked up as "Нет".
      {L"Квартиры", L"С плитами на природном газе", 7, 0, L"", L"Жилые", L"Многоквартирные", L"", kAny,
       0.8 + 2 * (0.6 - 0.8) / 5},
  };
  for (const KsCase& c : cases) {
    const double kc = GetGroupKs(c.group, c.subgroup, c.count, c.power, c.level, c.buildGroup, c.buildSubgroup,
                                 c.profil, c.construct);
    EXPECT_NEAR(kc, c.kc, 1e-12) << KvToUtf8(c.group) << " " << c.count << " " << c.power;
  }
  EXPECT_TRUE(m_user.Printed().empty()) << KvToUtf8(CString(m_user.Printed().c_str()));
}

// Keys that select no row: a building value that is not "any", a level that only rows of "any" level would
// admit, a receiver group given as "any" (no wildcard there). Each prints the inputs and gives the unset value.
TEST_F(DemandCoefficients, NoRowPrintsTheInputsAndGivesUnset) {
  const KsCase cases[] = {
      {kKitchen, kAny, 3, 0, L"групповой", L"Жилые", kAny, kAny, kAny, 0},
      {L"Вентиляция", L"Приточная", 3, 0, kAny, kAny, kAny, kAny, kAny, 0},
      {kAny, kAny, 3, 0, L"групповой", kAny, kAny, kAny, kAny, 0},
  };
  for (const KsCase& c : cases) {
    EXPECT_EQ(GetGroupKs(c.group, c.subgroup, c.count, c.power, c.level, c.buildGroup, c.buildSubgroup, c.profil,
                         c.construct),
              KV_UNSET_VALUE)
        << KvToUtf8(c.group);
  }
  // The fan rows name their level: the distribution board finds its own.
  EXPECT_NEAR(GetGroupKs(L"Вентиляция", L"Приточная", 2, 0, L"распределительный", kAny, kAny, kAny, kAny), 0.85,
              1e-12);
  EXPECT_NEAR(GetGroupKs(L"Вентиляция", L"Приточная", 2, 0, L"РУ на ТП", kAny, kAny, kAny, kAny), 0.85, 1e-12);

  const std::wstring printed = m_user.Printed();
  EXPECT_NE(printed.find(L"\nДля таблицы \"Коэффициенты спроса\" по исходным данным: \nгруппа=\"Технология общепита "
                         L"механическая\", \nподгруппа=\"любого типа\", \nгруппа сооружений=\"Жилые\", \nподгруппа "
                         L"сооружений=\"любого типа\",\nпрофиль=\"любого типа\", \nуровень снабжения=\"групповой\", "
                         L"\nконструктивное исполнение=\"любого типа\"\n-не сформировано ни одной записи. Коэффициент "
                         L"спроса для данной группы установлен 1"),
            std::wstring::npos);
  // An empty profile and level are named "Нет" in the message.
  EXPECT_EQ(GetGroupKs(L"Нет такой", L"", 1, 0, L"", kAny, kAny, L"", kAny), KV_UNSET_VALUE);
  EXPECT_NE(m_user.Printed().find(L"профиль=\"Нет\", \nуровень снабжения=\"Нет\""), std::wstring::npos);
}

TEST_F(DemandCoefficients, AnEmptyKc1IsReportedAndCountsAsOne) {
  m_user.Expect(L":answer ok \"GetGroupKs: Ошибка в базе. Для поля Кс1 установлено пустое значение\"");
  EXPECT_EQ(GetGroupKs(L"Сантехническое оборудование", kAny, 3, 0, L"групповой", kAny, kAny, kAny, kAny), 1.0);
  EXPECT_TRUE(m_user.Verify());
}

// Texts that would change a spliced query are plain values here.
TEST_F(DemandCoefficients, KeysAreValuesNotSql) {
  EXPECT_EQ(GetGroupKs(L"' OR ''='", L"' OR ''='", 1, 0, L"' OR ''='", kAny, kAny, kAny, kAny), KV_UNSET_VALUE);
}

TEST_F(DemandCoefficients, ParticipationFindsProfilesInsideLongerOnes) {
  struct {
    const wchar_t* adj;
    const wchar_t* main;
    double k;
  } cases[] = {
      {L"Жилой дом", L"Магазин продовольственный", 0.6},  // inside "Магазин продовольственный,Магазин промтоварный"
      {L"Жилой дом", L"Магазин промтоварный", 0.6},
      {L"Предприятие общественного питания", L"Магазин продовольственный", 0.8},
      {L"Жилой дом", L"Предприятие общественного питания", 0.4},
      {L"Магазин продовольственный", L"Жилой дом", 1.0},  // the row's K is empty: no reduction
      {L"Жилой дом", L"Гараж", 1.0},                       // no row
      {L"Жилой%", L"Магазин%", 1.0},                       // wildcards match only themselves
      {L"Жилой_дом", L"Магазин продовольственный", 1.0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetParticipationK(c.adj, c.main), c.k) << KvToUtf8(c.adj);
}

TEST_F(DemandCoefficients, AMissingTableGivesUnsetOrOneWithItsMessage) {
  g_db.ExecuteSQL(L"DROP TABLE \"Коэффициенты спроса\"");
  g_db.ExecuteSQL(L"DROP TABLE \"Сооружения Участие в максимуме\"");
  EXPECT_EQ(GetGroupKs(kKitchen, kAny, 3, 0, L"групповой", kAny, kAny, kAny, kAny), KV_UNSET_VALUE);
  EXPECT_TRUE(m_user.Printed().empty());
  m_user.Expect(L":answer ok \"Невозможно открыть таблицу \"\"Сооружения Участие в максимуме\"\"\"");
  EXPECT_EQ(GetParticipationK(L"Жилой дом", L"Магазин продовольственный"), 1.0);
  EXPECT_TRUE(m_user.Verify());
}

TEST_F(DemandCoefficients, AFreshSetHoldsItsPresetsAndEmptyKcCellsReadAsNull) {
  CReceiverKsSet fresh(&g_db);
  EXPECT_EQ(fresh.Cos, 1.0);
  EXPECT_EQ(fresh.Ki, 1.0);
  EXPECT_EQ(fresh.Kc[0], 1.0);
  for (int i = 1; i < kKcCount; ++i) EXPECT_EQ(fresh.Kc[static_cast<std::size_t>(i)], 0.0);
  EXPECT_EQ(fresh.m_nFields, 52u);

  CReceiverKsSet row;  // its own connection on the catalogue's connect string
  g_strSQL = L"SELECT * FROM \"Коэффициенты спроса\" WHERE RGroup = 'Технология общепита механическая'";
  ASSERT_EQ(row.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(row.NormDoc, L"СП 256.1325800.2016");
  EXPECT_EQ(row.Ki, 0.1234);
  EXPECT_FALSE(row.IsKcNull(1));
  EXPECT_EQ(row.Kc[1], 0.7);
  EXPECT_TRUE(row.IsKcNull(2));  // Kc3
  EXPECT_FALSE(row.IsKcNull(4));  // Kc5
  EXPECT_TRUE(row.IsKcNull(kKcCount - 1));
}

}  // namespace
