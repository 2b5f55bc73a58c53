#include "drawingdata/ElemSideData.h"

#include <cwchar>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"

namespace {

// The current input (side 0) or output (side 1) number; false when it cannot be read.
bool CurrentNumber(NcDbObjectId elem, int side, int& number) {
  return GetIntFromExtDic(elem, L"KVE_CONDITION", side == 0 ? 65 : 66, number);
}
bool CurrentNumber(CElemRecordSet& recs, int side, int& number) {
  return recs.GetInt(L"KVE_CONDITION", side == 0 ? 65 : 66, number);
}
bool HasRec(NcDbObjectId elem, const CString& name) { return HasExtDicRec(elem, name.GetString()); }
bool HasRec(CElemRecordSet& recs, const CString& name) { return recs.Has(recs.Keep(name.GetString())); }

bool IsPhaseLetter(int letter) { return letter == kPolusA || letter == kPolusB || letter == kPolusC; }
bool IsPolusLetter(int letter) {
  return IsPhaseLetter(letter) || letter == kPolusP || letter == kPolusN || letter == kPolusG;
}

// What the supply writer does to the pole records when a pole is cleared from every description of a side:
// descriptions run from number 1 up to the first number without a net record.
void RemovePolusRecsOfSide(const ads_name elem, int side, int letter) {
  NcDbObjectId id = IdFromEName(elem);
  for (int number = 1; HasExtDicRec(id, NetRecName(side, number).GetString()); ++number)
    RemoveExtDicRec(id, PolusRecName(static_cast<wchar_t>(letter), side, number).GetString());
}

// "KVE_POLUS" + letter: what the name of a pole record of the letter holds.
struct PolusNamePart {
  wchar_t text[11];
};
PolusNamePart PolusPart(wchar_t letter) {
  return {{L'K', L'V', L'E', L'_', L'P', L'O', L'L', L'U', L'S', letter, L'\0'}};
}

ClearPolusInSuppliesFn g_clearPolus = RemovePolusRecsOfSide;

// Reads from the current input's record, then from the current output's when that read failed.
template <class Elem, class Read>
bool ReadCurrentPolus(Elem&& elem, Read&& read) {
  int number = 0;
  bool ok = false;
  if (CurrentNumber(elem, 0, number)) {
    ok = read(0, number);
    if (ok) return true;
  }
  if (CurrentNumber(elem, 1, number)) ok = read(1, number);
  return ok;
}

// The net record of the current input when it exists, else that of the current output.
template <class Elem>
bool CurrentNetRecName(Elem&& elem, CString& name) {
  for (int side = 0; side < 2; ++side) {
    int number = 0;
    if (!CurrentNumber(elem, side, number)) continue;
    name = NetRecName(side, number);
    if (HasRec(elem, name)) return true;
  }
  return false;
}

}  // namespace

// ---- Explicit pole records ----

void ModIntInPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, int value) {
  CString name = PolusRecName(letter, side, number);
  if (HasExtDicRec(elem, name.GetString())) ModIntInExtDic(elem, name.GetString(), code, value);
}
void ModIntInPolusRec(const ads_name elem, wchar_t letter, int side, int number, int code, int value) {
  ModIntInPolusRec(IdFromEName(elem), letter, side, number, code, value);
}

bool GetBoolFromPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, bool& value) {
  CString name = PolusRecName(letter, side, number);
  return HasExtDicRec(elem, name.GetString()) && GetBoolFromExtDic(elem, name.GetString(), code, value);
}

bool GetRealFromPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, double& value) {
  CString name = PolusRecName(letter, side, number);
  return HasExtDicRec(elem, name.GetString()) && GetRealFromExtDic(elem, name.GetString(), code, value);
}
bool GetRealFromPolusRec(const ads_name elem, wchar_t letter, int side, int number, int code, double& value) {
  return GetRealFromPolusRec(IdFromEName(elem), letter, side, number, code, value);
}

void ModRealInPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, double value) {
  CString name = PolusRecName(letter, side, number);
  if (HasExtDicRec(elem, name.GetString())) ModRealInExtDic(elem, name.GetString(), code, value);
}
void ModRealInPolusRec(const ads_name elem, wchar_t letter, int side, int number, int code, double value) {
  ModRealInPolusRec(IdFromEName(elem), letter, side, number, code, value);
}

// ---- Current pole records ----

