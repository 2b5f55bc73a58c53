#pragma once
// The group change dialog of wiring accessories (template 207): the Ф, И, П states of their catalogue
// properties and the change checks of the common ones. The insert dialog keeps one for its lifetime, shows
// it from "Редактирование группы" and applies the group rule (UpdateStates) after every showing; the
// selection dialogs construct one to compare by the properties it starts at Ф.

#include "elements/insertion/SchemeElemsChangeDialog.h"

inline constexpr UINT IDD_WIRINGACCESSORES_CHANGE = 207;

class CWiringAccessoresChangeDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CWiringAccessoresChangeDialog(CWnd* pParent = nullptr);
  ~CWiringAccessoresChangeDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_DYNAMIC(CWiringAccessoresChangeDialog)
  DECLARE_MESSAGE_MAP()
};
