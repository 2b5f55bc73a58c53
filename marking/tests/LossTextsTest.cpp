#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "marking/CalcTexts.h"
#include "marking/tests/CalcTextsFixture.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr SchemeElem kReceiver = {.role = L"Электроприемник"};

// Receivers with Z = 0.1 + j0.05 Ω on a network of 380/220 V.
class LossTexts : public CalcTextsFixture {
 protected:
  Elem receiver(const wchar_t* name, int network = 0, SchemeElem what = kReceiver) {
    Elem e = add(name, what);
    rec(e, L"KVE_ELECTRICAL_CHAR", {{48, 0.1}, {49, 0.05}});
    rec(e, NetRecName(1, 1).GetString(), {{41, 380.0}, {42, 220.0}, {60, network}});
    return e;
  }
  static CString Losses(std::initializer_list<int> on, bool percent = false, wchar_t last = L'3') {
    return WithAt(Flags(15, on, last), 13, percent ? L'1' : L'0');
  }
  static CString Own(const Elem& e, const CString& flags) { return GetElemCalcText(e.id, flags, true, true, L" "); }
  static CString Source(const Elem& e, const CString& flags) {
    return GetSourceLossText(e.id, flags, true, true, L" ");
  }
};

TEST_F(LossTexts, OnePhaseCountsBothConductors) {
  auto e = receiver(L"H1");
  pole(e, L'A', {{51, 100.0}, {52, 0.0}});
  rec(e, L"KVE_CALC_ELECTRICAL_CHAR", {{57, 100.0}, {58, 0.0}});
  feed(e, L"A");
  EXPECT_EQ(Own(e, Losses({3, 5})), L"dVa=20В dVs=22.36В");
  EXPECT_EQ(Own(e, Losses({0, 1, 2, 4})), L"dVaн=20В dVrн=10В dVsн=22.36В dVr=10В");
  EXPECT_EQ(Own(e, Losses({6, 7, 8, 9, 10, 11})), L"dPн=1кВт dQн=0.5кВар dSн=1.12кВА dP=1кВт dQ=0.5кВар dS=1.12кВА");
  // Percent of the phase voltage on a network with a working neutral.
  EXPECT_EQ(Own(e, Losses({3}, true)), L"dVa=9.09%");
  EXPECT_EQ(GetElemCalcText(e.id, L"001000000000001", false, false, L""), L"22.36");
}

TEST_F(LossTexts, TheMostLoadedPhaseIsTurnedIntoItsPlace) {
  struct Case {
    const wchar_t* poles;
    int network;
    const wchar_t* expected;
  } cases[] = {
      // B carries 100 A: its drop 10 + j5 turned by +120 degrees; C's equal current does not win.
      {L"ABC", 0, L"dVa=-9.33В dVr=6.16В dVs=11.18В dP=3кВт dQ=1.5кВар dS=3.35кВА"},
      {L"AB", 0, L"dVa=-9.33В dVr=6.16В dVs=11.18В dP=2кВт dQ=1кВар dS=2.24кВА"},
      // Two phases of a single-phase network without a working neutral: both conductors count.
      {L"AB", 11, L"dVa=-18.66В dVr=12.32В dVs=22.36В dP=2кВт dQ=1кВар dS=2.24кВА"},
  };
  for (const Case& c : cases) {
    auto e = receiver(L"H2", c.network);
    pole(e, L'A', {{51, 50.0}, {52, 0.0}});
    pole(e, L'B', {{51, 100.0}, {52, 0.0}});
    pole(e, L'C', {{51, 100.0}, {52, 0.0}});
    feed(e, c.poles);
    EXPECT_EQ(Own(e, Losses({3, 4, 5, 9, 10, 11})), c.expected) << UserToUtf8(c.poles) << c.network;
  }
}

