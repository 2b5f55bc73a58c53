#include "elements/insertion/ElemSupplies.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"

namespace {

constexpr double kUnsetValue = 7777777778.0;
// The pole letters in the order every reader visits them; P, N and G carry a use flag.
constexpr wchar_t kLetters[] = {L'A', L'B', L'C', L'P', L'N', L'G'};

int* StateOf(ElemSupply& s, int i) {
  int* states[] = {&s.PolusA, &s.PolusB, &s.PolusC, &s.PolusP, &s.PolusN, &s.PolusG};
  return states[i];
}
int StateOf(const ElemSupply& s, int i) {
  const int* states[] = {&s.PolusA, &s.PolusB, &s.PolusC, &s.PolusP, &s.PolusN, &s.PolusG};
  return *states[i];
}

}  // namespace

void ReadElemSupplies(NcDbObjectId elem, int end, CArray<ElemSupply>& list) {
  NcDbObjectId dict;
  if (!GetExtDicId(elem, dict)) return;
  list.RemoveAll();
  for (int n = 1;; ++n) {
    ElemSupply s;
    for (int i = 0; i < 6; ++i) {
      CString rec;
      GetPolusRecName(rec, kLetters[i], end, n);
      bool present = HasDicEntry(dict, rec.GetString());
      s.PolusFlags[i] = present;
      *StateOf(s, i) = 0;
      if (i >= 3) s.PolusFlags[i + 3] = 0;
      if (!present) continue;
      short v = 0;
      if (i >= 3 && GetShortFromDic(dict, rec.GetString(), 60, v)) s.PolusFlags[i + 3] = v >= 1;
      if (GetShortFromDic(dict, rec.GetString(), 61, v)) *StateOf(s, i) = v;
    }
    CString net;
    GetNetRecName(net, end, n);
    if (!HasDicEntry(dict, net.GetString())) break;
    GetStringFromDic(dict, net.GetString(), 2, s.Text);
    GetRealFromDic(dict, net.GetString(), 40, s.UnomSource);
    GetRealFromDic(dict, net.GetString(), 41, s.UnomPhase);
    GetRealFromDic(dict, net.GetString(), 42, s.Unom1);
    short mode = 0;
    if (GetShortFromDic(dict, net.GetString(), 60, mode)) s.NetMode = mode;
    list.Add(s);
  }
}

void ReadElemSupplies(const ads_name elem, int end, CArray<ElemSupply>& list) {
  NcDbObjectId id;
  if (ENameToId(elem, id)) ReadElemSupplies(id, end, list);
}

int GetElemSupply(NcDbObjectId elem, int end, int index, ElemSupply& supply) {
  CArray<ElemSupply> list;
  ReadElemSupplies(elem, end, list);
  for (int i = 0; i < 9; ++i) supply.PolusFlags[i] = 0;
  for (int i = 0; i < 6; ++i) *StateOf(supply, i) = 0;
  supply.NetMode = 0;
  supply.UnomSource = supply.UnomPhase = supply.Unom1 = kUnsetValue;
  if (index < 0 || index >= list.GetSize()) return 0;
  const ElemSupply& s = list[index];
  for (int i = 0; i < 9; ++i) supply.PolusFlags[i] = s.PolusFlags[i];
  for (int i = 0; i < 6; ++i) *StateOf(supply, i) = StateOf(s, i);
  supply.NetMode = s.NetMode;
  supply.UnomSource = s.UnomSource, supply.UnomPhase = s.UnomPhase, supply.Unom1 = s.Unom1;
  return 1;
}

int GetElemSupply(const ads_name elem, int end, int index, ElemSupply& supply) {
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return 0;
  return GetElemSupply(id, end, index, supply);
}
