// The protected-cable pane: a catalogue step of the chosen connection, and the conductor temperatures its
// short-circuit currents would reach.
#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/loads/LepLength.h"
#include "calculations/network/LineCableStep.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CommutListRows.h"
#include "calculations/protection/selection/ShortRecalc.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/SchemeEditServices.h"
#include "shell/NumberTexts.h"

namespace {

const resbuf* ChainLink(const resbuf* chain, int n) {
  for (int i = 0; chain && i < n; ++i) chain = chain->rbnext;
  return chain;
}

}  // namespace

void CCalcCommutDialog::StepProtectedLep(bool incSection, bool decSection, bool incCount, bool decCount) {
  POSITION pos = m_LepList.GetFirstSelectedItemPosition();
  const resbuf* link = pos ? ChainLink(m_pProtectedLepChain, m_LepList.GetNextSelectedItem(pos)) : nullptr;
  if (!link) {
    AfxMessageBox(L"Не выбрано соединение из списка", MB_OK);
    return;
  }
  ads_name lep = {link->resval.rlname[0], link->resval.rlname[1]};
  bool byCalc = false;
  GetBoolFromExtDic(lep, L"KVE_CONDITION", 62, byCalc);
  if (!byCalc) {
    AfxMessageBox(L"Выбранное соединение не выбирается расчётом и не может быть изменено", MB_OK);
    return;
  }
  StepLineCable(lep, incSection, decSection, incCount, decCount);
  int label = 0;
  GetIntFromExtDic(lep, L"KVE_WHAT", 60, label);
  if (label == 0) UpdateElemMarking(lep, L"Не изменять");
  RecalcSchemeShortCircuits();
  RefillRows();
}

void CCalcCommutDialog::FillTemperatureTable() {
  POSITION pos = m_LepList.GetFirstSelectedItemPosition();
  const resbuf* link = pos ? ChainLink(m_pProtectedLepChain, m_LepList.GetNextSelectedItem(pos)) : nullptr;
  if (!link) return;
  const ads_name& lep = link->resval.rlname;
  double currents[12];
  const int codes[12] = {39, 40, 41, 42, 47, 48, 49, 50, 55, 56, 57, 58};
  for (int i = 0; i < 12; ++i) {
    currents[i] = 0.0;
    GetRealFromExtDic(lep, L"KVE_CALC_SHORT_CHAR1", codes[i], currents[i]);
  }
  double position = 0.0;
  int inMetres = 0;
  GetRealFromExtDic(lep, L"KVE_CONDITION", 56, position);
  GetIntFromExtDic(lep, L"KVE_CONDITION", 75, inMetres);
  const double distance = position == 0.0 ? 0.0 : inMetres ? position : position * GetLepLength(lep, false, 0, L"");
  const wchar_t* const formats[12] = {L"Iкз3н(дм)=%s", L"Iкз2н(дм)=%s", L"Iкз1nн(дм)=%s", L"Iкз1gн(дм)=%s",
                                      L"Iкз3к(дм)=%s", L"Iкз2к(дм)=%s", L"Iкз1nк(дм)=%s", L"Iкз1gк(дм)=%s",
                                      L"Iкз3с(дм)(%sм)=%s", L"Iкз2с(дм)(%sм)=%s", L"Iкз1Nс(дм)(%sм)=%s",
                                      L"Iкз1Gс(дм)(%sм)=%s"};
  for (int i = 0; i < 12; ++i) {
    CString header;
    if (i < 8)
      header.Format(formats[i], FormatDouble(currents[i], 0).GetString());
    else
      header.Format(formats[i], FormatDouble(distance, 0).GetString(), FormatDouble(currents[i], 0).GetString());
    SetListHeader(m_TemperatureList, i + 1, header);
  }
  CString material;
  double before = 0.0, section = 0.0;
  int cables = 1;
  GetElemString(lep, L"KVE_CONSTRUCTION", 2, material);
  GetRealFromExtDic(lep, L"KVE_CONDITION", 50, before);
  GetRealFromExtDic(lep, L"KVE_CONSTRUCTION", 55, section);
  GetIntFromExtDic(lep, L"KVE_CONSTRUCTION", 66, cables);
  // A connection has at least one cable per pole; a count not given reads as one.
  if (cables < 1) cables = 1;
  for (std::size_t t = 0; t < m_TimeRows.size(); ++t)
    for (int c = 1; c <= 12; ++c) {
      const double temp = CalcConductorShortTemp(material, before, section, currents[c - 1] / cables, m_TimeRows[t]);
      m_TemperatureList.SetItemText(static_cast<int>(t), c, IsUnset(temp) ? CString() : FormatDouble(temp, 1));
    }
}
