#include "reports/specification/SpecCounters.h"

#include <iterator>

#include "calculations/loads/LepLength.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "reports/common/SumProbe.h"
#include "reports/common/SumRec.h"

namespace {

bool CurPoleFlag(const ads_name elem, wchar_t letter) {
  bool value = false;
  return GetBoolFromCurPolusRec(elem, letter, 60, value) && value;
}

bool SameWinding(const MeasureWindingData& a, const MeasureWindingData& b) {
  return a.Pres == b.Pres && a.Snom == b.Snom && a.Inom == b.Inom;
}

}  // namespace

void AddElemCount(SumRecHead& row, const ads_name elem) {
  CElemRecordSet recs(IdFromEName(elem));
  AddElemCount(row, recs);
}

int ElemPieceCount(CElemRecordSet& recs) {
  int count = 0;
  recs.GetInt(L"KVE_CONSTRUCTION", 66, count);
  return count;
}

void AddElemCount(SumRecHead& row, CElemRecordSet& recs) { row.m_nCount += ElemPieceCount(recs); }

void AddElemPolusCount(SumRecHead& row, const ads_name elem) {
  CElemRecordSet recs(IdFromEName(elem));
  AddElemPolusCount(row, elem, recs);
}

void AddElemPolusCount(SumRecHead& row, const ads_name elem, CElemRecordSet& recs) {
  row.m_nCount += ElemPolusCount(elem, recs);
}

int ElemPolusCount(const ads_name elem, CElemRecordSet& recs) {
  // A flag as GetElemBool reads it: set from one up.
  int pieces = 0, perPole = 0;
  const CElemRecordSet::Ask asks[] = {{66, &pieces}, {60, &perPole}};
  recs.GetValues(L"KVE_CONSTRUCTION", asks, std::size(asks));
  if (perPole < 1) return pieces;
  int poles = 0;
  for (int letter : {'A', 'B', 'C'}) poles += HasPolus(elem, letter) ? 1 : 0;
  for (wchar_t letter : {L'P', L'N', L'G'}) poles += CurPoleFlag(elem, letter) ? 1 : 0;
  return pieces * poles;
}

void AddElemDesignation(SumRecHead& row, const ads_name elem) {
  CElemRecordSet recs(IdFromEName(elem));
  AddElemDesignation(row, recs);
}

void AddElemDesignation(SumRecHead& row, CElemRecordSet& recs) {
  const CString designation = ElemDesignation(recs);
  AddElemDesignation(row, std::wstring_view(designation.GetString(), static_cast<std::size_t>(designation.GetLength())));
}

CString ElemDesignation(CElemRecordSet& recs) {
  CString designation;
  recs.GetString(L"KVE_DRAW", 2, designation);
  return designation;
}

void AddElemDesignation(SumRecHead& row, std::wstring_view designation) {
  if (!row.m_strDesignations.IsEmpty()) row.m_strDesignations.AppendChar(L' ');
  row.m_strDesignations.Append(designation.data(), static_cast<int>(designation.size()));
}

void AddElemLength(SumRecHead& row, const ads_name elem) {
  CElemRecordSet recs(IdFromEName(elem));
  AddElemLength(row, elem, recs);
}

void AddElemLength(SumRecHead& row, const ads_name elem, CElemRecordSet& recs) {
  row.m_dQuantity += ElemLength(elem, recs);
}

double ElemLength(const ads_name elem, CElemRecordSet& recs) {
  return GetObjKind(elem) == 1 ? GetLepLength(elem, recs, true, 0, L"") : GetLepReportLength(elem, true);
}

bool IsSameSpecSchemeElem(const SumRecNode& row, const CSchemeElemInsertDialog& other) {
  return IsSameSchemeElemData(row, other);
}

bool IsSameCommutSpecData(const SumRecNode& row, const CInsertCommutDialog& other) {
  const auto* e = dynamic_cast<const CInsertCommutDialog*>(row.m_pElem);
  if (!e || !IsSameSchemeElemData(row, other)) return false;
  const CSchemeElemInsertDialog& a = *e;
  const CSchemeElemInsertDialog& b = other;
  return e->UseCategory == other.UseCategory && e->TripMark == other.TripMark && e->IbnVal == other.IbnVal &&
         e->IDnVal == other.IDnVal && e->IcuVal == other.IcuVal && e->IcnVal == other.IcnVal &&
         e->IcsVal == other.IcsVal && e->IpksVal == other.IpksVal && a.PolusSet == b.PolusSet;
}

bool IsSameMeasureTransfData(const SumRecNode& row, const CInsertVarSchemeElemDialog& other) {
  const auto* e = dynamic_cast<const CInsertVarSchemeElemDialog*>(row.m_pElem);
  if (!e || !IsSameSchemeElemData(row, other)) return false;
  for (int i = 0; i < kMeasureWindingMax; ++i)
    if (!SameWinding(e->m_Measure[i], other.m_Measure[i])) return false;
  for (int i = 0; i < kProtectWindingMax; ++i)
    if (!SameWinding(e->m_Protect[i], other.m_Protect[i])) return false;
  return true;
}

bool IsSameLampData(const SumRecHead& row, const CInsertReceiverDialog& other) {
  const auto* e = dynamic_cast<const CInsertReceiverDialog*>(row.m_pElem);
  return e && e->m_Lamp.Mark == other.m_Lamp.Mark && e->LampPower == other.LampPower;
}

void ReadCommutProbe(CInsertCommutDialog& probe, CElemRecordSet& recs) {
  ReadSchemeElemProbe(probe, recs);
  CCommutElemData& d = probe;
  // As the device's read takes it: the condition record's use category, then KVE_COMMUTREC's over it.
  recs.GetString(L"KVE_COMMUTCONDITIONREC", 2, d.UseCategory);
  const CElemRecordSet::Ask commut[] = {{3, &d.TripMark}, {40, &d.IbnVal}, {43, &d.IpksVal}, {44, &d.IcnVal},
                                        {45, &d.IcuVal},  {46, &d.IcsVal}, {2, &d.UseCategory}};
  recs.GetValues(L"KVE_COMMUTREC", commut, std::size(commut));
  recs.GetReal(L"KVE_COMMUTREC_DIF", 40, d.IDnVal);
}
