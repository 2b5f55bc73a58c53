/*
 * Opens a database through ODBC, runs statements on it and turns failures into CDBException
 * objects. Text crosses the boundary as UTF-16, except the connect string, which goes as UTF-8.
 * ODBC work runs under a KvOdbcCall, which switches the thread to a UTF-8 locale for its lifetime.
 * The process shares one environment, and each open CDatabase holds one connection in it.
 * Diagnostics belong to a handle, so they are read before that handle is freed.
 */
#include "platform/mfc/Database.h"

#include <cstdint>

#include "platform/access/AccessDriver.h"
#include "platform/access/DriverMessages.h"
#include "platform/mfc/OdbcSession.h"

// --- text at the ODBC boundary ------------------------------------------------

std::u16string KvToSqlWide(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    // A code point above 0xFFFF becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
    // gives 0xD83D and 0xDE00. Lone surrogates and values past 0x10FFFF have no valid form and
    // become U+FFFD.
    if (c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::wstring KvFromSqlWide(const char16_t* text, std::size_t length) {
  std::wstring out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    std::uint32_t c = text[i];
    // The bound on i + 1 keeps a high surrogate at the very end from reading past the text; it
    // then becomes U+FFFD like other unpaired halves.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

// --- session ------------------------------------------------------------------

namespace {

// Tries the names once and keeps the first locale that exists, or null. Only character handling
// comes from it; the other categories, number format among them, are those of the C locale.
locale_t Utf8Locale() {
  static locale_t loc = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
    }
    return static_cast<locale_t>(nullptr);
  }();
  return loc;
}

}  // namespace

// uselocale affects the calling thread alone and returns the former locale for the destructor to
// restore. A null m_old means nothing was switched.
KvOdbcCall::KvOdbcCall() : m_old(nullptr) {
  if (locale_t l = Utf8Locale()) m_old = uselocale(l);
}

KvOdbcCall::~KvOdbcCall() {
  if (m_old) uselocale(m_old);
}

SQLHENV KvOdbcEnvironment() {
  // Kept for the life of the process: connections of module-wide objects may
  // outlive any owner that could free it.
  static SQLHENV env = [] {
    KvUseProjectOdbcDrivers();
    KvOdbcCall call;
    SQLHENV h = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) return SQLHENV{SQL_NULL_HENV};
    // ODBC wants the version declared before a connection is allocated from the environment.
    SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return h;
  }();
  return env;
}

// --- CDBException -------------------------------------------------------------

CDBException::CDBException(RETCODE nRetCode) : m_nRetCode(nRetCode) {}

// Prefers the statement's diagnostics and falls back to the connection. Records are numbered from
// 1 and read until a call fails; with neither handle the strings stay empty.
void CDBException::BuildErrorString(CDatabase* pdb, HSTMT hstmt) {
  SQLSMALLINT type = SQL_HANDLE_STMT;
  SQLHANDLE handle = hstmt;
  if (!handle && pdb) {
    type = SQL_HANDLE_DBC;
    handle = pdb->m_hdbc;
  }
  if (!handle) return;
  KvOdbcCall call;
  for (SQLSMALLINT rec = 1;; ++rec) {
    char16_t state[6] = {};
    char16_t message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(type, handle, rec, KvSqlW(state), &native, KvSqlW(message), SQL_MAX_MESSAGE_LENGTH, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    // The reported length is that of the full message even when the buffer cut it short.
    if (length > SQL_MAX_MESSAGE_LENGTH) length = SQL_MAX_MESSAGE_LENGTH;
    m_strError += CString(KvDriverMessage(KvFromSqlWide(message, static_cast<std::size_t>(length))).c_str());
    m_strError += L"\n";
    CString line;
    line.Format(L"State:%s,Native:%ld,Origin:%s\n", CString(KvFromSqlWide(state, 5)).GetString(),
                static_cast<long>(native), L"[unixODBC]");
    m_strStateNativeOrigin += line;
  }
}

namespace {

const wchar_t* FrameworkErrorText(RETCODE code) {
  switch (code) {
    case AFX_SQL_ERROR_NO_CURRENT_RECORD: return L"Нет текущей записи.";
    case AFX_SQL_ERROR_NO_DATA_FOUND: return L"Попытка перейти за конец или начало данных.";
    case AFX_SQL_ERROR_ILLEGAL_MODE: return L"Update или Delete вызван без AddNew или Edit.";
    case AFX_SQL_ERROR_RECORDSET_READONLY: return L"Набор записей доступен только для чтения.";
    case AFX_SQL_ERROR_FIELD_NOT_FOUND: return L"Поле не найдено.";
    case AFX_SQL_ERROR_CONNECT_FAIL: return L"Нет подключения к базе данных.";
    default: return nullptr;
  }
}

}  // namespace

// Throws a pointer to a heap object, as MFC does, so handlers must catch CDBException* and take
// charge of deleting it. Codes without a text of their own use the ODBC diagnostics.
void AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt) {
  auto* e = new CDBException(nRetCode);
  if (const wchar_t* text = FrameworkErrorText(nRetCode)) {
    e->m_strError = CString(text) + L"\n";
  } else {
    e->BuildErrorString(pdb, hstmt);
    if (e->m_strError.IsEmpty()) e->m_strError = L"Ошибка вызова ODBC.\n";
  }
  throw e;
}

