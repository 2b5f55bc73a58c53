// The swept dialogs of the calculations: short circuits and selectivity charts.
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/shortcircuit/ElementShortConditionDialog.h"
#include "module/tests/DialogDomainSweep.h"

std::vector<SweptDialog> SweptCalculationDialogs() {
  using CN = CCommutCurveNetPropDialog;
  using SC = CElementShortConditionDialog;
  using OP = COriginPropDialog;
  using AP = CAxisPropDialog;
  using CP = CCurveParamDialog;
  return {
      {IDD_ELEMENT_SHORT_CONDITION, Make<SC>(),
       {{579, KvDomain::NonNegative, Member(&SC::m_dArcResistance)},
        {1090, {0.0, 1e12}, Member(&SC::m_dDuration)},
        {1789, {0.0, 32767.0}, Member(&SC::m_nIterations)},
        {1790, KvDomain::NonNegative, Member(&SC::m_dAccuracy)}},
       // the conductor spacing, disabled with nothing to enable it; the fault distance, hidden unless the
       // calculation asks for it, a text with its unit
       {578, 1655}},
      {IDD_COMMUT_CURVE_NET, Make<CN>([](CN& d) { d.CheckAxes = true; }),
       {{500, KvDomain::Positive, Member(&CN::IMin)},
        {501, KvDomain::Positive, Member(&CN::IMax)},
        {502, KvDomain::Positive, Member(&CN::TMin)},
        {2019, KvDomain::Positive, Member(&CN::TMax)},
        {504, KvDomain::Positive, Member(&CN::XScale)},
        {505, KvDomain::Positive, Member(&CN::YScale)},
        {550, {0.0, 1000.0}, Member(&CN::TextHeight)},
        {1865, KvDomain::NonNegative, Member(&CN::CharLineWidth)},
        // the base current, enabled by choosing multiples of it
        {898, KvDomain::Positive, Member(&CN::BaseCurrent), {ClickAct(397)}}},
       // the chart's name; the curves' line width, hidden
       {1240, 1864}},
      {IDD_CURVE_NET_CURRENT, Make<CCurveNetCurProp>(),
       {{2018, KvDomain::Positive, Member(&CCurveNetCurProp::Value)}},
       // the current's name and designation
       {1655, 1864}},
      {IDD_CURVE_ORIGIN, Make<OP>(),
       {{500, KvDomain::Finite, Member(&OP::m_dMinCurrent)}, {502, KvDomain::Finite, Member(&OP::m_dMinTime)}}},
      {IDD_CURVE_CURRENT_AXIS, Make<CCAxisPropDialog>(),
       {{501, KvDomain::Finite, Member(&AP::m_dMax)}, {502, KvDomain::Finite, Member(&AP::m_dStep)}},
       // the currents of the axis, a list
       {1033}},
      {IDD_CURVE_TIME_AXIS, Make<CTAxisPropDialog>(),
       {{2019, KvDomain::Finite, Member(&AP::m_dMax)}, {1313, KvDomain::Finite, Member(&AP::m_dStep)}},
       // the times of the axis, a list; the first step of a logarithmic axis, hidden
       {1036, 1032}},
      {IDD_CURVE_PARAM, Make<CP>(),
       {{1864, KvDomain::Temperature, Member(&CP::m_dMediaT)}},
       // the curve's name, its series and the rated currents of its releases; the time at a fixed current, hidden
       {1655, 1852, 2019, 1025}},
  };
}
