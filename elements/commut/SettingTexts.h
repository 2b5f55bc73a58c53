#pragma once
// Ratings and trip-unit settings that the device tables keep as texts: a plain number, or a table of
// values by utilisation category and voltage ("AC-3U0-400:40/..."), by the number of series poles
// ("2p:25/..."), by voltage ("U0-400:50,...") or by current kind and voltage ("Uac0-250:10,Udc..."),
// and the time tolerances ("0.2" a fraction, "0.05c" seconds). A text that does not evaluate gives
// kCatalogUnset. Bounds of a range: the lower one excluded, the upper one included.

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"

// By utilisation category (a piece is taken when its category part contains strCategory) and voltage;
// a text without "U" is a plain number (an empty text reads 0).
double ParseSettingValue(CString strCategory, double dUnom, CString strText);
// By the number of series-connected poles; a text without "/" is a plain number (an empty text reads 0).
double ParseSettingValueByPolus(int nSeriesPolusCount, CString strText);
// By voltage; an empty text is unset, a text without "U" a plain number.
double ParseSettingValueByUnom(double dUnom, CString strText);
// By voltage among the parts of the key ("Uac" or "Udc"); an empty text is unset, a text without "U" a
// plain number.
double ParseSettingValueByKey(CString strKey, double dUnom, CString strText);

// A time tolerance as it is stored: a text with the letter C (Latin or Cyrillic, either case) is
// seconds, stored as its number plus 100.0; any other text its number; a NULL column unset.
double ReadToleranceText(const CString& strText, bool bNull);

// True when the text holds an ampere letter (Latin or Cyrillic "A", either case).
bool HasAmpereLetter(const CString& strText, int iStart = 0);

// The base currents a device's setting lists refer to.
struct CommutBaseCurrents {
  double Ibn, I0, I1, I1r, I2, I3;
};

// The base current strFrom names ("I0", "I1", "I1r", "I2", "I3"; a text with an ampere letter is that many
// amperes; anything else Ibn).
double SettingBase(const CommutBaseCurrents& bases, const CString& strFrom);

// A setting list as currents: with an ampere letter anywhere in the list every item is amperes, otherwise
// a multiple of the base strFrom names ("I0", "I1", "I1r", "I2", "I3"; a text with an ampere letter is
// amperes; anything else Ibn); each cut down to a multiple of 0.01. "Нет" or an empty list gives one
// unset value.
void FillSettingArray(const CommutBaseCurrents& bases, const CString& strList, const CString& strFrom,
                      CArray<double, double>& values);

// The catalogue's current tolerances are percentages (the lower one signed); the devices and the trip-time
// calculation keep a fraction of the setting. Unset stays unset.
double CatalogCurrentTolerance(double dPercent);
// The catalogue's breaking capacities are amperes; the devices and the protection checks keep kA.
double CatalogCapacityKA(double dAmperes);
