#include "connections/data/LineCatalogMatch.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/TextSplitting.h"

namespace {

// The nominal voltage a supply's network gives its lines: phase-to-phase for modes 1, 11 and 21, and for
// mode 0 with more than one phase on a line that is not single-core; the phase voltage otherwise.
double SupplyUnom(const ElemSupply& s, bool bSingleCore) {
  const int mode = s.NetMode;
  if (mode == 1 || mode == 11 || mode == 21) return s.UnomPhase;
  if (mode == 0 && !bSingleCore && s.PhaseCount() > 1) return s.UnomPhase;
  return s.Unom1;
}

}  // namespace

LineCoreCounts CountCatalogCores(const ElemSupply& supply, bool bSingleCore, int nPenPlacement, int nNPlacement,
                                 int nPePlacement) {
  LineCoreCounts c;
  if (bSingleCore) {
    c.Count = 1;
    return c;
  }
  c.Count = supply.PhaseCount();
  const std::pair<unsigned char, int> conductors[] = {
      {supply.PolusFlags[3], nPenPlacement}, {supply.PolusFlags[4], nNPlacement}, {supply.PolusFlags[5], nPePlacement}};
  for (const auto& [present, placement] : conductors) {
    if (!present) continue;
    c.Count += placement == 0;
    c.Count1 += placement == 1;
    c.Count2 += placement == 2;
  }
  return c;
}

CString MakeLineCatalogFilter(const LineFilterInput& in) {
  const LineCoreCounts c =
      CountCatalogCores(in.Supply, in.SingleCore, in.PenPlacement, in.NPlacement, in.PePlacement);
  const wchar_t* column = in.Kind == kLepKindLine ? L"Unom" : in.Supply.NetMode > 20 ? L"ConstUnom" : L"VarUnom";
  const double unom = SupplyUnom(in.Supply, in.SingleCore);
  const bool sheath = in.PenPlacement == 10 || in.PePlacement == 10;
  const CString table = SqlName(in.CatalogTable);
  CString filter;
  if (in.CoresByPoles && !sheath) {
    filter.Format(L"SELECT * FROM \"%s\" WHERE Count=%d AND Count1=%d AND Count2=%d AND %s>=%f", table.GetString(),
                  c.Count, c.Count1, c.Count2, column, unom);
  } else if (in.CoresByPoles) {
    filter.Format(L"SELECT * FROM \"%s\" WHERE (Count=%d AND Count1=%d AND Count2=%d) AND (CoverNat='%s' OR "
                  L"CoverNat='%s' OR CoverNat='%s') AND %s>=%f",
                  table.GetString(), c.Count, c.Count1, c.Count2, L"Алюминий", L"Медь", L"Свинец", column, unom);
  } else if (!sheath) {
    filter.Format(L"SELECT * FROM \"%s\" WHERE Count>=%d AND Count1>=%d AND Count2>=%d AND %s>=%f", table.GetString(),
                  c.Count, c.Count1, c.Count2, column, unom);
  } else {
    filter.Format(L"SELECT * FROM \"%s\" WHERE (Count>=%d AND Count1>=%d AND Count2>=%d) AND (CoverNat='%s' OR "
                  L"CoverNat='%s' OR CoverNat='%s') AND %s>=%f",
                  table.GetString(), c.Count, c.Count1, c.Count2, L"Алюминий", L"Медь", L"Свинец", column, unom);
  }
  return filter;
}

CString ChooseNormDoc(const CString& strList, const CString& strChosen) {
  resbuf* items = SplitString(strList, L',');
  CString first;
  bool found = false;
  for (resbuf* rb = items; rb && !found; rb = rb->rbnext) {
    if (first.IsEmpty() && rb == items) first = rb->resval.rstring;
    found = strChosen == rb->resval.rstring;
  }
  FreeRb(items);
  return found ? strChosen : first;
}

KVQuery LineSeriesQuery(const CString& strFilter, const CString& strSeria) {
  return KVQuery{strFilter + L" AND Seria=?", {strSeria}};
}
