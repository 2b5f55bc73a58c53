#pragma once
// The framework offers here: CFileDialog, the common open and save dialog, and (through the shell)
// the folder browser.
// Our stand-in: both are requests to the current user (a file or folder choice); the dialog's
// filter, default extension, proposed name and multiple selection go with the request. A name
// typed without an extension gets the default one.

#include "platform/mfc/NodeList.h"
#include "platform/mfc/Wnd.h"

#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAMEW
{
    DWORD lStructSize;
    HWND hwndOwner;
    LPCWSTR lpstrFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;        // the chosen file; with several, the folder, then each name, NUL separated
    DWORD nMaxFile;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    LPCWSTR lpstrDefExt;
};
typedef OPENFILENAMEW OPENFILENAME;

class CFileDialog : public CWnd
{
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAME m_ofn{};

    // IDOK with the choice, IDCANCEL when the user cancels or the caller's buffer is too small.
    virtual INT_PTR DoModal();
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    BOOL GetReadOnlyPref() const { return FALSE; }

protected:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;

private:
    std::wstring m_strFilter;
    std::wstring m_strDefExt;
    std::wstring m_strTitle;
    std::vector<std::wstring> m_paths;
    std::vector<wchar_t> m_buffer;   // used when the caller gives no buffer of its own
};

// The shell's folder browser: true with the chosen folder, false when cancelled.
bool KvBrowseForFolder(CWnd* pOwner, LPCTSTR lpszInitial, LPCTSTR lpszTitle, CString& chosen);
