// The values a connection's data derives: its core counts, loaded cores, currents and resistances.
#include "connections/data/ConnectionElemData.h"

#include <algorithm>

#include "catalogue/BaseLepSet.h"
#include "connections/data/ConnectionElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/Wnd.h"
#include "shell/NumberTexts.h"

bool CConnectionElemData::RecountCores() {
  const ElemSupply& s = CurInputSupply();
  int main = s.PhaseCount(), add1 = 0, add2 = 0;
  const std::pair<unsigned char, int> conductors[] = {
      {s.PolusFlags[3], PenPlacement}, {s.PolusFlags[4], NPlacement}, {s.PolusFlags[5], PePlacement}};
  int poles = main;
  for (const auto& [present, placement] : conductors) {
    if (!present) continue;
    ++poles;
    main += placement == 0;
    add1 += placement == 1;
    add2 += placement == 2;
  }
  if (CoresByPoles && main + add1 + add2 == 1) SingleCore = TRUE;
  if (SingleCore) main = 1, add1 = add2 = 0;
  if (CoresByPoles) {
    Count = main, Count1 = add1, Count2 = add2;
  } else {
    Count = std::max(Count, main), Count1 = std::max(Count1, add1), Count2 = std::max(Count2, add2);
  }
  return SingleCore && poles >= 2;
}

void CConnectionElemData::CalcLoadedCores() { LoadedCores = CurrentData().GetLoadedCoreCount(); }

LineCurrentData CConnectionElemData::CurrentData() const {
  LineCurrentData d;
  d.Kind = Kind;
  d.ClassName = ClassName;
  d.ConductNat = ConductNat;
  d.IzolNat = IzolNat;
  d.Form = ConductorForm;
  d.SizeB1 = SizeB1;
  d.SizeH1 = SizeH1;
  d.Unom = Unom;
  d.Count = Count, d.Count1 = Count1, d.Count2 = Count2;
  d.Q = Q, d.Q1 = Q1, d.Q2 = Q2;
  d.IDop = IDop;
  d.DocIDop = DocIDop;
  d.DocIShort = DocIShort;
  d.Media = Media;
  d.Allocation = Allocation;
  d.CablesPerPole = CablesPerPole;
  d.SingleCore = SingleCore;
  d.NPlacement = NPlacement;
  d.Input = CurInputSupply();
  d.Output = CurOutputSupply();
  return d;
}

double CConnectionElemData::CalcIDop() {
  LineCurrentData d = CurrentData();
  d.CalcIDop();
  return IDop = d.IDop;
}

void CConnectionElemData::ShowIDop(CWnd* dialog) {
  auto show = [dialog](int id, const CString& text) {
    if (dialog && dialog->GetDlgItem(id)) dialog->SetDlgItemText(id, text);
  };
  show(681, L"");
  if (Purpose != L"Схемный элемент") return;
  bool held = false;
  if ((Kind == kLepKindCable || Kind == kLepKindLine) && IsSet(Q)) {
    CString sql;
    sql.Format(L"SELECT * FROM \"%s\" WHERE ClassName='%s' AND Seria='%s' AND Count=%d AND Count1=%d AND "
               L"Count2=%d AND Q=%f",
               SqlName(CatalogTable).GetString(), SqlText(ClassName).GetString(), SqlText(Seria).GetString(), Count,
               Count1, Count2, Q);
    CBaseLepSet rs(CatalogDb ? CatalogDb : &g_db, Kind);
    if (rs.OpenSQL(sql) != 1) return;
    show(683, FormatInt(LoadedCores));
    // The table's current unless the record gives one.
    IDop = rs.CConnectionDopCatalogData::IDop;
    IDop = CurrentData().CalcLepIDop();
    held = true;
  } else if (Kind == kLepKindBusbar && IsSet(SizeB1)) {
    show(683, FormatInt(LoadedCores));
    IDop = CurrentData().CalcBusIDop();
    held = true;
  }
  if (held && IsSet(IDop)) show(681, FormatDouble(IDop, 2));
}

double CConnectionElemData::CalcIShortDop(double* pTmax) const { return CurrentData().CalcIShortDop(pTmax); }

