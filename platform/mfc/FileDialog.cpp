/*
 * Asks the current user for files or a folder and gives the answer back in the form callers of the
 * common dialogs expect. The constructor fills m_ofn, which the caller may change before DoModal
 * turns it into a request. DoModal keeps the chosen paths in m_paths and also writes them to the
 * buffer m_ofn points at; the Get methods read only m_paths, so they are empty until a choice was
 * made.
 */
#include "platform/mfc/FileDialog.h"

#include "platform/user/User.h"
#include "platform/win/MessageBox.h"

#include <algorithm>

namespace {

// The missing separator has two meanings: "readme" has no extension, so a dot gives an empty text,
// but it is a whole file name, so a slash gives "readme". Pass a bare name when asking for the
// extension, or a dot in a folder's name would count.
std::wstring After(const std::wstring& path, wchar_t separator)
{
    std::size_t at = path.find_last_of(separator == L'.' ? L"." : L"\\/");
    return at == std::wstring::npos ? (separator == L'.' ? std::wstring() : path) : path.substr(at + 1);
}

std::wstring FolderOf(const std::wstring& path)
{
    std::size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at);
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd)
{
    // m_ofn holds bare pointers, so the filter and extension are copied into members that live as
    // long as the dialog.
    m_strFilter = lpszFilter ? lpszFilter : L"";
    m_strDefExt = lpszDefExt ? lpszDefExt : L"";
    m_buffer.assign(MAX_PATH, L'\0');
    // The buffer starts as all NULs and at most MAX_PATH - 1 characters are copied, so a long name
    // is cut but stays terminated.
    if (lpszFileName)
        std::copy_n(lpszFileName, std::min<std::size_t>(std::wcslen(lpszFileName), MAX_PATH - 1), m_buffer.begin());
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_ofn.lpstrFilter = m_strFilter.c_str();
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = m_strDefExt.empty() ? nullptr : m_strDefExt.c_str();
}

INT_PTR CFileDialog::DoModal()
{
    UserRequest r;
    r.kind = UserRequestKind::File;
    r.prompt = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"";
    r.save = !m_bOpenFileDialog;
    r.multiple = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    r.filter = m_ofn.lpstrFilter ? m_ofn.lpstrFilter : L"";
    r.defaultExt = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : L"";
    std::wstring initial = m_ofn.lpstrFile ? m_ofn.lpstrFile : L"";
    // A proposed file name goes before the initial folder, which is used only when there is no
    // name.
    if (initial.empty() && m_ofn.lpstrInitialDir)
        initial = m_ofn.lpstrInitialDir;
    r.initial = initial;
    UserAnswer a = KvCurrentUser().Ask(r);
    if (!a.Ok() || a.paths.empty())
        return IDCANCEL;
    m_paths = a.paths;
    for (auto& p : m_paths)
        if (!r.defaultExt.empty() && After(After(p, L'\\'), L'.').empty())
            p += L"." + r.defaultExt;
    // The caller's buffer: one path, or the folder and then each name, NUL separated.
    std::wstring text;
    // One path "C:\a\x.txt" is written whole; with "C:\a\y.txt" as well the buffer holds "C:\a",
    // "x.txt", "y.txt". The folder is taken from the first path alone.
    if (m_paths.size() == 1) {
        text = m_paths[0];
        text += L'\0';
    } else {
        text = FolderOf(m_paths[0]);
        text += L'\0';
        for (const auto& p : m_paths) {
            text += After(p, L'\\');
            text += L'\0';
        }
    }
    text += L'\0';
    // The size includes both closing NULs, so a single path of 10 characters needs room for 12.
    if (!m_ofn.lpstrFile || text.size() > m_ofn.nMaxFile)
        return IDCANCEL;
    std::copy(text.begin(), text.end(), m_ofn.lpstrFile);
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_paths.empty() ? CString() : CString(m_paths.front().c_str());
}

CString CFileDialog::GetFileName() const
{
    return m_paths.empty() ? CString() : CString(After(m_paths.front(), L'\\').c_str());
}

CString CFileDialog::GetFileExt() const
{
    return m_paths.empty() ? CString() : CString(After(After(m_paths.front(), L'\\'), L'.').c_str());
}

CString CFileDialog::GetFileTitle() const
{
    std::wstring name = m_paths.empty() ? std::wstring() : After(m_paths.front(), L'\\');
    std::size_t dot = name.rfind(L'.');
    // Without a dot the position is npos and the whole name is kept; "a.tar.gz" gives "a.tar".
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const
{
    return m_paths.empty() ? CString() : CString(FolderOf(m_paths.front()).c_str());
}

POSITION CFileDialog::GetStartPosition() const
{
    // A position is the index plus one, which leaves null free to mean the end.
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    auto i = static_cast<std::size_t>(reinterpret_cast<INT_PTR>(pos));
    if (i == 0 || i > m_paths.size()) {
        pos = nullptr;
        return CString();
    }
    pos = i < m_paths.size() ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 1)) : nullptr;
    return CString(m_paths[i - 1].c_str());
}

bool KvBrowseForFolder(CWnd*, LPCTSTR lpszInitial, LPCTSTR lpszTitle, CString& chosen)
{
    UserRequest r;
    r.kind = UserRequestKind::Folder;
    r.prompt = lpszTitle ? lpszTitle : L"";
    r.initial = lpszInitial ? lpszInitial : L"";
    UserAnswer a = KvCurrentUser().Ask(r);
    // An empty path counts as a cancel, and chosen keeps its old value.
    if (!a.Ok() || a.paths.empty() || a.paths.front().empty())
        return false;
    chosen = a.paths.front().c_str();
    return true;
}
