/*
 * Keeps menus as heap records of items and lets the current user pick a command from one. The
 * handle in a CMenu is really a pointer to its record, which CreateMenu allocates and DestroyMenu
 * or the destructor frees, so the other calls fail or find nothing until a menu is created. Locate
 * turns a position or a command id into an item, and the calls that read or change a single item
 * build on it. TrackPopupMenu copies the plain commands into a form, runs it, and then returns or
 * posts the chosen id.
 */
#include "platform/mfc/Menu.h"

#include "platform/user/User.h"

#include <algorithm>

// The popup pointer is set only for sub-menu items, whose id stays 0. Owning it makes an item
// move-only, and destroying the item destroys the whole sub-menu below it.
struct CMenu::Item
{
    UINT flags = 0;
    UINT id = 0;
    std::wstring text;
    std::unique_ptr<CMenu> popup;
};

struct CMenu::Menu
{
    std::vector<Item> items;
};

namespace {

// The pop-up as the user sees it, until a command is chosen or the menu is dismissed.
class MenuForm : public UserForm
{
public:
    std::vector<UserControl> items;
    // 0 means that nothing was chosen, and TrackPopupMenu relies on this after the form closes.
    UINT chosen = 0;
    bool open = true;

    int DialogId() const override { return 0; }
    std::wstring DialogName() const override { return L"menu"; }
    std::wstring Caption() const override { return L"menu"; }
    std::vector<UserControl> Controls() const override { return items; }
    bool IsOpen() const override { return open; }
    UserActResult Act(const UserAct& act) override
    {
        if (act.kind == UserActKind::Close) {
            open = false;
            return UserActResult::Accept();
        }
        auto it = std::find_if(items.begin(), items.end(), [&](const UserControl& c) { return c.id == act.id; });
        if (it == items.end())
            return UserActResult::Refuse(L"в меню нет команды " + std::to_wstring(act.id));
        // Expectations are answered before the click and enabled checks, so a disabled command can
        // still be examined.
        if (act.kind == UserActKind::Expect)
            return UserExpect(*it, act);
        if (act.kind != UserActKind::Click)
            return UserActResult::Refuse(L"меню отвечают click или close");
        // A refusal leaves the menu open with nothing chosen, so another act can follow.
        if (!it->enabled)
            return UserActResult::Refuse(L"команда недоступна");
        chosen = static_cast<UINT>(act.id);
        open = false;
        return UserActResult::Accept();
    }
};

} // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu::Menu* CMenu::Data() const
{
    return reinterpret_cast<Menu*>(m_hMenu);
}

CMenu* CMenu::FromHandle(HMENU)
{
    return nullptr;   // menus are reached through their CMenu objects only
}

