#include "platform/mfc/Recordset.h"

#include <charconv>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/mfc/OdbcSession.h"

namespace kv_detail {

struct Cell {
  enum Kind : unsigned char { Null, Int, Real, Text };
  Kind kind = Null;
  long long i = 0;
  double d = 0.0;
  std::wstring s;

  bool operator==(const Cell& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Int: return i == o.i;
      case Real: return d == o.d;
      case Text: return s == o.s;
      default: return true;
    }
  }
};

struct Row {
  long long rowid = 0;
  bool deleted = false;
  std::vector<Cell> cells;
};

struct FieldBinding {
  enum Kind { Text, Long, Int, Double, Single, Bool, Byte };
  Kind kind;
  void* ptr;
  int maxLength;
};

struct FieldState {
  FieldBinding binding{FieldBinding::Text, nullptr, 0};
  std::wstring name;
  bool isNull = false;
  bool forced = false;  // SetFieldNull since AddNew/Edit: write the field whatever it holds
  Cell saved;
};

struct Change {
  std::wstring column;
  Cell value;
};

struct RecordsetRows {
  std::vector<std::wstring> columns;  // result columns, without the hidden rowid
  std::vector<Row> rows;
  long live = 0;                      // rows not deleted
  std::wstring table;                 // as written in the query; empty when not updatable
  std::vector<FieldState> fields;
  std::vector<Change> changes;
};

}  // namespace kv_detail

using kv_detail::Cell;
using kv_detail::FieldBinding;
using kv_detail::FieldState;
using kv_detail::Row;

