// The pole and net record steps: below 55 the per-letter pole records of early versions become numbered
// records of each input and output, and the net records are made from the element's conditions; below 76
// the numbered records of input 1, input 2 and output 1 are laid out anew, keeping their values.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kCons = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kCond = L"KVE_CONDITION";
constexpr wchar_t kLetters[] = {L'A', L'B', L'C', L'P', L'N', L'G'};

bool IsPhase(wchar_t letter) { return letter == L'A' || letter == L'B' || letter == L'C'; }

// The per-letter pole records of early versions, in the order of kLetters.
constexpr const wchar_t* kOldPolusNames[] = {L"KVE_POLUSA", L"KVE_POLUSB", L"KVE_POLUSC",
                                             L"KVE_POLUSP", L"KVE_POLUSN", L"KVE_POLUSG"};

// Sets the first value of a code in a chain (and, with next, the value behind it) to 1; reports a code the
// chain lacks as the record writers do.
void SetFlagInChain(resbuf* chain, int code, bool next, const CString& recName) {
  resbuf* found = FirstItemOf(chain, code, nrx::RbKind::Int16);
  if (!found) {
    ReportMissingCode(recName, code);
    return;
  }
  found->resval.rint = 1;
  resbuf* after = found->rbnext;
  if (next && after && nrx::rbKind(after->restype) == nrx::RbKind::Int16) after->resval.rint = 1;
}

// Enters a copy of the old record (its chain, read once for all the copies: the old record does not change
// while they are made) under the numbered name (a record of that name is replaced), with the pole count of a
// phase pole, or the presence flag of a neutral pole, set to 1.
void EnterNumbered(const ads_name elem, resbuf* chain, const CString& newName, wchar_t letter, bool neutralPresent) {
  if (IsPhase(letter)) SetFlagInChain(chain, 61, false, newName);
  else if (neutralPresent) SetFlagInChain(chain, 60, true, newName);
  if (HasExtDicRec(elem, newName)) RemoveExtDicRec(elem, newName);
  AddExtDicRec(elem, newName, chain);
}

// The values of the conditions a net record takes: the mode (code 60) and three voltages (codes 40 to 42),
// each copied when the conditions hold it.
void MakeNetRecord(const ads_name elem, const CElemRecordRead& cond, int side, int number, int modeCode,
                   int firstVoltage) {
  const CString net = NetRecName(side, number);
  CreateNetRecs(elem, net);
  CElemRecordWrite write(IdFromEName(elem), net);
  int mode = 0;
  if (cond.GetInt(modeCode, mode)) write.SetInt(60, mode);
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    if (cond.GetReal(firstVoltage + i, v)) write.SetReal(40 + i, v);
  }
}

void SplitPoleRecords(const ads_name elem) {
  const CString purpose = ElemText(elem, kWhat, 1), group = ElemText(elem, kWhat, 2);
  const CString type = ElemText(elem, kWhat, 6);
  bool has[6];
  for (int i = 0; i < 6; ++i) has[i] = HasExtDicRec(elem, kOldPolusNames[i]);
  const bool inputs = group != L"Источник питания", outputs = group != L"Электроприемник";
  const bool neutralGroup =
      group == L"Электроприемник" || group == L"Устройство распределения и управления" || group == L"Соединение";

  int neutralPole = 0;
  if (group == L"Аппарат защиты и управления" && GetElemInt(elem, kCons, 63, neutralPole) && neutralPole >= 1) {
    has[4] = true;
    if (!HasExtDicRec(elem, L"KVE_POLUSN")) CreatePolusRecs(elem, L"KVE_POLUSN");
    SetElemInt(elem, L"KVE_POLUSN", 60, 1);
  }
  double voltage = 0;
  if (group == L"Соединение" && type == L"Кабель передачи данных" && !HasExtDicRec(elem, L"POLUSA") &&
      !HasExtDicRec(elem, L"POLUSB") && !HasExtDicRec(elem, L"POLUSC") &&
      GetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 40, voltage) && voltage == 100.0)
    for (int letter : {kPolusA, kPolusB})
      for (int side : {0, 1}) CreatePolusRec(elem, side, 1, letter);
  if (neutralGroup)
    for (int i = 3; i < 6; ++i)
      if (has[i]) SetElemInt(elem, kOldPolusNames[i], 60, 1);

  int n = 0;
  GetElemInt(elem, kCons, 61, n);
  for (int i = 0; i < 6; ++i) {
    if (!has[i]) continue;
    const wchar_t letter = kLetters[i];
    const wchar_t* old = kOldPolusNames[i];
    if (resbuf* chain = GetExtDicRecChain(elem, old)) {
      if (inputs)
        for (int number = 1; number <= n; ++number)
          EnterNumbered(elem, chain, PolusRecName(letter, 0, number), letter, neutralGroup);
      if (outputs) EnterNumbered(elem, chain, PolusRecName(letter, 1, 1), letter, neutralGroup);
      FreeRb(chain);
    }
    RemoveExtDicRec(elem, old);
  }

  if (purpose == L"Схемный элемент") {
    const bool converter = group == L"Преобразователь";
    // The conditions do not change while the net records are made.
    const CElemRecordRead cond(IdFromEName(elem), kCond);
    if (inputs && n > 0) {
      for (int number = 1; number <= n; ++number) MakeNetRecord(elem, cond, 0, number, 60, converter ? 43 : 40);
      if (converter) SetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 40, kUnsetValue);
    }
    if (outputs) MakeNetRecord(elem, cond, 1, 1, 61, 40);
  }
  if (group != L"Соединение" && group != L"Аппарат защиты и управления") {
    CString text;
    if (GetElemString(elem, kCons, 3, text)) SetElemString(elem, kCons, 300, text);
  }
}

