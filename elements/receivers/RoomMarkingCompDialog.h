#pragma once
// The label composition of rooms: the marking composition dialog listing the number (property 0) and the
// purpose (property 14, "Назначение"), without the profile controls.

#include "elements/insertion/ElemMarkingCompDialog.h"

class CRoomMarkingCompDialog : public CElemMarkingCompDialog {
 public:
  explicit CRoomMarkingCompDialog(CWnd* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
};
