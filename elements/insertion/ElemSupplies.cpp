/*
 * Loads the numbered inputs or outputs of an element from its extension dictionary into a list of
 * supplies, and writes such a list back. A read walks the net records from number 1 and gathers
 * the pole records of each number; a write creates, updates or removes records until they match
 * the list. Removing a pole also calls an installable hook that drops its links. Single lookups
 * and the clearing of one pole are built on the same read and write.
 */
#include "elements/insertion/ElemSupplies.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"

namespace {

// The unset value of a number the user has not given.

// The poles in the order every operation visits them; the presence flag, the use flag (P, N, G) and the
// integer of each in an ElemSupply.
struct PolusSlot {
  wchar_t letter;
  int presence;  // index into PolusFlags
  int use;       // index into PolusFlags, -1 for the phases
  int ElemSupply::*state;
};
// PolusFlags holds presence in 0 to 5 and use in 6 to 8: N is present at 4 and used at 7. Phases
// have no use flag, hence their -1.
constexpr PolusSlot kPoles[] = {
    {L'A', 0, -1, &ElemSupply::PolusA}, {L'B', 1, -1, &ElemSupply::PolusB}, {L'C', 2, -1, &ElemSupply::PolusC},
    {L'P', 3, 6, &ElemSupply::PolusP},  {L'N', 4, 7, &ElemSupply::PolusN},  {L'G', 5, 8, &ElemSupply::PolusG},
};

DropPolusLinksFn g_dropLinks = nullptr;

void DropLinks(const ads_name elem, wchar_t letter, int end, int number) {
  // Without an installed hook the links stay as they are.
  if (g_dropLinks) g_dropLinks(elem, letter, end, number);
}

// Copies what GetElemSupply hands out: poles, flags, integers, network kind and voltages.
void CopySupplyData(const ElemSupply& from, ElemSupply& to) {
  // Text is left out on purpose of the contract: callers of GetElemSupply keep their own.
  for (int i = 0; i < 9; ++i) to.PolusFlags[i] = from.PolusFlags[i];
  for (const PolusSlot& p : kPoles) to.*p.state = from.*p.state;
  to.NetMode = from.NetMode;
  to.UnomSource = from.UnomSource;
  to.UnomPhase = from.UnomPhase;
  to.Unom1 = from.Unom1;
}

}  // namespace

void ReadDicElemSupplies(NcDbObjectId dict, int end, CArray<ElemSupply>& list) {
  list.RemoveAll();
  for (int n = 1;; ++n) {
    const CString net = NetRecName(end, n);
    // The first missing net record ends the list, so pole records of a later number are not
    // reached. With nets 1, 2 and 4 the list has two entries.
    if (!HasDicEntry(dict, net.GetString())) return;
    ElemSupply supply;
    for (const PolusSlot& p : kPoles) {
      const CString rec = PolusRecName(p.letter, end, n);
      const bool present = HasDicEntry(dict, rec.GetString());
      supply.PolusFlags[p.presence] = present ? 1 : 0;
      // Preset to 0, so an absent pole carries no integer left from elsewhere.
      supply.*p.state = 0;
      if (p.use >= 0) {
        bool use = false;
        if (present) GetBoolFromDic(dict, rec.GetString(), 60, use);
        supply.PolusFlags[p.use] = use ? 1 : 0;
      }
      if (present) GetIntFromDic(dict, rec.GetString(), 61, supply.*p.state);
    }
    GetStringFromDic(dict, net.GetString(), 2, supply.Text);
    GetRealFromDic(dict, net.GetString(), 40, supply.UnomSource);
    GetRealFromDic(dict, net.GetString(), 41, supply.UnomPhase);
    GetRealFromDic(dict, net.GetString(), 42, supply.Unom1);
    GetIntFromDic(dict, net.GetString(), 60, supply.NetMode);
    list.Add(supply);
  }
}

void ReadElemSupplies(NcDbObjectId elem, int end, CArray<ElemSupply>& list) {
  NcDbObjectId dict;
  if (GetExtDicId(elem, dict)) ReadDicElemSupplies(dict, end, list);
}

void ReadElemSupplies(const ads_name elem, int end, CArray<ElemSupply>& list) {
  NcDbObjectId id;
  if (ENameToId(elem, id)) ReadElemSupplies(id, end, list);
}