bool GetBoolFromCurPolusRec(NcDbObjectId elem, wchar_t letter, int code, bool& value) {
  return ReadCurrentPolus(elem, [&](int side, int number) {
    return GetBoolFromPolusRec(elem, letter, side, number, code, value);
  });
}
bool GetBoolFromCurPolusRec(const ads_name elem, wchar_t letter, int code, bool& value) {
  return GetBoolFromCurPolusRec(IdFromEName(elem), letter, code, value);
}

bool GetRealFromCurPolusRec(NcDbObjectId elem, wchar_t letter, int code, double& value) {
  return ReadCurrentPolus(elem, [&](int side, int number) {
    return GetRealFromPolusRec(elem, letter, side, number, code, value);
  });
}
bool GetRealFromCurPolusRec(const ads_name elem, wchar_t letter, int code, double& value) {
  return GetRealFromCurPolusRec(IdFromEName(elem), letter, code, value);
}

CCurPolusRecs::CCurPolusRecs(NcDbObjectId elem) : m_recs(elem) {
  NcDbObjectId condition;
  if (!m_recs.FindKey(L"KVE_CONDITION", condition)) return;
  const CRecordRead rec(condition);
  for (int side = 0; side < 2; ++side) m_hasNumber[side] = rec.GetInt(side == 0 ? 65 : 66, m_numbers[side]);
}

void CCurPolusRecs::GetReals(wchar_t letter, const int* codes, double* values, bool* found, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) found[i] = false;
  // A code the input's record does not give is asked of the output's.
  for (int side = 0; side < 2; ++side) {
    if (!m_hasNumber[side]) continue;
    NcDbObjectId id;
    if (!m_recs.Find(PolusRecName(letter, side, m_numbers[side]).GetString(), id)) continue;
    const CRecordRead rec(id);
    bool all = true;
    for (std::size_t i = 0; i < count; ++i) {
      if (!found[i]) found[i] = rec.GetReal(codes[i], values[i]);
      all = all && found[i];
    }
    if (all) return;
  }
}

void ModRealInCurPolusRecs(NcDbObjectId elem, wchar_t letter, int code, double value) {
  for (int side = 0; side < 2; ++side) {
    int number = 0;
    if (CurrentNumber(elem, side, number)) ModRealInPolusRec(elem, letter, side, number, code, value);
  }
}
void ModRealInCurPolusRecs(const ads_name elem, wchar_t letter, int code, double value) {
  ModRealInCurPolusRecs(IdFromEName(elem), letter, code, value);
}

// ---- Net records ----

bool GetIntFromNetRec(NcDbObjectId elem, int side, int number, int code, int& value) {
  CString name = NetRecName(side, number);
  return HasExtDicRec(elem, name.GetString()) && GetIntFromExtDic(elem, name.GetString(), code, value);
}
bool GetIntFromNetRec(const ads_name elem, int side, int number, int code, int& value) {
  return GetIntFromNetRec(IdFromEName(elem), side, number, code, value);
}

bool GetRealFromNetRec(NcDbObjectId elem, int side, int number, int code, double& value) {
  CString name = NetRecName(side, number);
  return HasExtDicRec(elem, name.GetString()) && GetRealFromExtDic(elem, name.GetString(), code, value);
}
bool GetRealFromNetRec(const ads_name elem, int side, int number, int code, double& value) {
  return GetRealFromNetRec(IdFromEName(elem), side, number, code, value);
}

bool GetIntFromCurNetRec(NcDbObjectId elem, int code, int& value) {
  CString name;
  return CurrentNetRecName(elem, name) && GetIntFromExtDic(elem, name.GetString(), code, value);
}
bool GetIntFromCurNetRec(const ads_name elem, int code, int& value) {
  return GetIntFromCurNetRec(IdFromEName(elem), code, value);
}

bool GetRealFromCurNetRec(NcDbObjectId elem, int code, double& value) {
  CString name;
  return CurrentNetRecName(elem, name) && GetRealFromExtDic(elem, name.GetString(), code, value);
}
bool GetRealFromCurNetRec(const ads_name elem, int code, double& value) {
  return GetRealFromCurNetRec(IdFromEName(elem), code, value);
}

// ---- Pole tests ----

bool IsPolusRecExist(NcDbObjectId elem, wchar_t letter, int side, int number, CString& name) {
  name = PolusRecName(letter, side, number);
  return HasExtDicRec(elem, name.GetString());
}
bool IsPolusRecExist(const ads_name elem, wchar_t letter, int side, int number, CString& name) {
  return IsPolusRecExist(IdFromEName(elem), letter, side, number, name);
}

