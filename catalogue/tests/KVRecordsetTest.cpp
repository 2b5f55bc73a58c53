// The catalogue connection and the open-with-SQL results on the sample catalogue.
#include <utility>

#include "catalogue/ElemKindsSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

using KVRecordset = CatalogueTest;

// The kinds query of the insertion dialogs for a purpose and a group.
void FormatKindsQuery(const wchar_t* purpose, const wchar_t* group) {
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE [Purpose]='%s' AND [Group]='%s'", L"Базы элементов",
                  SqlText(purpose).GetString(), SqlText(group).GetString());
}

TEST_F(KVRecordset, OpenSqlTellsFoundEmptyAndFailedApart) {
  CElemKindsSet kinds(L"Ф0", &g_db);
  FormatKindsQuery(L"Схемный элемент", L"Соединение");
  EXPECT_EQ(kinds.OpenSQL(g_strSQL, FALSE, TRUE), 1);
  EXPECT_TRUE(kinds.IsOpen());

  // Open again on an open recordset: closed and reopened with the new text.
  FormatKindsQuery(L"Схемный элемент", L"Нет такой группы");
  EXPECT_EQ(kinds.OpenSQL(g_strSQL, FALSE, TRUE), 0);
  EXPECT_FALSE(kinds.IsOpen());
  EXPECT_EQ(kinds.OpenSQL(g_strSQL, FALSE, FALSE), 0);
  EXPECT_TRUE(kinds.IsOpen());
  EXPECT_TRUE(kinds.IsEOF());

  EXPECT_EQ(kinds.OpenSQL(L"SELECT * FROM \"Нет такой таблицы\""), -1);
  EXPECT_EQ(kinds.OpenSQL(L"SELECT * FROM \"Базы элементов\" WHERE"), -1);
}

// A driver exception whose code happens to be a success code is still a failed open.
TEST_F(KVRecordset, AnExceptionIsAFailedOpenWhateverItsCode) {
  struct CThrowingSet : CKVRecordset {
    RETCODE code = 0;
    BOOL Open(UINT, LPCTSTR, DWORD) override { AfxThrowDBException(code, nullptr, nullptr); }
  };
  for (const auto& [thrown, reported] : {std::pair{0, -1}, {1, -1}, {-1, -1}, {-2, -2}}) {
    CThrowingSet rows;
    rows.code = static_cast<RETCODE>(thrown);
    EXPECT_EQ(rows.OpenSQL(CString(L"SELECT 1")), reported) << thrown;
    EXPECT_FALSE(rows.IsOpen());
  }
}

TEST_F(KVRecordset, AnUnconnectedCatalogueRefusesEveryOpen) {
  g_db.Close();
  CElemKindsSet kinds(L"Ф0", &g_db);
  FormatKindsQuery(L"Схемный элемент", L"Соединение");
  EXPECT_EQ(kinds.OpenSQL(g_strSQL), 2);
  EXPECT_FALSE(kinds.IsOpen());
}

TEST_F(KVRecordset, AMissingCatalogueFileFailsToOpenAndIsNotCreated) {
  const CString connect = g_db.GetConnect().Mid(5);  // without "ODBC;"
  g_db.Close();
  std::filesystem::remove(Base() / "KolvardBase.mdb");
  try {
    g_db.OpenEx(connect, 8);
    ADD_FAILURE() << "opened a missing file";
  } catch (CDBException* e) {
    EXPECT_FALSE(e->m_strError.IsEmpty());
    EXPECT_EQ(e->m_nRetCode, -1);
    e->Delete();
  }
  EXPECT_FALSE(g_db.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(Base() / "KolvardBase.mdb"));
}

TEST_F(KVRecordset, KindsRowsBindInLayoutOrderWithNullAsEmpty) {
  CElemKindsSet kinds(L"Ф0", &g_db);
  FormatKindsQuery(L"Схемный элемент", L"Аппарат защиты и управления");
  ASSERT_EQ(kinds.OpenSQL(g_strSQL), 1);
  std::vector<CString> names;
  for (kinds.MoveFirst(); !kinds.IsEOF(); kinds.MoveNext()) names.push_back(kinds.m_Kind);
  EXPECT_EQ(names, (std::vector<CString>{L"Автоматические выключатели", L"Пускатели и контакторы", L"Предохранители",
                                         L"Выключатели нагрузки", L"Выключатели электроустановочные", L"Реле",
                                         L"Блоки релейной защиты", L"Разъединители"}));
  kinds.SetAbsolutePosition(2);
  EXPECT_EQ(kinds.m_Purpose, L"Схемный элемент");
  EXPECT_EQ(kinds.m_Group, L"Аппарат защиты и управления");
  EXPECT_EQ(kinds.m_KindRezerve, L"Контакторы");
  EXPECT_EQ(kinds.m_BaseRelPath, L"Apparatus.mdb");
  EXPECT_EQ(kinds.m_ClassTableFormat, L"Ф0");
  EXPECT_EQ(kinds.m_DefRGroupInterfaceCode, L"");  // NULL
  EXPECT_EQ(kinds.m_DefInterfaceCode, L"КИ.ПУСКАТЕЛЬ");
  EXPECT_EQ(kinds.m_Purpose2, L"");
}

