#pragma once
// The program's own button and edit controls: the framework's, with nothing added, so that a dialog's
// members read as the program's controls wherever they are bound.

#include "platform/mfc/Controls.h"

class CKVButton : public CButton {
 public:
  ~CKVButton() override;
};

class CKVEdit : public CEdit {
 public:
  ~CKVEdit() override;
};
