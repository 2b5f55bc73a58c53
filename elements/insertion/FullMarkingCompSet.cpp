/*
 * Maps one row of the marking composition table to the marking items it inherits and to its own
 * reserve fields. Columns are bound by position, so the order of the exchange calls has to follow
 * the table: seven leading fields, then a triple per property. FieldOf turns a property number
 * into pointers to the members that hold its triple, and the exchange reads and writes through
 * them.
 */
#include "elements/insertion/FullMarkingCompSet.h"

#include "catalogue/CatalogFieldExchange.h"

namespace {
// The triples of the properties with items, in the column order of the table.
constexpr int kItemColumnOrder[] = {0,  1,  2,  3,  6,  4,  5,  11, 12, 13, 7,  17, 10, 8,  9,  18,
                                    14, 15, 16, 20, 21, 22, 23, 24, 30, 31, 28, 26, 27, 25, 29};

// The string a NULL flag column takes.
CString DefaultFlags(int number) {
  // Lengths differ by property: 28 gets 19 zeros, 29 gets 90. Numbers not listed, such as the
  // reserve text 19, get an empty string.
  switch (number) {
    case 7: return kDefaultDimensionsFlags;
    case 20:
    case 31: return CString(L'0', 25);
    case 28: return CString(L'0', 19);
    case 25:
    case 26:
    case 27: return CString(L'0', 15);
    case 29: return CString(L'0', 90);
    default: return CString();
  }
}

CString ColumnName(const wchar_t* prefix, int number) {
  CString name;
  name.Format(L"[%s%d]", prefix, number);
  return name;
}
}  // namespace

CFullMarkingCompSet::CFullMarkingCompSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  m_nDefaultType = dynaset;
  // Must equal the number of exchanged columns: 7 leading ones, 31 item triples, the triple of 19
  // and 18 reserve triples give 7 + 93 + 3 + 54 = 157.
  m_nFields = kColumnCount;
  for (int i = 0; i < kReserveCount; ++i) ReservePosition[i] = kFirstReserve + i;
}

// The source is whatever g_strSQL holds at the call, so it must be set before an open that relies
// on the default.
CString CFullMarkingCompSet::GetDefaultSQL() { return g_strSQL; }

CFullMarkingCompSet::Field CFullMarkingCompSet::FieldOf(int number) {
  // Each lookup yields null for numbers it does not own, and the next one is tried.
  if (MarkingIntItem* item = CElemMarkingData::IntItem(number))
    return {&item->m_nVariant, nullptr, &item->m_nBlock, &item->m_nNumber};
  if (MarkingIntItem* item = CSchemeElemMarkingData::IntItem(number))
    return {&item->m_nVariant, nullptr, &item->m_nBlock, &item->m_nNumber};
  MarkingFlagItem* flags = CElemMarkingData::FlagItem(number);
  if (!flags) flags = CSchemeElemMarkingData::FlagItem(number);
  if (flags) return {nullptr, &flags->m_strFlags, &flags->m_nBlock, &flags->m_nNumber};
  if (number == 19) return {nullptr, &m_strReserveText, &m_nReserveBlock, &m_nReservePosition};
  if (number >= kFirstReserve && number < kMarkingPropertyCount) {
    const int i = number - kFirstReserve;
    return {&ReserveVariant[i], nullptr, &ReserveBlock[i], &ReservePosition[i]};
  }
  return {};
}

void CFullMarkingCompSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ElemGroup]", ElemGroup);
  RFX_Text(pFX, L"[ElemKind]", ElemKind);
  RFX_Text(pFX, L"[ProfilName]", ProfilName);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_IntOr(pFX, L"[ShowCaptions]", m_nShowCaptions, 0);
  RFX_IntOr(pFX, L"[ShowUnits]", m_nShowUnits, 0);
  RFX_IntOr(pFX, L"[JoinBlocks]", m_nJoinBlocks, 0);
  auto triple = [&](int number) {
    // The pointers are used without a null test, so each number passed in must be one FieldOf
    // knows.
    const Field f = FieldOf(number);
    if (f.variant)
      RFX_IntOr(pFX, ColumnName(L"C", number), *f.variant, 0);
    else
      RFX_TextOr(pFX, ColumnName(L"F", number), *f.flags, DefaultFlags(number));
    RFX_IntOr(pFX, ColumnName(L"B", number), *f.block, 0);
    // A NULL position falls back to the property's own number, a NULL block or variant to 0.
    RFX_IntOr(pFX, ColumnName(L"P", number), *f.position, number);
  };
  for (int number : kItemColumnOrder) triple(number);
  triple(19);
  for (int number = kFirstReserve; number < kMarkingPropertyCount; ++number) triple(number);
}
