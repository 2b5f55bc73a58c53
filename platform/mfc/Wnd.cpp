#include "platform/mfc/Wnd.h"

#include "platform/mfc/ControlWrappers.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/WndState.h"
#include "platform/win/MessageBox.h"
#include "platform/user/UserText.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <unordered_set>

namespace {

struct Posted
{
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Windows
{
    std::vector<std::unique_ptr<KvWindow>> topLevel;
    std::unordered_set<KvWindow*> alive;
    // The window last found alive: a control filled row by row asks for its own window at every call.
    KvWindow* lastFound = nullptr;
    std::deque<Posted> posted;
    KvWindow* focus = nullptr;
};

Windows& State()
{
    static Windows windows;
    return windows;
}

// The message being handled, for CWnd::Default.
struct CurrentMessage
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
thread_local CurrentMessage g_current;

class MessageScope
{
public:
    MessageScope(UINT message, WPARAM wParam, LPARAM lParam) : saved_(g_current)
    {
        g_current = {message, wParam, lParam};
    }
    ~MessageScope() { g_current = saved_; }
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

private:
    CurrentMessage saved_;
};

bool IsNotifyMessage(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY;
}

// What a window does with a message nobody handled.
LRESULT DefaultProc(KvWindow& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // A drop-down list shows only its entries: a text selects the entry equal to it, if any.
        if (w.IsClass(WC_COMBOBOX) && (w.style & 0x3) == CBS_DROPDOWNLIST) {
            for (std::size_t i = 0; i < w.entries.size(); ++i)
                if (UserSameFolded(w.entries[i].text, text)) {
                    w.current = static_cast<int>(i);
                    w.text = w.entries[i].text;
                    return TRUE;
                }
            return CB_ERR;
        }
        w.text = std::move(text);
        return TRUE;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w.text.size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        std::size_t room = static_cast<std::size_t>(wParam);
        if (!buffer || room == 0)
            return 0;
        std::size_t n = std::min(room - 1, w.text.size());
        std::copy_n(w.text.begin(), n, buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_PAINT:
        w.paintPending = false;
        return 0;
    case WM_CLOSE:
        // The dialog manager turns the close box into Cancel; other windows are destroyed.
        if (w.IsClass(WC_DIALOG))
            SendMessage(w.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        else
            KvDestroyWindow(&w);
        return 0;
    default:
        return 0;
    }
}

UINT FocusCode(const KvWindow& w, bool gained)
{
    if (w.IsClass(WC_EDIT))
        return gained ? EN_SETFOCUS : EN_KILLFOCUS;
    if (w.IsClass(WC_COMBOBOX))
        return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
    if (w.IsClass(WC_LISTBOX))
        return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
    return 0;
}

void SendFocusNotice(KvWindow& w, bool gained)
{
    if (w.IsClass(WC_LISTVIEW) || w.IsClass(WC_TREEVIEW)) {
        NMHDR h{};
        KvNotify(w, h, gained ? NM_SETFOCUS : NM_KILLFOCUS);
    } else if (UINT code = FocusCode(w, gained)) {
        KvNotifyCommand(w, code);
    }
}

POINT OriginOf(const KvWindow* w)
{
    POINT p{0, 0};
    for (; w; w = w->parent) {
        p.x += w->rect.left;
        p.y += w->rect.top;
    }
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Window records

bool KvWindow::IsClass(const wchar_t* cls) const
{
    return UserSameFolded(className, cls);
}

KvWindow* KvWindow::Child(int childId) const
{
    for (const auto& c : children)
        if (c->id == childId)
            return c.get();
    return nullptr;
}

KvWindow* KvCreateWindow(const std::wstring& className, const std::wstring& text, DWORD style, const RECT& rect,
                         KvWindow* parent, int id, DWORD exStyle)
{
    auto w = std::make_unique<KvWindow>();
    w->className = className;
    w->text = text;
    w->style = style;
    w->exStyle = exStyle;
    w->rect = rect;
    w->parent = parent;
    w->id = id;
    w->readOnly = w->IsClass(WC_EDIT) && (style & ES_READONLY);
    KvWindow* raw = w.get();
    State().alive.insert(raw);
    if (parent)
        parent->children.push_back(std::move(w));
    else
        State().topLevel.push_back(std::move(w));
    return raw;
}

void KvDestroyWindow(KvWindow* w)
{
    auto& s = State();
    if (!w || !s.alive.count(w))
        return;
    SendMessage(w->Handle(), WM_DESTROY, 0, 0);
    if (!s.alive.count(w))
        return;
    while (!w->children.empty())
        KvDestroyWindow(w->children.back().get());
    if (s.focus == w)
        s.focus = nullptr;
    if (s.lastFound == w)
        s.lastFound = nullptr;
    s.alive.erase(w);
    if (w->wrapper)
        w->wrapper->m_hWnd = nullptr;
    if (w->header)
        w->header->m_hWnd = nullptr;
    if (CWnd* object = w->object) {
        w->object = nullptr;
        object->m_hWnd = nullptr;
        object->PostNcDestroy();   // may delete the object (modeless windows)
    }
    auto& owner = w->parent ? w->parent->children : s.topLevel;
    auto it = std::find_if(owner.begin(), owner.end(), [w](const auto& p) { return p.get() == w; });
    if (it != owner.end())
        owner.erase(it);
}

void KvDestroyTopLevelWindows()
{
    auto& s = State();
    while (!s.topLevel.empty()) {
        KvWindow* w = s.topLevel.back().get();
        KvDestroyWindow(w);
        if (!s.topLevel.empty() && s.topLevel.back().get() == w)
            s.topLevel.pop_back();   // a window that refused to go is dropped all the same
    }
}

void KvNotifyCommand(KvWindow& control, UINT code)
{
    if (control.parent)
        SendMessage(control.parent->Handle(), WM_COMMAND, MAKEWPARAM(control.id, code),
                    reinterpret_cast<LPARAM>(control.Handle()));
}

LRESULT KvNotify(KvWindow& control, NMHDR& header, UINT code)
{
    header.hwndFrom = control.Handle();
    header.idFrom = static_cast<UINT_PTR>(control.id);
    header.code = code;
    if (!control.parent)
        return 0;
    return SendMessage(control.parent->Handle(), WM_NOTIFY, static_cast<WPARAM>(control.id),
                       reinterpret_cast<LPARAM>(&header));
}

void KvPumpMessages()
{
    auto& q = State().posted;
    while (!q.empty()) {
        Posted p = q.front();
        q.pop_front();
        if (IsWindow(p.hWnd))
            SendMessage(p.hWnd, p.message, p.wParam, p.lParam);
    }
}

// ---------------------------------------------------------------------------------------------
// Windows API forms

BOOL IsWindow(HWND hWnd)
{
    return CWnd::KvWindowOf(hWnd) != nullptr;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    KvWindow* w = CWnd::KvWindowOf(hWnd);
    if (!w)
        return 0;
    if (w->object)
        return w->object->WindowProc(message, wParam, lParam);
    return DefaultProc(*w, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hWnd))
        return FALSE;
    State().posted.push_back({hWnd, message, wParam, lParam});
    return TRUE;
}

HWND GetParent(HWND hWnd)
{
    KvWindow* w = CWnd::KvWindowOf(hWnd);
    return w && w->parent ? w->parent->Handle() : nullptr;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    KvWindow* w = CWnd::KvWindowOf(hDlg);
    KvWindow* c = w ? w->Child(nIDDlgItem) : nullptr;
    return c ? c->Handle() : nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    KvWindow* w = CWnd::KvWindowOf(hWnd);
    return w ? w->id : 0;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->EnableWindow(bEnable) : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->ShowWindow(nCmdShow) : FALSE;
}

BOOL IsWindowVisible(HWND hWnd)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->IsWindowVisible() : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    CWnd* w = CWnd::FromHandle(hWnd);
    return w ? w->IsWindowEnabled() : FALSE;
}

HWND GetFocus()
{
    return State().focus ? State().focus->Handle() : nullptr;
}

HWND SetFocus(HWND hWnd)
{
    HWND old = GetFocus();
    if (CWnd* w = CWnd::FromHandle(hWnd))
        w->SetFocus();
    return old;
}

// ---------------------------------------------------------------------------------------------
// CCmdTarget

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    bool byControl = IsNotifyMessage(nMessage);
    bool reflected = nMessage == WM_REFLECT_BASE + WM_COMMAND || nMessage == WM_REFLECT_BASE + WM_NOTIFY;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != nMessage)
                continue;
            if ((byControl || reflected) && e->nCode != nCode)
                continue;
            if (byControl && (nID < e->nID || nID > e->nLastID))
                continue;
            return e;
        }
        if (map->pfnGetBaseMap == nullptr)
            break;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*)
{
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (!e)
        return FALSE;
    LRESULT result = 0;
    return e->pfn(this, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(pExtra), &result);
}

