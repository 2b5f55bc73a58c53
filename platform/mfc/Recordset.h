#pragma once
// The window framework offers here: CRecordset with CFieldExchange and the RFX_* binders, and CDBVariant.
// Our stand-in: every open fetches all rows into memory (dynaset and snapshot alike); writes are parameterised SQL.
//
// Binding: DoFieldExchange's RFX_* calls bind the result columns by position
// (the first call the first column, ...), so "SELECT *" needs the table's
// columns in the order of the map. DoFieldExchange runs after every move, so
// code after the RFX_* calls (NULL replacements, computed values) follows the
// current row. A NULL column gives an empty text, 0 or FALSE, and IsFieldNull
// TRUE. A text is cut at nMaxLength characters. Binding more columns than the
// result has, or a text that is no number to a number, throws CDBException
// (-1), as the driver would.
//
// Updates: a recordset on "SELECT * FROM <one table> [WHERE ...] [ORDER BY ...]"
// is updatable (unless opened readOnly): it keeps each row's rowid, and
// Update/Delete run INSERT, UPDATE ... WHERE rowid=? and DELETE ... WHERE
// rowid=? with parameters, writing only the fields changed since AddNew/Edit
// (or marked with SetFieldNull). Column names for writes come from the RFX_*
// names ("[Seria]"). A row added by Update is appended to the rows in memory;
// a deleted row is skipped by the moves. GetRecordCount is the number of rows
// the query returned, less deleted ones.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/mfc/Database.h"
#include "platform/mfc/String.h"
#include "platform/win/WinDef.h"

#define AFX_DB_USE_DEFAULT_TYPE (0xFFFFFFFFu)

// Value kinds of CDBVariant::m_dwType.
#define DBVT_NULL 0
#define DBVT_BOOL 1
#define DBVT_UCHAR 2
#define DBVT_SHORT 3
#define DBVT_LONG 4
#define DBVT_SINGLE 5
#define DBVT_DOUBLE 6
#define DBVT_STRING 8

class CDBVariant {
 public:
  CDBVariant() = default;
  ~CDBVariant() { Clear(); }
  CDBVariant(const CDBVariant&) = delete;
  CDBVariant& operator=(const CDBVariant&) = delete;
  void Clear();

  DWORD m_dwType = DBVT_NULL;
  union {
    BOOL m_boolVal;
    unsigned char m_chVal;
    short m_iVal;
    long m_lVal;
    float m_fltVal;
    double m_dblVal;
    CString* m_pstring;
  };
};

class CRecordset;
namespace kv_detail {
struct RecordsetRows;
struct FieldBinding;
}  // namespace kv_detail

class CFieldExchange {
 public:
  enum FieldType { noFieldType = -1, outputColumn = 0, param = 1 };
  // What DoFieldExchange is asked to do (the stand-in's own operations).
  enum Operation { Fetch, Describe, Save, Clear, Collect };

  void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }

  UINT m_nOperation;
  UINT m_nFieldType = outputColumn;
  CRecordset* m_prs;

 private:
  friend class CRecordset;
  friend void KvExchangeField(CFieldExchange* pFX, LPCTSTR szName, const kv_detail::FieldBinding& binding);
  CFieldExchange(UINT nOperation, CRecordset* prs) : m_nOperation(nOperation), m_prs(prs) {}
  int m_nField = 0;
};

void RFX_Text(CFieldExchange* pFX, LPCTSTR szName, CString& value, int nMaxLength = 255, int nColumnType = 12,
              short nScale = 0);
void RFX_Long(CFieldExchange* pFX, LPCTSTR szName, long& value);
void RFX_Int(CFieldExchange* pFX, LPCTSTR szName, int& value);
void RFX_Double(CFieldExchange* pFX, LPCTSTR szName, double& value);
void RFX_Single(CFieldExchange* pFX, LPCTSTR szName, float& value);
void RFX_Bool(CFieldExchange* pFX, LPCTSTR szName, BOOL& value);
void RFX_Byte(CFieldExchange* pFX, LPCTSTR szName, BYTE& value);

