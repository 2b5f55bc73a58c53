// The swept dialogs of the supports: wiring accessories and cable supports, each a row of the sample
// catalogue placed on a drawing set up as at load.
#include "module/tests/DialogDomainSweep.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"
#include "supports/wiringaccessories/WiringAccessoreMarkingDialogs.h"

namespace {

// The count, the length and the allowances every support has, and its block scale; the length and the
// allowances open when the support is counted by its length.
std::vector<SweptField> SupportFields() {
  const std::vector<UserAct> byLength{ClickAct(IDC_ELEM_BY_LENGTH)};
  return {{IDC_INSERT_BLOCK_SCALE, KvDomain::Positive, Member(&CCommonInsertDialog::m_dBlockScale)},
          {IDC_ELEM_GROUP_COUNT, KvDomain::Count, Member(&CElemInsertDialog::m_nGroupCount)},
          {IDC_ELEM_LENGTH, KvDomain::NonNegative, Member(&CElemInsertDialog::m_dLength), byLength},
          {IDC_ELEM_ALLOWANCE_ABS, KvDomain::NonNegative, Member(&CElemInsertDialog::m_dAllowanceAbs), byLength},
          {IDC_ELEM_ALLOWANCE_REL, KvDomain::NonNegative, Member(&CElemInsertDialog::m_dAllowanceRel), byLength}};
}

// The kind, class and series chosen, the row taken in the selection dialog, and a designation.
std::vector<UserAct> RowOf(const wchar_t* kind, const wchar_t* className, const wchar_t* series) {
  return {ChooseAct(IDC_ELEM_KIND, kind), ChooseAct(IDC_ELEM_CLASS, className), ChooseAct(37533, series),
          ClickAct(IDC_ELEM_BASE_BUTTON), SetAct(IDC_ELEM_DESIGNATION, L"1")};
}

// the mark, the prefix and the designation
const std::vector<int> kTexts{IDC_ELEM_MARK, IDC_ELEM_PREFIX, IDC_ELEM_DESIGNATION};

}  // namespace

std::vector<SweptDialog> SweptSupportDialogs() {
  using WA = CInsertWiringAccessoreDialog;
  using CS = CInsertCabelSupportDialog;
  return {
      {IDD_INSERT_WIRINGACCESSORE, Make<WA>(AsInserted<WA>), SupportFields(), kTexts,
       RowOf(L"Коробки монтажные", L"Коробка установочная", L"КУВ"), 196, {RowsAct(2021, {0})}},
      {IDD_INSERT_CABELSUPPORT, Make<CS>(AsInserted<CS>), SupportFields(), kTexts,
       RowOf(L"Лотки", L"Лоток кабельный", L"10"), 196, {RowsAct(2021, {0})}},
      // The composition of a wiring accessory's label: the number of a text block and the first of a run are
      // read, and held to 1..20, by their buttons, never at OK.
      {IDD_MARKING_COMP, Make<CWiringAccessoreMarkingDialog>([](CWiringAccessoreMarkingDialog& d) {
         d.m_strElemGroup = kWiringAccessoreGroup;
       }),
       {},
       // the description, the block number, the first block and the list of kinds
       {583, 585, 1474, 1850}},
  };
}
