#pragma once
// The host offers here: nothing; these are the platform's own mechanics of writing a drawing file safely.
// Our stand-in: a save writes a temporary file beside the drawing and renames it over the drawing, so a
// failed or interrupted save leaves the drawing as it was and no temporary behind.

#include <filesystem>
#include <string>

#include <signal.h>

namespace nrx {

// The file a save to `path` replaces: a symbolic link is followed (at the save) to the file it names, so
// the link stays a link and the drawing it names gets the new content.
std::filesystem::path SaveTarget(const std::filesystem::path& path);

// Whether a save may replace the existing file at `path`: a file marked read-only is not written, whoever
// runs the host, nor one the process may not write (errno then tells why).
bool IsWritableFile(const std::filesystem::path& path);

// Removes the temporary files (NAME.kvtmpPID) of earlier saves to `path` whose process no longer runs.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// What the system's error `err` of a failed write into `folder` means to the user, in Russian ("" when the
// error says nothing more than that the file could not be written). `link`: the name the save was given, when
// it may be a symbolic link (a missing file it names is then the link's fault, not the folder's).
std::wstring SaveFailureCause(int err, const std::filesystem::path& folder, const std::filesystem::path& link = {});

// While a save writes `temporary`: SIGTERM and SIGHUP remove it and say on standard error that the save was
// stopped and `target` kept as it was, before the process ends as the signal would have ended it, and a write beyond the process's file-size limit fails with EFBIG instead of
// killing the process by SIGXFSZ. The earlier handlers come back at the end of the save.
class SaveSignalGuard {
 public:
  SaveSignalGuard(const std::filesystem::path& temporary, const std::filesystem::path& target);
  ~SaveSignalGuard();
  SaveSignalGuard(const SaveSignalGuard&) = delete;
  SaveSignalGuard& operator=(const SaveSignalGuard&) = delete;

 private:
  struct sigaction m_term {}, m_hup {}, m_xfsz {};
};

}  // namespace nrx
