#pragma once
// Helpers the drawing-database tests share: a temporary folder and the ezdxf audit of a file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiLook.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/SvgRender.h"
#include "platform/shared/tests/FixtureFolder.h"

namespace nrxtest {

// The texts of a table's drawing whose boxes (by the stand-in's font metrics) run out of every cell of its
// grid as drawn, each with where it stands; empty when every text keeps inside a cell.
inline std::vector<std::string> TextsOutsideCells(NcDbTable& table) {
  NcGiWorldDraw wd;
  table.worldDraw(&wd);
  const NcGePoint3d at = table.position();
  std::vector<double> xs{at.x}, ys{at.y};
  for (std::uint32_t c = 0; c < table.numColumns(); ++c) xs.push_back(xs.back() + table.columnWidth(c));
  for (double h : table.drawnRowHeights()) ys.push_back(ys.back() - h);
  std::vector<std::string> outside;
  for (const NcGiPrimitive& p : wd.primitives()) {
    if (p.kind != NcGiPrimitive::kText) continue;
    NcGePoint3d c[4];
    ncgiTextCorners(p, c);
    const double x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[1].x, c[3].x);
    const double y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[2].y, c[3].y);
    bool inside = false;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
      for (std::size_t k = 0; k + 1 < ys.size(); ++k)
        inside |= x0 >= xs[i] - 1e-9 && x1 <= xs[i + 1] + 1e-9 && y1 <= ys[k] + 1e-9 && y0 >= ys[k + 1] - 1e-9;
    if (!inside)
      outside.push_back(nrx::toUtf8(p.text) + " at " + std::to_string(x0) + ".." + std::to_string(x1) + ", " +
                        std::to_string(y0) + ".." + std::to_string(y1));
  }
  return outside;
}

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvnrx-XXXXXX").string();
    m_path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  std::filesystem::path path() const { return m_path; }
  std::wstring file(const std::string& name) const { return nrx::fromUtf8((m_path / name).string()); }

 private:
  std::filesystem::path m_path;
};

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool haveEzdxf() {
  static int have = -1;
  if (have < 0) have = std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0 ? 1 : 0;
  return have == 1;
}

