/*
 * Answers the registry calls from in-memory trees, one for each predefined key, each backed by a
 * text file. A read resolves the handle, checks its rights, reloads the tree if the file has
 * changed and then looks up the key. A change goes through Mutate, which takes the hive's lock
 * file, reloads, applies the change and writes the whole file anew. Open handles store a path of
 * names and not a pointer, because a reload replaces the tree. The shared maps and the trees in
 * them are used under g_mutex.
 */
#include "platform/win/Registry.h"

#include "platform/win/Files.h"
#include "platform/win/RegistryHive.h"
#include "platform/win/WideText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using kv::win::registry::Key;
using kv::win::registry::Value;

namespace {

// ---- hive files

struct FileId {
    // Stays false, with the other fields zero, when the file cannot be examined, so two such
    // results compare equal and a missing file is not loaded again on each call.
    bool exists = false;
    dev_t dev = 0;
    // WriteHive renames a new file into place, so the inode helps to show a change that left the
    // size and time equal.
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileId&) const = default;
};

FileId StatFile(const std::string& path)
{
    struct stat st {};
    FileId id;
    if (::stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    // Whole seconds and the rest in one number: 2 s and 5 ns give 2000000005.
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return id;
}

// The cached content of one registry file, together with the identity of the file it was read
// from.
struct Hive {
    std::string name; // HKEY_CURRENT_USER and so on
    std::string file;
    Key root;
    FileId id;
    bool loaded = false;
    // Set when the file could not be read or parsed in full. Reads still work on what was loaded,
    // but Mutate refuses changes, since writing the partial tree back would lose the rest of the
    // file.
    bool damaged = false;
};

struct OpenKey {
    std::string file; // the hive's file, the key of g_hives
    // Names from the hive's root down to the key; empty for the root itself.
    std::vector<std::wstring> path;
    // The rights asked for at opening, with the generic ones already expanded by Rights.
    REGSAM access = 0;
};

// Guards the maps, the handle counter and the hook below. It is not recursive, and the helpers in
// this namespace expect their caller to hold it; DeleteKey and ReadKey take it themselves.
std::mutex g_mutex;
// Adding to a std::map leaves its other elements where they are, so the Hive pointers in Resolved
// stay valid when another hive is added.
std::map<std::string, Hive> g_hives;
std::map<ULONG_PTR, OpenKey> g_handles;
// Only counts up, so the number of a closed handle is not given out again and a stale handle is
// answered with ERROR_INVALID_HANDLE.
ULONG_PTR g_nextHandle = 0x1000;
void (*g_writeHook)(std::size_t) = nullptr;

// The first variable that is set and not empty wins. The environment is read anew for each call on
// a predefined key, so changing it selects other files from then on, while handles already open
// keep the file they were opened on.
std::string RegistryDir()
{
    if (const char* dir = std::getenv("KV_REGISTRY"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/kolvard/registry";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.config/kolvard/registry";
}

// A null answer means the handle is not predefined and has to be looked up in g_handles.
const char* PredefinedName(HKEY hKey)
{
    if (hKey == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    if (hKey == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    if (hKey == HKEY_CLASSES_ROOT)
        return "HKEY_CLASSES_ROOT";
    return nullptr;
}

bool ReadWholeFile(const std::string& path, std::string& text, int& err)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved before close, which may change errno itself.
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// The start-menu folders of the user's shell, which Windows always has, are XDG's applications
// folder here; values the hive holds itself win.
void AddShellFolders(Key& root)
{
    // An empty XDG_DATA_HOME counts as unset.
    const bool xdg = std::getenv("XDG_DATA_HOME") && *std::getenv("XDG_DATA_HOME");
    const std::wstring folder = xdg ? L"%XDG_DATA_HOME%/applications" : L"%HOME%/.local/share/applications";
    std::string expanded = xdg ? std::getenv("XDG_DATA_HOME") : (std::getenv("HOME") ? std::getenv("HOME") : ".");
    expanded += xdg ? "/applications" : "/.local/share/applications";
    struct Entry {
        const wchar_t* key;
        DWORD type;
        std::wstring text;
    };
    // The same folder in two forms: the first keeps the variable's name in the text for the reader
    // to expand, the second holds the path already expanded.
    const Entry entries[] = {{L"User Shell Folders", REG_EXPAND_SZ, folder},
                             {L"Shell Folders", REG_SZ, kv::win::FromUtf8(expanded)}};
    for (const Entry& e : entries) {
        Key* key = &root;
        // Steps down one level for each name and creates what is missing, so key ends at the
        // Explorer sub-key named by the entry.
        for (const wchar_t* part : {L"Software", L"Microsoft", L"Windows", L"CurrentVersion", L"Explorer", e.key})
            key = &key->FindOrAdd(part);
        for (const wchar_t* name : {L"Programs", L"Common Programs"})
            if (!key->FindValue(name))
                key->values.push_back(kv::win::registry::Value{name, e.type, kv::win::registry::StringData(e.text)});
    }
}

// Reads the hive's file into it.
void Load(Hive& hive, const FileId& id)
{
    hive.loaded = true;
    // This identity was taken before the file is read. If the file is replaced in between, the
    // stored identity is the older one, and the next Sync sees a difference and reads again.
    hive.id = id;
    hive.root = Key{};
    hive.damaged = false;
    // A missing file is an empty hive and not a damaged one, so the first change can create it.
    if (!id.exists)
        return;
    std::string text;
    int err = 0;
    if (!ReadWholeFile(hive.file, text, err)) {
        hive.damaged = true;
        std::fprintf(stderr, "registry: cannot read %s: %s; changes to it are refused\n", hive.file.c_str(),
                     std::strerror(err));
        return;
    }
    auto parsed = kv::win::registry::ParseHive(text);
    // The tree that was parsed is kept even when there are faults, so that reads can still be
    // answered from it.
    hive.root = std::move(parsed.root);
    if (!parsed.faults.empty()) {
        hive.damaged = true;
        std::fprintf(stderr, "registry: %s is damaged (%s; %zu faulty line(s)); changes to it are refused\n",
                     hive.file.c_str(), parsed.faults.front().c_str(), parsed.faults.size());
    }
}

// Brings the hive up to date with its file when the file changed since it was last read.
void Sync(Hive& hive)
{
    FileId id = StatFile(hive.file);
    // A failed load also sets loaded and id, so its message is printed again only after the file
    // changes or the hive is forgotten.
    if (hive.loaded && id == hive.id)
        return;
    Load(hive, id);
    // Done after every load, because Load starts from an empty tree. The added values are part of
    // the tree, so the next change to the hive writes them to its file too.
    if (hive.name == "HKEY_CURRENT_USER")
        AddShellFolders(hive.root);
}

Hive& HiveFor(const std::string& file, const std::string& name)
{
    Hive& hive = g_hives[file];
    // An empty file name marks an entry that operator[] has just created.
    if (hive.file.empty()) {
        hive.file = file;
        hive.name = name;
    }
    return hive;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // write may take only part of the data, so the loop goes on with the rest.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure too; going on would risk an endless loop.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder that holds the file, because a rename is an entry in the folder and is not
// made durable by flushing the file alone.
bool SyncDirOf(const std::string& file)
{
    std::string dir = file.substr(0, file.rfind('/') == std::string::npos ? 0 : file.rfind('/'));
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes the hive's text beside its file and renames it into place, so that a reader or a crash
// sees either the old file or the new one, whole.
bool WriteHive(const Hive& hive)
{
    std::string text = kv::win::registry::FormatHive(hive.root, hive.name);
    // In the same folder, as rename cannot cross file systems. The fixed name is enough because
    // callers hold the HiveLock, so two writers do not share it.
    std::string temp = hive.file + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Written in two parts so that the hook runs while the temporary file is incomplete: 101 bytes
    // go out as 50, then the hook, then 51.
    std::size_t half = text.size() / 2;
    bool ok = WriteAll(fd, text.data(), half);
    if (ok && g_writeHook)
        g_writeHook(half);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on a file without its content.
    ok = ok && WriteAll(fd, text.data() + half, text.size() - half) && ::fsync(fd) == 0;
    // close stands first so that it runs even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), hive.file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The result is not used: the new file is already in place, so the change counts as made.
    SyncDirOf(hive.file);
    return true;
}

bool MakeDirs(const std::string& dir)
{
    // Creates each leading part in turn: "/a/b" gives "/a" at position 2 and "/a/b" at position 4.
    // Starting at 1 skips the leading slash, which would give an empty name.
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/')
            continue;
        std::string part = dir.substr(0, pos);
        // A part that exists already is no failure, which also covers another process creating it
        // at the same moment.
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Holds the hive's lock file for one change, so that changes of several processes do not
// overwrite each other.
class HiveLock {
public:
    explicit HiveLock(const std::string& file)
    {
        std::string dir = file.substr(0, file.rfind('/'));
        if (!MakeDirs(dir))
            return;
        // A separate file is locked because WriteHive replaces the hive's own file, and a lock on
        // that would stay with the old inode. Close-on-exec keeps started programs from inheriting
        // the descriptor and holding the lock on.
        m_fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // Waits until other holders let go. If locking fails, Held() answers false and the caller
        // must not write.
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~HiveLock()
    {
        // Closing the only descriptor releases the lock.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// ---- handles and paths

struct Resolved {
    // Points into g_hives, as open points into g_handles, so a Resolved must not outlive the hold
    // on g_mutex.
    Hive* hive = nullptr;
    const OpenKey* open = nullptr; // null for a predefined key
    std::vector<std::wstring> path;
    REGSAM access = 0;
};

LONG Resolve(HKEY hKey, Resolved& r)
{
    if (const char* name = PredefinedName(hKey)) {
        std::string file = RegistryDir() + "/" + name + ".reg";
        r.hive = &HiveFor(file, name);
        // A predefined key has every right, and its path stays empty, which means the hive's root.
        r.access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    auto it = g_handles.find(reinterpret_cast<ULONG_PTR>(hKey));
    if (it == g_handles.end())
        return ERROR_INVALID_HANDLE;
    r.open = &it->second;
    // The entry exists: a handle is made only from a resolved hive, and ForgetRegistryState clears
    // both maps together.
    r.hive = &g_hives.at(it->second.file);
    r.path = it->second.path;
    r.access = it->second.access;
    return ERROR_SUCCESS;
}

// Adds the specific rights that a generic one stands for, because Prepare compares specific bits
// only. GENERIC_READ alone would otherwise fail a check for KEY_QUERY_VALUE.
REGSAM Rights(REGSAM sam)
{
    if (sam & (MAXIMUM_ALLOWED | GENERIC_ALL))
        sam |= KEY_ALL_ACCESS;
    if (sam & GENERIC_READ)
        sam |= KEY_READ;
    if (sam & GENERIC_WRITE)
        sam |= KEY_WRITE;
    return sam;
}

// An empty path gives the root; null means that some name on the way is missing.
Key* Walk(Key& root, const std::vector<std::wstring>& path)
{
    Key* key = &root;
    for (const std::wstring& part : path) {
        key = key->Find(part);
        if (!key)
            return nullptr;
    }
    return key;
}

// Splits "A\B\C" into its names; a trailing backslash is allowed, empty names are not.
LONG SplitSubKey(LPCWSTR subKey, std::vector<std::wstring>& parts)
{
    // A null name, an empty one or one of backslashes only leaves parts empty, which callers take
    // as the key itself.
    if (!subKey)
        return ERROR_SUCCESS;
    std::wstring_view s(subKey);
    while (!s.empty() && s.back() == L'\\')
        s.remove_suffix(1);
    if (s.empty())
        return ERROR_SUCCESS;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = s.find(L'\\', start);
        std::wstring_view part = s.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
        // A leading or doubled backslash ends here: "\A" has an empty first name and "A\\B" an
        // empty middle one.
        if (part.empty())
            return ERROR_BAD_PATHNAME;
        for (wchar_t c : part)
            if (c < 0x20)
                return ERROR_INVALID_NAME;
        parts.emplace_back(part);
        if (end == std::wstring_view::npos)
            return ERROR_SUCCESS;
        start = end + 1;
    }
}

HKEY NewHandle(const Resolved& r, std::vector<std::wstring> path, REGSAM access)
{
    ULONG_PTR id = g_nextHandle++;
    g_handles[id] = OpenKey{r.hive->file, std::move(path), access};
    return reinterpret_cast<HKEY>(id);
}

// Applies a change to the hive's newest content under its lock and writes it out.
template <typename Change>
LONG Mutate(Hive& hive, Change change)
{
    // The lock comes before Sync, so the tree includes what other processes have written up to
    // now. In the other order this change would be applied to old content and undo theirs.
    HiveLock lock(hive.file);
    if (!lock.Held())
        return ERROR_CANTWRITE;
    // May replace the whole tree, so a Key pointer found earlier is no longer valid. The change is
    // therefore given the root and looks up its key again.
    Sync(hive);
    if (hive.damaged)
        return ERROR_BADDB;
    bool changed = false;
    LONG rc = change(hive.root, changed);
    // On an error or with nothing changed, the file is not written and the tree not reloaded, so a
    // change must report its error before it alters anything.
    if (rc != ERROR_SUCCESS || !changed)
        return rc;
    if (!WriteHive(hive)) {
        hive.loaded = false; // forget the change: the next call reads the file again
        return ERROR_CANTWRITE;
    }
    // Takes over the identity of the file just written, still under the lock; otherwise the next
    // Sync would take it for a change from outside and load it again.
    hive.id = StatFile(hive.file);
    return ERROR_SUCCESS;
}

// Times are kept per file and not per key, so all keys of a hive report the same one, and zero
// when there is no file.
FILETIME FileTimeOf(const Hive& hive)
{
    return hive.id.exists ? kv::win::FileTimeFromUnixNs(hive.id.mtimeNs) : FILETIME{0, 0};
}

// A null lpData asks for the size only. With 10 bytes of data and a buffer of 4, nothing is
// copied, the size becomes 10 and the answer is ERROR_MORE_DATA.
LONG CopyData(const std::vector<BYTE>& data, LPBYTE lpData, LPDWORD lpcbData)
{
    if (!lpcbData)
        return lpData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(data.size());
    if (lpData && *lpcbData < needed) {
        *lpcbData = needed;
        return ERROR_MORE_DATA;
    }
    // Empty data is skipped because an empty vector may give a null pointer, which memcpy must not
    // get.
    if (lpData && needed)
        std::memcpy(lpData, data.data(), needed);
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

// Copies a name into a buffer of *lpcch characters; on success *lpcch is its length without the NUL.
LONG CopyName(const std::wstring& name, LPWSTR buffer, LPDWORD lpcch)
{
    if (!buffer || !lpcch)
        return ERROR_INVALID_PARAMETER;
    // "Run" needs 4 characters with its NUL. When the buffer is too short the caller's count is
    // left as it was, unlike in CopyData.
    if (name.size() + 1 > *lpcch)
        return ERROR_MORE_DATA;
    std::wmemcpy(buffer, name.c_str(), name.size() + 1);
    *lpcch = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Resolves hKey for a call that needs `right`, with the hive brought up to date.
LONG Prepare(HKEY hKey, REGSAM right, Resolved& r, Key** key)
{
    LONG rc = Resolve(hKey, r);
    if (rc != ERROR_SUCCESS)
        return rc;
    // All bits of right must be granted; a right of 0 passes for every handle.
    if ((r.access & right) != right)
        return ERROR_ACCESS_DENIED;
    Sync(*r.hive);
    // Callers that go on to change the hive pass null here, as Mutate may reload the tree and has
    // to look up the key again.
    if (key) {
        *key = Walk(r.hive->root, r.path);
        // The handle is still open, but the key has been deleted through another handle or by
        // another process.
        if (!*key)
            return ERROR_KEY_DELETED;
    }
    return ERROR_SUCCESS;
}

// A null name stands for the key's default value, which is looked up under the empty name.
std::wstring_view NameOf(LPCWSTR name)
{
    return name ? std::wstring_view(name) : std::wstring_view();
}

// A read of the key hKey names, under the lock, once the reserved argument and the right are checked.
template <typename Read>
LONG ReadKey(HKEY hKey, REGSAM right, LPDWORD lpReserved, Read read)
{
    if (lpReserved)
        return ERROR_INVALID_PARAMETER;
    // Held until read returns, so the key and hive passed to it cannot be replaced meanwhile by
    // another thread.
    std::lock_guard guard(g_mutex);
    Resolved r;
    Key* key = nullptr;
    LONG rc = Prepare(hKey, right, r, &key);
    if (rc != ERROR_SUCCESS)
        return rc;
    return read(*key, *r.hive);
}

// Resolves hKey for a call on its sub-key lpSubKey, split into its parts.
LONG PrepareSubKey(HKEY hKey, LPCWSTR lpSubKey, Resolved& r, Key** key, std::vector<std::wstring>& parts)
{
    // Asks for no right, so a sub-key can be reached from a handle of any access. RegCreateKeyExW
    // checks for itself the right to create.
    LONG rc = Prepare(hKey, 0, r, key);
    if (rc == ERROR_SUCCESS)
        rc = SplitSubKey(lpSubKey, parts);
    return rc;
}

// A change to the key at path; the key may have been deleted since the handle was opened.
template <typename Change>
LONG MutateKey(Hive& hive, const std::vector<std::wstring>& path, Change change)
{
    return Mutate(hive, [&](Key& root, bool& changed) -> LONG {
        Key* key = Walk(root, path);
        if (!key)
            return ERROR_KEY_DELETED;
        return change(*key, changed);
    });
}

}

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard guard(g_mutex);
    Resolved r;
    Key* key = nullptr;
    std::vector<std::wstring> parts;
    LONG rc = PrepareSubKey(hKey, lpSubKey, r, &key, parts);
    if (rc != ERROR_SUCCESS)
        return rc;
    // With no sub-key name the loop does nothing and the result is a second, independent handle to
    // the same key, with its own rights.
    std::vector<std::wstring> path = r.path;
    for (const std::wstring& part : parts) {
        key = key->Find(part);
        if (!key)
            return ERROR_FILE_NOT_FOUND;
        // Stores the name as the key spells it, not as the caller wrote it.
        path.push_back(key->name);
    }
    *phkResult = NewHandle(r, std::move(path), Rights(samDesired));
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard guard(g_mutex);
    Resolved r;
    std::vector<std::wstring> parts;
    LONG rc = PrepareSubKey(hKey, lpSubKey, r, nullptr, parts);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::vector<std::wstring> path = r.path;
    // First tries to open the key without the lock file or a write, so an existing key can be
    // opened even where the hive refuses changes. If the base key is gone, MutateKey below reports
    // it.
    if (Key* key = Walk(r.hive->root, r.path)) {
        for (const std::wstring& part : parts) {
            if (!(key = key->Find(part)))
                break;
            path.push_back(key->name);
        }
        // Not null only when every part was found.
        if (key) {
            if (lpdwDisposition)
                *lpdwDisposition = REG_OPENED_EXISTING_KEY;
            *phkResult = NewHandle(r, std::move(path), Rights(samDesired));
            return ERROR_SUCCESS;
        }
    }
    bool created = false;
    const REGSAM parentAccess = r.access;
    auto basePath = r.path;
    // Looks again under the lock, because another process may have created the key since the first
    // try.
    rc = MutateKey(*r.hive, basePath, [&](Key& base, bool& changed) -> LONG {
        Key* key = &base;
        // Drops the names the first try collected: for "A\B" with only A present, path already
        // ends in A.
        path = basePath;
        // Check the right before changing anything.
        Key* probe = key;
        for (const std::wstring& part : parts)
            if (probe && !(probe = probe->Find(part)))
                break;
        // A null probe means at least one part is missing, and only then is the right to create
        // needed.
        if (!probe && !(parentAccess & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        for (const std::wstring& part : parts) {
            bool added = false;
            key = &key->FindOrAdd(part, &added);
            // One added level is enough to count as created, even if the levels above it existed.
            created = created || added;
            path.push_back(key->name);
        }
        // If another process was faster, nothing was added: no file is written and the caller is
        // told that the key existed.
        changed = created;
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS)
        return rc;
    if (lpdwDisposition)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = NewHandle(r, std::move(path), Rights(samDesired));
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
    // Predefined keys have no entry in g_handles; closing one succeeds and leaves it usable.
    if (PredefinedName(hKey))
        return ERROR_SUCCESS;
    std::lock_guard guard(g_mutex);
    // erase gives the number of entries removed, so closing a handle a second time is
    // ERROR_INVALID_HANDLE.
    return g_handles.erase(reinterpret_cast<ULONG_PTR>(hKey)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData)
{
    return ReadKey(hKey, KEY_QUERY_VALUE, lpReserved, [&](Key& key, const Hive&) -> LONG {
        const Value* value = key.FindValue(NameOf(lpValueName));
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // Set before the data is copied, so the caller learns the type even when the buffer is too
        // small or only the size was asked for.
        if (lpType)
            *lpType = value->type;
        return CopyData(value->data, lpData, lpcbData);
    });
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    if (!lpData && cbData)
        return ERROR_INVALID_PARAMETER;
    std::vector<BYTE> data(lpData, lpData + cbData);
    // Strings go through their text form and back, so they are stored in the one form StringData
    // makes, however the caller ended them.
    if (dwType == REG_SZ || dwType == REG_EXPAND_SZ)
        data = kv::win::registry::StringData(kv::win::registry::DataText(data));
    std::lock_guard guard(g_mutex);
    Resolved r;
    // Checks the handle and the right only; the key itself is found inside MutateKey.
    LONG rc = Prepare(hKey, KEY_SET_VALUE, r, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::wstring name(NameOf(lpValueName));
    return MutateKey(*r.hive, r.path, [&](Key& key, bool& changed) -> LONG {
        // Set even when the new data equals the old, so each successful call writes the file.
        changed = true;
        if (Value* old = key.FindValue(name)) {
            old->type = dwType;
            old->data = std::move(data);
        } else {
            key.values.push_back(Value{name, dwType, std::move(data)});
        }
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    return ReadKey(hKey, KEY_ENUMERATE_SUB_KEYS, lpReserved, [&](Key& key, const Hive& hive) -> LONG {
        // Indexes are positions in the current list. A caller that deletes keys while counting up
        // will pass over some, as the later ones move down.
        if (dwIndex >= key.keys.size())
            return ERROR_NO_MORE_ITEMS;
        LONG rc = CopyName(key.keys[dwIndex]->name, lpName, lpcchName);
        if (rc != ERROR_SUCCESS)
            return rc;
        kv::win::registry::EmptyClass(lpClass, lpcchClass);
        if (lpftLastWriteTime)
            *lpftLastWriteTime = FileTimeOf(hive);
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD cchName)
{
    // cchName is this call's own copy, so it can take the length written back, which the caller
    // does not get to see.
    return RegEnumKeyExW(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    return ReadKey(hKey, KEY_QUERY_VALUE, lpReserved, [&](Key& key, const Hive&) -> LONG {
        if (dwIndex >= key.values.size())
            return ERROR_NO_MORE_ITEMS;
        const Value& value = key.values[dwIndex];
        // On success the caller's count has become the name's length, so it must be set to the
        // buffer's size again before the next call. The name is also filled when the data then
        // gives ERROR_MORE_DATA.
        LONG rc = CopyName(value.name, lpValueName, lpcchValueName);
        if (rc != ERROR_SUCCESS)
            return rc;
        if (lpType)
            *lpType = value.type;
        return CopyData(value.data, lpData, lpcbData);
    });
}

namespace {

LSTATUS DeleteKey(HKEY hKey, LPCWSTR lpSubKey, bool tree)
{
    // Only a tree deletion may leave out the name, meaning the key of the handle itself.
    if (!lpSubKey && !tree)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(g_mutex);
    Resolved r;
    std::vector<std::wstring> parts;
    LONG rc = PrepareSubKey(hKey, lpSubKey, r, nullptr, parts);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::vector<std::wstring> path = r.path;
    path.insert(path.end(), parts.begin(), parts.end());
    return Mutate(*r.hive, [&](Key& root, bool& changed) -> LONG {
        Key* key = Walk(root, path);
        // With no sub-key named, it is the handle's own key that is gone; otherwise the named one
        // was not found.
        if (!key)
            return parts.empty() ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
        if (tree && parts.empty()) {
            // RegDeleteTreeW on the key itself empties it and keeps it.
            changed = !key->keys.empty() || !key->values.empty();
            key->keys.clear();
            key->values.clear();
            return ERROR_SUCCESS;
        }
        // Reached when a plain deletion names no sub-key of a predefined key; the tree form has
        // returned above.
        if (path.empty())
            return ERROR_ACCESS_DENIED; // a hive's root stays
        if (!tree && !key->keys.empty())
            return ERROR_ACCESS_DENIED; // Windows refuses a key that still has sub-keys
        std::vector<std::wstring> parentPath(path.begin(), path.end() - 1);
        // The parent is there, since Walk has just passed through it to reach the key. Handles
        // still open on the removed key later get ERROR_KEY_DELETED.
        changed = Walk(root, parentPath)->Remove(path.back());
        return ERROR_SUCCESS;
    });
}

}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey)
{
    return DeleteKey(hKey, lpSubKey, false);
}

LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey)
{
    return DeleteKey(hKey, lpSubKey, true);
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
    std::lock_guard guard(g_mutex);
    Resolved r;
    LONG rc = Prepare(hKey, KEY_SET_VALUE, r, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::wstring_view name = NameOf(lpValueName);
    return MutateKey(*r.hive, r.path, [&](Key& key, bool& changed) -> LONG {
        Value* value = key.FindValue(name);
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        // FindValue gives a pointer into the vector; its distance from the start is the index, 2
        // for the third value, and erase needs that as an iterator.
        key.values.erase(key.values.begin() + (value - key.values.data()));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime)
{
    return ReadKey(hKey, KEY_QUERY_VALUE, lpReserved, [&](Key& key, const Hive& hive) -> LONG {
        kv::win::registry::EmptyClass(lpClass, lpcchClass);
        // Name lengths are in characters without the NUL, so a caller adds 1 for its buffer; data
        // lengths are in bytes. With keys "Run" and "Explorer" maxKey is 8, and an empty key
        // leaves all three at 0.
        DWORD maxKey = 0, maxName = 0, maxData = 0;
        for (const auto& k : key.keys)
            maxKey = std::max(maxKey, static_cast<DWORD>(k->name.size()));
        for (const Value& v : key.values) {
            maxName = std::max(maxName, static_cast<DWORD>(v.name.size()));
            maxData = std::max(maxData, static_cast<DWORD>(v.data.size()));
        }
        if (lpcSubKeys)
            *lpcSubKeys = static_cast<DWORD>(key.keys.size());
        if (lpcbMaxSubKeyLen)
            *lpcbMaxSubKeyLen = maxKey;
        if (lpcbMaxClassLen)
            *lpcbMaxClassLen = 0;
        if (lpcValues)
            *lpcValues = static_cast<DWORD>(key.values.size());
        if (lpcbMaxValueNameLen)
            *lpcbMaxValueNameLen = maxName;
        if (lpcbMaxValueLen)
            *lpcbMaxValueLen = maxData;
        if (lpcbSecurityDescriptor)
            *lpcbSecurityDescriptor = 0;
        if (lpftLastWriteTime)
            *lpftLastWriteTime = FileTimeOf(hive);
        return ERROR_SUCCESS;
    });
}

namespace kv::win::testing {

// The hook runs inside WriteHive with g_mutex and the hive's lock file held, so it must not call
// registry functions that take the mutex. Null removes it.
void SetRegistryWriteHook(void (*hook)(std::size_t))
{
    std::lock_guard guard(g_mutex);
    g_writeHook = hook;
}

void ForgetRegistryState()
{
    std::lock_guard guard(g_mutex);
    // Both maps go together, as each handle refers to an entry in g_hives. Old handles become
    // invalid, and the next call on a predefined key reads its file again; the handle counter and
    // the hook are kept.
    g_handles.clear();
    g_hives.clear();
}

}
