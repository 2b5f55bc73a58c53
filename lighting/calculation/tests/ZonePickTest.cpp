// The catalogue picks of a zone and the norm tables: each pick dialog lists its table in its columns and
// gives the chosen row's value, the messages of no choice and of a table that does not open, the factor
// rounded as listed, the first of equal media and the topmost selected row, variant-1 combinations only,
// names with an apostrophe; the norm sets bound by position with nulls as unset.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "lighting/calculation/LightmentNormSets.h"
#include "lighting/calculation/ZonePickDialogs.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

class ZonePick : public ZoneTest {
 public:
  template <class Dialog>
  INT_PTR Run(Dialog& dlg, const std::wstring& script) {
    m_user.Expect(script);
    CTemporaryResourceOverride resources;
    return dlg.DoModal();
  }
};

// Each dialog lists its table in its columns and gives the chosen row's value.
TEST_F(ZonePick, EachDialogListsItsTableAndGivesTheChosenRow) {
  {
    CFireZoneDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1003\nexpect 1058 1 0 \"П-II\"\nrows 1058 2\nclick 1\n:end"), IDOK);
    EXPECT_EQ(dlg.m_strZone, L"П-IIа");
  }
  {
    CBreakZoneDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1004\nexpect 1059 0 0 \"В-I\"\nexpect 1059 5 0 \"В-IIа\"\nrows 1059 3\nclick 1\n:end"),
              IDOK);
    EXPECT_EQ(dlg.m_strZone, L"В-Iг");
  }
  {
    CMediaDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1005\nexpect 1065 2 0 \"влажная\"\nrows 1065 3\nclick 1\n:end"), IDOK);
    EXPECT_EQ(dlg.m_strName, L"сырая");
    EXPECT_EQ(dlg.m_strCode, L"4");
  }
  {
    CCeilRefDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1011\nexpect 1088 0 0 \"Потолок побелённый\"\nexpect 1088 0 1 \"0.7\"\n"
                       L"rows 1088 2\nclick 1\n:end"),
              IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dRef, 0.3);
  }
  {
    CWorkSurfaceRefDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1012\nexpect 1089 1 1 \"0.2\"\nrows 1089 1\nclick 1\n:end"), IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dRef, 0.2);
  }
  {
    RefCombinDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1038\nrows 1211 2\nclick 1\n:end"), IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dCeil, 0.5);
    EXPECT_DOUBLE_EQ(dlg.m_dWall, 0.3);
    EXPECT_DOUBLE_EQ(dlg.m_dSurf, 0.1);
  }
}

// The list shows two decimals and OK gives what it shows; a factor of 0.5 loses its trailing zeros.
TEST_F(ZonePick, ReflectionFactorRoundedAsListed) {
  Exec(L"DELETE FROM \"Коэффициенты отражения от стен\"");
  Exec(L"INSERT INTO \"Коэффициенты отражения от стен\" VALUES ('Кирпич', 0.456), ('Побелка', 0.5)");
  for (const auto& [row, shown, value] : {std::tuple{0, L"0.46", 0.46}, std::tuple{1, L"0.5", 0.5}}) {
    CWallRefDialog dlg;
    std::wstring script = L":dialog 1010\nexpect 1087 " + std::to_wstring(row) + L" 1 \"" + shown + L"\"\nrows 1087 " +
                          std::to_wstring(row) + L"\nclick 1\n:end";
    ASSERT_EQ(Run(dlg, script), IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dRef, value);
  }
}

