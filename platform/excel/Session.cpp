#include "platform/excel/ExcelObjects.h"
#include "platform/excel/ExcelSession.h"
#include "platform/win/Path.h"
#include "platform/win/SystemErrorText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kv::excel {

namespace {

std::filesystem::path g_reportFolder;
std::function<void(const std::wstring&)> g_printHook;
std::optional<bool> g_available;
bool g_folderFailed = false;

} // namespace

void ThrowDispatch(SCODE scode, const std::wstring& description) { throw new COleDispatchException(scode, description.c_str()); }

void ThrowDispatch(const std::string& descriptionUtf8) { ThrowDispatch(static_cast<SCODE>(0x800A03EC), FromUtf8(descriptionUtf8)); }

std::filesystem::path PathFromWide(std::wstring_view text)
{
    std::wstring path(text);
    std::string native;
    DWORD error = 0;
    if (!kv::win::NativePath(path.c_str(), native, error))
        ThrowDispatch(static_cast<SCODE>(0x800A03EC), L"Путь \"" + path + L"\" здесь не существует");
    return std::filesystem::path(native);
}

void Print(const std::wstring& line)
{
    if (g_printHook) {
        g_printHook(line);
        return;
    }
    std::string s = ToUtf8(line);
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

bool ExcelAvailable()
{
    if (g_available)
        return *g_available;
    const char* no = std::getenv("KV_NO_EXCEL");
    return !(no && std::string_view(no) == "1");
}

void SetReportFolder(const std::filesystem::path& folder) { g_reportFolder = folder; }

std::filesystem::path ReportFolder()
{
    if (!g_reportFolder.empty())
        return g_reportFolder;
    if (const char* env = std::getenv("KV_REPORT_DIR"); env && *env)
        return env;
    return std::filesystem::current_path() / "kv-reports";
}

bool MakeReportFolder(std::filesystem::path& folder, std::wstring& why)
{
    folder = ReportFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec)
        return true;
    g_folderFailed = true;
    why = L"не удаётся создать папку отчётов \"" + FromUtf8(folder.string()) + L"\": "
          + FromUtf8(kv::win::SystemErrorText(ec.value()));
    return false;
}

bool ReportFolderFailed() { return g_folderFailed; }

void SetPrintHook(std::function<void(const std::wstring&)> hook) { g_printHook = std::move(hook); }

void SetExcelAvailable(std::optional<bool> available) { g_available = available; }

std::filesystem::path ReportFileName(const std::filesystem::path& folder, const std::string& nameUtf8)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::string base = (nameUtf8.empty() ? std::string("Книга") : nameUtf8) + "_" + stamp;
    std::filesystem::path file = folder / (base + ".xlsx");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (base + "_" + std::to_string(n) + ".xlsx");
    return file;
}

} // namespace kv::excel
