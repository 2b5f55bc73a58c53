/*
 * Finds the registered installation and spawns one program from it without waiting for that
 * program to end. InitInstance drives it all: it opens the product key, reads four values in a
 * fixed order and gives up with a message at the first one missing. ChooseStartProgram then turns
 * the values into a path, and StartsHostWindow decides whether "--gui" is added. The load report
 * opens right after the first value, because its path is built from the installation folder.
 */
#include "launcher/KVStartApp.h"

#include <cstdio>
#include <cstdlib>

#include "platform/mfc/MessageBox.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/Files.h"
#include "platform/win/Process.h"
#include "platform/win/Registry.h"
#include "platform/win/System.h"

CString g_strEditionKey = L"Kolvard7";

namespace {

struct StartRow {
    const wchar_t* key;
    const wchar_t* program;
};

// Each program text is used as a format string, so a row needs exactly one %s, which takes the
// installation folder. Row order matters where a version text holds several keys.
const StartRow kStartPrograms[] = {
    {L"R16", L"%s\\System\\KV16Start.exe"},
    {L"R17", L"%s\\System\\KV17Start.exe"},
    {L"R18", L"%s\\System\\KV18Start64.exe"},
    {L"R19", L"%s\\System\\KV19Start64.exe"},
    {L"R20", L"%s\\System\\KV20Start64.exe"},
    {L"R21", L"%s\\System\\KV21Start64.exe"},
    {L"R22", L"%s\\System\\KV22Start64_2018.exe"},
    {L"R23", L"%s\\System\\KV23Start64_2019.exe"},
    {L"R24", L"%s\\System\\KV24Start64_2021.exe"},
};

// The host this system runs in here, standing where the CAD's own executable would.
constexpr wchar_t kHostProgram[] = L"%s\\kvhost";

// Each value in a string of its own: the later reads must not overwrite the installation folder.
bool ReadValue(HKEY key, LPCWSTR name, CString& out)
{
    // InitInstance carries on with a null key after a failed open, so this makes the first read
    // fail with its own message.
    if (!key)
        return false;
    // The size passed is in bytes, not characters. A value too long for the buffer makes the query
    // fail and so counts as missing. The zero fill ends a value stored without its terminator.
    wchar_t buffer[261] = {};
    DWORD type = 0, size = sizeof buffer;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    buffer[260] = L'\0';
    out = buffer;
    return true;
}

// Appends one line per start, keeping earlier ones. If the file cannot be opened, m_file is null,
// nothing is written and the start goes on. Copying is deleted because two owners would close the
// same FILE.
class CLoadReport
{
public:
    explicit CLoadReport(const CString& installFolder)
        : m_file(_wfopen(installFolder + L"\\KVLoadReport.txt", L"a"))
    {
        if (m_file)
            std::fputs("\r\nНовая загрузка KV", m_file);
    }
    ~CLoadReport() { Close(); }
    CLoadReport(const CLoadReport&) = delete;
    CLoadReport& operator=(const CLoadReport&) = delete;
    void Close()
    {
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }

private:
    FILE* m_file;
};

}  // namespace

CString ChooseStartProgram(const CString& versionText, const CString& installFolder, const CString& cadFolder)
{
    CString program;
    program.Format(kHostProgram, cadFolder.GetString());
    // No break here: for "R19 R23" the R19 row is formatted first and the R23 row then replaces
    // it. With no match the host path set above stays.
    for (const StartRow& row : kStartPrograms)
        if (versionText.Find(row.key) >= 0)
            program.Format(row.program, installFolder.GetString());
    return program;
}

bool StartsHostWindow(const CString& program, const CString& cadFolder)
{
    CString host;
    host.Format(kHostProgram, cadFolder.GetString());
    if (program != host)
        return false;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* display = std::getenv(name); display && *display)
            return true;
    return false;
}

CKVStartApp::CKVStartApp() : CWinApp(L"KVStart") {}

BOOL CKVStartApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    AfxEnableControlContainer();

    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    if (info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL)
        AfxMessageBox(L"Данная версия программы не предназначена для работы в 32-битной Windows. Возможна "
                      L"некорректная работа",
                      MB_OK);

    CString keyPath;
    keyPath.Format(L"SOFTWARE\\Kolvard\\%s", g_strEditionKey.GetString());
    HKEY key = nullptr;
    // The machine's key is opened only if the user's cannot be, so a value missing from the user's
    // key is not looked up under the machine.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS &&
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        key = nullptr;
        AfxMessageBox(L"Ошибки при возврате раздела системного реестра Kolvard", MB_OK);
    }
    struct KeyCloser {
        HKEY key;
        ~KeyCloser()
        {
            if (key)
                RegCloseKey(key);
        }
    } closer{key};

    CString installFolder, versionText, cadFolder, profile;
    if (!ReadValue(key, L"Путь к Kolvard", installFolder)) {
        AfxMessageBox(L"Ошибки при возврате пути к модулю Kolvard", MB_OK);
        return FALSE;
    }
    CLoadReport report(installFolder);
    if (!ReadValue(key, L"Версия ACAD", versionText)) {
        AfxMessageBox(L"Ошибки при возврате версии ACAD", MB_OK);
        return FALSE;
    }
    if (!ReadValue(key, L"Путь к исполнительному файлу", cadFolder)) {
        AfxMessageBox(L"Ошибки при возврате значения \"Путь к исполнительному файлу\" раздела реестра Kolvard", MB_OK);
        return FALSE;
    }
    if (!ReadValue(key, L"Имя профиля ACAD", profile)) {
        AfxMessageBox(L"Ошибки при возврате профиля ACAD", MB_OK);
        return FALSE;
    }
    // Closed before the spawn, so the line is out of the buffer by the time the program runs.
    report.Close();

    const CString program = ChooseStartProgram(versionText, installFolder, cadFolder);
    // Nothing is said about the program: one that is missing or fails to start is not reported.
    if (StartsHostWindow(program, cadFolder))
        _wspawnl(_P_NOWAIT, program, L" ", L"--gui", static_cast<const wchar_t*>(nullptr));
    else
        _wspawnl(_P_NOWAIT, program, L" ", static_cast<const wchar_t*>(nullptr));
    return FALSE;
}
