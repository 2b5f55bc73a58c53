#pragma once
// The framework offers here: CCmdTarget and CWnd, C++ objects attached to the windows of the screen,
// with message maps, child controls, texts, states, rectangles and focus.
// Our stand-in: windows without a screen. A window (its HWND) is a record of class, id, style, text,
// states, rectangle, parent, children and the control's data; the C++ classes are thin wrappers over
// it as in the framework, so a control reached through GetDlgItem and a cast works. Messages are
// dispatched synchronously through the maps; posted messages wait for the modal loop, which delivers
// them after each act of the user. Coordinates are pixels; dialog units equal pixels here.

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

#include <memory>

class CDataExchange;
class CScrollBar;
struct KvWindow;

class CCmdTarget : public CObject
{
public:
    // Routes a command (WM_COMMAND code and id) through this object's map; TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Finds the first entry of the map chain for a message, code and id.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, UINT nCode, UINT nID) const;
    friend class CWnd;
};

// The state of a menu item or button during the update of its command (ON_UPDATE_COMMAND_UI).
class CCmdUI
{
public:
    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    CString m_strText;
    BOOL m_bTextSet = FALSE;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn; }
    virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
    virtual void SetText(LPCTSTR lpszText) { m_strText = lpszText; m_bTextSet = TRUE; }
};

class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;   // destroys a window this object created; detaches one it only subclassed
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }   // NOLINT: implicit as in the framework
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The C++ object of a window: the attached one, else a wrapper owned by the window.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    HWND UnsubclassWindow();
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Creation and destruction
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();

    // Family
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return GetParent(); }
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    BOOL IsChild(const CWnd* pWnd) const;
    CString GetClassName() const;   // the stand-in's own accessor: the window class

    // Text
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;

    // Buttons
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);

    // States and styles
    BOOL EnableWindow(BOOL bEnable = TRUE);   // returns whether it was disabled before
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);            // returns whether it was visible before
    BOOL IsWindowVisible() const;             // visible itself and all its parents
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void Invalidate(BOOL bErase = TRUE);      // a WM_PAINT is posted, once
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();                      // a pending WM_PAINT is sent now
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr, UINT flags = 0);
    void SetRedraw(BOOL bRedraw = TRUE);
    void SetFont(void* pFont, BOOL bRedraw = TRUE);
    void* GetFont() const;

    // Rectangles: a window's rectangle is kept relative to its parent's client area; the screen is
    // the coordinate space of windows without a parent. Windows have no frame, so the client area
    // is the whole window.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;  // screen coordinates
    void GetClientRect(LPRECT lpRect) const;  // (0, 0, width, height)
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr) { (void)pAlternateOwner; }

    // Focus: WM_KILLFOCUS and WM_SETFOCUS to the windows, and the controls' own notifications
    // (EN_KILLFOCUS, EN_SETFOCUS, ...) to their parents.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void GotoDlgCtrl(CWnd* pWndCtrl) { if (pWndCtrl) pWndCtrl->SetFocus(); }
    void NextDlgCtrl() const;

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Data exchange between the controls and the members (CDataExchange); FALSE when it failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Dispatch, as the framework's window procedure does it.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();   // the default processing of the message being handled
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}
    virtual BOOL PreTranslateMessage(void* pMsg) { (void)pMsg; return FALSE; }

    // Default handlers of the ON_WM_ entries: each does the default processing.
    void OnPaint() { Default(); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnTimer(UINT_PTR nIDEvent) { (void)nIDEvent; Default(); }
    void OnSize(UINT nType, int cx, int cy) { (void)nType; (void)cx; (void)cy; Default(); }
    void OnWindowPosChanging(WINDOWPOS* lpwndpos) { (void)lpwndpos; Default(); }
    void OnWindowPosChanged(WINDOWPOS* lpwndpos) { (void)lpwndpos; Default(); }
    void OnSysCommand(UINT nID, LPARAM lParam) { (void)nID; (void)lParam; Default(); }
    HICON OnQueryDragIcon() { return reinterpret_cast<HICON>(Default()); }
    void OnSetFocus(CWnd* pOldWnd) { (void)pOldWnd; Default(); }
    void OnKillFocus(CWnd* pNewWnd) { (void)pNewWnd; Default(); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; Default(); }
    void OnContextMenu(CWnd* pWnd, CPoint pos) { (void)pWnd; (void)pos; Default(); }
    void OnLButtonDown(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnLButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnLButtonDblClk(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnRButtonDown(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnRButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { (void)nSBCode; (void)nPos; (void)pScrollBar; Default(); }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { (void)nSBCode; (void)nPos; (void)pScrollBar; Default(); }
    void OnShowWindow(BOOL bShow, UINT nStatus) { (void)bShow; (void)nStatus; Default(); }

    // The stand-in's own: the window record behind an HWND (nullptr when it is not a live window).
    static KvWindow* KvWindowOf(HWND hWnd);
    KvWindow& Win() const;   // this object's window; throws std::logic_error when it has none

    DECLARE_DYNAMIC(CWnd)

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

    // Calls the entry for a message found in the map; FALSE when there is none.
    BOOL CallEntry(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

private:
    bool m_bCreatedHere = false;
};

class CScrollBar : public CWnd
{
};

// Windows API forms over the window records.
BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetParent(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
HWND GetFocus();
HWND SetFocus(HWND hWnd);

// Delivers the posted messages waiting in the queue (the modal loop calls it between acts).
void KvPumpMessages();
