#include "elements/commutcatalogue/TripSettings.h"

#include <cmath>
#include <cwchar>

#include "catalogue/ElemSet.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/SettingTexts.h"
#include "shell/NumberTexts.h"

namespace {

double Number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

}  // namespace

double CTripSettingRoutines::GetSettingBase(const CString& strBase) const {
  const CFullTripCatalogData& t = m_Trip;
  return SettingBase({t.IbnVal, t.I0Val, t.I1Val, t.I1rVal, t.I2Val, t.I3MainVal}, strBase);
}

void CTripSettingRoutines::FillSettingArray(const CString& strList, const CString& strBase,
                                            SettingValues& values) const {
  const CFullTripCatalogData& t = m_Trip;
  ::FillSettingArray({t.IbnVal, t.I0Val, t.I1Val, t.I1rVal, t.I2Val, t.I3MainVal}, strList, strBase, values);
}

int CTripSettingRoutines::FillSettingListBox(CListBox& box, const SettingValues& values, double& dChosen) const {
  const bool shown = box.GetSafeHwnd() != nullptr;
  if (shown) box.ResetContent();
  if (values.IsEmpty() || IsUnset(values[0])) {
    dChosen = kCatalogUnset;
    return -1;
  }
  const CString chosen = IsUnset(dChosen) ? CString() : FormatDouble(dChosen, m_nDecimals);
  int found = -1;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    const CString text = FormatDouble(values[i], m_nDecimals);
    if (shown) box.AddString(text);
    if (!chosen.IsEmpty() && text == chosen) found = static_cast<int>(i);
  }
  const int selected = found >= 0 ? found : 0;
  dChosen = values[selected];
  if (shown) box.SetCurSel(selected);
  return selected;
}

double CTripSettingRoutines::ParseToleranceValue(const CString& strText) {
  return ReadToleranceText(strText, strText.IsEmpty());
}

void CTripSettingRoutines::EvalPlain(CListBox& box, const CString& strList, double dFactor, double dStep,
                                     double& dChosen) const {
  SettingValues values;
  if (IsUnset(dFactor)) values.Add(kCatalogUnset);
  else CElemSet::ParseDoubleList(strList, dFactor, dStep, values, L',');
  FillSettingListBox(box, values, dChosen);
}

void CTripSettingRoutines::EvalSetting(CListBox& box, const CString& strList, const CString& strBase,
                                       double& dChosen) const {
  SettingValues values;
  FillSettingArray(strList, strBase, values);
  FillSettingListBox(box, values, dChosen);
}

void CTripSettingRoutines::EvalFixed(CWnd* pStatic, const CString& strList, const CString& strBase,
                                     double& dChosen) const {
  SettingValues values;
  FillSettingArray(strList, strBase, values);
  dChosen = values[0];
  if (pStatic && pStatic->GetSafeHwnd())
    pStatic->SetWindowText(IsUnset(dChosen) ? CString(L"Нет") : FormatDouble(dChosen, 1));
}

bool CTripSettingRoutines::ReadSelected(CListBox& box, double& dValue) {
  const int sel = box.GetCurSel();
  if (sel < 0) return false;
  CString text;
  box.GetText(sel, text);
  dValue = Number(text);
  return true;
}

double EvaluateIDn0(const CString& strIDn0List, const CString& strIDnList, double dIDn) {
  if (strIDn0List.IsEmpty()) return kCatalogUnset;
  CStringArray non, idn;
  CElemSet::ParseStringList(strIDn0List, non, L',');
  CString item;
  if (non.GetSize() == 1) {
    item = non[0];
  } else {
    CElemSet::ParseStringList(strIDnList, idn, L',');
    for (INT_PTR i = 0; i < non.GetSize() && i < idn.GetSize() && item.IsEmpty(); ++i)
      if (std::fabs(Number(idn[i]) - dIDn) < 0.00001) item = non[i];
  }
  if (item.IsEmpty() || item == L"Нет") return kCatalogUnset;
  if (HasAmpereLetter(item)) return Number(item);
  return IsUnset(dIDn) ? kCatalogUnset : Number(item) * dIDn;
}

void CopyRowTolerances(CFullTripCatalogData& device, const CCommutCommonBaseData& texts,
                       const CFullTripCatalogData& row) {
  device.DT1LowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT1Low);
  device.DT1UppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT1Upp);
  device.DT2OnLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2OnLow);
  device.DT2OnUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2OnUpp);
  device.DT2OffLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2OffLow);
  device.DT2OffUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2OffUpp);
  device.DT2GOnLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2GOnLow);
  device.DT2GOnUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2GOnUpp);
  device.DT2GOffLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2GOffLow);
  device.DT2GOffUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT2GOffUpp);
  device.DT3MainLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT3MainLow);
  device.DT3MainUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT3MainUpp);
  device.DT3GMainLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT3GMainLow);
  device.DT3GMainUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT3GMainUpp);
  device.DT3RezLowVal = CTripSettingRoutines::ParseToleranceValue(texts.DT3RezLow);
  device.DT3RezUppVal = CTripSettingRoutines::ParseToleranceValue(texts.DT3RezUpp);
  device.DI2Low = CatalogCurrentTolerance(row.DI2Low);
  device.DI2Upp = CatalogCurrentTolerance(row.DI2Upp);
  device.DI2GLow = CatalogCurrentTolerance(row.DI2GLow);
  device.DI2GUpp = CatalogCurrentTolerance(row.DI2GUpp);
  device.DI3MainLow = CatalogCurrentTolerance(row.DI3MainLow);
  device.DI3MainUpp = CatalogCurrentTolerance(row.DI3MainUpp);
  device.DI3GMainLow = CatalogCurrentTolerance(row.DI3GMainLow);
  device.DI3GMainUpp = CatalogCurrentTolerance(row.DI3GMainUpp);
  device.DI3RezLow = CatalogCurrentTolerance(row.DI3RezLow);
  device.DI3RezUpp = CatalogCurrentTolerance(row.DI3RezUpp);
}

void CopyChosenSettings(CFullTripCatalogData& device, const CFullTripCatalogData& chosen) {
  device.IbnVal = chosen.IbnVal;
  device.I0Val = chosen.I0Val;
  device.I1Val = chosen.I1Val;
  device.I1rVal = chosen.I1rVal;
  device.I1fVal = chosen.I1fVal;
  device.T1fVal = chosen.T1fVal;
  device.I2Val = chosen.I2Val;
  device.I2fVal = chosen.I2fVal;
  device.T2fOnVal = chosen.T2fOnVal;
  device.T2fOffVal = chosen.T2fOffVal;
  device.I2GVal = chosen.I2GVal;
  device.I2fGVal = chosen.I2fGVal;
  device.T2fGOnVal = chosen.T2fGOnVal;
  device.T2fGOffVal = chosen.T2fGOffVal;
  device.I3MainVal = chosen.I3MainVal;
  device.T3MainVal = chosen.T3MainVal;
  device.I3GMainVal = chosen.I3GMainVal;
  device.T3GMainVal = chosen.T3GMainVal;
  device.I3RezVal = chosen.I3RezVal;
  device.IDnVal = chosen.IDnVal;
}
