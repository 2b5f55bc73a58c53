#include "platform/nrx/DxfSaveFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/nrx/NrxInternal.h"

namespace nrx {
namespace {

// The temporary file of the save under way, for the signal handler (which may use no allocation): one
// save runs at a time in a process, and the path is copied in before the handlers are installed.
char s_temporary[PATH_MAX];
volatile sig_atomic_t s_saving = 0;
struct sigaction s_oldTerm {}, s_oldHup {};
// What the user is told when a signal stops the save, one text for each signal, made before the handlers are.
char s_stoppedTerm[PATH_MAX + 160], s_stoppedHup[PATH_MAX + 160];

void StoppedText(char* into, std::size_t size, const char* signal, const std::filesystem::path& target) {
  std::snprintf(into, size, "\nСохранение остановлено сигналом %s: прежний файл %s оставлен без изменений\n", signal,
                target.c_str());
}

void RemoveTemporaryAndEnd(int sig) {
  if (s_saving) {
    ::unlink(s_temporary);
    const char* text = sig == SIGTERM ? s_stoppedTerm : s_stoppedHup;
    ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
  }
  // The signal then does what it would have done without the save.
  ::sigaction(sig, sig == SIGTERM ? &s_oldTerm : &s_oldHup, nullptr);
  ::raise(sig);
}

}  // namespace

bool IsWritableFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::filesystem::path SaveTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  // Each link of a chain names its target relative to its own folder; a loop or a dangling link ends
  // where the links stop resolving, and the save then fails or makes the named file, as it would.
  std::filesystem::path at = path;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(at, ec); ++hops) {
    std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at.lexically_normal();
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string prefix = path.filename().string() + ".kvtmp";
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) {
      std::error_code rm;
      std::filesystem::remove(it->path(), rm);
    }
  }
}

std::wstring SaveFailureCause(int err, const std::filesystem::path& folder, const std::filesystem::path& link) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: {
      std::error_code ec;
      if (!link.empty() && std::filesystem::is_symlink(link, ec))
        return L"ссылка " + fromUtf8(link.string()) + L" указывает на несуществующий файл";
      std::filesystem::path shown = folder.empty() ? std::filesystem::path(".") : folder;
      return L"папка " + fromUtf8(shown.string()) + L" не существует";
    }
    case ENOSPC:
    case EDQUOT:
      return L"нет места на диске";
    case EACCES:
    case EPERM:
    case EROFS: {
      std::filesystem::path shown = folder.empty() ? std::filesystem::path(".") : folder;
      return L"нет прав на запись в папку " + fromUtf8(shown.string());
    }
    case EFBIG:
      return L"файл больше предельного размера файлов процесса (ulimit -f)";
    default:
      return L"";
  }
}

SaveSignalGuard::SaveSignalGuard(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  const std::string& name = temporary.native();
  s_saving = 0;
  StoppedText(s_stoppedTerm, sizeof s_stoppedTerm, "SIGTERM", target);
  StoppedText(s_stoppedHup, sizeof s_stoppedHup, "SIGHUP", target);
  if (name.size() < sizeof s_temporary) {
    std::memcpy(s_temporary, name.c_str(), name.size() + 1);
    s_saving = 1;
  }
  struct sigaction act {};
  act.sa_handler = RemoveTemporaryAndEnd;
  sigemptyset(&act.sa_mask);
  sigaddset(&act.sa_mask, SIGTERM);
  sigaddset(&act.sa_mask, SIGHUP);
  // The handler ends the process as the earlier action would: that action is known before it can run.
  ::sigaction(SIGTERM, nullptr, &s_oldTerm);
  ::sigaction(SIGHUP, nullptr, &s_oldHup);
  ::sigaction(SIGTERM, &act, &m_term);
  ::sigaction(SIGHUP, &act, &m_hup);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &m_xfsz);
}

SaveSignalGuard::~SaveSignalGuard() {
  ::sigaction(SIGTERM, &m_term, nullptr);
  ::sigaction(SIGHUP, &m_hup, nullptr);
  ::sigaction(SIGXFSZ, &m_xfsz, nullptr);
  s_saving = 0;
}

}  // namespace nrx
