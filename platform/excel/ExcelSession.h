#pragma once
// The platform offers here: a spreadsheet program that stays open on the user's screen with the workbooks a
// report left in it.
// Our stand-in: such workbooks are written into the session's report folder and their paths printed; the host
// connects the printing to its command line and may set the folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kv::excel {

// The folder for workbooks left open in a visible application: the one set here, else $KV_REPORT_DIR, else
// "kv-reports" under the current directory. It is created when first needed. An empty path restores the default.
void SetReportFolder(const std::filesystem::path& folder);
std::filesystem::path ReportFolder();
// Makes the report folder where it is not there yet; false with why in Russian ("это не папка") when it
// cannot be made. A process that failed so ends with a failure status (ReportFolderFailed).
bool MakeReportFolder(std::filesystem::path& folder, std::wstring& why);
bool ReportFolderFailed();

// Receives each line the workbook program prints (a written workbook's path, a failure to write one).
// Without a hook the lines go to standard output as UTF-8.
void SetPrintHook(std::function<void(const std::wstring&)> hook);

// Whether "Excel.Application" can be started: the value set here, else not when $KV_NO_EXCEL is "1".
void SetExcelAvailable(std::optional<bool> available);

// The file name a kept workbook gets: "<name>_<YYYY-MM-DD_HH-MM-SS>.xlsx", "_2", "_3" ... added when taken.
std::filesystem::path ReportFileName(const std::filesystem::path& folder, const std::string& nameUtf8);

} // namespace kv::excel
