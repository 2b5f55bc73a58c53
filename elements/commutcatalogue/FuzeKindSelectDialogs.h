#pragma once
// The catalogue selections of fuses and fuse-links (template 439), overload relays (20004) and
// residual-current devices (20007) on the fuse family's frame. A fuse shows its breaking capacity at
// the device's voltage by the network's kind of current and is recorded as a trip unit of kind
// "Пл.вставка"; a relay offers its setting currents without their ampere letter and is recorded with
// the chosen one as I0; a residual-current device offers its rated residual currents IΔn.

#include "elements/commut/CommutChangeDialogs.h"
#include "elements/commutcatalogue/FuzeFamilySelectDialog.h"

class CFuzelinkSelectDialog : public CFuzeFamilySelectDialog {
 public:
  explicit CFuzelinkSelectDialog(CWnd* pParent = nullptr);
  CFuzelinkSet m_Set;
  CFuzesChangeDialog m_States;  // every field compared
  int m_nCapacityColumn = 0;

  // The breaking capacity of the current record at the device's voltage: from its AC entries in an
  // AC network (mode below 20), its DC entries in a DC one (above 20); unset for mode 20 or no entry.
  double BreakingCapacity();

 protected:
  BOOL OnInitDialog() override;
  bool IsDeviceRecord() override;
  std::vector<CString> FamilyCells() override;
  void RefreshFamilyRow(bool atStart) override;
  void AcceptRow(int nRow) override;
  void AddFamilyRecord() override;
};

class CRelaySelectDialog : public CFuzeFamilySelectDialog {
 public:
  explicit CRelaySelectDialog(CWnd* pParent = nullptr);
  CRelaySet m_Set;
  CChangeRelaysDialog m_States;

  // The setting currents of a comma list, each without an ampere letter that follows its first character.
  void FillSettingCurrentList(const CString& strList);

 protected:
  BOOL OnInitDialog() override;
  bool IsDeviceRecord() override;
  std::vector<CString> FamilyCells() override;
  void RefreshFamilyRow(bool atStart) override;
  void AcceptRow(int nRow) override;
  void AddFamilyRecord() override;
};

class CVDTSelectDialog : public CFuzeFamilySelectDialog {
 public:
  explicit CVDTSelectDialog(CWnd* pParent = nullptr);
  CVDTSet m_Set;
  CCircuitBreakersChangeDialog m_States;

  // The rated residual currents of a comma list, as written.
  void FillResidualCurrentList(const CString& strList);

 protected:
  BOOL OnInitDialog() override;
  bool IsDeviceRecord() override;
  std::vector<CString> FamilyCells() override;
  void RefreshFamilyRow(bool atStart) override;
  void AcceptRow(int nRow) override;
  void AddFamilyRecord() override;
};

// A chosen setting text as a number: its leading number, 0 for a text that does not begin with one.
double SettingTextValue(const CString& strText);
