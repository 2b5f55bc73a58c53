#include "platform/excel/PdfExport.h"

#include "platform/excel/ExcelObjects.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace kv::excel {

namespace {

std::optional<bool> g_pdfExport;

bool IsProgram(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// A fresh folder for the converter's profile; removed by the holder.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-office-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path = made;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

// Runs the program in a process group of its own; false with the reason when it fails or overruns the limit
// (then the whole group is ended).
bool Run(const std::vector<std::string>& args, std::chrono::seconds limit, std::wstring& why)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        why = L"не удалось запустить LibreOffice";
        return false;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0) {
            why = L"LibreOffice завершился неизвестным образом";
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            why = L"LibreOffice не ответил за " + std::to_wstring(limit.count()) + L" с";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = L"LibreOffice завершился с ошибкой";
        return false;
    }
    return true;
}

} // namespace

std::filesystem::path FindOfficeProgram()
{
    if (const char* own = std::getenv("KV_SOFFICE"); own && *own)
        return IsProgram(own) ? std::filesystem::path(own) : std::filesystem::path();
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(std::string(dir)) / "soffice";
            if (IsProgram(candidate))
                return candidate;
        }
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}

PdfResult WritePdfBeside(const std::filesystem::path& workbook, std::chrono::seconds limit)
{
    PdfResult result;
    const std::filesystem::path office = FindOfficeProgram();
    if (office.empty()) {
        result.why = L"LibreOffice не установлен (пакет libreoffice-calc-nogui), записана только книга";
        return result;
    }
    TempFolder profile;
    if (profile.path.empty()) {
        result.why = L"нет временной папки для LibreOffice";
        return result;
    }
    const std::filesystem::path folder = workbook.parent_path().empty() ? "." : workbook.parent_path();
    const std::filesystem::path pdf = folder / (workbook.stem().string() + ".pdf");
    std::error_code ec;
    std::filesystem::remove(pdf, ec);
    const std::vector<std::string> args = {office.string(),
                                           "-env:UserInstallation=file://" + profile.path.string(),
                                           "--headless",
                                           "--norestore",
                                           "--convert-to",
                                           "pdf",
                                           "--outdir",
                                           folder.string(),
                                           workbook.string()};
    if (!Run(args, limit, result.why))
        return result;
    if (!std::filesystem::exists(pdf, ec)) {
        result.why = L"LibreOffice не записал PDF";
        return result;
    }
    result.pdf = pdf;
    return result;
}

void SetPdfExport(std::optional<bool> enabled) { g_pdfExport = enabled; }

bool PdfExportEnabled()
{
    if (g_pdfExport)
        return *g_pdfExport;
    const char* env = std::getenv("KV_REPORT_PDF");
    return env && std::string_view(env) == "1";
}

} // namespace kv::excel
