// The swept dialogs of the scheme elements: power sources, transformers, distribution devices and
// protective devices, each placed on a drawing set up as at load.
#include "elements/commut/CalcCommutConditionDialog.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "elements/supply/MeasureTransfSelectDialog.h"
#include "elements/supply/VarSchemeSets.h"
#include "module/tests/DialogDomainSweep.h"

namespace {

// The texts every element's dialog has: the mark, the prefix and the designation.
const std::vector<int> kElemTexts{IDC_ELEM_MARK, IDC_ELEM_PREFIX, IDC_ELEM_DESIGNATION};

std::vector<int> With(std::vector<int> more) {
  std::vector<int> all = kElemTexts;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// A mark and a designation typed, and no catalogue row asked for.
const std::vector<UserAct> kFree{SetAct(IDC_ELEM_MARK, L"М-1"), SetAct(IDC_ELEM_DESIGNATION, L"1")};
// A series chosen and its first catalogue row taken in the selection dialog.
std::vector<UserAct> FirstRowOf(const wchar_t* series) {
  return {ChooseAct(37533, series), ClickAct(IDC_ELEM_BASE_BUTTON), SetAct(IDC_ELEM_DESIGNATION, L"1")};
}
constexpr UINT kRowChoice = 196;
const std::vector<UserAct> kFirstRow{RowsAct(2021, {0})};
// A single-pole breaker of the sample catalogue, its row taken in the breaker choice, and a designation.
const std::vector<UserAct> kBreaker{ChooseAct(IDC_ELEM_KIND, L"Автоматические выключатели"),
                                    ChooseAct(IDC_ELEM_CLASS, L"Выключатель автоматический"),
                                    ChooseAct(40641, L"L1"),
                                    UncheckAct(1599),
                                    ChooseAct(37533, L"ВА47-29"),
                                    ClickAct(IDC_ELEM_BASE_BUTTON),
                                    SetAct(IDC_ELEM_DESIGNATION, L"QF1")};
constexpr UINT kBreakerChoice = 118;

// The choice of a single-pole current transformer of series "ТШ", as its element's dialog opens it.
class CSweptMeasureTransfDialog : public CMeasureTransfSelectDialog {
 public:
  CSweptMeasureTransfDialog() : owner(std::make_unique<CInsertVarSchemeElemDialog>()) {
    CInsertVarSchemeElemDialog& d = *owner;
    d.ClassName = L"Измерительный трансформатор тока";
    d.m_sTable = L"Трансформаторы тока";
    d.m_sInterfaceCode = kMeasureTransfCode;
    d.m_sDatabase = L"VarScheme.mdb";
    d.Seria = L"ТШ";
    d.m_bSinglePolus = 1;
    for (ElemSupply* port : {&d.m_aInputs.front(), &d.m_aOutputs.front()}) {
      port->Set(ElemSupply::kL1, true);
      port->Set(ElemSupply::kL2, false);
      port->Set(ElemSupply::kL3, false);
      port->Set(ElemSupply::kPolePE, false);
      port->Set(ElemSupply::kPolePEN, false);
    }
    d.FillSelectOwner(d.m_SelectOwner);
    d.GetElemPhaseCnt();
    d.GetProtPolus();
    d.GetPolusCnt();
    m_pVar = &d;
  }
  ~CSweptMeasureTransfDialog() override {
    if (owner->m_SelectOwner.m_ElemDb.IsOpen()) owner->m_SelectOwner.m_ElemDb.Close();
  }
  std::unique_ptr<CInsertVarSchemeElemDialog> owner;
};

// The power of the chosen measuring winding as the element's dialog takes it at OK.
std::function<double(CDialog&)> ChosenPower() {
  return [](CDialog& d) {
    auto& m = static_cast<CSweptMeasureTransfDialog&>(d);
    return m.owner->m_Measure[m.m_nMeasureNumber - 1].Snom;
  };
}

}  // namespace

std::vector<SweptDialog> SweptSupplyDialogs() {
  using IS = CInsertSourceDialog;
  using IT = CInsertTransformeDialog;
  using ID = CInsertDistribDevDialog;
  using IC = CInsertCommutDialog;
  using CC = CCalcCommutConditionDialog;
  const SweptField blockScale{IDC_INSERT_BLOCK_SCALE, KvDomain::Positive, Member(&CCommonInsertDialog::m_dBlockScale)};
  const SweptField added{IDC_SUPPLY_ADDED_VOLTAGE, KvDomain::Finite, Member(&CSupplyInsertDialog::m_dAdded)};
  return {
      {IDD_INSERT_SOURCE, Make<IS>(AsInserted<IS>), {blockScale, added}, kElemTexts, kFree},
      {IDD_INSERT_TRANSFORME, Make<IT>(AsInserted<IT>), {blockScale, added}, kElemTexts, FirstRowOf(L"ТСЛ"),
       kRowChoice, kFirstRow},
      {IDD_INSERT_DISTRIBDEV, Make<ID>(AsInserted<ID>),
       {blockScale, {1779, KvDomain::Fraction, MemberOf<ID>(&CSchemeElemInsertDialog::m_dKnotKsP)},
        {1780, KvDomain::Fraction, MemberOf<ID>(&CSchemeElemInsertDialog::m_dKnotKsQ)}},
       // the group, subgroup, profile and room of the node
       With({2018, 2019, 2020, 531}),
       [] {
         std::vector<UserAct> acts = FirstRowOf(L"ЩР-П");
         acts.insert(acts.begin(), ChooseAct(IDC_ELEM_KIND, L"Устройства распределения и управления"));
         return acts;
       }(),
       kRowChoice, kFirstRow},
      {IDD_INSERT_COMMUT, Make<IC>(AsInserted<IC>),
       {blockScale, {IDC_COMMUT_TRANSFORM_RATIO, KvDomain::Positive, MemberOf<IC>(&CCommutElemData::TransformRatio)},
        {IDC_COMMUT_MEDIA_T, KvDomain::Temperature, MemberOf<IC>(&CCommutElemData::m_dMediaT)},
        {IDC_COMMUT_SERIES_POLUS, KvDomain::Count, MemberOf<IC>(&CCommutElemData::SeriesPolusCount)}},
       // the design current, which its button fills from the scheme
       With({IDC_COMMUT_DESIGN_CURRENT}), kBreaker,
       kBreakerChoice, kFirstRow},
      // A row whose measuring windings list no powers: the power is typed.
      {IDD_MEASURE_TRANSF_SELECT, Make<CSweptMeasureTransfDialog>(),
       {{IDC_MT_MEASURE_SNOM_EDIT, KvDomain::Positive, ChosenPower()}},
       // the protection winding's power, typed only for a row whose list leaves it free (none of the sample
       // catalogue's); it is exchanged as the measuring one is
       {IDC_MT_PROTECT_SNOM_EDIT},
       {RowsAct(2021, {2})}},
      {IDD_CALC_COMMUT_CONDITION, Make<CC>(),
       {{1747, KvDomain::Positive, MemberOf<CC>(&CommutCtrlProperty::SafetyFactor)},
        {1772, KvDomain::Positive, MemberOf<CC>(&CommutCtrlProperty::KInomControl)},
        {1773, KvDomain::Positive, MemberOf<CC>(&CommutCtrlProperty::KCableControl)},
        {1775, KvDomain::Positive, MemberOf<CC>(&CommutCtrlProperty::KStartControl)},
        {1740, KvDomain::Positive, MemberOf<CC>(&CommutCtrlProperty::SensitivityTime)},
        {1743, KvDomain::Positive, MemberOf<CC>(&CommutCtrlProperty::SensitivityK)}}},
  };
}
