#pragma once
// The catalogue answers a device check asks again for device after device: whether a kind's table exists,
// the curve chains of a name, band and heating state, and the setting combinations of a series. Each is asked once per run, kept for the run, and
// dropped with it (the caller clears it at the start of a run), so a catalogue edited between runs is read
// afresh.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "calculations/protection/tcc/TccCurve.h"
#include "catalogue/CircuitBreakerSet.h"
#include "catalogue/KVRecordset.h"
#include "elements/commut/CommutSettingsList.h"
#include "platform/mfc/Database.h"

// Every catalogue row of a class, series and pole count in the order a selection lists them (mark, then
// rated current), and their setting combinations in the order MakeCommutSettingsList gives them.
struct CommutSeriesCombinations {
  // False when the rows could not be read, or when a row's expansion is large enough to ask the user:
  // such a series is asked of the catalogue device by device, as without the memo.
  bool made = false;
  std::vector<double> rowInom;
  std::vector<std::unique_ptr<CCircuitBreakerSet>> combinations;
};

// The query of a series' catalogue rows (class, series, pole count), in the order a selection lists them;
// aboveCurrent, when given, keeps only the rows rated above it.
KVQuery CommutSeriesQuery(const CString& table, const CString& className, const CString& seria, int poles,
                          const double* aboveCurrent = nullptr);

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
  // The rows and combinations of the series, read and expanded once per database, table, class, series,
  // pole count, network voltage and mode, and fixing flags: the only values they depend on.
  const CommutSeriesCombinations& Combinations(CDatabase& db, const CString& table, const CString& className,
                                               const CString& seria, int poles, double unom, int netMode,
                                               const BOOL fixed[kCommutFixFlagCount]);
  void Clear();

 private:
  using SeriesKey = std::tuple<CDatabase*, std::wstring, std::wstring, std::wstring, int, double, int,
                               std::array<BOOL, kCommutFixFlagCount>>;
  std::map<SeriesKey, CommutSeriesCombinations> m_series;
  std::map<std::pair<CDatabase*, std::wstring>, bool> m_tables;
  std::map<std::tuple<CDatabase*, std::wstring, std::wstring, std::wstring>, TccCurveRecord*> m_curves;
};
