#pragma once
// The report a photometric reader keeps while it reads: a text file of the installation folder opened for
// appending when the read starts and closed when it ends, and the host's command line. When the file does not
// open, the lines reach the command line only.

#include <cstdio>

#include "platform/mfc/String.h"

class CCurveReport {
 public:
  // fileName with its leading backslash ("\\LightGetCurveReport.txt"); with truncate the file starts empty.
  explicit CCurveReport(const wchar_t* fileName, bool truncate = false);
  ~CCurveReport();
  CCurveReport(const CCurveReport&) = delete;
  CCurveReport& operator=(const CCurveReport&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  void Log(const CString& text);
  void Print(const CString& text);
  // A report pair: the first text into the file, the second on the command line.
  void Pair(const CString& logged, const CString& printed) {
    Log(logged);
    Print(printed);
  }

 private:
  std::FILE* m_file = nullptr;
};
