/*
 * Builds small linked schemes in a test drawing, so that short-circuit tests have elements, poles,
 * nets and formed circuits to work on. SetUp makes db the working database and writes the settings
 * records; the static makers then draw one line per element and attach its data to it. Elements
 * come first, link() then ties their poles, and form() runs last from the source, the order
 * buildChain() follows. taskOf() turns an element into the input of a calculation, while
 * designations() and at() read the link lists.
 */
#pragma once
// A supply chain for the short-circuit calculation: a network node (10 + j20 mΩ, zero sequence 30 + j60 mΩ,
// 400 V), a breaker of 100 A switching N, a copper power cable of 100 m and 35 mm² (0.5 + j0.08 Ω/km, loop
// 1.0 + j0.16 Ω/km) and a receiver, linked on A, B, C, N and PE and formed from the source; the fault task of
// an element of it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculations/loads/ElemZWarnings.h"
#include "calculations/shortcircuit/ShortRecords.h"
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
#include "scheme/FormCircuit.h"
#include "scheme/PolusBind.h"

// One entity under two references: the dictionary helpers take the id, while the pole, net and
// bind helpers take the ads name. elem() fills both together.
struct ScElem {
  NcDbObjectId id;
  ads_name name = {0, 0};
};

class ShortChainFixture : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kLayer = L"Схема";
  static constexpr const wchar_t* kPoles = L"ABCNG";

  void SetUp() override {
    SetElemZWarningsOn();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kLayer, 7, false, false, false);
    // Code and value pairs closed by a single 0. The list stays the fixture's own after AddDicRec,
    // so it is released before prefs is reused.
    resbuf* prefs = ncutBuildList(65, 0, 69, 0, 170, 0, 178, 0, 307, L"", 308, L"", 0);
    EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", prefs));
    ncutRelRb(prefs);
    prefs = ncutBuildList(60, 1, 61, 0, 279, 0, 0);
    EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF_SHORT", prefs));
    ncutRelRb(prefs);
  }
  // chain is a raw pointer and needs an explicit release. The working database is cleared while db
  // still exists, so the host is not left pointing at a destroyed one.
  void TearDown() override {
    FreeShortSourceChains(chain);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  void setMethod(int method) { ModIntInRootDic(L"KV_SCHEME_PREF_SHORT", 60, method); }

  // The other makers start here and then overwrite single codes, which is why the records are
  // first created with defaults. With the default poles an element gets five pole records on each
  // of its two sides, ten in all. It needs the working database and the layer from SetUp.
  static ScElem elem(const wchar_t* designation, const wchar_t* kind, const wchar_t* role,
                     const wchar_t* poles = kPoles) {
    ScElem e;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(ncdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                                                 NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(e.id, line), Nc::eOk);
    }
    // The line is still open after the append and must be closed before the helpers below open it
    // by id.
    line->close();
    MoveEntToLayer(e.id, kLayer);
    ncdbGetAdsName(e.name, e.id);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                               L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION", L"KVE_LEP_ELECTRICAL_CHAR",
                               L"KVE_MECHANICAL_CHAR", L"KVE_GENER_ELECTRICAL_CHAR"})
      CreateDefaultElemRec(e.id, rec);
    ModStringInExtDic(e.id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(e.id, L"KVE_WHAT", 2, kind);
    ModStringInExtDic(e.id, L"KVE_WHAT", 3, role);
    ModStringInExtDic(e.id, L"KVE_DRAW", 2, designation);
    ModStringInExtDic(e.id, L"KVE_DRAW", 3, kLayer);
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
  static ScElem source(const wchar_t* designation = L"ИП1", const wchar_t* poles = kPoles) {
    ScElem s = elem(designation, L"Источник питания", L"Источник питания", poles);
    ModStringInExtDic(s.id, L"KVE_WHAT", 4, L"Узел энергосистемы");
    real(s, L"KVE_ELECTRICAL_CHAR", 40, 400);
    real(s, L"KVE_ELECTRICAL_CHAR", 49, 10);
    real(s, L"KVE_ELECTRICAL_CHAR", 50, 20);
    real(s, L"KVE_ELECTRICAL_CHAR", 53, 30);
    real(s, L"KVE_ELECTRICAL_CHAR", 54, 60);
    return s;
  }
  static ScElem breaker(const wchar_t* designation = L"QF1", double rated = 100) {
    ScElem b = elem(designation, L"Аппарат защиты и управления", L"Промежуточный элемент");
    real(b, L"KVE_ELECTRICAL_CHAR", 44, rated);
    // Marked on both sides, so that this breaker switches N. The pole exists because elem() is
    // called with the default set.
    for (int side = 0; side < 2; ++side) ModIntInPolusRec(b.name, L'N', side, 1, 60, 1);
    return b;
  }
  // Impedances are per kilometre and the length is in metres: the defaults give 0.5 × 0.1 km = 50
  // mΩ and 8 mΩ for the phase, 100 mΩ and 16 mΩ for the loop. Another section leaves these
  // per-kilometre values unchanged.
  static ScElem cable(const wchar_t* designation = L"W1", double metres = 100, double section = 35,
                      const wchar_t* poles = kPoles) {
    ScElem w = elem(designation, L"Соединение", L"Промежуточный элемент", poles);
    ModStringInExtDic(w.id, L"KVE_WHAT", 4, L"Кабельное изделие");
    ModStringInExtDic(w.id, L"KVE_WHAT", 6, L"Кабель силовой");
    ModStringInExtDic(w.id, L"KVE_CONSTRUCTION", 2, L"Медь");
    real(w, L"KVE_CONSTRUCTION", 50, metres);
    real(w, L"KVE_CONSTRUCTION", 55, section);
    ModIntInExtDic(w.id, L"KVE_CONSTRUCTION", 66, 1);
    real(w, L"KVE_CONDITION", 50, 20);
    real(w, L"KVE_LEP_ELECTRICAL_CHAR", 39, 0.5);
    real(w, L"KVE_ELECTRICAL_CHAR", 48, 0.08);
    real(w, L"KVE_LEP_ELECTRICAL_CHAR", 141, 1.0);
    real(w, L"KVE_LEP_ELECTRICAL_CHAR", 45, 0.16);
    return w;
  }
  static ScElem receiver(const wchar_t* designation = L"М1", const wchar_t* poles = kPoles) {
    return elem(designation, L"Электроприемник", L"Электроприемник", poles);
  }
  static void real(const ScElem& e, const wchar_t* rec, int code, double v) { ModRealInExtDic(e.id, rec, code, v); }
  static void cond(const ScElem& e, int code, int v) { ModIntInExtDic(e.id, L"KVE_CONDITION", code, v); }
  // A receiver feeding the fault: a 15 kW, 400 V motor, cos φ 0.85, η 90 %, rated 30 A, Kп 7, 1450 of 1500 rpm.
  static void feedingMotor(const ScElem& m) {
    cond(m, 75, 1);
    real(m, L"KVE_ELECTRICAL_CHAR", 39, 15);
    real(m, L"KVE_ELECTRICAL_CHAR", 40, 400);
    real(m, L"KVE_ELECTRICAL_CHAR", 42, 0.85);
    real(m, L"KVE_ELECTRICAL_CHAR", 43, 90);
    real(m, L"KVE_ELECTRICAL_CHAR", 44, 30);
    real(m, L"KVE_ELECTRICAL_CHAR", 45, 7);
    // Code 40 is a speed here but the voltage in the electrical record, so the record name
    // matters. 1450 of 1500 rpm is a slip of 50 / 1500, about 3.3 %.
    real(m, L"KVE_MECHANICAL_CHAR", 40, 1450);
    real(m, L"KVE_MECHANICAL_CHAR", 41, 1500);
  }
  // Writes one bind per pole letter and is directional: pass the element nearer the source first,
  // as buildChain() does.
  static void link(const ScElem& a, const ScElem& b, const wchar_t* poles = kPoles) {
    for (const wchar_t* p = poles; *p; ++p) WritePolusBind(a.name, 2, 1, b.name, 1, 1, L"KVE_NDER", *p);
  }
  // The circuits of the phases, N and PE from the source.
  static void form(const ScElem& s) {
    // A failed ASSERT leaves only form(): the remaining circuits are skipped, but the caller
    // carries on.
    for (const wchar_t* p : {L"F", L"N", L"G"}) ASSERT_TRUE(FormCircuit(s.name, p, true, 1)) << p;
  }
  // The fixture chain ИП1 → QF1 → W1 → М1, formed.
  void buildChain() {
    s = source();
    qf = breaker();
    w = cable();
    m = receiver();
    link(s, qf);
    link(qf, w);
    link(w, m);
    form(s);
  }
  // The braces zero whatever is not set here. An ads_name is an array, so it is copied with
  // ads_name_set.
  ShortFaultTask taskOf(const ScElem& e, int heating = 0, double duration = 0.5) const {
    ShortFaultTask t{};
    ads_name_set(e.name, t.Elem);
    t.Calculate = 1;
    t.A = t.B = t.C = t.N = t.G = 1;
    t.Heating = heating;
    t.Duration = duration;
    t.Accuracy = 100;
    t.Iterations = 10;
    return t;
  }
  static std::vector<std::wstring> designations(const ShortChainLinkRec* l) {
    std::vector<std::wstring> out;
    for (; l; l = l->next) out.push_back(l->Designation);
    return out;
  }
  // Counts from zero and returns null past the end: with two links, at(l, 1) is the last and at(l,
  // 2) is null.
  static const ShortChainLinkRec* at(const ShortChainLinkRec* l, int i) {
    while (l && i-- > 0) l = l->next;
    return l;
  }

  NcDbDatabase db;
  GTestUser user;
  // Refers to user, so it is declared after it and destroyed before it.
  KvScopedUser scope{user};
  ShortSourceChainRec* chain = NewShortSourceChain();
  ScElem s, qf, w, m;
};
