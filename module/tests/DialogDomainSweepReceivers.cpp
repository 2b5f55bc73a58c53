// The swept dialogs of the receivers: the receiver itself, rooms, the layout of a group of elements and the
// sizes shown in a marking.
#include "elements/insertion/MarkingValueDialogs.h"
#include "elements/receivers/ElemPlaceGeomDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/InsertRoomDialog.h"
#include "module/tests/DialogDomainSweep.h"

std::vector<SweptDialog> SweptReceiverDialogs() {
  using IR = CInsertReceiverDialog;
  using RM = CInsertRoomDialog;
  using PG = CElemPlaceGeomDialog;
  const KvNumberDomain percent{0.1, 100.0};
  const KvNumberDomain floor{-32768.0, 32767.0};
  const KvNumberDomain count{1.0, 100000.0};
  return {
      {IDD_INSERT_RECEIVER, Make<IR>(AsInserted<IR>),
       {{IDC_INSERT_BLOCK_SCALE, KvDomain::Positive, Member(&CCommonInsertDialog::m_dBlockScale)},
        {IDC_ELEM_HEIGHT, KvDomain::NonNegative, Member(&CElemInsertDialog::m_dInstallHeight)},
        {IDC_ELEM_GROUP_COUNT, KvDomain::Count, Member(&CElemInsertDialog::m_nGroupCount)},
        // The powers and the cos follow one another as they are typed; S and Q are given in place of P.
        {1052, KvDomain::Positive, {}, {UncheckAct(1864), CheckAct(1863)}},
        {1050, KvDomain::NonNegative},
        {1053, KvDomain::NonNegative, {}, {UncheckAct(1864), CheckAct(1865)}},
        {1051, KvDomain::Fraction},
        {1035, {0.1, 1.0}, Member(&IR::m_dKi)},
        {1095, KvDomain::Fraction, Member(&IR::m_dKsGroup)},
        {1093, KvDomain::Fraction, Member(&IR::m_dKsDistrib)},
        {1096, KvDomain::Fraction, Member(&IR::m_dKsInput)},
        {1094, KvDomain::Fraction, Member(&IR::m_dKsInstalled)},
        {1693, percent, Member(&IR::m_dEfficiency)},
        {1694, percent, Member(&IR::m_dDeviationNormal)},
        {1695, percent, Member(&IR::m_dDeviationEmergency)},
        {1696, percent, Member(&IR::m_dDeviationStart)},
        {1692, {1.0, KvDomain::kLargest}, Member(&IR::m_dStartMultiple)},
        {1742, KvDomain::NonNegative, Member(&IR::m_dStartTime)}},
       // the series, mark, prefix, designation and position; the supply voltage, shown from the input; the
       // design group and subgroup; the group, subgroup, profile and room of the node; the feeder exclusion;
       // the substation's coefficient, hidden
       {640, IDC_ELEM_MARK, IDC_ELEM_PREFIX, IDC_ELEM_DESIGNATION, IDC_ELEM_POSITION, 811, 524, 525, 528, 529, 530, 531,
        1697, 1097},
       // a lamp of the sample catalogue, an active load
       {ChooseAct(IDC_ELEM_KIND, L"Источники света"), SetAct(IDC_ELEM_DESIGNATION, L"EL1"), SetAct(1051, L"1")}},
      {IDD_INSERT_ROOM, Make<RM>([](RM& d) {
         AsInserted(d);
         d.ReadDefaults();
       }),
       {{IDC_ROOM_FLOOR, floor, Member(&RM::m_nFloor)}, {IDC_ROOM_HEIGHT, KvDomain::Positive, Member(&RM::m_dHeight)}},
       // the number and the name of the room
       {IDC_ROOM_NUMBER, IDC_ROOM_NAME},
       {SetAct(IDC_ROOM_NUMBER, L"101"), SetAct(IDC_ROOM_NAME, L"Щитовая")}},
      {IDD_ELEM_PLACE_GEOM, Make<PG>(),
       {{IDC_PLACE_TOTAL, count, Member(&PG::m_nTotal)},
        {IDC_PLACE_ROWS, count, Member(&PG::m_nRows), {ClickAct(IDC_PLACE_ROWS_GIVEN)}}}},
      // Four characters of marking text for each size.
      {IDD_ELEMENT_SIZE_INFO, Make<CElementSizeInfoDialog>(), {}, {1655, 1864, 2018, 2019, 1025, 1026, 1027}},
  };
}
