// The object FromHandle hands out for a window no C++ object is attached to: one of the class its window
// class names, so that a caller treating a control as a CButton or a CListCtrl holds a real one.
#include "platform/mfc/ControlWrappers.h"

#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/WndState.h"

std::unique_ptr<CWnd> KvMakeWrapper(const KvWindow& w)
{
    if (w.IsClass(WC_BUTTON)) return std::make_unique<CButton>();
    if (w.IsClass(WC_EDIT)) return std::make_unique<CEdit>();
    if (w.IsClass(WC_STATIC)) return std::make_unique<CStatic>();
    if (w.IsClass(WC_COMBOBOX)) return std::make_unique<CComboBox>();
    if (w.IsClass(WC_LISTBOX)) return std::make_unique<CListBox>();
    if (w.IsClass(WC_LISTVIEW)) return std::make_unique<CListCtrl>();
    if (w.IsClass(WC_TREEVIEW)) return std::make_unique<CTreeCtrl>();
    if (w.IsClass(WC_TABCONTROL)) return std::make_unique<CTabCtrl>();
    if (w.IsClass(UPDOWN_CLASS)) return std::make_unique<CSpinButtonCtrl>();
    if (w.IsClass(TRACKBAR_CLASS)) return std::make_unique<CSliderCtrl>();
    if (w.IsClass(PROGRESS_CLASS)) return std::make_unique<CProgressCtrl>();
    return std::make_unique<CWnd>();
}
