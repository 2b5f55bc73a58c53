/*
 * Puts the working files on the machine and makes the Start menu shortcut. InstallWorkingFiles
 * drives the rest: it creates the fixed folders, copies their files, walks the medium's trees for
 * further folders, and finally calls CreateStartMenuFolder and CreateShellLink. CopyFolderFiles
 * changes the process's current folder and does not restore it, so the medium and installation
 * paths must be full paths. Folders are passed about as suffixes that apply to both the medium and
 * the installation.
 */
#include "setup/WorkingFolders.h"

#include <string>
#include <vector>

#include "platform/mfc/FileFind.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/Environment.h"
#include "platform/win/Files.h"
#include "platform/win/ObjBase.h"
#include "platform/win/Registry.h"
#include "platform/win/ShellLink.h"
#include "platform/win/System.h"
#include "platform/win/WideText.h"
#include "setup/RegistryText.h"
#include "setup/SetupResources.h"

namespace {

// Parents stand before their children, because CreateDirectoryW makes one level at a time. The
// empty suffix is the product folder itself.
const wchar_t* const kWorkingFolders[] = {
    L"",
    L"\\Base",
    L"\\Elements",
    L"\\System",
    L"\\DocTempl",
    L"\\System\\BMP",
    L"\\System\\FONTS",
    L"\\Base\\View",
    L"\\Base\\View\\Электроприемники",
    L"\\Base\\View\\Электроприемники\\Светильники",
    L"\\Base\\LDT",
    L"\\Base\\LDT\\Световые технологии",
    L"\\Base\\IES",
    L"\\Base\\IES\\Светотехника Лихославль",
    L"\\Base\\IES\\Индустрия Гагарин",
};

// Each row must also be in kWorkingFolders, since copying does not create its target. Folders such
// as "\Base\LDT" are missing here on purpose of the order below: their own files arrive with the
// "\Base" tree.
const wchar_t* const kCopiedFolders[] = {
    L"",
    L"\\Elements",
    L"\\Base",
    L"\\DocTempl",
    L"\\System",
    L"\\System\\BMP",
    L"\\System\\FONTS",
    L"\\Base\\View\\Электроприемники\\Светильники",
    L"\\Base\\LDT\\Световые технологии",
    L"\\Base\\IES\\Светотехника Лихославль",
    L"\\Base\\IES\\Индустрия Гагарин",
};

// The medium's folders whose whole trees an installation needs beside the rows above.
const wchar_t* const kCopiedTrees[] = {L"\\Base", L"\\ComplexElements"};

// The comparison is exact, including case. A folder spelled differently on the medium is not
// recognised as a row and is merely copied once more.
bool IsCopiedRow(const CString& suffix)
{
    for (const wchar_t* row : kCopiedFolders)
        if (suffix == row)
            return true;
    return false;
}

// The sub-folders below medium + suffix, as suffixes, each before its own sub-folders.
void CollectSubFolders(const CString& medium, const CString& suffix, std::vector<CString>& out)
{
    CFileFind finder;
    if (!finder.FindFile(medium + suffix + L"\\*.*"))
        return;
    std::vector<CString> names;
    for (BOOL more = TRUE; more;) {
        // FindNextFile has to be called before the first entry can be read, and it returns FALSE
        // together with the last entry. The loop therefore handles the entry first and tests
        // afterwards.
        more = finder.FindNextFile();
        // Without the IsDots test the recursion would enter "." and ".." and never end.
        if (finder.IsDirectory() && !finder.IsDots())
            names.push_back(finder.GetFileName());
    }
    for (const CString& name : names) {
        out.push_back(suffix + L"\\" + name);
        CollectSubFolders(medium, suffix + L"\\" + name, out);
    }
}

std::string Utf8(LPCTSTR text)
{
    return kv::win::ToUtf8(text ? text : L"");
}

}  // namespace

