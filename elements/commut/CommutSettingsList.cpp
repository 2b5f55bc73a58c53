#include "elements/commut/CommutSettingsList.h"

#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "drawingdata/UnsetValue.h"
#include "elements/commut/SettingTexts.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/TextSplitting.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Crt.h"

namespace {

constexpr int kLevels = 18;

// The levels, outermost first.
enum Level { kIbn, kI0, kI1, kI1r, kT1f, kI2, kT2fOn, kT2fOff, kI2G, kT2fGOn, kT2fGOff, kI3, kT3Main, kI3G,
             kT3GMain, kI3Rez, kT3Rez, kIDn };

// The fixing flag of each level (-1: none).
constexpr std::array<int, kLevels> kFixFlag = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, 11, -1, 12, -1, 13};

// The items of one list column: NULL is the one item "Нет"; an empty text has none.
std::vector<CString> ListItems(CCircuitBreakerSet& rs, CString& column, bool bFixed) {
  std::vector<CString> items;
  if (rs.IsFieldNull(&column)) {
    items.emplace_back(L"Нет");
  } else {
    resbuf* parts = SplitString(column, L',');
    for (resbuf* rb = parts; rb; rb = rb->rbnext) items.emplace_back(rb->resval.rstring);
    FreeRb(parts);
  }
  if (bFixed && items.size() > 1) items.resize(1);
  return items;
}

// A plain value (Ibn, times, IDn): "Нет" unset, otherwise the item's number.
double PlainItem(const CString& item) {
  if (item.Find(L"Нет") >= 0) return kCatalogUnset;
  return _wtof(item.GetString());
}

// A current of a level with a base: amperes with an ampere letter, "Нет" unset, otherwise a multiple of
// the base cut down to 0.01 A.
double CurrentItem(const CString& item, double base) {
  if (HasAmpereLetter(item)) return _wtof(item.GetString());
  if (item.Find(L"Нет") >= 0) return kCatalogUnset;
  const double k = _wtof(item.GetString());
  return std::floor(k * base / 0.01) * 0.01;
}

// The values of the combination being built.
struct Values {
  double Ibn = kCatalogUnset, I0 = kCatalogUnset, I1 = kCatalogUnset, I1r = kCatalogUnset;
  double I2 = kCatalogUnset, I2G = kCatalogUnset, I3 = kCatalogUnset, I3G = kCatalogUnset,
         I3Rez = kCatalogUnset;
  double I1Base = kCatalogUnset, I2Base = kCatalogUnset, I2GBase = kCatalogUnset, I3Base = kCatalogUnset,
         I3GBase = kCatalogUnset, I3RezBase = kCatalogUnset;
  double T1f = kCatalogUnset, T2fOn = kCatalogUnset, T2fOff = kCatalogUnset, T2fGOn = kCatalogUnset,
         T2fGOff = kCatalogUnset, T3Main = kCatalogUnset, T3GMain = kCatalogUnset, T3Rez = kCatalogUnset;
  double IDn = kCatalogUnset;
};

// The base a "From" text names: one of the accepted names (in test order), then, when ampereFrom is
// not negative, the text's own number when it holds an ampere letter at or after that index; Ibn
// otherwise.
struct BaseName {
  const wchar_t* name;
  double Values::*value;
};

double NamedBase(const CString& from, const Values& v, std::initializer_list<BaseName> names, int ampereFrom = -1) {
  for (const BaseName& n : names)
    if (from == n.name) return v.*(n.value);
  if (ampereFrom >= 0 && HasAmpereLetter(from, ampereFrom)) return _wtof(from.GetString());
  return v.Ibn;
}

constexpr BaseName kByIbn{L"Ibn", &Values::Ibn}, kByI0{L"I0", &Values::I0}, kByI1{L"I1", &Values::I1},
    kByI1r{L"I1r", &Values::I1r}, kByI2{L"I2", &Values::I2}, kByI3{L"I3", &Values::I3};

class Expansion {
 public:
  Expansion(CCircuitBreakerSet& rs, CPtrList& out, double ipks, double icn, double icu, double ics)
      : m_rs(rs), m_out(out), m_ipks(ipks), m_icn(icn), m_icu(icu), m_ics(ics) {}

  std::array<std::vector<CString>, kLevels> items;

  void Run() { Enter(0); }

