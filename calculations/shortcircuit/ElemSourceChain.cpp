#include "calculations/shortcircuit/ElemSourceChain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <vector>

#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/ElemValues.h"
#include "calculations/loads/ElemZWarnings.h"
#include "calculations/loads/LepLength.h"
#include "calculations/shortcircuit/ShortFormulas.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordText.h"
#include "drawingdata/UnsetValue.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
#include "scheme/LinkState.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr double kTiny = 1e-10;
constexpr double kOpen = 7777777777.0;  // the resistance of an open element
constexpr const wchar_t* kCond = L"KVE_CONDITION";
constexpr const wchar_t* kEl = L"KVE_ELECTRICAL_CHAR";
constexpr const wchar_t* kConstr = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kMech = L"KVE_MECHANICAL_CHAR";

// The places of one path kind: whole element, up to the point, and the heated places with their fault kinds.
struct PathPlaces {
  int whole, point;
  int firstHeat, heatCount;  // heated places (phase: 0..3 for the four kinds; N conductor 4; PE conductor 5)
  int firstKind;             // the fault kind of the first heated place
  wchar_t letter;
};

PathPlaces PlacesOf(int pathKind) {
  if (pathKind == kPathNeutral) return {1, 6, 4, 1, kFaultPhaseN, L'N'};
  if (pathKind == kPathProtective) return {2, 7, 5, 1, kFaultPhasePE, L'G'};
  return {0, 5, 0, 4, kFaultThree, L'F'};
}

// Back to the presets, keeping the currents of the previous pass that the heating is found from.
void ResetLink(ShortChainLinkRec* l) {
  l->Elem[0] = l->Elem[1] = 0;
  for (const wchar_t** t : {&l->Designation, &l->Kind, &l->Class, &l->SubKind, &l->Type}) ReleaseRecText(*t);
  for (int p = 0; p < kLinkPlaceCount; ++p) {
    l->R[p] = l->X[p] = kTiny;
    for (auto& block : l->RHeat) block[p] = kTiny;
  }
}

void SetWhole(ShortChainLinkRec* l, const PathPlaces& pp, double r, double x) {
  l->R[pp.whole] = l->R[pp.point] = r;
  l->X[pp.whole] = l->X[pp.point] = x;
  for (auto& block : l->RHeat)
    for (int k = 0; k < pp.heatCount; ++k) block[pp.firstHeat + k] = r;
}

// The core kind of the return conductor: 1 first, 2 second additional cores, any other value main cores.
int CoreOf(int kind) { return kind == 1 || kind == 2 ? kind : 0; }

double TempCoefficient(const CString& material) {
  if (material == L"Медь") return 0.004;
  if (material == L"Алюминий" || material == L"Алюминиевый сплав АД31") return 0.0039;
  return 0;  // no constants: the resistance is taken unheated
}

// A line's conductors heated by the link currents of the previous pass, in the path's heated places.
void HeatLine(ShortChainLinkRec* l, const PathPlaces& pp, const CString& material, const CSourceChainMemo::LineHeat& h,
              double duration) {
  for (int b = 0; b < kLinkBlockCount; ++b) {
    const double r0 = b >= 4 ? h.pointR : h.r0;
    for (int k = 0; k < pp.heatCount; ++k) {
      const int kind = pp.firstKind + k;
      double t = CalcConductorShortTemp(material, h.start, h.section, l->I[b][kind] / h.perPole, duration);
      l->EndTemperature[b][kind] = t;
      if (t >= kConductorTempUnset || h.a == 0) t = h.start;
      l->RHeat[b][pp.firstHeat + k] = r0 * (1 + h.a * (t - h.start));
    }
  }
}

// A line: its impedance in the path's places, the fault point of the faulted line, and the heating, with what
// the heating is found from.
CSourceChainMemo::LineHeat FillLine(ShortChainLinkRec* l, const ads_name e, const PathPlaces& pp, int pathKind,
                                    bool faulted, double duration, CSourceChainMemo* memo, CString& material) {
  int core = 0;
  if (pathKind == kPathNeutral) core = CoreOf(ChainInt(memo, e, kCond, 172, 0));
  if (pathKind == kPathProtective) core = CoreOf(ChainInt(memo, e, kCond, 171, 0));
  const Complex z = ChainLepZ(memo, e, core, 0);
  l->R[pp.whole] = l->R[pp.point] = z.re;
  l->X[pp.whole] = l->X[pp.point] = z.im;
  CSourceChainMemo::LineHeat h;
  h.r0 = h.pointR = z.re;
  if (faulted) {
    const double distance = GetFaultDistance(e, memo);
    if (distance != 0) {
      const Complex zp = ChainLepZ(memo, e, core, distance);
      l->R[pp.point] = h.pointR = zp.re;
      l->X[pp.point] = zp.im;
    }
  }
  material = ChainText(memo, e, kConstr, 2);
  h.start = ChainReal(memo, e, kCond, 50, 20);
  h.section = ChainReal(memo, e, kConstr, 55 + core, 0);
  h.a = TempCoefficient(material);
  h.perPole = ConductorsPerPoleOf(ChainInt(memo, e, kConstr, 66, 1));
  HeatLine(l, pp, material, h, duration);
  return h;
}

