// The swept dialogs of the lighting calculation.
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/LightStatement.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "module/tests/DialogDomainSweep.h"
#include "module/tests/DialogDomainSweepReportFields.h"

namespace {

std::function<double(CDialog&)> ZoneValue(double CalcZoneData::*member) {
  return [member](CDialog& d) { return static_cast<CCalcZoneDialog&>(d).m_zone.*member; };
}

UserAct SetAct(int id, const wchar_t* text) {
  UserAct act;
  act.kind = UserActKind::Set;
  act.id = id;
  act.text = text;
  return act;
}

}  // namespace

std::vector<SweptDialog> SweptLightingDialogs() {
  using PC = CPointCalcConditionDialog;
  // A calculation variant already made, on one layer: OK keeps its layer and asks nothing.
  auto variant = [](PC& d) {
    d.m_bVariantsExist = true;
    d.m_variants = {{L"Вариант 1", L"0", 1}};
  };
  // A new zone, as its command opens it.
  auto newZone = [](CCalcZoneDialog& d) {
    d.m_zone.designation.Empty();
    d.m_zone.level = 0.0;
    d.m_bEdit = 0;
  };
  const KvNumberDomain maintenance{1.0, 10.0};
  return {
      {IDD_INSERT_INTERIOR, Make<CInsertInteriorDialog>(),
       {{IDC_INTERIOR_HEIGHT, KvDomain::Positive, Member(&CInsertInteriorDialog::m_dHeight)}}},
      {IDD_POINT_CALC_CONDITION, Make<PC>(variant),
       {{IDC_PT_THRESHOLD, KvDomain::NonNegative, Member(&PC::m_dThreshold)},
        {IDC_PT_TEXT_HEIGHT, KvDomain::NonNegative, Member(&PC::m_dTextHeight)}}},
      {IDD_LIGHT_LIST_CONDITION, MakeReport<CLightListConditionDialog>(kLightStatementClass),
       {ReportScaleField()},
       {},
       {FirstReportTemplateAct()}},
      {IDD_CALC_ZONE, Make<CCalcZoneDialog>(newZone),
       {{IDC_ZONE_LEVEL, KvDomain::Finite, ZoneValue(&CalcZoneData::level)},
        {IDC_ZONE_HOR_HEIGHT, KvDomain::NonNegative, ZoneValue(&CalcZoneData::horPlaneHeight)},
        {IDC_ZONE_VERT_HEIGHT, KvDomain::NonNegative, ZoneValue(&CalcZoneData::vertPlaneHeight),
         {CheckAct(IDC_ZONE_VERT_PLANE)}},
        {IDC_ZONE_STEP_X, KvDomain::Positive, ZoneValue(&CalcZoneData::stepX)},
        {IDC_ZONE_STEP_Y, KvDomain::Positive, ZoneValue(&CalcZoneData::stepY)},
        {IDC_ZONE_REF_CEIL, KvDomain::Fraction, ZoneValue(&CalcZoneData::refCeil)},
        {IDC_ZONE_REF_WALL, KvDomain::Fraction, ZoneValue(&CalcZoneData::refWall)},
        {IDC_ZONE_REF_SURF, KvDomain::Fraction, ZoneValue(&CalcZoneData::refSurf)},
        {IDC_ZONE_MAINTENANCE, maintenance, ZoneValue(&CalcZoneData::maintenance)},
        {IDC_ZONE_MOUNT_HEIGHT, KvDomain::NonNegative, ZoneValue(&CalcZoneData::mountHeight)},
        {IDC_ZONE_OVERHANG, KvDomain::NonNegative, ZoneValue(&CalcZoneData::overhang)},
        {IDC_ZONE_DIRECTION, KvDomain::Angle, ZoneValue(&CalcZoneData::direction)}},
       // the perimeter and the area the dialog only shows; the name; the hidden fire and explosion zones, the
       // rates that carry the stored requirements, and the previous height
       {IDC_ZONE_PERIMETER, IDC_ZONE_AREA, IDC_ZONE_NAME, IDC_ZONE_FIRE, IDC_ZONE_BREAK, IDC_ZONE_PULS, IDC_ZONE_BLIND,
        IDC_ZONE_DISKOMF, IDC_ZONE_PREV_HEIGHT},
       {SetAct(IDC_ZONE_NAME, L"Зона 1")}},
  };
}
