#include <algorithm>
#include <iterator>
#include <cmath>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/ElemValues.h"
#include "calculations/loads/ElemZWarnings.h"
#include "calculations/loads/LepLength.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/CalcValueTexts.h"
#include "marking/CalcTexts.h"
#include "scheme/LinkState.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"
#include "shell/NumberTextsInPlace.h"

namespace {

constexpr wchar_t kPhases[3] = {L'A', L'B', L'C'};

double Modulus(Complex z) { return std::hypot(z.re, z.im); }

// What the loss texts read of one element's own records, each record opened once: its class (KVE_WHAT 2),
// role (3), group (4) and kind (6), and its reals.
struct ElemReads {
  explicit ElemReads(const ads_name elem) : recs(IdFromEName(elem)) {
    const CElemRecordSet::Ask asks[] = {{2, &cls}, {3, &role}, {4, &group}, {6, &kind}};
    recs.GetValues(L"KVE_WHAT", asks, std::size(asks));
  }
  double Real(const wchar_t* rec, int code, double missing) {
    recs.GetReal(rec, code, missing);
    return missing;
  }
  CElemRecordSet recs;
  CString cls, role, group, kind;
};

// The network of the element's first input, and the factor that turns volts into percent of its phase
// voltage. Without a phase voltage there is no percentage: the voltage values are then left out.
struct LossNetwork {
  int kind = 0;
  double percentFactor = 1;
  bool voltsShown = true;
};

LossNetwork ReadLossNetwork(const ads_name elem, bool percent) {
  LossNetwork net;
  double ul = 0, uph = kUnsetValue;
  {
    // The first output's net record, opened once for its three values.
    const CElemRecordRead rec(IdFromEName(elem), NetRecName(1, 1).GetString());
    rec.GetReal(41, ul);
    rec.GetReal(42, uph);
    rec.GetInt(60, net.kind);
  }
  if (net.kind == 0 && IsUnset(uph)) uph = ul / std::sqrt(3.0);
  const int k = net.kind;
  if (percent && (k == 0 || k == 11 || k == 12 || k == 21 || k == 22)) {
    net.voltsShown = uph > 0 && IsSet(uph);
    if (net.voltsShown) net.percentFactor = 100 / uph;
  }
  return net;
}

// The connected phases of an element with their static currents and voltage drops over z (B and C turned
// into their own positions when asked), and the phase with the largest current (A, B, C; a later phase wins
// only with a strictly larger current).
struct PhaseDrops {
  int connected = 0;
  bool aUpward = false;  // A connected with a current whose imaginary part is 0 or more
  double imax = 0;
  Complex dv;
};

PhaseDrops ReadPhaseDrops(const ads_name elem, Complex z, bool turn) {
  PhaseDrops drops;
  char state[kLinkStateCount];
  GetElemNderLinkState(elem, state);
  const CCurPolusRecs poles(IdFromEName(elem));
  for (int i = 0; i < 3; ++i) {
    if (!state[i]) continue;
    ++drops.connected;
    double parts[2] = {0, 0};
    bool found[2];
    poles.GetReals(kPhases[i], {51, 52}, parts, found);
    const Complex current = MakeComplex(parts[0], parts[1]);
    if (i == 0) drops.aUpward = current.im >= 0;
    Complex drop = current * z;
    if (turn && i > 0) drop = RotateComplex(drop, 120.0 * i);
    if (Modulus(current) > drops.imax) {
      drops.imax = Modulus(current);
      drops.dv = drop;
    }
  }
  return drops;
}

// The conductor factor: both conductors of a single-phase line carry the current.
double ConductorFactor(int connected, int kind) {
  return connected == 1 || (connected == 2 && (kind == 11 || kind == 21)) ? 2 : 1;
}

// The transformer's data warnings are not for a label refresh: they are switched off while it reads.
bool GetQuietTransformerZ(Complex* z, const ads_name elem) {
  unsigned char saved[kZWarnCount];
  std::copy(std::begin(ElemZWarningFlags), std::end(ElemZWarningFlags), saved);
  std::fill(std::begin(ElemZWarningFlags), std::end(ElemZWarningFlags), 0);
  const bool done = GetTransformerZ(z, elem, 1, false);
  std::copy(std::begin(saved), std::end(saved), ElemZWarningFlags);
  return done;
}

// The room of the values' texts of a refresh that keeps its walks (own: the element's own losses; else those up
// to the source), whose texts keep their room from element to element; null outside one.
std::vector<CalcValueText>* LossTextRoom(bool own);

CString JoinLossValues(const double values[12], const CString& flags, const LossNetwork& net, bool caption,
                       bool units, const CString& separator, std::vector<CalcValueText>* room) {
  static const wchar_t* const kCaptions[12] = {L"dVaн=", L"dVrн=", L"dVsн=", L"dVa=", L"dVr=", L"dVs=",
                                               L"dPн=",  L"dQн=",  L"dSн=",  L"dP=",  L"dQ=",  L"dS="};
  static const wchar_t* const kPowerUnits[3] = {L"кВт", L"кВар", L"кВА"};
  const wchar_t* const voltUnit = FlagChar(flags, 13) == L'1' ? L"%" : L"В";
  std::vector<CalcValueText> own;
  std::vector<CalcValueText>& texts = room ? *room : own;
  std::size_t count = 0;
  for (int p = 0; p < 12; ++p) {
    if (!IsFlagSet(flags, p) || (p < 6 && !net.voltsShown)) continue;
    if (count == texts.size()) texts.emplace_back();
    CalcValueText& t = texts[count++];
    t.caption = kCaptions[p];
    FormatDoubleInto(t.value, values[p], 2);
    t.unit = p < 6 ? voltUnit : kPowerUnits[p % 3];
  }
  texts.resize(count);
  return JoinCalcValues(texts, caption, units, separator);
}

bool SelectsLosses(const CString& flags) { return flags.GetLength() == 15 && flags != L"000000000000000"; }

}  // namespace