// The faulted element's link: the places of the fault kinds at the input, metallic and arc, stay unheated.
void UnheatFirst(ShortChainLinkRec* l) {
  for (int k = 0; k < kFaultKindCount; ++k) l->RHeat[0][k] = l->RHeat[1][k] = kTiny;
}

}  // namespace

// The impedance of a receiver that feeds the fault, in Ω, from its motor data and its own net record, with
// the rated current and the phase voltage it was found from.
MotorFeed GetMotorFeed(const ads_name motor) {
  MotorFeed feed;
  const double mp = ElemRealOr(motor, kMech, 42, 1.0);
  const double rated = ElemRealOr(motor, kEl, 44, 0), p = ElemRealOr(motor, kEl, 39, 0);
  const double c = ElemRealOr(motor, kEl, 42, 0), kp = ElemRealOr(motor, kEl, 45, 0);
  const double eta = ElemRealOr(motor, kEl, 43, 100) / 100;
  const double ns = ElemRealOr(motor, kMech, 41, 0), nr = ElemRealOr(motor, kMech, 40, 0);
  // The motor's own network and phases: the faulted element may stand on another voltage (a transformer
  // faulted at its output keeps its input as its current net record) or carry other phases.
  double u40 = 0, u41 = 0, u42 = 0;
  int mode = 0;
  GetRealFromCurNetRec(motor, 40, u40);
  GetRealFromCurNetRec(motor, 41, u41);
  GetRealFromCurNetRec(motor, 42, u42);
  GetIntFromCurNetRec(motor, 60, mode);
  if (mode == 1) u42 = u40 / std::sqrt(3.0);
  // A missing synchronous speed or a speed outside (0, ns] gives no slip.
  double s = ns > 0 ? (ns - nr) / ns : 0;
  if (s < 0 || s >= 1) s = 0;
  const double pa = p * c, pl = pa * (1 - eta);
  double u = u41;
  if (mode == 11 || mode == 21) u = u42;
  char nder[kLinkStateCount] = {};
  GetElemNderLinkState(motor, nder);
  const int k = (nder[0] ? 1 : 0) + (nder[1] ? 1 : 0) + (nder[2] ? 1 : 0);
  const bool fourWire = mode == 0 || mode == 1 || mode == 13 || mode == 23;
  const bool twoWire = mode == 11 || mode == 21;
  double i = 0;
  if (eta > 0 && k == 1 && fourWire && u42 > 0)
    i = 1000 * p / u42 / eta;
  else if (eta > 0 && k == 2 && fourWire && u41 > 0)
    i = 1000 * p / u41 / eta;
  else if (eta > 0 && k == 2 && twoWire && u42 > 0)
    i = 1000 * p / u42 / eta;
  else if (eta > 0 && k == 3 && u41 > 0)
    i = 1000 * p / (std::sqrt(3.0) * u41 * eta);
  else if (rated > 0 && IsSet(rated))
    i = rated;  // the motor's own rated current where the phase links do not give one
  else if (eta > 0 && mode == 0 && u41 > 0)
    i = 1000 * p / (std::sqrt(3.0) * u41 * eta);
  else if (eta > 0 && u42 > 0)
    i = 1000 * p / u42 / eta;
  const double start = i * kp;
  if (start <= 0) return feed;
  const double r2 = 0.36 * mp * (pa + pl) / (start * start * (1 - s)) * 1e6;
  const double r1 = pa > 0 ? s * u * u * c / pa : 0;
  const double r = r1 + 0.96 * r2;
  const double zm = 1000 * u42 / start;
  // A resistance beyond the starting impedance leaves no reactance.
  const double x = zm * zm > r * r ? std::sqrt(zm * zm - r * r) : 0;
  feed.z = {std::max(r / 1000, kTiny), std::max(x / 1000, kTiny)};
  feed.current = i;
  feed.uph = u42;
  feed.cosPhi = c;
  return feed;
}

double MotorEmfRatio(const ads_name motor) {
  const MotorFeed f = GetMotorFeed(motor);
  if (f.current <= 0 || f.uph <= 0 || f.cosPhi <= 0 || f.cosPhi > 1) return 1.0;
  // E"ф = √((Uф cos φн − Iн rАД)² + (Uф sin φн − Iн x"АД)²), as a share of Uф.
  const double sinPhi = std::sqrt(1 - f.cosPhi * f.cosPhi);
  const double re = f.cosPhi - f.current * f.z.re / f.uph, im = sinPhi - f.current * f.z.im / f.uph;
  return std::hypot(re, im);
}

