// A board with single-phase receivers on A, B and C and a three-phase motor, each single-phase receiver fed
// through a five-core cable whose links reach it on all three phases: the network calculation against a
// four-wire nodal solve of the same circuit worked here with its own complex arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "calculations/network/KnotReceivers.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "scheme/SchemeNavigation.h"

namespace {

using C = std::complex<double>;

C Of(Complex z) { return {z.re, z.im}; }

// Solves a·x = b by Gaussian elimination with partial pivoting.
template <std::size_t N>
std::array<C, N> Solve(std::array<std::array<C, N>, N> a, std::array<C, N> b) {
  for (std::size_t col = 0; col < N; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < N; ++r)
      if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = col + 1; r < N; ++r) {
      const C f = a[r][col] / a[col][col];
      for (std::size_t c = col; c < N; ++c) a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  std::array<C, N> x{};
  for (std::size_t i = N; i-- > 0;) {
    C s = b[i];
    for (std::size_t c = i + 1; c < N; ++c) s -= a[i][c] * x[c];
    x[i] = s / a[i][i];
  }
  return x;
}

// The relative difference of two phasors, against the larger of their magnitudes.
double Off(C a, C b) { return std::abs(a - b) / std::max({std::abs(a), std::abs(b), 1e-9}); }

class FourWireSolve : public FullNetFixture {
 protected:
  void TearDown() override {
    FreeCalcTextList(recs);
    FullNetFixture::TearDown();
  }

  struct Branch {
    const wchar_t* name;
    double metres;  // of its cable
    double s, cosPhi;
    int phase;  // 0 A, 1 B, 2 C; -1 the three-phase motor
    const wchar_t* kind;
    int count;  // identical receivers of the row
    NetElem cable{}, receiver{};
  };

  // ИП1 (10 + j20 mΩ) → W0 (30 m) → QS1; QS1 → Wn → ЭПn, a heater of "Активный" load on A, a row of four
  // receivers on B and one on C; QS1 → WМ1 → М1, a motor on A, B, C with no neutral.
  void scheme() {
    s = source(L"ИП1", 10, 20);
    SetActiveSource(s.id, true);
    w0 = cable(L"W0", 30);
    qs1 = elem(L"QS1");
    link(s, w0);
    link(w0, qs1);
    for (Branch& b : branches) {
      const bool motor = b.phase < 0;
      b.cable = cable((std::wstring(L"W") + b.name).c_str(), b.metres, 0.5, 0.08, motor ? L"ABC" : L"ABCN");
      const std::wstring poles = motor ? L"ABC" : std::wstring(1, L"ABC"[b.phase]) + L"N";
      b.receiver = receiver(b.name, b.s, b.cosPhi, poles.c_str());
      ModStringInExtDic(b.receiver.id, L"KVE_ELECTRICAL_CHAR", 4, b.kind);
      ModIntInExtDic(b.receiver.id, L"KVE_CONSTRUCTION", 66, b.count);
      link(qs1, b.cable, motor ? L"ABC" : L"ABCN");
      link(b.cable, b.receiver, motor ? L"ABC" : L"ABCN");
    }
  }

  // The impedance a receiver presents, from its power at the network's phase voltage: on its own phase for a
  // single-phase one, on each phase for the motor.
  static C ReceiverZ(const Branch& b) {
    const double u = 230.0, base = (b.phase < 0 ? 3 : 1) * u * u / (b.count * b.s * 1000);
    return base * C(b.cosPhi, std::sin(std::acos(b.cosPhi)));
  }
  static C LineZ(double metres) { return {metres * 0.5 / 1000, metres * 0.08 / 1000}; }

  // The solve: node voltages of the board's A, B, C and N bars and of the motor's star point against the
  // source's neutral; every conductor of a cable, the neutral included, of the same impedance.
  struct Solution {
    std::array<C, 5> v;
    std::array<C, 3> phaseIn;  // into the board from the source
    C neutralIn;               // out of the board's neutral towards the source
  };
  Solution SolveCircuit() const {
    const C e[3] = {230.94010767585033, std::polar(230.94010767585033, -2 * M_PI / 3),
                    std::polar(230.94010767585033, 2 * M_PI / 3)};
    const C zFeed = C(0.010, 0.020) + LineZ(30), zNeutral = LineZ(30);
    std::array<std::array<C, 5>, 5> y{};
    std::array<C, 5> j{};
    auto admit = [&](int a, int b, C z) {  // b < 0: the reference
      const C g = 1.0 / z;
      y[a][a] += g;
      if (b >= 0) y[b][b] += g, y[a][b] -= g, y[b][a] -= g;
    };
    for (int x = 0; x < 3; ++x) {
      admit(x, -1, zFeed);
      j[x] += e[x] / zFeed;
    }
    admit(3, -1, zNeutral);
    for (const Branch& b : branches) {
      const C zl = LineZ(b.metres);
      if (b.phase >= 0)
        admit(b.phase, 3, zl + ReceiverZ(b) + zl);
      else
        for (int x = 0; x < 3; ++x) admit(x, 4, zl + ReceiverZ(b));
    }
    Solution out;
    out.v = Solve(y, j);
    for (int x = 0; x < 3; ++x) out.phaseIn[x] = (e[x] - out.v[x]) / zFeed;
    out.neutralIn = out.v[3] / zNeutral;
    return out;
  }