namespace {

[[noreturn]] void ThrowDriverLikeError(const wchar_t* text) {
  auto* e = new CDBException(SQL_ERROR);
  e->m_strError = CString(text) + L"\n";
  throw e;
}

bool IsIdentChar(wchar_t c) {
  return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' ||
         static_cast<std::uint32_t>(c) >= 0x80;
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Matches a keyword (ASCII letters, any case) at i, not followed by an
// identifier character.
bool Keyword(const std::wstring& s, std::size_t i, std::wstring_view word) {
  if (i + word.size() > s.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    wchar_t c = s[i + k];
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    if (c != word[k]) return false;
  }
  return i + word.size() == s.size() || !IsIdentChar(s[i + word.size()]);
}

std::size_t SkipSpaces(const std::wstring& s, std::size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// "SELECT * FROM <table> [WHERE ...|ORDER BY ...]": the table as written and
// the position just after the '*'.
bool SingleTableStar(const std::wstring& sql, std::wstring& table, std::size_t& afterStar) {
  std::size_t i = SkipSpaces(sql, 0);
  if (!Keyword(sql, i, L"SELECT")) return false;
  i = SkipSpaces(sql, i + 6);
  if (i >= sql.size() || sql[i] != L'*') return false;
  afterStar = ++i;
  i = SkipSpaces(sql, i);
  if (!Keyword(sql, i, L"FROM")) return false;
  i = SkipSpaces(sql, i + 4);
  std::size_t start = i;
  if (i < sql.size() && (sql[i] == L'"' || sql[i] == L'[')) {
    wchar_t close = sql[i] == L'"' ? L'"' : L']';
    ++i;
    for (;;) {
      if (i >= sql.size()) return false;
      if (sql[i] == close) {
        if (close == L'"' && i + 1 < sql.size() && sql[i + 1] == L'"') {
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      ++i;
    }
  } else {
    while (i < sql.size() && IsIdentChar(sql[i])) ++i;
    if (i == start) return false;
  }
  table = sql.substr(start, i - start);
  i = SkipSpaces(sql, i);
  return i == sql.size() || Keyword(sql, i, L"WHERE") || Keyword(sql, i, L"ORDER");
}

// A column name of a field exchange ("[Seria]", "Seria") as an SQL identifier.
std::wstring QuoteColumn(std::wstring_view name) {
  if (name.size() >= 2 && name.front() == L'[' && name.back() == L']') name = name.substr(1, name.size() - 2);
  std::wstring out = L"\"";
  for (wchar_t c : name) {
    out += c;
    if (c == L'"') out += L'"';
  }
  out += L'"';
  return out;
}

std::wstring Unbracket(std::wstring_view name) {
  if (name.size() >= 2 && name.front() == L'[' && name.back() == L']') name = name.substr(1, name.size() - 2);
  return std::wstring(name);
}

std::wstring RealText(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::wstring(buf, r.ptr);
}

bool ParseNumber(const std::wstring& s, double& out) {
  const wchar_t* p = s.c_str();
  while (IsSpace(*p)) ++p;
  if (!*p) return false;
  wchar_t* end = nullptr;
  out = std::wcstod(p, &end);
  if (end == p) return false;
  while (IsSpace(*end)) ++end;
  return *end == 0;
}

double CellReal(const Cell& c) {
  switch (c.kind) {
    case Cell::Int: return static_cast<double>(c.i);
    case Cell::Real: return c.d;
    case Cell::Text: {
      double d = 0;
      if (!ParseNumber(c.s, d)) ThrowDriverLikeError(L"Значение не приводится к типу поля");
      return d;
    }
    default: return 0.0;
  }
}

long long CellInt(const Cell& c) {
  if (c.kind == Cell::Int) return c.i;
  return static_cast<long long>(CellReal(c));
}

void AssignField(const FieldBinding& b, const Cell& c) {
  switch (b.kind) {
    case FieldBinding::Text: {
      std::wstring text;
      if (c.kind == Cell::Text) text = c.s;
      else if (c.kind == Cell::Int) text = std::to_wstring(c.i);
      else if (c.kind == Cell::Real) text = RealText(c.d);
      if (b.maxLength > 0 && text.size() > static_cast<std::size_t>(b.maxLength)) text.resize(b.maxLength);
      *static_cast<CString*>(b.ptr) = CString(std::move(text));
      break;
    }
    case FieldBinding::Long: *static_cast<long*>(b.ptr) = static_cast<long>(CellInt(c)); break;
    case FieldBinding::Int: *static_cast<int*>(b.ptr) = static_cast<int>(CellInt(c)); break;
    case FieldBinding::Double: *static_cast<double*>(b.ptr) = CellReal(c); break;
    case FieldBinding::Single: *static_cast<float*>(b.ptr) = static_cast<float>(CellReal(c)); break;
    case FieldBinding::Bool: *static_cast<BOOL*>(b.ptr) = CellInt(c) != 0 ? TRUE : FALSE; break;
    case FieldBinding::Byte: *static_cast<BYTE*>(b.ptr) = static_cast<BYTE>(CellInt(c)); break;
  }
}

Cell FieldCell(const FieldBinding& b) {
  Cell c;
  switch (b.kind) {
    case FieldBinding::Text: c.kind = Cell::Text; c.s = static_cast<CString*>(b.ptr)->str(); break;
    case FieldBinding::Long: c.kind = Cell::Int; c.i = *static_cast<long*>(b.ptr); break;
    case FieldBinding::Int: c.kind = Cell::Int; c.i = *static_cast<int*>(b.ptr); break;
    case FieldBinding::Double: c.kind = Cell::Real; c.d = *static_cast<double*>(b.ptr); break;
    case FieldBinding::Single: c.kind = Cell::Real; c.d = *static_cast<float*>(b.ptr); break;
    case FieldBinding::Bool: c.kind = Cell::Int; c.i = *static_cast<BOOL*>(b.ptr) ? 1 : 0; break;
    case FieldBinding::Byte: c.kind = Cell::Int; c.i = *static_cast<BYTE*>(b.ptr); break;
  }
  return c;
}

// One column of the current row, read as the column's SQL type suggests.
SQLRETURN ReadCell(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT sqlType, Cell& out) {
  SQLLEN ind = 0;
  SQLRETURN rc;
  switch (sqlType) {
    case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT: {
      long long v = 0;
      rc = SQLGetData(st, col, SQL_C_SBIGINT, &v, sizeof v, &ind);
      if (SQL_SUCCEEDED(rc) && ind != SQL_NULL_DATA) {
        out.kind = Cell::Int;
        out.i = v;
      }
      return rc;
    }
    case SQL_DOUBLE: case SQL_FLOAT: case SQL_REAL: case SQL_NUMERIC: case SQL_DECIMAL: {
      double v = 0;
      rc = SQLGetData(st, col, SQL_C_DOUBLE, &v, sizeof v, &ind);
      if (SQL_SUCCEEDED(rc) && ind != SQL_NULL_DATA) {
        out.kind = Cell::Real;
        out.d = v;
      }
      return rc;
    }
    default: break;
  }
  char16_t buf[1024];
  constexpr SQLLEN room = static_cast<SQLLEN>(sizeof buf / sizeof buf[0]) - 1;
  std::u16string text;
  for (;;) {
    rc = SQLGetData(st, col, SQL_C_WCHAR, KvSqlW(buf), sizeof buf, &ind);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return rc;
    if (ind == SQL_NULL_DATA) return rc;
    SQLLEN chars = (ind == SQL_NO_TOTAL || ind / 2 > room) ? room : ind / 2;
    text.append(buf, static_cast<std::size_t>(chars));
    if (rc != SQL_SUCCESS_WITH_INFO || chars < room) break;
  }
  out.kind = Cell::Text;
  out.s = KvFromSqlWide(text.data(), text.size());
  return SQL_SUCCESS;
}

// A statement handle freed when the scope ends.
class Statement {
 public:
  explicit Statement(SQLHDBC dbc) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_h))) m_h = SQL_NULL_HSTMT;
  }
  ~Statement() {
    if (m_h) SQLFreeHandle(SQL_HANDLE_STMT, m_h);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT get() const { return m_h; }

 private:
  SQLHSTMT m_h = SQL_NULL_HSTMT;
};

// Buffers of bound parameters: they must live until the statement has run.
struct ParamBuffers {
  std::vector<std::u16string> texts;
  std::vector<SQLLEN> lengths;
};

// Binds the values, in order, to the statement's '?' markers; the first failing return code, else SQL_SUCCESS.
SQLRETURN BindParameters(SQLHSTMT st, const std::vector<const Cell*>& values, ParamBuffers& buffers) {
  buffers.texts.assign(values.size(), {});
  buffers.lengths.assign(values.size(), 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Cell& c = *values[i];
    auto n = static_cast<SQLUSMALLINT>(i + 1);
    SQLLEN& length = buffers.lengths[i];
    SQLRETURN rc = SQL_SUCCESS;
    switch (c.kind) {
      case Cell::Null:
        length = SQL_NULL_DATA;
        rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &length);
        break;
      case Cell::Int:
        rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, const_cast<long long*>(&c.i),
                              0, &length);
        break;
      case Cell::Real:
        rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, const_cast<double*>(&c.d), 0,
                              &length);
        break;
      case Cell::Text: {
        std::u16string& text = buffers.texts[i];
        text = KvToSqlWide(c.s);
        length = static_cast<SQLLEN>(text.size() * sizeof(char16_t));
        rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, text.empty() ? 1 : text.size(), 0,
                              text.data(), length, &length);
        break;
      }
    }
    if (!SQL_SUCCEEDED(rc)) return rc;
  }
  return SQL_SUCCESS;
}

}  // namespace

