#pragma once
// The selection dialogs of contactors and starters, fuses and fuse-links, overload relays and
// residual-current devices as far as their construction goes: template and recordset. Their lists and
// acceptances are still to come; until then the device dialog's selection of these kinds is cancelled.

#include "elements/commutcatalogue/CommutCommonSelectDialog.h"

class CContactorSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CContactorSelectDialog(CWnd* pParent = nullptr);
  CContactorSet m_Set;
  CString m_strCoilText;
  int m_nCoilColumn = 0;
  CComboBox m_CoilUnom;  // 1737 "Напряжение катушки"
};

class CFuzelinkSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CFuzelinkSelectDialog(CWnd* pParent = nullptr);
  CFuzelinkSet m_Set;
};

class CRelaySelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CRelaySelectDialog(CWnd* pParent = nullptr);
  CRelaySet m_Set;
  CString m_strSettingsText;
  int m_nSettingsColumn = 0;
  CComboBox m_Settings;  // 1739 "Токи настройки"
};

class CVDTSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CVDTSelectDialog(CWnd* pParent = nullptr);
  CVDTSet m_Set;
  CString m_strSettingsText;
  int m_nSettingsColumn = 0;
  CComboBox m_Settings;  // 1739 "Токи настройки"
};
