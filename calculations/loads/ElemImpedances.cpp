#include "calculations/loads/ElemImpedances.h"

#include <cmath>

#include "calculations/loads/ElemValues.h"
#include "calculations/loads/ElemZWarnings.h"
#include "calculations/loads/LepLength.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/LinkState.h"

namespace {

constexpr double kTiny = 1e-10;
const wchar_t* const kElectrical = L"KVE_ELECTRICAL_CHAR";
const wchar_t* const kLepElectrical = L"KVE_LEP_ELECTRICAL_CHAR";
const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kCondition = L"KVE_CONDITION";

CString Name(const ads_name elem) {
  CString name;
  GetElemString(elem, L"KVE_DRAW", 2, name);
  return name;
}

void LepWarning(const ads_name line, ElemZWarning which, const wchar_t* ending) {
  CString cls;
  GetElemString(line, L"KVE_WHAT", 6, cls);
  cls.Replace(L"%", L"%%");
  CString format = L"\nДля соединения \"" + cls + L"\"" + ending;
  ShowElemZWarning(which, format.GetString(), Name(line));
}

// The material correction of the resistance per conductor and the division by the conductors per pole,
// the length, and the impedance of the length.
Complex LineZ(const ads_name line, double r, double x, double length) {
  CString material;
  GetElemString(line, kConstruction, 2, material);
  const double t = ElemRealOr(line, kCondition, 50, 20.0);
  const int n = ConductorsPerPole(line);
  if (material == L"Медь")
    r = r * (1 + 0.004 * (t - 20)) / n;
  else if (material == L"Алюминий")
    r = r * (1 + 0.0039 * (t - 20)) / n;
  x = x / n;
  if (length == 0) length = GetLepLength(line, false, 0, L"");
  return {length * r / 1000, length * x / 1000};
}

// A reactance or resistance that is unset gives its warning and 1e-10.
double TransformerValue(const ads_name elem, int code, ElemZWarning which, const wchar_t* format) {
  double v = ElemRealOr(elem, kElectrical, code, kUnsetValue);
  if (IsSet(v)) return v;
  ShowElemZWarning(which, format, Name(elem));
  return kTiny;
}

double LineVoltage(const ads_name elem, int side, int code) {
  double u = 0;
  GetRealFromNetRec(elem, side, 1, code, u);
  return u;
}

}  // namespace

bool GetElemZ(Complex* z, const ads_name elem) {
  *z = {ElemRealOr(elem, kElectrical, 48, kTiny), ElemRealOr(elem, kElectrical, 49, kTiny)};
  return true;
}

bool GetBusZ(Complex* z, const ads_name busbar, bool) {
  const double length = ElemRealOr(busbar, kConstruction, 50, 0);
  const double r = ElemRealOr(busbar, kLepElectrical, 39, kTiny);
  if (r < 1e-5)
    ShowElemZWarning(kZWarnBusbar, L"\nДля шин %s отсутствуют данные по активному сопротивлению. Установлено 0\n%s",
                     Name(busbar));
  *z = {length * r / 1000 / ConductorsPerPole(busbar), kTiny};
  return true;
}

bool GetLepZ(Complex* z, const ads_name line, int core, int mode, double length) {
  if (mode != 0 || core < 0 || core > 2) return false;
  const double x = ElemRealOr(line, kElectrical, 48, kTiny);
  const double r = ElemRealOr(line, kLepElectrical, 39 + core, kTiny);
  if (core == 0) {
    if (r < 1e-6 && x < 1e-6)
      LepWarning(line, kZWarnLepMainCores, L" %s отсутствуют данные по сопротивлению основных жил. Установлено 0\n%s");
    else if (r < 1e-6)
      LepWarning(line, kZWarnLepMainCores,
                 L" %s отсутствуют данные по активному сопротивлению основных жил. Установлено 0\n%s");
    else if (x < 1e-6)
      LepWarning(line, kZWarnLepMainCores,
                 L" %s отсутствуют данные по реактивному сопротивлению основных жил. Установлено 0\n%s");
  } else if (r < 1e-6) {
    if (core == 1)
      LepWarning(line, kZWarnLepFirstCores,
                 L" %s отсутствуют данные по активному сопротивлению первых дополнительных жил. Установлено 0\n%s");
    else
      LepWarning(line, kZWarnLepSecondCores,
                 L" %s отсутствуют данные по активному сопротивлению вторых дополнительных жил. Установлено 0\n%s");
  }
  *z = LineZ(line, r, x, length);
  return true;
}