// --- CDBVariant ---------------------------------------------------------------

void CDBVariant::Clear() {
  if (m_dwType == DBVT_STRING) delete m_pstring;
  m_dwType = DBVT_NULL;
}

// --- field exchange -----------------------------------------------------------

void KvExchangeField(CFieldExchange* pFX, LPCTSTR szName, const FieldBinding& binding) {
  if (pFX->m_nFieldType != CFieldExchange::outputColumn) return;
  CRecordset& rs = *pFX->m_prs;
  kv_detail::RecordsetRows& R = *rs.m_rows;
  auto k = static_cast<std::size_t>(pFX->m_nField++);
  if (R.fields.size() <= k) R.fields.resize(k + 1);
  FieldState& f = R.fields[k];
  f.binding = binding;
  if (f.name.empty() && szName) f.name = szName;
  switch (pFX->m_nOperation) {
    case CFieldExchange::Fetch: {
      const Row& row = R.rows[static_cast<std::size_t>(rs.m_current)];
      if (k >= row.cells.size()) ThrowDriverLikeError(L"Нет столбца с таким номером");
      const Cell& c = row.cells[k];
      f.isNull = c.kind == Cell::Null;
      f.forced = false;
      AssignField(binding, c);
      break;
    }
    case CFieldExchange::Clear:
      AssignField(binding, Cell{});
      f.isNull = true;
      f.forced = false;
      break;
    case CFieldExchange::Save:
      f.saved = FieldCell(binding);
      break;
    case CFieldExchange::Collect: {
      Cell now = FieldCell(binding);
      if (f.forced) {
        R.changes.push_back({f.name, f.isNull ? Cell{} : now});
      } else if (!(now == f.saved)) {
        f.isNull = false;
        R.changes.push_back({f.name, now});
      }
      break;
    }
    default: break;
  }
}

