#pragma once
// The window framework's own: the record behind each HWND (what a real window keeps in the system),
// shared by the window, control and dialog sources and their tests. Not for the module's code.

#include "platform/mfc/Resources.h"
#include "platform/mfc/Wnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An entry of a combo box, list box or tab control.
struct KvEntry
{
    std::wstring text;
    DWORD_PTR data = 0;
    bool selected = false;   // list boxes with multiple selection
    int image = -1;
};

struct KvColumn
{
    std::wstring text;
    int fmt = LVCFMT_LEFT;
    int width = 0;
    int subItem = 0;
};

// The texts of a list control's cells: a cell holds its text's number, number 0 being the empty text. A text
// among the last few distinct texts of its column is shared with the cells that have it; any other is stored
// anew (a cell given its own text again keeps it). Texts a cell no longer shows stay until the list is emptied.
class KvCellTexts
{
public:
    KvCellTexts() { Clear(); }
    // The number of a text for a cell of the column, and its length.
    std::uint32_t Intern(const wchar_t* text, std::size_t column, std::size_t& length)
    {
        length = 0;
        if (!*text)
            return 0;
        if (column < recent_.size()) {
            std::array<std::uint32_t, kRecent>& recent = recent_[column];
            if (Holds(recent[0], text, length))
                return recent[0];
            for (std::size_t i = 1; i < kRecent; ++i)
                if (Holds(recent[i], text, length)) {
                    std::swap(recent[i], recent[i - 1]);
                    return recent[i - 1];
                }
        }
        const std::wstring_view added(text);
        length = added.size();
        return Add(added, column);
    }
    // Whether text number n is the text (its length then in length). Cell texts are short: they are compared
    // in place, their length not counted first.
    bool Holds(std::uint32_t n, const wchar_t* text, std::size_t& length) const
    {
        const Span& s = spans_[n];
        const wchar_t* held = chars_.data() + s.offset;
        for (std::size_t i = 0; i < s.length; ++i)
            if (held[i] != text[i])
                return false;
        if (text[s.length] != L'\0')
            return false;
        length = s.length;
        return true;
    }
    std::wstring_view Text(std::uint32_t n) const
    {
        return n < spans_.size() ? std::wstring_view(chars_.data() + spans_[n].offset, spans_[n].length)
                                 : std::wstring_view();
    }
    std::size_t Length(std::uint32_t n) const { return n < spans_.size() ? spans_[n].length : 0; }
    void Clear();

private:
    static constexpr std::size_t kRecent = 4;
    struct Span
    {
        std::size_t offset = 0;
        std::uint32_t length = 0;
    };
    // The text stored anew as the column's latest.
    std::uint32_t Add(std::wstring_view text, std::size_t column);
    std::wstring chars_;      // the texts one after another
    std::vector<Span> spans_; // by number
    // Per column the numbers of its last few distinct texts, the latest asked first (0 where none).
    std::vector<std::array<std::uint32_t, kRecent>> recent_;
};

struct KvRow
{
    std::vector<std::uint32_t> cells;   // one text number per column; the first is the item's label
    LPARAM data = 0;
    UINT state = 0;                    // LVIS_ bits, the check box as state image 1 (off) or 2 (on)
    int image = -1;
};

struct KvTreeNode
{
    std::wstring text;
    LPARAM data = 0;
    int image = 0;
    int selectedImage = 0;
    bool expanded = false;
    KvTreeNode* parent = nullptr;
    std::vector<std::unique_ptr<KvTreeNode>> children;
};

struct KvWindow
{
    std::wstring className;   // as given at creation; compared without case
    int id = 0;
    std::wstring name;        // the symbolic id from the template
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
    RECT rect{0, 0, 0, 0};    // relative to the parent's client area
    KvWindow* parent = nullptr;
    std::vector<std::unique_ptr<KvWindow>> children;   // in creation (tab) order
    CWnd* object = nullptr;                            // the attached C++ object
    std::unique_ptr<CWnd> wrapper;                     // handed out by FromHandle when none is attached
    bool paintPending = false;
    void* picture = nullptr;   // a static's or button's bitmap
    std::unique_ptr<KvBitmapResource> surface;   // what has been drawn on it (Gdi.h)
    std::vector<std::wstring> drawnTexts;

    // Buttons
    int check = BST_UNCHECKED;
    // Edits
    int limit = 0;
    bool modified = false;
    bool readOnly = false;
    // Combo boxes, list boxes, tab controls: entries and the current one
    std::vector<KvEntry> entries;
    int current = -1;
    int topIndex = 0;
    int horizontalExtent = 0;
    // List controls
    std::vector<KvColumn> columns;
    std::vector<KvRow> rows;
    KvCellTexts cellTexts;
    // The length of the longest text of each column's cells while it is known (-1 when not): kept as texts
    // go into empty cells or lengthen one, forgotten when a cell's text shortens or rows and columns go.
    std::vector<std::ptrdiff_t> longestTexts;
    DWORD listExStyle = 0;
    int selectionMark = -1;
    int editItem = -1;            // the item whose label is being edited
    KvWindow* labelEditor = nullptr;
    void* imageLists[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<CWnd> header;   // the header's wrapper (it shares the list's record)
    // Tree controls
    KvTreeNode treeRoot;
    KvTreeNode* treeSelected = nullptr;
    // Spin buttons, sliders, progress bars
    int lower = 0;
    int upper = 100;
    int pos = 0;
    int step = 10;
    HWND buddy = nullptr;

    HWND Handle() { return reinterpret_cast<HWND>(this); }
    bool IsClass(const wchar_t* cls) const;
    KvWindow* Child(int childId) const;
};

// The window classes of the controls.
#define WC_BUTTON L"Button"
#define WC_EDIT L"Edit"
#define WC_STATIC L"Static"
#define WC_COMBOBOX L"ComboBox"
#define WC_LISTBOX L"ListBox"
#define WC_LISTVIEW L"SysListView32"
#define WC_TREEVIEW L"SysTreeView32"
#define WC_TABCONTROL L"SysTabControl32"
#define UPDOWN_CLASS L"msctls_updown32"
#define TRACKBAR_CLASS L"msctls_trackbar32"
#define PROGRESS_CLASS L"msctls_progress32"
#define WC_DIALOG L"#32770"

// Creates a window record (a child of parent when given) and returns it; the parent owns children,
// top-level windows are owned by the registry until destroyed.
KvWindow* KvCreateWindow(const std::wstring& className, const std::wstring& text, DWORD style, const RECT& rect,
                         KvWindow* parent, int id, DWORD exStyle = 0);
void KvDestroyWindow(KvWindow* window);
// Destroys every top-level window still open (a modeless dialog when the session ends), so each object's
// PostNcDestroy runs while the code that made it is still loaded.
void KvDestroyTopLevelWindows();

// Sends a control notification to the control's parent: WM_COMMAND with the code, or WM_NOTIFY with
// the header filled in (hwndFrom, idFrom, code) from the control.
void KvNotifyCommand(KvWindow& control, UINT code);
LRESULT KvNotify(KvWindow& control, NMHDR& header, UINT code);