// ---------------------------------------------------------------------------------------------
// CWnd

IMPLEMENT_DYNAMIC(CWnd, CObject)

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (!KvWindowOf(m_hWnd))
        return;
    if (m_bCreatedHere) {
        KvWindow* w = KvWindowOf(m_hWnd);
        w->object = nullptr;   // no virtual calls into a half-destroyed object
        m_hWnd = nullptr;
        KvDestroyWindow(w);
    } else {
        Detach();
    }
}

KvWindow* CWnd::KvWindowOf(HWND hWnd)
{
    auto* w = reinterpret_cast<KvWindow*>(hWnd);
    if (!w)
        return nullptr;
    auto& s = State();
    if (w == s.lastFound)
        return w;
    if (!s.alive.count(w))
        return nullptr;
    s.lastFound = w;
    return w;
}

KvWindow& CWnd::Win() const
{
    KvWindow* w = KvWindowOf(m_hWnd);
    if (!w)
        throw std::logic_error("window framework: the object has no window");
    return *w;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    KvWindow* w = KvWindowOf(hWnd);
    return w ? w->object : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    KvWindow* w = KvWindowOf(hWnd);
    if (!w)
        return nullptr;
    if (w->object)
        return w->object;
    if (!w->wrapper) {
        w->wrapper = KvMakeWrapper(*w);
        w->wrapper->m_hWnd = hWnd;
    }
    return w->wrapper.get();
}

