// The receiver dialog's buttons that open the dialogs of other parts: the calculation group and its check, the
// group participation, the luminaire properties and uniform layout, the motor parameters, the marking
// composition and the luminaire object's properties.
#include "elements/insertion/ReceiverDialogServices.h"
#include "elements/receivers/EDParamDialog.h"
#include "elements/receivers/ElemPlaceGeomDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/LuminarePropertySetDialog.h"
#include "elements/receivers/ReceiverDialogFields.h"
#include "platform/mfc/MessageMap.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

void SetField(CWnd* dlg, int id, const CString& text) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetWindowText(text);
}

}  // namespace

ReceiverCalcGroup CInsertReceiverDialog::CalcGroupFromFields() const {
  ReceiverCalcGroup g;
  g.strKindName = m_sKind;
  g.strClassName = ClassName;
  g.strNormDoc = m_sNormDoc;
  g.strRGroup = GetDlgItem(524) ? ItemText(this, 524) : m_sCalcGroup;
  g.strRSubgroup = GetDlgItem(525) ? ItemText(this, 525) : m_sCalcSubgroup;
  CString* building[4] = {&g.strBuildGroup, &g.strBuildSubgroup, &g.strBuildProfil, &g.strConstruct};
  const CString* own[4] = {&m_sKnotGroup, &m_sKnotSubgroup, &m_sKnotProfile, &m_sKnotRoom};
  for (int i = 0; i < 4; ++i) *building[i] = GetDlgItem(528 + i) ? ItemText(this, 528 + i) : *own[i];
  return g;
}

void CInsertReceiverDialog::OnSelectCalcGroup() {
  if (!g_ReceiverDialogServices.SelectCalcGroup) return;
  ReceiverCalcGroup g = CalcGroupFromFields();
  if (!g_ReceiverDialogServices.SelectCalcGroup(this, g)) return;
  m_sNormDoc = g.strNormDoc;
  m_sCalcGroup = g.strRGroup;
  m_sCalcSubgroup = g.strRSubgroup;
  m_sKnotGroup = g.strBuildGroup;
  m_sKnotSubgroup = g.strBuildSubgroup;
  m_sKnotProfile = g.strBuildProfil;
  m_sKnotRoom = g.strConstruct;
  SetField(this, 524, m_sCalcGroup);
  SetField(this, 525, m_sCalcSubgroup);
  const CString* building[4] = {&m_sKnotGroup, &m_sKnotSubgroup, &m_sKnotProfile, &m_sKnotRoom};
  for (int i = 0; i < 4; ++i) SetField(this, 528 + i, *building[i]);
  if (g.dKi > 0.0) {
    m_dKi = g.dKi;
    SetField(this, 1035, FormatDouble(m_dKi, 2));
  }
  m_dKsDistrib = m_dKsInput = m_dKsSubstation = kCatalogUnset;
  for (int id : {1093, 1096, 1097}) SetField(this, id, CString());
  if (g.dCos > 0.0) {
    CosFi = g.dCos;
    CString text;
    text.Format(L"%.10f", CosFi);
    SetField(this, 1051, text);
    RecalcByCos();
  }
}

void CInsertReceiverDialog::OnCheckCalcGroup() {
  if (g_ReceiverDialogServices.CheckCalcGroup) g_ReceiverDialogServices.CheckCalcGroup(this, CalcGroupFromFields());
}

void CInsertReceiverDialog::OnSharingGroups() {
  if (g_ReceiverDialogServices.ManageSharingGroups) g_ReceiverDialogServices.ManageSharingGroups();
}

void CInsertReceiverDialog::OnLuminaireProperties() {
  if (ClassName != L"Светильник") return;
  CTemporaryResourceOverride resources;
  CLuminarePropertySetDialog dlg(this);
  dlg.m_dTilt = m_dTilt;
  dlg.m_dAzimuth = m_dAzimuth;
  dlg.m_dLongAzimuth = m_dLongAzimuth;
  dlg.m_dMaintenance = m_dMaintenance;
  dlg.m_bLongRotation = m_bTurnOrder;
  dlg.m_dExtensionHeight = m_dBeamEndHeight;
  if (dlg.DoModal() != IDOK) return;
  m_dTilt = dlg.m_dTilt;
  m_dAzimuth = dlg.m_dAzimuth;
  m_dLongAzimuth = dlg.m_dLongAzimuth;
  m_dMaintenance = dlg.m_dMaintenance;
  m_bTurnOrder = dlg.m_bLongRotation;
  m_dBeamEndHeight = dlg.m_dExtensionHeight;
}

void CInsertReceiverDialog::OnLayoutGeometry() {
  CTemporaryResourceOverride resources;
  CElemPlaceGeomDialog dlg(this);
  dlg.m_pData = &m_Placement;
  dlg.m_idOutline = m_PlaceContour;
  dlg.m_dHeight = m_dInstallHeight;
  if (dlg.DoModal() != IDOK) return;
  m_dInstallHeight = dlg.m_dHeight;
  if (GetDlgItem(IDC_ELEM_HEIGHT)) SetField(this, IDC_ELEM_HEIGHT, FormatDouble(m_dInstallHeight, 2));
}

void CInsertReceiverDialog::OnMotorParameters() {
  CTemporaryResourceOverride resources;
  CEDParamDialog dlg(this);
  const bool wasOpen = m_db.IsOpen();
  if (!wasOpen) OpenElemDatabase();
  dlg.m_pDatabase = m_db.IsOpen() ? &m_db : nullptr;
  dlg.m_dNnt = m_dNnt;
  dlg.m_dNst = m_dNst;
  dlg.m_dCmp = m_dCmp;
  const ElemSupply supply = CurrentSupply();
  dlg.m_dSupplyU = supply.NominalVoltage(m_bSinglePolus != 0);
  dlg.m_dMotorUnom = Unom;
  dlg.m_dPnom = StoredPower(Snom * CosFi, m_nPowerUnit);
  dlg.m_dCosFi = CosFi;
  dlg.m_dEkpd = m_dEfficiency;
  dlg.m_nKpu = static_cast<int>(m_dStartMultiple);
  if (dlg.DoModal() == IDOK) {
    m_dNnt = dlg.m_dNnt;
    m_dNst = dlg.m_dNst;
    m_dCmp = dlg.m_dCmp;
  }
  if (!wasOpen) CloseElemDatabase();
}

void CInsertReceiverDialog::OnMarkingComposition() {
  CTemporaryResourceOverride resources;
  CReceiverMarkingCompDialog dlg(this);
  dlg.m_strElemGroup = m_sGroup;
  dlg.m_strCurrentKind = m_sKind;
  dlg.AddGroupKind(m_sKind);
  dlg.SetData(*this, *this, *this);
  if (dlg.DoModal() == IDOK) dlg.GetData(*this, *this, *this);
}

void CInsertReceiverDialog::OnLuminaireObjectProperties() {
  CTemporaryResourceOverride resources;
  CLumParamDialog dlg(this);
  dlg.m_pOwner = &m_LumDraw;
  if (dlg.DoModal() != IDOK) return;
  // A name of the two combos becomes its colour number; another name keeps the number in force.
  const auto number = [](const CString& name, int& index) {
    const int n = LumColorNumber(name);
    if (n != 256 || name == L"По слою") index = n;
  };
  number(m_LumDraw.axisColor, m_nAxisColor);
  number(m_LumDraw.textColor, m_nTextColor);
}