constexpr const wchar_t* kRebuilt[] = {
    L"KVE_POLUSA11", L"KVE_POLUSA12", L"KVE_POLUSA21", L"KVE_POLUSB11", L"KVE_POLUSB12", L"KVE_POLUSB21",
    L"KVE_POLUSC11", L"KVE_POLUSC12", L"KVE_POLUSC21", L"KVE_POLUSP11", L"KVE_POLUSP12", L"KVE_POLUSP21",
    L"KVE_POLUSN11", L"KVE_POLUSN12", L"KVE_POLUSN21", L"KVE_POLUSG11", L"KVE_POLUSG12", L"KVE_POLUSG21"};

// A pole record laid out anew: its values kept, a code it lacked taking the new layout's default. The new
// record is stored with its values at once.
void RebuildPoleRecord(const ads_name elem, const wchar_t* name) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  constexpr int kNoInt = std::numeric_limits<int>::min();
  double reals[31];
  int ints[3];
  std::fill(std::begin(reals), std::end(reals), kNone);
  std::fill(std::begin(ints), std::end(ints), kNoInt);
  GetPolusRecValues(elem, name, reals, ints);
  RemoveExtDicRec(elem, name);
  const int side = name[10] - L'1', number = name[11] - L'0';
  CreatePolusRec(elem, side, number, name[9], [&](resbuf* list) {
    double defaults[31];
    int defaultInts[3];
    std::fill(std::begin(defaults), std::end(defaults), 0.0);
    std::fill(std::begin(defaultInts), std::end(defaultInts), 0);
    GetPolusChainValues(list, name, defaults, defaultInts);
    for (int i = 0; i < 31; ++i)
      if (std::isnan(reals[i])) reals[i] = defaults[i];
    for (int i = 0; i < 3; ++i)
      if (ints[i] == kNoInt) ints[i] = defaultInts[i];
    SetPolusChainNumbers(list, name, reals, ints);
  });
}

void RebuildPoleRecords(const ads_name elem) {
  resbuf* names = GetExtDicRecNames(elem, L"KVE_POLUS");
  for (const wchar_t* name : kRebuilt)
    for (const resbuf* rb = names; rb; rb = rb->rbnext)
      if (rb->resval.rstring && std::wcscmp(rb->resval.rstring, name) == 0) {
        RebuildPoleRecord(elem, name);
        break;
      }
  FreeRb(names);
}

constexpr UpgradeElemPass kBelow55[] = {{true, 0, {}, SplitPoleRecords}};
constexpr UpgradeElemPass kBelow76[] = {{true, 1, {}, RebuildPoleRecords}};

}  // namespace

void UpgradeBelow55(UpgradeRun&) { RunElemPasses(kBelow55); }
std::span<const UpgradeElemPass> PassesBelow55() { return kBelow55; }

void UpgradeBelow76(UpgradeRun&) { RunElemPasses(kBelow76); }
std::span<const UpgradeElemPass> PassesBelow76() { return kBelow76; }