BOOL CWnd::Attach(HWND hWnd)
{
    KvWindow* w = KvWindowOf(hWnd);
    if (!w || w->object || m_hWnd)
        return FALSE;
    w->object = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (KvWindow* w = KvWindowOf(h))
        if (w->object == this)
            w->object = nullptr;
    m_hWnd = nullptr;
    m_bCreatedHere = false;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    return Detach();
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    CWnd* child = pParent->GetDlgItem(static_cast<int>(nID));
    return child && !KvWindowOf(child->m_hWnd)->object ? SubclassWindow(child->m_hWnd) : FALSE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    KvWindow* parent = pParentWnd ? KvWindowOf(pParentWnd->m_hWnd) : nullptr;
    KvWindow* w = KvCreateWindow(lpszClassName ? lpszClassName : L"", lpszWindowName ? lpszWindowName : L"",
                                 dwStyle, rect, parent, static_cast<int>(nID), dwExStyle);
    Attach(w->Handle());
    m_bCreatedHere = true;
    PreSubclassWindow();
    SendMessage(WM_CREATE, 0, 0);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    KvWindow* w = KvWindowOf(m_hWnd);
    if (!w)
        return FALSE;
    KvDestroyWindow(w);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const
{
    return Win().id;
}

int CWnd::SetDlgCtrlID(int nID)
{
    int old = Win().id;
    Win().id = nID;
    return old;
}

CWnd* CWnd::GetParent() const
{
    KvWindow* w = KvWindowOf(m_hWnd);
    return w && w->parent ? FromHandle(w->parent->Handle()) : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    KvWindow* c = Win().Child(nID);
    return c ? FromHandle(c->Handle()) : nullptr;
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    KvWindow* c = Win().Child(nID);
    *phWnd = c ? c->Handle() : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    // GW_HWNDNEXT 2, GW_HWNDPREV 3, GW_CHILD 5
    KvWindow& w = Win();
    if (nCmd == 5)
        return w.children.empty() ? nullptr : FromHandle(w.children.front()->Handle());
    if (!w.parent || (nCmd != 2 && nCmd != 3))
        return nullptr;
    auto& siblings = w.parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &w) {
            if (nCmd == 2)
                return i + 1 < siblings.size() ? FromHandle(siblings[i + 1]->Handle()) : nullptr;
            return i > 0 ? FromHandle(siblings[i - 1]->Handle()) : nullptr;
        }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    KvWindow* w = &Win();
    while (w->parent)
        w = w->parent;
    return FromHandle(w->Handle());
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    auto& list = Win().children;
    if (list.empty())
        return nullptr;
    std::size_t n = list.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (pWndCtl && list[i]->Handle() == pWndCtl->m_hWnd)
            start = i;
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t i = bPrevious ? (start + n - k) % n : (start + k) % n;
        const KvWindow& c = *list[i];
        if ((c.style & WS_TABSTOP) && (c.style & WS_VISIBLE) && !(c.style & WS_DISABLED))
            return FromHandle(list[i]->Handle());
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    // The group of a control runs from the nearest WS_GROUP control at or before it to the next one.
    auto& list = Win().children;
    std::size_t at = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (pWndCtl && list[i]->Handle() == pWndCtl->m_hWnd)
            at = i;
    if (at == list.size())
        return nullptr;
    std::size_t first = at;
    while (first > 0 && !(list[first]->style & WS_GROUP))
        --first;
    std::size_t last = at;
    while (last + 1 < list.size() && !(list[last + 1]->style & WS_GROUP))
        ++last;
    std::size_t count = last - first + 1;
    std::size_t i = bPrevious ? first + (at - first + count - 1) % count : first + (at - first + 1) % count;
    return FromHandle(list[i]->Handle());
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    KvWindow* w = pWnd ? KvWindowOf(pWnd->m_hWnd) : nullptr;
    for (KvWindow* p = w ? w->parent : nullptr; p; p = p->parent)
        if (p == &Win())
            return TRUE;
    return FALSE;
}

