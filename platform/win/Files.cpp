/*
 * Implements Windows file calls over POSIX ones. Paths first pass through Native, which converts
 * them or sets the last error; failed system calls are then turned from errno into Windows codes.
 * Copies and cross-device moves share CopyNative, which builds a temporary file and renames it
 * into place. A file search reads and sorts the whole folder at the start, and later calls walk
 * that snapshot through a handle registered under a mutex.
 */
#include "platform/win/Files.h"

#include "platform/win/Path.h"
#include "platform/win/WideText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv::win {

FILETIME FileTimeFromUnixNs(long long ns)
{
    // FILETIME counts 100 ns steps, so ns = 0 yields exactly the constant added here. The unsigned
    // sum wraps correctly for times before 1970: ns = -100 yields one less than the constant.
    unsigned long long t = static_cast<unsigned long long>(ns / 100) + 116444736000000000ULL;
    return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

}

namespace {

using kv::win::NativePath;

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

std::string ParentOf(const std::string& path)
{
    // Trailing slashes are dropped first: "/a/b/" gives "/a", "/a" gives "/", and a bare "name"
    // gives ".".
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    std::size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

bool IsDir(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The Windows code for a failed call on `path` that set errno: a missing file is told apart from
// a missing folder above it, as Windows does.
DWORD ErrorFor(const std::string& path, int err)
{
    // The errno value comes in as an argument because the stat inside IsDir may overwrite errno.
    // For "/x/y", a missing /x gives ERROR_PATH_NOT_FOUND, while a missing y alone takes the
    // ordinary mapping.
    if (err == ENOENT && !IsDir(ParentOf(path)))
        return ERROR_PATH_NOT_FOUND;
    return kv::win::ErrorFromErrno(err);
}

// Converts a path argument; on failure sets the last error.
bool Native(LPCWSTR path, std::string& native)
{
    DWORD error = ERROR_SUCCESS;
    if (NativePath(path, native, error))
        return true;
    SetLastError(error);
    return false;
}

long long MtimeNs(const struct stat& st)
{
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

DWORD AttributesOf(const struct stat& st)
{
    // Yields a single attribute, with the folder test first, so a write-protected folder reports
    // only as a directory. Read-only means that the owner's write bit is clear, not that this
    // process is unable to write.
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        return FILE_ATTRIBUTE_READONLY;
    return FILE_ATTRIBUTE_NORMAL;
}

// Copies text to a caller's buffer with the usual size answer: the length without the NUL when it
// fits, the needed size with the NUL when it does not.
DWORD CopyOut(const std::wstring& text, DWORD nBufferLength, LPWSTR lpBuffer)
{
    // For "/tmp/" (5 characters) a buffer of 6 is filled and the answer is 5; a buffer of 5 is
    // left untouched and the answer is 6. Callers can therefore tell success by an answer below
    // the buffer size.
    if (!lpBuffer || nBufferLength <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    std::wmemcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

bool CopyContents(int from, int to)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // write may accept only part of the block, so the rest is offered again from done. A
        // result of 0 counts as failure, since retrying it could loop forever.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

// rename() that keeps an existing target (errno EEXIST), also where the file system lacks
// RENAME_NOREPLACE.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two codes lead to the fallback, as they are how a missing flag or system call
    // shows itself. Others, such as EEXIST, are real answers and go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    struct stat st {};
    // lstat makes a dangling symbolic link at the target count as existing.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// Copies `from` to `to` through a temporary file beside `to`; replace=false keeps an existing `to`.
DWORD CopyNative(const std::string& from, const std::string& to, bool replace)
{
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return ErrorFor(from, errno);
    struct stat st {};
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return ERROR_ACCESS_DENIED;
    }
    struct stat target {};
    if (::stat(to.c_str(), &target) == 0) {
        // Checked before any data is copied. The write bit has to be tested by hand because rename
        // needs write access to the folder, not to the file it replaces.
        DWORD refusal = !replace ? ERROR_FILE_EXISTS
                        : (S_ISDIR(target.st_mode) || !(target.st_mode & S_IWUSR)) ? ERROR_ACCESS_DENIED
                                                                                    : ERROR_SUCCESS;
        if (refusal != ERROR_SUCCESS) {
            ::close(in);
            return refusal;
        }
    }
    // Placing the temporary file in the target's folder keeps the final rename on one file system,
    // so the target name never shows a half-written copy.
    std::string temp = ParentOf(to) + "/.kvcopy-XXXXXX";
    int out = ::mkstemp(temp.data());
    if (out < 0) {
        DWORD error = ErrorFor(to, errno);
        ::close(in);
        return error;
    }
    // mkstemp creates the file with access for the owner only, so the source's permission bits are
    // copied over. The times are set after the contents, because writing would change the
    // modification time again.
    bool ok = CopyContents(in, out) && ::fchmod(out, st.st_mode & 07777) == 0;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::futimens(out, times) == 0;
    // Saved before the close calls, which may overwrite errno.
    int err = errno;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (ok) {
        // The name is checked again at this point: with replace off, a target that appeared during
        // the copy is kept and reported as ERROR_FILE_EXISTS.
        int rc = replace ? ::rename(temp.c_str(), to.c_str())
                         : RenameNoReplace(temp, to);
        if (rc == 0)
            return ERROR_SUCCESS;
        err = errno;
    }
    ::unlink(temp.c_str());
    return err == EEXIST ? ERROR_FILE_EXISTS : kv::win::ErrorFromErrno(err);
}

// ---- file search

struct FindState {
    // The full sorted result of one search; next is the index of the entry that FindNextFileW
    // hands out next.
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

// Guards g_finds and the position inside each registered state.
std::mutex g_findMutex;
// Owns the open searches. A handle is looked up here before it is dereferenced, so an unknown or
// already closed one gives ERROR_INVALID_HANDLE.
std::set<FindState*> g_finds;

// '*' and '?' over upper-cased texts.
bool WildMatch(std::wstring_view pattern, std::wstring_view name)
{
    // starP and starN remember the latest '*' and where in the name its match ends. On a mismatch
    // that star takes one more character and matching resumes behind it. With "*AB" and "AAB", B
    // fails against the second A, the star then takes the first A, and the rest matches.
    std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; only stars, which can match nothing, may remain in the pattern.
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool PatternMatches(const std::wstring& upperPattern, const std::wstring& name)
{
    // Both sides must be upper-cased, since WildMatch compares exactly; the caller has already
    // done so for the pattern.
    std::wstring upper = kv::win::UpperText(name);
    if (WildMatch(upperPattern, upper))
        return true;
    // "name.*" also finds "name", as Windows does.
    return upperPattern.size() >= 2 && upperPattern.compare(upperPattern.size() - 2, 2, L".*") == 0 &&
           upper.find(L'.') == std::wstring::npos &&
           WildMatch(std::wstring_view(upperPattern).substr(0, upperPattern.size() - 2), upper);
}

bool FillFindData(const std::string& dir, const std::wstring& name, WIN32_FIND_DATAW& data)
{
    // The name and its NUL must fit cFileName, so longer names are left out of the results.
    if (name.size() >= MAX_PATH)
        return false;
    std::string full = (dir == "/" ? "" : dir) + "/" + kv::win::ToUtf8(name);
    struct stat st {};
    // stat describes the target of a symbolic link; lstat steps in for a dangling link, which is
    // then still listed.
    if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0)
        return false;
    data = WIN32_FIND_DATAW{};
    data.dwFileAttributes = AttributesOf(st);
    data.ftLastWriteTime = kv::win::FileTimeFromUnixNs(MtimeNs(st));
    data.ftLastAccessTime =
        kv::win::FileTimeFromUnixNs(static_cast<long long>(st.st_atim.tv_sec) * 1000000000LL + st.st_atim.tv_nsec);
    // The creation time is reported as the last write time.
    data.ftCreationTime = data.ftLastWriteTime;
    if (!S_ISDIR(st.st_mode)) {
        // The size is split into two 32-bit halves: 5368709120 bytes (5 GiB) gives high 1 and low
        // 1073741824.
        auto size = static_cast<unsigned long long>(st.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    std::wmemcpy(data.cFileName, name.c_str(), name.size() + 1);
    return true;
}

int DotRank(const std::wstring& name)
{
    // Sorts "." first and ".." second, ahead of ordinary names.
    return name == L"." ? 0 : name == L".." ? 1 : 2;
}

}

DWORD GetFileAttributesW(LPCWSTR lpFileName)
{
    std::string path;
    if (!Native(lpFileName, path))
        return INVALID_FILE_ATTRIBUTES;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        SetLastError(ErrorFor(path, errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(st);
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes)
{
    std::string path;
    if (!Native(lpFileName, path))
        return FALSE;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return Fail(ErrorFor(path, errno));
    mode_t mode = st.st_mode & 07777;
    // Only the read-only flag has an effect, and only on non-folders. Setting it clears all three
    // write bits, while clearing it gives back just the owner's: 0664 becomes 0444 and then 0644.
    if (!S_ISDIR(st.st_mode))
        mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    if (::chmod(path.c_str(), mode) != 0)
        return Fail(kv::win::ErrorFromErrno(errno));
    return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath)
{
    // Follows symbolic links, so a dangling one counts as missing. On FALSE the last error tells
    // why.
    return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES)
{
    std::string path;
    if (!Native(lpPathName, path))
        return FALSE;
    // mkdir reports ENOENT when a folder above is missing, so no further check of the parent is
    // needed.
    if (::mkdir(path.c_str(), 0777) != 0)
        return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : kv::win::ErrorFromErrno(errno));
    return TRUE;
}

// Returns the error code itself, with ERROR_SUCCESS for success, and from answer onward also
// stores it as the last error. Relative paths are refused.
int SHCreateDirectoryExW(HWND, LPCWSTR pszPath, const SECURITY_ATTRIBUTES*)
{
    std::string path;
    if (!Native(pszPath, path))
        return static_cast<int>(GetLastError());
    auto answer = [](DWORD error) {
        SetLastError(error);
        return static_cast<int>(error);
    };
    if (path.empty() || path[0] != '/')
        return answer(ERROR_BAD_PATHNAME);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return answer(S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS);
    // Creates each level from the top: "/a/b" makes "/a" at pos 2 and "/a/b" at pos 4. EEXIST is
    // passed over, because upper levels usually exist and another process may create one
    // meanwhile.
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return answer(kv::win::ErrorFromErrno(errno));
    }
    // An EEXIST passed over above may have come from a file, so the final path is checked to be a
    // folder.
    return IsDir(path) ? answer(ERROR_SUCCESS) : answer(ERROR_FILE_EXISTS);
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName)
{
    std::string path;
    if (!Native(lpPathName, path))
        return FALSE;
    if (::rmdir(path.c_str()) != 0) {
        int err = errno;
        // For rmdir, EEXIST means the folder still has entries, so it needs its own code here
        // instead of the general mapping.
        return Fail(err == EEXIST ? ERROR_DIR_NOT_EMPTY : err == ENOTDIR ? ERROR_DIRECTORY : ErrorFor(path, err));
    }
    return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists)
{
    std::string from, to;
    if (!Native(lpExistingFileName, from) || !Native(lpNewFileName, to))
        return FALSE;
    DWORD error = CopyNative(from, to, !bFailIfExists);
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpNewFileName)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string from, to;
    if (!Native(lpExistingFileName, from) || !Native(lpNewFileName, to))
        return FALSE;
    struct stat st {};
    // lstat looks at the link itself, so a dangling symbolic link can be moved too.
    if (::lstat(from.c_str(), &st) != 0)
        return Fail(ErrorFor(from, errno));
    const bool replace = dwFlags & MOVEFILE_REPLACE_EXISTING;
    struct stat target {};
    // rename would replace a read-only file without complaint, so that refusal is made here.
    if (replace && ::stat(to.c_str(), &target) == 0 && !S_ISDIR(target.st_mode) && !(target.st_mode & S_IWUSR))
        return Fail(ERROR_ACCESS_DENIED);
    int rc = replace ? ::rename(from.c_str(), to.c_str())
                     : RenameNoReplace(from, to);
    if (rc == 0)
        return TRUE;
    int err = errno;
    // rename cannot cross file systems. A non-folder is then copied and the source removed, but
    // only if the caller allowed it; a folder fails with the mapped EXDEV.
    if (err == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
        DWORD error = CopyNative(from, to, replace);
        if (error != ERROR_SUCCESS)
            return Fail(error == ERROR_FILE_EXISTS ? ERROR_ALREADY_EXISTS : error);
        ::unlink(from.c_str());
        return TRUE;
    }
    // ENOTEMPTY comes from renaming onto a folder that has entries; without the replace flag this
    // is simply an existing target.
    if (err == EEXIST || (err == ENOTEMPTY && !replace))
        return Fail(ERROR_ALREADY_EXISTS);
    return Fail(ErrorFor(to, err));
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName)
{
    // No replace flag is passed, so an existing target makes the move fail.
    return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL DeleteFileW(LPCWSTR lpFileName)
{
    std::string path;
    if (!Native(lpFileName, path))
        return FALSE;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Fail(ErrorFor(path, errno));
    // unlink depends on the folder's permissions, so a file's own write bit must be tested first.
    // Symbolic links pass this test, and the link is removed, not its target.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)))
        return Fail(ERROR_ACCESS_DENIED); // Windows deletes neither folders nor read-only files here
    if (::unlink(path.c_str()) != 0)
        return Fail(kv::win::ErrorFromErrno(errno));
    return TRUE;
}

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData)
{
    std::string path;
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!Native(lpFileName, path))
        return INVALID_HANDLE_VALUE;
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::wstring pattern = kv::win::UpperText(kv::win::FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1)));
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : kv::win::ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    auto state = std::make_unique<FindState>();
    while (dirent* e = ::readdir(d)) {
        std::wstring name = kv::win::FromUtf8(e->d_name);
        // The root folder lists neither "." nor "..".
        if (dir == "/" && DotRank(name) < 2)
            continue;
        WIN32_FIND_DATAW data;
        if (PatternMatches(pattern, name) && FillFindData(dir, name, data))
            state->entries.push_back(data);
    }
    ::closedir(d);
    if (state->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // readdir gives no useful order, so the entries are sorted without regard to case. Names
    // differing only in case fall back to an exact comparison, which keeps the order the same from
    // run to run.
    std::sort(state->entries.begin(), state->entries.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
        std::wstring x = a.cFileName, y = b.cFileName;
        if (DotRank(x) != DotRank(y))
            return DotRank(x) < DotRank(y);
        int c = kv::win::CompareNoCase(x, y);
        return c != 0 ? c < 0 : x < y;
    });
    *lpFindFileData = state->entries[0];
    // Entry 0 has just been handed out, so the next call starts at 1.
    state->next = 1;
    std::lock_guard guard(g_findMutex);
    // Ownership passes from the unique_ptr to g_finds, until FindClose deletes the state.
    FindState* raw = state.release();
    g_finds.insert(raw);
    return static_cast<HANDLE>(raw);
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData)
{
    std::lock_guard guard(g_findMutex);
    // The handle is only compared as a pointer here, which is harmless for INVALID_HANDLE_VALUE or
    // null. The lock stays held while the entry is copied, so FindClose on another thread can't
    // free the state midway.
    auto it = g_finds.find(static_cast<FindState*>(hFindFile));
    if (it == g_finds.end())
        return Fail(ERROR_INVALID_HANDLE);
    FindState& state = **it;
    if (state.next >= state.entries.size())
        return Fail(ERROR_NO_MORE_FILES);
    if (!lpFindFileData)
        return Fail(ERROR_INVALID_PARAMETER);
    *lpFindFileData = state.entries[state.next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    std::lock_guard guard(g_findMutex);
    auto it = g_finds.find(static_cast<FindState*>(hFindFile));
    if (it == g_finds.end())
        return Fail(ERROR_INVALID_HANDLE);
    delete *it;
    // Erasing makes a second FindClose on the same handle fail with ERROR_INVALID_HANDLE, as long
    // as the address isn't reused by a new search.
    g_finds.erase(it);
    return TRUE;
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    std::string dir = "/tmp";
    // TMPDIR counts only when it names an existing folder. The answer ends in '/', so callers can
    // append a file name directly.
    if (const char* env = std::getenv("TMPDIR"); env && *env && IsDir(env))
        dir = env;
    if (dir.back() != '/')
        dir += '/';
    return CopyOut(kv::win::WidePath(dir), nBufferLength, lpBuffer);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring base = lpPathName;
    // The name is joined with the separator the caller's path uses.
    if (!base.empty() && base.back() != L'/' && base.back() != L'\\')
        base += (base.find(L'/') == std::wstring::npos && base.find(L'\\') != std::wstring::npos) ? L'\\' : L'/';
    // At most three prefix characters are used: folder "/tmp", prefix "kvdoc" and number 0x1A give
    // "/tmp/kvd1A.TMP".
    base += std::wstring(lpPrefixString ? lpPrefixString : L"").substr(0, 3);
    auto nameFor = [&](UINT unique) {
        wchar_t hex[16];
        std::swprintf(hex, 16, L"%X.TMP", unique);
        return base + hex;
    };
    // FFFF is the longest number, so if this name fits MAX_PATH the others do too. lpTempFileName
    // has no size argument and must offer MAX_PATH characters.
    if (nameFor(0xFFFF).size() >= MAX_PATH) {
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return 0;
    }
    // A number chosen by the caller only builds the name: no file is created or looked for, and
    // the full number is returned though only its low 16 bits are used.
    if (uUnique != 0) {
        std::wstring name = nameFor(uUnique & 0xFFFF);
        std::wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
        return uUnique;
    }
    UINT start = static_cast<UINT>((::getpid() ^ std::time(nullptr)) & 0xFFFF);
    for (UINT i = 0; i < 0xFFFF; ++i) {
        // Gives 1 to 0xFFFF, never the 0 that signals failure, and the loop tries each number
        // once. From start 0xFFFE the sequence is 0xFFFF, 1, 2 and so on.
        UINT unique = (start + i) % 0xFFFF + 1;
        std::wstring name = nameFor(unique);
        std::string native;
        if (!Native(name.c_str(), native))
            return 0;
        // O_EXCL makes the check and the creation one step, so two processes can't claim the same
        // name. The empty file stays behind to hold it.
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            std::wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
            return unique;
        }
        if (errno != EEXIST) {
            SetLastError(ErrorFor(native, errno));
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer)
{
    std::vector<char> buf(PATH_MAX);
    // ERANGE means that the buffer is too small, so it is doubled and tried again.
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) {
            SetLastError(kv::win::ErrorFromErrno(errno));
            return 0;
        }
        buf.resize(buf.size() * 2);
    }
    return CopyOut(kv::win::WidePath(buf.data()), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName)
{
    std::string path;
    if (!Native(lpPathName, path))
        return FALSE;
    // Changes the folder for the whole process, so relative paths used by other threads shift as
    // well.
    if (::chdir(path.c_str()) != 0)
        return Fail(errno == ENOTDIR ? ERROR_DIRECTORY : ErrorFor(path, errno));
    return TRUE;
}

DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart)
{
    std::string path;
    DWORD error = ERROR_SUCCESS;
    std::wstring full;
    if (lpFileName && kv::win::HasDriveLetter(lpFileName) && !NativePath(lpFileName, path, error)) {
        full = lpFileName; // an unmapped drive path stays as it was written
    } else {
        if (!Native(lpFileName, path))
            return 0;
        // A relative path is put behind the current directory, so the splitting below can rely on
        // a leading '/'.
        if (path[0] != '/') {
            wchar_t cwd[4096];
            if (!GetCurrentDirectoryW(4096, cwd))
                return 0;
            path = kv::win::ToUtf8(cwd) + "/" + path;
        }
        // Resolve "." and ".." by the text, as Windows does, without looking at the disk.
        std::vector<std::string> parts;
        std::size_t start = 1;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos)
                end = path.size();
            std::string part = path.substr(start, end - start);
            if (part == "..") {
                // A ".." at the root is dropped: "/a/./b/../c" gives "/a/c", and "/../x" gives
                // "/x".
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        std::string joined;
        for (const std::string& part : parts)
            joined += "/" + part;
        // An empty result is the root itself; otherwise a trailing slash in the input is kept.
        if (joined.empty() || path.back() == '/')
            joined += "/";
        full = kv::win::WidePath(joined);
    }
    DWORD rc = CopyOut(full, nBufferLength, lpBuffer);
    // Set only when the answer is below the buffer size. For a path ending in a separator there is
    // no file part, so the pointer becomes null.
    if (lpFilePart && rc < nBufferLength) {
        std::size_t slash = full.find_last_of(L"/\\");
        *lpFilePart = (slash == std::wstring::npos) ? lpBuffer
                      : (slash + 1 == full.size()) ? nullptr
                                                   : lpBuffer + slash + 1;
    }
    return rc;
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize)
{
    std::string file;
    if (!hModule) {
        std::vector<char> buf(PATH_MAX);
        // readlink adds no NUL, so the returned length marks the end of the text.
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
        if (n < 0) {
            SetLastError(kv::win::ErrorFromErrno(errno));
            return 0;
        }
        file.assign(buf.data(), static_cast<std::size_t>(n));
    } else {
        Dl_info info {};
        // The module handle is used as an address, and dladdr names the loaded object containing
        // it.
        if (!::dladdr(static_cast<const void*>(hModule), &info) || !info.dli_fname) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        char* real = ::realpath(info.dli_fname, nullptr);
        // If the path can't be resolved, the loader's own name is used; free accepts the null
        // pointer.
        file = real ? real : info.dli_fname;
        std::free(real);
    }
    std::wstring wide = kv::win::WidePath(file);
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (wide.size() >= nSize) {
        // Windows truncates, terminates and answers the buffer size.
        std::wmemcpy(lpFilename, wide.c_str(), nSize - 1);
        // For "/opt" with nSize 4 the buffer receives "/op" and the answer is 4.
        lpFilename[nSize - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    std::wmemcpy(lpFilename, wide.c_str(), wide.size() + 1);
    // Resets an older error, so that ERROR_INSUFFICIENT_BUFFER after the call reliably means
    // truncation.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(wide.size());
}

FILE* _wfopen(const wchar_t* filename, const wchar_t* mode)
{
    std::string path;
    if (!mode || !Native(filename, path)) {
        errno = ENOENT;
        return nullptr;
    }
    // Keep the C modes; drop 't' and ", ccs=..." which only mean something to the Windows runtime.
    std::wstring m = mode;
    // "rt, ccs=UTF-8" is cut to "rt" here and filtered to "r" below; without a comma, find gives
    // npos and the whole mode is kept.
    m = m.substr(0, m.find(L','));
    std::string cmode;
    for (wchar_t c : m)
        if (c == L'r' || c == L'w' || c == L'a' || c == L'+' || c == L'b' || c == L'x')
            cmode += static_cast<char>(c);
    return std::fopen(path.c_str(), cmode.c_str());
}