void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength, int, short) {
  KvExchangeField(pFX, szName, {FieldBinding::Text, &value, nMaxLength});
}
void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, long& value) {
  KvExchangeField(pFX, szName, {FieldBinding::Long, &value, 0});
}
void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value) {
  KvExchangeField(pFX, szName, {FieldBinding::Int, &value, 0});
}
void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value) {
  KvExchangeField(pFX, szName, {FieldBinding::Double, &value, 0});
}
void RFX_Single(CFieldExchange* pFX, LPCTSTR szName, float& value) {
  KvExchangeField(pFX, szName, {FieldBinding::Single, &value, 0});
}
void RFX_Bool(CFieldExchange* pFX, LPCTSTR szName, BOOL& value) {
  KvExchangeField(pFX, szName, {FieldBinding::Bool, &value, 0});
}
void RFX_Byte(CFieldExchange* pFX, LPCTSTR szName, BYTE& value) {
  KvExchangeField(pFX, szName, {FieldBinding::Byte, &value, 0});
}

// --- CRecordset ---------------------------------------------------------------

CRecordset::CRecordset(CDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CRecordset::~CRecordset() { Close(); }

CString CRecordset::GetDefaultConnect() { return CString(L"ODBC;"); }
CString CRecordset::GetDefaultSQL() { return CString(); }
void CRecordset::DoFieldExchange(CFieldExchange*) {}

void CRecordset::Fail(RETCODE code, HSTMT hstmt) {
  if (m_pDatabase) m_pDatabase->ThrowDBException(code, hstmt);
  AfxThrowDBException(code, m_pDatabase, hstmt);
}

BOOL CRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions) {
  Close();
  m_nOpenType = nOpenType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
  m_dwOptions = dwOptions;
  if (!m_pDatabase) {
    auto own = std::make_unique<CDatabase>();
    own->OpenEx(GetDefaultConnect(), CDatabase::noOdbcDialog);
    m_ownDatabase = std::move(own);
    m_pDatabase = m_ownDatabase.get();
  }
  if (!m_pDatabase->IsOpen()) Fail(AFX_SQL_ERROR_CONNECT_FAIL);

  CString sql = lpszSQL ? CString(lpszSQL) : GetDefaultSQL();
  std::wstring text = sql.str();
  std::size_t first = SkipSpaces(text, 0);
  if (!Keyword(text, first, L"SELECT") && first < text.size() && text[first] != L'{') {
    // A bare table name: all its rows.
    std::wstring name = text.substr(first);
    while (!name.empty() && IsSpace(name.back())) name.pop_back();
    bool quoted = !name.empty() && (name.front() == L'"' || name.front() == L'[');
    sql = CString(L"SELECT * FROM ") + CString(quoted ? name : QuoteColumn(name));
  }
  m_strSQL = sql;
  try {
    Execute();
  } catch (...) {
    Close();
    throw;
  }
  return TRUE;
}

