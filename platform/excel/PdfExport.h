#pragma once
// A kept workbook printed to PDF beside it, as the spreadsheet program's "export as PDF" would: here by
// LibreOffice without a screen (Debian libreoffice-calc-nogui), started with an argument vector, its own
// temporary user profile (so parallel runs never share one) and a time limit.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace kv::excel {

struct PdfResult {
    std::optional<std::filesystem::path> pdf; // the PDF written beside the workbook
    std::wstring why;                         // Russian, when there is none
};

// "<workbook stem>.pdf" in the workbook's folder, converted from the workbook; the reason when it could not be.
PdfResult WritePdfBeside(const std::filesystem::path& workbook,
                         std::chrono::seconds limit = std::chrono::seconds(180));

// Whether kept workbooks are also printed to PDF: the value set here, else when $KV_REPORT_PDF is "1".
void SetPdfExport(std::optional<bool> enabled);
bool PdfExportEnabled();

// The converter's program: $KV_SOFFICE when set, else "soffice" found on $PATH; empty when there is none.
std::filesystem::path FindOfficeProgram();

} // namespace kv::excel
