#include "platform/win/RegistryHive.h"

#include "platform/win/WideText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kv::win::registry {

namespace {

auto LowerBound(const std::vector<std::unique_ptr<Key>>& keys, std::wstring_view name)
{
    return std::lower_bound(keys.begin(), keys.end(), name,
                            [](const std::unique_ptr<Key>& k, std::wstring_view n) { return CompareNoCase(k->name, n) < 0; });
}

constexpr char kHex[] = "0123456789abcdef";

}

Key* Key::Find(std::wstring_view child) const
{
    auto it = LowerBound(keys, child);
    if (it != keys.end() && EqualNoCase((*it)->name, child))
        return it->get();
    return nullptr;
}

Key& Key::FindOrAdd(std::wstring_view child, bool* added)
{
    auto it = LowerBound(keys, child);
    if (added)
        *added = false;
    if (it != keys.end() && EqualNoCase((*it)->name, child))
        return **it;
    auto key = std::make_unique<Key>();
    key->name = std::wstring(child);
    if (added)
        *added = true;
    return **keys.insert(it, std::move(key));
}

bool Key::Remove(std::wstring_view child)
{
    auto it = LowerBound(keys, child);
    if (it == keys.end() || !EqualNoCase((*it)->name, child))
        return false;
    keys.erase(it);
    return true;
}

Value* Key::FindValue(std::wstring_view valueName)
{
    for (Value& v : values)
        if (EqualNoCase(v.name, valueName))
            return &v;
    return nullptr;
}

std::vector<BYTE> StringData(std::wstring_view text)
{
    text = text.substr(0, text.find(L'\0'));
    std::vector<BYTE> data((text.size() + 1) * sizeof(wchar_t), 0);
    // An empty text may have no storage at all: memcpy takes no null pointer, even for no bytes.
    if (!text.empty()) std::memcpy(data.data(), text.data(), text.size() * sizeof(wchar_t));
    return data;
}

