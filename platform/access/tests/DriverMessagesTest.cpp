// The driver's diagnostics as the user reads them: in Russian, the origin tag and what they name kept;
// an unknown one keeps its words after a Russian lead.
#include <gtest/gtest.h>

#include "platform/access/DriverMessages.h"

namespace {

TEST(DriverMessages, KnownDiagnosticsAreInRussianWithWhatTheyName) {
  const struct {
    const wchar_t* english;
    const wchar_t* russian;
  } cases[] = {
      {L"[SQLite]connect failed", L"[SQLite]не удалось подключиться к файлу базы данных"},
      {L"[SQLite]no such table: Классы документов", L"[SQLite]нет таблицы Классы документов"},
      {L"[SQLite]no such column: Мощность (1)", L"[SQLite]нет столбца Мощность"},
      {L"[SQLite]near \"FORM\": syntax error (1)", L"[SQLite]синтаксическая ошибка рядом с \"FORM\""},
      {L"[SQLite]table Кабели already exists", L"[SQLite]таблица Кабели уже существует"},
      {L"[SQLite]database is locked (5)", L"[SQLite]база данных занята другой программой"},
      {L"[unixODBC][Driver Manager]Data source name not found, and no default driver specified",
       L"[unixODBC][Driver Manager]источник данных не найден"},
      {L"[SQLite]something new (7)", L"[SQLite]ошибка драйвера базы данных: something new"},
      {L"[SQLite]table Кабели has no column named X", L"[SQLite]ошибка драйвера базы данных: table Кабели has no column named X"},
  };
  for (const auto& c : cases) EXPECT_EQ(KvDriverMessage(c.english), c.russian);
}

}  // namespace