class CRecordset {
 public:
  enum OpenType { dynaset = 0, snapshot = 1, forwardOnly = 2, dynamic = 3 };
  enum OpenOptions { none = 0x0, readOnly = 0x0004, appendOnly = 0x0008, executeDirect = 0x2000 };

  explicit CRecordset(CDatabase* pDatabase = nullptr);
  virtual ~CRecordset();
  CRecordset(const CRecordset&) = delete;
  CRecordset& operator=(const CRecordset&) = delete;

  // Runs the query (lpszSQL, else GetDefaultSQL(); a bare table name means all
  // its rows) and stands on the first row. Without a database object the
  // recordset opens its own from GetDefaultConnect(). Throws CDBException.
  virtual BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, DWORD dwOptions = none);
  virtual void Close();
  BOOL IsOpen() const;
  virtual BOOL Requery();

  BOOL IsBOF() const;
  BOOL IsEOF() const;
  BOOL IsDeleted() const;
  // MoveNext at the end and MovePrev at the start throw CDBException
  // (AFX_SQL_ERROR_NO_DATA_FOUND); MoveFirst and MoveLast on no rows do nothing.
  void MoveFirst();
  void MoveNext();
  void MovePrev();
  void MoveLast();
  // 1-based; negative counts from the end; out of range gives EOF or BOF.
  void SetAbsolutePosition(long nRows);
  long GetRecordCount() const;

  BOOL IsFieldNull(void* pv) const;
  void SetFieldNull(void* pv, BOOL bNull = TRUE);
  // The current row's column by 0-based index or by name (brackets allowed).
  void GetFieldValue(short nIndex, CDBVariant& varValue);
  void GetFieldValue(LPCTSTR lpszName, CDBVariant& varValue);
  void GetFieldValue(short nIndex, CString& strValue);
  void GetFieldValue(LPCTSTR lpszName, CString& strValue);
  short GetODBCFieldCount() const;

  BOOL CanUpdate() const;
  BOOL CanAppend() const { return CanUpdate(); }
  virtual void AddNew();
  virtual void Edit();
  // TRUE when a row was written; FALSE when no field changed or no row was hit.
  virtual BOOL Update();
  virtual void Delete();
  void CancelUpdate();

  virtual CString GetDefaultConnect();
  virtual CString GetDefaultSQL();
  virtual void DoFieldExchange(CFieldExchange* pFX);
  const CString& GetSQL() const { return m_strSQL; }

  UINT m_nFields = 0;
  UINT m_nParams = 0;
  // Our stand-in's parameters: texts bound in order to the '?' markers of the SQL of every following Open
  // and Requery (the framework binds them through a param field exchange).
  std::vector<CString> m_kvParams;
  // Those of them bound as numbers, by their place, with their values.
  std::map<std::size_t, double> m_kvNumbers;
  CDatabase* m_pDatabase;
  HSTMT m_hstmt = nullptr;  // stays null: the rows are read at the open

 protected:
  UINT m_nDefaultType = snapshot;

 private:
  friend void KvExchangeField(CFieldExchange* pFX, LPCTSTR szName, const kv_detail::FieldBinding& binding);
  enum class EditMode { none, edit, addNew };

  void Execute();
  void Exchange(UINT operation);
  void Load();
  void MoveTo(long index);
  long Step(long from, int direction) const;
  [[noreturn]] void Fail(RETCODE code, HSTMT hstmt = nullptr);

  std::unique_ptr<kv_detail::RecordsetRows> m_rows;
  std::unique_ptr<CDatabase> m_ownDatabase;
  CString m_strSQL;
  UINT m_nOpenType = snapshot;
  DWORD m_dwOptions = none;
  long m_current = -1;
  EditMode m_edit = EditMode::none;
};
