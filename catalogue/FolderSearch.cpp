#include "catalogue/FolderSearch.h"

#include <filesystem>
#include <system_error>

#include "platform/win/Path.h"

namespace fs = std::filesystem;

namespace {

// The Linux form of a module path; empty when the path cannot exist here.
fs::path FsPath(const CString& path) {
  std::string native;
  DWORD error = 0;
  if (!kv::win::NativePath(path, native, error)) return fs::path();
  return fs::path(native);
}

}  // namespace

bool CatalogFileExists(const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(FsPath(path), ec);
}
