#include "elements/insertion/ElemDatabase.h"

#include <algorithm>
#include <string>

#include "catalogue/ElemSet.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/OdbcApi.h"

namespace {

// The column of SQLTables' result that holds the table's name.
constexpr SQLUSMALLINT kTableNameColumn = 3;
// Longest name read, in UTF-16 units.
constexpr std::size_t kNameUnits = 512;

}  // namespace

BOOL OpenElemDatabase(const ads_name elem, CDatabaseEx* database) {
  CString file;
  GetElemString(elem, L"KVE_WHAT", 308, file);
  return OpenCatalogDatabase(file, database);
}

void CloseDatabase(CDatabase* database) {
  if (database && database->IsOpen()) database->Close();
}

int HasDbTable(CDatabase* database, const wchar_t* tableName) {
  if (!database || !database->IsOpen() || !tableName) return 0;
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, database->m_hdbc, &stmt))) return 0;
  int found = 0;
  if (SQL_SUCCEEDED(SQLTablesW(stmt, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
    const std::wstring wanted = tableName;
    char16_t buffer[kNameUnits + 1];
    while (!found && SQL_SUCCEEDED(SQLFetch(stmt))) {
      SQLLEN length = 0;
      if (!SQL_SUCCEEDED(SQLGetData(stmt, kTableNameColumn, SQL_C_WCHAR, buffer, sizeof(buffer), &length)) ||
          length == SQL_NULL_DATA)
        continue;
      const std::size_t units = length < 0 ? 0 : std::min<std::size_t>(length / sizeof(char16_t), kNameUnits);
      found = KvFromSqlWide(buffer, units) == wanted ? 1 : 0;
    }
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return found;
}