void CRecordset::Execute() {
  auto rows = std::make_unique<kv_detail::RecordsetRows>();
  std::wstring sql = m_strSQL.str();
  std::size_t afterStar = 0;
  std::wstring table;
  bool updatable = !(m_dwOptions & readOnly) && SingleTableStar(sql, table, afterStar);

  KvOdbcCall call;
  Statement st(m_pDatabase->m_hdbc);
  if (!st.get()) Fail(SQL_ERROR);
  std::vector<Cell> params(m_kvParams.size());
  std::vector<const Cell*> paramRefs;
  for (std::size_t i = 0; i < m_kvParams.size(); ++i) {
    if (const auto number = m_kvNumbers.find(i); number != m_kvNumbers.end()) {
      params[i].kind = Cell::Real;
      params[i].d = number->second;
    } else {
      params[i].kind = Cell::Text;
      params[i].s = m_kvParams[i].str();
    }
    paramRefs.push_back(&params[i]);
  }
  ParamBuffers buffers;
  SQLRETURN rc = BindParameters(st.get(), paramRefs, buffers);
  if (!SQL_SUCCEEDED(rc)) Fail(rc, st.get());
  rc = SQL_ERROR;
  if (updatable) {
    std::u16string withRowid = KvToSqlWide(L"SELECT rowid, *" + sql.substr(afterStar));
    rc = SQLExecDirectW(st.get(), KvSqlW(withRowid.data()), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
      // A source without row ids (a view, for one): read-only.
      updatable = false;
      SQLFreeStmt(st.get(), SQL_CLOSE);
    }
  }
  if (!updatable) {
    std::u16string plain = KvToSqlWide(sql);
    rc = SQLExecDirectW(st.get(), KvSqlW(plain.data()), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) Fail(rc, st.get());
  }
  if (updatable) rows->table = table;

  SQLSMALLINT count = 0;
  SQLNumResultCols(st.get(), &count);
  const SQLSMALLINT hidden = updatable ? 1 : 0;
  std::vector<SQLSMALLINT> types;
  for (SQLSMALLINT c = 1; c <= count; ++c) {
    char16_t name[256] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeColW(st.get(), static_cast<SQLUSMALLINT>(c), KvSqlW(name), 255, &nameLength, &type, &size, &digits, &nullable);
    if (nameLength > 255) nameLength = 255;
    types.push_back(type);
    if (c > hidden) rows->columns.push_back(KvFromSqlWide(name, static_cast<std::size_t>(nameLength)));
  }
  for (;;) {
    rc = SQLFetch(st.get());
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) Fail(rc, st.get());
    Row row;
    row.cells.resize(rows->columns.size());
    for (SQLSMALLINT c = 1; c <= count; ++c) {
      Cell cell;
      rc = ReadCell(st.get(), static_cast<SQLUSMALLINT>(c), c <= hidden ? SQL_BIGINT : types[c - 1], cell);
      if (!SQL_SUCCEEDED(rc)) Fail(rc, st.get());
      if (c <= hidden) row.rowid = cell.i;
      else row.cells[static_cast<std::size_t>(c - 1 - hidden)] = std::move(cell);
    }
    rows->rows.push_back(std::move(row));
  }
  rows->live = static_cast<long>(rows->rows.size());
  // Keep what the field exchange learnt (names, bindings) across a requery.
  if (m_rows) rows->fields = std::move(m_rows->fields);
  m_rows = std::move(rows);
  m_edit = EditMode::none;
  Exchange(CFieldExchange::Describe);
  m_current = Step(-1, +1);
  Load();
}

void CRecordset::Close() {
  m_rows.reset();
  m_current = -1;
  m_edit = EditMode::none;
  if (m_ownDatabase) {
    m_ownDatabase.reset();
    m_pDatabase = nullptr;
  }
}

BOOL CRecordset::IsOpen() const { return m_rows != nullptr; }

BOOL CRecordset::Requery() {
  if (!IsOpen()) Fail(AFX_SQL_ERROR_ILLEGAL_MODE);
  Execute();
  return TRUE;
}

void CRecordset::Exchange(UINT operation) {
  CFieldExchange fx(operation, this);
  DoFieldExchange(&fx);
}

void CRecordset::Load() {
  if (!m_rows || m_current < 0 || m_current >= static_cast<long>(m_rows->rows.size())) return;
  Exchange(CFieldExchange::Fetch);
}