 private:
  void Enter(int level) {
    if (level == kLevels) {
      Emit();
      return;
    }
    for (const CString& item : items[level]) {
      SetLevel(level, item);
      Enter(level + 1);
    }
  }

  void SetLevel(int level, const CString& item) {
    Values& v = m_v;
    const CCircuitBreakerSet& rs = m_rs;
    switch (level) {
      case kIbn: v.Ibn = PlainItem(item); break;
      case kI0: v.I0 = CurrentItem(item, v.Ibn); break;
      case kI1:
        v.I1Base = NamedBase(rs.I1From, v, {kByIbn, kByI0});
        v.I1 = CurrentItem(item, v.I1Base);
        break;
      case kI1r: v.I1r = CurrentItem(item, v.I1); break;
      case kT1f: v.T1f = PlainItem(item); break;
      case kI2:
        // An ampere value counts only after the first character: "A400" names no base.
        v.I2Base = NamedBase(rs.I2From, v, {kByIbn, kByI0, kByI1, kByI1r}, 1);
        v.I2 = CurrentItem(item, v.I2Base);
        break;
      case kT2fOn: v.T2fOn = PlainItem(item); break;
      case kT2fOff: v.T2fOff = PlainItem(item); break;
      case kI2G:
        v.I2GBase = NamedBase(rs.I2GFrom, v, {kByIbn, kByI0, kByI1, kByI1r, kByI2});
        v.I2G = CurrentItem(item, v.I2GBase);
        break;
      case kT2fGOn: v.T2fGOn = PlainItem(item); break;
      case kT2fGOff: v.T2fGOff = PlainItem(item); break;
      case kI3:
        v.I3Base = NamedBase(rs.I3MainFrom, v, {kByIbn, kByI0, kByI1, kByI1r}, 0);
        v.I3 = CurrentItem(item, v.I3Base);
        break;
      case kT3Main: v.T3Main = PlainItem(item); break;
      case kI3G:
        v.I3GBase = NamedBase(rs.I3GMainFrom, v, {kByIbn, kByI0, kByI1, kByI1r, kByI2, kByI3});
        v.I3G = CurrentItem(item, v.I3GBase);
        break;
      case kT3GMain: v.T3GMain = PlainItem(item); break;
      case kI3Rez:
        v.I3RezBase = NamedBase(rs.I3RezFrom, v, {kByIbn, kByI0, kByI1, kByI1r});
        v.I3Rez = CurrentItem(item, v.I3RezBase);
        break;
      case kT3Rez: v.T3Rez = PlainItem(item); break;
      case kIDn: v.IDn = PlainItem(item); break;
      default: break;
    }
  }

  double Tolerance(CString& text) { return ReadToleranceText(text, m_rs.IsFieldNull(&text)); }

