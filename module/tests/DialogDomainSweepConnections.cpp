// The swept dialogs of the connections: their data, their protective conductor, their fragments, their
// graphics and cable ends, and the exchange of group networks between plan and scheme.
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "connections/editing/EditingDialogs.h"
#include "connections/editing/FragmentPropertyDialog.h"
#include "connections/editing/GraphicDialogs.h"
#include "connections/editing/PlanSchemeExchange.h"
#include "module/tests/DialogDomainSweep.h"

namespace {

// The graphics of a connection are edited on the connection dialog that opens them.
class CSweptGDParamDialog : public CConnectionGDParamDialog {
 public:
  CSweptGDParamDialog() : CSweptGDParamDialog(std::make_unique<CInsertConnectionDialog>()) {}
  std::unique_ptr<CInsertConnectionDialog> owner;

 private:
  explicit CSweptGDParamDialog(std::unique_ptr<CInsertConnectionDialog> o)
      : CConnectionGDParamDialog(o.get()), owner(std::move(o)) {}
};

std::function<double(CDialog&)> OwnerValue(std::function<double(CInsertConnectionDialog&)> value) {
  return [value](CDialog& d) { return value(*static_cast<CSweptGDParamDialog&>(d).owner); };
}

}  // namespace

std::vector<SweptDialog> SweptConnectionDialogs() {
  using IC = CInsertConnectionDialog;
  using PW = CProtectWireDialog;
  using FP = CElemFragmPropertyDialog;
  using FR = CFeelersRedactDialog;
  std::vector<SweptField> feelers{{IDC_FEELER_TERM_SIZE, KvDomain::NonNegative, Member(&FR::m_dTermSize)},
                                  {IDC_FEELER_DRESS_SIZE, KvDomain::NonNegative, Member(&FR::m_dDressSize)}};
  // The offsets of the cable ends, each way from their points.
  for (int k = 0; k < 6; ++k)
    for (int axis = 0; axis < 2; ++axis) {
      feelers.push_back({kFeelerStartEdits[k][axis], KvDomain::Finite,
                         [k, axis](CDialog& d) { return static_cast<FR&>(d).m_dStart[k][axis]; }});
      feelers.push_back({kFeelerEndEdits[k][axis], KvDomain::Finite,
                         [k, axis](CDialog& d) { return static_cast<FR&>(d).m_dEnd[k][axis]; }});
    }
  std::vector<SweptField> graphics{
      {430, KvDomain::NonNegative, OwnerValue([](IC& o) { return o.m_Lep.EndDressing.DressingSize; })},
      {431, KvDomain::NonNegative, OwnerValue([](IC& o) { return o.m_Lep.EndDressing.TerminalSize; })},
      {IDC_GD_PROPORTION, KvDomain::NonNegative, Member(&CConnectionGDParamDialog::m_dProportion)},
      {954, KvDomain::NonNegative, OwnerValue([](IC& o) { return o.m_Lep.FragmentDisplay.TextHeight; })}};
  const int icon[5] = {2020, 1025, 1865, 1658, 1667};
  for (int k = 0; k < 5; ++k)
    graphics.push_back({icon[k], KvDomain::NonNegative, OwnerValue([k](IC& o) { return o.m_dDraw47[k]; })});
  return {
      {IDD_INSERT_CONNECTION, Make<IC>(AsInserted<IC>),
       {{IDC_ELEM_GROUP_COUNT, KvDomain::Count, Member(&CElemInsertDialog::m_nGroupCount)},
        {IDC_ELEM_LENGTH, KvDomain::NonNegative, Member(&CElemInsertDialog::m_dLength)},
        {IDC_LEP_WORK_TEMPERATURE, KvDomain::Temperature, [](CDialog& d) { return static_cast<IC&>(d).m_Lep.WorkTemperature; }},
        {IDC_LEP_CORRECTION, KvDomain::Positive, [](CDialog& d) { return static_cast<IC&>(d).m_Lep.IDopCorrection; }}},
       // the mark, prefix and designation; the ends of the route; the mean distance between single cores,
       // disabled unless the row chosen is single-core on two poles or more
       {IDC_ELEM_MARK, IDC_ELEM_PREFIX, IDC_ELEM_DESIGNATION, IDC_LEP_ROUTE_START, IDC_LEP_ROUTE_END,
        IDC_LEP_MEAN_DISTANCE},
       // a cable of the sample catalogue
       {ChooseAct(IDC_ELEM_KIND, L"Кабельное изделие"), ChooseAct(37533, L"ВВГ"), ClickAct(IDC_ELEM_BASE_BUTTON),
        SetAct(IDC_ELEM_DESIGNATION, L"W1")},
       196, {RowsAct(2021, {1})}},
      // A separate protective conductor, its distance typed.
      {IDD_PROTECT_WIRE, Make<PW>([](PW& d) {
         d.m_bShowSeparate = 1;
         d.m_strSeparateName = L"PE1";
         d.m_nPlacement = kWireSeparate;
         d.m_dDistance = 0.5;
       }),
       {{1890, KvDomain::Positive, Member(&PW::m_dDistance)}}},
      {IDD_ELEM_FRAGM_PROPERTY, Make<FP>(),
       {{1659, KvDomain::Finite, [](CDialog& d) { return static_cast<FP&>(d).m_Values.m_dElevation; }}},
       // the line type
       {1662}},
      // The leads' offsets are hidden.
      {IDD_CONNECTION_GD_PARAM, Make<CSweptGDParamDialog>(), graphics, {1655, 1864, 2018, 2019}},
      {IDD_FEELERS_REDACT, Make<FR>(), feelers},
      // The cos beside the scheme's list is an edit no exchange reads.
      {IDD_EXCHANGE_GROUPS, Make<CExchangeReceiverGroupsDialog>(), {}, {225}},
  };
}
