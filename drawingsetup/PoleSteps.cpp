// The pole and net record steps: below 55 the per-letter pole records of early versions become numbered
// records of each input and output, and the net records are made from the element's conditions; below 76
// the numbered records of input 1, input 2 and output 1 are laid out anew, keeping their values.
#include <algorithm>
#include <cwchar>
#include <limits>
#include <optional>
#include <span>
#include <vector>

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

// Sets the first value of a code in a chain (and, with next, the value behind it) to 1; false when the chain
// lacks the code.
bool SetFlagInChain(resbuf* chain, int code, bool next) {
  resbuf* found = FirstItemOf(chain, code, nrx::RbKind::Int16);
  if (!found) return false;
  found->resval.rint = 1;
  resbuf* after = found->rbnext;
  if (next && after && nrx::rbKind(after->restype) == nrx::RbKind::Int16) after->resval.rint = 1;
  return true;
}

// A record's values read in place (texts pointing into it) into room, or into more when room cannot hold them,
// chained; none for an empty record.
std::span<resbuf> ValuesInPlace(const NcDbXrecord& rec, std::span<resbuf> room, std::vector<resbuf>& more) {
  std::size_t n = 0;
  rec.forEachValue([&](const resbuf& rb) {
    if (n == room.size()) more.assign(room.begin(), room.end());
    if (n < room.size()) room[n] = rb;
    else more.push_back(rb);
    ++n;
  });
  const std::span<resbuf> values = n <= room.size() ? room.first(n) : std::span<resbuf>(more);
  for (std::size_t k = 0; k < n; ++k) values[k].rbnext = k + 1 < n ? &values[k + 1] : nullptr;
  return values;
}

// Enters copies of an old pole record under the numbered names and removes it, the element's extension
// dictionary opened once for them all. Each copy holds the old record's values (read once: the old record does
// not change while they are made), with the pole count of a phase pole, or the presence flag of a neutral pole,
// set to 1 (a copy of a record without it says so on the command line, as the record writers do); a record of a
// copy's name is replaced. The copies are alike: the values are packed once and copied into each.
void SplitOldPole(const ads_name elem, const wchar_t* old, wchar_t letter, int inputs, bool outputs,
                  bool neutralPresent) {
  const NcDbObjectId id = IdFromEName(elem);
  const int flag = IsPhase(letter) ? 61 : neutralPresent ? 60 : 0;
  bool flagMissing = false;
  std::optional<NcDbXrecordPattern> pattern;
  if (NcDbObjectId recId; GetExtDicRecId(id, old, recId) && !recId.isNull() && recId.isValid()) {
    // Opened as the chain readers open it.
    NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForWrite);
    resbuf room[64];
    std::vector<resbuf> more;
    if (rec.openStatus() == Nc::eOk)
      if (const std::span<resbuf> values = ValuesInPlace(*rec.object(), room, more); !values.empty()) {
        if (flag) flagMissing = !SetFlagInChain(values.data(), flag, flag == 60);
        // Packed while the record is open: the texts point into it. A value no record can take leaves the
        // pattern empty, and the copies are not stored, as a record refuses such a list.
        pattern.emplace(values.data(), std::span<const int>());
      }
  }
  NcDbObjectId xdict;
  if (!GetExtDicId(id, xdict)) return;
  NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
  if (dict.openStatus() != Nc::eOk) return;
  auto enter = [&](const CString& newName) {
    if (flagMissing) ReportMissingCode(newName, flag);
    if (HasDicEntry(dict.object(), newName)) dict->remove(newName);
    NcDbObjectId recId;
    if (pattern->ok()) AddDicRec(dict.object(), PatternRecord{newName, &*pattern, {}}, recId);
  };
  if (pattern) {
    for (int number = 1; number <= inputs; ++number) enter(PolusRecName(letter, 0, number));
    if (outputs) enter(PolusRecName(letter, 1, 1));
  }
  dict->remove(old);
}