TEST_F(LossTexts, NominalCurrentTakesTheSignOfPhaseA) {
  auto up = receiver(L"H3");
  pole(up, L'A', {{51, 1.0}, {52, 2.0}});
  auto down = receiver(L"H4");
  pole(down, L'A', {{51, 1.0}, {52, -2.0}});
  for (const auto* e : {&up, &down}) {
    rec(*e, L"KVE_CALC_ELECTRICAL_CHAR", {{57, 30.0}, {58, 40.0}});
    feed(*e, L"ABC");
  }
  EXPECT_EQ(Own(up, Losses({0, 1})), L"dVaн=1В dVrн=5.5В");
  EXPECT_EQ(Own(down, Losses({0, 1})), L"dVaн=5В dVrн=2.5В");
}

TEST_F(LossTexts, PercentWithoutAPhaseVoltage) {
  // A network without a working neutral shows volts under "%".
  auto e = receiver(L"H5", 1);
  pole(e, L'A', {{51, 100.0}, {52, 0.0}});
  feed(e, L"A");
  EXPECT_EQ(Own(e, Losses({3}, true)), L"dVa=20%");
  // No phase or line voltage: the percentages are left out, the powers stay.
  auto bare = add(L"H6", kReceiver);
  rec(bare, L"KVE_ELECTRICAL_CHAR", {{48, 0.1}, {49, 0.05}});
  pole(bare, L'A', {{51, 100.0}, {52, 0.0}});
  feed(bare, L"A");
  EXPECT_EQ(Own(bare, Losses({3, 9}, true)), L"dP=1кВт");
}

TEST_F(LossTexts, AConnectionUsesTheCurrentsOfTheElementItNames) {
  auto load = receiver(L"H7");
  pole(load, L'A', {{51, 100.0}, {52, 0.0}});
  feed(load, L"A");
  auto line = add(L"W1", {.cls = L"Соединение", .group = L"Соединение"}, &load);
  rec(line, L"KVE_ELECTRICAL_CHAR", {{48, 0.05}});
  rec(line, L"KVE_LEP_ELECTRICAL_CHAR", {{39, 0.1}});
  rec(line, L"KVE_CONSTRUCTION", {{50, 1000.0}});
  rec(line, NetRecName(1, 1).GetString(), {{41, 380.0}, {42, 220.0}, {60, 0}});
  EXPECT_EQ(Own(line, Losses({3, 5})), L"dVa=20В dVs=22.36В");
}

TEST_F(LossTexts, WrongLengthOrNothingSelected) {
  auto e = receiver(L"H8");
  EXPECT_EQ(Own(e, L""), L"");
  EXPECT_EQ(Own(e, L"000000000000000"), L"");
  EXPECT_EQ(Own(e, L"00100000000000"), L"");
  EXPECT_EQ(Source(e, L"0010000000000013"), L"");
}

// Source → cable W (0.2 + j0.1 Ω over 1000 m) → receiver H (0.1 + j0.05 Ω), one phase, 100 A.
class SourceLoss : public LossTexts {
 protected:
  void SetUp() override {
    LossTexts::SetUp();
    source = add(L"ИП", {.role = L"Источник питания"});
    cable = add(L"W", {.cls = L"Соединение", .group = L"Соединение"});
    rec(cable, L"KVE_LEP_ELECTRICAL_CHAR", {{39, 0.2}});
    rec(cable, L"KVE_ELECTRICAL_CHAR", {{48, 0.1}});
    rec(cable, L"KVE_CONSTRUCTION", {{50, 1000.0}});
    load = receiver(L"H");
    for (const auto* e : {&cable, &load}) {
      pole(*e, L'A', {{51, 100.0}, {52, 0.0}});
      rec(*e, L"KVE_CALC_ELECTRICAL_CHAR", {{59, 100.0}});
    }
  }
  Elem source, cable, load;
};

