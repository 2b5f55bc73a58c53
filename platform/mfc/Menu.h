#pragma once
// The framework offers here: CMenu, menus and pop-up menus of commands shown at the cursor.
// Our stand-in: a menu is a list of items in memory; TrackPopupMenu hands the pop-up to the current
// user as a small form "menu" (each enabled command a button with its id and text), answered as
//   :dialog menu / click <command id> / :end     (or `close` to dismiss it).
// The chosen command is returned (TPM_RETURNCMD) or posted to the owner as WM_COMMAND.

#include "platform/mfc/Wnd.h"

#include <memory>
#include <vector>

class CMenu
{
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }   // NOLINT: implicit as in the framework
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return DeleteMenu(nPosition, nFlags); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);   // returns the previous state, or -1
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;                       // -1 for a sub-menu, 0 for a separator
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    struct Item;
    struct Menu;
    Item* Locate(UINT nItem, UINT nFlags) const;
    Menu* Data() const;
};
