// The swept dialogs of the lighting calculation.
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "module/tests/DialogDomainSweep.h"

std::vector<SweptDialog> SweptLightingDialogs() {
  using PC = CPointCalcConditionDialog;
  // A calculation variant already made, on one layer: OK keeps its layer and asks nothing.
  auto variant = [](PC& d) {
    d.m_bVariantsExist = true;
    d.m_variants = {{L"Вариант 1", L"0", 1}};
  };
  return {
      {IDD_INSERT_INTERIOR, Make<CInsertInteriorDialog>(),
       {{IDC_INTERIOR_HEIGHT, KvDomain::Positive, Member(&CInsertInteriorDialog::m_dHeight)}}},
      {IDD_POINT_CALC_CONDITION, Make<PC>(variant),
       {{IDC_PT_THRESHOLD, KvDomain::NonNegative, Member(&PC::m_dThreshold)},
        {IDC_PT_TEXT_HEIGHT, KvDomain::NonNegative, Member(&PC::m_dTextHeight)}}},
  };
}