BOOL CMenu::CreateMenu()
{
    // A second call must not replace the pointer, as the first record would then never be freed.
    if (m_hMenu)
        return FALSE;
    m_hMenu = reinterpret_cast<HMENU>(new Menu);
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    delete Data();
    m_hMenu = nullptr;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    // As an unsigned position, -1 is 4294967295, which is not below the item count, so InsertMenu
    // falls through to the end.
    return InsertMenu(static_cast<UINT>(-1), nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    Menu* m = Data();
    if (!m)
        return FALSE;
    Item item;
    // The position flag describes this call rather than the item, so it is kept out of what
    // GetMenuState later returns.
    item.flags = nFlags & ~static_cast<UINT>(MF_BYPOSITION);
    // For a pop-up, nIDNewItem is read as the address of a CMenu, not as an HMENU. The record
    // moves into a new CMenu owned by the item, and the caller's object is left without a handle
    // so that its destructor does not free the record too. From then on the sub-menu is reached
    // through GetSubMenu.
    if (nFlags & MF_POPUP) {
        // The sub-menu passes to this menu, which destroys it.
        auto* sub = reinterpret_cast<CMenu*>(nIDNewItem);
        item.popup = std::make_unique<CMenu>();
        if (sub) {
            item.popup->m_hMenu = sub->m_hMenu;
            sub->m_hMenu = nullptr;
        }
    } else {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    item.text = (nFlags & MF_SEPARATOR) || !lpszNewItem ? L"" : lpszNewItem;
    // The end is the default place. With 3 items, position 1 inserts before the second item, while
    // position 7 or an unknown command id appends at index 3.
    std::size_t at = m->items.size();
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < at)
            at = nPosition;
    } else if (Item* before = Locate(nPosition, MF_BYCOMMAND)) {
        at = static_cast<std::size_t>(before - m->items.data());
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

CMenu::Item* CMenu::Locate(UINT nItem, UINT nFlags) const
{
    Menu* m = Data();
    if (!m)
        return nullptr;
    // Positions count this menu's own items, separators and sub-menus included.
    if (nFlags & MF_BYPOSITION)
        return nItem < m->items.size() ? &m->items[nItem] : nullptr;
    // A command id is searched depth first through the sub-menus, and the first match wins.
    // Separators and sub-menu entries never match by id themselves.
    for (auto& item : m->items) {
        if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == nItem)
            return &item;
        if (item.popup)
            if (Item* found = item.popup->Locate(nItem, nFlags))
                return found;
    }
    return nullptr;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    Menu* m = Data();
    Item* item = Locate(nPosition, nFlags);
    if (!m || !item)
        return FALSE;
    // Erasing needs an iterator, so the item is found again by its address.
    for (auto it = m->items.begin(); it != m->items.end(); ++it)
        if (&*it == item) {
            m->items.erase(it);
            return TRUE;
        }
    return FALSE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // The one argument carries both the new state and the choice between position and command id,
    // so it is passed on as the lookup flags.
    Item* item = Locate(nIDEnableItem, nEnable);
    if (!item)
        return static_cast<UINT>(-1);
    UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    // Only the two state bits are replaced. An item that is checked and grayed, given MF_ENABLED,
    // returns MF_GRAYED and stays checked.
    item->flags = (item->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    Item* item = Locate(nIDCheckItem, nCheck);
    if (!item)
        return static_cast<UINT>(-1);
    UINT old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~static_cast<UINT>(MF_CHECKED)) | (nCheck & MF_CHECKED);
    return old;
}

int CMenu::GetMenuItemCount() const
{
    Menu* m = Data();
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    // A negative position becomes a huge unsigned one and so finds no item, which gives 0.
    Item* item = Locate(static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!item)
        return 0;
    return item->popup ? static_cast<UINT>(-1) : item->id;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    Item* item = Locate(nID, nFlags);
    return item ? item->flags : static_cast<UINT>(-1);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    Item* item = Locate(nIDItem, nFlags);
    rString = item ? item->text.c_str() : L"";
    return rString.GetLength();
}

// The result still belongs to this menu and dies with its item, so callers must not delete it.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    Item* item = Locate(static_cast<UINT>(nPos), MF_BYPOSITION);
    return item && item->popup ? item->popup.get() : nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    Menu* m = Data();
    if (!m)
        return FALSE;
    SetCursorPos(x, y);
    MenuForm form;
    for (const auto& item : m->items) {
        if ((item.flags & MF_SEPARATOR) || item.popup)
            continue;
        UserControl c;
        c.id = static_cast<int>(item.id);
        c.kind = UserControlKind::Button;
        c.label = item.text;
        c.checked = (item.flags & MF_CHECKED) != 0;
        // Either flag alone makes the command unavailable; it is still listed, but a click on it
        // is refused.
        c.enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        form.items.push_back(std::move(c));
    }
    KvCurrentUser().RunDialog(form);
    // Here the caller gets the id itself, or 0 when the menu was dismissed, and nothing is posted.
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(form.chosen);
    // The id travels in the low word of the message. After a dismissal nothing is posted, yet the
    // call still returns TRUE.
    if (form.chosen && pWnd && !(nFlags & TPM_NONOTIFY))
        pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(form.chosen, 0), 0);
    return TRUE;
}
