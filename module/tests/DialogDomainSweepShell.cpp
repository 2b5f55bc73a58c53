// The swept dialogs of the shell, the catalogue, the scheme and the marking.
#include "catalogue/LepIDopCorrection.h"
#include "marking/RenameDialog.h"
#include "module/tests/DialogDomainSweep.h"
#include "scheme/ElemMove.h"
#include "scheme/KnotconditionDialog.h"
#include "shell/commands/PreferenceMarking.h"
#include "shell/commands/Preferences.h"

std::vector<SweptDialog> SweptShellDialogs() {
  using PD = CPreferenceDialog;
  using KC = CKnotconditionDialog;
  using LC = CLepIDopCorrectionDialog;
  const KvNumberDomain factor{0.0, 1.0};
  return {
      {IDD_PREFERENCES, Make<PD>(),
       {{1655, KvDomain::NonNegative, Member(&PD::m_dMinPower)},
        {307, KvDomain::Angle, Member(&PD::m_dNorthAngle)},
        {1829, KvDomain::NonNegative, Member(&PD::m_dCaptureZone)}},
       // the separator of group names and the folder of project catalogues
       {586, 1821}},
      {IDD_PREFERENCE_MARKING, Make<CPreferenceMarkingDialog>(),
       {{IDC_MARK_DIAMETER, KvDomain::NonNegative, Member(&CPreferenceMarkingDialog::m_dDiameter)},
        {IDC_MARK_RATIO, KvDomain::NonNegative, Member(&CPreferenceMarkingDialog::m_dRatio)}},
       {IDC_MARK_SEPARATOR}},
      {IDD_ELEM_ROTATION_REJIME, Make<CElemRotationRejimeDialog>(),
       {{1655, KvDomain::Angle, Member(&CElemRotationRejimeDialog::m_dAngle)}}},
      {IDD_KNOT_CONDITION, Make<KC>(),
       {{1779, factor, Member(&KC::m_dKsActive)}, {1780, factor, Member(&KC::m_dKsReactive)}},
       // the group, subgroup, profile and room the node belongs to
       {528, 529, 530, 531}},
      {IDD_BELONG_TO_CONNECT_CONDITION, Make<CBelongToConnectCondition>(),
       {{1655, KvDomain::NonNegative, Member(&CBelongToConnectCondition::m_dZoneRadius)}}},
      {IDD_LEP_IDOP_CORRECTION, Make<LC>(),
       {{960, KvDomain::Positive, Member(&LC::m_dTemperatureK)},
        {961, KvDomain::Positive, Member(&LC::m_dTrenchK)},
        {966, KvDomain::Positive, Member(&LC::m_dTraysK)},
        {963, KvDomain::Positive, Member(&LC::m_dBoxK)},
        {964, KvDomain::Positive, Member(&LC::m_dPipeK)}}},
      {IDD_RENAME_DIALOG, Make<CRenameDialog>(),
       {{IDC_RENAME_START, {0.0, 999999.0}, Member(&CRenameDialog::m_nStart)}},
       // prefix, separator, suffix, the texts replaced and their replacements
       {IDC_RENAME_PREFIX, IDC_RENAME_SEPARATOR, IDC_RENAME_SUFFIX, IDC_RENAME_REPLACE_FROM, IDC_RENAME_REPLACE_TO}},
  };
}
