// The swept dialogs of the elements, the connections and the supports.
#include "elements/receivers/EDParamDialog.h"
#include "elements/receivers/LumParamDialog.h"
#include "elements/receivers/LuminarePropertySetDialog.h"
#include "elements/receivers/RoomPlanDialogs.h"
#include "elements/supply/ResistDialogs.h"
#include "module/tests/DialogDomainSweep.h"
#include "supports/trayload/CabelSupportCalcDialog.h"

namespace {

// The luminaire object a receiver's dialog draws with.
LumObjectDrawData g_lumObject;

}  // namespace

// Lists the element, resistance-source, room and tray-load dialogs with the range of each typed
// number and, where one is given, a reader of the value kept. Nothing is opened here: the entries
// hold callables that make and prepare a dialog later. Most readers take the value from the dialog
// itself, but those of the luminaire drawing dialog go to the file's shared g_lumObject, which its
// preparation must have reset first.
std::vector<SweptDialog> SweptElementDialogs() {
  using LP = CLuminarePropertySetDialog;
  using RS = CResistSourceDialog;
  using TN = CTransNetResistDialog;
  using CR = CChangeRoomsDialog;
  // Both ends are at least 1, so a factor given as 0.8 is outside, while the 1.25 preset below is
  // inside.
  const KvNumberDomain maintenance{1.0, 10.0};
  // The limits of a signed 16-bit integer: 32767 is in the range and 32768 is not.
  const KvNumberDomain floor{-32768.0, 32767.0};
  // Each new dialog starts from a fresh object, so values typed into an earlier one don't carry
  // over. The dialog gets only a pointer, so the object has static storage and outlives both this
  // call and the dialog. Two such dialogs alive at once would share it.
  auto lumObject = [](CLumParamDialog& d) {
    g_lumObject = LumObjectDrawData{};
    g_lumObject.textHeight = 2.5;
    d.m_pOwner = &g_lumObject;
  };
  // The dialog argument is ignored: the value comes from the shared object, so it belongs to the
  // CLumParamDialog prepared last and must be read before another is made.
  auto lumValue = [](double LumObjectDrawData::*member) {
    return [member](CDialog&) { return g_lumObject.*member; };
  };
  // The ten numbered fields of the IDD_TRANS_NET_RESIST entry have a range but no reader, so their
  // stored value can't be compared; only the four with named ids give one.
  return {
      {IDD_LUMINARE_PROPERTIES, Make<LP>([](LP& d) { d.m_dMaintenance = 1.25; }),
       {{IDC_LUM_EXTENSION, KvDomain::NonNegative, Member(&LP::m_dExtensionHeight)},
        {IDC_LUM_LONG_AZIMUTH, KvDomain::Angle, Member(&LP::m_dLongAzimuth)},
        {IDC_LUM_MAINTENANCE, maintenance, Member(&LP::m_dMaintenance)},
        {IDC_LUM_TILT, {-180.0, 180.0}, Member(&LP::m_dTilt)},
        {IDC_LUM_AZIMUTH, KvDomain::Angle, Member(&LP::m_dAzimuth)}}},
      {IDD_LUM_PARAM, Make<CLumParamDialog>(lumObject),
       {{IDC_LUMP_LENGTH, KvDomain::NonNegative, lumValue(&LumObjectDrawData::imageLength)},
        {IDC_LUMP_WIDTH, KvDomain::NonNegative, lumValue(&LumObjectDrawData::imageWidth)},
        {IDC_LUMP_HEIGHT, KvDomain::NonNegative, lumValue(&LumObjectDrawData::imageHeight)},
        {IDC_LUMP_ARROW_LENGTH, KvDomain::NonNegative, lumValue(&LumObjectDrawData::arrowLength)},
        {IDC_LUMP_ARROW_ANGLE, {0.0, 180.0}, lumValue(&LumObjectDrawData::arrowAngle)},
        {IDC_LUMP_TEXT_HEIGHT, {0.0, 1000.0}, lumValue(&LumObjectDrawData::textHeight)}}},
      {IDD_ED_PARAM, Make<CEDParamDialog>(),
       {{IDC_ED_SYNC_SPEED, KvDomain::NonNegative, Member(&CEDParamDialog::m_dNst)},
        {IDC_ED_NOMINAL_SPEED, KvDomain::NonNegative, Member(&CEDParamDialog::m_dNnt)},
        {IDC_ED_TORQUE_RATIO, KvDomain::NonNegative, Member(&CEDParamDialog::m_dCmp)}}},
      // A node of the power system: its short-circuit current and R/X ratio are offered.
      {IDD_RESIST_SOURCE, Make<RS>([](RS& d) { d.m_bPowerSystem = true; }),
       {{IDC_RESIST_R1, KvDomain::NonNegative, Member(&RS::m_dR1)},
        {IDC_RESIST_X1, KvDomain::NonNegative, Member(&RS::m_dX1)},
        {IDC_RESIST_R0, KvDomain::NonNegative, Member(&RS::m_dR0)},
        {IDC_RESIST_X0, KvDomain::NonNegative, Member(&RS::m_dX0)},
        {IDC_RESIST_SHORT3, KvDomain::NonNegative, Member(&RS::m_dShort3)},
        {IDC_RESIST_RX, KvDomain::NonNegative, Member(&RS::m_dRX)}}},
      {IDD_TRANS_NET_RESIST, Make<TN>(),
       {{1663, KvDomain::NonNegative}, {1664, KvDomain::NonNegative}, {1814, KvDomain::NonNegative},
        {1815, KvDomain::NonNegative}, {1665, KvDomain::NonNegative}, {1667, KvDomain::NonNegative},
        {1668, KvDomain::NonNegative}, {1666, KvDomain::NonNegative}, {1816, KvDomain::NonNegative},
        {1817, KvDomain::NonNegative}, {IDC_TRANS_NET_R, KvDomain::NonNegative, Member(&TN::m_dNetR)},
        {IDC_TRANS_NET_X, KvDomain::NonNegative, Member(&TN::m_dNetX)},
        {IDC_RESIST_SHORT3, KvDomain::NonNegative, Member(&TN::m_dShort3)},
        {IDC_RESIST_RX, KvDomain::NonNegative, Member(&TN::m_dRX)}}},
      {IDD_CHANGE_ROOMS, Make<CR>(),
       {{IDC_CHANGE_ROOMS_HEIGHT, KvDomain::Finite, Member(&CR::m_dHeight)},
        {IDC_CHANGE_ROOMS_FLOOR, floor, Member(&CR::m_nFloor)}}},
      // The calculator reads its fields when it recalculates, never at its exit; its own tests type into them.
      {IDD_CABELSUPPORT_CALC, Make<CCabelSupportCalcDialog>(), {},
       {IDC_TRAYLOAD_WEIGHT, IDC_TRAYLOAD_CIRCLES, IDC_TRAYLOAD_SQUARES, IDC_TRAYLOAD_QMAX, IDC_TRAYLOAD_AREA,
        IDC_TRAYLOAD_LOAD, IDC_TRAYLOAD_FILL_CIRCLES, IDC_TRAYLOAD_FILL_SQUARES}},
  };
}
