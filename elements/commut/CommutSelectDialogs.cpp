#include "elements/commut/CommutSelectDialogs.h"

#include "platform/win/WinUser.h"

CCommutCommonSelectDialog::CCommutCommonSelectDialog(UINT nIDTemplate, CWnd* pParent)
    : CSchemeElemSelectDialog(nIDTemplate, pParent) {}

CContactorSelectDialog::CContactorSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_CONTACTOR_SELECT, pParent), m_Set(nullptr) {}

CElInstallSwitchSelectDialog::CElInstallSwitchSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_EL_INSTALL_SWITCH_SELECT, pParent), m_Set(nullptr) {}

CFuzelinkSelectDialog::CFuzelinkSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_FUZELINK_SELECT, pParent), m_Set(nullptr) {}

CRelaySelectDialog::CRelaySelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_RELAY_SELECT, pParent), m_Set(nullptr) {}

const int CSwitchSelectDialog::kPropertyIDs[kPropertyCount] = {1732, 1733, 1734, 1735, 1736, 1739, 1740};

CSwitchSelectDialog::CSwitchSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_SWITCH_SELECT, pParent), m_Set(nullptr) {}

CVDTSelectDialog::CVDTSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_VDT_SELECT, pParent), m_Set(nullptr) {}

namespace {
INT_PTR NoSelection(CommutSelectKind, CInsertCommutDialog&) { return IDCANCEL; }
CommutSelectionServices g_services{NoSelection};
}  // namespace

const CommutSelectionServices& GetCommutSelectionServices() { return g_services; }

CommutSelectionServices SetCommutSelectionServices(const CommutSelectionServices& services) {
  CommutSelectionServices old = g_services;
  if (services.RunSelection) g_services.RunSelection = services.RunSelection;
  return old;
}