// A plain file of that name does not count, so a CreateDirectoryW that failed because of such a
// file is still seen as a failure.
bool FolderExists(const CString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Copies the files of one folder, without its sub-folders. FALSE means that the source folder
// could not be entered or that the user chose to stop; TRUE also covers a mask that matches
// nothing and files the user agreed to pass over.
BOOL CopyFolderFiles(CWnd* pDialog, const CString& source, const CString& target, LPCTSTR mask)
{
    // The mask carries no folder, so the search runs in the current folder, which is set to the
    // source here.
    if (!SetCurrentDirectoryW(source)) {
        AfxMessageBox(L"На установочном диске отсутствует дирректория " + source, MB_OK);
        return FALSE;
    }
    CFileFind finder;
    if (!finder.FindFile(mask))
        return TRUE;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        if (!more && GetLastError() != ERROR_NO_MORE_FILES)
            break;   // the finder could not advance: the search ends without that entry
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        const CString name = finder.GetFileName();
        const CString sourceFile = source + L"\\" + name;
        const CString targetFile = target + L"\\" + name;
        const CString shown = finder.GetFilePath();
        // The progress text is optional: without a dialog window the files are copied all the
        // same.
        if (pDialog && pDialog->GetSafeHwnd())
            pDialog->SetDlgItemText(IDC_COPY_FILE, shown);
        if (sourceFile.GetLength() > kMaxSetupPath || targetFile.GetLength() > kMaxSetupPath) {
            CString question;
            question.Format(L"Путь длиннее %d символов: %s. Файл не скопирован. Продолжить?", kMaxSetupPath,
                            (targetFile.GetLength() > kMaxSetupPath ? targetFile : sourceFile).GetString());
            if (AfxMessageBox(question, MB_YESNO) == IDNO)
                return FALSE;
            continue;
        }
        // FALSE lets the copy replace an existing file, so an installation can be repeated over an
        // older one.
        if (!CopyFileW(sourceFile, targetFile, FALSE)) {
            CString question;
            question.Format(L"Ошибки при копировании файла %s. Продолжить?", shown.GetString());
            if (AfxMessageBox(question, MB_YESNO) == IDNO)
                return FALSE;
        }
        // CopyFileW carries the attributes over, and a read-only target would refuse to be
        // replaced by the next installation.
        SetFileAttributesW(targetFile, FILE_ATTRIBUTE_NORMAL);
    }
    return TRUE;
}

CString CreateStartMenuFolder(const CString& folderName)
{
    OSVERSIONINFOW version{};
    // GetVersionExW fails unless the structure's size is filled in beforehand.
    version.dwOSVersionInfoSize = sizeof version;
    const bool nt = GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    const CString explorer = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, explorer + (nt ? L"User Shell Folders" : L"Shell Folders"), 0, KEY_READ,
                      &key) != ERROR_SUCCESS) {
        AfxMessageBox(nt ? L"Внутренняя ошибка. Ошибка при возврате указателя на раздел \"User Shell Folders\" "
                           L"системного реестра"
                         : L"Внутренняя ошибка. Ошибка при возврате указателя на раздел \"Shell Folders\" "
                           L"системного реестра",
                      MB_OK);
        return CString();
    }
    CString programs;
    const bool read = QueryRegText(key, nt ? L"Common Programs" : L"Programs", 261, programs);
    // Closed before the result is tested, so that the failure path does not leave the key open.
    RegCloseKey(key);
    if (!read) {
        AfxMessageBox(L"Внутренняя ошибка. Ошибки при возврате пути к папке \"Главное Меню/Программы\" системного "
                      L"реестра",
                      MB_OK);
        return CString();
    }
    // QueryRegText returns a REG_EXPAND_SZ value as stored, with variables such as %USERPROFILE%
    // still in it.
    if (nt) {
        wchar_t expanded[261];
        DWORD n = ExpandEnvironmentStringsW(programs, expanded, 261);
        // The count includes the terminating zero, so 261 just fits; a larger count means the
        // buffer was too small.
        if (n == 0 || n > 261) {
            AfxMessageBox(L"Внутренняя ошибка. Ошибки при возврате пути к папке \"Главное Меню/Программы\" "
                          L"системного реестра",
                          MB_OK);
            return CString();
        }
        programs = expanded;
    }
    const CString folder = programs + L"\\" + folderName;
    // Tested first because SHCreateDirectoryExW reports an existing folder with an error code,
    // which would be taken for a failure.
    DWORD attributes = GetFileAttributesW(folder);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return folder;
    // The applications folder itself may not exist yet on a fresh account.
    return SHCreateDirectoryExW(nullptr, folder, nullptr) == ERROR_SUCCESS ? folder : CString();
}

