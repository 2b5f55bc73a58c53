#pragma once
// The adjustable settings of trip units and breakers as their selection dialogs offer them: the values a
// setting list text admits (multiples of In, of another chosen setting or of an absolute current), the
// list box that shows them and keeps the chosen value among them, the encoded time tolerances, the
// breaking capacities keyed by voltage and the residual non-operating current.

#include "catalogue/CommutCatalogData.h"
#include "catalogue/TripCatalogData.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/String.h"

using SettingValues = CArray<double, double>;

class CTripSettingRoutines {
 public:
  // The list boxes show the values with this many decimals at most.
  explicit CTripSettingRoutines(int nDecimals) : m_nDecimals(nDecimals) {}
  virtual ~CTripSettingRoutines() = default;

  // The chosen value of every setting, in A or s; unset when the row offers none.
  CFullTripCatalogData m_Trip;

  // In, or the chosen setting the text names ("I0", "I1", "I1r", "I2", "I3"), or the number of a text
  // with an ampere letter.
  double GetSettingBase(const CString& strBase) const;
  // The values of a current setting: amperes when the list has an ampere letter, else multiples of the
  // base, on the 0.01 grid. A base that is itself unset gives no values.
  void FillSettingArray(const CString& strList, const CString& strBase, SettingValues& values) const;
  // Fills the box (when it has a window) and keeps the chosen value when a value shows the same text,
  // else takes the first value; unset and an empty box when there are no values. Returns the index
  // selected, -1 for none.
  int FillSettingListBox(CListBox& box, const SettingValues& values, double& dChosen) const;
  // Empty: unset; with the letter C (Latin or Cyrillic, either case): seconds, its number + 100; any
  // other text its number, a fraction of the time.
  static double ParseToleranceValue(const CString& strText);

  // The steps of a pass: a list parsed with a factor and step, a current setting by its base, and a
  // fixed current (its first value, shown in a static as "Нет" or with one decimal).
  void EvalPlain(CListBox& box, const CString& strList, double dFactor, double dStep, double& dChosen) const;
  void EvalSetting(CListBox& box, const CString& strList, const CString& strBase, double& dChosen) const;
  void EvalFixed(CWnd* pStatic, const CString& strList, const CString& strBase, double& dChosen) const;

  // The chosen value a setting list box stores for its selected item: the number its text starts with.
  static bool ReadSelected(CListBox& box, double& dValue);

  int m_nDecimals;
};

// The rated residual non-operating current for the chosen IΔn: one item of [IDn0List] holds for every
// IΔn, several are paired with the items of [IDnList]; an item without an ampere letter is a multiple of
// IΔn. Unset when nothing pairs.
double EvaluateIDn0(const CString& strIDn0List, const CString& strIDnList, double dIDn);

// A row's release tolerances into a device: the time tolerance texts encoded, the current tolerances from
// the catalogue's percentages to fractions.
void CopyRowTolerances(CFullTripCatalogData& device, const CCommutCommonBaseData& texts,
                       const CFullTripCatalogData& row);
// The chosen settings into a device.
void CopyChosenSettings(CFullTripCatalogData& device, const CFullTripCatalogData& chosen);
