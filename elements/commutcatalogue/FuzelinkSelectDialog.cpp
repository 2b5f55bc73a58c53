#include <cwchar>

#include "elements/commut/CommutMarkTemplates.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/FuzeKindSelectDialogs.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kFuseTrip = L"Пл.вставка";
constexpr const wchar_t* kNoRelease = L"Нет";

}  // namespace

double SettingTextValue(const CString& strText) { return std::wcstod(strText.GetString(), nullptr); }

CFuzelinkSelectDialog::CFuzelinkSelectDialog(CWnd* pParent)
    : CFuzeFamilySelectDialog(IDD_FUZELINK_SELECT, pParent), m_Set(nullptr) {}

BOOL CFuzelinkSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  std::vector<CommutListColumn> columns = LeadColumns(10, true);
  columns.insert(columns.end(), {
      {L"~Uном, В", false, 10, nullptr, nullptr},
      {L"=Uном, В", false, 10, nullptr, nullptr},
      {L"Iном, А", false, 10, nullptr, &m_nInomColumn},
      {L"Откл.спос-ть, кА", false, 10, nullptr, &m_nCapacityColumn},
      {L"Катег.примен.", false, 10, nullptr, nullptr},
      {L"Sмин", false, 10, nullptr, nullptr},
      {L"Sмакс", false, 10, nullptr, nullptr},
      {L"L", false, 10, nullptr, nullptr},
      {L"B", false, 10, nullptr, nullptr},
      {L"H", false, 10, nullptr, nullptr},
      {L"Усл.габарит", false, 10, nullptr, nullptr},
  });
  return StartSelection(std::move(columns));
}

double CFuzelinkSelectDialog::BreakingCapacity() {
  const CCommutElemData& d = Device();
  const int mode = d.GetNetMode();
  if (mode == 20) return kCatalogUnset;
  return ParseSettingValueByKey(mode < 20 ? L"Uac" : L"Udc", d.GetUnom(), m_Set.IOffNomList);
}

bool CFuzelinkSelectDialog::IsDeviceRecord() {
  const CCommutElemData& d = Device();
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(*m_pInsertDialog, &m_States);
  return IsEqualWithComposedMark(d, m_Set, d.SignalDevice,
                                 [&](CFuzelinkSet& row) { return IsFuseCatalogEqual(d, row, scheme) != FALSE; });
}

std::vector<CString> CFuzelinkSelectDialog::FamilyCells() {
  const CFuzelinkSet& r = m_Set;
  const double capacity = BreakingCapacity();
  return {CommutCellNumber(r.VarUnom),
          CommutCellNumber(r.ConstUnom),
          CommutCellNumber(r.Inom),
          IsSet(capacity) ? FormatDouble(capacity, 2) : CString(),
          r.RangeAndCategory,
          CommutCellNumber(r.WireSMin),
          CommutCellNumber(r.WireSMax),
          CommutCellNumber(r.SizeL1),
          CommutCellNumber(r.SizeB1),
          CommutCellNumber(r.SizeH1),
          r.SizeC1Text};
}

void CFuzelinkSelectDialog::RefreshFamilyRow(bool) { FillTCCList(m_Set.LTDName); }

void CFuzelinkSelectDialog::AcceptRow(int nRow) {
  CCommutElemData& d = Device();
  const CFuzelinkSet& r = m_Set;
  d.RangeAndCategory = r.RangeAndCategory;
  d.Inom = r.Inom;
  // A fuse-link is recorded as a trip unit whose long-time release is the link itself.
  d.TripBreaker = kFuseTrip;
  d.IbnVal = r.Inom;
  d.KbLTDLow = r.KbLTDLow;
  d.KbLTDUpp = r.KbLTDUpp;
  d.LTDBreaker = kFuseTrip;
  d.I1Val = r.Inom;
  d.I1rVal = r.Inom;
  d.DT1LowVal = 0.0;
  d.DT1UppVal = 0.0;
  d.STDBreaker = kNoRelease;
  d.INSTMainBreaker = kNoRelease;
  d.INSTRezBreaker = kNoRelease;
  const CString capacity = m_List.GetItemText(nRow, m_nCapacityColumn);
  if (!capacity.IsEmpty()) d.IpksVal = d.IcnVal = d.IcuVal = d.IcsVal = SettingTextValue(capacity);
}

void CFuzelinkSelectDialog::AddFamilyRecord() {
  CFuzelinkSet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] { CopyFuseRecord(added, m_Set); });
}
