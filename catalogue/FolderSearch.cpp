#include "catalogue/FolderSearch.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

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

using FolderId = std::pair<dev_t, ino_t>;

bool Search(const fs::path& dir, const std::string& name, CString& folder, std::set<FolderId>& seen) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (!seen.insert({st.st_dev, st.st_ino}).second) return false;  // a link back into the tree
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    std::string entryName = entry.filename().string();
    std::error_code typeError;
    if (it->is_directory(typeError)) {
      CString sub = folder + L"\\" + KvFromUtf8(entryName);
      if (Search(entry, name, sub, seen)) {
        folder = sub;
        return true;
      }
    } else if (entryName == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool FindCatalogFileInTree(const CString& fileName, CString& folder) {
  std::set<FolderId> seen;
  CString found = folder;
  if (!Search(FsPath(folder), KvToUtf8(fileName), found, seen)) return false;
  folder = found;
  return true;
}

bool FindUgoFile(CString name, const CString& extension, const CString& folder, CString& path) {
  if (name.IsEmpty() || folder.IsEmpty()) return false;
  if (!extension.IsEmpty()) name += CString(L".") + extension;
  CString found = folder;
  if (!FindCatalogFileInTree(name, found)) return false;
  path = found + L"\\" + name;
  return true;
}

bool CatalogFileExists(const CString& path) {
  std::error_code ec;
  return fs::is_regular_file(FsPath(path), ec);
}
