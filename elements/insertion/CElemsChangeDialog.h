#pragma once
// The group change dialog of catalogue elements: each catalogue property in one of three states
// (0 Ф keep each element's own, 1 И give the dialog's value, 2 П take it from the catalogue row
// found), and check boxes for the element's other data.

#include "elements/insertion/CCommonsChangeDialog.h"
#include "platform/mfc/Controls.h"

// The catalogue properties that have their Ф, И, П radio buttons.
enum ElemChangeProp {
  kChangeClass, kChangeSeria, kChangeMark, kChangeClima, kChangeConstruct, kChangeTWork, kChangeBreakProt,
  kChangeProtRate, kChangeFireProt, kChangeInstPlace, kChangeInstDevice, kChangeInstEnvironment, kChangeSizes,
  kChangeFactory, kChangeStandard, kChangeCatalog, kChangeOther, kChangePropCount
};
// The sub-states that follow their property (UpdateStates).
enum ElemChangeSub {
  kSubExtConstruct, kSubInsConstruct, kSubConstructNat, kSubCoveringNat, kSubSizeL1, kSubSizeL2, kSubSizeB1,
  kSubSizeH1, kSubSizeB2, kSubSizeH2, kSubSizeC1, kSubSizeC2, kSubCountry, kSubCount
};
// The states without a control: they stay П unless a derived dialog sets them.
enum ElemChangeFree {
  kFreeExtSeria, kFreeDescription, kFreeBlockComposition, kFreeWeight, kFreeCatalogNumber, kFreeSizeS,
  kFreeSolidity, kFreeBreakSolidity, kFreeParameter1, kFreeParameter2, kFreeParameter3, kFreeParameter4,
  kFreeCount
};
// The check boxes of the element's other data.
enum ElemChangeCheck {
  kCheckDesignation, kCheckPosition, kCheckDesigPrefix, kCheckDesigSuffix, kCheckMarkingOrder, kCheckMarking,
  kCheckRooms, kCheckPlacement, kCheckAssignment, kCheckInstallHeight, kCheckGroupCount, kCheckDesigned,
  kCheckLength, kCheckLengthFromDrawing, kCheckAllowanceAbs, kCheckAllowanceRel, kCheckEmbedded,
  kCheckSpecMarking, kCheckExtra749, kCheckCount
};

class CElemsChangeData : public CObject {
 public:
  CElemsChangeData();

  int m_bTable = 0, m_bKind = 0, m_bDatabase = 0, m_bExtra = 0, m_bWhat9 = 0;
  int m_nState[kChangePropCount];
  int m_nLock[kChangePropCount];  // 1: the kind does not offer the property
  CButton m_Radio[kChangePropCount][3];
  // "конструкция"'s covering member has radios of its own where a template shows them.
  int m_nCoveringLock = 1;
  CButton m_CoveringRadio[3];
  int m_nSubState[kSubCount];
  int m_nFreeState[kFreeCount];
  int m_bCheck[kCheckCount] = {};
  int m_nAccounting = 0;
  int m_bDraw170 = 0;
  int m_bDraw47to51[5] = {};
};

class CElemsChangeDialog : public CCommonsChangeDialog, public CElemsChangeData {
 public:
  explicit CElemsChangeDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CElemsChangeDialog() override;

  int HasChanges() const;
  void UpdateStates();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSetAllF() { SetAll(0); }
  void OnSetAllI() { SetAll(1); }
  void OnSetAllP() { SetAll(2); }
  void OnRemarks();
  void SetAll(int nState);
  DECLARE_DYNAMIC(CElemsChangeDialog)
  DECLARE_MESSAGE_MAP()
};