TEST_F(SourceLoss, SumsTheChainUpToTheSource) {
  link(source, cable, L"A");
  link(cable, load, L"A");
  // Each element: k = 2; the cable twice the receiver: 3 × (20, 10, 11.18) in volts, 3 × 1 kW.
  EXPECT_EQ(Source(load, Losses({0, 1, 2, 3, 4, 5})), L"dVaн=60В dVrн=30В dVsн=33.54В dVa=60В dVr=30В dVs=33.54В");
  EXPECT_EQ(Source(load, Losses({6, 7, 8, 9, 10, 11})),
            L"dPн=6кВт dQн=3кВар dSн=3.35кВА dP=6кВт dQ=3кВар dS=3.35кВА");
  EXPECT_EQ(Source(load, Losses({0}, true)), L"dVaн=27.27%");
}

TEST_F(SourceLoss, AnElementTheSourceFeedsAndTheSourceItself) {
  link(source, load, L"A");
  EXPECT_EQ(Source(load, Losses({0, 5})), L"dVaн=20В dVs=11.18В");
  EXPECT_EQ(Source(source, Losses({0, 5, 11})), L"dVaн=0В dVs=0В dS=0кВА");
}

TEST_F(SourceLoss, ABrokenChainOrALoopGivesNothing) {
  link(cable, load, L"A");  // the cable has no feed
  EXPECT_EQ(Source(load, Losses({0})), L"");
  Elem other = add(L"W2", {.cls = L"Соединение", .group = L"Соединение"});
  link(other, cable, L"A");
  link(cable, other, L"A");
  EXPECT_EQ(Source(load, Losses({0})), L"");
}

// A refresh keeps the walks: every text is the one each walk alone gives (and each element's own losses the
// same), a chain that breaks or loops still gives nothing, and a walk that finds no feeding link says so each
// time, as it does alone.
TEST_F(SourceLoss, KeptWalksGiveWhatEachWalkGivesAlone) {
  Elem second = receiver(L"H2");
  pole(second, L'A', {{51, 40.0}, {52, -10.0}});
  rec(second, L"KVE_CALC_ELECTRICAL_CHAR", {{59, 40.0}});
  Elem loose = receiver(L"H3");
  Elem ring1 = add(L"W4", {.cls = L"Соединение", .group = L"Соединение"});
  Elem ring2 = add(L"W5", {.cls = L"Соединение", .group = L"Соединение"});
  Elem onRing = receiver(L"H4");
  link(source, cable, L"A");
  link(cable, load, L"A");
  link(cable, second, L"A");
  link(ring1, ring2, L"A");
  link(ring2, ring1, L"A");
  link(ring2, onRing, L"A");
  std::vector<std::wstring> said;
  const NcEdTextSink before = ncedSetCommandLineSink([&said](const std::wstring& line) { said.push_back(line); });
  const CString flags[] = {Losses({0, 1, 2, 3, 4, 5}), Losses({6, 7, 8, 9, 10, 11}), Losses({0, 3, 9}, true)};
  const Elem* elems[] = {&load, &second, &cable, &source, &loose, &onRing, &load, &loose};
  std::vector<CString> alone, kept;
  for (const Elem* e : elems)
    for (const CString& f : flags) alone.push_back(Source(*e, f)), alone.push_back(Own(*e, f));
  const std::vector<std::wstring> saidAlone = std::exchange(said, {});
  {
    CSourceLossWalks walks;
    CSourceLossWalks inner;  // one inside another keeps the outer one's
    for (const Elem* e : elems)
      for (const CString& f : flags) kept.push_back(Source(*e, f)), kept.push_back(Own(*e, f));
  }
  ncedSetCommandLineSink(before);
  EXPECT_EQ(kept, alone);
  EXPECT_EQ(said, saidAlone);
  // Each element's texts: up to the source and its own, for each of the three flag strings.
  EXPECT_EQ(alone[0], L"dVaн=60В dVrн=30В dVsн=33.54В dVa=60В dVr=30В dVs=33.54В");
  EXPECT_NE(alone[6], alone[0]);
  EXPECT_EQ(alone[24], L"");  // H3: no feed
  EXPECT_EQ(alone[30], L"");  // H4: fed from a ring
  EXPECT_FALSE(saidAlone.empty());
}

}  // namespace
