#include "calculations/protection/selection/CommutCatalogMemo.h"

#include "catalogue/KVRecordset.h"

bool CCommutCatalogMemo::TableExists(CDatabase& db, const CString& table) {
  const auto key = std::make_pair(&db, std::wstring(table.GetString()));
  if (auto it = m_tables.find(key); it != m_tables.end()) return it->second;
  return m_tables[key] = CatalogTableExists(db, table);
}

TccCurveRecord* CCommutCatalogMemo::Curve(CDatabase* db, const CString& name, const CString& band,
                                          const CString& heatState) {
  const auto key = std::make_tuple(db, std::wstring(name.GetString()), std::wstring(band.GetString()),
                                   std::wstring(heatState.GetString()));
  auto it = m_curves.find(key);
  if (it == m_curves.end()) {
    CString message;
    it = m_curves.emplace(key, GetCommutTccCurve(db, name, CString(), 0.0, 0.0, band, heatState, message)).first;
  }
  TccCurveRecord* head = nullptr;
  TccCurveRecord** tail = &head;
  for (const TccCurveRecord* r = it->second; r; r = r->next) {
    *tail = new TccCurveRecord(*r);
    (*tail)->next = nullptr;
    tail = &(*tail)->next;
  }
  return head;
}

void CCommutCatalogMemo::Clear() {
  m_tables.clear();
  for (auto& [key, chain] : m_curves) FreePtrList(chain);
  m_curves.clear();
}
