#include "catalogue/KVRecordset.h"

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

BOOL CKVRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions) {
  if (m_pDatabase && !m_pDatabase->m_hdbc) return FALSE;
  return CRecordset::Open(nOpenType, lpszSQL, dwOptions);
}

int CKVRecordset::OpenSQL(CString strSQL, BOOL, BOOL bCloseIfEmpty) {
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
    return code;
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
