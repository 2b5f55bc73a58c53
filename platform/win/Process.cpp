/*
 * Starts programs from a null-ended argument list. Both entry points gather their arguments as
 * UTF-8 strings and hand them to Spawn, which resolves the path, starts the child and either waits
 * for it or leaves the waiting to a background thread.
 */
#include "platform/win/Process.h"

#include "platform/win/Path.h"
#include "platform/win/WideText.h"

#include <cerrno>
#include <cstdarg>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::intptr_t Spawn(int mode, const std::wstring& program, const std::vector<std::string>& args)
{
    std::string native;
    DWORD error = 0;
    if (!kv::win::NativePath(program.c_str(), native, error)) {
        errno = ENOENT;
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // argv borrows the strings' buffers, so args must stay unchanged until posix_spawn returns.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number comes back as the result and not through errno, so it is copied there
    // below. The path is used as it stands, without a search of PATH.
    int rc = ::posix_spawn(&pid, native.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    if (mode == _P_NOWAIT) {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return pid;
    }
    int status = 0;
    // A signal handler may interrupt the wait while the child still runs, so wait again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::intptr_t _spawnl(int mode, const char* cmdname, const char* arg0, ...)
{
    if (!cmdname || !arg0) {
        errno = EINVAL;
        return -1;
    }
    std::vector<std::string> args{arg0};
    va_list ap;
    va_start(ap, arg0);
    while (const char* a = va_arg(ap, const char*))
        args.emplace_back(a);
    va_end(ap);
    return Spawn(mode, kv::win::FromUtf8(cmdname), args);
}

std::intptr_t _wspawnl(int mode, const wchar_t* cmdname, const wchar_t* arg0, ...)
{
    if (!cmdname || !arg0) {
        errno = EINVAL;
        return -1;
    }
    std::vector<std::string> args{kv::win::ToUtf8(arg0)};
    va_list ap;
    va_start(ap, arg0);
    while (const wchar_t* a = va_arg(ap, const wchar_t*))
        args.push_back(kv::win::ToUtf8(a));
    va_end(ap);
    return Spawn(mode, cmdname, args);
}
