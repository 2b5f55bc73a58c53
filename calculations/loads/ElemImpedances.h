#pragma once
// The complex impedance (R + jX) of a scheme element on the path between a source and a fault or a load,
// from its records: any element from two stored values, busbars, lines (main and additional cores, return
// paths), power transformers, generators and receivers. Supply-element values are in mΩ and come out in Ω.
// Missing data raise the silenceable warnings of ElemZWarnings.h and give a small or zero contribution.
// Each writes *z and returns true, or returns false with *z untouched where no value is defined.

#include "calculations/loads/Complex.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "scheme/LinkState.h"

// (KVE_ELECTRICAL_CHAR 48, 49) as stored.
bool GetElemZ(Complex* z, const ads_name elem);
// The flag has no effect.
bool GetBusZ(Complex* z, const ads_name busbar, bool flag = false);
// core 0 main, 1 first additional, 2 second additional cores; mode 0 only; length 0: the line's own.
bool GetLepZ(Complex* z, const ads_name line, int core, int mode, double length);
// A return path: kind 0, 1, 2, 10, or 40 with the return conductor "N" or "G"; the double has no effect;
// length 0: the line's own.
bool GetLepLoopZ(Complex* z, const ads_name line, double unused, const wchar_t* returnConductor, int kind,
                 double length);
// sequence 0 zero, 1 positive; refer: to the other voltage level by the squared ratio of line voltages.
bool GetTransformerZ(Complex* z, const ads_name transformer, int sequence, bool refer);
// mode 1, 20, 21 or 22.
bool GetGeneratorZ(Complex* z, const ads_name generator, int mode);
// The load kinds a receiver's impedance has a rule for.
inline constexpr const wchar_t* kImpedanceLoadKinds[] = {L"Активный и индуктивный", L"Активный и ёмкостной",
                                                         L"Активный", L"Индуктивный", L"Ёмкостной"};
// phase 0 A, 1 B, 2 C; mode 1 the starting mode; useDemand: the power times the demand factor. The phases
// are the receiver's own poles A, B, C (its node links where it has none of them); a phase it has no pole of
// is open (1e10, 1e10).
bool GetMotorZ(Complex* z, const ads_name receiver, int phase, int mode, bool useDemand);
// A receiver's records read once for its impedances in several phases and modes, each as GetMotorZ gives it.
class CMotorZ {
 public:
  explicit CMotorZ(const ads_name receiver);
  bool Get(Complex* z, int phase, int mode, bool useDemand) const;
  // Whether its load kind is one of kImpedanceLoadKinds.
  bool HasImpedanceRule() const;
  const CString& LoadKind() const { return m_character; }

 private:
  ads_name m_receiver;
  double m_ull = 0, m_uph = kUnsetValue, m_s = 0, m_cosPhi = 1, m_demand = 1, m_k = 1, m_kp = 1;
  int m_network = 0, m_off = 0, m_start = 0;
  bool m_byPoles = false;
  char m_state[kLinkStateCount] = {};
  CString m_character;
};
