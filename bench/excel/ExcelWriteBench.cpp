// Writes 10,000 rows of 12 columns the way the report writers do (one range lookup and one value per cell),
// saves the workbook, and compares the time with openpyxl writing and saving the same rows and, where the build
// found it, with Debian's libxlsxwriter in its constant-memory mode.
// Usage: excel_write_bench [rows] — prints the times, the peaks and the ratios.

#include "platform/excel/Excel.h"
#include "platform/excel/ExcelSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kColumns = 12;
const wchar_t* const kLetters[kColumns] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L"};

// The shape of the report writers' cell helper: text, column letters, row number, worksheet.
int SetExcelCell(LPCTSTR text, LPCTSTR column, int row, CWorksheet& ws)
{
    std::wstring address = std::wstring(column) + std::to_wstring(row);
    COleVariant cell(address.c_str());
    CRange range(ws.get_Range(cell, cell));
    if (range.m_lpDispatch)
        range.put_Value2(COleVariant(text));
    return 1;
}

// The same texts the Python peer writes: Cyrillic, one distinct text per cell. The numbers are put in digit by
// digit: std::to_wstring goes through the C library's wide printf, which would cost this loop a third of the
// writer's own time.
void AppendNumber(std::wstring& s, int n)
{
    wchar_t digits[12];
    int k = 12;
    do
        digits[--k] = static_cast<wchar_t>(L'0' + n % 10);
    while ((n /= 10) > 0);
    s.append(digits + k, digits + 12);
}

std::wstring CellText(int row, int col)
{
    std::wstring text = L"Кабель ВВГнг ";
    AppendNumber(text, row);
    text += L'-';
    AppendNumber(text, col);
    return text;
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The process's CPU time so far (user + system, every thread) and the pages it touched first: the machine
// is shared, so the CPU time is the figure to compare, and new memory is much of a writer's cost.
struct Usage {
    double cpu = 0;
    long faults = 0;
};

Usage Now()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {s(u.ru_utime) + s(u.ru_stime), u.ru_minflt};
}

} // namespace

int main(int argc, char** argv)
{
    int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv_excel_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path ours = dir / "kv.xlsx", theirs = dir / "openpyxl.xlsx";

    const Usage before = Now();
    Usage filled;
    auto start = std::chrono::steady_clock::now();
    double fill = 0;
    {
        CApplication app;
        if (!app.CreateDispatch(L"Excel.Application"))
            return 1;
        CWorkbooks books(app.get_Workbooks());
        COleVariant none(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);
        CWorkbook book(books.Add(none));
        CWorksheets sheets(book.get_Worksheets());
        CWorksheet ws(sheets.get_Item(COleVariant(short(1))));
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < kColumns; ++c)
                SetExcelCell(CellText(r, c + 1).c_str(), kLetters[c], r, ws);
        fill = Seconds(start);
        filled = Now();
        book.SaveAs(COleVariant(ours.wstring().c_str()));
        app.Quit();
    }
    double kv = Seconds(start);
    const Usage saved = Now();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("kv (SetExcelCell + SaveAs): %d rows x %d columns: %.3f s (cells %.3f s, save %.3f s), %.1f MB file, peak %.1f MB\n",
                rows, kColumns, kv, fill, kv - fill, std::filesystem::file_size(ours) / 1e6, usage.ru_maxrss / 1024.0);
    std::printf("kv CPU (user + system): %.3f s (cells %.3f s, save %.3f s); pages first touched: cells %ld, save %ld\n",
                saved.cpu - before.cpu, filled.cpu - before.cpu, saved.cpu - filled.cpu, filled.faults - before.faults,
                saved.faults - filled.faults);

    if (*KV_XLSXWRITER_PEER) {
        // The best of three runs, as a run of a tenth of a second is easily slowed by the rest of the machine.
        const std::string peer = std::string("'") + KV_XLSXWRITER_PEER + "' " + std::to_string(rows) + " '" +
                                 (dir / "xlsxwriter.xlsx").string() + "'";
        double best = 0, peak = 0;
        for (int run = 0; run < 3; ++run) {
            double t = 0, m = 0;
            if (FILE* q = popen(peer.c_str(), "r")) {
                if (std::fscanf(q, "%lf %lf", &t, &m) == 2 && t > 0 && (best <= 0 || t < best))
                    best = t, peak = m;
                pclose(q);
            }
        }
        if (best > 0)
            std::printf("libxlsxwriter (constant memory): %.3f s (best of 3), peak %.1f MB; ours takes %.2f of its time\n",
                        best, peak, kv / best);
        else
            std::printf("libxlsxwriter: failed\n");
    } else {
        std::printf("libxlsxwriter: not built (its Debian package was not found)\n");
    }

    std::string cmd = "/usr/bin/python3 '" KV_BENCH_DIR "/openpyxl_write.py' " + std::to_string(rows) + " '" + theirs.string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    double py = 0;
    if (p && std::fscanf(p, "%lf", &py) == 1 && py > 0) {
        std::printf("openpyxl (cell.value + save):  %d rows x %d columns: %.3f s, %.1f MB file\n", rows, kColumns, py,
                    std::filesystem::file_size(theirs) / 1e6);
        std::printf("ratio openpyxl / kv: %.2f (goal 20)\n", py / kv);
    } else {
        std::printf("openpyxl: not run (/usr/bin/python3 with openpyxl is needed)\n");
    }
    if (p)
        pclose(p);
    std::filesystem::remove_all(dir);
    return 0;
}