  void Emit() {
    auto c = std::make_unique<CCircuitBreakerSet>();
    CCircuitBreakerSet& rs = m_rs;
    c->ClassName = rs.ClassName;
    c->Seria = rs.Seria;
    c->Mark = rs.Mark;
    c->PolusSet = rs.PolusSet;
    c->BreakerMark = rs.BreakerMark;
    c->IogrTablName = rs.IogrTablName;
    c->Standard = rs.Standard;
    c->Factory = rs.Factory;
    c->Country = rs.Country;
    c->Catalog = rs.Catalog;
    c->CatalogNumber = rs.CatalogNumber;
    c->PolusCount = rs.PolusCount;
    c->BreakPolusCount = rs.BreakPolusCount;
    c->VarUnom = rs.VarUnom;
    c->ConstUnom = rs.ConstUnom;
    c->Inom = rs.Inom;
    c->Icw = rs.Icw;
    c->Kv = rs.Kv;
    c->KbLTDLow = rs.KbLTDLow;
    c->KbLTDUpp = rs.KbLTDUpp;
    // The catalogue keeps current tolerances in per cent; a combination carries them as fractions, as a
    // placed device does.
    c->DI2Low = CatalogCurrentTolerance(rs.DI2Low);
    c->DI2Upp = CatalogCurrentTolerance(rs.DI2Upp);
    c->DI3MainLow = CatalogCurrentTolerance(rs.DI3MainLow);
    c->DI3MainUpp = CatalogCurrentTolerance(rs.DI3MainUpp);
    c->DI3GMainLow = CatalogCurrentTolerance(rs.DI3GMainLow);
    c->DI3GMainUpp = CatalogCurrentTolerance(rs.DI3GMainUpp);
    c->DI3RezLow = CatalogCurrentTolerance(rs.DI3RezLow);
    c->DI3RezUpp = CatalogCurrentTolerance(rs.DI3RezUpp);
    c->LTDBreaker = rs.LTDBreaker;
    c->LTDName = rs.LTDName;
    c->LTDText = rs.LTDText;
    c->LTDInt = rs.LTDInt;
    c->STDBreaker = rs.STDBreaker;
    c->STDName = rs.STDName;
    c->STDText = rs.STDText;
    c->STDGBreaker = rs.STDGBreaker;
    c->STDGName = rs.STDGName;
    c->STDGText = rs.STDGText;
    c->INSTMainBreaker = rs.INSTMainBreaker;
    c->INSTMainText = rs.INSTMainText;
    c->INSTGMainBreaker = rs.INSTGMainBreaker;
    c->INSTGMainText = rs.INSTGMainText;
    c->INSTRezBreaker = rs.INSTRezBreaker;
    c->INSTRezText = rs.INSTRezText;
    c->IpksVal = m_ipks;
    c->IcnVal = m_icn;
    c->IcuVal = m_icu;
    c->IcsVal = m_ics;
    const Values& v = m_v;
    c->IbnVal = v.Ibn;
    c->I0Val = v.I0;
    c->I1Val = v.I1;
    c->I1rVal = v.I1r;
    c->I2Val = v.I2;
    c->I2GVal = v.I2G;
    c->I3MainVal = v.I3;
    c->I3GMainVal = v.I3G;
    c->I3RezVal = v.I3Rez;
    c->I1BaseVal = v.I1Base;
    c->I2BaseVal = v.I2Base;
    c->I2GBaseVal = v.I2GBase;
    c->I3MainBaseVal = v.I3Base;
    c->I3GMainBaseVal = v.I3GBase;
    c->I3RezBaseVal = v.I3RezBase;
    c->T1fVal = v.T1f;
    c->T2fOnVal = v.T2fOn;
    c->T2fOffVal = v.T2fOff;
    c->T2fGOnVal = v.T2fGOn;
    c->T2fGOffVal = v.T2fGOff;
    c->T3MainVal = v.T3Main;
    c->T3GMainVal = v.T3GMain;
    c->T3RezVal = v.T3Rez;
    c->IDnVal = v.IDn;
    c->DT1LowVal = Tolerance(rs.DT1Low);
    c->DT1UppVal = Tolerance(rs.DT1Upp);
    c->DT2OnLowVal = Tolerance(rs.DT2OnLow);
    c->DT2OnUppVal = Tolerance(rs.DT2OnUpp);
    c->DT2OffLowVal = Tolerance(rs.DT2OffLow);
    c->DT2OffUppVal = Tolerance(rs.DT2OffUpp);
    c->DT2GOnLowVal = Tolerance(rs.DT2GOnLow);
    c->DT2GOnUppVal = Tolerance(rs.DT2GOnUpp);
    c->DT2GOffLowVal = Tolerance(rs.DT2GOffLow);
    c->DT2GOffUppVal = Tolerance(rs.DT2GOffUpp);
    c->DT3MainLowVal = Tolerance(rs.DT3MainLow);
    c->DT3MainUppVal = Tolerance(rs.DT3MainUpp);
    c->DT3GMainLowVal = Tolerance(rs.DT3GMainLow);
    c->DT3GMainUppVal = Tolerance(rs.DT3GMainUpp);
    c->DT3RezLowVal = Tolerance(rs.DT3RezLow);
    c->DT3RezUppVal = Tolerance(rs.DT3RezUpp);
    Insert(c.release());
  }

  // Before the first combination of the same mark and rated current whose main currents are all
  // larger than the new one's (or unset); at the tail when there is none.
  void Insert(CCircuitBreakerSet* c) {
    for (POSITION pos = m_out.GetHeadPosition(); pos;) {
      const POSITION at = pos;
      const auto* e = static_cast<const CCircuitBreakerSet*>(m_out.GetNext(pos));
      if (e->Mark != c->Mark || e->Inom != c->Inom) continue;
      const std::pair<double, double> mains[] = {{e->IbnVal, c->IbnVal}, {e->I0Val, c->I0Val},
                                                 {e->I1Val, c->I1Val},   {e->I1rVal, c->I1rVal},
                                                 {e->I2Val, c->I2Val},   {e->I3MainVal, c->I3MainVal},
                                                 {e->I3RezVal, c->I3RezVal}};
      bool ahead = true;
      for (const auto& [ev, cv] : mains) {
        if (!(IsUnset(ev) || ev > cv)) {
          ahead = false;
          break;
        }
      }
      if (ahead) {
        m_out.InsertBefore(at, c);
        return;
      }
    }
    m_out.AddTail(c);
  }

