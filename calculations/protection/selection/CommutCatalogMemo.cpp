#include "calculations/protection/selection/CommutCatalogMemo.h"

#include <algorithm>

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

KVQuery CommutSeriesQuery(const CString& table, const CString& className, const CString& seria, int poles,
                          const double* aboveCurrent) {
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND Seria=? AND PolusCount=%d",
                      SqlName(table).GetString(), poles);
  query.params = {className, seria};
  if (aboveCurrent) {
    CString current;
    current.Format(L"%.17g", *aboveCurrent);
    query.strSQL += L" AND Inom>?";
    query.params.push_back(current);
  }
  query.strSQL += L" ORDER BY mark, Inom";
  return query;
}

const CommutSeriesCombinations& CCommutCatalogMemo::Combinations(CDatabase& db, const CString& table,
                                                                 const CString& className, const CString& seria,
                                                                 int poles, double unom, int netMode,
                                                                 const BOOL fixed[kCommutFixFlagCount]) {
  std::array<BOOL, kCommutFixFlagCount> flags;
  std::copy(fixed, fixed + kCommutFixFlagCount, flags.begin());
  SeriesKey key{&db, table.GetString(), className.GetString(), seria.GetString(), poles, unom, netMode, flags};
  auto it = m_series.find(key);
  if (it != m_series.end()) return it->second;
  CommutSeriesCombinations& out = m_series[key];

  CCircuitBreakerSet rs(&db);
  const KVQuery query = CommutSeriesQuery(table, className, seria, poles);
  const int opened = rs.OpenSQL(query);
  if (opened != 0 && opened != 1) return out;
  BOOL partial = FALSE;
  CPtrList* list = MakeCommutSettingsList(unom, netMode, &rs, fixed, partial, false);
  if (opened == 1) {
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) out.rowInom.push_back(rs.Inom);
  }
  if (rs.IsOpen()) rs.Close();
  for (POSITION pos = list->GetHeadPosition(); pos;)
    out.combinations.emplace_back(static_cast<CCircuitBreakerSet*>(list->GetNext(pos)));
  delete list;
  out.made = !partial;
  if (!out.made) out.combinations.clear();
  return out;
}

void CCommutCatalogMemo::Clear() {
  m_series.clear();
  m_tables.clear();
  for (auto& [key, chain] : m_curves) FreePtrList(chain);
  m_curves.clear();
}
