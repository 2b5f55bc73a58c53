#include "shell/SmallDialogs.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/ShellResources.h"

// ---------------------------------------------------------------------------------------------

CRejimeDialog::CRejimeDialog(CWnd* pParent) : CDialog(IDD_REJIME, pParent) {}

void CRejimeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REJIME1, m_Rejime1Button);
    DDX_Control(pDX, IDC_REJIME2, m_Rejime2Button);
}

BOOL CRejimeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    m_Rejime1Button.SetWindowText(m_strRejime1);
    m_Rejime2Button.SetWindowText(m_strRejime2);
    if (m_bRejime1)
        m_Rejime1Button.SetCheck(BST_CHECKED);
    else if (m_bRejime2)
        m_Rejime2Button.SetCheck(BST_CHECKED);
    return TRUE;
}

void CRejimeDialog::OnOK()
{
    bool first = m_Rejime1Button.GetCheck() == BST_CHECKED;
    bool second = m_Rejime2Button.GetCheck() == BST_CHECKED;
    if (!first && !second) {
        AfxMessageBox(m_strNoChoiceMessage, MB_OK);
        return;
    }
    m_bRejime1 = first;
    m_bRejime2 = !first;
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------------------------

CMessage1Dialog::CMessage1Dialog(CWnd* pParent) : CDialog(IDD_MESSAGE1, pParent) {}

void CMessage1Dialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MESSAGE_CHECK, m_nNotShowAgain);
    DDX_Text(pDX, IDC_MESSAGE_TEXT, m_strMessage);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMessage2Dialog, CDialog)
    ON_BN_CLICKED(IDC_THIRD_BUTTON, &CMessage2Dialog::OnButton3)
END_MESSAGE_MAP()

CMessage2Dialog::CMessage2Dialog(CWnd* pParent) : CDialog(IDD_MESSAGE2, pParent) {}

void CMessage2Dialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_Button1);
    DDX_Control(pDX, IDCANCEL, m_Button2);
    DDX_Control(pDX, IDC_THIRD_BUTTON, m_Button3);
    DDX_Text(pDX, IDC_MESSAGE_TEXT, m_strMessage);
}

BOOL CMessage2Dialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Button1.SetWindowText(m_strButton1);
    m_Button2.SetWindowText(m_strButton2);
    m_Button3.SetWindowText(m_strButton3);
    if (m_nHideButton3)
        m_Button3.ShowWindow(SW_HIDE);
    return TRUE;
}

void CMessage2Dialog::OnButton3()
{
    EndDialog(3);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditListCtrlMenuDialog, CDialog)
    ON_LBN_SELCHANGE(IDC_MENU_LIST, &CEditListCtrlMenuDialog::OnSelChangeList)
END_MESSAGE_MAP()

CEditListCtrlMenuDialog::CEditListCtrlMenuDialog(CWnd* pParent)
    : CDialog(IDD_EDITLISTCTRL_MENU, pParent),
      m_strOperations{L"Добавить выше", L"Добавить ниже", L"Удалить",      L"Вырезать",
                      L"Копировать",    L"Заменить",      L"Вставить",     L"Строка вверх",
                      L"Строка вниз",   L"Строка в начало", L"Строка в конец"}
{
}

void CEditListCtrlMenuDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MENU_LIST, m_OperationsList);
}

BOOL CEditListCtrlMenuDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const CString& name : m_strOperations)
        m_OperationsList.AddString(name);
    return TRUE;
}

void CEditListCtrlMenuDialog::OnSelChangeList()
{
    int i = m_OperationsList.GetCurSel();
    if (i < 0)
        return;
    m_OperationsList.GetText(i, m_strOperation);
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------------------------

CPathDialog::CPathDialog(CWnd* pParent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_SHOWHELP,
                  nullptr, pParent, 0, TRUE),
      m_pParent(pParent)
{
}

INT_PTR CPathDialog::DoModal()
{
    // A choice the browser cannot name as a file-system folder comes back empty: Cancel.
    CString chosen;
    if (!KvBrowseForFolder(m_pParent, m_strInitialFolder, L"", chosen))
        return IDCANCEL;
    m_strFolderPath = chosen;
    return IDOK;
}

// ---------------------------------------------------------------------------------------------

bool AskYesNo(const CString& question) { return AfxMessageBox(question, MB_YESNO) == IDYES; }
