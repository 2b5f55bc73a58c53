#pragma once
// The window framework offers here: CDatabase (an ODBC connection) and CDBException (the error of an ODBC call).
// Our stand-in: unixODBC's wide API; desktop-database connect strings reach SQLite through platform/access.
//
// Errors are thrown as the framework does, by pointer: catch (CDBException* e)
// { ...; e->Delete(); }. The process shares one ODBC environment, created on
// the first open (after pointing unixODBC at the project's odbcinst.ini) and
// kept until the process ends. The ODBC dialog is never shown: every open
// behaves as if noOdbcDialog were given. The connect string is passed to the
// driver manager as UTF-8 (its wide form would lose non-ASCII paths); every
// other call uses the wide API.

#include "platform/mfc/String.h"
#include "platform/win/WinDef.h"

// The ODBC handle types as OdbcApi.h (unixODBC's sqltypes.h) declares them.
typedef void* HENV;
typedef void* HDBC;
typedef void* HSTMT;
typedef signed short RETCODE;

class CDatabase;

// Codes of errors found by the framework itself rather than by the driver.
#define AFX_SQL_ERROR 1000
#define AFX_SQL_ERROR_NO_CURRENT_RECORD (AFX_SQL_ERROR + 2)
#define AFX_SQL_ERROR_NO_DATA_FOUND (AFX_SQL_ERROR + 6)
#define AFX_SQL_ERROR_ILLEGAL_MODE (AFX_SQL_ERROR + 8)
#define AFX_SQL_ERROR_RECORDSET_READONLY (AFX_SQL_ERROR + 12)
#define AFX_SQL_ERROR_FIELD_NOT_FOUND (AFX_SQL_ERROR + 17)
#define AFX_SQL_ERROR_CONNECT_FAIL (AFX_SQL_ERROR + 22)

class CDBException {
 public:
  explicit CDBException(RETCODE nRetCode = -1);
  virtual ~CDBException() = default;
  CDBException(const CDBException&) = delete;
  CDBException& operator=(const CDBException&) = delete;

  void Delete() { delete this; }
  // Fills the texts from the diagnostics of the statement, else of the connection.
  void BuildErrorString(CDatabase* pdb, HSTMT hstmt);

  RETCODE m_nRetCode;
  CString m_strError;               // the driver's messages, each ending in "\n"
  CString m_strStateNativeOrigin;   // "State:%s,Native:%ld,Origin:%s\n" per message
};

// Throws a new CDBException with the diagnostics of hstmt or of the connection;
// a code of the framework (AFX_SQL_ERROR...) gets its own text.
[[noreturn]] void AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt);

class CDatabase {
 public:
  enum DbOpenOptions {
    openExclusive = 0x0001,
    openReadOnly = 0x0002,
    useCursorLib = 0x0004,
    noOdbcDialog = 0x0008,
    forceOdbcDialog = 0x0010,
  };

  CDatabase() = default;
  virtual ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Connects with an ODBC connect string (an "ODBC;" prefix is allowed);
  // returns TRUE, or throws CDBException. An open connection is closed first.
  virtual BOOL OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions = 0);
  virtual void Close();
  BOOL IsOpen() const { return m_hdbc != nullptr; }
  // "ODBC;" and the connect string given to OpenEx.
  const CString& GetConnect() const { return m_strConnect; }
  // Runs a statement that returns no rows; throws CDBException on error.
  void ExecuteSQL(LPCTSTR lpszSQL);
  BOOL CanUpdate() const { return IsOpen() && !m_bReadOnly; }

  // Raises the exception of a failed call; the framework's classes report
  // every failure of this connection through it.
  virtual void ThrowDBException(RETCODE nRetCode, HSTMT hstmt = nullptr);

  HDBC m_hdbc = nullptr;

 protected:
  CString m_strConnect;
  BOOL m_bReadOnly = FALSE;
};
