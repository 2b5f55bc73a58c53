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

// Which edges of the time and pickup bands a calculation asks for ("нижняя", "верхняя" or neither).
struct TripEdges {
  bool lowerTime = false, upperTime = false, lowerCurrent = false, upperCurrent = false;
};
TripEdges TripEdgesOf(const CString& timeBand, const CString& currentBand);

// The pickup currents and fixed times of a device's zones, worked out from its trip record once its unset
// tolerances are replaced and the switched-off ones zeroed.
struct TripBands {
  bool ltdOn = false, stdOn = false, mainOn = false, rezOn = false;
  bool ltdFormula = false;  // the long-time law is a formula, not a table curve
  double ltdLow = 0, ltdUpp = 0;
  double stdLow = 0, stdUpp = 0, stdTimeLow = 0, stdTimeUpp = 0;
  double mainLow = 0, mainUpp = 0, rezLow = 0, rezUpp = 0;
};

// Replaces the unset tolerances of the record, each reported (a message box while the show flag is set,
// the last text in message), zeroes the switched-off ones and works out the bands. Doing it again on the
// same record changes nothing and reports nothing.
TripBands PrepareTripBands(CFullTripCatalogData& trip, const TripHolderValues& holder, BOOL bTimeTolerances,
                           BOOL bCurrentTolerances, BOOL& bShowMessages, CString& message);

// What the long-time zone lacked for a time, for the caller to report.
enum class TripShortfall { None, NoCurve, NoFormulaData };

// The arithmetic of one current on a prepared record: the zone that trips and its time (the time as it came
// when no law gives one). It shows nothing; a table curve's lookup error stands in message.
int TripZoneTime(const CFullTripCatalogData& trip, const TripBands& bands, const TccCurveRecord* chain,
                 const TripHolderValues& holder, int n, TripEdges edges, double dI, double& time, CString& message,
                 TripShortfall& shortfall);

// The calculation itself: PrepareTripBands, then TripZoneTime with its shortfall reported. The record keeps
// the replacements of unset and switched-off tolerances; the show flag is cleared when the user answers Yes
// to "do not show again".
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
