#include <gtest/gtest.h>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/tests/LoadsFixture.h"

namespace {

void ExpectZ(Complex z, Complex want, const std::string& what, double tolerance = 1e-9) {
  EXPECT_NEAR(z.re, want.re, tolerance) << what;
  EXPECT_NEAR(z.im, want.im, tolerance) << what;
}

using Impedances = LoadsFixture;

// A line of 1.83 Ω/km at 20 °C (first additional cores 3.08), 0.09 Ω/km, two conductors per pole, at 70 °C.
TEST_F(Impedances, LineResistanceByMaterialTemperatureAndConductorsPerPole) {
  const struct {
    const wchar_t* material;
    int core;
    double length;
    Complex z;
  } cases[] = {
      {L"Медь", 0, 100, {100 * 1.83 * 1.2 / 2 / 1000, 100 * 0.045 / 1000}},
      {L"Алюминий", 0, 100, {100 * 1.83 * 1.195 / 2 / 1000, 100 * 0.045 / 1000}},
      // Another material keeps the resistance of one conductor; the reactance is still divided.
      {L"Сталь", 0, 100, {100 * 1.83 / 1000, 100 * 0.045 / 1000}},
      {L"Медь", 1, 100, {100 * 3.08 * 1.2 / 2 / 1000, 100 * 0.045 / 1000}},
      // Length 0: the line's own length (entered by hand, 250 m).
      {L"Медь", 0, 0, {250 * 1.83 * 1.2 / 2 / 1000, 250 * 0.045 / 1000}},
  };
  for (const auto& c : cases) {
    Elem line = addElem(L"W1");
    rec(line, L"KVE_LEP_ELECTRICAL_CHAR", {{39, 1.83}, {40, 3.08}, {41, 1e-10}});
    rec(line, L"KVE_ELECTRICAL_CHAR", {{48, 0.09}});
    rec(line, L"KVE_CONSTRUCTION", {{2, c.material}, {50, 250.0}, {66, 2}, {68, 1}, {69, 0}});
    rec(line, L"KVE_CONDITION", {{50, 70.0}, {70, 0}});
    Complex z;
    ASSERT_TRUE(GetLepZ(&z, line.name, c.core, 0, c.length));
    ExpectZ(z, c.z, UserToUtf8(c.material) + " core " + std::to_string(c.core) + " " + std::to_string(c.length));
  }
}

TEST_F(Impedances, ReturnPathsByKind) {
  Elem line = addElem(L"W1");
  rec(line, L"KVE_LEP_ELECTRICAL_CHAR",
      {{45, 0.1}, {47, 0.2}, {57, 0.3}, {59, 0.4}, {141, 1.0}, {142, 2.0}, {147, 3.0}, {149, 4.0}});
  rec(line, L"KVE_CONSTRUCTION", {{2, L"Медь"}, {66, 1}, {68, 0}, {69, 0}});
  rec(line, L"KVE_CONDITION", {{50, 20.0}});
  const struct {
    int kind;
    const wchar_t* conductor;
    Complex z;
  } cases[] = {
      {0, L"", {1.0, 0.1}},
      {40, L"N", {4.0, 0.4}},
      {40, L"G", {3.0, 0.3}},
      // No first additional cores (KVE_CONSTRUCTION 68 is 0), and an unknown kind: 1e-10 per metre.
      {1, L"", {1e-10, 1e-10}},
      {7, L"N", {1e-10, 1e-10}},
  };
  for (const auto& c : cases) {
    Complex z;
    ASSERT_TRUE(GetLepLoopZ(&z, line.name, 0, c.conductor, c.kind, 1000));
    ExpectZ(z, c.z, "kind " + std::to_string(c.kind), 1e-15);
    EXPECT_GT(z.re, 0);
  }
}

TEST_F(Impedances, BusbarAndStoredValues) {
  Elem bus = addElem(L"Ш1");
  rec(bus, L"KVE_CONSTRUCTION", {{50, 20.0}, {66, 2}});
  rec(bus, L"KVE_LEP_ELECTRICAL_CHAR", {{39, 0.05}});
  Complex z;
  ASSERT_TRUE(GetBusZ(&z, bus.name));
  ExpectZ(z, {20 * 0.05 / 1000 / 2, 1e-10}, "busbar");
  Elem other = addElem(L"X1");
  rec(other, L"KVE_ELECTRICAL_CHAR", {{48, 0.7}, {49, 0.2}});
  ASSERT_TRUE(GetElemZ(&z, other.name));
  ExpectZ(z, {0.7, 0.2}, "stored values");
}

// A 10/0.4 kV transformer: positive sequence 3.1 + j13.6 mΩ, zero sequence 30 + j90 mΩ, the supplying
// network 1.5 mΩ; referred to 10 kV by (10000/400)².
TEST_F(Impedances, TransformerBySequenceAndReferredByTheVoltageRatio) {
  Elem t = addElem(L"T1", L"Источник питания");
  rec(t, L"KVE_ELECTRICAL_CHAR", {{48, 13.6}, {49, 3.1}, {52, 90.0}, {53, 30.0}});
  rec(t, L"KVE_CONDITION", {{50, 1.5}});
  rec(t, NetRecName(0, 1).GetString(), {{40, 10000.0}, {41, 10000.0}});
  rec(t, NetRecName(1, 1).GetString(), {{40, 400.0}, {41, 400.0}});
  const struct {
    int sequence;
    bool refer;
    Complex z;
  } cases[] = {
      {1, false, {0.0031, 0.0136 + 0.0015}},
      {1, true, {625 * 0.0031, 625 * 0.0136 + 0.0015}},
      // The supplying network carries no zero-sequence current: its reactance stays out of sequence 0.
      {0, false, {0.03, 0.09}},
      {0, true, {625 * 0.03, 625 * 0.09}},
  };
  for (const auto& c : cases) {
    Complex z;
    ASSERT_TRUE(GetTransformerZ(&z, t.name, c.sequence, c.refer));
    ExpectZ(z, c.z, "sequence " + std::to_string(c.sequence) + (c.refer ? " referred" : ""));
  }
}

// Both positive-sequence values unset: each warns and counts 1e-10 mΩ; a source without the supplying
// network's reactance warns about it too.
TEST_F(Impedances, TransformerWithoutDataWarnsAndCountsTinyValues) {
  Elem t = addElem(L"T2", L"Источник питания");
  rec(t, L"KVE_ELECTRICAL_CHAR", {{48, 7777777778.0}});
  user.Expect(L":answer no \"Для трансформатора T2 отсутствуют данные по активному сопротивлению прямой\"\n"
              L":answer no \"реактивному сопротивлению прямой последовательности. Установлено 0\\nНе выдавать больше\"\n"
              L":answer no \"реактивному сопротивлению питающей трансформатор сети\"");
  Complex z;
  ASSERT_TRUE(GetTransformerZ(&z, t.name, 1, false));
  EXPECT_TRUE(user.Verify());
  ExpectZ(z, {1e-13, 1e-13}, "missing", 1e-20);
}

// Yes silences that warning alone until the switches are turned on again; No leaves it on.
TEST_F(Impedances, AnsweredYesAWarningStaysSilentUntilTheSwitchesAreOn) {
  Elem t = addElem(L"T3", L"Промежуточный элемент");
  rec(t, L"KVE_ELECTRICAL_CHAR", {{48, 10.0}});
  Elem bus = addElem(L"Ш2");
  rec(bus, L"KVE_CONSTRUCTION", {{50, 10.0}, {66, 1}});
  Complex z;
  user.Expect(L":answer no \"Для трансформатора T3\"\n:answer yes \"Для трансформатора T3\"");
  GetTransformerZ(&z, t.name, 1, false);
  GetTransformerZ(&z, t.name, 1, false);
  GetTransformerZ(&z, t.name, 1, false);
  EXPECT_TRUE(user.Verify());
  user.Expect(L":answer yes \"Для шин Ш2 отсутствуют данные по активному сопротивлению\"");
  GetBusZ(&z, bus.name);
  EXPECT_TRUE(user.Verify());
  SetElemZWarningsOn();
  user.Expect(L":answer yes \"Для трансформатора T3\"\n:answer yes \"Для шин Ш2\"");
  GetTransformerZ(&z, t.name, 1, false);
  GetBusZ(&z, bus.name);
  EXPECT_TRUE(user.Verify());
}

TEST_F(Impedances, LineWarningNamesTheClassAndTheLine) {
  Elem line = addElem(L"W7", L"Промежуточный элемент", nullptr, L"Кабельное изделие");
  rec(line, L"KVE_ELECTRICAL_CHAR", {{48, 0.08}});
  rec(line, L"KVE_CONSTRUCTION", {{2, L"Медь"}, {50, 10.0}, {66, 1}});
  user.Expect(L":answer yes \"Для соединения \"\"Кабельное изделие\"\" W7 отсутствуют данные по активному "
              L"сопротивлению основных жил\"");
  Complex z;
  ASSERT_TRUE(GetLepZ(&z, line.name, 0, 0, 0));
  EXPECT_TRUE(user.Verify());
  ExpectZ(z, {10 * 1e-10 / 1000, 10 * 0.08 / 1000}, "no resistance", 1e-15);
  EXPECT_FALSE(GetLepZ(&z, line.name, 0, 1, 0));
}

// 1000 kVA at 400 V: base 0.16 Ω; relative 0.01 stator resistance, 0.15, 0.25, 1.8, 1.0 reactances,
// 0.18 negative and 0.06 zero sequence.
TEST_F(Impedances, GeneratorByMode) {
  for (int variant : {0, 1}) {
    Elem g = addElem(L"G1", L"Источник питания");
    rec(g, L"KVE_ELECTRICAL_CHAR", {{39, 1000.0}, {52, 0.18}, {54, 0.06}});
    rec(g, L"KVE_GENER_ELECTRICAL_CHAR", {{39, 0.15}, {40, 0.25}, {41, 1.8}, {42, 1.0}, {43, 0.01}});
    rec(g, L"KVE_CONDITION", {{171, variant}});
    rec(g, NetRecName(1, 1).GetString(), {{40, 400.0}});
    const struct {
      int mode;
      Complex z;
    } cases[] = {
        {1, {0.0016, 0.288}},
        {21, {0.0016, variant == 0 ? 0.024 : 0.288}},
        {22, {1e-10, 0.0288}},
        {20, {1e-10, 0.0096}},
    };
    for (const auto& c : cases) {
      Complex z;
      ASSERT_TRUE(GetGeneratorZ(&z, g.name, c.mode));
      ExpectZ(z, c.z, "mode " + std::to_string(c.mode) + " variant " + std::to_string(variant));
    }
    Complex untouched{5, 5};
    EXPECT_FALSE(GetGeneratorZ(&untouched, g.name, 2));
    ExpectZ(untouched, {5, 5}, "no mode 2");
  }
}

class MotorImpedance : public LoadsFixture {
 protected:
  // 10 kVA at cos φ 0.8, load factor 50 %, starting multiple 6, demand factor 0.5, 400/230 V, fed on poles.
  Elem addMotor(const wchar_t* poles, int switchedOff = 0, int motor = 0, int asynchronous = 0, double ns = 1500,
                const wchar_t* character = L"Активный и индуктивный") {
    Elem m = addElem(L"M1", L"Электроприемник");
    rec(m, L"KVE_ELECTRICAL_CHAR", {{4, character}, {39, 10.0}, {42, 0.8}, {43, 50.0}, {45, 6.0}});
    rec(m, L"KVE_CONDITION", {{52, 0.5}, {63, switchedOff}, {64, 1}, {72, motor}});
    rec(m, L"KVE_MECHANICAL_CHAR", {{40, 1450.0}, {41, ns}, {42, 2.0}});
    rec(m, NetRecName(0, 1).GetString(), {{41, 400.0}, {42, 230.0}, {60, 0}});
    ModIntInExtDic(m.id, L"KVE_WHAT", 61, asynchronous);
    feed(m, poles);
    return m;
  }
  // The receiver's own poles on both ends, whatever its links.
  static Elem poled(Elem m, const wchar_t* poles) {
    for (int side = 0; side < 2; ++side)
      for (const wchar_t* p = poles; *p; ++p) CreatePolusRec(m.name, side, 1, *p);
    return m;
  }
  static Elem counted(Elem m, int count) {
    rec(m, L"KVE_CONSTRUCTION", {{66, count}});
    return m;
  }
};

TEST_F(MotorImpedance, ByModePhasesAndLoadCharacter) {
  const double base3 = 3 * 230.0 * 230.0 / 10000;  // 15.87 Ω
  const double base1 = 230.0 * 230.0 / 10000;
  const struct {
    const char* what;
    Elem m;
    int phase, mode;
    bool demand;
    Complex z;
  } cases[] = {
      {"static", addMotor(L"ABC"), 0, 0, false, {base3 * 0.8 * 0.5, base3 * 0.6 * 0.5}},
      {"demand factor", addMotor(L"ABC"), 1, 0, true, {2 * base3 * 0.8 * 0.5, 2 * base3 * 0.6 * 0.5}},
      {"switched off", addMotor(L"ABC", 1), 0, 1, true, {1e10, 1e10}},
      {"start, not asynchronous", addMotor(L"ABC", 0, 1), 0, 1, false, {base3 / 6 * 0.4, base3 / 6 * 0.3}},
      // s = 1/30, S = 8 / ((a + c) / 2) · 6 = 33.381 kVA.
      {"start, asynchronous", addMotor(L"ABC", 0, 1, 1), 2, 1, false, {1.9016637931034488, 1.4262478448275866}},
      {"start, not a motor", addMotor(L"ABC", 0, 0, 1), 0, 1, false, {base3 * 0.8 * 0.5, base3 * 0.6 * 0.5}},
      {"capacitive", addMotor(L"ABC", 0, 0, 0, 1500, L"Ёмкостной"), 0, 0, false, {0, -base3}},
      {"active", addMotor(L"ABC", 0, 0, 0, 1500, L"Активный"), 1, 0, false, {base3 * 0.5, 0}},
      // Poles A and N of its own on the links of a five-core cable: a single-phase load on A, open on B.
      {"own pole on five-core links", poled(addMotor(L"ABCN"), L"AN"), 0, 0, false,
       {base1 * 0.8 * 0.5, base1 * 0.6 * 0.5}},
      {"no pole of the phase", poled(addMotor(L"ABCN"), L"AN"), 1, 0, false, {1e10, 1e10}},
      // A row of four such receivers draws four times the power.
      {"row of four", counted(addMotor(L"ABC"), 4), 0, 0, false, {base3 * 0.8 * 0.5 / 4, base3 * 0.6 * 0.5 / 4}},
      // Between A and B of the three-phase network: Zл = j16 Ω shared by (1.5 + j0.866).
      {"pair, first phase", addMotor(L"AB", 0, 0, 0, 1500, L"Индуктивный"), 0, 0, false,
       {4.618734408104653, 8.000117335054249}},
      {"pair, second phase", addMotor(L"AB", 0, 0, 0, 1500, L"Индуктивный"), 1, 0, false,
       {-4.618734408104653, 7.999882664945751}},
  };
  for (const auto& c : cases) {
    Complex z;
    ASSERT_TRUE(GetMotorZ(&z, c.m.name, c.phase, c.mode, c.demand)) << c.what;
    ExpectZ(z, c.z, c.what, 1e-6);
  }
}

TEST_F(MotorImpedance, NoSlipIsReportedOnEveryCallAndGivesTinyValues) {
  Elem m = addMotor(L"ABC", 0, 1, 1, 1450);
  user.Expect(L":answer ok \"Ошибка в базе. Для двигателя M1 скольжение равно или меньше 0\"\n"
              L":answer ok \"Для двигателя M1\"");
  Complex z;
  ASSERT_TRUE(GetMotorZ(&z, m.name, 0, 1, false));
  ASSERT_TRUE(GetMotorZ(&z, m.name, 0, 1, false));
  EXPECT_TRUE(user.Verify());
  ExpectZ(z, {1e-10, 1e-10}, "no slip", 1e-20);
  Complex none{1, 2};
  EXPECT_FALSE(GetMotorZ(&none, addMotor(L"").name, 0, 0, false));
  EXPECT_FALSE(GetMotorZ(&none, addMotor(L"ABC", 0, 0, 0, 1500, L"Прочее").name, 0, 0, false));
  ExpectZ(none, {1, 2}, "undefined");
}

}  // namespace
