/*
 * Builds and runs a modal sheet of tabbed pages. DoModal creates the frame, the tab control and
 * the buttons, while ShowPage creates a page's window when that page is first shown. Tab changes,
 * SetActivePage, OK and Apply first pass the active page's OnKillActive, which saves its fields
 * and can refuse. Pages not yet opened have no window and are skipped by OK, Cancel and Apply.
 * m_pages keeps plain pointers, so a page must outlive its use by the sheet, and m_nActive is an
 * index into it.
 */
#include "platform/mfc/PropertySheet.h"

#include "platform/mfc/WndState.h"

#include <algorithm>

namespace {

// Where a page lies in the tab control: inside its border, below the row of tabs (dialog units).
constexpr LONG kPageInset = 4;
constexpr LONG kTabsHeight = 16;

// Destroys the sheet's and the pages' windows however the run ends.
class SheetGuard
{
public:
    SheetGuard(CWnd& sheet, std::vector<CPropertyPage*>& pages) : sheet_(sheet), pages_(pages) {}
    // Pages go before the sheet, since the sheet is their parent window. Windows already gone are
    // skipped.
    ~SheetGuard()
    {
        for (CPropertyPage* page : pages_)
            if (page->m_hWnd)
                page->DestroyWindow();
        if (sheet_.m_hWnd)
            sheet_.DestroyWindow();
    }
    SheetGuard(const SheetGuard&) = delete;
    SheetGuard& operator=(const SheetGuard&) = delete;

private:
    // References, so pages added or removed during the run are taken into account too.
    CWnd& sheet_;
    std::vector<CPropertyPage*>& pages_;
};

} // namespace

int AfxPropSheetCallback(HWND, UINT, LPARAM)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    // Without a caption id the caption stays empty, and the tab then shows the page's own
    // Caption().
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    if (nIDCaption)
        m_strCaption.LoadString(nIDCaption);
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation comes right after WM_INITDIALOG in ShowPage, so only later ones reload
    // the controls from the members, which another page may have changed meanwhile.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_bModified = FALSE;
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanged)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_strCaption.LoadString(nIDCaption);
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_strCaption = pszCaption ? pszCaption : L"";
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    m_pages.push_back(pPage);
    // The tab is inserted here only for an open sheet; for a closed one DoModal makes the tabs
    // from m_pages.
    if (CTabCtrl* tab = m_hWnd ? GetTabControl() : nullptr)
        tab->InsertItem(tab->GetItemCount(), pPage->m_strCaption.IsEmpty() ? pPage->Caption().c_str() : pPage->m_strCaption.GetString());
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<std::size_t>(nPage)];
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + nPage);
    if (CTabCtrl* tab = m_hWnd ? GetTabControl() : nullptr)
        tab->DeleteItem(nPage);
    // With 3 pages and page 2 active, removing one leaves 2, so the index drops to 1. An empty
    // sheet gets 0, for which GetPage returns nullptr.
    if (m_nActive >= GetPageCount())
        m_nActive = std::max(0, GetPageCount() - 1);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return static_cast<CTabCtrl*>(GetDlgItem(AFX_IDC_TAB_CONTROL));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText ? lpszText : L"";
    if (m_hWnd)
        SetWindowText(m_strCaption);
}

std::wstring CPropertySheet::Caption() const
{
    return m_hWnd ? CDialog::Caption() : m_strCaption.str();
}

// Callers that leave a page must have passed its OnKillActive before, as nothing is saved or
// checked here. A bad index or a page window that cannot be created gives false and leaves
// m_nActive as it was.
bool CPropertySheet::ShowPage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page)
        return false;
    if (!page->m_hWnd) {
        if (!page->CreateFromTemplate(this, true))
            return false;
        // The page lies in the tab control's display area, below its tabs.
        if (CTabCtrl* tab = GetTabControl()) {
            // The page keeps its template size and only moves: with the tab control at (5, 5) its
            // corner comes to (9, 21).
            KvWindow& t = tab->Win();
            KvWindow& p = page->Win();
            const LONG width = p.rect.right - p.rect.left;
            const LONG height = p.rect.bottom - p.rect.top;
            p.rect = RECT{t.rect.left + kPageInset, t.rect.top + kTabsHeight, t.rect.left + kPageInset + width,
                          t.rect.top + kTabsHeight + height};
        }
        page->SendMessage(WM_INITDIALOG, 0, 0);
    }
    for (CPropertyPage* other : m_pages)
        if (other != page && other->m_hWnd)
            other->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    m_nActive = nPage;
    // Needed when the change came from code and not from a click on a tab.
    if (CTabCtrl* tab = GetTabControl())
        tab->SetCurSel(nPage);
    page->OnSetActive();
    return true;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!GetPage(nPage))
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    if (CPropertyPage* current = GetActivePage())
        if (current->m_hWnd && !current->OnKillActive())
            return FALSE;
    return ShowPage(nPage);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? FALSE : SetActivePage(static_cast<int>(it - m_pages.begin()));
}

