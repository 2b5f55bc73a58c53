#include <array>
#include <optional>
#include <vector>

#include "calculations/shortcircuit/ShortResults.h"
#include "drawingdata/ElemRecordSet.h"
#include "elements/insertion/CalcValueTexts.h"
#include "marking/CalcTexts.h"
#include "shell/NumberTexts.h"

namespace {

// One quartet of stored values (three-phase, two-phase, single-phase N, single-phase PE): its record, codes
// and the parts of its captions. The point quartets follow the value-choice dialog's labels: peak values
// from the peak record with the peak letter, RMS values from the RMS record.
struct Quartet {
  const wchar_t* rec;
  std::array<int, 4> codes;
  const wchar_t* place;    // н input, к output, с point
  const wchar_t* bracket;  // у peak / д RMS, then м bolted / д arcing
  std::array<const wchar_t*, 4> kinds;
};
constexpr const wchar_t* kPeak = L"KVE_CALC_SHORT_CHAR2";
constexpr const wchar_t* kRms = L"KVE_CALC_SHORT_CHAR1";
constexpr std::array<const wchar_t*, 4> kSmall = {L"3", L"2", L"1n", L"1g"};
constexpr std::array<const wchar_t*, 4> kCapital = {L"3", L"2", L"1N", L"1G"};
constexpr Quartet kQuartets[12] = {
    {kPeak, {39, 40, 41, 42}, L"н", L"(ум)=", kSmall},    {kPeak, {43, 44, 45, 46}, L"н", L"(уд)=", kSmall},
    {kRms, {39, 40, 41, 42}, L"н", L"(дм)=", kSmall},     {kRms, {43, 44, 45, 46}, L"н", L"(дд)=", kSmall},
    {kPeak, {47, 48, 49, 50}, L"к", L"(ум)=", kSmall},    {kPeak, {51, 52, 53, 54}, L"к", L"(уд)=", kSmall},
    {kRms, {47, 48, 49, 50}, L"к", L"(дм)=", kSmall},     {kRms, {51, 52, 53, 54}, L"к", L"(дд)=", kSmall},
    {kPeak, {55, 56, 57, 58}, L"с", L"(ум)=", kCapital},  {kPeak, {59, 140, 141, 142}, L"с", L"(уд)=", kSmall},
    {kRms, {55, 56, 57, 58}, L"с", L"(дм)=", kCapital},   {kRms, {59, 140, 141, 142}, L"с", L"(дд)=", kSmall},
};

CString Caption(int position) {
  if (position < 16) {
    // Iкз01= to Iкз16=, put together without a format.
    const wchar_t text[] = {L'I', L'к', L'з', static_cast<wchar_t>(L'0' + (position + 1) / 10),
                            static_cast<wchar_t>(L'0' + (position + 1) % 10), L'=', L'\0'};
    return CString(text);
  }
  const Quartet& q = kQuartets[(position - 16) / 4];
  return CString(L"Iкз") + q.kinds[(position - 16) % 4] + q.place + q.bracket;
}

}  // namespace

CString GetShortCircuitText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator) {
  if (flags.IsEmpty() || IsZeroFrom(flags, 0)) return CString();
  ads_name name = {0, 0};
  ncdbGetAdsName(name, elem);
  const wchar_t digit = FlagChar(flags, 88);
  const CString unit = digit == L'0' ? L"А" : digit == L'1' ? L"кА" : L"";
  const double divisor = digit == L'1' ? 1000.0 : 1.0;
  const int decimals = digit == L'1' ? 1 : 0;
  // The summaries all come of one read of the element's currents, the stored values of one open of each record.
  double summaries[kShortCurrentCount];
  short phases[kShortCurrentCount];
  bool summariesRead = false;
  std::optional<CElemRecordSet> recs;
  std::vector<CalcValueText> values;
  for (int p = 0; p < 64; ++p) {
    if (!IsFlagSet(flags, p)) continue;
    CString value;
    if (p < kShortCurrentCount) {
      if (!summariesRead) GetShortCurrents(name, summaries, phases), summariesRead = true;
      value = FormatDouble(summaries[p] / divisor, decimals);
    } else {
      const Quartet& q = kQuartets[(p - 16) / 4];
      double stored = 0;  // not calculated yet
      if (!recs) recs.emplace(elem);
      recs->GetReal(q.rec, q.codes[(p - 16) % 4], stored);
      value = stored < 1e-8 ? CString(L"-") : FormatDouble(stored / divisor, decimals);
    }
    values.push_back({Caption(p), value, unit});
  }
  return JoinCalcValues(values, caption, units, separator);
}
