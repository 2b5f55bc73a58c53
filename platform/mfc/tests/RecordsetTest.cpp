// CDatabase and CRecordset over unixODBC and SQLite, through the desktop
// driver's connect string.
#include "platform/mfc/Recordset.h"

#include "platform/mfc/OdbcApi.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

// Readable CString values in failure messages.
static void PrintTo(const CString& s, std::ostream* os) { *os << '"' << KvToUtf8(s) << '"'; }

namespace {

class CCableSet : public CRecordset {
 public:
  explicit CCableSet(CDatabase* db) : CRecordset(db) {
    m_nFields = 5;
    m_nDefaultType = dynaset;
  }
  void DoFieldExchange(CFieldExchange* pFX) override {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, L"[Seria]", m_Seria);
    RFX_Text(pFX, L"[Mark]", m_Mark);
    RFX_Double(pFX, L"[Q]", m_Q);
    RFX_Long(pFX, L"[Count]", m_Count);
    RFX_Bool(pFX, L"[Armoured]", m_Armoured);
    if (IsFieldNull(&m_Q)) m_Q = 7777777778.0;
  }
  CString m_Seria, m_Mark;
  double m_Q = 0;
  long m_Count = 0;
  BOOL m_Armoured = FALSE;
};

class Recordset : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kv-набор-XXXXXX";  // a non-ASCII path must connect too
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::ofstream(dir_ / "Cables.mdb").close();  // SQLite takes an empty file as a new database
    db_.OpenEx(Connect("Cables.mdb"), CDatabase::noOdbcDialog);
    db_.ExecuteSQL(
        L"CREATE TABLE \"Кабели и провода\" (Seria TEXT COLLATE KVNOCASE, Mark TEXT COLLATE KVNOCASE, "
        L"Q REAL, Count INTEGER, Armoured INTEGER)");
    db_.ExecuteSQL(
        L"INSERT INTO \"Кабели и провода\" VALUES "
        L"('ВВГ', 'ВВГ 3х2,5', 2.5, 3, 0), ('ВВГ', 'ВВГ 3х1,5', 1.5, 3, 0), ('АВБбШв', 'АВБбШв 4х95', 95, 4, 1), "
        L"('ВВГ', NULL, NULL, 5, NULL)");
  }
  void TearDown() override {
    db_.Close();
    std::filesystem::remove_all(dir_);
  }
  // The connect string the module builds: a Windows-style "\\" before the file name.
  CString Connect(const char* file) const {
    CString s;
    s.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s\\%S", L"(*.mdb, *.accdb)",
             KvFromUtf8(dir_.string()).GetString(), file);
    return s;
  }
  // Runs a call expected to throw, and returns the exception's code and text.
  template <typename F>
  std::pair<int, CString> Thrown(F f) {
    try {
      f();
    } catch (CDBException* e) {
      std::pair<int, CString> out{e->m_nRetCode, e->m_strError};
      e->Delete();
      return out;
    }
    ADD_FAILURE() << "no CDBException";
    return {0, CString()};
  }

  std::filesystem::path dir_;
  CDatabase db_;
};

TEST_F(Recordset, SelectBindsColumnsByPositionAndMovesThroughTheRows) {
  CCableSet rs(&db_);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\" WHERE Seria='ввг' AND Q>0 ORDER BY Q");
  ASSERT_TRUE(rs.IsOpen());
  EXPECT_EQ(rs.GetRecordCount(), 2);
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х1,5");
  EXPECT_DOUBLE_EQ(rs.m_Q, 1.5);
  EXPECT_EQ(rs.m_Count, 3);
  rs.MoveNext();
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х2,5");
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_EQ(Thrown([&] { rs.MoveNext(); }).first, AFX_SQL_ERROR_NO_DATA_FOUND);
  rs.MovePrev();
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х2,5");
  rs.MoveFirst();
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х1,5");
  rs.MovePrev();
  EXPECT_TRUE(rs.IsBOF());
  rs.SetAbsolutePosition(2);
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х2,5");
  rs.SetAbsolutePosition(-2);
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х1,5");
  rs.SetAbsolutePosition(3);
  EXPECT_TRUE(rs.IsEOF());
  rs.MoveLast();
  EXPECT_EQ(rs.m_Mark, L"ВВГ 3х2,5");
}