// The values of the conditions a net record takes: the mode (code 60) and three voltages (codes 40 to 42),
// each copied when the conditions hold it. A new record is stored with them at once; one of that name is kept
// and given them.
void MakeNetRecord(const ads_name elem, const CElemRecordRead& cond, int side, int number, int modeCode,
                   int firstVoltage) {
  NetValues given;
  if (int mode = 0; cond.GetInt(modeCode, mode)) given.mode = mode;
  for (int i = 0; i < 3; ++i)
    if (double v = 0; cond.GetReal(firstVoltage + i, v)) given.volts[i] = v;
  const CString net = NetRecName(side, number);
  if (CreateNetRecs(elem, net, given)) return;
  CElemRecordWrite write(IdFromEName(elem), net);
  if (given.mode) write.SetInt(60, *given.mode);
  for (int i = 0; i < 3; ++i)
    if (given.volts[i]) write.SetReal(40 + i, *given.volts[i]);
}

void SplitPoleRecords(const ads_name elem) {
  CString purpose, group, type;
  bool has[6];
  {
    // The element's kind and its old pole records, its main record and dictionary each opened once.
    const NcDbObjectId id = IdFromEName(elem);
    const CElemRecordRead what(id, kWhat);
    what.GetString(1, purpose);
    what.GetString(2, group);
    what.GetString(6, type);
    const CExtDicRecs recs(id);
    for (int i = 0; i < 6; ++i) has[i] = recs.Has(kOldPolusNames[i]);
  }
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
  if (group == L"Соединение" && type == L"Кабель передачи данных" && !OldRecordName(elem, L"KVE_POLUSA") &&
      !OldRecordName(elem, L"KVE_POLUSB") && !OldRecordName(elem, L"KVE_POLUSC") &&
      GetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 40, voltage) && voltage == 100.0)
    for (int letter : {kPolusA, kPolusB})
      for (int side : {0, 1}) CreatePolusRec(elem, side, 1, letter);
  if (neutralGroup)
    for (int i = 3; i < 6; ++i)
      if (has[i]) SetElemInt(elem, kOldPolusNames[i], 60, 1);

  int n = 0;
  GetElemInt(elem, kCons, 61, n);
  for (int i = 0; i < 6; ++i)
    if (has[i]) SplitOldPole(elem, kOldPolusNames[i], kLetters[i], inputs ? n : 0, outputs, neutralGroup);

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
  struct {
    const wchar_t* name;
    double reals[31];
    int ints[3];
  } kept{name, {}, {}};
  std::fill(std::begin(kept.reals), std::end(kept.reals), std::numeric_limits<double>::quiet_NaN());
  std::fill(std::begin(kept.ints), std::end(kept.ints), kPolusUnread);
  GetPolusRecValues(elem, name, kept.reals, kept.ints);
  RemoveExtDicRec(elem, name);
  const int side = name[10] - L'1', number = name[11] - L'0';
  CreatePolusRec(elem, side, number, name[9], [&kept](resbuf* list) {
    SetPolusChainNumbersRead(list, kept.name, kept.reals, kept.ints);
  });
}

// The rebuilt records the element holds, told from the live entries of its extension dictionary by their
// exact names, then rebuilt in the order of kRebuilt.
void RebuildPoleRecords(const ads_name elem) {
  bool held[std::size(kRebuilt)] = {};
  {
    const CExtDicRecs recs(IdFromEName(elem));
    if (!recs.Dict()) return;
    constexpr std::size_t kNameSize = 12;
    for (const NcDbDictionary::Entry& e : recs.Dict()->entries()) {
      if (e.name.size() != kNameSize || !IsLiveEntry(e)) continue;
      for (std::size_t k = 0; k < std::size(kRebuilt); ++k)
        if (std::wcscmp(e.name.c_str(), kRebuilt[k]) == 0) {
          held[k] = true;
          break;
        }
    }
  }
  for (std::size_t k = 0; k < std::size(kRebuilt); ++k)
    if (held[k]) RebuildPoleRecord(elem, kRebuilt[k]);
}

constexpr UpgradeElemPass kBelow55[] = {{true, 0, {}, SplitPoleRecords}};
constexpr UpgradeElemPass kBelow76[] = {{true, 1, {}, RebuildPoleRecords}};

}  // namespace

void UpgradeBelow55(UpgradeRun&) { RunElemPasses(kBelow55); }
std::span<const UpgradeElemPass> PassesBelow55() { return kBelow55; }

void UpgradeBelow76(UpgradeRun&) { RunElemPasses(kBelow76); }
std::span<const UpgradeElemPass> PassesBelow76() { return kBelow76; }
