// The swept dialogs of the shell, the catalogue, the scheme and the marking.
#include "catalogue/LepIDopCorrection.h"
#include "catalogue/SelectRoomDialog.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "marking/ElemMarkingPlaceDialog.h"
#include "marking/RenameDialog.h"
#include "module/tests/DialogDomainSweep.h"
#include "scheme/ElemMove.h"
#include "scheme/KnotconditionDialog.h"
#include "shell/commands/ChangeRecInDicDialog.h"
#include "shell/commands/PreferenceMarking.h"
#include "shell/commands/Preferences.h"

namespace {

// A flat of the sample catalogue chosen for a receiver, from the receivers' database.
class CSweptSelectRoomDialog : public CSelectRoomDialog {
 public:
  CSweptSelectRoomDialog() {
    owner.m_strCatalogTable = L"Квартиры";
    owner.m_ElemData.ClassName = L"КИ.КВАРТИРА";
    OpenCatalogDatabase(L"Receivers.mdb", &receivers);
    m_pDatabase = &receivers;
    m_pRoomOwner = &owner;
    m_dArea = 54.5;
  }
  ~CSweptSelectRoomDialog() override {
    if (receivers.IsOpen()) receivers.Close();
  }
  CSchemeElemSelectOwner owner;
  CDatabaseEx receivers;
};

}  // namespace

std::vector<SweptDialog> SweptShellDialogs() {
  using PD = CPreferenceDialog;
  using KC = CKnotconditionDialog;
  using LC = CLepIDopCorrectionDialog;
  using MP = CElemMarkingPlaceDialog;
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
      // The placement of a label: its text style chosen among the drawing's.
      {IDD_ELEM_MARKING_PLACE, Make<MP>([](MP&) { InitDrawingSchema(); }),
       {{IDC_PLACE_OFFSET_X, KvDomain::Finite, MemberOf<MP>(&CElemPlacementMarkingData::TextOffsetX)},
        {IDC_PLACE_OFFSET_Y, KvDomain::Finite, MemberOf<MP>(&CElemPlacementMarkingData::TextOffsetY)},
        {IDC_PLACE_STEP, KvDomain::Finite, MemberOf<MP>(&CElemPlacementMarkingData::StepBetweenBlocks)},
        {IDC_PLACE_TEXT_SIZE, {0.0, 10000.0}, MemberOf<MP>(&CElemPlacementMarkingData::TextSize)},
        {IDC_PLACE_WIDTH_FACTOR, {0.0, 100.0}, MemberOf<MP>(&CElemPlacementMarkingData::WidthFactor)},
        {IDC_PLACE_TEXT_WIDTH, KvDomain::NonNegative, MemberOf<MP>(&CElemPlacementMarkingData::MTextWidth)}},
       // the profile's description, the list of kinds and the two separators
       {583, 1850, IDC_PLACE_MULTI_SEPARATOR, IDC_PLACE_VALUE_SEPARATOR},
       {RowsAct(IDC_PLACE_STYLE_LIST, {0})}},
      // A flat of the sample catalogue; the area edit is hidden, carrying the caller's area through to OK.
      {IDD_SELECT_ROOM, Make<CSweptSelectRoomDialog>(),
       {},
       {IDC_ROOM_AREA},
       {RowsAct(IDC_ROOM_LIST, {1})}},
      // A record editor: each value is written by "Применить" as its code's type holds it, never at OK.
      {IDD_CHANGE_REC_IN_DIC, Make<CChangeRecInDicDialog>(),
       {},
       {IDC_REC_STRING, IDC_REC_REAL, IDC_REC_INT, IDC_REC_X, IDC_REC_Y, IDC_REC_Z, IDC_REC_NAME1, IDC_REC_NAME2,
        IDC_REC_UNUSED, IDC_REC_CODES_TO_ADD}},
  };
}