// The output (stdout and what the command sends there) of a shell command.
inline std::string runCommand(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// What ezdxf finds to mend in each file: its audit and its recovering reader, each error (E, RE) and each fix
// (F, RF) a line of its own after the file's name; a file that cannot be read at all is one line (X, RX).
// Nothing for a file that is whole.
inline std::string ezdxfFindings(const std::vector<std::filesystem::path>& files) {
  std::string cmd =
      "/usr/bin/python3 -c \"import sys, logging, ezdxf\n"
      "from ezdxf import recover\n"
      // What the readers only warn of is no finding: what they mend they count as fixed.
      "logging.disable(logging.WARNING)\n"
      "for f in sys.argv[1:]:\n"
      "  try:\n"
      "    a = ezdxf.readfile(f).audit()\n"
      "    [print('E', f, e.code, e.message) for e in a.errors]\n"
      "    [print('F', f, e.code, e.message) for e in a.fixes]\n"
      "  except Exception as e:\n"
      "    print('X', f, type(e).__name__, e)\n"
      "  try:\n"
      "    a = recover.readfile(f)[1]\n"
      "    [print('RE', f, e.code, e.message) for e in a.errors]\n"
      "    [print('RF', f, e.code, e.message) for e in a.fixes]\n"
      "  except Exception as e:\n"
      "    print('RX', f, type(e).__name__, e)\n"
      "\"";
  for (const std::filesystem::path& file : files) cmd += " '" + file.string() + "'";
  return runCommand(cmd + " 2>&1");
}

// Runs ezdxf's audit and its recovering reader over the file: "ERRORS 0" when neither finds an error or
// anything to fix, else how many they found, each listed (see ezdxfFindings).
inline std::string ezdxfAudit(const std::filesystem::path& file) {
  const std::string found = ezdxfFindings({file});
  const auto n = std::count(found.begin(), found.end(), '\n') + (!found.empty() && found.back() != '\n');
  return "ERRORS " + std::to_string(n) + "\n" + found;
}

// The lines around the first line where two texts differ, each marked with its side.
inline std::string firstDifference(const std::string& a, const std::string& b) {
  auto split = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> la = split(a), lb = split(b);
  std::size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
  std::ostringstream out;
  out << "line " << i + 1 << "\n";
  for (std::size_t k = i > 12 ? i - 12 : 0; k < i + 8; ++k)
    out << (k < la.size() ? la[k] : "<end>") << "\t|" << (k < lb.size() ? lb[k] : "<end>") << (k == i ? "  <<<" : "") << "\n";
  return out.str();
}

// The drawings found by fuzzing the reader, and the reduced inputs of its faults (platform/nrx/tests/fuzzed and
// reduced). Those named in refused are refused with a message holding the text given; any other is refused
// with the line where the file goes wrong, or reads.
// Every one a read refuses opens with a recovery (or is refused by it, nothing in it reading), and its
// save reads again without mending. Each drawing read, with a recovery or without, saves as a file that reads
// again and reaches a fixed point at its first save (saving what the save read back writes the same), and that
// another reader opens and whose audit and recovery find nothing to mend.
inline void expectFuzzedDrawingsComeBack(const std::map<std::string, std::string>& refused) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs = kvtest::FixtureFiles("platform/nrx/tests/fuzzed");
  for (const fs::path& reduced : kvtest::FixtureFiles("platform/nrx/tests/reduced")) inputs.push_back(reduced);
  ASSERT_FALSE(inputs.empty());
  TempDir tmp;
  std::vector<fs::path> saved;
  for (const fs::path& input : inputs) {
    const std::string name = input.filename().string();
    SCOPED_TRACE(name);
    NcDbDatabase db(false);
    bool mended = false;
    bool read = ncdbReadDxfFile(&db, nrx::fromUtf8(input.string()).c_str(), false, mended) == Nc::eOk;
    const std::string error = nrx::toUtf8(db.lastFileError());
    if (auto why = refused.find(name); why != refused.end()) {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find(why->second), std::string::npos) << error;
    } else if (!read) {
      // Others a reader may refuse too, saying where the file goes wrong.
      EXPECT_NE(error.find(": Строка "), std::string::npos) << error;
    }
    if (!read) {
      read = ncdbReadDxfFile(&db, nrx::fromUtf8(input.string()).c_str(), true, mended) == Nc::eOk;
      // A recovery refuses only a file in which nothing reads.
      if (!read) {
        EXPECT_NE(db.lastFileError().find(L"ни одного читаемого примитива"), std::wstring::npos) << nrx::toUtf8(db.lastFileError());
        continue;
      }
      EXPECT_TRUE(mended);
    }
    if (db.saveAs(tmp.file("first.dxf").c_str()) != Nc::eOk) {
      ADD_FAILURE() << "the save failed: " << nrx::toUtf8(db.lastFileError());
      continue;
    }
    NcDbDatabase back(false);
    if (ncdbReadDxfFile(&back, tmp.file("first.dxf").c_str(), false, mended) != Nc::eOk) {
      ADD_FAILURE() << "the save does not read back: " << nrx::toUtf8(back.lastFileError());
      continue;
    }
    EXPECT_FALSE(mended) << "the save is read with mending";
    ASSERT_EQ(back.saveAs(tmp.file("second.dxf").c_str()), Nc::eOk);
    const std::string first = readText(tmp.path() / "first.dxf");
    const std::string second = readText(tmp.path() / "second.dxf");
    if (first != second) ADD_FAILURE() << "the second save differs:\n" << firstDifference(first, second);
    fs::copy_file(tmp.path() / "first.dxf", tmp.path() / (name + ".dxf"));
    saved.push_back(tmp.path() / (name + ".dxf"));
  }
  // Every save is a file another reader opens and whose audit and recovery find nothing to mend (one
  // interpreter for all of them).
  if (!saved.empty() && haveEzdxf()) {
    EXPECT_EQ(ezdxfFindings(saved), "");
  }
}

