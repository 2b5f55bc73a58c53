#pragma once
// Small supply schemes for the network calculation: elements with the default record set of placed
// elements, their poles and 400/230 V net records on input and output 1, on the layer "Схема"; sources with
// their own impedance, cables with their length and per-kilometre data, receivers of a power at a power
// factor; linked pole by pole with node links. A context that walks them from the source.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/loads/ElemZWarnings.h"
#include "calculations/network/FullNet.h"
#include "calculations/network/NetWalk.h"
#include "calculations/network/NeutralPath.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/Layers.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"
#include "scheme/ConnectList.h"
#include "scheme/PolusBind.h"
#include "shell/KolvardApp.h"
#include "shell/NumberTexts.h"
#include "shell/ShellResources.h"

// A calculation log in a temporary file, read back as text.
struct NetLogFile {
  std::FILE* file = std::tmpfile();
  ~NetLogFile() { std::fclose(file); }
  std::wstring text() const {
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, file)) bytes.append(buf, n);
    return UserFromUtf8(bytes);
  }
  std::vector<std::wstring> lines() const {
    std::vector<std::wstring> out;
    std::wstring all = text(), line;
    for (wchar_t c : all) {
      if (c == L'\n') {
        out.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) out.push_back(line);
    return out;
  }
};

// An impedance too small to matter, as the network walk takes one for a closed switch.
inline constexpr double kTiny = 1e-10;
inline const Complex kTinyZ{kTiny, kTiny};

// The questions of the network driver and of the load result command.
inline const wchar_t* const kAskAgain = L"Обновить результаты предыдущего расчёта?";
inline const wchar_t* const kAskLabels = L"Обновить справочные записи?";
inline const wchar_t* const kAskLayers = L"Восстановить слои всех схемных элементов?";

// A script line answering a message box that shows the text.
inline std::wstring Answer(const wchar_t* button, const wchar_t* text) {
  return std::wstring(L":answer ") + button + L" \"" + text + L"\"\n";
}

struct NetElem {
  NcDbObjectId id;
  ads_name name = {0, 0};
};

inline Complex Z(double re, double im) { return {re, im}; }

