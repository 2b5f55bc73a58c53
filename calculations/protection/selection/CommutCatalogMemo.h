#pragma once
// The catalogue answers a device check asks again for device after device: whether a kind's table exists,
// and the curve chains of a name, band and heating state. Each is asked once per run, kept for the run, and
// dropped with it (the caller clears it at the start of a run), so a catalogue edited between runs is read
// afresh.

#include <map>
#include <string>
#include <tuple>

#include "calculations/protection/tcc/TccCurve.h"
#include "platform/mfc/Database.h"

class CCommutCatalogMemo {
 public:
  CCommutCatalogMemo() = default;
  CCommutCatalogMemo(const CCommutCatalogMemo&) = delete;
  CCommutCatalogMemo& operator=(const CCommutCatalogMemo&) = delete;
  ~CCommutCatalogMemo() { Clear(); }

  // CatalogTableExists, asked once per database and table.
  bool TableExists(CDatabase& db, const CString& table);
  // A copy of the chain GetCommutTccCurve gives (the caller releases it), looked up once per database,
  // name, band and heating state: the only values the lookup depends on.
  TccCurveRecord* Curve(CDatabase* db, const CString& name, const CString& band, const CString& heatState);
  void Clear();

 private:
  std::map<std::pair<CDatabase*, std::wstring>, bool> m_tables;
  std::map<std::tuple<CDatabase*, std::wstring, std::wstring, std::wstring>, TccCurveRecord*> m_curves;
};