bool IsPolusRecInDic(NcDbObjectId dict, wchar_t letter) {
  return HasDicEntryNamed(dict, PolusPart(letter).text);
}

bool IsPolusDataExist(NcDbObjectId elem, wchar_t letter) {
  NcDbObjectId xdict;
  return GetExtDicId(elem, xdict) && IsPolusRecInDic(xdict, letter);
}

bool IsPolusExist(const ads_name elem, int letter) {
  NcDbObjectId id = IdFromEName(elem);
  if (letter == kPolusAnyPhase)
    return IsPolusDataExist(id, L'A') || IsPolusDataExist(id, L'B') || IsPolusDataExist(id, L'C');
  return IsPolusLetter(letter) && IsPolusDataExist(id, static_cast<wchar_t>(letter));
}

// ---- Read from a set opened on the element ----

namespace {

// The name of a pole record asked of a set: those of the first nine inputs and outputs from a table kept for
// the process, any other kept by the set.
const wchar_t* PolusRecNameIn(CElemRecordSet& recs, wchar_t letter, int side, int number) {
  static const wchar_t kLetters[] = L"ABCPNG";
  static const std::vector<std::wstring> kNames = [] {
    std::vector<std::wstring> names;
    for (const wchar_t* l = kLetters; *l; ++l)
      for (int s = 0; s < 2; ++s)
        for (int n = 1; n <= 9; ++n) names.emplace_back(PolusRecName(*l, s, n).GetString());
    return names;
  }();
  const wchar_t* at = letter ? std::wcschr(kLetters, letter) : nullptr;
  if (at && (side == 0 || side == 1) && number >= 1 && number <= 9)
    return kNames[static_cast<std::size_t>(((at - kLetters) * 2 + side) * 9 + number - 1)].c_str();
  return recs.Keep(PolusRecName(letter, side, number).GetString());
}

}  // namespace

bool GetRealFromPolusRec(CElemRecordSet& recs, wchar_t letter, int side, int number, int code, double& value) {
  return recs.GetReal(PolusRecNameIn(recs, letter, side, number), code, value);
}

bool GetBoolFromCurPolusRec(CElemRecordSet& recs, wchar_t letter, int code, bool& value) {
  return ReadCurrentPolus(recs, [&](int side, int number) {
    int v = 0;
    if (!recs.GetInt(PolusRecNameIn(recs, letter, side, number), code, v)) return false;
    value = v >= 1;
    return true;
  });
}

bool GetIntFromCurNetRec(CElemRecordSet& recs, int code, int& value) {
  CString name;
  return CurrentNetRecName(recs, name) && recs.GetInt(recs.Keep(name.GetString()), code, value);
}

bool GetRealFromCurNetRec(CElemRecordSet& recs, int code, double& value) {
  CString name;
  return CurrentNetRecName(recs, name) && recs.GetReal(recs.Keep(name.GetString()), code, value);
}

bool IsPolusDataExist(CElemRecordSet& recs, wchar_t letter) {
  return HasDicEntryNamed(recs.Dict(), PolusPart(letter).text);
}

std::uint32_t GetPolusLetters(CElemRecordSet& recs) {
  const NcDbDictionary* dict = recs.Dict();
  if (!dict) return 0;
  static constexpr wchar_t kPart[] = L"KVE_POLUS";
  constexpr std::size_t kPartSize = 9;
  std::uint32_t letters = 0;
  for (const NcDbDictionary::Entry& e : dict->entries()) {
    const std::size_t size = e.name.size();
    const wchar_t* name = e.name.c_str();
    std::uint32_t held = 0;
    for (std::size_t i = 0; i + kPartSize < size; ++i) {
      if (name[i] != L'K' || std::wmemcmp(name + i, kPart, kPartSize) != 0) continue;
      const wchar_t letter = name[i + kPartSize];
      if (letter >= L'A' && letter <= L'Z') held |= 1u << (letter - L'A');
    }
    if ((held & ~letters) && IsLiveEntry(e)) letters |= held;
  }
  return letters;
}

// ---- Removal ----

void RemovePolus(const ads_name elem, int letter) {
  if (!IsPolusLetter(letter)) return;
  g_clearPolus(elem, 0, letter);
  g_clearPolus(elem, 1, letter);
}

ClearPolusInSuppliesFn SetClearPolusInSuppliesFn(ClearPolusInSuppliesFn fn) {
  ClearPolusInSuppliesFn old = g_clearPolus;
  g_clearPolus = fn ? fn : RemovePolusRecsOfSide;
  return old;
}
