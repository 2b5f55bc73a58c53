#pragma once
// Column binders of the catalogue recordsets that write a fixed value into
// the field when the fetched column holds NULL.

#include <initializer_list>

#include "catalogue/ElemCatalogData.h"
#include "platform/mfc/Recordset.h"

inline void RFX_DoubleOr(CFieldExchange* pFX, LPCTSTR szName, double& value, double dNull) {
  RFX_Double(pFX, szName, value);
  if (pFX->m_nOperation == CFieldExchange::Fetch && pFX->m_prs->IsFieldNull(&value)) value = dNull;
}

inline void RFX_TextOr(CFieldExchange* pFX, LPCTSTR szName, CString& value, LPCTSTR szNull) {
  RFX_Text(pFX, szName, value);
  if (pFX->m_nOperation == CFieldExchange::Fetch && pFX->m_prs->IsFieldNull(&value)) value = szNull;
}

inline void RFX_BoolOr(CFieldExchange* pFX, LPCTSTR szName, BOOL& value, BOOL bNull) {
  RFX_Bool(pFX, szName, value);
  if (pFX->m_nOperation == CFieldExchange::Fetch && pFX->m_prs->IsFieldNull(&value)) value = bNull;
}

// Text columns bound in the order given, each into its field of the catalogue data.
struct TextColumn {
  const wchar_t* column;
  CString CElemCatalogData::*field;
};
inline void RFX_Texts(CFieldExchange* pFX, CElemCatalogData& data, std::initializer_list<TextColumn> columns) {
  for (const TextColumn& c : columns) RFX_Text(pFX, c.column, data.*c.field);
}

inline void RFX_IntOr(CFieldExchange* pFX, LPCTSTR szName, int& value, int nNull) {
  RFX_Int(pFX, szName, value);
  if (pFX->m_nOperation == CFieldExchange::Fetch && pFX->m_prs->IsFieldNull(&value)) value = nNull;
}

// [Factory], [Country], [Catalog], [CatalogNumber], [Standard]: the maker
// columns, in this order in every element table that has them.
inline void RFX_MakerColumns(CFieldExchange* pFX, CElemCatalogData& data) {
  RFX_Text(pFX, L"[Factory]", data.Factory);
  RFX_Text(pFX, L"[Country]", data.Country);
  RFX_Text(pFX, L"[Catalog]", data.Catalog);
  RFX_Text(pFX, L"[CatalogNumber]", data.CatalogNumber);
  RFX_Text(pFX, L"[Standard]", data.Standard);
}
