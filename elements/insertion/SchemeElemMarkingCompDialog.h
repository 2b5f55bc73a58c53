#pragma once
// The composition dialog of scheme elements (template 213): the catalogue properties of the base and the
// twelve electrical properties 20 to 31 of CSchemeElemMarkingData. A kind's dialog names the rows it lists.

#include "elements/insertion/ElemMarkingCompDialog.h"

class CSchemeElemMarkingCompDialog : public CElemMarkingCompDialog, public CSchemeElemMarkingData {
 public:
  explicit CSchemeElemMarkingCompDialog(UINT nIDTemplate = IDD_MARKING_COMP, CWnd* pParent = nullptr);

  // The element's whole marking data, the order array with them, and back.
  void SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme);
  void GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme) const;

  CString m_strInstalledPower = L"Установленная мощность";
  CString m_strCalcPowerFactor = L"Расчётный коэффициент мощности";
  CString m_strPoles = L"Полюса";
  CString m_strRatedCurrent = L"Номинальный ток";
  CString m_strRatedVoltage = L"Номинальное напряжение";
  CString m_strVoltageDeviation = L"Отклонения от Uном";
  CString m_strVoltageLoss = L"Потери напряжения";
  CString m_strVoltageLossToSource = L"Потери напряжения до ИП";
  CString m_strCalcCurrent = L"Расчётный ток";
  CString m_strShortCurrents = L"Токи КЗ";
  CString m_strProtectionDegree = L"Степень электрозащиты";
  CString m_strCalcPower = L"Расчётная мощность";

 protected:
  // The choices of "Полюса" (22) and "Расчётный коэффициент мощности" (21).
  CStringArray m_arrPolesChoices, m_arrPowerFactorChoices;

  void DoDataExchange(CDataExchange* pDX) override;
  void OnSwitchOffAll() override;
};