INT_PTR CPropertySheet::DoModal()
{
    // At least one page is needed further on: StartPage converts the count less 1 to unsigned,
    // which would wrap for an empty sheet.
    if (m_hWnd || m_pages.empty())
        return -1;
    DLGTEMPLATE head{};
    head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    head.cx = 420;
    head.cy = 340;
    const bool callback = (m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback;
    // The callback may change style and size in head, which are read only afterwards.
    if (callback)
        m_psh.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&head));
    KvWindow* sheet = KvCreateWindow(WC_DIALOG, m_strCaption.str(), head.style & ~WS_VISIBLE,
                                     RECT{0, 0, head.cx, head.cy}, nullptr, 0);
    sheet->name = L"sheet";
    KvWindow* tab = KvCreateWindow(WC_TABCONTROL, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{5, 5, 415, 300}, sheet,
                                   AFX_IDC_TAB_CONTROL);
    tab->name = L"sheet";
    KvCreateWindow(WC_BUTTON, L"OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, RECT{100, 310, 170, 330}, sheet, IDOK);
    KvCreateWindow(WC_BUTTON, L"Отмена", WS_CHILD | WS_VISIBLE, RECT{180, 310, 250, 330}, sheet, IDCANCEL);
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        KvCreateWindow(WC_BUTTON, L"Применить", WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{260, 310, 330, 330}, sheet,
                       ID_APPLY_NOW);
    if (std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* p) { return p->m_psp.dwFlags & PSP_HASHELP; }))
        KvCreateWindow(WC_BUTTON, L"Справка", WS_CHILD | WS_VISIBLE, RECT{340, 310, 410, 330}, sheet, ID_HELP);
    Attach(sheet->Handle());
    m_bEnded = false;
    m_nModalResult = -1;
    m_nActive = -1;
    // Stands after Attach, when m_hWnd is set, so that each return below and any exception
    // destroys the windows.
    SheetGuard guard(*this, m_pages);
    for (CPropertyPage* page : m_pages) {
        page->m_bFirstSetActive = true;
        KvWindowOf(tab->Handle())
            ->entries.push_back(KvEntry{page->m_strCaption.IsEmpty() ? page->Caption() : page->m_strCaption.str(), 0, false, -1});
    }
    if (callback)
        m_psh.pfnCallback(m_hWnd, PSCB_INITIALIZED, 0);
    SendMessage(WM_INITDIALOG, 0, 0);
    // A handler may have ended the dialog during WM_INITDIALOG; no loop is started then.
    if (m_bEnded)
        return m_nModalResult;
    // A sheet whose OnInitDialog did not call the framework's still gets its start page.
    if (!GetActivePage() || !GetActivePage()->m_hWnd)
        if (!ShowPage(StartPage()))
            return -1;
    return RunModalLoop();
}

int CPropertySheet::StartPage() const
{
    // Clamps to the last page: a stored index of 7 with 3 pages gives 2.
    return static_cast<int>(std::min<UINT>(m_psh.nStartPage, static_cast<UINT>(GetPageCount() - 1)));
}

BOOL CPropertySheet::OnInitDialog()
{
    ShowPage(StartPage());
    return CDialog::OnInitDialog();
}

// Saves the active page, then applies each opened page in order. The first refusal leaves the
// sheet open; pages before it have been applied by then.
void CPropertySheet::OnOK()
{
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnKillActive())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd && !page->OnApply())
            return;
    EndDialog(IDOK);
}

// Only the active page can veto; after that each opened page is reset before the sheet closes.
void CPropertySheet::OnCancel()
{
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnQueryCancel())
        return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnKillActive())
        return;
    // Unlike in OnOK, a page's answer does not stop the loop.
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnApply();
}

// A nonzero result makes the tab control keep its present tab, so a page that fails to save stays
// shown.
void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* pResult)
{
    CPropertyPage* current = GetActivePage();
    *pResult = current && current->m_hWnd && !current->OnKillActive();
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT*)
{
    ShowPage(GetTabControl()->GetCurSel());
}

std::vector<UserControl> CPropertySheet::Controls() const
{
    return SheetControls(*this, true);
}

std::vector<UserControl> CPropertySheet::ControlHeads() const
{
    return SheetControls(*this, false);
}

std::vector<UserControl> CPropertySheet::SheetControls(const CPropertySheet& sheet, bool rows)
{
    std::vector<UserControl> out = sheet.DescribeControls(rows);
    // The pages are windows of the sheet too: only the active one is shown, as its controls.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const UserControl& c) { return c.kind == UserControlKind::Other; }),
              out.end());
    if (CPropertyPage* page = sheet.GetActivePage())
        for (auto& c : rows ? page->Controls() : page->ControlHeads())
            out.push_back(std::move(c));
    return out;
}

UserActResult CPropertySheet::Act(const UserAct& act)
{
    if (!IsOpen())
        return UserActResult::Refuse(L"диалог закрыт");
    // The sheet takes Close, the ids of its own children, and clicks on OK or Cancel even where no
    // such child is found; the rest goes to the active page, or to the sheet when that page has no
    // window.
    bool sheetControl = act.kind == UserActKind::Close || Win().Child(act.id) != nullptr
                        || ((act.id == IDOK || act.id == IDCANCEL) && act.kind == UserActKind::Click);
    CPropertyPage* page = GetActivePage();
    UserActResult result = sheetControl || !page || !page->m_hWnd ? Apply(act) : page->Apply(act);
    // The act may have closed the sheet, so messages are pumped only while its window remains.
    if (result.accepted && m_hWnd)
        KvPumpMessages();
    return result;
}
