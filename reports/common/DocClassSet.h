#pragma once
// One row of the catalogue table "Классы документов": a template of a report's document class with the page
// layout of a workbook template and the worksheet columns of the report's fields. The columns bind by
// position ("SELECT *"), so the table keeps exactly this order of 65 columns.

#include "catalogue/KVRecordset.h"

class CDocClassSet : public CKVRecordset {
 public:
  static constexpr int kDocColumns = 20;
  static constexpr int kMainRecColumns = 11;

  explicit CDocClassSet(CDatabase* pDatabase);
  ~CDocClassSet() override;

  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  // The rows of the class; the row of the class and template. Values go as parameters. As Open: FALSE when
  // the catalogue is not connected, a CDBException* thrown on a database error.
  BOOL OpenClass(const CString& className);
  BOOL OpenClassDoc(const CString& className, const CString& docName);

  // The wrap width of report field n (1 to 20); 0 when its CharCount is NULL, so the field never wraps.
  // A CharCount of 0 is a width of 0, not NULL.
  int CharCount(int n) const;
  bool IsCharCountNull(int n) const;

  CString m_ClassName;
  CString m_DocName;
  CString m_Description;
  int m_startL1 = 0;
  int m_endL1 = 0;
  int m_startL1num = 0;
  int m_endL1num = 0;
  int m_startL2 = 0;
  int m_endL2 = 0;
  int m_startL2num = 0;
  int m_endL2num = 0;
  CString m_DocColumn[kDocColumns];  // [n - 1]: the worksheet column of report field n
  int m_CharCount[kDocColumns] = {};
  CString m_DocStartColumn;
  CString m_DocEndColumn;
  int m_MainRecFormat = 0;
  CString m_MainRecColumn[kMainRecColumns];  // [n - 1]: MainRecColumn n
};

// Opens the rows of the class and template; false when the catalogue is not connected or, after telling
// the user ("Невозможно открыть таблицу \"Классы документов\" :…"), on a database error.
bool OpenDocClassRows(CDocClassSet& rows, const CString& className, const CString& docName);