namespace {

void SetExtraLink(ShortChainLinkRec* l, const wchar_t* type, CSourceChainMemo& texts) {
  ResetLink(l);
  ShareRecText(l->Designation, texts.FixedText(L"--"));
  ShareRecText(l->Type, texts.FixedText(type));
}

// The step from e towards the source along the "KVE_PREV" links: through the directed link of the end the
// walk arrived at (of the input for the faulted element) or the one node link tagged so.
CSourceChainMemo::Step NextTowardsSource(const ads_name e, int pathKind, const PathPlaces& pp, const wchar_t* poles,
                                         bool first, short arrivalSide, short arrivalNumber, int input, int output,
                                         const CString& designation) {
  ConnectRec* hard = nullptr;
  if (first)
    hard = GetHardConnectList(e, L"KVE_PREV", poles, input, false);
  else if (arrivalSide == 2 && arrivalNumber == output)
    hard = GetHardConnectList(e, L"KVE_PREV", poles, input, false);
  else if (arrivalSide == 1)
    hard = GetHardConnectList(e, L"KVE_PREV", poles, arrivalNumber, false);
  ConnectRec* node = GetConnectList(e, L"KVE_PREV", poles, 0, 0, false);
  if (!node && pathKind != kPathPhase) node = GetConnectList(e, L"KVE_PREV", L"P", 0, 0, false);
  CSourceChainMemo::Step step;
  if (node && node->next) {
    step.outcome = CSourceChainMemo::Step::kMessage;
    step.message.Format(L"Возврат цепи Элемент-Источник: Два активных входа по двунаправленным связям типа %c для элемента %s",
                        pp.letter, designation.GetString());
  } else if (node && hard) {
    step.outcome = CSourceChainMemo::Step::kMessage;
    step.message.Format(L"Возврат цепи Элемент-Источник: Для элемента %s два активных входа (обычная и двунаправленная связь)",
                        designation.GetString());
  } else if (!node && !hard) {
    step.outcome = CSourceChainMemo::Step::kBreak;
    step.message.Format(L"Возврат цепи Элемент-Источник: Обрыв для элемента %s", designation.GetString());
  } else {
    const ConnectRec* found = hard ? hard : node;
    step.outcome = CSourceChainMemo::Step::kOn;
    ads_name_set(found->Partner, step.partner);
    step.side = found->PartnerSide;
    step.number = found->PartnerNumber;
  }
  FreeConnectList(hard);
  FreeConnectList(node);
  return step;
}

// A line of the walk by its place among the links, and what its heating is found from.
struct HeatedLink {
  int link;
  CSourceChainMemo::LineHeat heat;
};

// The links the walk left, kept for the heating passes that follow.
void KeepWalk(CSourceChainMemo& memo, const ads_name faulted, int pathKind, double duration,
              const ShortChainLinkRec* head, const std::vector<HeatedLink>& heated) {
  CSourceChainMemo::Walk* kept = memo.KeepWalk(faulted, pathKind, duration);
  if (!kept) return;
  CSourceChainMemo::Walk& walk = *kept;
  auto next = heated.begin();
  int index = 0;
  for (const ShortChainLinkRec* l = head; l; l = l->next, ++index) {
    CSourceChainMemo::WalkLink& w = walk.links.emplace_back();
    ads_name_set(l->Elem, w.elem);
    w.designation = l->Designation;
    w.kind = l->Kind;
    w.cls = l->Class;
    w.subKind = l->SubKind;
    w.type = l->Type;
    std::copy(std::begin(l->R), std::end(l->R), w.R);
    std::copy(std::begin(l->X), std::end(l->X), w.X);
    std::copy(&l->RHeat[0][0], &l->RHeat[0][0] + kLinkBlockCount * kLinkPlaceCount, &w.RHeat[0][0]);
    if (next != heated.end() && next->link == index) {
      w.heated = true;
      w.heat = next->heat;
      ++next;
    }
  }
}

bool HasPrevLinks(const ads_name e, const wchar_t* poles) {
  ConnectRec* links = GetConnectList(e, L"KVE_PREV", poles, 0, 0, false);
  const bool found = links != nullptr;
  FreeConnectList(links);
  return found;
}

}  // namespace

const CSourceChainMemo::Step* CSourceChainMemo::Find(const ads_name e, int pathKind, bool first, short side,
                                                     short number) const {
  const auto it = m_steps.find(Key{e[0], e[1], pathKind, first, side, number});
  return it == m_steps.end() ? nullptr : &it->second;
}

CSourceChainMemo::~CSourceChainMemo() {
  for (auto& [key, t] : m_texts)
    for (const wchar_t** text : {&t.linkDesignation, &t.linkKind, &t.linkClass, &t.linkSubKind, &t.linkType})
      ReleaseRecText(*text);
  for (auto& [key, text] : m_fixed) ReleaseRecText(text);
}

const wchar_t* CSourceChainMemo::FixedText(const wchar_t* text) {
  // The texts come as constants: one met before is found by its pointer.
  for (const auto& [pointer, shared] : m_fixedByPointer)
    if (pointer == text) return shared;
  const auto [it, added] = m_fixed.try_emplace(CString(text), nullptr);
  if (added) SetRecText(it->second, text);
  m_fixedByPointer.emplace_back(text, it->second);
  return it->second;
}

