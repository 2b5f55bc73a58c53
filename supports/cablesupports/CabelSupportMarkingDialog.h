#pragma once
// The label composition of a cable-carrying product (template 213): the rows of a catalogue element with
// the captions of its kind.

#include "elements/insertion/ElemMarkingCompDialog.h"

class CCabelSupportMarkingDialog : public CElemMarkingCompDialog {
 public:
  explicit CCabelSupportMarkingDialog(CWnd* pParent = nullptr);
  void MakeCabelSupportPropRows();

 protected:
  BOOL OnInitDialog() override;
};
