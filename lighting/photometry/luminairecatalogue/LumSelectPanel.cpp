// The photometric data of the luminaire choice's selected row: the check panel, the intensities of the main
// planes and the lamp sets.
#include <algorithm>
#include <memory>

#include "elements/receivers/InsertReceiverDialog.h"
#include "lighting/photometry/luminairecatalogue/LumSelectLists.h"
#include "shell/NumberTexts.h"

void CLumSelectDialog::ShowCurrentLumData() {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  // No row: nothing to show.
  if (row < 0) {
    ClearShownData();
    return;
  }
  auto data = std::make_unique<LumDataStruct>();
  const int result = ReadRow(row, *data, false);
  if (result == 1) ShowPanel(*data);
  if (result == 0 || result == 1) ShowLampSets(*data);
  SetDlgItemText(IDC_LUM_LAMP_COUNT, FormatInt(data->LampSets[0].LampCount));
}

void CLumSelectDialog::ClearShownData() {
  for (int id : {IDC_LUM_PHOT_TYPE, IDC_LUM_MULTIPLIER, IDC_LUM_BALLAST, IDC_LUM_BALLAST_LAMP, IDC_LUM_PLANES,
                 IDC_LUM_GAMMAS, IDC_LUM_SYMMETRY, IDC_LUM_FORMAT, IDC_LUM_PLANE_ANGLES, IDC_LUM_GAMMA_ANGLES,
                 IDC_LUM_SUM_C0, IDC_LUM_SUM_C90, IDC_LUM_SUM_C180, IDC_LUM_SUM_C270, IDC_LUM_LAMP_COUNT})
    SetDlgItemText(id, L"");
  LumList(this, IDC_LUM_CURVES)->DeleteAllItems();
  LumList(this, IDC_LUM_LAMPS)->DeleteAllItems();
}

void CLumSelectDialog::ShowPanel(const LumDataStruct& d) {
  SetDlgItemText(IDC_LUM_PHOT_TYPE, FormatInt(d.PhotometricType));
  SetDlgItemText(IDC_LUM_MULTIPLIER, FormatDouble(d.CandelaMultiplier, 2));
  SetDlgItemText(IDC_LUM_BALLAST, FormatDouble(d.BallastFactor, 2));
  SetDlgItemText(IDC_LUM_BALLAST_LAMP, FormatInt(d.BallastLampFactor));
  SetDlgItemText(IDC_LUM_PLANES, FormatInt(d.PlaneCount));
  SetDlgItemText(IDC_LUM_GAMMAS, FormatInt(d.GammaCount));
  SetDlgItemText(IDC_LUM_SYMMETRY, FormatInt(d.SymmetryIndicator));
  SetDlgItemText(IDC_LUM_FORMAT, d.FormatLine);
  CString planes, gammas;
  for (int i = 1; i <= d.PlaneCount; ++i) planes += L" " + FormatDouble(d.PlaneTable[i][0], 1);
  for (int k = 1; k <= d.GammaCount; ++k) gammas += L" " + FormatDouble(d.PlaneTable[0][k], 1);
  SetDlgItemText(IDC_LUM_PLANE_ANGLES, planes);
  SetDlgItemText(IDC_LUM_GAMMA_ANGLES, gammas);
  // One row a gamma angle, up to the first angle after the first that is 0.
  CListCtrl* curves = LumList(this, IDC_LUM_CURVES);
  curves->DeleteAllItems();
  for (int i = 0; i < LumCurveData::kAngles && (i == 0 || d.MainCurves[0][i] != 0.0f); ++i) {
    CString cells[5] = {FormatDouble(d.MainCurves[0][i], 1)};
    for (int p = 0; p < 4; ++p) cells[p + 1] = FormatDouble(d.MainCurves[p + 1][i], 2);
    InsertLumRow(*curves, i, cells, 5);
  }
  const int sums[] = {IDC_LUM_SUM_C0, IDC_LUM_SUM_C90, IDC_LUM_SUM_C180, IDC_LUM_SUM_C270};
  for (int p = 0; p < 4; ++p) {
    double sum = 0.0;
    for (int k = 0; k < d.GammaCount; ++k) sum += d.MainCurves[p + 1][k];
    SetDlgItemText(sums[p], FormatDouble(sum, 2));
  }
}

void CLumSelectDialog::ShowLampSets(const LumDataStruct& d) {
  CListCtrl* lamps = LumList(this, IDC_LUM_LAMPS);
  lamps->DeleteAllItems();
  int selected = -1;
  for (int i = 0; i < d.LampSetCount; ++i) {
    const LampSetRecord& set = d.LampSets[i];
    const CString cells[LampColumnCount] = {set.LampType, FormatDouble(set.PowerPerLamp, 1), FormatDouble(set.FluxPerLamp, 0),
                                            FormatInt(set.LampCount), set.LampText};
    InsertLumRow(*lamps, i, cells, LampColumnCount);
    if (selected < 0 && m_pReceiver->m_Lamp.Mark == set.LampType) selected = i;
  }
  // The receiver's own lamp, else the first set.
  if (d.LampSetCount > 0)
    lamps->SetItemState(std::max(selected, 0), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