const CSourceChainMemo::Texts& CSourceChainMemo::TextsOf(const ads_name e) {
  const auto [it, added] = m_texts.try_emplace({e[0], e[1]});
  Texts& t = it->second;
  if (added) {
    t.designation = ElemText(e, L"KVE_DRAW", 2);
    t.kind = ElemText(e, L"KVE_WHAT", 2);
    t.cls = ElemText(e, L"KVE_WHAT", 3);
    t.subKind = ElemText(e, L"KVE_WHAT", 4);
    t.type = ElemText(e, L"KVE_WHAT", 6);
    SetRecText(t.linkDesignation, t.designation.GetString());
    SetRecText(t.linkKind, t.kind.GetString());
    SetRecText(t.linkClass, t.cls.GetString());
    SetRecText(t.linkSubKind, t.subKind.GetString());
    SetRecText(t.linkType, t.type.GetString());
  }
  return t;
}

void CSourceChainMemo::Keep(const ads_name e, int pathKind, bool first, short side, short number, const Step& step) {
  m_steps.emplace(Key{e[0], e[1], pathKind, first, side, number}, step);
}

namespace {
int WalkIndex(int pathKind) { return pathKind == kPathNeutral ? 1 : pathKind == kPathProtective ? 2 : 0; }
}  // namespace

void CSourceChainMemo::KeepWalks(bool keep) {
  m_keepWalks = keep;
  for (Walk& walk : m_walks) walk.kept = false;
}

const CSourceChainMemo::Walk* CSourceChainMemo::FindWalk(const ads_name faulted, int pathKind, double duration) const {
  const Walk& walk = m_walks[WalkIndex(pathKind)];
  const bool same = m_keepWalks && walk.kept && m_walked[0] == faulted[0] && m_walked[1] == faulted[1];
  return same && walk.duration == duration ? &walk : nullptr;
}

CSourceChainMemo::Walk* CSourceChainMemo::KeepWalk(const ads_name faulted, int pathKind, double duration) {
  if (!m_keepWalks) return nullptr;
  if (m_walked[0] != faulted[0] || m_walked[1] != faulted[1]) {
    for (Walk& walk : m_walks) walk.kept = false;
    m_walked[0] = faulted[0];
    m_walked[1] = faulted[1];
  }
  Walk& walk = m_walks[WalkIndex(pathKind)];
  walk.kept = true;
  walk.duration = duration;
  walk.links.clear();
  return &walk;
}

int CSourceChainMemo::MaterialIndex(const CString& material) {
  for (std::size_t i = 0; i < m_materials.size(); ++i)
    if (m_materials[i] == material) return static_cast<int>(i);
  m_materials.push_back(material);
  return static_cast<int>(m_materials.size()) - 1;
}

namespace {
// The map emptied of its nodes and of its buckets too, so that nothing of it stays in the arena.
template <class Map>
void Drop(Map& map) {
  Map empty(map.get_allocator());
  map.swap(empty);
}
}  // namespace

void CSourceChainMemo::Clear() {
  Drop(m_steps);
  for (Walk& walk : m_walks) walk.kept = false;
  Drop(m_values);
  m_lastValues = nullptr;
  Drop(m_lines);
  m_arena.release();
  m_textValues.clear();
}

namespace {

std::size_t Mix(std::size_t h, std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdull;
  v ^= v >> 33;
  return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// The kinds of value kept, and the readers that are no record of the element's own.
enum { kIntValue, kRealValue, kBoolValue, kTextValue, kNetInt, kNetReal, kPrevLink, kPoleFlags };
constexpr int kNetRec = -1, kLinkRec = -2, kPolusRec = -3;  // the pole records by letter below the last
enum { kLepZ, kLepLoopZ, kLepLength };

}  // namespace

std::size_t CSourceChainMemo::KeyHash::operator()(const Key& k) const {
  std::size_t h = Mix(0, static_cast<std::uint64_t>(k.e0));
  h = Mix(h, static_cast<std::uint64_t>(k.e1));
  return Mix(h, (static_cast<std::uint64_t>(k.pathKind) << 40) ^ (static_cast<std::uint64_t>(k.first) << 32) ^
                    (static_cast<std::uint64_t>(static_cast<std::uint16_t>(k.side)) << 16) ^
                    static_cast<std::uint16_t>(k.number));
}

std::size_t CSourceChainMemo::NameHash::operator()(const std::pair<std::int64_t, std::int64_t>& k) const {
  return Mix(Mix(0, static_cast<std::uint64_t>(k.first)), static_cast<std::uint64_t>(k.second));
}

std::size_t CSourceChainMemo::ValueHash::operator()(const ValueKey& k) const {
  std::size_t h = Mix(0, static_cast<std::uint64_t>(k.e0));
  h = Mix(h, static_cast<std::uint64_t>(k.e1));
  return Mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.rec)) << 40) ^
                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.code)) << 8) ^
                    static_cast<std::uint64_t>(k.kind));
}

