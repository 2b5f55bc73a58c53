/*
 * Builds the query for the catalogue rows of one device class, with the kind text choosing the
 * pole column and helping to choose the comparison; on a false result the query is left untouched.
 */
#include "elements/commut/CommutCatalogQuery.h"

#include <cwchar>

namespace {

enum class PoleColumn { None, Supply, SupplyEqual, Breaker };

PoleColumn PoleColumnOf(const CString& kind) {
  for (const wchar_t* k : {kCommutKindVDT, kCommutKindInstallSwitch, kCommutKindSwitch, kCommutKindContactor,
                           kCommutKindStarter})
    if (kind == k) return PoleColumn::Supply;
  for (const wchar_t* k : {kCommutKindRelay, kCommutKindFuselink, kCommutKindFuse, kCommutKindTrip})
    if (kind == k) return PoleColumn::SupplyEqual;
  if (kind == kCommutKindBreaker) return PoleColumn::Breaker;
  return PoleColumn::None;
}

}  // namespace

bool MakeCommutCatalogQuery(CDatabase& db, const CString& strKind, const CString& strTable, const CString& strClass,
                            int nSupplyPoles, bool bPolesAsSupply, bool bSinglePole, KVQuery& query) {
  const PoleColumn column = PoleColumnOf(strKind);
  if (column == PoleColumn::None || !CatalogTableExists(db, strTable)) return false;
  // With bSinglePole a supply of 3 poles is compared as 1, but a supply of 0 stays 0.
  const int poles = bSinglePole && nSupplyPoles > 0 ? 1 : nSupplyPoles;
  const wchar_t* op = column == PoleColumn::SupplyEqual || bPolesAsSupply ? L"=" : L">=";
  const CString table = SqlName(strTable);
  // A placeholder cannot stand for a table name, so that goes into the text through SqlName while
  // the class is bound to the "?".
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND %s%s%d", table.GetString(),
                      column == PoleColumn::Breaker ? L"PolusCount" : L"SupplyPolusCnt", op, poles);
  query.params = {strClass};
  return true;
}
