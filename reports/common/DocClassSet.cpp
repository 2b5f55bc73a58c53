#include "reports/common/DocClassSet.h"

#include <string>

#include "platform/mfc/MessageBox.h"

CDocClassSet::CDocClassSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) { m_nFields = 65; }

CDocClassSet::~CDocClassSet() = default;

CString CDocClassSet::GetDefaultConnect() { return g_db.GetConnect(); }

CString CDocClassSet::GetDefaultSQL() { return g_strSQL; }

void CDocClassSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", m_ClassName);
  RFX_Text(pFX, L"[DocName]", m_DocName);
  RFX_Text(pFX, L"[Description]", m_Description);
  RFX_Int(pFX, L"[startL1]", m_startL1);
  RFX_Int(pFX, L"[endL1]", m_endL1);
  RFX_Int(pFX, L"[startL1num]", m_startL1num);
  RFX_Int(pFX, L"[endL1num]", m_endL1num);
  RFX_Int(pFX, L"[startL2]", m_startL2);
  RFX_Int(pFX, L"[endL2]", m_endL2);
  RFX_Int(pFX, L"[startL2num]", m_startL2num);
  RFX_Int(pFX, L"[endL2num]", m_endL2num);
  for (int i = 0; i < kDocColumns; ++i) {
    const std::wstring n = std::to_wstring(i + 1);
    RFX_Text(pFX, (L"[DocColumn" + n + L"]").c_str(), m_DocColumn[i]);
    RFX_Int(pFX, (L"[CharCount" + n + L"]").c_str(), m_CharCount[i]);
  }
  RFX_Text(pFX, L"[DocStartColumn]", m_DocStartColumn);
  RFX_Text(pFX, L"[DocEndColumn]", m_DocEndColumn);
  RFX_Int(pFX, L"[MainRecFormat]", m_MainRecFormat);
  for (int i = 0; i < kMainRecColumns; ++i)
    RFX_Text(pFX, (L"[MainRecColumn" + std::to_wstring(i + 1) + L"]").c_str(), m_MainRecColumn[i]);
}

BOOL CDocClassSet::OpenClass(const CString& className) {
  m_kvParams = {className};
  return Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Классы документов\" WHERE ClassName=?", none);
}

BOOL CDocClassSet::OpenClassDoc(const CString& className, const CString& docName) {
  m_kvParams = {className, docName};
  return Open(AFX_DB_USE_DEFAULT_TYPE, L"SELECT * FROM \"Классы документов\" WHERE ClassName=? AND DocName=?",
              none);
}

bool CDocClassSet::IsCharCountNull(int n) const {
  if (n < 1 || n > kDocColumns) return true;
  return IsFieldNull(const_cast<int*>(&m_CharCount[n - 1])) != FALSE;
}

int CDocClassSet::CharCount(int n) const { return IsCharCountNull(n) ? 0 : m_CharCount[n - 1]; }

bool OpenDocClassRows(CDocClassSet& rows, const CString& className, const CString& docName) {
  try {
    return rows.OpenClassDoc(className, docName) != FALSE;
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Невозможно открыть таблицу \"Классы документов\" :%s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text);
    return false;
  }
}