bool GetLepLoopZ(Complex* z, const ads_name line, double, const wchar_t* returnConductor, int kind, double length) {
  const CString conductor = returnConductor ? returnConductor : L"";
  int xCode = 0, rCode = 0;
  if (kind == 0)
    xCode = 45, rCode = 141;
  else if (kind == 1 && ElemIntOr(line, kConstruction, 68, 0) != 0)
    xCode = 47, rCode = 142;
  else if (kind == 2 && ElemIntOr(line, kConstruction, 69, 0) != 0)
    xCode = 49, rCode = 143;
  else if (kind == 10)
    xCode = 51, rCode = 144;
  else if (kind == 40 && conductor == L"N")
    xCode = 59, rCode = 149;
  else if (kind == 40 && conductor == L"G")
    xCode = 57, rCode = 147;
  double r = kTiny, x = kTiny;
  if (xCode) {
    x = ElemRealOr(line, kLepElectrical, xCode, kTiny);
    r = ElemRealOr(line, kLepElectrical, rCode, kTiny);
  }
  *z = LineZ(line, r, x, length);
  return true;
}

bool GetTransformerZ(Complex* z, const ads_name transformer, int sequence, bool refer) {
  // The resistance and reactance codes of the sequence, with their warnings.
  static const struct {
    int rCode, xCode;
    ElemZWarning rWarning, xWarning;
    const wchar_t *rText, *xText;
  } sequences[2] = {
      {53, 52, kZWarnTransformerR0, kZWarnTransformerX0,
       L"\nДля трансформатора %s отсутствуют данные по активному сопротивлению нулевой последовательности. "
       L"Установлено 0\n%s",
       L"\nДля трансформатора %s отсутствуют данные по реактивному сопротивлению нулевой последовательности. "
       L"Установлено 0\n%s"},
      {49, 48, kZWarnTransformerR1, kZWarnTransformerX1,
       L"\nДля трансформатора %s отсутствуют данные по активному сопротивлению прямой последовательности. "
       L"Установлено 0\n%s",
       L"\nДля трансформатора %s отсутствуют данные по реактивному сопротивлению прямой последовательности. "
       L"Установлено 0\n%s"},
  };
  const auto& seq = sequences[sequence == 0 ? 0 : 1];
  const double r = TransformerValue(transformer, seq.rCode, seq.rWarning, seq.rText);
  const double x = TransformerValue(transformer, seq.xCode, seq.xWarning, seq.xText);
  double k = 1;
  if (refer) {
    // Without both line voltages there is no ratio to refer by.
    const double high = LineVoltage(transformer, 0, 41), low = LineVoltage(transformer, 1, 40);
    if (high > 0 && IsSet(high) && low > 0 && IsSet(low)) k = high * high / (low * low);
  }
  // The supplying network's reactance belongs to the positive and negative sequences only: no zero-sequence
  // current of the low side reaches the high-side network.
  const double xs = sequence == 0 ? 0 : ElemRealOr(transformer, kCondition, 50, 0);
  CString role;
  GetElemString(transformer, L"KVE_WHAT", 3, role);
  if (sequence != 0 && xs == 0 && role == L"Источник питания")
    ShowElemZWarning(kZWarnTransformerNetwork,
                     L"\nДля трансформатора %s отсутствуют данные по реактивному сопротивлению питающей "
                     L"трансформатор сети. Установлено 0\n%s",
                     Name(transformer));
  *z = {k * r / 1000, k * x / 1000 + xs / 1000};
  return true;
}

