#pragma once
// A connection against the line catalogue: the query condition of the lines that fit its poles and network
// (the four forms of MakeCatalogFilter), and the re-match that finds the first catalogue row agreeing
// with the connection's values and copies the catalogue values back in. Values from the drawing reach the
// query as parameters; a table name is used only when the catalogue has such a table.
//
// The operations take the connection data as a template argument: any class with the element, scheme and
// connection catalogue data and the connection's fields of those names (CConnectionElemData).

#include <functional>
#include <memory>

#include "catalogue/BaseLepSet.h"
#include "catalogue/ElemSupply.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/MetalwareSets.h"
#include "platform/mfc/String.h"


// Cores a line needs: main, first additional, second additional.
struct LineCoreCounts {
  int Count = 0, Count1 = 0, Count2 = 0;
};

// Phases plus the PEN, N and PE poles of the supply whose placement is 0 (main cores); placement 1 and 2
// count in the additional cores; any other placement (sheath, armour, separate) needs no core.
LineCoreCounts CountCatalogCores(const ElemSupply& supply, bool bSingleCore, int nPenPlacement, int nNPlacement,
                                 int nPePlacement);

// The fields of the connection the filter reads.
struct LineFilterInput {
  CString Kind, CatalogTable;
  ElemSupply Supply;  // the current input
  bool SingleCore = false, CoresByPoles = true;
  int PenPlacement = 0, NPlacement = 0, PePlacement = 0;
};
CString MakeLineCatalogFilter(const LineFilterInput& in);

// Which fields a re-match takes freely from the catalogue (group mark П) instead of comparing them.
struct LineCatalogStates {
  bool ClassName = false, Seria = false, Unom = false, ConductNat = false;
  bool Count = false, Count1 = false, Count2 = false, Q = false, Q1 = false, Q2 = false, ScreenQ = false;
  bool Mark = false, DocIDop = false, DocIShort = false, IDop = false;
  bool IzolH = false, ScreenNat = false, ScreenShortTDop = false, ScreenShort1sIDop = false, ArmorNat = false;
};

// The chosen document when it is an item of the comma-separated list, else the list's first item.
CString ChooseNormDoc(const CString& strList, const CString& strChosen);

template <class Data>
LineFilterInput LineFilterInputOf(const Data& d) {
  LineFilterInput in;
  in.Kind = d.Kind;
  in.CatalogTable = d.CatalogTable;
  in.Supply = d.CurInputSupply();
  in.SingleCore = d.SingleCore != FALSE;
  in.CoresByPoles = d.CoresByPoles != FALSE;
  in.PenPlacement = d.PenPlacement;
  in.NPlacement = d.NPlacement;
  in.PePlacement = d.PePlacement;
  return in;
}

// The query condition into d.CatalogFilter.
template <class Data>
void MakeCatalogFilter(Data& d) {
  d.CatalogFilter = MakeLineCatalogFilter(LineFilterInputOf(d));
}

// Lines and cable products: every compared field equal, or free.
template <class Data>
bool IsLineCatalogEqual(const Data& d, const CBaseLepSet& rs, const LineCatalogStates& s) {
  const CString& kind = d.Kind;
  if (kind != kLepKindLine && kind != kLepKindCable) return false;
  auto same = [](bool free, const auto& a, const auto& b) { return free || a == b; };
  return same(s.ClassName, d.ClassName, rs.ClassName) && same(s.Seria, d.Seria, rs.Seria) &&
         (s.Unom || (d.VarUnom == rs.VarUnom && d.ConstUnom == rs.ConstUnom)) &&
         same(s.ConductNat, d.ConductNat, rs.ConductNat) && same(s.Count, d.Count, rs.Count) &&
         same(s.Count1, d.Count1, rs.Count1) && same(s.Count2, d.Count2, rs.Count2) && same(s.Q, d.Q, rs.Q) &&
         same(s.Q1, d.Q1, rs.Q1) && same(s.Q2, d.Q2, rs.Q2) && same(s.ScreenQ, d.ScreenQ, rs.ScreenQ) &&
         (kind != kLepKindCable || same(s.Mark, d.Mark, rs.Mark));
}

