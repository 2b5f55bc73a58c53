#pragma once
// The framework offers here: CDialog, a window made from a dialog template whose modal run lasts
// until EndDialog, with OnInitDialog, OnOK, OnCancel and data exchange.
// Our stand-in: DoModal makes the window and its controls from the template of the current resource
// module (-1 when there is none), sends WM_INITDIALOG and hands the dialog to the current user as a
// UserForm. Each act of the user is applied as a real control would take it, with its notifications
// through the message maps; posted messages are delivered after each act; the run ends at
// EndDialog. A dialog object without a window is a plain data holder: constructing one does nothing
// else. Modeless dialogs (Create) get their window but no user acts.
//
// The acts of a :dialog block (platform/user SCRIPTS-style), and what each sends:
//   set ID "text"      edit: focus (EN_SETFOCUS), the text (EN_UPDATE, EN_CHANGE), focus leaves
//                      (EN_KILLFOCUS); an editable combo the same with CBN_ codes. Refused on a
//                      read-only edit, a drop-down list, or non-digits in an ES_NUMBER edit.
//   check/uncheck ID   a click on a check box until it shows the state (BN_CLICKED each time); check
//                      on a radio button clicks it (the automatic group follows); uncheck of a radio
//                      button is refused (another one of its group is checked instead).
//   choose ID "t"|#n   combo: CBN_SELCHANGE, CBN_SELENDOK; list box: selection (a multiple-selection
//                      list toggles the entry) and LBN_SELCHANGE when it notifies; tab: as `tab`.
//                      The text is compared whole, exactly first, then without case.
//   rows ID r...       list control: those rows selected, others not (LVN_ITEMCHANGED), focus on the
//                      first, NM_CLICK (one row only in a single-selection list); a multiple-selection
//                      list box: those entries, LBN_SELCHANGE.
//   cell ID R C "t"    list control with label editing: a click on the cell (selection, NM_CLICK, the
//                      cursor on the cell), LVN_BEGINLABELEDIT, the text typed into the label editor,
//                      Enter (LVN_ENDLABELEDIT with the text); with :esc instead, the end has no text.
//   key ID k           list control: LVN_KEYDOWN, then Up/Down/Home/End move the focus and selection;
//                      list box: the selection moves (LBN_SELCHANGE).
//   dblclick ID R      list control: NM_CLICK, NM_DBLCLK; list box: selection, LBN_DBLCLK.
//   rclick ID R        list control: the row selected (unless it is), NM_RCLICK, then WM_CONTEXTMENU
//                      to the dialog when NM_RCLICK was not answered. A pop-up menu opened by the
//                      handler (CMenu::TrackPopupMenu) is a nested form "menu": answer it with
//                      `:dialog menu`, `click <command id>` (or `close` to dismiss it), `:end`.
//   tab ID n           tab control: TCN_SELCHANGING (a non-zero answer keeps the page), TCN_SELCHANGE.
//   click ID           button: BN_CLICKED (automatic check boxes and radio buttons change first);
//                      1 and 2 without such a button are Enter and Esc (IDOK, IDCANCEL commands).
//   close              the close box: WM_CLOSE, which a dialog turns into IDCANCEL.
//   expect ID "text"   compares what the control shows (UserShownText).
// Hidden and disabled controls refuse every act but expect.

#include "platform/mfc/Resources.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/User.h"
#include "platform/win/MessageBox.h"

class CDialog : public CWnd, public UserForm
{
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The modal run: the value given to EndDialog, -1 when the template is missing. With nobody to
    // act on it (the user cancels the request) the dialog is cancelled as Esc would.
    virtual INT_PTR DoModal();
    // A modeless dialog: its window and controls, WM_INITDIALOG; FALSE when the template is missing.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();   // exchanges the data into the controls; TRUE: focus to the first control
    virtual void OnOK();           // UpdateData(TRUE), then EndDialog(IDOK); stays open when it fails
    virtual void OnCancel();       // EndDialog(IDCANCEL)

    void SetDefID(UINT nID) { m_nDefID = nID; }
    DWORD GetDefID() const { return static_cast<DWORD>(MAKELONG(m_nDefID, 0x534B)); }
    BOOL MapDialogRect(LPRECT lpRect) const { (void)lpRect; return TRUE; }   // dialog units are pixels
    void NextDlgCtrl() const { CWnd::NextDlgCtrl(); }

    UINT m_nIDHelp = 0;                      // the template's numeric id
    LPCTSTR m_lpszTemplateName = nullptr;    // MAKEINTRESOURCE(id) or a symbolic name
    CWnd* m_pParentWnd = nullptr;

    // UserForm
    int DialogId() const override;
    std::wstring DialogName() const override;
    std::wstring Caption() const override;
    std::vector<UserControl> Controls() const override;
    std::vector<UserControl> ControlHeads() const override;
    UserActResult Act(const UserAct& act) override;   // exceptions of the handlers pass through
    bool IsOpen() const override { return m_hWnd != nullptr && !m_bEnded; }

    int KvModalResult() const { return m_nModalResult; }   // the stand-in's own accessor

    DECLARE_DYNAMIC(CDialog)

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Makes the window and its controls from the template; FALSE when the template is missing. A
    // child window (a property page) is made inside its parent, else the parent is only the owner.
    BOOL CreateFromTemplate(CWnd* pParentWnd, bool bChild = false);
    const KvDialogTemplate* FindTemplate() const;
    // Shows the made dialog and hands it to the user until it ends; Esc when nobody ends it.
    INT_PTR RunModalLoop();

    // The control as the user sees it; a list control's rows only with rows.
    UserControl Describe(const KvWindow& control, bool rows = true) const;
    std::vector<UserControl> DescribeControls(bool rows) const;
    UserActResult Apply(const UserAct& act);
    friend class CPropertySheet;

    bool m_bEnded = false;
    int m_nModalResult = -1;

private:
    std::wstring m_strTemplateName;
    UINT m_nDefID = IDOK;
};

// The feature-pack dialog class: the same dialog here.
class CDialogEx : public CDialog
{
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) {}
};