// Builds the link in memory, then saves it as name + ".lnk" in the folder. hr carries the first
// failure past the remaining steps, while the releases still run. Null arguments, working folder
// or icon path leave that property unset.
BOOL CreateShellLink(const CString& folder, const CString& name, const CString& target, LPCTSTR arguments,
                     LPCTSTR workingFolder, LPCTSTR iconPath, int iconIndex)
{
    // A successful CoInitialize, even one that finds COM already initialised, needs its own
    // CoUninitialize; a failed one must have none, hence the early return.
    HRESULT hr = CoInitialize(nullptr);
    if (FAILED(hr))
        return FALSE;
    IShellLinkA* link = nullptr;
    hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                          reinterpret_cast<LPVOID*>(&link));
    if (SUCCEEDED(hr)) {
        link->SetDescription(Utf8(name).c_str());
        hr = link->SetPath(Utf8(target).c_str());
        if (SUCCEEDED(hr) && arguments)
            hr = link->SetArguments(Utf8(arguments).c_str());
        if (SUCCEEDED(hr) && workingFolder)
            hr = link->SetWorkingDirectory(Utf8(workingFolder).c_str());
        if (SUCCEEDED(hr) && iconPath)
            hr = link->SetIconLocation(Utf8(iconPath).c_str(), iconIndex);
        IPersistFile* file = nullptr;
        if (SUCCEEDED(hr))
            hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        if (SUCCEEDED(hr)) {
            const CString path = folder + L"\\" + name + L".lnk";
            // A link path that is too long is turned into a failure here, so the interface is
            // still released below.
            hr = path.GetLength() > kMaxSetupPath ? E_INVALIDARG : file->Save(path, TRUE);
            file->Release();
        }
        // The interfaces must be released before CoUninitialize, which may unload the code behind
        // them.
        link->Release();
    }
    CoUninitialize();
    return SUCCEEDED(hr);
}

// Each stage starts only when the one before it is finished, and a return on the way leaves the
// files copied so far in place without a shortcut.
void InstallWorkingFiles(CWnd* pDialog, const CString& medium, const CString& installPath)
{
    // A folder that cannot be made is told once and ends the installation: each of its files would fail.
    auto makeFolder = [&](const CString& suffix) {
        const CString folder = installPath + suffix;
        if (CreateDirectoryW(folder, nullptr) || FolderExists(folder))
            return true;
        AfxMessageBox(L"Невозможно создать папку " + folder, MB_OK);
        return false;
    };
    // A copy the user stopped (its source is there) ends the installation too.
    auto copy = [&](const CString& suffix) {
        // A source missing from the medium gives FALSE || !FALSE, so the installation goes on
        // after the message; a stop by the user gives FALSE || !TRUE and ends it.
        return CopyFolderFiles(pDialog, medium + suffix, installPath + suffix) || !FolderExists(medium + suffix);
    };
    for (const wchar_t* suffix : kWorkingFolders)
        if (!makeFolder(suffix))
            return;
    for (const wchar_t* suffix : kCopiedFolders)
        if (!copy(suffix))
            return;
    for (const wchar_t* tree : kCopiedTrees) {
        std::vector<CString> folders;
        // "\Base" is a row already, so only its sub-folders are gathered. "\ComplexElements" is
        // not, so it goes in itself, ahead of its sub-folders, and makeFolder creates it first.
        if (!IsCopiedRow(tree))
            folders.push_back(tree);
        CollectSubFolders(medium, tree, folders);
        for (const CString& suffix : folders) {
            // Under "\Base", the folder "\Base\LDT" is no row and is copied now, while
            // "\Base\LDT\Световые технологии" was copied by the loop above and is skipped.
            if (IsCopiedRow(suffix))
                continue;
            if (!makeFolder(suffix) || !copy(suffix))
                return;
        }
    }

    const CString menu = CreateStartMenuFolder(L"Kolvard");
    if (menu.IsEmpty())
        return;
    // The System folder serves the shortcut three times: it holds the program started and the
    // icon, and it is the folder the program starts in.
    const CString system = installPath + L"\\System";
    if (!CreateShellLink(menu, L"старт Kolvard", system + L"\\KVStart64.exe", nullptr, system,
                         system + L"\\" + L"Kolvard.ico", 0))
        AfxMessageBox(L"Ошибка при создании ярлыка \"старт Kolvard\" в папке " + menu, MB_OK);
}
