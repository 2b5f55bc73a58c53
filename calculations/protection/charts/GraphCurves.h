#pragma once
// The time-current bands of a selectivity chart's devices: each device's trip time sampled at a set of
// currents for its upper and lower band edge, mapped into the chart, and the label texts of each band.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "catalogue/DatabaseEx.h"

class CCommutElemData;
struct TccCurveRecord;

// The catalogue databases of the devices of the charts worked out together, each opened once, and the curve
// chains looked up in them, each once (a chain depends on its database, name, band and heating state only);
// all released with it, at the end of the computation.
class CChartCatalogues {
 public:
  CChartCatalogues() = default;
  CChartCatalogues(const CChartCatalogues&) = delete;
  CChartCatalogues& operator=(const CChartCatalogues&) = delete;
  ~CChartCatalogues();
  // The device's catalogue database, or null when it cannot be opened.
  CDatabaseEx* Open(const ads_name elem);
  const TccCurveRecord* Chain(CDatabaseEx& db, const CCommutElemData& data, const wchar_t* side);

 private:
  using ChainKey = std::tuple<CDatabaseEx*, std::wstring, std::wstring, std::wstring>;
  using ChainEntry = std::pair<const ChainKey, TccCurveRecord*>;
  const ChainEntry& Find(CDatabaseEx& db, const CCommutElemData& data, const wchar_t* side);

  std::map<std::wstring, std::unique_ptr<CDatabaseEx>> m_open;
  std::map<ChainKey, TccCurveRecord*> m_chains;
  // The entries found last (both band edges), for the next device.
  const ChainEntry* m_last[2] = {nullptr, nullptr};
  std::size_t m_lastNext = 0;
};

// The currents a band edge is sampled at, as multiples of the base current: the regular series from 1
// up to top, with steps widening with the multiple (every 0.1 on a linear axis). Empty for a top that
// is not a finite number.
std::vector<double> RegularMultiples(double top, bool linearAxis);

// Every current one band edge of a device is sampled at, as multiples of the base current, in this order: the
// point-table abscissas of the chain (rows in amperes divided by the base), the two sides of the main
// instantaneous and of the short-time pickup (lower or upper tolerance; none for the middle curve), then the
// regular series up to top.
std::vector<double> BandAbscissas(const TccCurveRecord* chain, const CCommutElemData& data, bool lower, bool middle,
                                  double base, double top, bool linearAxis);
// The same into abscissas, whose room is kept.
void BandAbscissas(const TccCurveRecord* chain, const CCommutElemData& data, bool lower, bool middle, double base,
                   double top, bool linearAxis, std::vector<double>& abscissas);

// Recomputes both curves of every record, the chart open for write; stops at the first record whose
// device is gone, has no release at all or whose catalogue cannot be opened (the records after it keep
// their curves). Labels not placed yet go to the first point of their curve.
void CalcGraphCurves(ZT_SelectivityGraph& graph);
// The same with the catalogues of a refresh of several charts.
void CalcGraphCurves(ZT_SelectivityGraph& graph, CChartCatalogues& catalogues);
// Rebuilds the label texts of every record whose device is valid.
void MakeGraphCurveLabels(ZT_SelectivityGraph& graph);
