#pragma once
// A distribution and control device on the scheme ("Установка и редактирование устройства распределения и
// управления"): a board at one of three levels of supply, or a junction box, with its own demand coefficients
// and, for the input board of a building, the building's load group, subgroup, profile and room; its
// catalogue match against the table of its family.

#include "elements/supply/DistribDevSets.h"
#include "elements/supply/SupplyChangeDialogs.h"
#include "elements/supply/SupplyInsertDialog.h"

enum : int {
  IDD_INSERT_DISTRIBDEV = 280,
  IDC_DISTRIB_GROUP_LEVEL = 1784,
  IDC_DISTRIB_DISTRIB_LEVEL = 1420,
  IDC_DISTRIB_INPUT_LEVEL = 1421,
  IDC_DISTRIB_SUBSTATION = 1423,
  IDC_DISTRIB_PROFILE_TABLE = 1417,
  IDC_DISTRIB_GROUP = 2018,
  IDC_DISTRIB_SUBGROUP = 2019,
  IDC_DISTRIB_PROFILE = 2020,
  IDC_DISTRIB_ROOM = 531,
  IDC_DISTRIB_KS_P = 1779,
  IDC_DISTRIB_KS_Q = 1780,
};

inline constexpr const wchar_t* kDistribDevGroup = L"Устройство распределения и управления";
inline constexpr const wchar_t* kDistribDevInformation = L"KV_DISTRIBDEV_INFORMATION";

class CInsertDistribDevDialog : public CSupplyInsertDialog {
 public:
  explicit CInsertDistribDevDialog(CWnd* pParent = nullptr);

  bool IsBox() const { return m_sInterfaceCode == kSplitBoxCode; }
  bool IsDevice() const { return m_sInterfaceCode == kDistribDevCode; }
  // Level 1 "групповой", 2 "распределительный", 3 "вводной"; the lower levels have no building.
  void SetLevel(int level);

  bool IsCatalogEqual(const CSchemeElemSet& row, const CDistribDevsChangeDialog& change);
  void CopyCatalogData(const CDistribDevSet& row, const CDistribDevsChangeDialog& change);
  void CopyCatalogData(const CSplitBoxSet& row, const CDistribDevsChangeDialog& change);
  bool FindCatalogEntry(NcDbObjectId elem, bool several) override;
  // The series of the chosen class in the table of its family.
  void FillSeriaList();

  void ReadSupplyData(NcDbObjectId elem, NcDbObjectId source, bool keepDrawData) override;
  void WriteSupplyData(NcDbObjectId elem, NcDbObjectId source, bool isElem) override;
  bool HasGroupChanges() const override { return m_DevChange.HasChanges() != 0; }
  bool TakeChecks() override;

  CDistribDevsChangeDialog m_DevChange;
  CString ElectricalProtect;
  CSplitBoxData m_Box;
  // The selection dialogs' view of the dialog.
  CSchemeElemSelectOwner m_SelectOwner;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnKind();
  void OnBase();
  void OnClassChange();
  void OnTableChange();
  void OnGroupLevel() { SetLevel(1); }
  void OnDistribLevel() { SetLevel(2); }
  void OnInputLevel() { SetLevel(3); }
  void OnGroupEdit();
  void OnComposition();
  void OnProfileTable();
  void OnCatalogSelect();
  DECLARE_MESSAGE_MAP()

 private:
  void EnableBuilding(bool on);
  // The four building texts into their edits (show) or back from them.
  void ShowBuilding(bool show);
};

