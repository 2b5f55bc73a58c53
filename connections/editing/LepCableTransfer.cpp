// The cable of one line written into another: the catalogue codes of its records and its set of poles.
#include "connections/editing/PlanSchemeExchange.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"

namespace {

enum class Kind { kString, kReal, kShort };

struct CableCodes {
  const wchar_t* record;
  Kind kind;
  std::vector<int> codes;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> codes;
  for (int c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

// Everything of the cable but its group name (KVE_DRAW 2), length (KVE_CONSTRUCTION 50) and laying
// conditions (KVE_CONDITION 4, 6, 7).
const std::vector<CableCodes>& CatalogCodes() {
  static const std::vector<CableCodes> codes = [] {
    std::vector<int> lep = Range(39, 59), more = Range(141, 149);
    lep.insert(lep.end(), more.begin(), more.end());
    return std::vector<CableCodes>{
        {L"KVE_WHAT", Kind::kString, {6, 300, 301, 302, 303, 305, 306, 307, 308, 8}},
        {L"KVE_CONSTRUCTION", Kind::kString, {2, 3, 4}},
        {L"KVE_CONSTRUCTION", Kind::kReal, {55, 56, 57, 41, 45, 46, 47, 48, 49, 51, 52}},
        {L"KVE_CONSTRUCTION", Kind::kShort, {60, 66, 67, 68, 69}},
        {L"KVE_CONSTRUCTION2", Kind::kReal, {39}},
        {L"KVE_CONDITION", Kind::kString, {1, 2, 3, 8, 301, 302}},
        {L"KVE_CONDITION", Kind::kReal, {48, 50, 51}},
        {L"KVE_CONDITION", Kind::kShort, {62}},
        {L"KVE_ELECTRICAL_CHAR", Kind::kReal, {40, 41, 48, 49, 52, 53, 140, 141}},
        {L"KVE_LEP_ELECTRICAL_CHAR", Kind::kReal, lep},
        {L"KVE_LEP_ELECTRICAL_CHAR2", Kind::kReal, Range(39, 43)},
    };
  }();
  return codes;
}

}  // namespace

void WriteConnectionCatalogData(const ads_name source, const ads_name target) {
  for (const CableCodes& set : CatalogCodes()) {
    for (int code : set.codes) {
      switch (set.kind) {
        case Kind::kString: {
          CString value;
          if (GetElemString(source, set.record, code, value)) SetElemString(target, set.record, code, value);
          break;
        }
        case Kind::kReal: {
          double value = 0;
          if (GetElemReal(source, set.record, code, value)) SetElemReal(target, set.record, code, value);
          break;
        }
        case Kind::kShort: {
          short value = 0;
          if (GetElemShort(source, set.record, code, value)) SetElemInt(target, set.record, code, value);
          break;
        }
      }
    }
  }
}

void AlignLepPoles(const ads_name source, const ads_name target) {
  for (int letter : {kPolusA, kPolusB, kPolusC, kPolusP, kPolusN, kPolusG}) {
    const bool has = HasPolus(source, letter), had = HasPolus(target, letter);
    if (!has && had) {
      RemovePolus(target, letter);
    } else if (has && !had) {
      CreatePolusRec(target, 0, 1, letter);
      CreatePolusRec(target, 1, 1, letter);
    }
  }
}