// OK with nothing chosen keeps the dialog open after the member's message; an empty table lists nothing.
TEST_F(ZonePick, NoChoiceKeepsTheDialogOpen) {
  Exec(L"DELETE FROM \"Пожароопасные зоны по ПУЭ\"");
  CFireZoneDialog fire;
  EXPECT_EQ(Run(fire, L":dialog 1003\nclick 1\n:answer ok \"Не выбрана пожароопасная зона\"\nclick 2\n:end"),
            IDCANCEL);
  EXPECT_TRUE(fire.m_strZone.IsEmpty());
  const struct {
    std::function<INT_PTR(ZonePick&, const std::wstring&)> run;
    const wchar_t* script;
  } cases[] = {
      {[](ZonePick& t, const std::wstring& s) { CBreakZoneDialog d; return t.Run(d, s); },
       L":dialog 1004\nclick 1\n:answer ok \"Не выбрана взрывоопасная зона\"\nclick 2\n:end"},
      {[](ZonePick& t, const std::wstring& s) { CMediaDialog d; return t.Run(d, s); },
       L":dialog 1005\nclick 1\n:answer ok \"Не выбрана среда помещения\"\nclick 2\n:end"},
      {[](ZonePick& t, const std::wstring& s) { CWallRefDialog d; return t.Run(d, s); },
       L":dialog 1010\nclick 1\n:answer ok \"Не выбран коэффициент отражения\"\nclick 2\n:end"},
      {[](ZonePick& t, const std::wstring& s) { RefCombinDialog d; return t.Run(d, s); },
       L":dialog 1038\nclick 1\n:answer ok \"Не выбрано сочетание\"\nclick 2\n:end"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(*this, c.script), IDCANCEL);
}

// Two media of one name: the first code; several rows selected: the topmost; a name with an apostrophe is
// found by the second query.
TEST_F(ZonePick, MediumOfTheTopmostRowAndTheFirstCode) {
  Exec(L"DELETE FROM \"Среды помещений по ПУЭ\"");
  Exec(L"INSERT INTO \"Среды помещений по ПУЭ\" VALUES ('1', 'нормальная', ''), ('7', 'пыльная', ''), "
       L"('9', 'пыльная', 'вторая'), ('5', 'цех ''А''', '')");
  {
    CMediaDialog dlg;
    ASSERT_EQ(Run(dlg, L":dialog 1005\nrows 1065 3 2\nclick 1\n:end"), IDOK);
    EXPECT_EQ(dlg.m_strName, L"пыльная");
    EXPECT_EQ(dlg.m_strCode, L"7");
  }
  CMediaDialog dlg;
  ASSERT_EQ(Run(dlg, L":dialog 1005\nexpect 1065 3 0 \"цех 'А'\"\nrows 1065 3\nclick 1\n:end"), IDOK);
  EXPECT_EQ(dlg.m_strCode, L"5");
}

// Only variant 1 is listed; a combination named with an apostrophe is chosen.
TEST_F(ZonePick, CombinationsOfVariantOne) {
  Exec(L"DELETE FROM \"Коэффициенты отражения Сочетания\"");
  Exec(L"INSERT INTO \"Коэффициенты отражения Сочетания\" VALUES (2, 'чужая', 0.1, 0.1, 0.1), "
       L"(1, 'светлая', 0.7, 0.5, 0.3), (1, 'цех ''Б''', 0.5, 0.3, 0.2), (2, 'цех ''Б''', 0.9, 0.9, 0.9)");
  RefCombinDialog dlg;
  ASSERT_EQ(Run(dlg, L":dialog 1038\nexpect 1211 0 0 \"светлая\"\nexpect 1211 1 0 \"цех 'Б'\"\nrows 1211 1\n"
                     L"click 1\n:end"),
            IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dCeil, 0.5);
  EXPECT_DOUBLE_EQ(dlg.m_dWall, 0.3);
  EXPECT_DOUBLE_EQ(dlg.m_dSurf, 0.2);
}

// A table that does not open: the message with the driver's text before the dialog shows, then an empty
// list.
TEST_F(ZonePick, MissingTableShowsTheDriversText) {
  Exec(L"DROP TABLE \"Коэффициенты отражения от потолка\"");
  CCeilRefDialog dlg;
  EXPECT_EQ(Run(dlg, L":answer ok \"Невозможно открыть таблицу \"\"Коэффициенты отражения от потолка\"\" "
                     L":[SQLite]нет таблицы\"\n:dialog 1011\n"
                     L"click 1\n:answer ok \"Не выбран коэффициент отражения\"\nclick 2\n:end"),
            IDCANCEL);
}

// A null number of a norm row reads as unset, never 0.
TEST_F(ZonePick, NormNullsReadAsUnset) {
  CLightmentNormSet set(&g_db);
  g_strSQL = L"SELECT * FROM \"Нормы освещённости\"";
  ASSERT_EQ(set.OpenSQL(g_strSQL), 1);
  ASSERT_EQ(set.m_RoomName, L"Кабинеты,Рабочие комнаты,Офисы");
  EXPECT_DOUBLE_EQ(set.m_HorPlainH, 0.8);
  EXPECT_DOUBLE_EQ(set.m_HorCommonLight, 300.0);
  EXPECT_DOUBLE_EQ(set.m_HorCombinLight, kUnsetValue);
  EXPECT_DOUBLE_EQ(set.m_VertPlainH, kUnsetValue);
  EXPECT_DOUBLE_EQ(set.m_PulsRate, 15.0);
  EXPECT_DOUBLE_EQ(set.m_ColorInd, 80.0);
  set.MoveNext();
  EXPECT_EQ(set.m_RoomName, L"Проектные залы,Конструкторские бюро");
  EXPECT_DOUBLE_EQ(set.m_HorCommonLight, 500.0);
  set.Close();
}

// Columns are taken by position: swapped leading columns fill the wrong members, further columns are
// ignored.
TEST_F(ZonePick, NormColumnsBoundByPosition) {
  Exec(L"CREATE TABLE \"Стандартный ряд освещённостей 2\" (\"Lightment\" REAL, \"Extra\" TEXT)");
  Exec(L"DROP TABLE \"Стандартный ряд освещённостей\"");
  Exec(L"ALTER TABLE \"Стандартный ряд освещённостей 2\" RENAME TO \"Стандартный ряд освещённостей\"");
  Exec(L"INSERT INTO \"Стандартный ряд освещённостей\" VALUES (150, 'лишнее'), (200, '')");
  {
    CStdLightment set;
    g_strSQL = L"SELECT * FROM \"Стандартный ряд освещённостей\"";
    set.Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL);
    std::vector<double> values;
    for (; !set.IsEOF(); set.MoveNext()) values.push_back(set.m_Lightment);
    set.Close();
    EXPECT_EQ(values, (std::vector<double>{150, 200}));
  }
  // RoomName and BuildSubgroup swapped in a table of 30 columns.
  CString columns;
  for (const wchar_t* c :
       {L"NormDocName", L"BuildGroup", L"RoomName", L"Buildprofil", L"BuildSubgroup", L"HorPlaneZone"})
    columns.AppendFormat(L"\"%s\" TEXT, ", c);
  columns += L"\"HorPlainH\" REAL";
  for (int i = 8; i <= 30; ++i) columns.AppendFormat(L", c%d REAL", i);
  Exec(L"DROP TABLE \"Нормы освещённости\"");
  Exec(L"CREATE TABLE \"Нормы освещённости\" (" + columns + L")");
  CString values = L"'Д', 'Г', 'Комната', 'П', 'Подгруппа', 'Г', 0.8";
  for (int i = 8; i <= 30; ++i) values.AppendFormat(L", %d", i);
  Exec(L"INSERT INTO \"Нормы освещённости\" VALUES (" + values + L")");
  CLightmentNormSet set(&g_db);
  g_strSQL = L"SELECT * FROM \"Нормы освещённости\"";
  ASSERT_EQ(set.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(set.m_BuildSubgroup, L"Комната");
  EXPECT_EQ(set.m_RoomName, L"Подгруппа");
  EXPECT_DOUBLE_EQ(set.m_ColorInd, 29.0);  // column 30 is past the binding
  set.Close();
}

// The prototype of a departmental document: its media; a table that is not in the catalogue is never
// queried, and a prototype with an apostrophe is found.
TEST_F(ZonePick, DepartmentalPrototypeByParameter) {
  Exec(L"INSERT INTO \"СП 31-110-2003\" VALUES ('Цех ''А''', '', 0, 0, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
       L"0, 0, '7,8', '', '')");
  CDepartDocSet set;
  ASSERT_TRUE(set.OpenPrototype(L"СП 31-110-2003", L"Кухни"));
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_Media, L"3");
  set.Close();
  ASSERT_TRUE(set.OpenPrototype(L"СП 31-110-2003", L"Цех 'А'"));
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_Media, L"7,8");
  set.Close();
  EXPECT_FALSE(set.OpenPrototype(L"Нет такой\"; DROP TABLE x; --", L"Кухни"));
  EXPECT_FALSE(set.IsOpen());
}

}  // namespace
