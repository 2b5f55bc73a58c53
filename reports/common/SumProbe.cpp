#include "reports/common/SumProbe.h"

#include <cstddef>
#include <iterator>
#include <variant>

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

// A compared member and the code its full read takes it from.
template <class H>
struct Field {
  int code;
  std::variant<CString H::*, int H::*, double H::*> member;
};

template <class H, class F, std::size_t N>
CElemRecordSet::Ask* AskFor(H& probe, const Field<F> (&fields)[N], CElemRecordSet::Ask* ask) {
  for (const Field<F>& f : fields) {
    ask->code = f.code;
    std::visit([&](auto member) { ask->value = &(probe.*member); }, f.member);
    ++ask;
  }
  return ask;
}

// The members a probe takes from one record (of its own class and of its bases), all found in one walk of it.
template <class H, class... F, std::size_t... N>
void ReadRecord(H& probe, CElemRecordSet& recs, const wchar_t* rec, const Field<F> (&... fields)[N]) {
  CElemRecordSet::Ask asks[(N + ...)];
  CElemRecordSet::Ask* ask = asks;
  ((ask = AskFor(probe, fields, ask)), ...);
  recs.GetValues(rec, asks, (N + ...));
}

using E = CElemInsertDialog;
// The element's compared texts, dimensions and flags, by record, at the codes its full read takes them from
// (the inner length and width have no code and keep their defaults).
const Field<E> kElemWhat[] = {{4, &E::m_sKind},  {6, &E::ClassName}, {302, &E::Seria},         {303, &E::Mark},
                              {300, &E::Standard}, {306, &E::Catalog}, {304, &E::CatalogNumber}, {301, &E::Factory}};
const Field<E> kElemConstruction[] = {{303, &E::ProtRate}, {301, &E::InstPlace}, {302, &E::InstDevice},
                                      {39, &E::SizeL1},    {40, &E::SizeH1},     {41, &E::SizeB1},
                                      {42, &E::SizeH2},    {43, &E::SizeB2},     {44, &E::SizeC1},
                                      {45, &E::SizeC2}};
const Field<E> kElemCondition[] = {{302, &E::m_sAssignment}, {68, &E::m_bDesigned}};
const Field<E> kElemDraw[] = {{300, &E::m_strSpecFlags}};
const Field<E> kElemDocument[] = {{60, &E::m_nAccounting}};

using S = CSchemeElemInsertDialog;
const Field<S> kSchemeElectrical[] = {{6, &S::ElectrProtRate}, {40, &S::VarUnom},       {41, &S::ConstUnom},
                                      {44, &S::Inom},          {145, &S::TShort1sIDop}, {146, &S::DShortIDop}};
const Field<S> kSchemeConstruction[] = {{2, &S::ConductNat}, {3, &S::IzolNat}, {4, &S::PolusSet}};
const Field<S> kSchemeDraw[] = {{301, &S::m_strSchemeSpecFlags}};

}  // namespace

void ReadElemProbe(CElemInsertDialog& probe, CElemRecordSet& recs) {
  ReadRecord(probe, recs, kWhat, kElemWhat);
  ReadRecord(probe, recs, kConstruction, kElemConstruction);
  ReadRecord(probe, recs, kCondition, kElemCondition);
  ReadRecord(probe, recs, kDraw, kElemDraw);
  ReadRecord(probe, recs, kDocument, kElemDocument);
}

// The element's members and the scheme element's, each record walked once for both.
void ReadSchemeElemProbe(CSchemeElemInsertDialog& probe, CElemRecordSet& recs) {
  ReadRecord(probe, recs, kWhat, kElemWhat);
  ReadRecord(probe, recs, kConstruction, kElemConstruction, kSchemeConstruction);
  ReadRecord(probe, recs, kCondition, kElemCondition);
  ReadRecord(probe, recs, kDraw, kElemDraw, kSchemeDraw);
  ReadRecord(probe, recs, kDocument, kElemDocument);
  ReadRecord(probe, recs, kElectrical, kSchemeElectrical);
}

void ReadConnectionProbe(CSchemeElemInsertDialog& probe, CConnectionDopCatalogData& line, CElemRecordSet& recs) {
  ReadSchemeElemProbe(probe, recs);
  const CElemRecordSet::Ask groups[] = {{55, &line.Q},     {56, &line.Q1},     {57, &line.Q2},
                                        {67, &line.Count}, {68, &line.Count1}, {69, &line.Count2}};
  recs.GetValues(kConstruction, groups, std::size(groups));
}