long CRecordset::Step(long from, int direction) const {
  const long n = m_rows ? static_cast<long>(m_rows->rows.size()) : 0;
  long i = from + direction;
  while (i >= 0 && i < n && m_rows->rows[static_cast<std::size_t>(i)].deleted) i += direction;
  return i < 0 ? -1 : (i > n ? n : i);
}

long CRecordset::GetRecordCount() const { return m_rows ? m_rows->live : 0; }

// With no live row both ends hold, except while standing on a row just deleted.
BOOL CRecordset::IsBOF() const { return !m_rows || m_current < 0 || (GetRecordCount() == 0 && !IsDeleted()); }
BOOL CRecordset::IsEOF() const {
  return !m_rows || m_current >= static_cast<long>(m_rows->rows.size()) || (GetRecordCount() == 0 && !IsDeleted());
}
BOOL CRecordset::IsDeleted() const {
  return m_rows && m_current >= 0 && m_current < static_cast<long>(m_rows->rows.size()) &&
         m_rows->rows[static_cast<std::size_t>(m_current)].deleted;
}

void CRecordset::MoveTo(long index) {
  m_edit = EditMode::none;
  m_current = index;
  Load();
}

void CRecordset::MoveFirst() {
  if (GetRecordCount() == 0) return;
  MoveTo(Step(-1, +1));
}

void CRecordset::MoveLast() {
  if (GetRecordCount() == 0) return;
  MoveTo(Step(static_cast<long>(m_rows->rows.size()), -1));
}

void CRecordset::MoveNext() {
  if (IsEOF()) Fail(AFX_SQL_ERROR_NO_DATA_FOUND);
  MoveTo(Step(m_current, +1));
}

void CRecordset::MovePrev() {
  if (IsBOF()) Fail(AFX_SQL_ERROR_NO_DATA_FOUND);
  MoveTo(Step(m_current, -1));
}

void CRecordset::SetAbsolutePosition(long nRows) {
  if (!m_rows) Fail(AFX_SQL_ERROR_ILLEGAL_MODE);
  const long n = static_cast<long>(m_rows->rows.size());
  if (nRows == 0) {
    MoveTo(-1);
    return;
  }
  const int direction = nRows > 0 ? +1 : -1;
  long i = nRows > 0 ? -1 : n;
  for (long k = 0; k < (nRows > 0 ? nRows : -nRows); ++k) {
    i = Step(i, direction);
    if (i < 0 || i >= n) break;
  }
  MoveTo(i);
}

BOOL CRecordset::IsFieldNull(void* pv) const {
  if (!m_rows) return FALSE;
  for (const FieldState& f : m_rows->fields) {
    if (f.binding.ptr == pv) return f.isNull ? TRUE : FALSE;
  }
  return FALSE;
}

void CRecordset::SetFieldNull(void* pv, BOOL bNull) {
  if (!m_rows) return;
  for (FieldState& f : m_rows->fields) {
    if (f.binding.ptr != pv) continue;
    f.isNull = bNull != FALSE;
    f.forced = true;
    if (f.isNull) AssignField(f.binding, Cell{});
  }
}

void CRecordset::GetFieldValue(short nIndex, CDBVariant& varValue) {
  varValue.Clear();
  if (IsBOF() || IsEOF() || IsDeleted()) Fail(AFX_SQL_ERROR_NO_CURRENT_RECORD);
  const Row& row = m_rows->rows[static_cast<std::size_t>(m_current)];
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= row.cells.size()) Fail(AFX_SQL_ERROR_FIELD_NOT_FOUND);
  const Cell& c = row.cells[static_cast<std::size_t>(nIndex)];
  switch (c.kind) {
    case Cell::Int: varValue.m_dwType = DBVT_LONG; varValue.m_lVal = static_cast<long>(c.i); break;
    case Cell::Real: varValue.m_dwType = DBVT_DOUBLE; varValue.m_dblVal = c.d; break;
    case Cell::Text: varValue.m_pstring = new CString(c.s); varValue.m_dwType = DBVT_STRING; break;
    default: break;
  }
}

