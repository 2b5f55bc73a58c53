#include "elements/insertion/ElemSupplies.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/Resbuf.h"

namespace {

using F = ElemSupply::Flag;

// The pole records: letter, the flag that says the record exists, the functional flag (protective poles).
struct PolusRec {
  wchar_t letter;
  F present;
  int functional;  // -1 for the phase poles
};
const PolusRec kPoles[] = {{L'A', F::kL1, -1},          {L'B', F::kL2, -1},         {L'C', F::kL3, -1},
                           {L'P', F::kVirtualPEN, F::kPolePEN}, {L'N', F::kVirtualN, F::kPoleN},
                           {L'G', F::kVirtualPE, F::kPolePE}};

void SetPhases(ElemSupply& s, bool l2, bool l3) {
  s.Set(F::kPhasesPresent, true);
  s.Set(F::kL1, true);
  s.PolusA = 1;
  s.Set(F::kL2, l2);
  s.PolusB = l2 ? 1 : 0;
  s.Set(F::kL3, l3);
  s.PolusC = l3 ? 1 : 0;
}

void SetModePhases(ElemSupply& s) {
  switch (s.NetMode) {
    case 0:
    case 1: SetPhases(s, true, true); break;
    case 11:
    case 13:
    case 21:
    case 23: SetPhases(s, true, false); break;
    case 12:
    case 22: SetPhases(s, false, false); break;
    default: SetPhases(s, true, true); break;  // an unknown mode is taken as three-phase
  }
}

void Add(resbuf*& head, resbuf*& tail, const wchar_t* text) {
  resbuf* rb = ncutNewRb(RTSTR);
  if (!rb) return;
  nrx::setRbString(rb, text);
  (head ? tail->rbnext : head) = rb;
  tail = rb;
}

}  // namespace

void SetNewPortPoles(ElemSupply& s) {
  SetModePhases(s);
  s.Set(F::kVirtualPEN, false);
  s.Set(F::kVirtualN, true);
  s.Set(F::kVirtualPE, true);
  s.Set(F::kPolePEN, false);
  s.PolusP = 0;
  s.Set(F::kPoleN, true);
  s.PolusN = 1;
  s.Set(F::kPolePE, true);
  s.PolusG = 1;
}

void SetNewElemPoles(ElemSupply& s) {
  SetNewPortPoles(s);
  if (!IsNoNeutralMode(s.NetMode)) return;
  s.Set(F::kVirtualN, false);
  s.Set(F::kPoleN, false);
  s.PolusN = 0;
}

ElemSupply NewElemSupply() {
  ElemSupply s;
  GetRealFromRootDic(L"KV_SCHEME_PREF", 40, s.UnomSource);
  GetRealFromRootDic(L"KV_SCHEME_PREF", 41, s.UnomPhase);
  GetRealFromRootDic(L"KV_SCHEME_PREF", 42, s.Unom1);
  GetIntFromRootDic(L"KV_SCHEME_PREF", 171, s.NetMode);
  SetNewPortPoles(s);
  return s;
}

resbuf* GetPhaseCompositionList(bool a, bool b, bool c, int mode) {
  std::vector<const wchar_t*> list;
  if (mode == 0) {
    if (a && b && c)
      list = {L"L1,L2,L3", L"L1 и L2", L"L2 и L3", L"L3 и L1", L"L1", L"L2", L"L3"};
    else if (a && b)
      list = {L"L1 и L2", L"L1", L"L2"};
    else if (a && c)
      list = {L"L3 и L1", L"L1", L"L3"};
    else if (b && c)
      list = {L"L2 и L3", L"L2", L"L3"};
    else if (a || b || c)
      list = {a ? L"L1" : b ? L"L2" : L"L3"};
  } else if (mode == 1) {
    if (a && b && c)
      list = {L"L1,L2,L3", L"L1 и L2", L"L2 и L3", L"L3 и L1"};
    else if (a && b)
      list = {L"L1 и L2"};
    else if (a && c)
      list = {L"L3 и L1"};
    else if (b && c)
      list = {L"L2 и L3"};
  } else if (mode == 11 && a && b) {
    list = {L"L1 и L2"};
  } else if (mode == 12 && a) {
    list = {L"L1"};
  } else if (mode == 13 && a && b) {
    list = {L"L1 и L2", L"L1", L"L2"};
  } else if (mode == 21 && a && b) {
    list = {L"L+ и L-"};
  } else if (mode == 22 && a) {
    list = {L"L+"};
  } else if (mode == 23 && a && b) {
    list = {L"L+ и L-", L"L+", L"L-"};
  }
  resbuf *head = nullptr, *tail = nullptr;
  for (const wchar_t* text : list) Add(head, tail, text);
  return head;
}

