#include "calculations/shortcircuit/ZeroSequenceWalk.h"

#include <algorithm>
#include <cmath>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/ElemValues.h"
#include "calculations/shortcircuit/ChainSums.h"
#include "calculations/shortcircuit/ShortFormulas.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordText.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr double kTiny = 1e-10;
constexpr const wchar_t* kEl = L"KVE_ELECTRICAL_CHAR";

// The zero-sequence impedance of a line with the return conductor of the letter: from its loop impedance,
// Zloop = (2·Z1 + Z0)/3, never below the positive sequence (a line without loop data counts as Z1).
Complex LineZ0(const ads_name line, bool pe) {
  Complex z1{kTiny, kTiny}, loop{kTiny, kTiny};
  GetLepZ(&z1, line, 0, 0, 0);
  const int kind = ElemIntOr(line, L"KVE_CONDITION", pe ? 171 : 172, 0);
  GetLepLoopZ(&loop, line, 0, pe ? L"G" : L"N", kind, 0);
  return {std::max(3 * loop.re - 2 * z1.re, z1.re), std::max(3 * loop.im - 2 * z1.im, z1.im)};
}

// The joints of a power cable and the closed contacts of a switching device, as the phase walk counts
// them: in the zero sequence once for the phase and three times more where the return conductor has them.
double JointR(const ads_name cable) {
  const double section = ElemRealOr(cable, L"KVE_CONSTRUCTION", 55, kUnsetValue);
  return IsSet(section) ? GetBoltedJointR(section) : 0;
}

double ContactR(const ads_name device) {
  const double rated = ElemRealOr(device, kEl, 44, kUnsetValue);
  return IsSet(rated) ? GetClosedContactR(rated) : 0;
}

}  // namespace

int CalcZeroSequenceCurrents(const ShortFaultTask& task, const ChainSums& sums, double E, ShortSourceChainRec* chain) {
  for (int path = 0; path < 2; ++path) {
    const bool pe = path == 1;
    const wchar_t* letter = pe ? L"G" : L"N";
    const int kind = pe ? kFaultPhasePE : kFaultPhaseN;
    if (!(pe ? task.G : task.N)) {
      chain->Currents[kBlockInRmsMetal].I[kind] = chain->Currents[kBlockOutRmsMetal].I[kind] = 0;
      continue;
    }
    Complex z0{kTiny, kTiny}, own{kTiny, kTiny};
    ads_name e;
    ads_name_set(task.Elem, e);
    double emf = E;
    for (bool first = true;; first = false) {
      const CString designation = ElemText(e, L"KVE_DRAW", 2), kindText = ElemText(e, L"KVE_WHAT", 2);
      const CString cls = ElemText(e, L"KVE_WHAT", 3), subKind = ElemText(e, L"KVE_WHAT", 4), type = ElemText(e, L"KVE_WHAT", 6);
      CString message;
      if (ElemIntOr(e, L"KVE_CONDITION", 63, 0) == 1) {
        message.Format(L"Коммутатор %s разомкнут по нейтральной цепи", designation.GetString());
        AfxMessageBox(message.GetString(), MB_OK);
        return 0;
      }
      Complex z{0, 0};
      double joints = 0;  // the links after the element: not its own share, as on the phase path
      if (subKind == L"Шина электротехническая") {
        GetBusZ(&z, e, true);
      } else if (kindText == L"Схемный элемент") {
        // An apparatus or a transient resistance is the same in every sequence: Z0 = Z1, so the fault loop
        // (2 Z1 + Z0) / 3 holds it once.
        GetElemZ(&z, e);
      } else if (kindText == L"Соединение") {
        z = LineZ0(e, pe);
        if (type == L"Кабель силовой") joints = 4 * JointR(e);  // joints on the return conductor too
      } else if (kindText == L"Аппарат защиты и управления") {
        bool switchesN = false;
        if (!pe) GetBoolFromCurPolusRec(e, L'N', 60, switchesN);
        joints = (switchesN ? 4 : 1) * ContactR(e);
      }
      z0 = z0 + z;
      if (first) own = z0;
      z0.re += joints;
      if (cls == L"Источник питания") {
        Complex zs{kTiny, kTiny};
        bool own_voltage = true;
        if (subKind.Find(L"Генератор") >= 0)
          GetGeneratorZ(&zs, e, 20);
        else if (type == L"Трансформатор силовой")
          GetTransformerZ(&zs, e, 0, false);
        else if (subKind == L"Узел энергосистемы" || subKind == L"Источник ЭДС")
          zs = {ElemRealOr(e, kEl, 53, 0) / 1000, ElemRealOr(e, kEl, 54, 0) / 1000};
        else
          own_voltage = false;
        if (own_voltage) emf = ElemRealOr(e, kEl, 40, 0) + ElemRealOr(e, kEl, 59, 0);
        z0 = z0 + zs + Complex{kTiny, kTiny};
        break;
      }
      ConnectRec* hard = GetHardConnectList(e, L"KVE_PREV", letter, 1, false);
      if (!hard) hard = GetHardConnectList(e, L"KVE_PREV", L"P", 1, false);
      ConnectRec* node = GetConnectList(e, L"KVE_PREV", letter, 0, 0, false);
      if (!node) node = GetConnectList(e, L"KVE_PREV", L"P", 0, 0, false);
      int result = 1;
      if (node && node->next) {
        message.Format(L"Расчёт КЗ в цепи: Для элемента %s два активных входа по нейтральным (земляным) двунаправленным связям",
                       designation.GetString());
        result = -1;
      } else if (!node && !hard) {
        message.Format(pe ? L"Расчёт КЗ в цепи: На элементе %s обрыв по земляному полюсу"
                          : L"Расчёт КЗ в цепи: На элементе %s обрыв по нейтральному полюсу",
                       designation.GetString());
        result = 0;
      } else if (node && hard) {
        message.Format(pe ? L"Расчёт КЗ в цепи: Для элемента %s два активных входа по земле (обычная и двунаправленная связь) "
                          : L"Расчёт КЗ в цепи: Для элемента %s два активных входа по нейтрали (обычная и двунаправленная связь) ",
                       designation.GetString());
        result = -1;
      }
      if (result != 1) {
        FreeConnectList(hard);
        FreeConnectList(node);
        ncedAlert(message.GetString());
        return result;
      }
      ads_name_set((hard ? hard : node)->Partner, e);
      FreeConnectList(hard);
      FreeConnectList(node);
    }
    const double sqrt3 = std::sqrt(3.0);
    const Complex z1 = sums.Z1[kPosOutput], z1in = sums.Z1[kPosInput];
    chain->Currents[kBlockOutRmsMetal].I[kind] =
        sqrt3 * emf / std::hypot(2 * z1.re + z0.re, 2 * z1.im + z0.im);
    chain->Currents[kBlockInRmsMetal].I[kind] =
        sqrt3 * emf / std::hypot(2 * z1in.re + z0.re - own.re, 2 * z1in.im + z0.im - own.im);
  }
  return 1;
}