// A drawing's text without the binary fields the module's objects add after their DXF groups: the drawing as
// another program writes it.
inline std::string withoutDwgFields(const std::string& text) {
  std::istringstream in(text);
  std::string out, code, value;
  bool skipping = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const std::string c = code.substr(code.find_first_not_of(' ') == std::string::npos ? 0 : code.find_first_not_of(' '));
    if (c == "100" && value == "KvDwgFields") {
      skipping = true;
      continue;
    }
    if (skipping && (c == "90" || c == "310")) continue;
    skipping = false;
    out += code + "\n" + value + "\n";
  }
  return out;
}

// The module's objects of the drawing open, draw and save from their DXF groups alone: the drawing saved and
// stripped of the binary fields reads, draws (as the original does when the class's DXF groups hold all that
// its picture depends on, drawsTheSame) and saves (the binary fields aside) as the original saved.
inline void expectSameFromDxfFieldsAlone(NcDbDatabase& db, const char* kind, bool drawsTheSame = true) {
  TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("original.dxf").c_str()), Nc::eOk);
  const std::string original = readText(tmp.path() / "original.dxf");
  ASSERT_NE(original.find("\n" + std::string(kind) + "\n"), std::string::npos) << "the drawing holds no " << kind;
  const std::string dxfOnly = withoutDwgFields(original);
  ASSERT_NE(dxfOnly, original) << "the drawing's objects carry no binary fields";
  std::ofstream(tmp.path() / "dxf-only.dxf", std::ios::binary) << dxfOnly;
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("dxf-only.dxf").c_str()), Nc::eOk) << nrx::toUtf8(back.lastFileError());
  ASSERT_EQ(back.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  const std::string saved = withoutDwgFields(readText(tmp.path() / "saved.dxf"));
  if (saved != dxfOnly) ADD_FAILURE() << "the save differs:\n" << firstDifference(dxfOnly, saved);
  ASSERT_EQ(RenderDrawingToSvg(&db, tmp.file("original.svg")), Nc::eOk);
  ASSERT_EQ(RenderDrawingToSvg(&back, tmp.file("back.svg")), Nc::eOk);
  const std::string picture = readText(tmp.path() / "back.svg");
  if (drawsTheSame) EXPECT_EQ(picture, readText(tmp.path() / "original.svg"));
  else EXPECT_TRUE(picture.find("<polyline") != std::string::npos || picture.find("<polygon") != std::string::npos) << picture;
}

// The fuzzed drawings the reader refuses, with the start of its message.
inline std::map<std::string, std::string> refusedFuzzedDrawings() {
  return {
      // A vertex whose y became a group 120 (further on, two OBJECTS sections).
      {"crash-89128d209e78f7c519693838a3965db7400852c7", "Строка 1515: у точки (группа 10) нет координаты Y"},
      // Handles that are no numbers: the object would take a fresh handle at every read.
      {"crash-4aa73656e1e7316d5181282228c66ce2e8e81960", "Строка 2275: дескриптор \"g3D\" не шестнадцатеричное число"},
      {"crash-90b38f0d6af3c5dca044c14c5e745453674c493a", "Строка 3167: дескриптор \"\\x15E\" не шестнадцатеричное число"},
      {"crash-beebc6aef2b606217e27f58cde921abd3ba56a2d", "Строка 871: дескриптор \"0BED0B1000"},
      {"crash-ec56d573bd860ea2b7fe2cbe401be70f8a0f7960", "Строка 2541: дескриптор \"\\x1C\\x1C"},
      // Values that are none of their group's kind (here binary data of an odd length; further on an XRECORD's
      // angle "DIMST0.0", which kept as read was written back for the next read to refuse).
      {"crash-19f449ad91c5fd4db4610ce89b6a92c5dd780862", "Строка 1241: у группы 310 недопустимое значение \"12000000"},
  };
}

}  // namespace nrxtest