CString CWnd::GetClassName() const
{
    return CString(Win().className);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                          reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = GetWindowTextLength();
    std::wstring buffer(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowText(buffer.data(), n + 1);
    rString = buffer.c_str();
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* c = GetDlgItem(nID))
        c->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    CWnd* c = GetDlgItem(nID);
    if (!c) {
        if (lpStr && nMaxCount > 0)
            lpStr[0] = 0;
        return 0;
    }
    return c->GetWindowText(lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* c = GetDlgItem(nID))
        c->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format(L"%d", static_cast<int>(nValue));
    else
        text.Format(L"%u", nValue);
    SetDlgItemText(nID, text);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    text.Trim();
    std::wstring s = text.str();
    std::size_t used = 0;
    long long v = 0;
    bool ok = !s.empty();
    try {
        v = ok ? std::stoll(s, &used) : 0;
    } catch (...) {
        ok = false;
    }
    ok = ok && used == s.size() && (bSigned || v >= 0);
    if (lpTrans)
        *lpTrans = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (KvWindow* c = Win().Child(nIDButton))
        c->check = static_cast<int>(nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    KvWindow* c = Win().Child(nIDButton);
    return c ? static_cast<UINT>(c->check) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (auto& c : Win().children)
        if (c->id >= nIDFirstButton && c->id <= nIDLastButton)
            c->check = c->id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED;
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (auto& c : Win().children)
        if (c->id >= nIDFirstButton && c->id <= nIDLastButton && c->check == BST_CHECKED)
            return c->id;
    return 0;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    KvWindow& w = Win();
    BOOL wasDisabled = (w.style & WS_DISABLED) != 0;
    if (bEnable)
        w.style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        w.style |= WS_DISABLED;
    if (wasDisabled == !bEnable)
        return wasDisabled;
    SendMessage(WM_ENABLE, static_cast<WPARAM>(bEnable ? TRUE : FALSE), 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return (Win().style & WS_DISABLED) == 0;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    KvWindow& w = Win();
    BOOL wasVisible = (w.style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    if (show)
        w.style |= WS_VISIBLE;
    else
        w.style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (show != static_cast<bool>(wasVisible))
        SendMessage(WM_SHOWWINDOW, static_cast<WPARAM>(show), 0);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    for (KvWindow* w = &Win(); w; w = w->parent)
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

DWORD CWnd::GetStyle() const
{
    return Win().style;
}

DWORD CWnd::GetExStyle() const
{
    return Win().exStyle;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    KvWindow& w = Win();
    DWORD old = w.style;
    w.style = (w.style & ~dwRemove) | dwAdd;
    w.readOnly = w.IsClass(WC_EDIT) && (w.style & ES_READONLY);
    return old != w.style;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    KvWindow& w = Win();
    DWORD old = w.exStyle;
    w.exStyle = (w.exStyle & ~dwRemove) | dwAdd;
    return old != w.exStyle;
}

void CWnd::Invalidate(BOOL)
{
    KvWindow& w = Win();
    if (w.paintPending)
        return;
    w.paintPending = true;
    PostMessage(WM_PAINT, 0, 0);
}

void CWnd::InvalidateRect(LPCRECT, BOOL bErase)
{
    Invalidate(bErase);
}

void CWnd::UpdateWindow()
{
    if (Win().paintPending)
        SendMessage(WM_PAINT, 0, 0);
}

BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT)
{
    Invalidate();
    UpdateWindow();
    return TRUE;
}

void CWnd::SetRedraw(BOOL) {}

void CWnd::SetFont(void*, BOOL) {}

void* CWnd::GetFont() const
{
    return nullptr;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    KvWindow& w = Win();
    WINDOWPOS pos{m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags};
    if (nFlags & SWP_NOMOVE) {
        pos.x = w.rect.left;
        pos.y = w.rect.top;
    }
    if (nFlags & SWP_NOSIZE) {
        pos.cx = w.rect.right - w.rect.left;
        pos.cy = w.rect.bottom - w.rect.top;
    }
    SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!KvWindowOf(m_hWnd))
        return FALSE;
    RECT old = w.rect;
    if (!(pos.flags & SWP_NOMOVE)) {
        w.rect.left = pos.x;
        w.rect.top = pos.y;
    }
    int width = (pos.flags & SWP_NOSIZE) ? old.right - old.left : pos.cx;
    int height = (pos.flags & SWP_NOSIZE) ? old.bottom - old.top : pos.cy;
    w.rect.right = w.rect.left + width;
    w.rect.bottom = w.rect.top + height;
    if (pos.flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (pos.flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (width != old.right - old.left || height != old.bottom - old.top)
        SendMessage(WM_SIZE, 0, MAKELPARAM(width, height));
    return TRUE;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    KvWindow& w = Win();
    POINT o = OriginOf(w.parent);
    *lpRect = w.rect;
    lpRect->left += o.x;
    lpRect->right += o.x;
    lpRect->top += o.y;
    lpRect->bottom += o.y;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    const RECT& r = Win().rect;
    *lpRect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    POINT o = OriginOf(&Win());
    lpPoint->x += o.x;
    lpPoint->y += o.y;
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    POINT o = OriginOf(&Win());
    lpRect->left += o.x;
    lpRect->right += o.x;
    lpRect->top += o.y;
    lpRect->bottom += o.y;
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    POINT o = OriginOf(&Win());
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    POINT o = OriginOf(&Win());
    lpRect->left -= o.x;
    lpRect->right -= o.x;
    lpRect->top -= o.y;
    lpRect->bottom -= o.y;
}

CWnd* CWnd::SetFocus()
{
    auto& s = State();
    KvWindow* now = &Win();
    KvWindow* old = s.focus;
    if (old == now)
        return FromHandle(old->Handle());
    s.focus = now;
    CWnd* previous = old ? FromHandle(old->Handle()) : nullptr;
    if (old) {
        ::SendMessage(old->Handle(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(now->Handle()), 0);
        if (KvWindowOf(old->Handle()))
            SendFocusNotice(*old, false);
    }
    if (KvWindowOf(now->Handle()) && s.focus == now) {
        SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old ? old->Handle() : nullptr), 0);
        if (KvWindowOf(now->Handle()))
            SendFocusNotice(*now, true);
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return State().focus ? FromHandle(State().focus->Handle()) : nullptr;
}

void CWnd::NextDlgCtrl() const
{
    CWnd* focus = GetFocus();
    if (CWnd* next = GetNextDlgTabItem(focus))
        next->SetFocus();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* c = GetDlgItem(nID);
    return c ? c->SendMessage(message, wParam, lParam) : 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT, void*)
{
    // There is no clock between the user's acts: a timer is accepted and never fires.
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR)
{
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageScope scope(message, wParam, lParam);
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::CallEntry(UINT nMessage, UINT nCode, UINT nID, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* e = FindEntry(nMessage, nCode, nID);
    return e ? e->pfn(this, wParam, lParam, pResult) : FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        *pResult = 0;
        return OnCommand(wParam, lParam);
    }
    if (message == WM_NOTIFY) {
        *pResult = 0;
        return OnNotify(wParam, lParam, pResult);
    }
    return CallEntry(message, 0, 0, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    auto control = reinterpret_cast<HWND>(lParam);
    if (CWnd* child = FromHandlePermanent(control)) {
        LRESULT result = 0;
        if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &result))
            return TRUE;
    }
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (CWnd* child = FromHandlePermanent(header->hwndFrom))
        if (child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
            return TRUE;
    return CallEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = message == WM_COMMAND ? HIWORD(wParam) : reinterpret_cast<NMHDR*>(lParam)->code;
    return CallEntry(WM_REFLECT_BASE + message, code, 0, wParam, lParam, pResult);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    KvWindow* w = KvWindowOf(m_hWnd);
    return w ? DefaultProc(*w, message, wParam, lParam) : 0;
}

LRESULT CWnd::Default()
{
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}