// Copies a matching line or cable row in: free fields from the row, the resistances, sheath, screen,
// armour and loop values always.
template <class Data>
void ReadLineCatalogRecord(Data& d, const CBaseLepSet& rs, const LineCatalogStates& s) {
  if (s.ClassName) d.ClassName = rs.ClassName;
  if (s.Seria) d.Seria = rs.Seria;
  if (s.Mark) d.Mark = rs.Mark;
  if (s.Unom) d.VarUnom = rs.VarUnom, d.ConstUnom = rs.ConstUnom, d.Unom = rs.Unom;
  if (s.ConductNat) d.ConductNat = rs.ConductNat;
  if (s.Count) d.Count = rs.Count;
  if (s.Count1) d.Count1 = rs.Count1;
  if (s.Count2) d.Count2 = rs.Count2;
  if (s.Q) d.Q = rs.Q;
  if (s.Q1) d.Q1 = rs.Q1;
  if (s.Q2) d.Q2 = rs.Q2;
  if (s.DocIDop) d.DocIDop = ChooseNormDoc(rs.IDopNormDocList, d.DocIDop);
  if (s.IDop) d.IDop = rs.IDop;
  if (s.DocIShort) d.DocIShort = ChooseNormDoc(rs.TShort1sIDopNormDocList, d.DocIShort);
  d.RC20 = rs.RC20, d.RC20_1 = rs.RC20_1, d.RC20_2 = rs.RC20_2;
  d.CConnectionDopCatalogData::X = rs.CConnectionDopCatalogData::X;
  d.CoverDmin = rs.CoverDmin, d.CoverH = rs.CoverH, d.CoverRC20 = rs.CoverRC20, d.CoverX = rs.CoverX;
  if (s.IzolH) d.IzolH = rs.IzolH;
  if (s.ScreenNat) d.ScreenNat = rs.ScreenNat;
  if (s.ScreenShortTDop) d.ScreenShortTDop = rs.ScreenShortTDop;
  if (s.ScreenShort1sIDop) d.ScreenShort1sIDop = rs.ScreenShort1sIDop;
  if (s.ScreenQ) d.ScreenQ = rs.ScreenQ;
  d.ScreenDmin = rs.ScreenDmin, d.ScreenH = rs.ScreenH, d.ScreenRC20 = rs.ScreenRC20, d.ScreenX = rs.ScreenX;
  if (s.ArmorNat) d.ArmorNat = rs.ArmorNat;
  d.ArmorH = rs.ArmorH, d.ArmorDmin = rs.ArmorDmin, d.ArmorRC20 = rs.ArmorRC20, d.ArmorX = rs.ArmorX;
  d.X50 = rs.X50;
  d.R_X_TblName = rs.R_X_TblName;
  d.LoopX = rs.LoopX, d.LoopZ = rs.LoopZ, d.LoopX1 = rs.LoopX1, d.LoopZ1 = rs.LoopZ1;
  d.LoopX2 = rs.LoopX2, d.LoopZ2 = rs.LoopZ2, d.LoopCoverX = rs.LoopCoverX, d.LoopCoverZ = rs.LoopCoverZ;
  d.LoopScreenX = rs.LoopScreenX, d.LoopScreenZ = rs.LoopScreenZ, d.LoopArmorX = rs.LoopArmorX;
  d.LoopArmorZ = rs.LoopArmorZ;
  d.WeightValue = rs.WeightValue;
  d.BendingRadius = rs.BendingRadius;
}

// The scheme-element comparison and copy of the insertion level that a busbar is matched by; without
// them every row passes and nothing is copied at that level.
struct LineSchemeLevel {
  std::function<bool(const CSchemeElemSet&)> IsEqual;
  std::function<void(const CSchemeElemSet&)> Copy;
};

// A matching busbar row in: the insertion level's copy, then the resistance from [R1] and the section;
// reactance and loop reactance empty.
template <class Data>
void ReadBusbarRecord(Data& d, const CEltechwareFlatsSet& rs, const LineSchemeLevel& scheme) {
  if (scheme.Copy) scheme.Copy(rs);
  d.RC20 = rs.CSchemeElemCatalogData::R;
  d.Q = rs.Q;
  d.X50 = 1e-10;
  d.LoopX = 1e-10;
}

// The query of the connection's series under its filter: "<filter> AND Seria=?".
KVQuery LineSeriesQuery(const CString& strFilter, const CString& strSeria);

// True when a catalogue row agrees with the connection (its values then taken in as the states say) or
// the connection has no catalogue; false when no row agrees, the table is not in the catalogue of db or
// the kind has no catalogue table. Lines and cable products are compared by their own fields, busbars by
// the insertion level's comparison, strips and rods by class and mark (their element catalogue data is
// taken in).
template <class Data>
bool RefreshCatalogData(Data& d, CDatabase& db, const LineCatalogStates& states, const LineSchemeLevel& scheme = {}) {
  if (d.CatalogTable == kNoCatalogAccess) return true;
  const bool busbar = d.Kind == kLepKindBusbar;
  const bool metal = d.Kind == kMetalwareKindFlats || d.Kind == kMetalwareKindStick;
  if (!busbar && !metal && d.Kind != kLepKindLine && d.Kind != kLepKindCable) return false;
  if (!CatalogTableExists(db, d.CatalogTable)) return false;
  const KVQuery all{L"SELECT * FROM \"" + SqlName(d.CatalogTable) + L"\"", {}};
  bool found = false;
  if (busbar) {
    CEltechwareFlatsSet rs(&db);
    if (rs.OpenSQL(all) == 1) {
      for (; !rs.IsEOF() && !found; rs.MoveNext()) {
        if (scheme.IsEqual && !scheme.IsEqual(rs)) continue;
        ReadBusbarRecord(d, rs, scheme);
        found = true;
      }
    }
    if (rs.IsOpen()) rs.Close();
    return found;
  }
  if (metal) {
    std::unique_ptr<CElemSet> rs = MakeMetalwareSet(d.Kind, &db);
    if (rs->OpenSQL(all) == 1) {
      for (; !rs->IsEOF() && !found; rs->MoveNext()) {
        if (rs->ClassName != d.ClassName || rs->Mark != d.Mark) continue;
        static_cast<CElemCatalogData&>(d) = static_cast<const CElemCatalogData&>(*rs);
        found = true;
      }
    }
    if (rs->IsOpen()) rs->Close();
    return found;
  }
  CBaseLepSet rs(&db, d.Kind);
  MakeCatalogFilter(d);
  if (rs.OpenSQL(LineSeriesQuery(d.CatalogFilter, d.Seria)) == 1) {
    for (; !rs.IsEOF() && !found; rs.MoveNext()) {
      if (!IsLineCatalogEqual(d, rs, states)) continue;
      ReadLineCatalogRecord(d, rs, states);
      found = true;
    }
  }
  if (rs.IsOpen()) rs.Close();
  return found;
}
