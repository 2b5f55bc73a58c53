#pragma once
// What report tests read back: the cells of the one workbook a report kept in a folder (as openpyxl reads
// them, through dump_workbook.py; the file is removed after), whether openpyxl is there, and the list row
// of a template among its class's rows in the conditions dialog.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reports/common/DocClassSet.h"
#include "shell/Globals.h"
#include "platform/shared/tests/TestPaths.h"

inline bool HaveOpenpyxl() { return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0; }

inline std::map<std::string, std::string> KeptWorkbookCells(const std::filesystem::path& folder) {
  std::map<std::string, std::string> cells;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".xlsx") files.push_back(e.path());
  EXPECT_EQ(files.size(), 1u);
  if (files.size() != 1) return cells;
  const std::filesystem::path out = folder / "dump.txt";
  const std::string cmd = "/usr/bin/python3 '" + kvtest::SourceDir() + "/reports/common/tests/dump_workbook.py' '" +
                          files[0].string() + "' >'" + out.string() + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("CELL ", 0) != 0) continue;
    const auto eq = line.find('=');
    cells[line.substr(5, eq - 5)] = line.substr(eq + 1);
  }
  std::filesystem::remove(files[0]);
  return cells;
}

inline std::wstring TemplateRowOf(const wchar_t* docClass, const wchar_t* docName) {
  CDocClassSet rows(&g_db);
  rows.OpenClass(docClass);
  int i = 0;
  for (; !rows.IsEOF(); rows.MoveNext(), ++i)
    if (rows.m_DocName == docName) return std::to_wstring(i);
  ADD_FAILURE() << "no template row";
  return L"0";
}
