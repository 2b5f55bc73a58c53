#include "platform/excel/ExcelObjects.h"
#include "platform/excel/ExcelSession.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kv::excel {

namespace {

std::filesystem::path g_reportFolder;
std::function<void(const std::wstring&)> g_printHook;
std::optional<bool> g_available;

} // namespace

void ThrowDispatch(SCODE scode, const std::wstring& description) { throw new COleDispatchException(scode, description); }

void ThrowDispatch(const std::string& descriptionUtf8) { ThrowDispatch(static_cast<SCODE>(0x800A03EC), FromUtf8(descriptionUtf8)); }

std::string ToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring FromUtf8(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        std::uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += len;
    }
    return out;
}

std::filesystem::path PathFromWide(std::wstring_view text)
{
    std::string s = ToUtf8(text);
    for (char& ch : s)
        if (ch == '\\')
            ch = '/';
    return std::filesystem::path(s);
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
