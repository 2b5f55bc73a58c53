#pragma once
// Windows offers here: the registry, a tree of keys holding typed values, per user and per machine.
// Our stand-in: each hive is a UTF-8 text file under $KV_REGISTRY (see RegistryHive.h for the format),
// re-read when another process changed it and rewritten atomically on every change.
//
// Behaviour where Windows leaves a choice to us:
// - Hive files: $KV_REGISTRY/HKEY_CURRENT_USER.reg, HKEY_LOCAL_MACHINE.reg, HKEY_CLASSES_ROOT.reg;
//   without $KV_REGISTRY, $XDG_CONFIG_HOME/kolvard/registry or ~/.config/kolvard/registry.
// - Names of keys and values match without regard to case (Latin, Greek and Cyrillic letters);
//   the spelling kept is the first one written.
// - RegEnumKeyExW lists sub-keys in case-blind alphabetical order, RegEnumValueW lists values in
//   the order they were first written.
// - A handle names its key by path: if the key is deleted, calls through the handle answer
//   ERROR_KEY_DELETED until a key of that path exists again.
// - Access rights are checked as Windows checks them: querying needs KEY_QUERY_VALUE, listing
//   sub-keys KEY_ENUMERATE_SUB_KEYS, setting or deleting values KEY_SET_VALUE, creating a sub-key
//   KEY_CREATE_SUB_KEY; otherwise ERROR_ACCESS_DENIED. KEY_WOW64_* flags are accepted and ignored.
// - REG_SZ and REG_EXPAND_SZ data are stored up to their first NUL and always with one terminating
//   NUL (counted in the size); wchar_t is 4 bytes here, so sizes are 4 bytes per character.
// - Volatile keys are kept like others. Last-write times are the hive file's time.
// - A hive file with lines that cannot be read is damaged: what could be read is served, every
//   change to that hive is refused with ERROR_BADDB (so a person's file is never overwritten),
//   and each time the file is read its first fault is reported on standard error with its line.
// - Writers take a lock file beside the hive (HKEY_CURRENT_USER.reg.lock) for read-change-write,
//   so changes of several processes are not lost; readers need no lock since files are renamed
//   into place. A stray .tmp file left by a crash is ignored and replaced by the next write.
// - A change that cannot be written answers ERROR_CANTWRITE; the hive stays as it was on disk.
// - HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer has the shell's start-menu
//   folders a Windows user always has: "User Shell Folders" answers "Programs" and "Common Programs"
//   as REG_EXPAND_SZ "%XDG_DATA_HOME%/applications" (or "%HOME%/.local/share/applications" without
//   $XDG_DATA_HOME), "Shell Folders" the same folders expanded; values the hive file holds win.
// - The ANSI (...A) forms take and give UTF-8, the "system code page" here: REG_SZ data sizes
//   count UTF-8 bytes and the terminating NUL (a Cyrillic letter takes two bytes).

#include "platform/win/WinDef.h"
#include "platform/win/WinError.h"

#include <cstddef>

typedef DWORD REGSAM;
typedef LONG LSTATUS;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

#define DELETE 0x00010000L
#define READ_CONTROL 0x00020000L
#define SYNCHRONIZE 0x00100000L
#define STANDARD_RIGHTS_READ READ_CONTROL
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#define STANDARD_RIGHTS_ALL 0x001F0000L
#define MAXIMUM_ALLOWED 0x02000000L
#define GENERIC_ALL 0x10000000L
#define GENERIC_WRITE 0x40000000L
#define GENERIC_READ 0x80000000L

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_WOW64_RES 0x0300
#define KEY_READ 0x20019
#define KEY_EXECUTE KEY_READ
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x0000
#define REG_OPTION_VOLATILE 0x0001
#define REG_CREATED_NEW_KEY 0x0001
#define REG_OPENED_EXISTING_KEY 0x0002

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
LSTATUS RegCloseKey(HKEY hKey);
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
LSTATUS RegEnumKeyW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD cchName);
LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey);
LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime);

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);

namespace kv::win::testing {
// Called by the hive writer halfway through the temporary file, before it is synced and renamed
// into place; a test makes it end the process there to show that a crash loses nothing.
void SetRegistryWriteHook(void (*hook)(std::size_t bytesWritten));
// Drops every cached hive and open handle, as a new process would start.
void ForgetRegistryState();
}
