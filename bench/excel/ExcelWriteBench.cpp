// Writes 10,000 rows of 12 columns the way the report writers do (one range lookup and one value per cell), and
// again a row at a time (one range of the row given an array of its values), saves the workbook, and compares
// the time with openpyxl writing and saving the same rows and, where the build found it, with Debian's
// libxlsxwriter in its constant-memory mode, every writer once a turn, by turns (medians and bests). Each of our
// runs is a process of its own, as each peer's is: a
// second run in the same process would find its memory already touched.
// Usage: excel_write_bench [rows] — prints the times, the peaks, the ratios and a digest of what was written.

#include "bench/BenchSizes.h"
#include "platform/excel/Excel.h"
#include "platform/excel/ExcelSession.h"
#include "platform/excel/Xlsx.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kColumns = 12;
const wchar_t* const kLetters[kColumns] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L"};

// The digits of n (not negative) written at out; the end of what was written.
wchar_t* PutNumber(wchar_t* out, int n)
{
    wchar_t digits[12];
    int k = 12;
    do
        digits[--k] = static_cast<wchar_t>(L'0' + n % 10);
    while ((n /= 10) > 0);
    return std::copy(digits + k, digits + 12, out);
}

// The numbers are put in digit by digit: std::to_wstring goes through the C library's wide printf, which would
// cost this loop a third of the writer's own time.
void AppendNumber(std::wstring& s, int n)
{
    wchar_t digits[12];
    s.append(digits, PutNumber(digits, n));
}

// The shape of the report writers' cell helper (reports/common/ExcelOutput.cpp): text, column letters, row
// number, worksheet; the cell's address written in room on the stack, as the helper writes it.
int SetExcelCell(LPCTSTR text, LPCTSTR column, int row, CWorksheet& ws)
{
    wchar_t address[16];
    *PutNumber(std::copy(column, column + std::wcslen(column), address), row) = L'\0';
    COleVariant cell(address);
    CRange range(ws.get_Range(cell, cell));
    if (range.m_lpDispatch)
        range.put_Value2(COleVariant(text));
    return 1;
}

// The same texts the Python peer writes: Cyrillic, one distinct text per cell.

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

// A row's texts given at once: a range of the row and an array of its values, refilled for each row.
void SetExcelRow(int row, COleSafeArray& values, CWorksheet& ws)
{
    VARIANT* items = nullptr;
    values.AccessData(reinterpret_cast<void**>(&items));
    for (int c = 0; c < kColumns; ++c) {
        VariantClear(&items[c]);
        items[c].vt = VT_BSTR;
        items[c].bstrVal = SysAllocString(CellText(row, c + 1).c_str());
    }
    values.UnaccessData();
    std::wstring first = kLetters[0], last = kLetters[kColumns - 1];
    AppendNumber(first, row);
    AppendNumber(last, row);
    CRange range(ws.get_Range(COleVariant(first.c_str()), COleVariant(last.c_str())));
    if (range.m_lpDispatch)
        range.put_Value2(values);
}

// One run of ours in this process: writes and saves, prints its figures on one line.
int WriteOurs(bool byRows, int rows, const std::filesystem::path& file)
{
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
        if (byRows) {
            COleSafeArray values;
            DWORD columns = kColumns;
            values.Create(VT_VARIANT, 1, &columns);
            for (int r = 1; r <= rows; ++r)
                SetExcelRow(r, values, ws);
        } else {
            for (int r = 1; r <= rows; ++r)
                for (int c = 0; c < kColumns; ++c)
                    SetExcelCell(CellText(r, c + 1).c_str(), kLetters[c], r, ws);
        }
        fill = Seconds(start);
        filled = Now();
        book.SaveAs(COleVariant(file.wstring().c_str()));
        app.Quit();
    }
    double kv = Seconds(start);
    const Usage saved = Now();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %.6f %.6f %.6f %ld %ld %.1f\n", kv, fill, saved.cpu - before.cpu, filled.cpu - before.cpu,
                filled.faults - before.faults, saved.faults - filled.faults, usage.ru_maxrss / 1024.0);
    return 0;
}

struct Run {
    double wall = 0, cells = 0, cpu = 0, cellsCpu = 0, peak = 0;
    long cellFaults = 0, saveFaults = 0;
};

// One writer's runs, each in a process of its own that times itself and prints its seconds first.
struct Writer {
    Writer(std::string n, std::string c, std::filesystem::path f)
        : name(std::move(n))
        , command(std::move(c))
        , file(std::move(f))
    {
    }
    std::string name, command;
    std::filesystem::path file;
    std::vector<double> times;
    Run best;    // ours: the figures of the quickest run
    double peak = 0;
    bool failed = false;
    double Median() const { return ::Median(times); }
    double Best() const { return times.empty() ? 0 : *std::min_element(times.begin(), times.end()); }
    void RunOnce(bool ours)
    {
        if (failed)
            return;
        Run r;
        bool got = false;
        if (FILE* q = popen(command.c_str(), "r")) {
            if (ours)
                got = std::fscanf(q, "%lf %lf %lf %lf %ld %ld %lf", &r.wall, &r.cells, &r.cpu, &r.cellsCpu, &r.cellFaults, &r.saveFaults, &r.peak) == 7;
            else
                got = std::fscanf(q, "%lf", &r.wall) == 1 && (std::fscanf(q, "%lf", &r.peak), true);
            pclose(q);
        }
        if (!got || r.wall <= 0) {
            failed = true;
            return;
        }
        if (times.empty() || r.wall < Best())
            best = r;
        peak = std::max(peak, r.peak);
        times.push_back(r.wall);
    }
};

