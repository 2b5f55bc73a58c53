#pragma once
// Which device properties enter the equipment specification: six check boxes exchanged straight with the
// first specification flags of the device data that owns the dialog ("Формирование спецификации для
// коммутаторов"). The flags change only when the dialog ends with OK.

#include "elements/commut/CommutElemData.h"
#include "platform/mfc/Dialog.h"

enum { IDD_COMMUT_SPEC_MARKING = 20010 };

class CCommutSpecMarkingDialog : public CDialog {
 public:
  // The check boxes of the first flags 1 to 6.
  static const int kCheckIds[CCommutMarkingSpecData::kCount];

  explicit CCommutSpecMarkingDialog(CWnd* pParent = nullptr);

  CCommutElemData* m_pDataOwner = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

// The templates of the device's specification and marking dialogs, added to a resource module.
void AddCommutDialogsResources(HINSTANCE module);
