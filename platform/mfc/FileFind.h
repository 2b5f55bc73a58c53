#pragma once
// The framework offers here: CFileFind, a file search over FindFirstFile and FindNextFile whose
// FindNextFile answers FALSE when the entry it has just made current is the last one.
// Our stand-in: the same over platform/win's search (its matching rules and order, Files.h).

#include "platform/mfc/String.h"
#include "platform/win/Files.h"

class CFileFind
{
public:
    CFileFind() = default;
    ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Starts a search ("*.*" in the current folder by default); FALSE when nothing matches.
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Makes the next entry current. FALSE when that entry is the last one (GetLastError answers
    // ERROR_NO_MORE_FILES) or when there was none to make current (another error).
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;   // the full path: the search folder's full path, a separator, the name
    CString GetRoot() const;
    BOOL IsDots() const;
    BOOL IsDirectory() const;
    BOOL IsReadOnly() const;

private:
    HANDLE m_hFind = nullptr;
    WIN32_FIND_DATAW m_next{};     // found ahead: the entry the next FindNextFile makes current
    WIN32_FIND_DATAW m_current{};
    bool m_hasNext = false;
    bool m_hasCurrent = false;
    CString m_root;
};