void CRecordset::GetFieldValue(LPCTSTR lpszName, CDBVariant& varValue) {
  if (!m_rows) Fail(AFX_SQL_ERROR_NO_CURRENT_RECORD);
  CString wanted(Unbracket(lpszName ? lpszName : L""));
  for (std::size_t i = 0; i < m_rows->columns.size(); ++i) {
    if (wanted.CompareNoCase(m_rows->columns[i].c_str()) == 0) {
      GetFieldValue(static_cast<short>(i), varValue);
      return;
    }
  }
  Fail(AFX_SQL_ERROR_FIELD_NOT_FOUND);
}

namespace {

CString VariantText(const CDBVariant& v) {
  switch (v.m_dwType) {
    case DBVT_LONG: return CString(std::to_wstring(v.m_lVal));
    case DBVT_DOUBLE: return CString(RealText(v.m_dblVal));
    case DBVT_STRING: return *v.m_pstring;
    default: return CString();
  }
}

}  // namespace

void CRecordset::GetFieldValue(short nIndex, CString& strValue) {
  CDBVariant v;
  GetFieldValue(nIndex, v);
  strValue = VariantText(v);
}

void CRecordset::GetFieldValue(LPCTSTR lpszName, CString& strValue) {
  CDBVariant v;
  GetFieldValue(lpszName, v);
  strValue = VariantText(v);
}

short CRecordset::GetODBCFieldCount() const {
  return m_rows ? static_cast<short>(m_rows->columns.size()) : 0;
}

BOOL CRecordset::CanUpdate() const {
  return m_rows && !m_rows->table.empty() && m_pDatabase && m_pDatabase->CanUpdate();
}

void CRecordset::AddNew() {
  if (!CanUpdate()) Fail(AFX_SQL_ERROR_RECORDSET_READONLY);
  Exchange(CFieldExchange::Clear);
  Exchange(CFieldExchange::Save);
  m_edit = EditMode::addNew;
}

void CRecordset::Edit() {
  if (!CanUpdate()) Fail(AFX_SQL_ERROR_RECORDSET_READONLY);
  if (IsBOF() || IsEOF() || IsDeleted()) Fail(AFX_SQL_ERROR_NO_CURRENT_RECORD);
  for (FieldState& f : m_rows->fields) f.forced = false;
  Exchange(CFieldExchange::Save);
  m_edit = EditMode::edit;
}

void CRecordset::CancelUpdate() {
  m_edit = EditMode::none;
  Load();
}

namespace {

// Runs sql with the values as parameters; the number of rows it changed.
SQLLEN ExecuteWithParameters(CDatabase* db, const std::wstring& sql, const std::vector<const Cell*>& values,
                             void (*fail)(CDatabase*, SQLRETURN, SQLHSTMT)) {
  Statement st(db->m_hdbc);
  if (!st.get()) fail(db, SQL_ERROR, nullptr);
  ParamBuffers buffers;
  if (SQLRETURN rc = BindParameters(st.get(), values, buffers); !SQL_SUCCEEDED(rc)) fail(db, rc, st.get());
  std::u16string text = KvToSqlWide(sql);
  SQLRETURN rc = SQLExecDirectW(st.get(), KvSqlW(text.data()), SQL_NTS);
  if (rc == SQL_NO_DATA) return 0;
  if (!SQL_SUCCEEDED(rc)) fail(db, rc, st.get());
  SQLLEN changed = 0;
  SQLRowCount(st.get(), &changed);
  return changed;
}

void FailOn(CDatabase* db, SQLRETURN rc, SQLHSTMT st) {
  db->ThrowDBException(rc, st);
  AfxThrowDBException(rc, db, st);
}

}  // namespace

