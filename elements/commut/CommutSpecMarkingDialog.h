#pragma once
// Which device properties enter the equipment specification ("Формирование спецификации для
// коммутаторов"): the electrical properties of a scheme element with their names, and six check boxes
// exchanged straight with the first specification flags of the device data that owns the dialog. The flags
// change only when the dialog ends with OK.

#include "elements/commut/CommutElemData.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"

enum { IDD_COMMUT_SPEC_MARKING = 20010 };

class CCommutSpecMarkingDialog : public CSchemeElemSpecMarkingDialog {
 public:
  // The check boxes of the first flags 1 to 6.
  static const int kCheckIds[CCommutMarkingSpecData::kCount];

  explicit CCommutSpecMarkingDialog(CWnd* pParent = nullptr);

  CCommutElemData* m_pDataOwner = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DECLARE_DYNAMIC(CCommutSpecMarkingDialog)
};

// The templates of the device's specification and marking dialogs, added to a resource module.
void AddCommutDialogsResources(HINSTANCE module);