bool GetGeneratorZ(Complex* z, const ads_name generator, int mode) {
  const wchar_t* const gener = L"KVE_GENER_ELECTRICAL_CHAR";
  const CString name = Name(generator);
  const double s = ElemRealOr(generator, kElectrical, 39, kUnsetValue);
  if (IsUnset(s)) ShowElemZWarning(kZWarnGeneratorPower, L"\nДля генератора %s отсутствуют данные по мощности.\n%s", name);
  const double u = LineVoltage(generator, 1, 40);
  const double base = u * u / (s * 1000);
  const double ra = ElemRealOr(generator, gener, 43, 0);
  // A reactance below 1.1e-10 counts as missing.
  auto reactance = [&](int code, ElemZWarning which, const wchar_t* format) {
    const double x = ElemRealOr(generator, gener, code, 0);
    if (x < 1.1e-10) ShowElemZWarning(which, format, name);
    return x;
  };
  switch (mode) {
    case 1: {
      reactance(42, kZWarnGeneratorQuadrature,
                L"\nДля генератора %s отсутствуют данные по поперечному сопротивлению статора. Установлено 0\n%s");
      const double xd = reactance(
          41, kZWarnGeneratorDirect,
          L"\nДля генератора %s отсутствуют данные по продольному сопротивлению статора. Установлено 0\n%s");
      reactance(40, kZWarnGeneratorTransient,
                L"\nДля генератора %s отсутствуют данные по переходному сопротивлению статора. Установлено 0\n%s");
      reactance(39, kZWarnGeneratorSubtransient,
                L"\nДля генератора %s отсутствуют данные по сверхпереходному сопротивлению. Установлено 0\n%s");
      *z = {ra * base, xd * base};
      return true;
    }
    case 21: {
      const int variant = ElemIntOr(generator, kCondition, 171, 0);
      double x = 0;
      if (variant == 0) {
        x = reactance(39, kZWarnGeneratorSubtransient,
                      L"\nДля генератора %s отсутствуют данные по сверхпереходному сопротивлению статора. "
                      L"Установлено 0\n%s");
      } else if (variant == 1) {
        x = ElemRealOr(generator, gener, 41, kUnsetValue);
        if (IsUnset(x)) {
          ShowElemZWarning(
              kZWarnGeneratorDirect,
              L"\nДля генератора %s отсутствуют данные по продольному сопротивлению статора. Установлено 0\n%s", name);
          x = kTiny;
        }
      } else {
        return false;
      }
      *z = {ra * base, x * base};
      return true;
    }
    case 22:
      *z = {kTiny, ElemRealOr(generator, kElectrical, 52, 0) * base};
      return true;
    case 20:
      *z = {kTiny, ElemRealOr(generator, kElectrical, 54, 0) * base};
      return true;
    default:
      return false;
  }
}

CMotorZ::CMotorZ(const ads_name receiver) {
  ads_name_set(receiver, m_receiver);
  // The first input's network record, the electrical and the condition record, each found and opened once.
  const NcDbObjectId id = IdFromEName(receiver);
  NcDbObjectId netId, electricalId, conditionId;
  GetExtDicRecId(id, NetRecName(0, 1).GetString(), netId);
  GetExtDicRecId(id, kElectrical, electricalId);
  GetExtDicRecId(id, kCondition, conditionId);
  const CRecordRead net(netId), electrical(electricalId), condition(conditionId);
  net.GetReal(41, m_ull);
  net.GetReal(42, m_uph);
  net.GetInt(60, m_network);
  if (m_network == 1 && IsUnset(m_uph)) m_uph = m_ull / std::sqrt(3.0);
  electrical.GetReal(39, m_s);
  // A row of identical receivers holds one receiver's power and draws it as many times as it counts.
  NcDbObjectId constructionId;
  GetExtDicRecId(id, kConstruction, constructionId);
  int count = 1;
  CRecordRead(constructionId).GetInt(66, count);
  if (count > 1) m_s *= count;
  electrical.GetReal(42, m_cosPhi);
  condition.GetReal(52, m_demand);
  int given = 0;
  condition.GetInt(64, given);
  double percent = 100;
  if (given != 0) electrical.GetReal(43, percent);
  m_k = given == 0 ? 1.0 : percent / 100;
  electrical.GetReal(45, m_kp);
  // A receiver's phases are its own poles, whichever cores of its cable reach it; one without phase poles
  // is counted by its links.
  const bool poles[3] = {HasPolus(receiver, 'A'), HasPolus(receiver, 'B'), HasPolus(receiver, 'C')};
  m_byPoles = poles[0] || poles[1] || poles[2];
  if (m_byPoles)
    for (int i = 0; i < 3; ++i) m_state[i] = poles[i] ? 1 : 0;
  else
    GetElemNderLinkState(receiver, m_state);
  condition.GetInt(63, m_off);
  condition.GetInt(72, m_start);
  electrical.GetString(4, m_character);
}