std::size_t CSourceChainMemo::LineHash::operator()(const LineKey& k) const {
  std::size_t h = Mix(0, static_cast<std::uint64_t>(k.e0));
  h = Mix(h, static_cast<std::uint64_t>(k.e1));
  h = Mix(h, (static_cast<std::uint64_t>(k.reader) << 40) ^ (static_cast<std::uint64_t>(k.core) << 20) ^
                 static_cast<std::uint64_t>(k.conductor));
  return Mix(Mix(h, k.length), k.t0);
}

// Record names come as the callers' constants: the same pointer is found at once, another one by its text.
int CSourceChainMemo::RecIndex(const wchar_t* rec) {
  for (const auto& [pointer, index] : m_recs)
    if (pointer == rec) return index;
  int index = 0;
  while (index < static_cast<int>(m_recNames.size()) && m_recNames[index] != rec) ++index;
  if (index == static_cast<int>(m_recNames.size())) m_recNames.emplace_back(rec);
  m_recs.emplace_back(rec, index);
  return index;
}

std::pmr::vector<CSourceChainMemo::ElemValue>& CSourceChainMemo::ValuesOf(const ads_name e) {
  if (!m_lastValues || m_last[0] != e[0] || m_last[1] != e[1]) {
    m_lastValues = &m_values[{e[0], e[1]}];
    m_last[0] = e[0];
    m_last[1] = e[1];
  }
  return *m_lastValues;
}

template <class Read>
const CSourceChainMemo::Value& CSourceChainMemo::Cached(const ads_name e, int rec, int code, int kind, Read&& read) {
  std::pmr::vector<ElemValue>& values = ValuesOf(e);
  for (const ElemValue& v : values)
    if (v.rec == rec && v.code == code && v.kind == kind) return v.value;
  values.push_back(ElemValue{rec, code, kind, Value{}});
  read(values.back().value);
  return values.back().value;
}

bool CSourceChainMemo::Int(const ads_name e, const wchar_t* rec, int code, int& value) {
  const Value& v = Cached(e, RecIndex(rec), code, kIntValue, [&](Value& v) { v.found = GetElemInt(e, rec, code, v.i); });
  if (v.found) value = v.i;
  return v.found;
}

bool CSourceChainMemo::Real(const ads_name e, const wchar_t* rec, int code, double& value) {
  const Value& v = Cached(e, RecIndex(rec), code, kRealValue, [&](Value& v) { v.found = GetElemReal(e, rec, code, v.d); });
  if (v.found) value = v.d;
  return v.found;
}

bool CSourceChainMemo::Bool(const ads_name e, const wchar_t* rec, int code, bool& value) {
  const Value& v = Cached(e, RecIndex(rec), code, kBoolValue, [&](Value& v) {
    bool b = false;
    v.found = GetElemBool(e, rec, code, b);
    v.i = b;
  });
  if (v.found) value = v.i != 0;
  return v.found;
}

bool CSourceChainMemo::PolusBool(const ads_name e, wchar_t letter, int code, bool& value) {
  const Value& v = Cached(e, kPolusRec - static_cast<int>(letter), code, kBoolValue, [&](Value& v) {
    bool b = false;
    v.found = GetBoolFromCurPolusRec(e, letter, code, b);
    v.i = b;
  });
  if (v.found) value = v.i != 0;
  return v.found;
}

int CSourceChainMemo::PolusFlags(const ads_name e, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g) {
  const Value& v = Cached(e, kLinkRec, 1, kPoleFlags, [&](Value& v) {
    bool f[6] = {};
    v.i = GetPolusFlags(e, f[0], f[1], f[2], f[3], f[4], f[5]);
    for (int k = 0; k < 6; ++k)
      if (f[k]) v.d += 1 << k;
  });
  const int bits = static_cast<int>(v.d);
  bool* flags[6] = {&a, &b, &c, &p, &n, &g};
  for (int k = 0; k < 6; ++k) *flags[k] = (bits >> k) & 1;
  return v.i;
}

const CString& CSourceChainMemo::Text(const ads_name e, const wchar_t* rec, int code) {
  const auto [it, added] = m_textValues.try_emplace(ValueKey{e[0], e[1], RecIndex(rec), code, kTextValue});
  if (added) it->second = ElemText(e, rec, code);
  return it->second;
}

bool CSourceChainMemo::NetInt(const ads_name e, int code, int& value) {
  const Value& v = Cached(e, kNetRec, code, kNetInt, [&](Value& v) { v.found = GetIntFromCurNetRec(e, code, v.i); });
  if (v.found) value = v.i;
  return v.found;
}

bool CSourceChainMemo::NetReal(const ads_name e, int code, double& value) {
  const Value& v = Cached(e, kNetRec, code, kNetReal, [&](Value& v) { v.found = GetRealFromCurNetRec(e, code, v.d); });
  if (v.found) value = v.d;
  return v.found;
}

void CSourceChainMemo::Forget(const ads_name e, const wchar_t* rec, int code) {
  const int index = RecIndex(rec);
  std::pmr::vector<ElemValue>& values = ValuesOf(e);
  std::erase_if(values, [&](const ElemValue& v) {
    return v.rec == index && v.code == code && (v.kind == kIntValue || v.kind == kRealValue || v.kind == kBoolValue);
  });
  m_textValues.erase(ValueKey{e[0], e[1], index, code, kTextValue});
}

