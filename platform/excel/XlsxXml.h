#pragma once
// The XML and text helpers the workbook's reading and writing share: elements by local name, parts parsed and
// printed, relationship targets, numbers, and texts escaped and unescaped as the workbook format holds them.

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include <pugixml.hpp>

namespace kv::xlsx::detail {

inline constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* kSharedStringsType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr const char* kSharedStringsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

inline std::string_view LocalName(const char* name)
{
    std::string_view n(name);
    auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

inline pugi::xml_node Child(pugi::xml_node node, std::string_view local)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c.name()) == local)
            return c;
    return {};
}

template <class F>
void ForChildren(pugi::xml_node node, std::string_view local, F f)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c.name()) == local)
            f(c);
}

// The attribute "r:id" whatever prefix the relationships namespace has.
const char* RelationshipId(pugi::xml_node node);

inline bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Throws XlsxError naming the part when it is no well-formed XML or holds no element.
void Parse(pugi::xml_document& doc, const std::string& bytes, const std::string& part);
std::string Serialize(const pugi::xml_document& doc);

std::string FolderOf(const std::string& part);
// A relationship target relative to the part's folder, as an archive entry name.
std::string ResolveTarget(const std::string& sourceFolder, std::string_view target);
std::string RelsPartOf(const std::string& part);

struct Relationship {
    std::string type, target;
};

// The relationships of a part by id; none when there is no relationships part (bytes null).
std::map<std::string, Relationship> ReadRelationships(const std::string* bytes, const std::string& part, const std::string& sourceFolder);

inline bool ParseDouble(std::string_view s, double& out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

inline bool ParseInt(std::string_view s, int& out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

inline std::string FormatDouble(double d)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Whether s holds the workbook format's escape "_xHHHH_" at i.
inline bool IsXEscape(std::string_view s, size_t i)
{
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_')
        return false;
    for (size_t k = i + 2; k < i + 6; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(s[k])))
            return false;
    return true;
}

// Text as the workbook holds it, its "_xHHHH_" escapes (characters XML cannot carry, "_x005F_" for an
// underscore that would begin one) decoded. A code that is half of a surrogate pair stays as written.
std::string DecodeXString(std::string_view s);

// Text of a shared or inline string: its <t>, or the <t> of each run; phonetic runs are not text.
std::string StringItemText(pugi::xml_node si);

inline bool IsRich(pugi::xml_node si) { return static_cast<bool>(Child(si, "r")); }

std::string InnerXml(pugi::xml_node node);

// The bytes AppendEscaped may change: control characters and "&<>\"_".
inline constexpr auto kSpecialBytes = [] {
    std::array<bool, 256> special{};
    for (int b = 0; b < 0x20; ++b)
        special[static_cast<size_t>(b)] = true;
    for (unsigned char b : std::string_view("&<>\"_"))
        special[b] = true;
    return special;
}();

// Whether the text holds none of them (a byte at a time through the table: most texts are scanned whole).
inline bool Plain(std::string_view s)
{
    for (char c : s)
        if (kSpecialBytes[static_cast<unsigned char>(c)])
            return false;
    return true;
}

inline void AppendEscaped(std::string& out, std::string_view s, bool attribute)
{
    // Most texts need no escape at all: they go in whole.
    if (Plain(s)) {
        out.append(s);
        return;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char ch = static_cast<unsigned char>(s[i]);
        // An underscore that would read back as the start of an escape is escaped itself.
        if (!attribute && IsXEscape(s, i)) {
            out += "_x005F_";
            continue;
        }
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': if (attribute) out += "&quot;"; else out += '"'; break;
        default:
            if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
                // Not allowed in XML 1.0: written in the workbook format's own escape.
                char buf[12];
                std::snprintf(buf, sizeof buf, "_x%04X_", ch);
                out += buf;
            } else if (ch == '\r' || (attribute && (ch == '\n' || ch == '\t'))) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "&#%d;", ch);
                out += buf;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
}

// The value of an attribute in a list of attributes as read ("t=\"shared\" si=\"0\""); empty when it is not there.
std::string AttrValue(std::string_view attrs, std::string_view name);

} // namespace kv::xlsx::detail
