#include "drawingdata/PolusRecords.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <new>
#include <span>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordLayout.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

using K = RunKind;

constexpr RecordRun kPhasePolus[] = {
    {1, 1, K::Name}, {39, 59, K::Real}, {140, 149, K::Real}, {60, 62, K::Int}};
// Protective poles and nets share one layout.
constexpr RecordRun kProtectivePolus[] = {{1, 1, K::Name},    {2, 4, K::Text},   {6, 6, K::Text},
                                          {39, 51, K::Real},  {60, 63, K::Int}};

// The values of a net record that come from the element's conditions: the mode and three voltages.
constexpr int kNetGiven[] = {60, 40, 41, 42};
// Room for the values of either layout.
constexpr std::size_t kMostValues = 40;

enum class Layout { None, Phase, Protective };

Layout LayoutOfName(const wchar_t* name) {
  if (!name) return Layout::None;
  for (const wchar_t* n : {L"KVE_POLUSA", L"KVE_POLUSB", L"KVE_POLUSC"})
    if (std::wcsstr(name, n)) return Layout::Phase;
  for (const wchar_t* n : {L"KVE_POLUSP", L"KVE_POLUSN", L"KVE_POLUSG"})
    if (std::wcsstr(name, n)) return Layout::Protective;
  return Layout::None;
}

Layout LayoutOfLetter(int letter) {
  switch (letter) {
    case kPolusA: case kPolusB: case kPolusC: return Layout::Phase;
    case kPolusP: case kPolusN: case kPolusG: return Layout::Protective;
    default: return Layout::None;
  }
}

using ListFill = std::function<void(resbuf*)>;

// Builds and stores one record, with fill run on its values first; an alert with the failure text when the
// values cannot be built. The values are built in place for the record to copy at once.
bool AddRecord(const ads_name elem, const wchar_t* name, std::span<const RecordRun> layout,
               const wchar_t* failure, const ListFill& fill = {}) {
  try {
    if (const CLayoutPattern& pattern = CLayoutPattern::Of(layout); !fill && pattern.ok()) {
      NcDbObjectId id;
      return ENameToId(elem, id) && pattern.AddTo(id, elem, name);
    }
  } catch (const std::bad_alloc&) {
    ncedAlert(failure);
    return false;
  }
  resbuf room[kMostValues];
  const std::span<resbuf> values = BuildRecordValues(layout, name, elem, room);
  if (values.empty()) {
    ncedAlert(failure);
    return false;
  }
  if (fill) fill(values.data());
  return AddExtDicRec(elem, name, values.data());
}

bool AddPolus(const ads_name elem, const wchar_t* name, Layout layout, const wchar_t* phaseFailure,
              const ListFill& fill = {}) {
  if (layout == Layout::Phase) return AddRecord(elem, name, kPhasePolus, phaseFailure, fill);
  if (layout == Layout::Protective)
    return AddRecord(elem, name, kProtectivePolus, L"Ошибки при построении списка для защитного полюса", fill);
  return false;
}

// A whole number in decimal, as "%d" writes it. Record names are made for every value a pole is asked for,
// so they are put together without the formatter.
void AppendDecimal(CString& text, int value) {
  wchar_t digits[12];
  wchar_t* const end = digits + 12;
  wchar_t* first = end;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--first = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) *--first = L'-';
  text.Append(first, static_cast<int>(end - first));
}

}  // namespace

void GetPolusRecName(CString& name, wchar_t letter, int side, int number) {
  name = L"KVE_POLUS";
  name += letter;
  AppendDecimal(name, side + 1);
  AppendDecimal(name, number);
}

void GetNetRecName(CString& name, int side, int number) {
  name = L"KVE_NET";
  AppendDecimal(name, side + 1);
  AppendDecimal(name, number);
}

CString PolusRecName(wchar_t letter, int side, int number) {
  CString name;
  GetPolusRecName(name, letter, side, number);
  return name;
}

CString NetRecName(int side, int number) {
  CString name;
  GetNetRecName(name, side, number);
  return name;
}

bool CreatePolusRecs(const ads_name elem, const wchar_t* recName) {
  return AddPolus(elem, recName, LayoutOfName(recName), L"Ошибки при построении для фазного полюса");
}

bool CreatePolusRec(const ads_name elem, int side, int number, int letter) {
  return CreatePolusRec(elem, side, number, letter, {});
}

bool CreatePolusRec(const ads_name elem, int side, int number, int letter,
                    const std::function<void(resbuf* list)>& fill) {
  Layout layout = LayoutOfLetter(letter);
  if (layout == Layout::None) return false;
  CString name;
  GetPolusRecName(name, static_cast<wchar_t>(letter), side, number);
  return AddPolus(elem, name.GetString(), layout, L"Ошибки при построении списка для фазного полюса", fill);
}

bool CreateNetRecs(const ads_name elem, const wchar_t* recName) {
  return recName && AddRecord(elem, recName, kProtectivePolus, L"Ошибки при построении списка NET_***");
}

bool CreateNetRecs(const ads_name elem, const wchar_t* recName, const NetValues& given) {
  if (!recName) return false;
  constexpr const wchar_t* kFailure = L"Ошибки при построении списка NET_***";
  // The given values put as the record writers put them into a record's own values.
  const auto put = [&given](resbuf& rb) {
    if (rb.restype == 60 && given.mode)
      rb.resval.rint = static_cast<short>(static_cast<unsigned>(*given.mode) & 0xFFFFu);
    if (rb.restype >= 40 && rb.restype <= 42)
      if (const std::optional<double>& volts = given.volts[rb.restype - 40]) rb.resval.rreal = *volts;
  };
  try {
    if (const CLayoutPattern& pattern = CLayoutPattern::Of(kProtectivePolus, kNetGiven); pattern.ok()) {
      resbuf values[std::size(kNetGiven)];
      std::copy(pattern.Given().begin(), pattern.Given().end(), values);
      for (resbuf& rb : values) put(rb);
      NcDbObjectId id;
      return ENameToId(elem, id) && pattern.AddTo(id, elem, recName, values);
    }
  } catch (const std::bad_alloc&) {
    ncedAlert(kFailure);
    return false;
  }
  return AddRecord(elem, recName, kProtectivePolus, kFailure, [&put](resbuf* list) {
    for (resbuf* rb = list; rb; rb = rb->rbnext) put(*rb);
  });
}