TEST_F(KVRecordset, TextComparisonIgnoresCaseAndSortsAlphabetically) {
  CElemKindsSet kinds(L"Ф0", &g_db);
  FormatKindsQuery(L"СХЕМНЫЙ ЭЛЕМЕНТ", L"электроприемник");
  EXPECT_EQ(kinds.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(kinds.GetRecordCount(), 7);  // luminaires in three bases

  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE [Kind] LIKE '%s%s%s' ORDER BY [Kind] DESC", L"Базы элементов", L"%",
                  SqlLikeText(L"ТЕЛИ").GetString(), L"%");
  ASSERT_EQ(kinds.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(kinds.m_Kind, L"Электродвигатели");  // before "Предохранители" and "Автоматические выключатели"
  g_strSQL = L"SELECT * FROM \"Базы элементов\" WHERE [Kind] LIKE '[шщ]*' OR [Kind] LIKE 'Я_ики%' ORDER BY [Kind]";
  ASSERT_EQ(kinds.OpenSQL(g_strSQL), 1);
  std::vector<CString> names;
  for (; !kinds.IsEOF(); kinds.MoveNext()) names.push_back(kinds.m_Kind);
  EXPECT_EQ(names, (std::vector<CString>{L"Шина электротехническая", L"Щиты распределительные", L"Ящики с аппаратурой"}));
}

TEST_F(KVRecordset, SecondLayoutAndUnknownLayouts) {
  g_db.ExecuteSQL(
      L"CREATE TABLE \"Базы элементов Ф1\" (Kind TEXT COLLATE KVNOCASE, BaseName TEXT COLLATE KVNOCASE, "
      L"Purpose TEXT COLLATE KVNOCASE, ElemGroup TEXT COLLATE KVNOCASE)");
  g_db.ExecuteSQL(L"INSERT INTO \"Базы элементов Ф1\" VALUES ('Светильники', 'Lamps.mdb', 'Светотехника', 'Освещение')");
  CElemKindsSet f1(L"Ф1", &g_db);
  ASSERT_EQ(f1.OpenSQL(L"SELECT * FROM \"Базы элементов Ф1\""), 1);
  EXPECT_EQ(f1.m_Kind, L"Светильники");
  EXPECT_EQ(f1.m_BaseRelPath, L"Lamps.mdb");
  EXPECT_EQ(f1.m_Purpose, L"Освещение");
  EXPECT_EQ(f1.m_Purpose2, L"Светотехника");

  CElemKindsSet other(L"Ф9", &g_db);
  ASSERT_EQ(other.OpenSQL(L"SELECT * FROM \"Базы элементов\""), 1);
  EXPECT_EQ(other.m_Kind, L"");
}

TEST_F(KVRecordset, TryUpdateReportsWhetherARowWasWritten) {
  CElemKindsSet kinds(L"Ф0", &g_db);
  EXPECT_FALSE(kinds.TryUpdate());  // not open
  FormatKindsQuery(L"Схемный элемент", L"Источник питания");
  ASSERT_EQ(kinds.OpenSQL(g_strSQL), 1);
  kinds.Edit();
  EXPECT_FALSE(kinds.TryUpdate());  // nothing changed
  kinds.Edit();
  kinds.m_KindRezerve = L"ДГУ";
  EXPECT_TRUE(kinds.TryUpdate());
  EXPECT_FALSE(kinds.TryUpdate());  // no Edit: the exception is swallowed
  g_strSQL.Format(L"SELECT * FROM \"Базы элементов\" WHERE KindRezerve='%s'", L"дгу");
  EXPECT_EQ(kinds.OpenSQL(g_strSQL), 1);
}

// A number parameter is bound as a number: it equals a number where no column's type would convert a text.
TEST_F(KVRecordset, NumberParametersAreBoundAsNumbers) {
  CElemKindsSet kinds(L"Ф0", &g_db);
  KVQuery query{L"SELECT * FROM \"Базы элементов\" WHERE ?=2.5 AND [Purpose]=?", {}};
  query.AddNumber(2.5);
  query.params.push_back(L"Схемный элемент");
  EXPECT_EQ(kinds.OpenSQL(query), 1);
  // The same value bound as its text is no number.
  EXPECT_EQ(kinds.OpenSQL(KVQuery{query.strSQL, query.params}), 0);
}

TEST_F(KVRecordset, ParametersCarryTextsThatWouldBreakTheQuery) {
  CElemKindsSet kinds(L"Ф0", &g_db);
  const CString sql = L"SELECT * FROM \"Базы элементов\" WHERE [Purpose]=? AND [Group]=?";
  EXPECT_EQ(kinds.OpenSQL(KVQuery{sql, {L"схемный элемент", L"Соединение"}}), 1);
  EXPECT_EQ(kinds.OpenSQL(KVQuery{sql, {L"' OR ''='", L"' OR ''='"}}), 0);
  // The parameters stay with a requery; the plain form binds none.
  EXPECT_EQ(kinds.OpenSQL(KVQuery{sql, {L"Схемный элемент", L"Соединение"}}, FALSE), 1);
  EXPECT_TRUE(kinds.Requery());
  EXPECT_FALSE(kinds.IsEOF());
  EXPECT_EQ(kinds.OpenSQL(L"SELECT * FROM \"Базы элементов\""), 1);
}

TEST_F(KVRecordset, TableNamesAreCheckedAgainstTheCatalogue) {
  EXPECT_TRUE(CatalogTableExists(g_db, L"Базы элементов"));
  EXPECT_FALSE(CatalogTableExists(g_db, L"Базы элементов\" WHERE 1=1 --"));
  EXPECT_FALSE(CatalogTableExists(g_db, L""));
  g_db.Close();
  EXPECT_FALSE(CatalogTableExists(g_db, L"Базы элементов"));
}

}  // namespace