std::wstring DataText(const std::vector<BYTE>& data)
{
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

// ---- writing

namespace {

void AppendQuoted(std::string& out, std::wstring_view text)
{
    out += '"';
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\x";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const Value& v)
{
    if (v.name.empty())
        out += '@';
    else
        AppendQuoted(out, v.name);
    out += '=';
    // String data is written as text only when the text gives the same bytes back (odd byte counts, missing or
    // inner terminators stay hex(N)), and so does its UTF-8 form (a code unit that is no character stays hex(N)).
    const std::wstring text = (v.type == 1 || v.type == 2) ? DataText(v.data) : std::wstring();
    if ((v.type == 1 || v.type == 2) && StringData(text) == v.data && FromUtf8(ToUtf8(text)) == text) {
        // REG_SZ, REG_EXPAND_SZ
        if (v.type == 2)
            out += "expand:";
        AppendQuoted(out, DataText(v.data));
    } else if (v.type == 4 && v.data.size() == 4) { // REG_DWORD
        DWORD d = static_cast<DWORD>(v.data[0]) | static_cast<DWORD>(v.data[1]) << 8 |
                  static_cast<DWORD>(v.data[2]) << 16 | static_cast<DWORD>(v.data[3]) << 24;
        out += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kHex[(d >> shift) & 0xF];
    } else {
        if (v.type == 3) {
            out += "hex:";
        } else {
            out += "hex(";
            char buf[16];
            std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(v.type));
            out += buf;
            out += "):";
        }
        for (std::size_t i = 0; i < v.data.size(); ++i) {
            if (i)
                out += ',';
            out += kHex[v.data[i] >> 4];
            out += kHex[v.data[i] & 0xF];
        }
    }
    out += '\n';
}

void AppendKey(std::string& out, const Key& key, const std::string& path)
{
    out += "\n[";
    out += path;
    out += "]\n";
    for (const Value& v : key.values)
        AppendValue(out, v);
    for (const auto& child : key.keys)
        AppendKey(out, *child, path + "\\" + ToUtf8(child->name));
}

}

std::string FormatHive(const Key& root, std::string_view hiveName)
{
    std::string out = "; Registry hive ";
    out += hiveName;
    out += ", UTF-8 text. [key path], then \"name\"=value lines; @ is the default value.\n"
           "; Values: \"text\", expand:\"text\", dword:0000002a, hex:01,ff (binary), hex(N):.. (type N).\n";
    for (const auto& child : root.keys)
        AppendKey(out, *child, ToUtf8(child->name));
    return out;
}

// ---- reading

namespace {

struct LineReader {
    std::string_view s;
    std::size_t pos = 0;
    std::string fault;

    bool AtEnd() const { return pos >= s.size(); }
    bool Eat(std::string_view prefix)
    {
        if (s.substr(pos, prefix.size()) != prefix)
            return false;
        pos += prefix.size();
        return true;
    }
    void SkipBlanks()
    {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
            ++pos;
    }
    bool Fail(std::string what)
    {
        if (fault.empty())
            fault = std::move(what);
        return false;
    }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool Quoted(std::wstring& text)
    {
        if (!Eat("\""))
            return Fail("a quoted text was expected");
        std::string raw;
        while (pos < s.size() && s[pos] != '"') {
            char c = s[pos++];
            if (c != '\\') {
                raw += c;
                continue;
            }
            if (pos >= s.size())
                break;
            char e = s[pos++];
            switch (e) {
            case '\\': raw += '\\'; break;
            case '"': raw += '"'; break;
            case 'n': raw += '\n'; break;
            case 'r': raw += '\r'; break;
            case 't': raw += '\t'; break;
            case 'x': {
                int hi = pos < s.size() ? HexDigit(s[pos]) : -1;
                int lo = pos + 1 < s.size() ? HexDigit(s[pos + 1]) : -1;
                if (hi < 0 || lo < 0)
                    return Fail("bad \\x escape");
                raw += static_cast<char>(hi * 16 + lo);
                pos += 2;
                break;
            }
            default: return Fail(std::string("unknown escape \\") + e);
            }
        }
        if (!Eat("\""))
            return Fail("unterminated quoted text");
        text = FromUtf8(raw);
        if (ToUtf8(text) != raw)
            return Fail("text is not UTF-8");
        return true;
    }

    bool HexBytes(std::vector<BYTE>& data)
    {
        SkipBlanks();
        while (!AtEnd()) {
            int hi = HexDigit(s[pos]);
            int lo = pos + 1 < s.size() ? HexDigit(s[pos + 1]) : -1;
            if (hi < 0 || lo < 0)
                return Fail("bad hex byte");
            data.push_back(static_cast<BYTE>(hi * 16 + lo));
            pos += 2;
            SkipBlanks();
            if (AtEnd())
                break;
            if (!Eat(","))
                return Fail("',' expected between hex bytes");
            SkipBlanks();
        }
        return true;
    }

    bool HexNumber(DWORD& n, std::size_t maxDigits)
    {
        std::size_t digits = 0;
        n = 0;
        while (pos < s.size() && HexDigit(s[pos]) >= 0 && digits < maxDigits) {
            n = n * 16 + static_cast<DWORD>(HexDigit(s[pos++]));
            ++digits;
        }
        return digits > 0 ? true : Fail("hex number expected");
    }

    bool ValueLine(Value& v)
    {
        if (Eat("@"))
            v.name.clear();
        else if (!Quoted(v.name))
            return false;
        SkipBlanks();
        if (!Eat("="))
            return Fail("'=' expected");
        SkipBlanks();
        std::wstring text;
        bool expand = Eat("expand:");
        if (expand || s.substr(pos, 1) == "\"") {
            v.type = expand ? 2 : 1;
            if (!Quoted(text))
                return false;
            v.data = StringData(text);
        } else if (Eat("dword:")) {
            DWORD d = 0;
            if (!HexNumber(d, 8))
                return false;
            v.type = 4;
            v.data = {static_cast<BYTE>(d), static_cast<BYTE>(d >> 8), static_cast<BYTE>(d >> 16),
                      static_cast<BYTE>(d >> 24)};
        } else if (Eat("hex:")) {
            v.type = 3;
            if (!HexBytes(v.data))
                return false;
        } else if (Eat("hex(")) {
            if (!HexNumber(v.type, 8) || !Eat("):"))
                return Fail("bad hex(N): type");
            if (!HexBytes(v.data))
                return false;
        } else {
            return Fail("unknown value form");
        }
        SkipBlanks();
        return AtEnd() ? true : Fail("text after the value");
    }
};

bool SplitKeyPath(std::string_view path, std::vector<std::wstring>& parts)
{
    std::wstring wide = FromUtf8(path);
    if (ToUtf8(wide) != path)
        return false;
    std::size_t start = 0;
    while (start <= wide.size()) {
        std::size_t end = wide.find(L'\\', start);
        if (end == std::wstring::npos)
            end = wide.size();
        if (end == start)
            return false;
        parts.push_back(wide.substr(start, end - start));
        start = end + 1;
    }
    return !parts.empty();
}

}

ParsedHive ParseHive(std::string_view text)
{
    ParsedHive hive;
    Key* current = nullptr;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        start = 3;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;

        auto fault = [&](const std::string& what) {
            hive.faults.push_back("line " + std::to_string(lineNo) + ": " + what);
        };
        if (line.front() == '[') {
            std::vector<std::wstring> parts;
            current = nullptr;
            if (line.back() != ']' || !SplitKeyPath(line.substr(1, line.size() - 2), parts)) {
                fault("bad key line");
                continue;
            }
            current = &hive.root;
            for (const std::wstring& part : parts)
                current = &current->FindOrAdd(part);
            continue;
        }
        if (!current) {
            fault("value outside a key");
            continue;
        }
        LineReader reader;
        reader.s = line;
        Value v;
        if (!reader.ValueLine(v)) {
            fault(reader.fault);
            continue;
        }
        if (Value* old = current->FindValue(v.name)) {
            old->type = v.type;
            old->data = std::move(v.data);
        } else {
            current->values.push_back(std::move(v));
        }
    }
    return hive;
}

}
