#pragma once
// The small shared dialogs: a choice between two modes, a message with a "do not show again" check
// box, a question with up to three caller-labelled answers, the pop-up list of row operations of
// editable lists, and the folder picker. Each lives on its caller's stack, is filled through its
// public members before DoModal and read after it; the caller makes the module's resources current.
// And the one yes/no question of the module's commands.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/FileDialog.h"

// Two options (radio buttons 1686 and 1687); OK with neither on shows the no-choice message and
// stays open. Cancel keeps the flags as they came in.
class CRejimeDialog : public CDialog
{
public:
    explicit CRejimeDialog(CWnd* pParent = nullptr);

    CButton m_Rejime1Button;
    CButton m_Rejime2Button;
    bool m_bRejime1 = false;
    bool m_bRejime2 = false;
    CString m_strRejime1;
    CString m_strRejime2;
    CString m_strCaption;
    CString m_strNoChoiceMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// A message (static 537) and the check box 536 "не выводить сообщение в дальнейшем".
class CMessage1Dialog : public CDialog
{
public:
    explicit CMessage1Dialog(CWnd* pParent = nullptr);

    int m_nNotShowAgain = 0;
    CString m_strMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// A question with three buttons: 1 ends with IDOK, 2 (and the close box) with IDCANCEL, 1653 with 3.
class CMessage2Dialog : public CDialog
{
public:
    explicit CMessage2Dialog(CWnd* pParent = nullptr);

    CButton m_Button1;
    CButton m_Button2;
    CButton m_Button3;
    CString m_strMessage;
    CString m_strButton1;
    CString m_strButton2;
    CString m_strButton3;
    int m_nHideButton3 = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnButton3();
    DECLARE_MESSAGE_MAP()
};

// The row operations of an editable list in a sorted list box; the first selection closes it with
// IDOK and the chosen text.
class CEditListCtrlMenuDialog : public CDialog
{
public:
    explicit CEditListCtrlMenuDialog(CWnd* pParent = nullptr);

    CListBox m_OperationsList;
    CString m_strOperation;
    CString m_strOperations[11];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSelChangeList();
    DECLARE_MESSAGE_MAP()
};

// The folder picker: the shell's folder browser from the initial folder; IDOK with the chosen one.
class CPathDialog : public CFileDialog
{
public:
    explicit CPathDialog(CWnd* pParent);

    CString m_strInitialFolder;
    CString m_strFolderPath;

    INT_PTR DoModal() override;
    CString GetFolderPath() const { return m_strFolderPath; }

private:
    CWnd* m_pParent;
};

// A question in a message box with the buttons Yes and No; true on Yes.
bool AskYesNo(const CString& question);
