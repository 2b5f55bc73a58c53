#include "catalogue/KVRecordset.h"

#include <string>
#include <string_view>

#include "platform/mfc/OdbcApi.h"
#include "shell/NumberTexts.h"

CDatabaseEx g_db;
CDatabaseEx g_dbMeasureTransformer;
CString g_strSQL;

CString SqlText(const CString& text) {
  CString out = text;
  out.Replace(L"'", L"''");
  return out;
}

CString SqlName(const CString& name) {
  CString out = name;
  out.Replace(L"\"", L"\"\"");
  return out;
}

CString SqlLikeText(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    wchar_t c = text[i];
    switch (c) {
      case L'%': case L'_': case L'*': case L'?': case L'#': case L'[':
        out += L'[';
        out += c;
        out += L']';
        break;
      case L'\'':
        out += L"''";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void KVQuery::AddNumber(double value) {
  numbers[params.size()] = value;
  params.push_back(FormatDouble(value, 6));
}

BOOL CKVRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions) {
  if (m_pDatabase && !m_pDatabase->m_hdbc) return FALSE;
  return CRecordset::Open(nOpenType, lpszSQL, dwOptions);
}

int CKVRecordset::OpenSQL(const KVQuery& query, BOOL bCloseIfEmpty) {
  const int result = OpenSQL(query.strSQL, FALSE, bCloseIfEmpty, query.params, query.numbers);
  return result;
}

int CKVRecordset::OpenSQL(CString strSQL, BOOL bIgnored, BOOL bCloseIfEmpty) {
  return OpenSQL(strSQL, bIgnored, bCloseIfEmpty, {}, {});
}

int CKVRecordset::OpenSQL(CString strSQL, BOOL, BOOL bCloseIfEmpty, const std::vector<CString>& params,
                          const std::map<std::size_t, double>& numbers) {
  m_kvParams = params;
  m_kvNumbers = numbers;
  try {
    if (IsOpen()) Close();
    if (!Open(AFX_DB_USE_DEFAULT_TYPE, strSQL, none)) return 2;
    if (GetRecordCount() == 0) {
      if (bCloseIfEmpty) Close();
      return 0;
    }
    return 1;
  } catch (CDBException* e) {
    int code = e->m_nRetCode;
    e->Delete();
    // An exception is a failed open whatever its code: a code of 0 or 1 must not read as empty or rows.
    if (IsOpen()) Close();
    return code == 0 || code == 1 ? -1 : code;
  }
}

BOOL CKVRecordset::TryUpdate(BOOL, CString) {
  if (!IsOpen()) return FALSE;
  try {
    return Update();
  } catch (CDBException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL CatalogTableExists(CDatabase& db, const CString& strTable) {
  if (!db.IsOpen() || strTable.IsEmpty()) return FALSE;
  SQLHSTMT hstmt = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.m_hdbc, &hstmt))) return FALSE;
  const std::string wanted = KvToUtf8(strTable);
  BOOL found = FALSE;
  if (SQL_SUCCEEDED(SQLTables(hstmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
    // Column 3 of the table list is the table's name.
    std::string name(1024, '\0');
    while (!found && SQL_SUCCEEDED(SQLFetch(hstmt))) {
      SQLLEN length = 0;
      if (SQL_SUCCEEDED(SQLGetData(hstmt, 3, SQL_C_CHAR, name.data(), static_cast<SQLLEN>(name.size()), &length)) &&
          length >= 0 && static_cast<std::size_t>(length) < name.size())
        found = wanted == std::string_view(name.data(), static_cast<std::size_t>(length));
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
  return found;
}
