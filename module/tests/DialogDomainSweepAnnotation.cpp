// The swept dialogs of the annotation: lightning-protection zones and leaders.
#include "annotation/LeaderParamDialog.h"
#include "annotation/LightningZoneDialog.h"
#include "module/tests/DialogDomainSweep.h"

// Builds the sweep entries for the zone-height dialog and the leader dialog, pairing each number
// field with its range and a reader of the stored value. The leader's numbers lie in a nested
// m_props, out of Member's reach, so two local helpers read them.
std::vector<SweptDialog> SweptAnnotationDialogs() {
  using LP = CLeaderParamDialog;
  // The member pointer is captured by value, since the reader outlives this call.
  auto prop = [](double LeaderProperties::*member) {
    return [member](CDialog& d) { return static_cast<LP&>(d).m_props.*member; };
  };
  // Integer properties are widened to double, the one type SweptField::stored returns.
  auto count = [](int LeaderProperties::*member) {
    return [member](CDialog& d) { return static_cast<double>(static_cast<LP&>(d).m_props.*member); };
  };
  // A leader needs two vertices at least, so 1 lies outside its range.
  return {
      {IDD_LIGHTNING_ZONE, Make<CLightningProtectZoneDialog>(),
       {{IDC_LPZ_ZONE_HEIGHT, {0.0, 1000.0}, Member(&CLightningProtectZoneDialog::m_dZoneHeight)}}},
      {IDD_LEADER_PARAM, Make<LP>(AsInserted<LP>),
       {{IDC_LEADER_TEXT_HEIGHT, KvDomain::NonNegative, prop(&LeaderProperties::textHeight)},
        {IDC_LEADER_COMPRESSION, {0.0, 100.0, true}, prop(&LeaderProperties::compression)},
        {IDC_LEADER_LINE_SPACING, {1.0, 100.0}, prop(&LeaderProperties::lineSpacing)},
        {IDC_LEADER_CAPTURE_SIZE, KvDomain::Positive, prop(&LeaderProperties::captureSize)},
        {IDC_LEADER_ROW_ANGLE, KvDomain::Finite, prop(&LeaderProperties::rowAngle)},
        {IDC_LEADER_SHELF_CHARS, {-32768.0, 32767.0}, count(&LeaderProperties::shelfCharLimit)},
        {IDC_LEADER_COLUMNS, KvDomain::Count, count(&LeaderProperties::columnCount)},
        {IDC_LEADER_VERTICES, {2.0, 32767.0}, count(&LeaderProperties::vertexCount)}},
       // the numbers of the text blocks, a list
       {IDC_LEADER_BLOCKS}},
  };
}
