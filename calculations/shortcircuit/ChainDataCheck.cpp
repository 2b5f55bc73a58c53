#include "calculations/shortcircuit/ChainDataCheck.h"

#include <cwchar>

#include "calculations/loads/ElemValues.h"
#include "calculations/loads/LepLength.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "drawingdata/UnsetValue.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kEl = L"KVE_ELECTRICAL_CHAR";

bool Is(const wchar_t* text, const wchar_t* value) { return std::wcscmp(text, value) == 0; }

bool Refuse(const CString& text) {
  ncedAlert(text.GetString());
  return false;
}

// A value written into the element; a missing one is the impedance functions' warning, not a refusal.
bool Written(CSourceChainMemo* memo, const ads_name e, int code, double& v) {
  v = ChainReal(memo, e, kEl, code, kUnsetValue);
  return IsSet(v);
}

// Both parts of an impedance written and neither above zero.
bool ZeroImpedance(CSourceChainMemo* memo, const ads_name e, int rCode, int xCode, double& r, double& x) {
  return Written(memo, e, rCode, r) && Written(memo, e, xCode, x) && r <= 0 && x <= 0;
}

bool CheckTransformer(const ShortChainLinkRec& l, CSourceChainMemo* memo) {
  CString text;
  double r = 0, x = 0, v = 0;
  if (ZeroImpedance(memo, l.Elem, 49, 48, r, x)) {
    text.Format(L"Расчёт КЗ: Сопротивление трансформатора %s равно нулю (R = %s мОм, X = %s мОм). Расчёт невозможен",
                l.Designation, FormatDouble(r, 4).GetString(), FormatDouble(x, 4).GetString());
    return Refuse(text);
  }
  if (Written(memo, l.Elem, 142, v) && v <= 0) {
    text.Format(L"Расчёт КЗ: Напряжение короткого замыкания трансформатора %s равно %s %%. Расчёт невозможен",
                l.Designation, FormatDouble(v, 2).GetString());
    return Refuse(text);
  }
  if (Written(memo, l.Elem, 146, v) && v <= 0) {
    text.Format(L"Расчёт КЗ: Номинальная мощность трансформатора %s равна %s кВА. Расчёт невозможен", l.Designation,
                FormatDouble(v, 2).GetString());
    return Refuse(text);
  }
  return true;
}

bool CheckNode(const ShortChainLinkRec& l, CSourceChainMemo* memo) {
  double r = 0, x = 0;
  if (!ZeroImpedance(memo, l.Elem, 49, 50, r, x)) return true;
  CString text;
  text.Format(L"Расчёт КЗ: Сопротивление источника %s равно нулю (R = %s мОм, X = %s мОм). Расчёт невозможен",
              l.Designation, FormatDouble(r, 4).GetString(), FormatDouble(x, 4).GetString());
  return Refuse(text);
}

bool CheckLine(const ShortChainLinkRec& l, bool faulted, CSourceChainMemo* memo) {
  CString text;
  const double length = ChainLepLength(memo, l.Elem);
  if (length < 0) {
    text.Format(L"Расчёт КЗ: Длина линии %s отрицательна (%s м). Расчёт невозможен", l.Designation,
                FormatDouble(length, 2).GetString());
    return Refuse(text);
  }
  if (!faulted) return true;
  const double distance = GetFaultDistance(l.Elem, memo);
  if (distance < 0 || distance > length) {
    text.Format(L"Расчёт КЗ: Точка КЗ на линии %s (%s м) лежит вне линии длиной %s м. Расчёт невозможен",
                l.Designation, FormatDouble(distance, 2).GetString(), FormatDouble(length, 2).GetString());
    return Refuse(text);
  }
  return true;
}

}  // namespace

bool CheckShortChainData(const ShortFaultTask& task, const ShortSourceChainRec* chain, CSourceChainMemo* memo) {
  for (const ShortChainLinkRec* l = chain ? chain->PhaseLinks : nullptr; l; l = l->next) {
    const bool transformer = Is(l->Type, L"Трансформатор силовой") &&
                             (Is(l->Class, L"Источник питания") || Is(l->Kind, L"Преобразователь"));
    if (transformer && !CheckTransformer(*l, memo)) return false;
    if (Is(l->Class, L"Источник питания") && (Is(l->SubKind, L"Узел энергосистемы") || Is(l->SubKind, L"Источник ЭДС")) &&
        !CheckNode(*l, memo))
      return false;
    if (Is(l->Kind, L"Соединение") &&
        !CheckLine(*l, l == chain->PhaseLinks && ads_name_equal(l->Elem, task.Elem), memo))
      return false;
  }
  return true;
}
