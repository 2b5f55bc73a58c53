#include "reports/common/SumProbe.h"

#include "catalogue/ConnectionDopCatalogData.h"
#include "drawingdata/ElemRecordSet.h"
#include "elements/insertion/SchemeElemInsertDialog.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kDraw = L"KVE_DRAW";
constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kCondition = L"KVE_CONDITION";
constexpr const wchar_t* kDocument = L"KVE_DOCUMENT";
constexpr const wchar_t* kElectrical = L"KVE_ELECTRICAL_CHAR";

template <class H>
struct Text {
  const wchar_t* rec;
  int code;
  CString H::*member;
};
template <class H>
struct Real {
  const wchar_t* rec;
  int code;
  double H::*member;
};

using E = CElemInsertDialog;
// The element's compared texts and dimensions, at the records and codes its full read takes them from (the
// inner length and width have no code and keep their defaults).
const Text<E> kElemTexts[] = {{kWhat, 4, &E::m_sKind},          {kWhat, 6, &E::ClassName},
                              {kWhat, 302, &E::Seria},          {kWhat, 303, &E::Mark},
                              {kWhat, 300, &E::Standard},       {kWhat, 306, &E::Catalog},
                              {kWhat, 304, &E::CatalogNumber},  {kWhat, 301, &E::Factory},
                              {kConstruction, 303, &E::ProtRate}, {kConstruction, 301, &E::InstPlace},
                              {kConstruction, 302, &E::InstDevice}, {kCondition, 302, &E::m_sAssignment},
                              {kDraw, 300, &E::m_strSpecFlags}};
const Real<E> kElemReals[] = {{kConstruction, 39, &E::SizeL1}, {kConstruction, 40, &E::SizeH1},
                              {kConstruction, 41, &E::SizeB1}, {kConstruction, 42, &E::SizeH2},
                              {kConstruction, 43, &E::SizeB2}, {kConstruction, 44, &E::SizeC1},
                              {kConstruction, 45, &E::SizeC2}};

using S = CSchemeElemInsertDialog;
const Text<S> kSchemeTexts[] = {{kElectrical, 6, &S::ElectrProtRate}, {kConstruction, 2, &S::ConductNat},
                                {kConstruction, 3, &S::IzolNat},      {kConstruction, 4, &S::PolusSet},
                                {kDraw, 301, &S::m_strSchemeSpecFlags}};
const Real<S> kSchemeReals[] = {{kElectrical, 40, &S::VarUnom},       {kElectrical, 41, &S::ConstUnom},
                                {kElectrical, 44, &S::Inom},          {kElectrical, 145, &S::TShort1sIDop},
                                {kElectrical, 146, &S::DShortIDop}};

template <class H, std::size_t NT, std::size_t NR>
void ReadFields(H& probe, CElemRecordSet& recs, const Text<H> (&texts)[NT], const Real<H> (&reals)[NR]) {
  for (const Text<H>& t : texts) recs.GetString(t.rec, t.code, probe.*t.member);
  for (const Real<H>& r : reals) recs.GetReal(r.rec, r.code, probe.*r.member);
}

}  // namespace

void ReadElemProbe(CElemInsertDialog& probe, CElemRecordSet& recs) {
  ReadFields(probe, recs, kElemTexts, kElemReals);
  recs.GetInt(kDocument, 60, probe.m_nAccounting);
  recs.GetInt(kCondition, 68, probe.m_bDesigned);
}

void ReadSchemeElemProbe(CSchemeElemInsertDialog& probe, CElemRecordSet& recs) {
  ReadElemProbe(probe, recs);
  ReadFields(probe, recs, kSchemeTexts, kSchemeReals);
}

void ReadConnectionProbe(CSchemeElemInsertDialog& probe, CConnectionDopCatalogData& line, CElemRecordSet& recs) {
  ReadSchemeElemProbe(probe, recs);
  recs.GetReal(kConstruction, 55, line.Q);
  recs.GetReal(kConstruction, 56, line.Q1);
  recs.GetReal(kConstruction, 57, line.Q2);
  recs.GetInt(kConstruction, 67, line.Count);
  recs.GetInt(kConstruction, 68, line.Count1);
  recs.GetInt(kConstruction, 69, line.Count2);
}