// The turns of the comparison (KV_BENCH_TURNS; five unless set).
int Turns()
{
    const char* turns = std::getenv("KV_BENCH_TURNS");
    const int n = turns ? std::atoi(turns) : 0;
    return n > 0 ? n : 5;
}

// A digest of every cell of the saved workbook as our reader reads it back: the same for both ways of writing.
std::uint64_t Digest(const std::filesystem::path& file)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view bytes) {
        for (unsigned char b : bytes)
            h = (h ^ b) * 1099511628211ull;
    };
    auto book = kv::xlsx::Workbook::Load(file);
    for (const auto& sheet : book->sheets)
        for (const auto& [r, row] : sheet->rows)
            for (const auto& [c, cell] : row.cells)
            {
                mix(kv::xlsx::CellName(r, c) + "=" + std::to_string(static_cast<int>(cell.kind)) + ":");
                mix(cell.text.view());
                mix(";");
            }
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--write")
        return WriteOurs(std::string(argv[2]) == "rows", std::atoi(argv[3]), argv[4]);
    int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv_excel_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path theirs = dir / "openpyxl.xlsx";

    // Every writer once a turn, in an order rotated from turn to turn; each given by the median of its turns and
    // its best turn.
    std::vector<Writer> writers;
    std::string self = "'";
    self.append(std::filesystem::read_symlink("/proc/self/exe").string()).append("' --write ");
    for (const char* mode : {"cells", "rows"}) {
        const std::filesystem::path ours = dir / (std::string("kv-") + mode + ".xlsx");
        writers.emplace_back(std::string(mode) == "rows" ? "a row at a time" : "SetExcelCell",
                             self + mode + " " + std::to_string(rows) + " '" + ours.string() + "'", ours);
    }
    const bool xlsxwriter = *KV_XLSXWRITER_PEER;
    if (xlsxwriter)
        writers.emplace_back("libxlsxwriter", std::string("'") + KV_XLSXWRITER_PEER + "' " + std::to_string(rows) + " '" + (dir / "xlsxwriter.xlsx").string() + "'",
                             dir / "xlsxwriter.xlsx");
    else
        std::printf("libxlsxwriter: not built (its Debian package was not found)\n");
    writers.emplace_back("openpyxl", "/usr/bin/python3 '" KV_BENCH_DIR "/openpyxl_write.py' " + std::to_string(rows) + " '" + theirs.string() + "'", theirs);
    const int turns = Turns();
    for (int turn = 0; turn < turns; ++turn)
        for (std::size_t k = 0; k < writers.size(); ++k) {
            Writer& w = writers[(k + turn) % writers.size()];
            w.RunOnce(&w == &writers[0] || &w == &writers[1]);
        }
    std::printf("%d rows x %d columns, %d turns, each writer once a turn\n", rows, kColumns, turns);
    for (std::size_t k = 0; k < 2; ++k) {
        const Writer& w = writers[k];
        if (w.failed) {
            std::printf("kv (%s): failed\n", w.name.c_str());
            return 1;
        }
        const Run& run = w.best;
        std::printf("kv (%s + SaveAs): median %.3f s, best %.3f s (cells %.3f s, save %.3f s), %.1f MB file, peak %.1f MB, digest %016llx\n",
                    w.name.c_str(), w.Median(), w.Best(), run.cells, run.wall - run.cells, std::filesystem::file_size(w.file) / 1e6, w.peak,
                    static_cast<unsigned long long>(Digest(w.file)));
        std::printf("  CPU (user + system) of the best: %.3f s (cells %.3f s, save %.3f s); pages first touched: cells %ld, save %ld\n",
                    run.cpu, run.cellsCpu, run.cpu - run.cellsCpu, run.cellFaults, run.saveFaults);
    }
    for (std::size_t k = 2; k < writers.size(); ++k) {
        const Writer& w = writers[k];
        if (w.failed) {
            std::printf("%s: failed or not available\n", w.name.c_str());
            continue;
        }
        std::printf("%s: median %.3f s, best %.3f s, peak %.1f MB, %.1f MB file\n", w.name.c_str(), w.Median(), w.Best(), w.peak,
                    std::filesystem::file_size(w.file) / 1e6);
        for (std::size_t o = 0; o < 2; ++o)
            std::printf("  %s / kv (%s): %.2f by the medians, %.2f by the bests%s\n", w.name.c_str(), writers[o].name.c_str(),
                        w.Median() / writers[o].Median(), w.Best() / writers[o].Best(),
                        w.name == "openpyxl" ? " (goal 20)" : " (goal above 1)");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
