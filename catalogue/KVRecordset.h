#pragma once
// The recordset base of every catalogue table, the catalogue connections and
// the shared SQL string through which callers hand a query to a recordset.

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "catalogue/DatabaseEx.h"
#include "platform/mfc/Recordset.h"
#include "platform/mfc/String.h"

// The main catalogue ("KolvardBase.mdb"), connected at start-up.
extern CDatabaseEx g_db;
// The connection of the current-transformer recordsets.
extern CDatabaseEx g_dbMeasureTransformer;
// The SQL text of the next recordset open: callers format their query into
// it, recordsets that take their query from it return a copy.
extern CString g_strSQL;

// A text as the inside of an SQL string literal ('...'): apostrophes doubled.
// Every text formatted into a query between apostrophes goes through it.
CString SqlText(const CString& text);
// A text as the inside of a LIKE pattern that must match it literally: the
// wildcards ('%', '_', '*', '?', '#', '[') bracketed, apostrophes doubled.
CString SqlLikeText(const CString& text);
// A table name as the inside of a quoted identifier ("..."): double quotes doubled.
CString SqlName(const CString& name);

// A query with '?' markers and the texts bound to them in order: values from drawings and dialogs reach
// the catalogue this way, never inside the SQL text.
struct KVQuery {
  KVQuery() = default;
  KVQuery(CString sql, std::vector<CString> texts = {}) : strSQL(std::move(sql)), params(std::move(texts)) {}

  CString strSQL;
  std::vector<CString> params;
  // The parameters bound as numbers, by their place among params; their text there names the value (in
  // keys and logs) and is not bound.
  std::map<std::size_t, double> numbers;

  // A number parameter behind the others.
  void AddNumber(double value);
};

// True when the connected database has a table (or view) of that name; false when it is not connected.
// Table names that come from records or catalogue rows are checked with it before they go into a query.
BOOL CatalogTableExists(CDatabase& db, const CString& strTable);

class CKVRecordset : public CRecordset {
 public:
  explicit CKVRecordset(CDatabase* pDatabase = nullptr) : CRecordset(pDatabase) {}
  ~CKVRecordset() override = default;

  // FALSE at once when the database object is not connected; otherwise the
  // framework's open.
  BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, DWORD dwOptions = none) override;

  // 1: rows found; 0: no row (closed when bCloseIfEmpty); 2: the open was
  // refused or returned FALSE; any other value: the ODBC return code of a
  // database exception (for example -1; -1 too for an exception whose code
  // would read as 0 or 1). Never shows a message or throws.
  int OpenSQL(CString strSQL, BOOL bIgnored = FALSE, BOOL bCloseIfEmpty = TRUE);
  // The same with the query's parameters (the plain form opens without any).
  int OpenSQL(const KVQuery& query, BOOL bCloseIfEmpty = TRUE);

 private:
  int OpenSQL(CString strSQL, BOOL bIgnored, BOOL bCloseIfEmpty, const std::vector<CString>& params,
              const std::map<std::size_t, double>& numbers);

 public:

  // Update inside a handler: FALSE when not open, on a database exception,
  // and when Update wrote nothing.
  BOOL TryUpdate(BOOL bIgnored = FALSE, CString strIgnored = CString());
};
