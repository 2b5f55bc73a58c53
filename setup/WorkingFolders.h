#pragma once
// The working folders of a new installation, the copying of the medium's files into them and the
// start-menu shortcut to the launcher.

#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"

// The longest path the setup program builds; a longer one is refused, never cut.
constexpr int kMaxSetupPath = 259;

// Whether the path names a folder that is there.
bool FolderExists(const CString& path);

// Copies every file (no sub-folder) of source matching mask into target, replacing files there;
// the dialog's static 1018 shows each file in hand. FALSE when the source folder is missing or the
// user stopped after a failed copy.
BOOL CopyFolderFiles(CWnd* pDialog, const CString& source, const CString& target, LPCTSTR mask = L"*.*");

// The folder of that name below the start-menu programs folder, made when needed; empty on failure
// (after its message).
CString CreateStartMenuFolder(const CString& folderName);

// Saves a shortcut folder\name.lnk to target; arguments, working folder and icon only when given.
BOOL CreateShellLink(const CString& folder, const CString& name, const CString& target, LPCTSTR arguments = nullptr,
                     LPCTSTR workingFolder = nullptr, LPCTSTR iconPath = nullptr, int iconIndex = 0);

// A new installation into installPath from the medium: the working folders, the copies (the table's
// rows, then the medium's folders of Base and ComplexElements the rows leave out) and the shortcut. A working
// folder that cannot be made, or a copy the user stops, ends it there.
void InstallWorkingFiles(CWnd* pDialog, const CString& medium, const CString& installPath);