TEST_F(Recordset, EmptyResultIsBothBofAndEof) {
  CCableSet rs(&db_);
  rs.Open(CRecordset::snapshot, L"SELECT * FROM \"Кабели и провода\" WHERE Q=1000.000000");
  EXPECT_EQ(rs.GetRecordCount(), 0);
  EXPECT_TRUE(rs.IsBOF());
  EXPECT_TRUE(rs.IsEOF());
  rs.MoveFirst();
  EXPECT_TRUE(rs.IsEOF());
}

TEST_F(Recordset, NullColumnsReadAsEmptyValuesAndReportNull) {
  CCableSet rs(&db_);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\" WHERE Count=5");
  ASSERT_EQ(rs.GetRecordCount(), 1);
  EXPECT_EQ(rs.m_Mark, L"");
  EXPECT_TRUE(rs.IsFieldNull(&rs.m_Mark));
  EXPECT_FALSE(rs.IsFieldNull(&rs.m_Seria));
  EXPECT_DOUBLE_EQ(rs.m_Q, 7777777778.0);  // the map's replacement
  EXPECT_FALSE(rs.m_Armoured);
  CDBVariant v;
  rs.GetFieldValue(L"[Mark]", v);
  EXPECT_EQ(v.m_dwType, static_cast<DWORD>(DBVT_NULL));
  rs.GetFieldValue(static_cast<short>(3), v);
  EXPECT_EQ(v.m_dwType, static_cast<DWORD>(DBVT_LONG));
  EXPECT_EQ(v.m_lVal, 5);
  rs.GetFieldValue(L"Seria", v);
  ASSERT_EQ(v.m_dwType, static_cast<DWORD>(DBVT_STRING));
  EXPECT_EQ(*v.m_pstring, L"ВВГ");
  EXPECT_EQ(rs.GetODBCFieldCount(), 5);
}

// The driver's texts reach the user in Russian, as the system's driver words them.
TEST_F(Recordset, FailuresCarryTheDriverTextInRussianAndReturnCode) {
  CCableSet rs(&db_);
  auto [code, text] = Thrown([&] { rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Нет такой\""); });
  EXPECT_EQ(code, -1);
  EXPECT_EQ(text, L"[SQLite]нет таблицы Нет такой\n");
  EXPECT_FALSE(rs.IsOpen());

  // A map that binds more columns than the query returns.
  auto [code2, text2] = Thrown([&] { rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT Seria, Mark FROM \"Кабели и провода\""); });
  EXPECT_EQ(code2, -1);

  CDatabase missing;
  auto [code3, text3] = Thrown([&] { missing.OpenEx(Connect("Нет.mdb"), CDatabase::noOdbcDialog); });
  EXPECT_EQ(code3, -1);
  EXPECT_EQ(text3, L"[SQLite]не удалось подключиться к файлу базы данных\n");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Нет.mdb"));

  CDatabase closed;
  CCableSet onClosed(&closed);
  const auto [code4, text4] = Thrown([&] { onClosed.Open(); });
  EXPECT_EQ(code4, AFX_SQL_ERROR_CONNECT_FAIL);
  EXPECT_EQ(text4, L"Нет подключения к базе данных.\n");
}

TEST_F(Recordset, AddEditAndDeleteWriteTheTableWithParameters) {
  CCableSet rs(&db_);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\" ORDER BY Q");
  ASSERT_TRUE(rs.CanUpdate());
  rs.AddNew();
  rs.m_Seria = L"О'Нил \"Спец\"";  // quotes travel as data, not as SQL
  rs.m_Mark = L"ОН 2х4";
  rs.m_Q = 4.0;
  rs.m_Count = 2;
  EXPECT_TRUE(rs.Update());
  EXPECT_EQ(rs.GetRecordCount(), 5);

  CCableSet check(&db_);
  check.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\" WHERE Seria='о''нил \"спец\"'");
  ASSERT_EQ(check.GetRecordCount(), 1);
  EXPECT_EQ(check.m_Mark, L"ОН 2х4");
  EXPECT_TRUE(check.IsFieldNull(&check.m_Armoured));  // not set by AddNew: stays NULL

  check.Edit();
  check.m_Q = 6.0;
  check.SetFieldNull(&check.m_Mark);
  EXPECT_TRUE(check.Update());
  EXPECT_DOUBLE_EQ(check.m_Q, 6.0);
  check.Edit();
  EXPECT_FALSE(check.Update());  // nothing changed
  check.Requery();
  ASSERT_EQ(check.GetRecordCount(), 1);
  EXPECT_DOUBLE_EQ(check.m_Q, 6.0);
  EXPECT_TRUE(check.IsFieldNull(&check.m_Mark));

  check.Delete();
  EXPECT_TRUE(check.IsDeleted());
  check.MoveNext();
  EXPECT_TRUE(check.IsEOF());
  check.Requery();
  EXPECT_EQ(check.GetRecordCount(), 0);
  EXPECT_EQ(Thrown([&] { check.Update(); }).first, AFX_SQL_ERROR_ILLEGAL_MODE);
}

