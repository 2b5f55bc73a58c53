#pragma once
// The switching-device recordsets: CCommutCommonSet, the common base of the
// eight device tables, and CCircuitBreakerSet, the circuit-breaker table of
// 136 columns with the data of its long-time, short-time, instantaneous and
// residual-current trip units. Opened with "SELECT * FROM <table> ...": the
// table's columns must stand in the order of the map.

#include "catalogue/CommutCatalogData.h"
#include "catalogue/SchemeElemSet.h"
#include "catalogue/TripCatalogData.h"

class CCommutCommonSet : public CSchemeElemSet, public CCommutCommonDopCatalogData, public CCommutCommonBaseData {
 public:
  explicit CCommutCommonSet(CDatabase* pDatabase = nullptr) : CSchemeElemSet(pDatabase) {}
  ~CCommutCommonSet() override = default;
};

class CCircuitBreakerSet : public CCommutCommonSet, public CFullTripCatalogData {
 public:
  explicit CCircuitBreakerSet(CDatabase* pDatabase = nullptr);
  ~CCircuitBreakerSet() override = default;

  // NULL replacements: "Нет" for the seven trip-unit kinds, 1e-10 for [R1],
  // kCatalogUnset for the other reals; the count of poles is copied into
  // PolusCountCopy2 and PolusCountCopy1.
  void DoFieldExchange(CFieldExchange* pFX) override;
};
