#pragma once
// The group change dialog of scheme elements: the treatment (Ф, И, П with a lock) of the electrical catalogue
// properties, and the change marks of the poles, the network, the short-circuit, contact and node conditions and
// the reference element. The same states serve the scheme insert dialog's catalogue operations.

#include "elements/insertion/CElemsChangeDialog.h"

// The fifteen property groups.
enum SchemeChangeGroup {
  kGroupPower, kGroupQnom, kGroupSpare2, kGroupUnom, kGroupCos, kGroupAfterCos, kGroupInom, kGroupLongNorms,
  kGroupProtect, kGroupConductForm, kGroupThermal, kGroupThermalNorms, kGroupDynamic, kGroupConductNat,
  kGroupIzolNat, kSchemeGroupCount
};
// The states without buttons: always taken from the catalogue unless a derived dialog says otherwise.
enum SchemeFreeState {
  kFreeTShortTDop, kFreeLongTDop, kFreeWireSMin, kFreeWireSMax, kFreeSchemeSpare1, kFreeSchemeSpare2, kFreeR,
  kFreeX, kFreeR0, kFreeX0, kSchemeFreeCount
};
// The change marks (a check box sets 1).
enum SchemeMark {
  kMarkSinglePolus, kMarkPhases, kMarkN, kMarkPE, kMarkPEN, kMarkSpare1, kMarkSpare2, kMarkSpare3,
  kMarkVirtualPEN, kMarkVirtualN, kMarkVirtualPE, kMarkArcMode, kMarkArcResistance, kMarkConductorDistance,
  kMarkShortTime, kMarkSpare4, kMarkNetwork, kMarkSpare750, kMarkContact, kMarkKnotMode, kMarkKnotLevelText,
  kMarkKnotLevel, kMarkKnotKsP, kMarkKnotKsQ, kMarkKnotGroup, kMarkKnotSubgroup, kMarkKnotProfile, kMarkKnotRoom,
  kMarkKnotSaveCalc, kMarkRefElem, kSchemeMarkCount
};

class CSchemeElemsChangeData : public CObject {
 public:
  CSchemeElemsChangeData();

  int m_nGroupState[kSchemeGroupCount];
  int m_nGroupLock[kSchemeGroupCount];
  CButton m_GroupRadio[kSchemeGroupCount][3];
  int m_nSchemeFreeState[kSchemeFreeCount];
  // Derived from the marks by UpdateStates.
  int m_bPolusSetChanged = 0;
  int m_bPhasesOrNChanged = 0;
  int m_bPhaseCountChanged = 0;
  int m_nPolusSetState = 0;
  int m_bMark[kSchemeMarkCount] = {};
};

class CSchemeElemsChangeDialog : public CElemsChangeDialog, public CSchemeElemsChangeData {
 public:
  explicit CSchemeElemsChangeDialog(UINT nIDTemplate, CWnd* pParent = nullptr);

  int HasChanges() const;
  void UpdateStates();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSchemeAllF() { SetAllScheme(0); }
  void OnSchemeAllI() { SetAllScheme(1); }
  void OnSchemeAllP() { SetAllScheme(2); }
  void SetAllScheme(int nState);
  void OnKnotChanges();
  DECLARE_MESSAGE_MAP()
};