// Relative closeness of two complex values, with an absolute floor for values near 0.
inline ::testing::AssertionResult Near(Complex a, Complex b, double rel = 1e-9) {
  const double scale = std::max({std::hypot(b.re, b.im), 1e-6});
  if (std::hypot(a.re - b.re, a.im - b.im) <= rel * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.re << ", " << a.im << ") is not (" << b.re << ", " << b.im << ")";
}

class NetworkFixture : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kSourceRole = L"Источник питания";
  static constexpr const wchar_t* kMiddleRole = L"Промежуточный элемент";
  static constexpr const wchar_t* kReceiverRole = L"Электроприемник";
  static constexpr const wchar_t* kSchemeLayer = L"Схема";

  void SetUp() override {
    SetElemZWarningsOn();
    prepare(db);
    ctx.result = &result;
    ctx.receivers = &receivers;
    ctx.bases = {&db};
  }
  void TearDown() override {
    FreePowerCalcKnotList(result.phaseKnots);
    FreePowerCalcKnotList(result.neutralKnots);
    FreeRb(receivers);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // Makes the drawing the working one, with the layers and the settings record a scheme has.
  static void prepare(NcDbDatabase& target) {
    ncdbHostApplicationServices()->setWorkingDatabase(&target);
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kSchemeLayer, 7, false, false, false);
    resbuf* prefs = ncutBuildList(65, 0, 69, 0, 170, 0, 178, 0, 307, L"", 308, L"", 0);
    EXPECT_TRUE(AddDicRec(target.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", prefs));
    ncutRelRb(prefs);
  }

  // An element of the working drawing with the poles given (letters of A, B, C, N, P).
  static NetElem elem(const wchar_t* designation, const wchar_t* role = kMiddleRole, const wchar_t* poles = L"ABCN") {
    NcDbDatabase* target = ncdbHostApplicationServices()->workingDatabase();
    NetElem e;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(target->modelSpaceId(), NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(e.id, line), Nc::eOk);
    }
    line->close();
    MoveEntToLayer(e.id, kSchemeLayer);
    ncdbGetAdsName(e.name, e.id);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                               L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION", L"KVE_LEP_ELECTRICAL_CHAR"})
      EXPECT_TRUE(CreateDefaultElemRec(e.id, rec));
    ModStringInExtDic(e.id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(e.id, L"KVE_WHAT", 3, role);
    ModStringInExtDic(e.id, L"KVE_DRAW", 2, designation);
    ModStringInExtDic(e.id, L"KVE_DRAW", 3, kSchemeLayer);
    for (int side = 0; side < 2; ++side) {
      for (const wchar_t* p = poles; *p; ++p) CreatePolusRec(e.name, side, 1, *p);
      const CString net = NetRecName(side, 1);
      CreateNetRecs(e.name, net.GetString());
      ModRealInExtDic(e.id, net.GetString(), 40, 400.0);
      ModRealInExtDic(e.id, net.GetString(), 41, 400.0);
      ModRealInExtDic(e.id, net.GetString(), 42, 230.0);
      ModIntInExtDic(e.id, net.GetString(), 60, 0);
    }
    return e;
  }
  // A network node of the impedance in mΩ, in the network mode.
  static NetElem source(const wchar_t* designation, double rm = 10, double xm = 20, int mode = 0,
                        const wchar_t* poles = L"ABCN") {
    NetElem s = elem(designation, kSourceRole, poles);
    ModStringInExtDic(s.id, L"KVE_WHAT", 4, L"Узел энергосистемы");
    ModRealInExtDic(s.id, L"KVE_ELECTRICAL_CHAR", 49, rm);
    ModRealInExtDic(s.id, L"KVE_ELECTRICAL_CHAR", 50, xm);
    for (int side = 0; side < 2; ++side) ModIntInExtDic(s.id, NetRecName(side, 1).GetString(), 60, mode);
    return s;
  }
  // A cable of the length in metres and the resistance and reactance per kilometre of its cores.
  static NetElem cable(const wchar_t* designation, double metres, double r = 0.5, double x = 0.08,
                       const wchar_t* poles = L"ABCN") {
    NetElem w = elem(designation, kMiddleRole, poles);
    ModStringInExtDic(w.id, L"KVE_WHAT", 2, L"Соединение");
    ModRealInExtDic(w.id, L"KVE_CONSTRUCTION", 50, metres);
    ModIntInExtDic(w.id, L"KVE_CONSTRUCTION", 66, 1);
    ModRealInExtDic(w.id, L"KVE_LEP_ELECTRICAL_CHAR", 39, r);
    ModRealInExtDic(w.id, L"KVE_ELECTRICAL_CHAR", 48, x);
    return w;
  }
  static Complex cableZ(double metres, double r = 0.5, double x = 0.08) { return {metres * r / 1000, metres * x / 1000}; }
  // A receiver of S kVA at the power factor, its load "Активный и индуктивный".
  static NetElem receiver(const wchar_t* designation, double s, double cosPhi = 0.8, const wchar_t* poles = L"ABCN") {
    NetElem r = elem(designation, kReceiverRole, poles);
    ModStringInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 4, L"Активный и индуктивный");
    ModRealInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 39, s);
    ModRealInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 42, cosPhi);
    ModRealInExtDic(r.id, L"KVE_CONDITION", 52, 1.0);  // load factor
    return r;
  }
  // What a three-phase receiver of S kVA at 230 V presents on each phase.
  static Complex receiverZ(double s, double cosPhi = 0.8) {
    const double base = 3 * 230.0 * 230.0 / (s * 1000);
    return {base * cosPhi, base * std::sin(std::acos(cosPhi))};
  }
  // Output 1 of a to input 1 of b on each of the poles.
  static void link(const NetElem& a, const NetElem& b, const wchar_t* poles = L"ABCN") {
    for (const wchar_t* p = poles; *p; ++p) WritePolusBind(a.name, 2, 1, b.name, 1, 1, L"KVE_NDER", *p);
  }
  // Moves the element's drawing to the rectangle.
  static void place(const NetElem& e, double x0, double y0, double x1, double y1) {
    NcDbObjectPointer<NcDbLine> line(e.id, NcDb::kForWrite);
    ASSERT_EQ(line.openStatus(), Nc::eOk);
    line->setStartPoint({x0, y0, 0});
    line->setEndPoint({x1, y1, 0});
  }
  // A distribution board drawn over the rectangle, with no poles of its own.
  static NetElem board(const wchar_t* designation, double x0, double y0, double x1, double y1) {
    NetElem b = elem(designation, kMiddleRole, L"");
    ModStringInExtDic(b.id, L"KVE_WHAT", 2, L"Устройство распределения и управления");
    place(b, x0, y0, x1, y1);
    return b;
  }
  static void cond(const NetElem& e, int code, int value) { ModIntInExtDic(e.id, L"KVE_CONDITION", code, value); }

  // The four walks from the source.
  bool walk(const NetElem& s) {
    ads_name_set(s.name, ctx.source);
    for (int phase = 0; phase < 3; ++phase)
      if (!WalkPhaseTree(ctx, phase)) return false;
    return WalkNeutralTree(ctx);
  }

  PowerCalcKnot* knot(const NetElem& e, bool neutral = false) const {
    for (PowerCalcKnot* k = neutral ? result.neutralKnots : result.phaseKnots; k; k = k->next)
      if (IsEqualEName(k->elem, e.name)) return k;
    return nullptr;
  }
  static int count(const PowerCalcKnot* k) {
    int n = 0;
    for (; k; k = k->next) ++n;
    return n;
  }
  static std::vector<double> reals(const resbuf* rb) {
    std::vector<double> out;
    for (; rb; rb = rb->rbnext) out.push_back(rb->resval.rreal);
    return out;
  }
  static std::wstring designation(const ads_name e) {
    CString d;
    GetElemString(e, L"KVE_DRAW", 2, d);
    return d.GetString();
  }
  static std::vector<std::wstring> names(const resbuf* rb) {
    std::vector<std::wstring> out;
    for (; rb; rb = rb->rbnext) out.push_back(designation(rb->resval.rlname));
    return out;
  }
  static std::vector<std::wstring> partners(const ConnectRec* l) {
    std::vector<std::wstring> out;
    for (; l; l = l->next) out.push_back(designation(l->Partner));
    return out;
  }
  static std::vector<std::wstring> chainElems(const CalcChain* c) {
    std::vector<std::wstring> out;
    for (const CalcChainElem* e = c ? c->elems : nullptr; e; e = e->next) out.push_back(designation(e->elem));
    return out;
  }
  // The direction tag of a's link on the pole towards b.
  static CString tag(const NetElem& a, const NetElem& b, wchar_t pole = L'A') {
    resbuf* list = GetExtDicRecNames(a.id, L"KVE_NDER");
    CString out = L"<none>";
    const std::wstring tail = L"_" + std::wstring(GetPartnerIdText(b.name).GetString());
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
      const std::wstring rec = rb->resval.rstring;
      if (rec[8] == pole && rec.ends_with(tail)) GetStringFromExtDic(a.id, rec.c_str(), 1, out);
    }
    FreeRb(list);
    return out;
  }

  NcDbDatabase db;
  GTestUser user;
  KvScopedUser scope{user};
  PowerCalcResult result{};
  resbuf* receivers = nullptr;
  NetWalkContext ctx;
};

