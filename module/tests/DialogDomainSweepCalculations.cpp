// The swept dialogs of the calculations: loads, short circuits, nomograms and selectivity charts.
#include "calculations/loads/CheckTablePrint.h"
#include "calculations/network/LoadSheet.h"
#include "calculations/network/LoadSheetResources.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "calculations/protection/charts/CurveNetCurvePropDialog.h"
#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/protection/nomograms/NomogramCalc.h"
#include "calculations/protection/nomograms/NomogramLine.h"
#include "calculations/shortcircuit/ElementShortConditionDialog.h"
#include "calculations/shortcircuit/ShortReportTable.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "module/tests/DialogDomainSweep.h"
#include "module/tests/DialogDomainSweepReportFields.h"

namespace {

// The first of the chosen curves of a chart, whose settings the curve dialog edits.
CommutCurveRec g_pattern;

}  // namespace

std::vector<SweptDialog> SweptCalculationDialogs() {
  using CN = CCommutCurveNetPropDialog;
  using SC = CElementShortConditionDialog;
  using OP = COriginPropDialog;
  using AP = CAxisPropDialog;
  using CP = CCurveParamDialog;
  using CC = CCurveNetCurvePropDialog;
  return {
      // The node page of the load results, in its sheet; the two ratios are read by "save into the board",
      // never at the sheet's exit, and the sheet's own tests type into them.
      {IDD_LOAD_KNOT_PAGE,
       [] { return std::unique_ptr<CDialog>(new CViewPowerCalcPrSheet(L"Результаты расчёта нагрузок")); },
       {},
       {IDC_KNOT_KP, IDC_KNOT_KQ}},
      {IDD_RES_SHORT_CONDITION, MakeReport<CResShortConditionDialog>(L"Отчёт по расчёту токов КЗ"),
       {ReportScaleField(), ReportStartRowField()},
       {},
       {FirstReportTemplateAct()}},
      {IDD_CHECK_REPORT, MakeReport(L"Отчёт по выбору Соединений по КЗ", UINT{IDD_CHECK_REPORT}),
       {ReportScaleField(), ReportStartRowField()},
       {},
       {FirstReportTemplateAct()}},
      // The inputs are combo boxes; the edits show the intermediate and final results of "расчёт->".
      {IDD_NOMOGRAM_CALC, Make<CNomogramCalcDialog>(), {}, {1025, 1667, 1656, 1658, 2019}},
      // A line of a set-up drawing: the element groups of its layers are listed.
      {IDD_NOMOGRAM_LINE, Make<CNomogramLineDialog>([](CNomogramLineDialog&) { InitDrawingSchema(); }),
       {{1655, KvDomain::Finite, Member(&CNomogramLineDialog::m_dParameter)}}},
      {IDD_CURVE_NET_CURVE_PROP,
       [] {
         g_pattern = CommutCurveRec{};
         return std::unique_ptr<CDialog>(new CC(g_pattern));
       },
       {{2018, KvDomain::NonNegative, Member(&CC::LineWidth)}},
       // the attributes of the upper and lower curves; the hidden line type and a hidden edit that does nothing
       {1655, 1864, 1012, 2019}},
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