namespace {

// A separately laid conductor as its own element gives it: valid and not the connection itself.
SeparateConductor ReadSeparateConductor(const ads_name conductor, const ads_name self, double distance) {
  SeparateConductor c;
  if (!IsValidEName(conductor) || ads_name_equal(conductor, self)) return c;
  c.Set = true;
  c.Distance = distance;
  GetElemString(conductor, kWhat, 2, c.Kind);
  GetElemReal(conductor, kLep, 39, c.RC20);
  GetElemReal(conductor, kConstruction, 55, c.Q);
  return c;
}

}  // namespace

LineResistanceData CConnectionElemData::ResistanceData() const {
  LineResistanceData d;
  d.Designation = Designation;
  d.ClassName = ClassName, d.Seria = Seria, d.ConductNat = ConductNat, d.CoverNat = CoveringNat;
  d.IzolNat = IzolNat;
  d.Unom = Unom;
  d.Count = Count, d.Count1 = Count1, d.Count2 = Count2;
  d.Q = Q, d.Q1 = Q1, d.Q2 = Q2;
  d.RC20 = RC20, d.RC20_1 = RC20_1, d.RC20_2 = RC20_2;
  d.X50 = CConnectionDopCatalogData::X50;
  d.SingleCore = SingleCore;
  const ElemSupply& s = CurInputSupply();
  d.WorkingPoles = s.PhaseCount() + (s.PolusFlags[3] != 0) + (s.PolusFlags[4] != 0);
  d.MeanDistance = MeanDistance;
  d.CoverDmin = CoverDmin, d.CoverH = CoverH, d.CoverRC20 = CoverRC20;
  d.LoopX = LoopX, d.LoopZ = LoopZ, d.LoopX1 = LoopX1, d.LoopZ1 = LoopZ1;
  d.LoopCoverX = LoopCoverX, d.LoopCoverZ = LoopCoverZ;
  d.LoopR = CalculatedImpedances[0], d.LoopR1 = CalculatedImpedances[1], d.LoopCoverR = CalculatedImpedances[3];
  d.LoopN.Rs = NResistSum, d.LoopN.R = CalculatedImpedances[kNLoopR];
  d.LoopN.X = CalculatedImpedances[kNLoopX], d.LoopN.Z = CalculatedImpedances[kNLoopZ];
  d.LoopPe.Rs = PeResistSum, d.LoopPe.R = CalculatedImpedances[kPeLoopR];
  d.LoopPe.X = CalculatedImpedances[kPeLoopX], d.LoopPe.Z = CalculatedImpedances[kPeLoopZ];
  // Each separate conductor is read from its own field: the N loop from the N conductor, the PE loop from
  // the PE conductor.
  d.SeparateN = ReadSeparateConductor(SeparateN, m_self, NDistance);
  d.SeparatePe = ReadSeparateConductor(SeparatePe, m_self, PeDistance);
  return d;
}

bool CConnectionElemData::CalcResistances(CLepLookupMemo* lookups) {
  LineResistanceData d = ResistanceData();
  d.Lookups = lookups;
  d.CalcResistances();
  RC20 = d.RC20, RC20_1 = d.RC20_1, RC20_2 = d.RC20_2;
  CConnectionDopCatalogData::X50 = d.X50;
  CoverRC20 = d.CoverRC20;
  LoopX = d.LoopX, LoopZ = d.LoopZ, LoopX1 = d.LoopX1, LoopZ1 = d.LoopZ1;
  LoopCoverX = d.LoopCoverX, LoopCoverZ = d.LoopCoverZ;
  CalculatedImpedances[0] = d.LoopR, CalculatedImpedances[1] = d.LoopR1, CalculatedImpedances[3] = d.LoopCoverR;
  NResistSum = d.LoopN.Rs, PeResistSum = d.LoopPe.Rs;
  CalculatedImpedances[kNLoopR] = d.LoopN.R, CalculatedImpedances[kNLoopX] = d.LoopN.X;
  CalculatedImpedances[kNLoopZ] = d.LoopN.Z;
  CalculatedImpedances[kPeLoopR] = d.LoopPe.R, CalculatedImpedances[kPeLoopX] = d.LoopPe.X;
  CalculatedImpedances[kPeLoopZ] = d.LoopPe.Z;
  R = d.R1, CSchemeElemCatalogData::X = d.X1, R0 = d.R0, X0 = d.X0;
  return true;
}
