#include "platform/nrx/NcDbSideDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/nrx/DxfSaveFile.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NrxInternal.h"

namespace {

// A path from a wide name: its UTF-8 bytes, whatever the process locale (names are often Cyrillic).
std::filesystem::path PathOf(const std::wstring& name) { return std::filesystem::path(nrx::toUtf8(name)); }

// Files held for writing, by the side database that holds them.
std::map<NcDbDatabase*, std::wstring>& Holds() {
  static std::map<NcDbDatabase*, std::wstring> holds;
  return holds;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(PathOf(a), PathOf(b), ec);
}

bool OpenInDocument(const std::wstring& path) {
  NcApDocManager* docs = ncDocManagerPtr();
  if (!docs) return false;
  for (NcApDocument* doc : docs->documents()) {
    if (doc && SamePath(doc->fileName(), path)) return true;
    if (doc && doc->database() && SamePath(doc->database()->originalFileName(), path)) return true;
  }
  return false;
}

// The drawing format named in the header is newer than the newest one read here.
bool NewerFormat(const std::wstring& path) {
  std::ifstream in{PathOf(path)};
  std::string line;
  for (int i = 0; i < 400 && std::getline(in, line); ++i) {
    if (line.find("$ACADVER") == std::string::npos) continue;
    std::getline(in, line);  // group code 1
    std::getline(in, line);
    const auto at = line.find("AC");
    return at != std::string::npos && line.compare(at, 6, "AC1032") > 0;
  }
  return false;
}

}  // namespace

bool ncdbSideFileHeldForWrite(const wchar_t* path) {
  for (const auto& [db, held] : Holds())
    if (SamePath(held, path)) return true;
  return false;
}

int ncdbReadSideDatabase(NcDbDatabase* db, const wchar_t* path, int shareMode, bool) {
  if (!db || !path || !*path) return kSideStatusNotFound;
  std::error_code ec;
  std::wstring slashed(path);
  std::replace(slashed.begin(), slashed.end(), L'\\', L'/');  // paths may be written with backslashes
  std::filesystem::path file = PathOf(slashed);
  if (!std::filesystem::is_regular_file(file, ec)) {
    file.replace_extension(".dxf");
    if (!std::filesystem::is_regular_file(file, ec)) return kSideStatusNotFound;
  }
  if (NewerFormat(nrx::fromUtf8(file.string()))) return kSideStatusTooNew;
  const bool holds = shareMode == kSideReadWriteOnly || shareMode == kSideReadDenyWrite;
  if (holds && (ncdbSideFileHeldForWrite(path) || OpenInDocument(path))) return kSideStatusInUse;
  if (holds && !nrx::IsWritableFile(file)) return kSideStatusAccess;
  if (db->readDwgFile(path) != Nc::eOk) return kSideStatusUnreadable;
  if (holds) Holds()[db] = path;
  return kSideStatusOk;
}

void ncdbDeleteSideDatabase(NcDbDatabase* db) {
  if (!db) return;
  Holds().erase(db);
  delete db;
}