bool CSourceChainMemo::HasPrevLink(const ads_name e, const wchar_t* poles) {
  // The poles asked of every element, counted in one walk of its links: "F" is any of A, B and C, as
  // GetConnectList takes it.
  constexpr const wchar_t* kCounted = L"ABCNGF";
  const wchar_t* at = poles[0] && !poles[1] ? std::wcschr(kCounted, poles[0]) : nullptr;
  if (!at) {
    ConnectRec* links = GetConnectList(e, L"KVE_PREV", poles, 0, 0, false);
    const bool found = links != nullptr;
    FreeConnectList(links);
    return found;
  }
  const Value& v = Cached(e, kLinkRec, 0, kPrevLink, [&](Value& v) {
    PoleLinkCounts counts[6];
    CountPoleLinks(e, kCounted, counts);
    for (int p = 0; p < 6; ++p)
      if (counts[p].prev > 0) v.i |= 1 << p;
    if (v.i & 0b000111) v.i |= 1 << 5;  // a phase link is a link of "F"
  });
  return (v.i >> (at - kCounted)) & 1;
}

template <class Read>
Complex CSourceChainMemo::CachedLine(const LineKey& key, Read&& read) {
  const auto it = m_lines.find(key);
  if (it != m_lines.end()) return it->second;
  const unsigned shown = ElemZWarningsShown();
  const Complex z = read();
  if (ElemZWarningsShown() == shown) m_lines.emplace(key, z);
  return z;
}

Complex CSourceChainMemo::LepZ(const ads_name line, int core, double length) {
  return CachedLine(LineKey{line[0], line[1], kLepZ, core, 0, std::bit_cast<std::uint64_t>(length), 0}, [&] {
    Complex z{kTiny, kTiny};
    GetLepZ(&z, line, core, 0, length);
    return z;
  });
}

Complex CSourceChainMemo::LepLoopZ(const ads_name line, double t0, const wchar_t* conductor, int kind, double length) {
  // Return conductors are named by one letter.
  const wchar_t letter = conductor && conductor[0] && !conductor[1] ? conductor[0] : 0;
  if (conductor && conductor[0] && !letter) {
    Complex z{kTiny, kTiny};
    GetLepLoopZ(&z, line, t0, conductor, kind, length);
    return z;
  }
  const LineKey key{line[0], line[1], kLepLoopZ, kind, letter, std::bit_cast<std::uint64_t>(length),
                    std::bit_cast<std::uint64_t>(t0)};
  return CachedLine(key, [&] {
    Complex z{kTiny, kTiny};
    GetLepLoopZ(&z, line, t0, conductor, kind, length);
    return z;
  });
}

double CSourceChainMemo::LepLength(const ads_name line) {
  return CachedLine(LineKey{line[0], line[1], kLepLength, 0, 0, 0, 0}, [&] {
           return Complex{GetLepLength(line, false, 0, L""), 0};
         }).re;
}

double ChainReal(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code, double missing) {
  if (!memo) return ElemRealOr(e, rec, code, missing);
  double v = missing;
  memo->Real(e, rec, code, v);
  return v;
}

int ChainInt(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code, int missing) {
  if (!memo) return ElemIntOr(e, rec, code, missing);
  int v = missing;
  memo->Int(e, rec, code, v);
  return v;
}

bool ChainFlag(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code) {
  if (!memo) return ElemFlag(e, rec, code);
  bool v = false;
  memo->Bool(e, rec, code, v);
  return v;
}

CString ChainText(CSourceChainMemo* memo, const ads_name e, const wchar_t* rec, int code) {
  return memo ? memo->Text(e, rec, code) : ElemText(e, rec, code);
}

int ChainPolusFlags(CSourceChainMemo* memo, const ads_name e, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g) {
  return memo ? memo->PolusFlags(e, a, b, c, p, n, g) : GetPolusFlags(e, a, b, c, p, n, g);
}

bool ChainPolusFlag(CSourceChainMemo* memo, const ads_name e, wchar_t letter, int code, bool& value) {
  return memo ? memo->PolusBool(e, letter, code, value) : GetBoolFromCurPolusRec(e, letter, code, value);
}

bool ChainNetReal(CSourceChainMemo* memo, const ads_name e, int code, double& value) {
  return memo ? memo->NetReal(e, code, value) : GetRealFromCurNetRec(e, code, value);
}

bool ChainNetInt(CSourceChainMemo* memo, const ads_name e, int code, int& value) {
  return memo ? memo->NetInt(e, code, value) : GetIntFromCurNetRec(e, code, value);
}

Complex ChainLepZ(CSourceChainMemo* memo, const ads_name line, int core, double length) {
  if (memo) return memo->LepZ(line, core, length);
  Complex z{kTiny, kTiny};
  GetLepZ(&z, line, core, 0, length);
  return z;
}

