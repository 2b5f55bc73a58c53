#pragma once
// Windows offers here: the shell's link object (CLSID_ShellLink) with IShellLinkA to describe a
// shortcut and IPersistFile to save it as a .lnk file.
// Our stand-in: the same object saves a freedesktop desktop entry instead: a name ending in ".lnk"
// is saved as the same name ending in ".desktop" (any other name as it is), with the description as
// Name, the target and arguments as Exec, the working folder as Path and the icon's path
// as Icon (its index is not kept: an icon file holds one image here). Paths go through Path.h; the
// entry runs in a terminal, since the programs it starts talk on their terminal. The file is
// written beside its place and renamed into it, so an old entry is replaced whole.

#include "platform/win/ObjBase.h"

#include <string>

extern const CLSID CLSID_ShellLink;
extern const IID IID_IShellLinkA;
extern const IID IID_IPersistFile;

struct IShellLinkA : IUnknown {
    virtual HRESULT SetDescription(LPCSTR pszName) = 0;
    virtual HRESULT SetPath(LPCSTR pszFile) = 0;
    virtual HRESULT SetArguments(LPCSTR pszArgs) = 0;
    virtual HRESULT SetWorkingDirectory(LPCSTR pszDir) = 0;
    virtual HRESULT SetIconLocation(LPCSTR pszIconPath, int iIcon) = 0;
};

struct IPersistFile : IUnknown {
    // STG_E_ACCESSDENIED-like failures come back as HRESULT_FROM_WIN32 of the system's error.
    virtual HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) = 0;
    virtual HRESULT GetCurFile(LPOLESTR* ppszFileName) = 0;
};

// Makes CLSID_ShellLink known to CoCreateInstance (done once, at the first call of any process that
// links this file; calling it again does no harm).
void KvRegisterShellLinkClass();

namespace kv::win {

// The text of the desktop entry a link with these values saves (paths already in their Linux form).
std::string DesktopEntryText(const std::string& name, const std::string& target, const std::string& arguments,
                             const std::string& folder, const std::string& icon);

}
