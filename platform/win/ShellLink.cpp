/*
 * Collects a shortcut's properties through plain setters and, on Save, turns them into a desktop
 * entry on disk. The setters only store text, so a path that cannot be translated is noticed at
 * Save and not before. Save translates the paths, has DesktopEntryText build the content, and puts
 * it in place through a temporary file. Objects come from MakeShellLink, which is registered as
 * the class's factory during static initialisation, and each deletes itself when its last
 * reference is released.
 */
#include "platform/win/ShellLink.h"

#include "platform/win/Path.h"
#include "platform/win/WideText.h"
#include "platform/win/WinError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <string>
#include <unistd.h>

const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace kv::win {

namespace {

// A value of the "string" kind: backslashes and control characters escaped.
std::string EntryValue(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// One word of Exec, quoted where it holds a character the field reserves; '%' is always doubled.
std::string ExecWord(const std::string& word)
{
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    // An empty word must be quoted too, or it would vanish between its neighbours. A '%' alone
    // does not cause quoting: 50% becomes 50%%, without quotes.
    bool quote = word.empty() || word.find_first_of(reserved) != std::string::npos;
    std::string out;
    for (char c : word) {
        if (c == '%') {
            out += "%%";
            continue;
        }
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            out += '\\';
        out += c;
    }
    return quote ? "\"" + out + "\"" : out;
}

}  // namespace

std::string DesktopEntryText(const std::string& name, const std::string& target, const std::string& arguments,
                             const std::string& folder, const std::string& icon)
{
    std::string exec = ExecWord(target);
    // The arguments come as one command-line text; each blank-separated word becomes a word of Exec.
    std::size_t pos = 0;
    // Runs of blanks count as one separator, and trailing blanks end the loop without adding an
    // empty word. With target "/opt/a b" and arguments "-x  50%" the line becomes Exec="/opt/a b"
    // -x 50%%.
    while (pos < arguments.size()) {
        std::size_t start = arguments.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        std::size_t end = arguments.find(' ', start);
        exec += ' ';
        exec += ExecWord(arguments.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? arguments.size() : end;
    }
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + EntryValue(name) + "\n";
    text += "Exec=" + EntryValue(exec) + "\n";
    // Path and Icon are left out altogether when empty, while Name and Exec are always written.
    if (!folder.empty())
        text += "Path=" + EntryValue(folder) + "\n";
    if (!icon.empty())
        text += "Icon=" + EntryValue(icon) + "\n";
    // Started from a desktop, where a display is there: the programs open their own windows (KVStart starts
    // the host's window there), so no terminal is opened for them.
    text += "Terminal=false\n";
    return text;
}

}  // namespace kv::win

namespace {

class CShellLink final : public IShellLinkA, public IPersistFile {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        // Both bases derive from IUnknown, so the cast has to pick one. Using the IShellLinkA side
        // every time gives callers the same IUnknown pointer on each query.
        if (riid == IID_IUnknown || riid == IID_IShellLinkA)
            *ppv = static_cast<IShellLinkA*>(this);
        else if (riid == IID_IPersistFile)
            *ppv = static_cast<IPersistFile*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        // The new count is kept in a local, because m_refs is gone once the object has deleted
        // itself.
        ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT SetDescription(LPCSTR pszName) override { return Keep(m_description, pszName); }
    HRESULT SetPath(LPCSTR pszFile) override { return Keep(m_target, pszFile); }
    HRESULT SetArguments(LPCSTR pszArgs) override { return Keep(m_arguments, pszArgs); }
    HRESULT SetWorkingDirectory(LPCSTR pszDir) override { return Keep(m_folder, pszDir); }
    // The icon index is accepted and ignored.
    HRESULT SetIconLocation(LPCSTR pszIconPath, int) override { return Keep(m_icon, pszIconPath); }

    HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) override;
    HRESULT GetCurFile(LPOLESTR* ppszFileName) override
    {
        if (!ppszFileName)
            return E_POINTER;
        *ppszFileName = nullptr;
        // With nothing remembered the caller gets S_FALSE and a null pointer, so testing for
        // failure alone does not show that a name came back.
        if (m_current.empty())
            return S_FALSE;
        // The array belongs to the caller. The extra element holds the terminating NUL, which
        // wcsncpy copies because its limit includes it.
        auto* copy = new OLECHAR[m_current.size() + 1];
        std::wcsncpy(copy, m_current.c_str(), m_current.size() + 1);
        *ppszFileName = copy;
        return S_OK;
    }

private:
    static HRESULT Keep(std::string& field, LPCSTR value)
    {
        // A null leaves the earlier value in place; an empty string is valid and clears the field.
        if (!value)
            return E_INVALIDARG;
        field = value;
        return S_OK;
    }

    // Starts at one, the creator's own reference, which MakeShellLink gives up.
    std::atomic<ULONG> m_refs{1};
    std::string m_description, m_target, m_arguments, m_folder, m_icon;
    // The name as the caller passed it to Save, not the translated path or the ".desktop" name;
    // empty until a Save with fRemember succeeds.
    std::wstring m_current;
};

// A path the link names, in its Linux form; an empty one stays empty. False when it cannot exist here.
bool Native(const std::string& path, std::string& native, DWORD& error)
{
    native.clear();
    // An unset folder or icon is no error: it stays empty so that DesktopEntryText can omit its
    // line.
    if (path.empty())
        return true;
    return kv::win::NativePath(kv::win::FromUtf8(path).c_str(), native, error);
}

HRESULT CShellLink::Save(LPCOLESTR pszFileName, BOOL fRemember)
{
    if (!pszFileName || !*pszFileName)
        return E_INVALIDARG;
    std::string file, target, folder, icon;
    DWORD error = ERROR_SUCCESS;
    // Evaluation stops at the first path that fails, so error still holds that path's code.
    // Nothing has been written by then.
    if (!kv::win::NativePath(pszFileName, file, error) || !Native(m_target, target, error) ||
        !Native(m_folder, folder, error) || !Native(m_icon, icon, error))
        return HRESULT_FROM_WIN32(error);
    const std::string lnk = ".lnk";
    // The suffix is matched without regard to case: "/d/Kv.LNK" keeps its first five characters
    // and becomes "/d/Kv.desktop". The size test keeps substr in range for short names.
    if (file.size() > lnk.size() && kv::win::EqualNoCase(kv::win::FromUtf8(file.substr(file.size() - lnk.size())), L".lnk"))
        file = file.substr(0, file.size() - lnk.size()) + ".desktop";

    // Only target, folder and icon are translated; paths inside the arguments go out as they were
    // given.
    const std::string text = kv::win::DesktopEntryText(m_description, target, m_arguments, folder, icon);
    // Keeping the temporary file in the target's own folder lets rename replace the entry in one
    // step, without crossing file systems.
    const std::string temp = file + ".kvtmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0)
        return HRESULT_FROM_WIN32(errno == EACCES || errno == EPERM || errno == EROFS ? ERROR_ACCESS_DENIED
                                                                                    : ERROR_PATH_NOT_FOUND);
    // A short write counts as failure, so a truncated entry is never renamed into place.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close comes first in the expression so that the descriptor is closed even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    }
    if (fRemember)
        m_current = pszFileName;
    return S_OK;
}

HRESULT MakeShellLink(REFIID riid, LPVOID* ppv)
{
    // The count goes from 1 to 2 when QueryInterface succeeds and back to 1 on Release, leaving
    // the caller's reference. If the interface is unknown, the same Release drops it to 0 and
    // frees the object.
    auto* link = new CShellLink;
    HRESULT hr = link->QueryInterface(riid, ppv);
    link->Release();
    return hr;
}

// The comma expression runs the registration as a side effect of initialising this constant.
const bool g_registered = (KvRegisterShellLinkClass(), true);

}  // namespace

void KvRegisterShellLinkClass()
{
    KvRegisterComClass(CLSID_ShellLink, MakeShellLink);
}
