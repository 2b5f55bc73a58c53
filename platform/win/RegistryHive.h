#pragma once
// Windows offers here: the registry's binary hive files, never read by people.
// Our stand-in: a hive is a UTF-8 text file in the manner of a .reg export, read and written here:
//
//   ; comment
//   [SOFTWARE\Kolvard\Kolvard7]           a key, by its path from the hive's root
//   "Путь к Kolvard"="/opt/kolvard"       REG_SZ; \\ and \" inside quotes, also \n \r \t
//   @="text"                              the key's default value (empty name)
//   "Home"=expand:"%HOME%\\kv"            REG_EXPAND_SZ
//   "N"=dword:0000002a                    REG_DWORD
//   "Data"=hex:01,02,ff                   REG_BINARY
//   "Other"=hex(7):61,00,00,00            any other type N, its data bytes as stored
//
// Every key is written, empty ones included; a section implies the keys above it.

#include "platform/win/WinDef.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::win::registry {

struct Value {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data; // as RegQueryValueExW returns it
};

struct Key {
    std::wstring name;
    std::vector<Value> values;              // in the order first written
    std::vector<std::unique_ptr<Key>> keys; // sorted without regard to case

    Key* Find(std::wstring_view child) const;
    Key& FindOrAdd(std::wstring_view child, bool* added = nullptr);
    bool Remove(std::wstring_view child);
    Value* FindValue(std::wstring_view valueName);
};

// The stored form of string data: up to the first NUL, then one NUL.
std::vector<BYTE> StringData(std::wstring_view text);
// The text of string data, up to its first NUL.
std::wstring DataText(const std::vector<BYTE>& data);

// Keys have no class here: a caller's class buffer gets the empty text.
template <typename Char>
void EmptyClass(Char* cls, DWORD* cch)
{
    if (cls && cch && *cch > 0)
        cls[0] = Char(0);
    if (cch)
        *cch = 0;
}

struct ParsedHive {
    Key root;
    // Faults found, "line N: what"; when there are any, the hive is damaged.
    std::vector<std::string> faults;
};

ParsedHive ParseHive(std::string_view text);
std::string FormatHive(const Key& root, std::string_view hiveName);

}
