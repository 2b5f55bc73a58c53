/*
 * Keeps a tree control's items as nodes owned by their parents, under a hidden root in the
 * window's state, and hands out node addresses as item handles. A handle passed in is looked up by
 * walking the tree and comparing addresses, so an unknown one is reported as not found without
 * being read through. Selection changes by call, mouse or keyboard meet in one helper that asks
 * the parent first and then reports the change, while deletions clear the selection without a
 * notification. Mouse and keyboard input address items by their position in a depth-first list,
 * which includes children of collapsed items.
 */
#include "platform/mfc/TreeCtrl.h"

#include "platform/mfc/WndState.h"

#include <algorithm>

namespace {

KvTreeNode* Node(HTREEITEM h)
{
    return reinterpret_cast<KvTreeNode*>(h);
}

HTREEITEM Handle(KvTreeNode* n)
{
    return reinterpret_cast<HTREEITEM>(n);
}

// The node of a handle, when it belongs to this tree.
KvTreeNode* Find(KvTreeNode& node, HTREEITEM h)
{
    // The starting node itself is not tested, so a search from the hidden root yields nullptr for
    // TVI_ROOT and for null; callers that accept those values handle them beforehand.
    for (auto& c : node.children) {
        if (Handle(c.get()) == h)
            return c.get();
        if (KvTreeNode* found = Find(*c, h))
            return found;
    }
    return nullptr;
}

// Appends the descendants in pre-order, each parent before its children, and leaves out the
// starting node. For A with child A1, followed by B, the positions are A=0, A1=1, B=2.
void Flatten(KvTreeNode& node, std::vector<KvTreeNode*>& out)
{
    for (auto& c : node.children) {
        out.push_back(c.get());
        Flatten(*c, out);
    }
}

bool Contains(KvTreeNode& node, KvTreeNode* target)
{
    if (&node == target)
        return true;
    for (auto& c : node.children)
        if (Contains(*c, target))
            return true;
    return false;
}

// Returns the number of children when the child is absent, which callers use as the "not found"
// value.
std::size_t IndexIn(const KvTreeNode& parent, const KvTreeNode* child)
{
    for (std::size_t i = 0; i < parent.children.size(); ++i)
        if (parent.children[i].get() == child)
            return i;
    return parent.children.size();
}

// Moves the selection; a null node clears it. Returns false only when the handler of
// TVN_SELCHANGING answers nonzero, which leaves the old selection in place.
bool Select(KvWindow& w, KvTreeNode* node, UINT action)
{
    // Choosing the current item again counts as success and sends no notifications.
    if (w.treeSelected == node)
        return true;
    NMTREEVIEW nm{};
    nm.action = action;
    nm.itemOld.hItem = Handle(w.treeSelected);
    nm.itemOld.lParam = w.treeSelected ? w.treeSelected->data : 0;
    nm.itemNew.hItem = Handle(node);
    nm.itemNew.lParam = node ? node->data : 0;
    if (KvNotify(w, nm.hdr, TVN_SELCHANGING))
        return false;
    w.treeSelected = node;
    KvNotify(w, nm.hdr, TVN_SELCHANGED);
    return true;
}

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, L"", dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(lpszItem, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    KvWindow& w = Win();
    // A null parent means top level, just like TVI_ROOT; an unknown parent makes the insertion
    // fail.
    KvTreeNode* parent = hParent == TVI_ROOT || !hParent ? &w.treeRoot : Find(w.treeRoot, hParent);
    if (!parent)
        return nullptr;
    auto node = std::make_unique<KvTreeNode>();
    node->text = lpszItem ? lpszItem : L"";
    node->image = nImage;
    node->selectedImage = nSelectedImage;
    node->parent = parent;
    auto& list = parent->children;
    std::size_t at = list.size();
    if (hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (hInsertAfter == TVI_SORT) {
        // Stops at the first sibling that sorts after the new text, so the siblings must already
        // be in order. Equal texts keep insertion order: "b" added to "A", "B", "C" goes to index
        // 2.
        at = 0;
        while (at < list.size() && CString(list[at]->text).CollateNoCase(node->text.c_str()) <= 0)
            ++at;
    } else if (hInsertAfter != TVI_LAST) {
        // The new item goes right behind the given sibling. A handle that is not a child of this
        // parent, null included, puts it at the end.
        std::size_t i = IndexIn(*parent, Node(hInsertAfter));
        at = i < list.size() ? i + 1 : list.size();
    }
    // The raw address is taken before the move empties the pointer; it stays valid as a handle
    // when the list reallocates, because the nodes live on the heap.
    KvTreeNode* raw = node.get();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    return Handle(raw);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    KvWindow& w = Win();
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    KvTreeNode* node = Find(w.treeRoot, hItem);
    if (!node)
        return FALSE;
    // Must run before the erase, which destroys the node with its whole subtree; a selection
    // anywhere inside it would be left dangling.
    if (w.treeSelected && Contains(*node, w.treeSelected))
        w.treeSelected = nullptr;
    auto& list = node->parent->children;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(IndexIn(*node->parent, node)));
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    Win().treeRoot.children.clear();
    Win().treeSelected = nullptr;
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    return n ? CString(n->text.c_str()) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    if (!n)
        return FALSE;
    n->text = lpszItem ? lpszItem : L"";
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    // Zero can mean an unknown handle as well as stored data of zero.
    return n ? static_cast<DWORD_PTR>(n->data) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    if (!n)
        return FALSE;
    n->data = static_cast<LPARAM>(dwData);
    return TRUE;
}

// Counts items at all depths, walking the whole tree on each call.
UINT CTreeCtrl::GetCount() const
{
    std::vector<KvTreeNode*> all;
    Flatten(Win().treeRoot, all);
    return static_cast<UINT>(all.size());
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    auto& roots = Win().treeRoot.children;
    return roots.empty() ? nullptr : Handle(roots.front().get());
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    // Null and TVI_ROOT ask for the first top-level item, whereas the sibling and parent queries
    // return null for them.
    KvTreeNode* n = hItem == TVI_ROOT || !hItem ? &Win().treeRoot : Find(Win().treeRoot, hItem);
    return n && !n->children.empty() ? Handle(n->children.front().get()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    if (!n)
        return nullptr;
    std::size_t i = IndexIn(*n->parent, n);
    return i + 1 < n->parent->children.size() ? Handle(n->parent->children[i + 1].get()) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    if (!n)
        return nullptr;
    std::size_t i = IndexIn(*n->parent, n);
    return i > 0 ? Handle(n->parent->children[i - 1].get()) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    // The hidden root is never exposed: a top-level item reports no parent.
    return n && n->parent != &Win().treeRoot ? Handle(n->parent) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
    }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    return n && !n->children.empty();
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return Handle(Win().treeSelected);
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    KvWindow& w = Win();
    KvTreeNode* n = hItem ? Find(w.treeRoot, hItem) : nullptr;
    // Null is a valid request to clear the selection; only a non-null handle that is not found
    // fails.
    if (hItem && !n)
        return FALSE;
    return Select(w, n, TVC_UNKNOWN);
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    KvTreeNode* n = Find(Win().treeRoot, hItem);
    if (!n)
        return FALSE;
    // Codes other than TVE_EXPAND and TVE_COLLAPSE flip the current state.
    n->expanded = nCode == TVE_EXPAND ? true : nCode == TVE_COLLAPSE ? false : !n->expanded;
    return TRUE;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // The type indexes the array directly, so it is limited to 0 to 2. Only the pointer is stored,
    // and the previous one goes back to the caller.
    if (nImageListType < 0 || nImageListType > 2)
        return nullptr;
    auto* old = static_cast<CImageList*>(Win().imageLists[nImageListType]);
    Win().imageLists[nImageListType] = pImageList;
    return old;
}

bool CTreeCtrl::KvClickItem(int index, UINT code)
{
    KvWindow& w = Win();
    std::vector<KvTreeNode*> all;
    Flatten(w.treeRoot, all);
    if (index < 0 || static_cast<std::size_t>(index) >= all.size())
        return false;
    SetFocus();
    Select(w, all[static_cast<std::size_t>(index)], TVC_BYMOUSE);
    // Handlers run during the selection change may destroy the window, so the click is reported
    // only if it still exists. A refused selection does not stop that report.
    if (!IsWindow(m_hWnd))
        return true;
    NMHDR h{};
    KvNotify(w, h, code);
    return true;
}

void CTreeCtrl::KvKey(WORD vkey)
{
    KvWindow& w = Win();
    struct
    {
        NMHDR hdr;
        WORD wVKey;
        UINT flags;
    } nm{};
    nm.wVKey = vkey;
    KvNotify(w, nm.hdr, TVN_KEYDOWN);
    if (!IsWindow(m_hWnd))
        return;
    // The list is built after TVN_KEYDOWN, so it reflects items the handler added or removed.
    std::vector<KvTreeNode*> all;
    Flatten(w.treeRoot, all);
    if (all.empty())
        return;
    auto at = std::find(all.begin(), all.end(), w.treeSelected);
    // With no selection the position is -1, so Down gives 0 and Up gives max(0, -2) = 0: both pick
    // the first item. At the ends the position stays put, and reselecting the same item sends
    // nothing.
    std::ptrdiff_t i = at == all.end() ? -1 : at - all.begin();
    std::ptrdiff_t last = static_cast<std::ptrdiff_t>(all.size()) - 1;
    switch (vkey) {
    case VK_UP: i = std::max<std::ptrdiff_t>(0, i - 1); break;
    case VK_DOWN: i = std::min(last, i + 1); break;
    case VK_HOME: i = 0; break;
    case VK_END: i = last; break;
    default: return;
    }
    Select(w, all[static_cast<std::size_t>(i)], TVC_BYKEYBOARD);
}
