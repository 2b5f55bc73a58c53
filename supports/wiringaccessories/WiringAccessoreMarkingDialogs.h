#pragma once
// The label composition of a wiring accessory (template 213, the rows of a catalogue element with the
// captions of its kind) and its equipment-specification flags (template 453, bound to the insert dialog).

#include "elements/insertion/ElemMarkingCompDialog.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"

class CInsertWiringAccessoreDialog;

class CWiringAccessoreMarkingDialog : public CElemMarkingCompDialog {
 public:
  explicit CWiringAccessoreMarkingDialog(CWnd* pParent = nullptr);
  void MakeWiringAccessorePropRows();

 protected:
  BOOL OnInitDialog() override;
};

class CWiringAccessoreSpecMarkingDialog : public CElemSpecMarkingDialog {
 public:
  explicit CWiringAccessoreSpecMarkingDialog(CWnd* pParent = nullptr);
  ~CWiringAccessoreSpecMarkingDialog() override;

  CInsertWiringAccessoreDialog* m_pInsertDialog = nullptr;

 protected:
  BOOL OnInitDialog() override;
};
