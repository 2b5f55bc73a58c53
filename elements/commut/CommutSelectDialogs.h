#pragma once
// The catalogue selection dialogs of switching devices as their construction builds them: the common
// base (signalling device, additional contacts, time-current characteristics) and the dialogs of
// contactors and starters, installation switches, fuses, relays, load switches and residual-current
// devices, each owning its recordset. What they list and take is the catalogue selection's; a device
// dialog reaches them through CommutSelectionServices, which that selection fills.

#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/commut/CommutSets.h"
#include "platform/mfc/Controls.h"

class CInsertCommutDialog;

enum : UINT {
  IDD_CONTACTOR_SELECT = 20003,
  IDD_EL_INSTALL_SWITCH_SELECT = 20008,
  IDD_FUZELINK_SELECT = 439,
  IDD_RELAY_SELECT = 20004,
  IDD_SWITCH_SELECT = 20002,
  IDD_VDT_SELECT = 20007,
};

class CCommutCommonSelectDialog : public CSchemeElemSelectDialog {
 public:
  CCommutCommonSelectDialog(UINT nIDTemplate, CWnd* pParent);
  ~CCommutCommonSelectDialog() override = default;

  // The device dialog whose data the selection reads and fills; set by the caller.
  CInsertCommutDialog* m_pInsertDialog = nullptr;
  CComboBox m_SignalDevice;     // 1729 "Сигнальное устройство"
  CComboBox m_AddContacts;      // 1738 "Доп.контакты"
  CListBox m_Curves;            // 1682, the time-current characteristics
  CString m_strText1, m_strText2, m_strText3;
  int m_nValue1 = 0, m_nValue2 = 0, m_nValue3 = 0;
};

class CContactorSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CContactorSelectDialog(CWnd* pParent = nullptr);
  CContactorSet m_Set;
  CString m_strCoilText;
  int m_nCoilColumn = 0;
  CComboBox m_CoilUnom;  // 1737 "Напряжение катушки"
};

class CElInstallSwitchSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CElInstallSwitchSelectDialog(CWnd* pParent = nullptr);
  CElInstallSvitchSet m_Set;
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

class CSwitchSelectDialog : public CCommutCommonSelectDialog {
 public:
  static constexpr int kPropertyCount = 7;
  // The controls of the seven execution properties, in their order.
  static const int kPropertyIDs[kPropertyCount];

  explicit CSwitchSelectDialog(CWnd* pParent = nullptr);
  CSwitchSet m_Set;
  CString m_strPropertyText[kPropertyCount];
  int m_nPropertyColumn[kPropertyCount] = {};  // the list column of each property
  CComboBox m_Property[kPropertyCount + 1];
};

class CVDTSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CVDTSelectDialog(CWnd* pParent = nullptr);
  CVDTSet m_Set;
  CString m_strSettingsText;
  int m_nSettingsColumn = 0;
  CComboBox m_Settings;  // 1739 "Токи настройки"
};

// The device families the catalogue selection is asked for.
enum class CommutSelectKind {
  InstallSwitch, Switch, Contactor, Fuse, VDT, Relay, Trip, Breaker
};

// What the device dialog asks of the catalogue selection. RunSelection shows the family's selection
// dialog on the device dialog's data and returns its DoModal result (IDCANCEL: nothing taken).
struct CommutSelectionServices {
  INT_PTR (*RunSelection)(CommutSelectKind kind, CInsertCommutDialog& owner) = nullptr;
};
// The calls in force; without the catalogue selection every selection ends as cancelled.
const CommutSelectionServices& GetCommutSelectionServices();
CommutSelectionServices SetCommutSelectionServices(const CommutSelectionServices& services);
