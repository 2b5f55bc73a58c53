/*
 * Runs a file search one entry ahead of the caller, which is how FindNextFile knows that the entry
 * it hands out is the last. FindFile stores the first match in m_next; each FindNextFile moves it
 * to m_current and fetches another. The Get and Is methods, except GetRoot, describe m_current, so
 * they answer empty or FALSE until FindNextFile was called.
 */
#include "platform/mfc/FileFind.h"

#include "platform/win/WinError.h"

CFileFind::~CFileFind()
{
    Close();
}

void CFileFind::Close()
{
    if (m_hFind && m_hFind != INVALID_HANDLE_VALUE)
        FindClose(m_hFind);
    m_hFind = nullptr;
    m_hasNext = m_hasCurrent = false;
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    CString pattern = pstrName && *pstrName ? CString(pstrName) : CString(L"*.*");
    int slash = pattern.ReverseFind(L'\\');
    int other = pattern.ReverseFind(L'/');
    if (other > slash)
        slash = other;
    // The root is the folder's full path, as the framework gives it (Linux form here).
    CString folder = slash >= 0 ? pattern.Left(slash) : CString(L".");
    if (folder.IsEmpty())
        folder = L"/";
    wchar_t full[4096];
    DWORD n = GetFullPathNameW(folder, 4096, full, nullptr);
    // A result of 4096 or more means the buffer was too small; the folder is then kept as written.
    m_root = n > 0 && n < 4096 ? CString(full) : folder;
    m_hFind = FindFirstFileW(pattern, &m_next);
    if (m_hFind == INVALID_HANDLE_VALUE) {
        m_hFind = nullptr;
        return FALSE;
    }
    m_hasNext = true;
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hasNext) {
        SetLastError(ERROR_NO_MORE_FILES);
        m_hasCurrent = false;
        return FALSE;
    }
    m_current = m_next;
    m_hasCurrent = true;
    // With two matches the first call answers TRUE and the second FALSE, yet both entries are
    // valid, so a caller must handle the current one after FALSE too.
    m_hasNext = FindNextFileW(m_hFind, &m_next) != FALSE;
    if (!m_hasNext) {
        // The current entry is the last one; FindNextFileW said why there is no further one.
        return FALSE;
    }
    return TRUE;
}

CString CFileFind::GetFileName() const
{
    return m_hasCurrent ? CString(m_current.cFileName) : CString();
}

CString CFileFind::GetRoot() const
{
    return m_root;
}

CString CFileFind::GetFilePath() const
{
    if (!m_hasCurrent)
        return CString();
    if (m_root.IsEmpty() || m_root.Right(1) == L"/" || m_root.Right(1) == L"\\")
        return m_root + GetFileName();
    return m_root + L"/" + GetFileName();
}

BOOL CFileFind::IsDots() const
{
    CString name = GetFileName();
    return m_hasCurrent && (name == L"." || name == L"..");
}

BOOL CFileFind::IsDirectory() const
{
    return m_hasCurrent && (m_current.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL CFileFind::IsReadOnly() const
{
    return m_hasCurrent && (m_current.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}