CString GetElemCalcText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator) {
  if (!SelectsLosses(flags)) return CString();
  ads_name name = {0, 0};
  ncdbGetAdsName(name, elem);
  ElemReads own(name);
  const LossNetwork net = ReadLossNetwork(name, FlagChar(flags, 13) == L'1');
  Complex z = MakeComplex(1e-10, 1e-10);
  // A connection's losses follow the currents of the element it names.
  ads_name loaded = {name[0], name[1]};
  if (own.cls == L"Соединение") {
    GetLepZ(&z, name, 0, 0, 0);
    GetENameFromExtDic(name, L"KVE_CONDITION", 333, loaded);
  }
  if (own.cls == L"Схемный элемент") GetElemZ(&z, name);
  if (own.kind == L"Трансформатор силовой") GetQuietTransformerZ(&z, name);
  if (own.kind == L"Генератор") GetGeneratorZ(&z, name, 1);
  if (own.kind == L"Узел энергосистемы")
    z = MakeComplex(own.Real(L"KVE_ELECTRICAL_CHAR", 49, 0) / 1000, own.Real(L"KVE_ELECTRICAL_CHAR", 50, 0) / 1000);

  const PhaseDrops drops = ReadPhaseDrops(loaded, z, true);
  const double n = drops.connected, k = ConductorFactor(drops.connected, net.kind), f = net.percentFactor;
  const double sign = drops.aUpward ? 1 : -1;
  const Complex nominal = MakeComplex(ElemRealOr(loaded, L"KVE_CALC_ELECTRICAL_CHAR", 57, 0),
                                      ElemRealOr(loaded, L"KVE_CALC_ELECTRICAL_CHAR", 58, 0) * sign);
  const Complex dvNominal = nominal * z;
  const Complex sNominal = nominal * nominal * z;
  const Complex sLoad = drops.imax * drops.imax * z;
  const double values[12] = {
      std::fabs(dvNominal.re) * k * f, std::fabs(dvNominal.im) * k * f, Modulus(dvNominal) * k * f,
      drops.dv.re * k * f,             drops.dv.im * k * f,             Modulus(drops.dv) * k * f,
      std::fabs(sNominal.re) * n / 1000, std::fabs(sNominal.im) * n / 1000, Modulus(sNominal) * n / 1000,
      std::fabs(sLoad.re) * n / 1000,  std::fabs(sLoad.im) * n / 1000,  Modulus(sLoad) * n / 1000,
  };
  return JoinLossValues(values, flags, net, caption, units, separator, LossTextRoom(true));
}

namespace {

// What one element adds to the sums of a walk up to the source (nothing: the source, where the walk ends).
struct LossStep {
  bool source = false;
  Complex z;
  PhaseDrops drops;
  double is = 0;
};

LossStep ReadLossStep(const ads_name e) {
  LossStep s;
  ElemReads step(e);
  s.source = step.role == L"Источник питания";
  if (s.source) return s;
  if (step.group == L"Соединение") {
    const double length = GetLepLength(e, step.recs, false, 0, L"");
    s.z = MakeComplex(step.Real(L"KVE_LEP_ELECTRICAL_CHAR", 39, 0) * length / 1000,
                      step.Real(L"KVE_ELECTRICAL_CHAR", 48, 0) * length / 1000);
  } else if (step.group == L"Преобразователь") {
    GetQuietTransformerZ(&s.z, e);
  }
  if (step.cls == L"Схемный элемент") GetElemZ(&s.z, e);
  s.drops = ReadPhaseDrops(e, s.z, false);
  s.is = step.Real(L"KVE_CALC_ELECTRICAL_CHAR", 59, 0);
  return s;
}

// The link an element is fed through from the end a walk came in by: the feeding element and its end.
struct FeedLink {
  ads_name prev = {0, 0};
  NcDbObjectId prevId;
  short side = 0, number = 0;
};

}  // namespace