BOOL CRecordset::Update() {
  if (m_edit == EditMode::none || !m_rows) Fail(AFX_SQL_ERROR_ILLEGAL_MODE);
  m_rows->changes.clear();
  Exchange(CFieldExchange::Collect);
  const EditMode mode = m_edit;
  std::vector<kv_detail::Change> changes = std::move(m_rows->changes);
  if (changes.empty()) {
    CancelUpdate();
    return FALSE;
  }
  KvOdbcCall call;
  std::vector<const Cell*> values;
  std::wstring sql;
  if (mode == EditMode::addNew) {
    std::wstring names, marks;
    for (const auto& ch : changes) {
      if (!names.empty()) {
        names += L", ";
        marks += L", ";
      }
      names += QuoteColumn(ch.column);
      marks += L"?";
      values.push_back(&ch.value);
    }
    sql = L"INSERT INTO " + m_rows->table + L" (" + names + L") VALUES (" + marks + L")";
  } else {
    for (const auto& ch : changes) {
      sql += sql.empty() ? L"UPDATE " + m_rows->table + L" SET " : L", ";
      sql += QuoteColumn(ch.column) + L" = ?";
      values.push_back(&ch.value);
    }
    sql += L" WHERE rowid = ?";
  }
  Cell rowid;
  rowid.kind = Cell::Int;
  if (mode == EditMode::edit) {
    rowid.i = m_rows->rows[static_cast<std::size_t>(m_current)].rowid;
    values.push_back(&rowid);
  }
  SQLLEN changed = ExecuteWithParameters(m_pDatabase, sql, values, FailOn);
  m_edit = EditMode::none;

  // Read the written row back, so that the rows in memory show what the table holds.
  if (mode == EditMode::addNew) {
    Statement st(m_pDatabase->m_hdbc);
    std::u16string q = KvToSqlWide(L"SELECT last_insert_rowid()");
    long long id = 0;
    SQLLEN ind = 0;
    if (SQL_SUCCEEDED(SQLExecDirectW(st.get(), KvSqlW(q.data()), SQL_NTS)) &&
        SQL_SUCCEEDED(SQLFetch(st.get())) &&
        SQL_SUCCEEDED(SQLGetData(st.get(), 1, SQL_C_SBIGINT, &id, sizeof id, &ind))) {
      rowid.i = id;
    }
  }
  {
    Statement st(m_pDatabase->m_hdbc);
    std::u16string q = KvToSqlWide(L"SELECT rowid, * FROM " + m_rows->table + L" WHERE rowid = " + std::to_wstring(rowid.i));
    SQLRETURN rc = SQLExecDirectW(st.get(), KvSqlW(q.data()), SQL_NTS);
    Row row;
    row.rowid = rowid.i;
    bool found = false;
    if (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(SQLFetch(st.get()))) {
      SQLSMALLINT count = 0;
      SQLNumResultCols(st.get(), &count);
      for (SQLSMALLINT c = 2; c <= count; ++c) {
        char16_t name[8];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(st.get(), static_cast<SQLUSMALLINT>(c), KvSqlW(name), 8, &nameLength, &type, &size, &digits, &nullable);
        Cell cell;
        ReadCell(st.get(), static_cast<SQLUSMALLINT>(c), type, cell);
        row.cells.push_back(std::move(cell));
      }
      found = true;
    }
    if (mode == EditMode::addNew) {
      if (found) {
        m_rows->rows.push_back(std::move(row));
        ++m_rows->live;
      }
    } else if (found) {
      m_rows->rows[static_cast<std::size_t>(m_current)] = std::move(row);
    } else {
      m_rows->rows[static_cast<std::size_t>(m_current)].deleted = true;
      --m_rows->live;
    }
  }
  Load();
  return changed > 0 ? TRUE : FALSE;
}

void CRecordset::Delete() {
  if (!CanUpdate()) Fail(AFX_SQL_ERROR_RECORDSET_READONLY);
  if (IsBOF() || IsEOF() || IsDeleted()) Fail(AFX_SQL_ERROR_NO_CURRENT_RECORD);
  KvOdbcCall call;
  Row& row = m_rows->rows[static_cast<std::size_t>(m_current)];
  Cell rowid;
  rowid.kind = Cell::Int;
  rowid.i = row.rowid;
  ExecuteWithParameters(m_pDatabase, L"DELETE FROM " + m_rows->table + L" WHERE rowid = ?", {&rowid}, FailOn);
  row.deleted = true;
  --m_rows->live;
  m_edit = EditMode::none;
}