Complex ChainLepLoopZ(CSourceChainMemo* memo, const ads_name line, double t0, const wchar_t* conductor, int kind,
                      double length) {
  if (memo) return memo->LepLoopZ(line, t0, conductor, kind, length);
  Complex z{kTiny, kTiny};
  GetLepLoopZ(&z, line, t0, conductor, kind, length);
  return z;
}

double ChainLepLength(CSourceChainMemo* memo, const ads_name line) {
  return memo ? memo->LepLength(line) : GetLepLength(line, false, 0, L"");
}

double GetFaultDistance(const ads_name line, CSourceChainMemo* memo) {
  const double distance = ChainReal(memo, line, kCond, 56, 0);
  return ChainFlag(memo, line, kCond, 75) ? distance : distance * ChainLepLength(memo, line);
}

ShortChainLinkRec*& ChainLinks(ShortSourceChainRec* chain, int pathKind) {
  if (pathKind == kPathNeutral) return chain->NeutralLinks;
  if (pathKind == kPathProtective) return chain->ProtectiveLinks;
  return chain->PhaseLinks;
}

bool GetElemSourceChain(const ads_name faulted, int pathKind, ShortSourceChainRec* chain, double duration,
                        CSourceChainMemo* memo) {
  if (!chain) return false;
  ShortChainLinkRec*& head = ChainLinks(chain, pathKind);
  const PathPlaces pp = PlacesOf(pathKind);
  const wchar_t poles[2] = {pp.letter, L'\0'};
  ShortChainLinkRec* cur = nullptr;
  int taken = 0;
  // The next link: the following existing one on a later pass, a new one where the list ends.
  auto take = [&]() {
    ShortChainLinkRec*& slot = cur ? cur->next : head;
    if (!slot) slot = NewShortChainLink();
    cur = slot;
    ++taken;
    return cur;
  };
  // A later heating pass takes the links of the walk kept and heats its lines by their new currents.
  if (const CSourceChainMemo::Walk* walk = memo ? memo->FindWalk(faulted, pathKind, duration) : nullptr) {
    for (const CSourceChainMemo::WalkLink& w : walk->links) {
      ShortChainLinkRec* l = take();
      ResetLink(l);
      ads_name_set(w.elem, l->Elem);
      ShareRecText(l->Designation, w.designation);
      ShareRecText(l->Kind, w.kind);
      ShareRecText(l->Class, w.cls);
      ShareRecText(l->SubKind, w.subKind);
      ShareRecText(l->Type, w.type);
      std::copy(std::begin(w.R), std::end(w.R), l->R);
      std::copy(std::begin(w.X), std::end(w.X), l->X);
      std::copy(&w.RHeat[0][0], &w.RHeat[0][0] + kLinkBlockCount * kLinkPlaceCount, &l->RHeat[0][0]);
      if (w.heated) HeatLine(l, pp, memo->Material(w.heat.material), w.heat, duration);
      if (taken == 1) UnheatFirst(l);
    }
    FreeShortChainLinks(cur->next);
    return true;
  }
  const unsigned warnings = ElemZWarningsShown();
  std::vector<HeatedLink> heated;
  auto giveUp = [&]() {
    FreeShortChainLinks(head);
    return false;
  };
  CSourceChainMemo ownTexts;
  CSourceChainMemo& textMemo = memo ? *memo : ownTexts;
  ads_name e;
  ads_name_set(faulted, e);
  short arrivalSide = 0, arrivalNumber = 0;
  for (bool first = true;; first = false) {
    ShortChainLinkRec* l = take();
    ResetLink(l);
    ads_name_set(e, l->Elem);
    const CSourceChainMemo::Texts& texts = textMemo.TextsOf(e);
    ShareRecText(l->Kind, texts.linkKind);
    ShareRecText(l->Class, texts.linkClass);
    ShareRecText(l->SubKind, texts.linkSubKind);
    ShareRecText(l->Type, texts.linkType);
    ShareRecText(l->Designation, texts.linkDesignation);
    const CString &kind = texts.kind, &cls = texts.cls, &subKind = texts.subKind, &type = texts.type;
    const CString& designation = texts.designation;
    const bool feeds = ChainFlag(memo, e, kCond, 75);
    const int output = ChainInt(memo, e, kCond, 66, 1), input = ChainInt(memo, e, kCond, 65, 1);
    if (!first && ChainInt(memo, e, kCond, 63, 0) == 1) {
      ShortChainLinkRec* brk = take();
      ResetLink(brk);
      for (int p : {0, 1, 2, 5, 6, 7}) brk->R[p] = kOpen;
      brk->X[0] = kOpen;
      brk->RHeat[0][0] = brk->RHeat[2][0] = kOpen;
      FreeShortChainLinks(brk->next);
      return false;
    }

    const bool source = cls == L"Источник питания";
    const bool motor = kind == L"Электроприемник" && feeds;
    // A faulted source that the circuits formed from another feed (a motor) reach is the fault point of that
    // feed's chain, not its end: the walk goes on towards the feed, and the feed's current at the source's
    // terminals passes none of the source's own impedance.
    const bool reachedFromAnotherFeed =
        first && source && (memo ? memo->HasPrevLink(e, poles) : HasPrevLinks(e, poles));
    Complex z{kTiny, kTiny};
    if (reachedFromAnotherFeed) {
      SetWhole(l, pp, z.re, z.im);
    } else if (source && pathKind == kPathPhase) {
      if (subKind.Find(L"Генератор") >= 0)
        GetGeneratorZ(&z, e, 21);
      else if (type == L"Трансформатор силовой")
        GetTransformerZ(&z, e, 1, false);
      else if (subKind == L"Узел энергосистемы" || subKind == L"Источник ЭДС")
        z = {ChainReal(memo, e, kEl, 49, 0) / 1000, ChainReal(memo, e, kEl, 50, 0) / 1000};
      SetWhole(l, pp, z.re, z.im);
    } else if (motor) {
      z = GetMotorFeed(e).z;
      SetWhole(l, PlacesOf(kPathPhase), z.re, z.im);
    } else if (kind == L"Соединение") {
      CString material;
      const CSourceChainMemo::LineHeat heat = FillLine(l, e, pp, pathKind, first, duration, memo, material);
      if (memo) {
        heated.push_back({taken - 1, heat});
        heated.back().heat.material = memo->MaterialIndex(material);
      }
    } else if (kind == L"Преобразователь" && cls == L"Промежуточный элемент" && type == L"Трансформатор силовой") {
      if (pathKind == kPathPhase) {
        GetTransformerZ(&z, e, 1, false);
        SetWhole(l, pp, z.re, z.im);
      }
    } else if (kind == L"Схемный элемент") {
      // An apparatus or a transient resistance counts once in the fault loop, on the phase path: the
      // return path passes it with nothing of its own.
      if (pathKind == kPathPhase) GetElemZ(&z, e);
      SetWhole(l, pp, z.re, z.im);
    } else if (kind == L"Аппарат защиты и управления") {
      SetWhole(l, pp, kTiny, kTiny);
    }
    if (first) UnheatFirst(l);

    // The extra link after a power cable or a switching device.
    ShortChainLinkRec* extra = nullptr;
    if (kind == L"Соединение" && type == L"Кабель силовой") {
      const double section = ChainReal(memo, e, kConstr, 55, kUnsetValue);
      if (IsSet(section)) {
        extra = take();
        SetExtraLink(extra, L"Болтовые соединения кабелей", textMemo);
        SetWhole(extra, pp, GetBoltedJointR(section), kTiny);
      }
    } else if (kind == L"Аппарат защиты и управления") {
      const double rated = ChainReal(memo, e, kEl, 44, kUnsetValue);
      if (IsSet(rated)) {
        extra = take();
        SetExtraLink(extra, L"Замкнутые контакты коммутаторов", textMemo);
        const double rc = GetClosedContactR(rated);
        bool switchesN = false;
        if (pathKind == kPathNeutral) ChainPolusFlag(memo, e, L'N', 60, switchesN);
        if (pathKind == kPathPhase) {
          extra->R[0] = extra->R[5] = rc;
          for (auto& block : extra->RHeat) block[0] = block[1] = block[2] = rc;
        } else if (switchesN) {
          SetWhole(extra, pp, rc, kTiny);
        }
      }
    }
    if (extra && first) {
      for (int k = 0; k < kFaultKindCount; ++k) extra->RHeat[0][k] = kTiny;
      extra->RHeat[1][0] = extra->RHeat[1][1] = kTiny;
    }

    if ((source && !reachedFromAnotherFeed) || (cls == L"Электроприемник" && feeds)) {
      FreeShortChainLinks(cur->next);  // what a longer earlier pass left behind
      // A walk whose readers warned is not kept, so the warnings show again where they would.
      if (memo && ElemZWarningsShown() == warnings) KeepWalk(*memo, faulted, pathKind, duration, head, heated);
      return true;
    }

    // The next element towards the source.
    const CSourceChainMemo::Step* kept = memo ? memo->Find(e, pathKind, first, arrivalSide, arrivalNumber) : nullptr;
    CSourceChainMemo::Step found;
    if (!kept) {
      found = NextTowardsSource(e, pathKind, pp, poles, first, arrivalSide, arrivalNumber, input, output, designation);
      // A walk that ends here is not kept: its messages show for every chain that comes to it, as before.
      if (memo && found.outcome == CSourceChainMemo::Step::kOn) memo->Keep(e, pathKind, first, arrivalSide, arrivalNumber, found);
    }
    const CSourceChainMemo::Step& step = kept ? *kept : found;
    if (step.outcome == CSourceChainMemo::Step::kBreak) {
      FreeShortChainLinks(head);
      if (pathKind == kPathPhase) ncedAlert(step.message.GetString());
      return false;
    }
    if (step.outcome == CSourceChainMemo::Step::kMessage) {
      ncedAlert(step.message.GetString());
      return giveUp();
    }
    ads_name_set(step.partner, e);
    arrivalSide = step.side;
    arrivalNumber = step.number;
  }
}