struct CSourceLossWalks::Steps {
  struct EndKey {
    NcDbObjectId elem;
    short side, number;
    bool operator==(const EndKey&) const = default;
  };
  struct EndHash {
    std::size_t operator()(const EndKey& k) const noexcept {
      return std::hash<NcDbObjectId>()(k.elem) * 31 + static_cast<std::size_t>(k.side) * 65599 +
             static_cast<std::size_t>(static_cast<unsigned short>(k.number));
    }
  };
  std::unordered_map<NcDbObjectId, LossStep> steps;
  std::unordered_map<EndKey, FeedLink, EndHash> feeds;
  std::vector<CalcValueText> ownTexts, sourceTexts;
};

namespace {

// The walks of the running refresh that keeps them; null outside one.
CSourceLossWalks::Steps* s_walks = nullptr;

std::vector<CalcValueText>* LossTextRoom(bool own) {
  if (!s_walks) return nullptr;
  return own ? &s_walks->ownTexts : &s_walks->sourceTexts;
}

}  // namespace

CSourceLossWalks::CSourceLossWalks() {
  if (s_walks) return;
  s_walks = new Steps;
  m_installed = true;
}

CSourceLossWalks::~CSourceLossWalks() {
  if (!m_installed) return;
  delete s_walks;
  s_walks = nullptr;
}

void KeepSourceLossWalks(const std::function<void()>& refresh) {
  const CSourceLossWalks walks;
  refresh();
}

CString GetSourceLossText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator) {
  if (!SelectsLosses(flags)) return CString();
  ads_name e = {0, 0};
  ncdbGetAdsName(e, elem);
  const LossNetwork net = ReadLossNetwork(e, FlagChar(flags, 13) == L'1');
  double sums[12] = {};
  short side = 1, number = 0;
  // A feeding link that leads back to an element already passed never reaches a source.
  std::set<NcDbObjectId> passed = {elem};
  const CString pole = L"F";
  CSourceLossWalks::Steps* const walks = s_walks;
  NcDbObjectId id = elem;
  for (;;) {
    LossStep read;
    const LossStep* step = nullptr;
    if (walks) {
      const auto [at, added] = walks->steps.try_emplace(id);
      if (added) at->second = ReadLossStep(e);
      step = &at->second;
    } else {
      read = ReadLossStep(e);
      step = &read;
    }
    if (step->source) break;
    const CSourceLossWalks::Steps::EndKey end{id, side, number};
    const FeedLink* kept = nullptr;
    if (walks)
      if (const auto at = walks->feeds.find(end); at != walks->feeds.end()) kept = &at->second;
    FeedLink feed;
    if (kept) {
      feed = *kept;
    } else {
      if (!GetPrevElem(e, pole, side, number, feed.prev, feed.side, feed.number)) return CString();
      if (ncdbGetObjectId(feed.prevId, feed.prev) != Nc::eOk) return CString();
      if (walks) walks->feeds.emplace(end, feed);
    }
    if (!passed.insert(feed.prevId).second) return CString();

    const Complex z = step->z;
    const PhaseDrops& drops = step->drops;
    const double n = drops.connected, k = ConductorFactor(drops.connected, net.kind);
    const double is = step->is;
    const double r = z.re, x = z.im, zm = Modulus(z), i2 = drops.imax * drops.imax;
    sums[0] += std::fabs(is * r) * k;
    sums[1] += std::fabs(is * x) * k;
    sums[2] += std::fabs(is) * zm;
    sums[3] += std::fabs(drops.dv.re) * k;
    sums[4] += std::fabs(drops.dv.im) * k;
    sums[5] += Modulus(drops.dv);
    sums[6] += std::fabs(r * is * is) * k;
    sums[7] += std::fabs(x * is * is) * k;
    sums[8] += zm * is * is;
    sums[9] += std::fabs(r * i2 * n) * k;
    sums[10] += std::fabs(x * i2 * n) * k;
    sums[11] += zm * i2 * n;

    ads_name_set(feed.prev, e);
    id = feed.prevId;
    side = feed.side;
    number = feed.number;
  }
  const double f = net.percentFactor;
  double values[12];
  for (int p = 0; p < 6; ++p) values[p] = (p < 2 ? std::fabs(sums[p]) : sums[p]) * f;
  for (int p = 6; p < 12; ++p) values[p] = (p == 8 || p == 11 ? sums[p] : std::fabs(sums[p])) / 1000;
  return JoinLossValues(values, flags, net, caption, units, separator, LossTextRoom(false));
}
