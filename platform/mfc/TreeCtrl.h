#pragma once
// The framework offers here: CTreeCtrl, the tree view of items with texts, data, children and one
// selected item.
// Our stand-in: the items live in the tree's window record; HTREEITEM is the item's address.
// Selection changes send TVN_SELCHANGING (a non-zero answer keeps the old one) and TVN_SELCHANGED.

#include "platform/mfc/Controls.h"

class CImageList;

class CTreeCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    UINT GetCount() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);   // from code: TVC_UNKNOWN
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem) { return hItem != nullptr; }
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // What the user's acts do: a click on the item shown at a place (0 the first, counting the
    // visible and the collapsed ones alike) selects it, then the click code goes to the parent;
    // a key sends TVN_KEYDOWN, then Up/Down/Home/End move the selection. False when there is no item.
    bool KvClickItem(int index, UINT code);
    void KvKey(WORD vkey);
};
