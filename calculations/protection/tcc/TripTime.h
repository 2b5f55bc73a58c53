#pragma once
// The trip time of a protective device at one current, for one edge of its tolerance bands: the
// instantaneous, short-time and long-time zones, the formula laws of the long-time zone and its table
// curves.

#include "calculations/protection/tcc/TccCurve.h"
#include "catalogue/TripCatalogData.h"
#include "platform/nrx/NcDbObjectId.h"

class CCommutElemData;

// Result codes; the time is meaningful for the positive ones.
constexpr int kTripInstant = 3;
constexpr int kTripShortTime = 2;
constexpr int kTripLongTime = 1;
constexpr int kTripUndetermined = 0;
constexpr int kTripNone = -3;
constexpr int kTripNoCurve = -4;
constexpr int kTripTableError = -5;

// The band texts.
extern const wchar_t* const kBandLower;  // "нижняя"
extern const wchar_t* const kBandUpper;  // "верхняя"

// What a device's data holder adds to its trip record: zone switches, the I²t switch, the time
// multiplier, the ambient temperature, and the mark and designation shown in messages.
struct TripHolderValues {
  CString Designation, Mark;
  int LTDOn = 1, STDOn = 0, STDI2tOn = 0, INSTMainOn = 1, INSTRezOn = 0;
  double TMS = 1.0;
  double MediaT = 20.0;
};

// TRUE for the laws computed by formula; FALSE for a table curve name.
BOOL IsTccFormulaKind(const CString& kind);

// The time from a table curve chain: 1, 2 (above the domain, time at its upper end), -3, -4 or -5.
int GetTccCurveTime(const TccCurveRecord* chain, const CString& mark, double dIbn, double dI0, double dI1,
                    double dI1r, double dT1f, double dMediaT, int n, double dI, double& time, CString& message);

// The calculation itself. The record keeps the replacements of unset and switched-off tolerances; the
// show flag is cleared when the user answers Yes to "do not show again".
int CalcTripTime(CFullTripCatalogData& trip, const TccCurveRecord* chain, const TripHolderValues& holder, int n,
                 const CString& timeBand, const CString& currentBand, BOOL bTimeTolerances, BOOL bCurrentTolerances,
                 double dI, BOOL& bShowMessages, double& time, CString& message);

// The switches and settings of a device's dialog data that the calculation takes beside its trip record.
TripHolderValues HolderValuesOf(const CCommutElemData& data, const ads_name elem);

// A placed device, read from its element records, with a chain its caller looked up.
int CalcElemCommutTripTime(const ads_name elem, const TccCurveRecord* chain, int n, const CString& timeBand,
                           const CString& currentBand, BOOL bTimeTolerances, BOOL bCurrentTolerances, double dI,
                           BOOL bShowMessages, double& time, CString& message);

// A placed device that looks its curve up in its own catalogue database; -3 when it cannot be opened.
int GetCommutTripTime(const ads_name elem, int n, const CString& timeBand, const CString& currentBand, double dI,
                      BOOL bShowMessages, double& time, CString& message);