// --- CDatabase ----------------------------------------------------------------

CDatabase::~CDatabase() { Close(); }

void CDatabase::ThrowDBException(RETCODE nRetCode, HSTMT hstmt) { AfxThrowDBException(nRetCode, this, hstmt); }

// An open connection is closed first, so a failed open leaves none. The "ODBC;" prefix is optional
// and its case is ignored; m_strConnect gets it back in front of the unmapped string.
BOOL CDatabase::OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions) {
  Close();
  CString connect = lpszConnectString ? lpszConnectString : L"";
  if (connect.Left(5).CompareNoCase(L"ODBC;") == 0) connect = connect.Mid(5);
  std::string mapped = KvMapAccessConnect(KvToUtf8(connect));

  SQLHENV env = KvOdbcEnvironment();
  if (!env) AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, this, nullptr);
  KvOdbcCall call;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  if (!SQL_SUCCEEDED(rc)) AfxThrowDBException(rc, this, nullptr);
  SQLSMALLINT outLength = 0;
  // The one narrow call: unixODBC turns a wide connect string into bytes
  // before it has set up the connection's character conversion, which loses
  // every non-ASCII character of a path. UTF-8 is what the driver takes.
  rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(mapped.data()), SQL_NTS, nullptr, 0, &outLength,
                        SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    m_hdbc = dbc;  // for the diagnostics
    auto* e = new CDBException(rc);
    e->BuildErrorString(this, nullptr);
    if (e->m_strError.IsEmpty()) e->m_strError = L"Не удалось подключиться к базе данных.\n";
    // Cleared before the throw, so that Close does not disconnect and free this handle a second
    // time.
    m_hdbc = nullptr;
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    throw e;
  }
  m_hdbc = dbc;
  m_strConnect = CString(L"ODBC;") + connect;
  m_bReadOnly = (dwOptions & openReadOnly) ? TRUE : FALSE;
  return TRUE;
}

// May be called repeatedly. ODBC requires the disconnect before the handle is freed.
void CDatabase::Close() {
  if (!m_hdbc) return;
  KvOdbcCall call;
  SQLDisconnect(m_hdbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
  m_hdbc = nullptr;
  m_strConnect.Empty();
}

void CDatabase::ExecuteSQL(LPCTSTR lpszSQL) {
  if (!m_hdbc) ThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL);
  KvOdbcCall call;
  SQLHSTMT st = SQL_NULL_HSTMT;
  SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &st);
  if (!SQL_SUCCEEDED(rc)) ThrowDBException(rc);
  std::u16string sql = KvToSqlWide(lpszSQL ? lpszSQL : L"");
  rc = SQLExecDirectW(st, KvSqlW(sql.data()), SQL_NTS);
  // SQL_NO_DATA is no failure: ODBC 3 returns it for an update or delete that touched no rows.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    // The exception must be built while the statement still exists, so the handle is freed only on
    // the way out.
    try {
      ThrowDBException(rc, st);
    } catch (...) {
      SQLFreeHandle(SQL_HANDLE_STMT, st);
      throw;
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, st);
}