void ReadElemSupplies(NcDbObjectId elem, bool outputs, std::vector<ElemSupply>& ports) {
  ports.clear();
  const int side = outputs ? 1 : 0;
  for (int number = 1;; ++number) {
    CString net;
    GetNetRecName(net, side, number);
    if (!HasExtDicRec(elem, net)) return;
    ElemSupply s = NewElemSupply();
    for (int i = 0; i < 6; ++i) {
      const PolusRec& p = kPoles[i];
      CString rec;
      GetPolusRecName(rec, p.letter, side, number);
      const bool present = HasExtDicRec(elem, rec);
      s.Set(p.present, present);
      int count = 0;
      s.PhysPoles(i) = present && GetElemInt(elem, rec, 61, count) ? count : 0;
      if (p.functional >= 0) {
        int functional = 0;
        s.Set(static_cast<F>(p.functional), present && GetElemInt(elem, rec, 60, functional) && functional != 0);
      }
    }
    s.Set(F::kPhasesPresent, s.PhaseCount() > 0);
    GetElemString(elem, net, 2, s.Text);
    GetElemReal(elem, net, 40, s.UnomSource);
    GetElemReal(elem, net, 41, s.UnomPhase);
    GetElemReal(elem, net, 42, s.Unom1);
    GetElemInt(elem, net, 60, s.NetMode);
    ports.push_back(s);
  }
}

void WriteElemSupplies(NcDbObjectId elem, bool outputs, const std::vector<ElemSupply>& ports) {
  ads_name name;
  if (ncdbGetAdsName(name, elem) != Nc::eOk) return;
  const int side = outputs ? 1 : 0;
  for (int number = 1;; ++number) {
    CString net;
    GetNetRecName(net, side, number);
    const bool beyond = number > static_cast<int>(ports.size());
    if (beyond && !HasExtDicRec(elem, net)) return;
    for (int i = 0; i < 6; ++i) {
      const PolusRec& p = kPoles[i];
      CString rec;
      GetPolusRecName(rec, p.letter, side, number);
      if (beyond || !ports[number - 1].Has(p.present)) {
        if (HasExtDicRec(elem, rec)) RemoveExtDicRec(elem, rec);
        continue;
      }
      const ElemSupply& s = ports[number - 1];
      if (!HasExtDicRec(elem, rec)) CreatePolusRec(name, side, number, p.letter);
      SetElemInt(elem, rec, 61, s.PhysPoles(i));
      if (p.functional >= 0) SetElemInt(elem, rec, 60, s.Has(static_cast<F>(p.functional)) ? 1 : 0);
    }
    if (beyond) {
      RemoveExtDicRec(elem, net);
      continue;
    }
    const ElemSupply& s = ports[number - 1];
    if (!HasExtDicRec(elem, net)) CreateNetRecs(name, net);
    SetElemString(elem, net, 2, s.Text);
    SetElemReal(elem, net, 40, s.UnomSource);
    SetElemReal(elem, net, 41, s.UnomPhase);
    SetElemReal(elem, net, 42, s.Unom1);
    SetElemInt(elem, net, 60, s.NetMode);
  }
}
