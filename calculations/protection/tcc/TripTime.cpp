#include "calculations/protection/tcc/TripTime.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ElemSet.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutElemData.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

const wchar_t* const kBandLower = L"нижняя";
const wchar_t* const kBandUpper = L"верхняя";

namespace {

const wchar_t* const kBoxNoDefault =
    L"Возврат времени срабатывания: Для коммутатора %s %s %s. Необходимо занести данные в базу и перевыбрать "
    L"коммутатор.\nНе выдавать больше это сообщение при выполнении этой операции?";
const wchar_t* const kBoxZeroSpaced =
    L"Возврат времени срабатывания: Для коммутатора %s %s  %s . Необходимо занести данные в базу и перевыбрать "
    L"коммутатор. Принято 0.\nНе выдавать больше это сообщение при выполнении этой операции?";
const wchar_t* const kBoxZero =
    L"Возврат времени срабатывания: Для коммутатора %s %s %s. Необходимо занести данные в базу и перевыбрать "
    L"коммутатор. Принято 0.\nНе выдавать больше это сообщение при выполнении этой операции?";
const wchar_t* const kBoxFifth =
    L"Возврат времени срабатывания: Для коммутатора %s %s %s. Необходимо занести данные в базу и перевыбрать "
    L"коммутатор. Принято 0.2.\nНе выдавать больше это сообщение при выполнении этой операции?";

class TripMessages {
 public:
  TripMessages(const TripHolderValues& holder, BOOL& show, CString& message)
      : m_holder(holder), m_show(show), m_message(message) {}

  void Report(const wchar_t* text, const wchar_t* box) {
    m_message = text;
    if (!m_show) return;
    CString shown;
    shown.Format(box, m_holder.Designation.GetString(), m_holder.Mark.GetString(), text);
    if (AfxMessageBox(shown, MB_YESNO) == IDYES) m_show = FALSE;
  }
  // An unset value is reported, then replaced.
  void Default(double& value, double replacement, const wchar_t* text, const wchar_t* box) {
    if (IsSet(value)) return;
    Report(text, box);
    value = replacement;
  }

 private:
  const TripHolderValues& m_holder;
  BOOL& m_show;
  CString& m_message;
};

// The tolerances of an instantaneous release ("основного" or "резервного") and its pickup band.
void InstantBand(TripMessages& report, const wchar_t* which, BOOL bTimeTol, BOOL bCurrentTol, double pickup,
                 double& dLow, double& dUpp, double& tLow, double& tUpp, double& low, double& upp) {
  // The text is made only for a value that is missing: the calculation runs at every point of a chart.
  const auto fill = [&](double& value, double replacement, const wchar_t* edge, const wchar_t* what,
                        const wchar_t* box) {
    if (IsSet(value)) return;
    CString text;
    text.Format(L"Не задано %s значение погрешности %s срабатывания %s мгновенного расцепителя", edge, what, which);
    report.Default(value, replacement, text, box);
  };
  fill(dLow, 0.2, L"нижнее", L"тока", kBoxFifth);
  fill(dUpp, 0.2, L"верхнее", L"тока", kBoxFifth);
  fill(tLow, 0.0, L"нижнее", L"времени", kBoxZero);
  fill(tUpp, 0.0, L"верхнее", L"времени", kBoxZero);
  if (!bCurrentTol) dLow = dUpp = 0.0;
  if (!bTimeTol) tLow = tUpp = 0.0;
  low = pickup * (1.0 - dLow);
  upp = pickup * (1.0 + dUpp);
}

bool IsKind(const CString& kind) { return kind != L"Нет"; }

}  // namespace

