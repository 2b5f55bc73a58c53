/*
 * Constructs the selection dialogs of four device kinds, each handing its template to the common
 * base and leaving its recordset without a database until OpenCommutCatalog assigns one.
 */
#include "elements/commutcatalogue/CommutKindDialogs.h"

CContactorSelectDialog::CContactorSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_CONTACTOR_SELECT, pParent), m_Set(nullptr) {}

CFuzelinkSelectDialog::CFuzelinkSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_FUZELINK_SELECT, pParent), m_Set(nullptr) {}

CRelaySelectDialog::CRelaySelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_RELAY_SELECT, pParent), m_Set(nullptr) {}

CVDTSelectDialog::CVDTSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_VDT_SELECT, pParent), m_Set(nullptr) {}
