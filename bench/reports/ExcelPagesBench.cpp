// 10,000 report rows of 12 cells through SetExcelCell and the page model (a page break checked after every
// row, a page copied and cleared every 33 rows), the workbook saved, beside openpyxl writing and saving the
// same cells (bench/excel/openpyxl_write.py). Usage: reports_excel_bench [rows]; prints both times and the ratio.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/excel/Excel.h"
#include "reports/common/ExcelOutput.h"

namespace {

constexpr int kColumns = 12;
const wchar_t* const kLetters[kColumns] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L"};

std::wstring CellText(int row, int col) {
  return L"Кабель ВВГнг " + std::to_wstring(row) + L"-" + std::to_wstring(col);
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kv_reports_excel_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path ours = dir / "kv.xlsx", theirs = dir / "openpyxl.xlsx";

  const auto start = std::chrono::steady_clock::now();
  {
    CApplication app;
    if (!app.CreateDispatch(L"Excel.Application")) return 1;
    CWorkbooks books(app.get_Workbooks());
    COleVariant none(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);
    CWorkbook book(books.Add(none));
    CWorksheets sheets(book.get_Worksheets());
    CWorksheet ws(sheets.get_Item(COleVariant(short(1))));
    // The journal's pages: first page data rows 4 to 28, following pages of 40 rows with data rows 44 to 76.
    ExcelStampColumns stamps;
    ExcelPageState state;
    state.nRow = 4;
    state.startL2 = 41, state.endL2 = 80, state.startL2num = 44, state.endL2num = 76;
    for (int r = 1; r <= rows; ++r) {
      for (int c = 0; c < kColumns; ++c) SetExcelCell(CellText(r, c + 1).c_str(), kLetters[c], state.nRow, ws);
      ++state.nRow;
      CheckExcelPageBreak(ws, state, 28, stamps, L"A", L"L");
    }
    book.SaveAs(COleVariant(ours.wstring().c_str()));
    app.Quit();
  }
  const double kv = Seconds(start);
  std::printf("kv (SetExcelCell + pages + SaveAs): %d rows x %d columns: %.3f s\n", rows, kColumns, kv);
  const std::string cmd = "/usr/bin/python3 '" KV_BENCH_DIR "/../excel/openpyxl_write.py' " + std::to_string(rows) +
                          " '" + theirs.string() + "'";
  FILE* p = popen(cmd.c_str(), "r");
  double py = 0;
  if (p && std::fscanf(p, "%lf", &py) == 1 && py > 0) {
    std::printf("openpyxl (cell.value + save): %.3f s\n", py);
    std::printf("ratio kv / openpyxl: %.2f\n", kv / py);
  } else {
    std::printf("openpyxl: not run (/usr/bin/python3 with openpyxl is needed)\n");
  }
  if (p) pclose(p);
  std::filesystem::remove_all(dir);
  return 0;
}