void WriteElemSupplies(const ads_name elem, int end, const CArray<ElemSupply>& list) {
  // Without this return the removal loop at the end would start at number 1 and strip every supply
  // of the end.
  if (list.IsEmpty()) return;
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return;
  const int count = static_cast<int>(list.GetSize());
  for (int i = 0; i < count; ++i) {
    const ElemSupply& supply = list[i];
    const int n = i + 1;
    for (const PolusSlot& p : kPoles) {
      const CString rec = PolusRecName(p.letter, end, n);
      const bool wanted = supply.PolusFlags[p.presence] != 0;
      bool exists = HasExtDicRec(id, rec.GetString());
      // A successful creation counts as existing, so a new record gets its values in the same
      // pass.
      if (wanted && !exists) exists = CreatePolusRecs(elem, rec.GetString());
      if (!wanted) {
        // Links are dropped only once the record is really removed; a pole that had no record
        // triggers no call.
        if (exists && RemoveExtDicRec(id, rec.GetString())) DropLinks(elem, p.letter, end, n);
        continue;
      }
      // Creation failed: this pole is passed over and the others are still written.
      if (!exists) continue;
      // Each record found and opened once for its values.
      CExtDicRecordWrite pole(id, rec.GetString());
      if (p.use >= 0) pole.SetInt(60, supply.PolusFlags[p.use] != 0 ? 1 : 0);
      pole.SetInt(61, supply.*p.state);
    }
    const CString net = NetRecName(end, n);
    // The net record is what makes the number visible to a read, so it is created even for a
    // supply without poles. If that fails, the remaining numbers are still handled.
    if (!HasExtDicRec(id, net.GetString()) && !CreateNetRecs(elem, net.GetString())) continue;
    CExtDicRecordWrite rec(id, net.GetString());
    rec.SetString(2, supply.Text.GetString());
    rec.SetReal(40, supply.UnomSource);
    rec.SetReal(41, supply.UnomPhase);
    rec.SetReal(42, supply.Unom1);
    rec.SetInt(60, supply.NetMode);
  }
  // Numbers beyond the list lose their records and every link of their poles, until a number has none.
  for (int n = count + 1;; ++n) {
    // With a list of two and four stored numbers, 3 and 4 are removed, and 5 finds nothing and
    // ends the loop.
    bool any = RemoveExtDicRec(id, NetRecName(end, n).GetString());
    // The removal stands before "|| any" because short-circuiting would otherwise skip it once one
    // record had been removed.
    for (const PolusSlot& p : kPoles) any = RemoveExtDicRec(id, PolusRecName(p.letter, end, n).GetString()) || any;
    if (!any) return;
    // Runs for all six poles, including those that had no record under this number.
    for (const PolusSlot& p : kPoles) DropLinks(elem, p.letter, end, n);
  }
}

int GetDicElemSupply(NcDbObjectId dict, int end, int index, ElemSupply& out) {
  CArray<ElemSupply> list;
  ReadDicElemSupplies(dict, end, list);
  // Stands in for a supply that is not found, so out gets defined values through the same copy as
  // a real one.
  ElemSupply cleared;
  for (int i = 0; i < 9; ++i) cleared.PolusFlags[i] = 0;
  for (const PolusSlot& p : kPoles) cleared.*p.state = 0;
  cleared.NetMode = 0;
  cleared.UnomSource = cleared.UnomPhase = cleared.Unom1 = kUnsetValue;
  // A negative index or one past the end counts as not found; index 0 asks for number 1.
  const bool found = index >= 0 && index < list.GetSize();
  CopySupplyData(found ? list[index] : cleared, out);
  return found ? 1 : 0;
}

int GetElemSupply(NcDbObjectId elem, int end, int index, ElemSupply& out) {
  NcDbObjectId dict;
  // Goes on with the null id rather than returning, so out is still filled by the common path.
  if (!GetExtDicId(elem, dict)) dict = NcDbObjectId::kNull;
  return GetDicElemSupply(dict, end, index, out);
}

int GetElemSupply(const ads_name elem, int end, int index, ElemSupply& out) {
  NcDbObjectId id;
  // Here the function returns before out is touched.
  if (!ENameToId(elem, id)) return 0;
  return GetElemSupply(id, end, index, out);
}

void ClearPolusInSupplies(const ads_name elem, int end, int letter) {
  CArray<ElemSupply> list;
  ReadElemSupplies(elem, end, list);
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    for (const PolusSlot& p : kPoles) {
      if (p.letter != letter) continue;
      // Clearing the presence flag is what makes WriteElemSupplies delete the record and drop its
      // links. The other poles are written back with the values just read.
      list[i].PolusFlags[p.presence] = 0;
      if (p.use >= 0) list[i].PolusFlags[p.use] = 0;
      list[i].*p.state = 0;
    }
  WriteElemSupplies(elem, end, list);
}

// Returns the previous hook, so a caller can put it back later; null switches link removal off.
DropPolusLinksFn SetDropPolusLinksFn(DropPolusLinksFn fn) {
  DropPolusLinksFn old = g_dropLinks;
  g_dropLinks = fn;
  return old;
}