TripBands PrepareTripBands(CFullTripCatalogData& t, const TripHolderValues& holder, BOOL bTimeTol, BOOL bCurrentTol,
                           BOOL& bShowMessages, CString& message) {
  TripMessages report(holder, bShowMessages, message);
  TripBands b;
  if (!bCurrentTol) t.KbLTDLow = t.KbLTDUpp = 1.0;
  const double b1 = IsSet(t.I1rVal) ? t.I1rVal : IsSet(t.I1Val) ? t.I1Val : t.IbnVal;
  b.ltdLow = b1 * t.KbLTDLow;
  b.ltdUpp = b1 * t.KbLTDUpp;
  b.ltdOn = IsKind(t.LTDBreaker) && holder.LTDOn;
  b.ltdFormula = IsTccFormulaKind(t.LTDName);
  if (t.LTDBreaker == L"Электронный") {
    report.Default(t.DT1LowVal, 0.0, L"Не задано нижнее значение погрешности времени срабатывания в зоне LTD",
                   kBoxZeroSpaced);
    report.Default(t.DT1UppVal, 0.0, L"Не задано верхнее значение погрешности времени срабатывания в зоне LTD",
                   kBoxZero);
  }
  if (!bTimeTol) t.DT1LowVal = t.DT1UppVal = 0.0;

  b.stdOn = IsKind(t.STDBreaker) && holder.STDOn;
  if (b.stdOn) {
    report.Default(t.DI2Low, 0.2, L"Не задано нижнее значение погрешности тока срабатывания в зоне STD", kBoxFifth);
    report.Default(t.DI2Upp, 0.2, L"Не задано верхнее значение погрешности тока срабатывания в зоне STD", kBoxFifth);
    if (!bCurrentTol) t.DI2Low = t.DI2Upp = 0.0;
    b.stdLow = t.I2Val * (1.0 - t.DI2Low);
    b.stdUpp = t.I2Val * (1.0 + t.DI2Upp);
    if (holder.STDI2tOn) {
      report.Default(t.DT2OnLowVal, 0.0,
                     L"Не задано нижнее значение погрешности времени срабатывания в зоне STD при зависимой характеристике",
                     kBoxZero);
      report.Default(t.DT2OnUppVal, 0.0,
                     L"Не задано верхнее значение погрешности времени срабатывания в зоне STD при зависимой характеристике",
                     kBoxZero);
    } else {
      report.Default(t.DT2OffLowVal, 0.0,
                     L"Не задано нижнее значение погрешности времени срабатывания в зоне STD при независимой "
                     L"характеристике",
                     kBoxZero);
      report.Default(t.DT2OffUppVal, 0.0,
                     L"Не задано верхнее значение погрешности времени срабатывания в зоне STD при независимой "
                     L"характеристике",
                     kBoxZero);
    }
    if (!bTimeTol) t.DT2OnLowVal = t.DT2OnUppVal = t.DT2OffLowVal = t.DT2OffUppVal = 0.0;
  }

  b.mainOn = holder.INSTMainOn && IsKind(t.INSTMainBreaker);
  b.rezOn = holder.INSTRezOn && IsKind(t.INSTRezBreaker);
  if (IsKind(t.INSTMainBreaker))
    InstantBand(report, L"основного", bTimeTol, bCurrentTol, t.I3MainVal, t.DI3MainLow, t.DI3MainUpp, t.DT3MainLowVal,
                t.DT3MainUppVal, b.mainLow, b.mainUpp);
  if (IsKind(t.INSTRezBreaker))
    InstantBand(report, L"резервного", bTimeTol, bCurrentTol, t.I3RezVal, t.DI3RezLow, t.DI3RezUpp, t.DT3RezLowVal,
                t.DT3RezUppVal, b.rezLow, b.rezUpp);
  return b;
}

int CalcTripTime(CFullTripCatalogData& t, const TccCurveRecord* chain, const TripHolderValues& holder, int n,
                 const CString& timeBand, const CString& currentBand, BOOL bTimeTol, BOOL bCurrentTol, double dI,
                 BOOL& bShowMessages, double& time, CString& message) {
  const TripBands bands = PrepareTripBands(t, holder, bTimeTol, bCurrentTol, bShowMessages, message);
  TripShortfall shortfall = TripShortfall::None;
  const int code =
      TripZoneTime(t, bands, chain, holder, n, TripEdgesOf(timeBand, currentBand), dI, time, message, shortfall);
  TripMessages report(holder, bShowMessages, message);
  if (shortfall == TripShortfall::NoCurve) {
    CString missing;
    missing.Format(L"В таблице \"Время-токовые характеристики\" нет кривой \"%s\"", t.LTDName.GetString());
    report.Report(missing, kBoxNoDefault);
  } else if (shortfall == TripShortfall::NoFormulaData) {
    report.Report(L"Не задано время T1f или ток I1f, определяющие времена срабатывания в зоне LTD", kBoxNoDefault);
  }
  return code;
}

TripHolderValues HolderValuesOf(const CCommutElemData& data, const ads_name elem) {
  TripHolderValues v;
  GetElemString(elem, L"KVE_DRAW", 2, v.Designation);
  v.Mark = data.Mark;
  v.LTDOn = data.LTDOn;
  v.STDOn = data.STDOn;
  v.STDI2tOn = data.STDI2tOn;
  v.INSTMainOn = data.INSTMainOn;
  v.INSTRezOn = data.INSTRezOn;
  v.TMS = data.LTDTimeK;
  v.MediaT = data.m_dMediaT;
  return v;
}

int CalcElemCommutTripTime(const ads_name elem, const TccCurveRecord* chain, int n, const CString& timeBand,
                           const CString& currentBand, BOOL bTimeTolerances, BOOL bCurrentTolerances, double dI,
                           BOOL bShowMessages, double& time, CString& message) {
  CCommutElemData data;
  data.ReadElemData(elem, elem);
  CFullTripCatalogData trip(static_cast<const CFullTripCatalogData&>(data));
  return CalcTripTime(trip, chain, HolderValuesOf(data, elem), n, timeBand, currentBand, bTimeTolerances,
                      bCurrentTolerances, dI, bShowMessages, time, message);
}

int GetCommutTripTime(const ads_name elem, int n, const CString& timeBand, const CString& currentBand, double dI,
                      BOOL bShowMessages, double& time, CString& message) {
  CCommutElemData data;
  data.ReadElemData(elem, elem);
  CDatabaseEx db;
  if (!OpenElemDatabase(elem, &db)) return kTripNone;
  TccCurveRecord* chain = nullptr;
  if (!IsTccFormulaKind(data.LTDName)) {
    CString lookupMessage;
    chain = GetCommutTccCurve(&db, data.LTDName, data.Mark, data.IbnVal, data.T1fVal, timeBand, data.ContactHeatState,
                              lookupMessage);
  }
  CFullTripCatalogData trip(static_cast<const CFullTripCatalogData&>(data));
  const int code = CalcTripTime(trip, chain, HolderValuesOf(data, elem), n, timeBand, currentBand, TRUE, TRUE, dI,
                                bShowMessages, time, message);
  FreePtrList(chain);
  CloseDatabase(&db);
  return code;
}