// Two neighbouring rows deleted: each delete counts at once, and moves in either direction step over both, as a
// walk that deletes what it passes relies on.
TEST_F(Recordset, MovesStepOverEveryDeletedRowAndDeletesCountAtOnce) {
  CCableSet rs(&db_);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\" WHERE Q>0 ORDER BY Q");
  ASSERT_EQ(rs.GetRecordCount(), 3);
  rs.MoveNext();
  ASSERT_EQ(rs.m_Mark, L"ВВГ 3х2,5");
  rs.Delete();
  EXPECT_EQ(rs.GetRecordCount(), 2);
  rs.MovePrev();
  ASSERT_EQ(rs.m_Mark, L"ВВГ 3х1,5");
  rs.Delete();
  EXPECT_EQ(rs.GetRecordCount(), 1);
  rs.MoveNext();
  EXPECT_EQ(rs.m_Mark, L"АВБбШв 4х95");
  rs.MovePrev();
  EXPECT_TRUE(rs.IsBOF());
  rs.MoveFirst();
  EXPECT_EQ(rs.m_Mark, L"АВБбШв 4х95");
  rs.SetAbsolutePosition(1);
  EXPECT_EQ(rs.m_Mark, L"АВБбШв 4х95");
  rs.Requery();
  EXPECT_EQ(rs.GetRecordCount(), 1);
}

TEST_F(Recordset, OnlySingleTableQueriesAreUpdatable) {
  CCableSet rs(&db_);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT Seria, Mark, Q, Count, Armoured FROM \"Кабели и провода\"");
  EXPECT_FALSE(rs.CanUpdate());
  EXPECT_EQ(Thrown([&] { rs.AddNew(); }).first, AFX_SQL_ERROR_RECORDSET_READONLY);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\"", CRecordset::readOnly);
  EXPECT_FALSE(rs.CanUpdate());
}

TEST_F(Recordset, LongTextsSurviveTheWideBoundary) {
  std::wstring longText;
  for (int i = 0; i < 700; ++i) longText += L"Жила𝄞";  // past one read buffer, with a character beyond U+FFFF
  CCableSet rs(&db_);
  rs.Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Кабели и провода\" WHERE Count=4");
  rs.Edit();
  rs.m_Mark = CString(longText);
  EXPECT_TRUE(rs.Update());
  EXPECT_EQ(rs.m_Mark.GetLength(), 255);  // the map reads at most 255 characters
  CString whole;
  rs.GetFieldValue(L"Mark", whole);
  EXPECT_EQ(whole.str(), longText);
}

TEST_F(Recordset, RawCallsOnTheConnectionHandleSeeTheTables) {
  // As a table check does it: the catalogue of tables, names as 8-bit text.
  SQLHSTMT st = SQL_NULL_HSTMT;
  ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db_.m_hdbc, &st)));
  ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(st, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0)));
  std::vector<std::string> names;
  while (SQL_SUCCEEDED(SQLFetch(st))) {
    char name[512] = {};
    SQLLEN length = 0;
    if (SQL_SUCCEEDED(SQLGetData(st, 3, SQL_C_CHAR, name, sizeof name, &length))) names.emplace_back(name);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, st);
  EXPECT_EQ(names, std::vector<std::string>{"Кабели и провода"});
}

TEST_F(Recordset, WithoutADatabaseTheRecordsetConnectsItself) {
  class COwnSet : public CCableSet {
   public:
    explicit COwnSet(CString connect) : CCableSet(nullptr), m_connect(std::move(connect)) {}
    CString GetDefaultConnect() override { return CString(L"ODBC;") + m_connect; }
    CString GetDefaultSQL() override { return CString(L"Кабели и провода"); }
    CString m_connect;
  };
  COwnSet rs(Connect("Cables.mdb"));
  rs.Open();
  EXPECT_EQ(rs.GetRecordCount(), 4);
  EXPECT_EQ(db_.GetConnect(), CString(L"ODBC;") + Connect("Cables.mdb"));
}

}  // namespace
