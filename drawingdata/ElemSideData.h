#pragma once
// Single values of an element's pole and net records, addressed by pole letter, side (0 inputs, 1 outputs)
// and number, or through the element's current input and output (KVE_CONDITION 65 and 66); the tests of
// whether an element has a pole; the removal of a pole from all its inputs and outputs.
// No accessor reports: a missing record is a false result or no change.

#include <cstddef>
#include <cstdint>

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// ---- Explicit pole records ----
void ModIntInPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, int value);
void ModIntInPolusRec(const ads_name elem, wchar_t letter, int side, int number, int code, int value);
bool GetBoolFromPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, bool& value);
bool GetRealFromPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, double& value);
bool GetRealFromPolusRec(const ads_name elem, wchar_t letter, int side, int number, int code, double& value);
void ModRealInPolusRec(NcDbObjectId elem, wchar_t letter, int side, int number, int code, double value);
void ModRealInPolusRec(const ads_name elem, wchar_t letter, int side, int number, int code, double value);

// ---- Current pole records: the input's first, the output's when that read fails ----
bool GetBoolFromCurPolusRec(NcDbObjectId elem, wchar_t letter, int code, bool& value);
bool GetBoolFromCurPolusRec(const ads_name elem, wchar_t letter, int code, bool& value);
bool GetRealFromCurPolusRec(NcDbObjectId elem, wchar_t letter, int code, double& value);
bool GetRealFromCurPolusRec(const ads_name elem, wchar_t letter, int code, double& value);
// The current pole records of one element for several poles and values: the extension dictionary opened once,
// the current input and output numbers read once, each pole record opened once for all the codes asked of it.
// Each value comes as GetRealFromCurPolusRec gives it: found false and the value untouched where that is false.
class CCurPolusRecs {
 public:
  explicit CCurPolusRecs(NcDbObjectId elem);
  template <std::size_t N>
  void GetReals(wchar_t letter, const int (&codes)[N], double (&values)[N], bool (&found)[N]) const {
    GetReals(letter, codes, values, found, N);
  }

 private:
  void GetReals(wchar_t letter, const int* codes, double* values, bool* found, std::size_t count) const;

  CExtDicRecs m_recs;
  int m_numbers[2] = {0, 0};
  bool m_hasNumber[2] = {false, false};
};
// Writes both current records (the input's and the output's) that exist.
void ModRealInCurPolusRecs(NcDbObjectId elem, wchar_t letter, int code, double value);
void ModRealInCurPolusRecs(const ads_name elem, wchar_t letter, int code, double value);

// ---- Net records ----
bool GetIntFromNetRec(NcDbObjectId elem, int side, int number, int code, int& value);
bool GetIntFromNetRec(const ads_name elem, int side, int number, int code, int& value);
bool GetRealFromNetRec(NcDbObjectId elem, int side, int number, int code, double& value);
bool GetRealFromNetRec(const ads_name elem, int side, int number, int code, double& value);
// The current input's net record when it exists, else the current output's (a failed read from an existing
// input record does not fall back).
bool GetIntFromCurNetRec(NcDbObjectId elem, int code, int& value);
bool GetIntFromCurNetRec(const ads_name elem, int code, int& value);
bool GetRealFromCurNetRec(NcDbObjectId elem, int code, double& value);
bool GetRealFromCurNetRec(const ads_name elem, int code, double& value);

// ---- Pole tests ----
// name = the pole record's name, whether or not it exists.
bool IsPolusRecExist(NcDbObjectId elem, wchar_t letter, int side, int number, CString& name);
bool IsPolusRecExist(const ads_name elem, wchar_t letter, int side, int number, CString& name);
// Whether the dictionary holds an entry whose name contains "KVE_POLUS" + letter.
bool IsPolusRecInDic(NcDbObjectId dict, wchar_t letter);
bool IsPolusDataExist(NcDbObjectId elem, wchar_t letter);
// A letter code A, B, C, P, N, G; 'F' asks for any phase pole.
bool IsPolusExist(const ads_name elem, int letter);
// The pole tests under the names the calculations use.
inline bool HasPolus(const ads_name elem, int letter) { return IsPolusExist(elem, letter); }
inline bool HasPolusRec(const ads_name elem, wchar_t letter, int side, int number, CString& name) {
  return IsPolusRecExist(elem, letter, side, number, name);
}

// ---- The same read from a set opened on the element (each as its by-name reader above reads it) ----
class CElemRecordSet;
bool GetRealFromPolusRec(CElemRecordSet& recs, wchar_t letter, int side, int number, int code, double& value);
bool GetBoolFromCurPolusRec(CElemRecordSet& recs, wchar_t letter, int code, bool& value);
bool GetIntFromCurNetRec(CElemRecordSet& recs, int code, int& value);
bool GetRealFromCurNetRec(CElemRecordSet& recs, int code, double& value);
bool IsPolusDataExist(CElemRecordSet& recs, wchar_t letter);
// The letters A to Z whose pole test IsPolusDataExist passes, as bits from A: the tests of all letters in one
// walk of the element's dictionary.
std::uint32_t GetPolusLetters(CElemRecordSet& recs);
inline bool HasPolusLetter(std::uint32_t letters, wchar_t letter) {
  return letter >= L'A' && letter <= L'Z' && ((letters >> (letter - L'A')) & 1u) != 0;
}

// ---- Removal ----
// Takes the pole (A, B, C, P, N or G) away from every input and every output; other codes change nothing.
void RemovePolus(const ads_name elem, int letter);

// The supply descriptions of a side belong to element insertion, which installs at start-up the function
// that clears the pole in each description of that side and writes them back (removing the pole records
// and their scheme links). Until then the pole records of every numbered input or output with a net record
// are removed directly. Returns the previous function.
using ClearPolusInSuppliesFn = void (*)(const ads_name elem, int side, int letter);
ClearPolusInSuppliesFn SetClearPolusInSuppliesFn(ClearPolusInSuppliesFn fn);