  void ExpectAgreement() {
    ASSERT_NE(run(s), nullptr);
    const PowerCalcKnot* k = phaseKnot(qs1);
    ASSERT_NE(k, nullptr);
    FreeCalcTextList(recs);
    recs = CalcKnotReceivers(net, k, nullptr, false, 0, out, nullptr);
    ASSERT_NE(recs, nullptr);
    const Solution sol = SolveCircuit();
    const C knotI[3] = {Of(k->IA), Of(k->IB), Of(k->IC)}, knotU[3] = {Of(k->UA), Of(k->UB), Of(k->UC)};
    for (int x = 0; x < 3; ++x) {
      EXPECT_LT(Off(knotI[x], sol.phaseIn[x]), 0.005) << "QS1 I" << "ABC"[x] << " " << knotI[x] << " " << sol.phaseIn[x];
      const C u = sol.v[x] - sol.v[3];
      EXPECT_LT(Off(knotU[x], u), 0.005) << "QS1 U" << "ABC"[x] << " " << knotU[x] << " " << u;
    }
    // The board's neutral current is the sum of unequal phase currents: the knot's method takes the branches'
    // own neutral conductors as one common return, which leaves it 0.6 to 0.7 % off here, 0.15 A of 21.7 A,
    // while every receiver's neutral current agrees within 0.5 %.
    EXPECT_LT(Off(Of(k->IN), sol.neutralIn), 0.01) << "QS1 IN " << Of(k->IN) << " " << sol.neutralIn;

    double lowest = 1e9, lowestSolved = 1e9;
    for (const Branch& b : branches) {
      const PowerCalcReceiver* r = recs;
      while (r && !IsEqualEName(r->elem, b.receiver.name)) r = r->next;
      ASSERT_NE(r, nullptr) << UserToUtf8(b.name);
      const C recI[3] = {Of(r->IA), Of(r->IB), Of(r->IC)}, recU[3] = {Of(r->UA), Of(r->UB), Of(r->UC)};
      const C zl = LineZ(b.metres);
      if (b.phase >= 0) {
        const C i = (sol.v[b.phase] - sol.v[3]) / (zl + ReceiverZ(b) + zl), u = i * ReceiverZ(b);
        EXPECT_LT(Off(recI[b.phase], i), 0.005) << UserToUtf8(b.name) << " " << recI[b.phase] << " " << i;
        EXPECT_LT(Off(Of(r->IN), i), 0.005) << UserToUtf8(b.name) << " IN " << Of(r->IN) << " " << i;
        EXPECT_LT(Off(recU[b.phase], u), 0.005) << UserToUtf8(b.name) << " " << recU[b.phase] << " " << u;
        for (int x = 0; x < 3; ++x) {
          if (x != b.phase) {
            EXPECT_LT(std::abs(recI[x]), 1e-3 * std::abs(i)) << UserToUtf8(b.name) << " " << x;
          }
        }
        lowest = std::min(lowest, std::abs(recU[b.phase]));
        lowestSolved = std::min(lowestSolved, std::abs(u));
      } else {
        for (int x = 0; x < 3; ++x) {
          const C i = (sol.v[x] - sol.v[4]) / (zl + ReceiverZ(b));
          // The motor's terminal against the board's neutral bar.
          const C u = sol.v[x] - i * zl - sol.v[3];
          EXPECT_LT(Off(recI[x], i), 0.005) << "М1 I" << "ABC"[x] << " " << recI[x] << " " << i;
          EXPECT_LT(Off(recU[x], u), 0.005) << "М1 U" << "ABC"[x] << " " << recU[x] << " " << u;
        }
      }
    }
    EXPECT_LT(std::abs(lowest - lowestSolved), 0.005 * lowestSolved);
  }

  std::vector<Branch> branches = {{L"ЭП1", 40, 6, 1.0, 0, L"Активный", 1},
                                  {L"ЭП2", 25, 0.5, 0.9, 1, L"Активный и индуктивный", 4},
                                  {L"ЭП3", 60, 3.5, 0.85, 2, L"Активный и индуктивный", 1},
                                  {L"М1", 50, 15, 0.8, -1, L"Активный и индуктивный", 1}};
  NetElem s, w0, qs1;
  PowerCalcReceiver* recs = nullptr;
};

TEST_F(FourWireSolve, NetworkAgreesWithTheNodalSolveWithNeutralControlOffAndOn) {
  scheme();
  for (bool control : {false, true}) {
    SCOPED_TRACE(control ? "neutral control on" : "neutral control off");
    neutralControl(control);
    ExpectAgreement();
  }
}

// A load kind the impedance has no rule for stops the calculation with the receiver named, rather than
// leaving its load out.
TEST_F(FourWireSolve, ALoadKindWithoutAnImpedanceRuleIsRefusedByName) {
  branches[1].kind = L"Прочее";
  scheme();
  user.Expect(L":answer ok \"Расчёт сети: для электроприемника ЭП2 задан характер нагрузки\"\n");
  EXPECT_EQ(run(s), nullptr);
  EXPECT_TRUE(user.Verify());
}

}  // namespace