// The full calculation over a fixture scheme: its result and receivers chain released after the test, the
// module's resources those of the shell (its message dialogs), both neutral warnings on.
class FullNetFixture : public NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    warnNeutralNotInBoard = warnNoBoardForNeutral = true;
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = ShellResourceModule();
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    FreePowerCalcResult(net);
    FreeRb(out);
    NetworkFixture::TearDown();
  }
  PowerCalcResult* run(const NetElem& source, int mode = 0, std::FILE* log = nullptr,
                       const ShortFaultTask* fault = nullptr) {
    FreePowerCalcResult(net);
    FreeRb(out);
    net = CalcFullNet(source.name, nullptr, fault, false, mode, &out, log);
    return net;
  }
  const PowerCalcKnot* phaseKnot(const NetElem& e) const {
    for (const PowerCalcKnot* k = net ? net->phaseKnots : nullptr; k; k = k->next)
      if (IsEqualEName(k->elem, e.name)) return k;
    return nullptr;
  }
  static double pole(const NetElem& e, wchar_t letter, int code, int side = 0) {
    double v = 0;
    GetRealFromPolusRec(e.name, letter, side, 1, code, v);
    return v;
  }
  static Complex poleU(const NetElem& e, wchar_t letter, int mode, int side = 0) {
    return {pole(e, letter, mode == 0 ? 40 : 42, side), pole(e, letter, mode == 0 ? 41 : 43, side)};
  }
  static Complex poleI(const NetElem& e, wchar_t letter, int mode, int side = 0) {
    return {pole(e, letter, mode == 0 ? 51 : 53, side), pole(e, letter, mode == 0 ? 52 : 54, side)};
  }
  // A log line of a value, as the calculation writes it.
  static std::wstring valueLine(const wchar_t* name, Complex v) {
    return std::wstring(name) + L"=(" + FormatDouble(v.re, 3).GetString() + L"," + FormatDouble(v.im, 3).GetString() +
           L")";
  }
  static void neutralControl(bool on) { ModIntInRootDic(L"KV_SCHEME_PREF", 69, on ? 1 : 0); }

  PowerCalcResult* net = nullptr;
  resbuf* out = nullptr;

 private:
  HINSTANCE m_oldInstance = nullptr;
};