  CCircuitBreakerSet& m_rs;
  CPtrList& m_out;
  double m_ipks, m_icn, m_icu, m_ics;
  Values m_v;
};

}  // namespace

long long CountCommutCombinations(const int* counts, int n) {
  long long product = 1;
  for (int i = 0; i < n; ++i) {
    if (counts[i] <= 0) return 0;
    if (product > LLONG_MAX / counts[i]) {
      // Saturated; a later zero still makes it zero.
      for (int j = i + 1; j < n; ++j)
        if (counts[j] <= 0) return 0;
      return LLONG_MAX;
    }
    product *= counts[i];
  }
  return product;
}

CPtrList* MakeCommutSettingsList(double dUnom, int nNetMode, CCircuitBreakerSet* pSet,
                                 const BOOL bFixed[kCommutFixFlagCount], BOOL& bPartial, bool bMayAsk) {
  bPartial = FALSE;
  auto* result = new CPtrList(10);
  if (!pSet || !pSet->IsOpen()) return result;
  CCircuitBreakerSet& rs = *pSet;
  if (!rs.IsBOF() || !rs.IsEOF()) rs.MoveFirst();
  while (!rs.IsEOF()) {
    const bool dc = nNetMode > 20;
    const double ipks = CatalogCapacityKA(ParseSettingValueByUnom(dUnom, dc ? rs.ConstIpksList : rs.VarIpksList));
    const double icn = CatalogCapacityKA(ParseSettingValueByUnom(dUnom, dc ? rs.ConstIcnList : rs.VarIcnList));
    const double icu = CatalogCapacityKA(ParseSettingValueByUnom(dUnom, dc ? rs.ConstIcuList : rs.VarIcuList));
    const double ics = CatalogCapacityKA(ParseSettingValueByUnom(dUnom, dc ? rs.ConstIcsList : rs.VarIcsList));

    Expansion expansion(rs, *result, ipks, icn, icu, ics);
    CString* columns[kLevels] = {&rs.IbnList,    &rs.I0List,      &rs.I1List,      &rs.I1rList,   &rs.T1fList,
                                 &rs.I2List,     &rs.T2fOnList,   &rs.T2fOffList,  &rs.I2GList,   &rs.T2fGOnList,
                                 &rs.T2fGOffList, &rs.I3MainList, &rs.T3MainList,  &rs.I3GMainList,
                                 &rs.T3GMainList, &rs.I3RezList,  &rs.T3RezList,   &rs.IDnList};
    int counts[kLevels];
    for (int level = 0; level < kLevels; ++level) {
      const bool fixed = kFixFlag[level] >= 0 && bFixed && bFixed[kFixFlag[level]];
      expansion.items[level] = ListItems(rs, *columns[level], fixed);
      counts[level] = static_cast<int>(expansion.items[level].size());
    }
    const long long count = CountCommutCombinations(counts, kLevels);
    if (count > kCommutSettingsAskAbove && !bMayAsk) {
      bPartial = TRUE;
      return result;
    }
    if (count > kCommutSettingsAskAbove) {
      CString question;
      question.Format(L"При выборе коммутатора %s и формирования списка комбинаций настроек количество "
                      L"комбинаций составит %lld. На формирование и обработку списка может быть затрачено "
                      L"значительное время. Рекомендуется зафиксировать некоторые настройки.\nПродолжить "
                      L"формирование списка?",
                      rs.Mark.GetString(), count);
      if (AfxMessageBox(question, MB_YESNO) != IDYES) {
        bPartial = TRUE;
        return result;
      }
    }
    expansion.Run();
    rs.MoveNext();
  }
  return result;
}

void FreeCommutSettingsList(CPtrList*& pList) {
  if (!pList) return;
  for (POSITION pos = pList->GetHeadPosition(); pos;) delete static_cast<CCircuitBreakerSet*>(pList->GetNext(pos));
  delete pList;
  pList = nullptr;
}