bool CMotorZ::Get(Complex* z, int phase, int mode, bool useDemand) const {
  const ads_name& receiver = m_receiver;
  const double ull = m_ull, uph = m_uph, cosPhi = m_cosPhi, k = m_k, kp = m_kp;
  const int network = m_network;
  const char* state = m_state;
  double s = m_s;
  if (useDemand) s *= m_demand;
  const double s0 = s * cosPhi;
  const int m = (state[0] ? 1 : 0) + (state[1] ? 1 : 0) + (state[2] ? 1 : 0);

  // Switched off, or asked for a phase it has no pole of: it stands open there.
  if (m_off == 1 || (m_byPoles && phase >= 0 && phase < 3 && !state[phase])) {
    *z = {1e10, 1e10};
    return true;
  }
  if (!HasImpedanceRule()) return false;
  if (mode == 1 && m_start != 0) {
    bool asynchronous = false;
    GetElemBool(receiver, L"KVE_WHAT", 61, asynchronous);
    if (!asynchronous) {
      s *= kp;
    } else {
      const wchar_t* const mechanical = L"KVE_MECHANICAL_CHAR";
      const double ns = ElemRealOr(receiver, mechanical, 41, 0);
      const double slip = ns != 0 ? 1 - ElemRealOr(receiver, mechanical, 40, 0) / ns : 0;
      const double torque = ElemRealOr(receiver, mechanical, 42, 0);
      if (slip <= 0) {
        CString text;
        text.Format(L"Ошибка в базе. Для двигателя %s скольжение равно или меньше 0. Сопротивление двигателя в "
                    L"пусковом режиме будет установлено 0",
                    Name(receiver).GetString());
        AfxMessageBox(text);
        *z = {kTiny, kTiny};
        return true;
      }
      const double a = cosPhi * (torque / ((1 - slip) * kp) + kp * (1 - k));
      const double b = k * cosPhi / (1 - slip);
      const double c = b * (torque + kp * kp * 0.025) / kp;
      s = s0 / ((a + c) / 2) * kp;
    }
  }

  // A receiver of no power carries no load: it stands open, as a switched-off one does.
  if (!(s > 0)) {
    *z = {1e10, 1e10};
    return true;
  }
  double base = 0;
  if (m == 1)
    base = uph * uph / (s * 1000);
  else if (m == 2 && (network == 13 || network == 23))
    base = ull * ull / (2 * s * 1000);
  else if (m == 2 && (network == 11 || network == 21))
    base = uph * uph / (2 * s * 1000);
  else if (m == 2 && (network == 0 || network == 1))
    base = ull * ull / (s * 1000);
  else if (m == 3)
    base = 3 * uph * uph / (s * 1000);
  else
    return false;

  const CString& character = m_character;
  const double sinPhi = std::sin(std::acos(cosPhi));
  Complex value;
  if (character == L"Активный и индуктивный")
    value = {base * cosPhi * k, base * sinPhi * k};
  else if (character == L"Активный и ёмкостной")
    value = {base * cosPhi * k, -base * sinPhi * k};
  else if (character == L"Ёмкостной")
    value = {0, -base};
  else if (character == L"Индуктивный")
    value = {0, base};
  else if (character == L"Активный")
    value = {base * k, 0};
  else
    return false;

  if (m == 2 && (network == 0 || network == 1)) {
    // The line-to-line impedance of the loaded pair shared between its two phases.
    const int first = state[0] && state[1] ? 0 : state[1] && state[2] ? 1 : 2;
    const Complex share = value / MakeComplex(1.5, 0.866);
    value = phase == first ? share : value - share;
  }
  *z = value;
  return true;
}

bool CMotorZ::HasImpedanceRule() const {
  for (const wchar_t* kind : kImpedanceLoadKinds)
    if (m_character == kind) return true;
  return false;
}

bool GetMotorZ(Complex* z, const ads_name receiver, int phase, int mode, bool useDemand) {
  return CMotorZ(receiver).Get(z, phase, mode, useDemand);
}
