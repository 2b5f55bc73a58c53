// The XML and text helpers the workbook's reading and writing share (XlsxXml.h).
#include "platform/excel/XlsxXml.h"

#include <sstream>
#include <vector>

#include "platform/excel/Xlsx.h"

namespace kv::xlsx::detail {

const char* RelationshipId(pugi::xml_node node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n(a.name());
        if (n.size() > 3 && n.substr(n.size() - 3) == ":id")
            return a.value();
    }
    return "";
}

void Parse(pugi::xml_document& doc, const std::string& bytes, const std::string& part)
{
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
    if (!r)
        throw XlsxError("ошибка XML в части " + part + ": " + r.description() + " (позиция " + std::to_string(r.offset) + ")");
    if (!doc.document_element())
        throw XlsxError("пустая часть " + part);
}

std::string Serialize(const pugi::xml_document& doc)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() != pugi::node_declaration)
            n.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

std::string FolderOf(const std::string& part)
{
    auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target relative to the part's folder, as an archive entry name.
std::string ResolveTarget(const std::string& sourceFolder, std::string_view target)
{
    std::string path = target.starts_with('/') ? std::string(target.substr(1)) : sourceFolder + std::string(target);
    std::vector<std::string> parts;
    std::string piece;
    std::istringstream in(path);
    while (std::getline(in, piece, '/')) {
        if (piece == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
    }
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string RelsPartOf(const std::string& part)
{
    auto slash = part.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

std::map<std::string, Relationship> ReadRelationships(const std::string* bytes, const std::string& part, const std::string& sourceFolder)
{
    std::map<std::string, Relationship> rels;
    if (!bytes)
        return rels;
    pugi::xml_document doc;
    Parse(doc, *bytes, part);
    ForChildren(doc.document_element(), "Relationship", [&](pugi::xml_node r) {
        std::string mode = r.attribute("TargetMode").value();
        std::string target = mode == "External" ? r.attribute("Target").value() : ResolveTarget(sourceFolder, r.attribute("Target").value());
        rels[r.attribute("Id").value()] = {r.attribute("Type").value(), target};
    });
    return rels;
}

std::string DecodeXString(std::string_view s)
{
    if (s.find("_x") == std::string_view::npos)
        return std::string(s);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsXEscape(s, i)) {
            out += s[i];
            continue;
        }
        unsigned code = static_cast<unsigned>(std::stoul(std::string(s.substr(i + 2, 4)), nullptr, 16));
        if (code >= 0xD800 && code <= 0xDFFF) {
            out += s[i];
            continue;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        i += 6;
    }
    return out;
}

std::string StringItemText(pugi::xml_node si)
{
    std::string text;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        auto n = LocalName(c.name());
        if (n == "t")
            text += c.text().get();
        else if (n == "r")
            text += Child(c, "t").text().get();
    }
    return DecodeXString(text);
}

std::string InnerXml(pugi::xml_node node)
{
    std::ostringstream out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        c.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

std::string AttrValue(std::string_view attrs, std::string_view name)
{
    std::string key = " " + std::string(name) + "=\"";
    std::string padded = " " + std::string(attrs);
    auto p = padded.find(key);
    if (p == std::string::npos)
        return {};
    auto start = p + key.size();
    auto end = padded.find('"', start);
    return padded.substr(start, end - start);
}

} // namespace kv::xlsx::detail
