#include "platform/excel/Xlsx.h"
#include "platform/excel/ZipWrite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include <zip.h>

namespace kv::xlsx {

namespace {

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kSharedStringsType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
constexpr const char* kSharedStringsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

std::string_view LocalName(const char* name)
{
    std::string_view n(name);
    auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

pugi::xml_node Child(pugi::xml_node node, std::string_view local)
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
const char* RelationshipId(pugi::xml_node node)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n(a.name());
        if (n.size() > 3 && n.substr(n.size() - 3) == ":id")
            return a.value();
    }
    return "";
}

bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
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

struct Relationship {
    std::string type, target;
};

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

bool ParseDouble(std::string_view s, double& out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseInt(std::string_view s, int& out)
{
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string FormatDouble(double d)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Whether s holds the workbook format's escape "_xHHHH_" at i.
bool IsXEscape(std::string_view s, size_t i)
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

// Text of a shared or inline string: its <t>, or the <t> of each run; phonetic runs are not text.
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

bool IsRich(pugi::xml_node si) { return static_cast<bool>(Child(si, "r")); }

std::string InnerXml(pugi::xml_node node)
{
    std::ostringstream out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        c.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// The bytes AppendEscaped may change: control characters and "&<>\"_".
constexpr auto kSpecialBytes = [] {
    std::array<bool, 256> special{};
    for (int b = 0; b < 0x20; ++b)
        special[static_cast<size_t>(b)] = true;
    for (unsigned char b : std::string_view("&<>\"_"))
        special[b] = true;
    return special;
}();

// Whether the text holds none of them (a byte at a time through the table: most texts are scanned whole).
bool Plain(std::string_view s)
{
    for (char c : s)
        if (kSpecialBytes[static_cast<unsigned char>(c)])
            return false;
    return true;
}

void AppendEscaped(std::string& out, std::string_view s, bool attribute)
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

struct SharedString {
    std::string text, rich;
};

// Moves the relative cell references of a formula by (dr, dc); "$" parts, texts in quotes and
// function names stay as they are.
std::string ShiftFormula(std::string_view f, int dr, int dc)
{
    std::string out;
    size_t i = 0;
    auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.' || static_cast<unsigned char>(ch) >= 0x80; };
    while (i < f.size()) {
        char ch = f[i];
        if (ch == '"' || ch == '\'') {
            size_t j = i + 1;
            while (j < f.size() && f[j] != ch)
                ++j;
            j = std::min(f.size(), j + 1);
            out.append(f.substr(i, j - i));
            i = j;
            continue;
        }
        if (!isWord(ch) && ch != '$') {
            out += ch;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < f.size() && (isWord(f[j]) || f[j] == '$'))
            ++j;
        std::string_view token = f.substr(i, j - i);
        bool function = j < f.size() && f[j] == '(';
        std::optional<CellRef> ref = function ? std::nullopt : ParseCellRef(token);
        if (!ref) {
            out.append(token);
            i = j;
            continue;
        }
        bool colAbs = token[0] == '$';
        size_t digits = token.find_first_of("0123456789");
        bool rowAbs = token[digits - 1] == '$';
        int col = colAbs ? ref->col : ref->col + dc;
        int row = rowAbs ? ref->row : ref->row + dr;
        if (col < 1 || col > kMaxColumn || row < 1 || row > kMaxRow) {
            out += "#REF!";
        } else {
            out += (colAbs ? "$" : "") + ColumnName(col) + (rowAbs ? "$" : "") + std::to_string(row);
        }
        i = j;
    }
    return out;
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

} // namespace

// The shared strings of a save, each text once: the list points at the cells' own texts, which stay as they
// are while the workbook is written, and an open-addressed table of indices finds a text already listed.
class SharedStringsWriter {
public:
    explicit SharedStringsWriter(size_t expected)
    {
        size_t n = 64;
        while (n < expected * 2)
            n *= 2;
        slots_.assign(n, Slot{});
        items_.reserve(expected);
    }

    // The shared strings' indices of the sheet's texts, in the order the cells are written, and the masters of
    // its shared formulas.
    std::vector<int> Add(const Sheet& sheet, std::set<std::string>& sharedMasters);

    int Add(const Cell& c, size_t hash)
    {
        if (!c.richText.empty()) {
            items_.push_back(&c);
            ++rich_;
            return static_cast<int>(items_.size() - 1);
        }
        ++count_;
        std::string_view text = c.text.view();
        size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.index < 0) {
                s = {static_cast<std::uint32_t>(hash), static_cast<int>(items_.size())};
                items_.push_back(&c);
                textBytes_ += text.size();
                if (++used_ * 2 > slots_.size())
                    Grow();
                return static_cast<int>(items_.size() - 1);
            }
            if (s.hash == static_cast<std::uint32_t>(hash) && items_[static_cast<size_t>(s.index)]->text == text)
                return s.index;
        }
    }

    size_t Size() const { return items_.size(); }
    // About the size of the part.
    size_t XmlSizeHint() const { return textBytes_ + items_.size() * 16; }

    // The part, handed to put in pieces of about ZipWriter::kChunkBytes, one buffer made again and again.
    template <class Put>
    void Xml(Put put) const
    {
        constexpr size_t kPiece = ZipWriter::kChunkBytes;
        std::string out;
        out.reserve(std::min(textBytes_ + items_.size() * 16, kPiece) + 4096);
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"";
        out += kMainNs;
        out += "\" count=\"" + std::to_string(count_ + rich_) + "\" uniqueCount=\"" + std::to_string(items_.size()) + "\">";
        for (const Cell* c : items_) {
            if (!c->richText.empty()) {
                out.append("<si>").append(c->richText.view()).append("</si>");
                continue;
            }
            const std::string_view text = c->text.view();
            if (Plain(text) && !text.empty() && text.front() != ' ' && text.back() != ' ') {
                // The most of them: no escapes, no spaces to keep (the other white space is below 0x20).
                size_t at = out.size();
                out.resize(at + text.size() + 16);
                char* p = out.data() + at;
                std::memcpy(p, "<si><t>", 7);
                std::memcpy(p + 7, text.data(), text.size());
                std::memcpy(p + 7 + text.size(), "</t></si>", 9);
            } else {
                bool keepSpace = !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) || std::isspace(static_cast<unsigned char>(text.back())) || text.find('\n') != std::string::npos);
                out += keepSpace ? "<si><t xml:space=\"preserve\">" : "<si><t>";
                AppendEscaped(out, text, false);
                out += "</t></si>";
            }
            if (out.size() >= kPiece) {
                put(std::string_view(out));
                out.clear();
            }
        }
        out += "</sst>";
        put(std::string_view(out));
    }

private:
    struct Slot {
        std::uint32_t hash = 0; // the low bits of the text's hash
        int index = -1;         // into items_; -1 while free
    };

    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.index < 0)
                continue;
            size_t i = s.hash & mask;
            while (slots_[i].index >= 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<const Cell*> items_;
    std::vector<Slot> slots_;
    size_t used_ = 0, count_ = 0, rich_ = 0, textBytes_ = 0;
};

// ---- addresses ------------------------------------------------------------------------------

namespace {

// Column letters are Latin whatever the locale says of other bytes.
bool IsLatinLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

} // namespace

int ColumnNumber(std::string_view letters)
{
    if (letters.empty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (char ch : letters) {
        if (!IsLatinLetter(ch))
            return 0;
        n = n * 26 + ((ch & ~0x20) - 'A' + 1);
    }
    return n <= kMaxColumn ? n : 0;
}

std::string ColumnName(int col)
{
    std::string s;
    while (col > 0) {
        int m = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

std::string CellName(int row, int col) { return ColumnName(col) + std::to_string(row); }

std::optional<CellRef> ParseCellRef(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '$')
        ++i;
    size_t letters = i;
    while (i < text.size() && IsLatinLetter(text[i]))
        ++i;
    int col = ColumnNumber(text.substr(letters, i - letters));
    if (i < text.size() && text[i] == '$')
        ++i;
    std::string_view digits = text.substr(i);
    if (col == 0 || digits.empty() || digits[0] == '0' || digits.size() > 7)
        return std::nullopt;
    int row = 0;
    if (!ParseInt(digits, row) || row < 1 || row > kMaxRow)
        return std::nullopt;
    return CellRef{row, col};
}

std::optional<Rect> ParseRangeRef(std::string_view text)
{
    auto colon = text.find(':');
    auto a = ParseCellRef(text.substr(0, colon));
    auto b = colon == std::string_view::npos ? a : ParseCellRef(text.substr(colon + 1));
    if (!a || !b)
        return std::nullopt;
    return Rect{std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row), std::max(a->col, b->col)};
}

std::string RangeName(const Rect& r)
{
    std::string s = CellName(r.top, r.left);
    if (r.bottom != r.top || r.right != r.left)
        s += ":" + CellName(r.bottom, r.right);
    return s;
}

// ---- rows and sheets ------------------------------------------------------------------------

void CellText::Assign(std::string_view s)
{
    if (s.empty()) {
        block_.reset();
        return;
    }
    if (s.size() > UINT32_MAX)
        throw std::length_error("a cell's text of 4 GB or more");
    auto n = static_cast<std::uint32_t>(s.size());
    auto block = std::make_unique_for_overwrite<char[]>(sizeof n + s.size());
    std::memcpy(block.get(), &n, sizeof n);
    std::memcpy(block.get() + sizeof n, s.data(), s.size());
    block_ = std::move(block);
}

std::ostream& operator<<(std::ostream& out, const CellText& t) { return out << t.view(); }

const std::string* Row::Attr(std::string_view name) const
{
    for (const auto& [k, v] : attrs)
        if (k == name)
            return &v;
    return nullptr;
}

void Row::SetAttr(std::string_view name, std::string value)
{
    for (auto& [k, v] : attrs)
        if (k == name) {
            v = std::move(value);
            return;
        }
    attrs.emplace_back(std::string(name), std::move(value));
}

Row::Cells::iterator Row::From(int col)
{
    if (cells.empty() || cells.back().first < col)
        return cells.end();
    return std::lower_bound(cells.begin(), cells.end(), col, [](const auto& c, int n) { return c.first < n; });
}

Row::Cells::const_iterator Row::From(int col) const { return const_cast<Row&>(*this).From(col); }

const Cell* Row::Find(int col) const
{
    auto c = From(col);
    return c != cells.end() && c->first == col ? &c->second : nullptr;
}

std::pair<Cell*, bool> Row::Insert(int col)
{
    auto c = From(col);
    if (c != cells.end() && c->first == col)
        return {&c->second, false};
    // Cells mostly come left to right: the new one goes at the end.
    c = cells.emplace(c, std::piecewise_construct, std::forward_as_tuple(col), std::forward_as_tuple());
    return {&c->second, true};
}

RowMap::iterator RowMap::lower_bound(int row)
{
    if (rows_.empty() || rows_.back().first < row)
        return rows_.end();
    return std::lower_bound(rows_.begin(), rows_.end(), row, [](const value_type& r, int n) { return r.first < n; });
}

RowMap::iterator RowMap::find(int row)
{
    auto r = lower_bound(row);
    return r != rows_.end() && r->first == row ? r : rows_.end();
}

Row& RowMap::operator[](int row)
{
    if (rows_.empty() || rows_.back().first < row)
        return rows_.emplace_back(std::piecewise_construct, std::forward_as_tuple(row), std::forward_as_tuple()).second;
    if (rows_.front().first > row)
        return rows_.emplace_front(std::piecewise_construct, std::forward_as_tuple(row), std::forward_as_tuple()).second;
    auto r = lower_bound(row);
    if (r->first == row)
        return r->second;
    return rows_.emplace(r, std::piecewise_construct, std::forward_as_tuple(row), std::forward_as_tuple())->second;
}

namespace {

// A row found by number, the last one first: cells are mostly written row after row.
template <class Rows>
auto FindRow(Rows& rows, int row)
{
    if (!rows.empty() && std::prev(rows.end())->first == row)
        return std::prev(rows.end());
    return rows.find(row);
}

// The cell's value and formula go; its style stays.
void Empty(Cell& c)
{
    c.kind = CellKind::Empty;
    c.number = 0;
    c.text.clear();
    c.richText.clear();
    c.formula.clear();
    c.formulaAttrs.clear();
}

} // namespace

const Cell* Sheet::Find(int row, int col) const
{
    auto r = FindRow(rows, row);
    return r == rows.end() ? nullptr : r->second.Find(col);
}

Cell& Sheet::At(int row, int col)
{
    auto found = FindRow(rows, row);
    Row* r = found != rows.end() ? &found->second : nullptr;
    if (!r) {
        // A new row below the others is likely as wide as the one above it.
        size_t width = !rows.empty() && std::prev(rows.end())->first < row ? std::prev(rows.end())->second.cells.size() : 0;
        r = &rows[row];
        r->cells.reserve(width);
    }
    auto [cell, added] = r->Insert(col);
    if (added) {
        const std::string* custom = r->Attr("customFormat");
        const std::string* s = r->Attr("s");
        int style = -1;
        if (custom && (*custom == "1" || *custom == "true") && s && ParseInt(*s, style)) {
            cell->style = style;
        } else {
            for (const auto& c : columns)
                if (col >= c.min && col <= c.max && c.style >= 0)
                    cell->style = c.style;
        }
    }
    return *cell;
}

void Sheet::SetNumber(int row, int col, double value)
{
    Cell& c = At(row, col);
    Empty(c);
    c.kind = CellKind::Number;
    c.number = value;
}

void Sheet::SetText(int row, int col, std::string utf8)
{
    Cell& c = At(row, col);
    Empty(c);
    c.kind = CellKind::Text;
    c.text = utf8;
}

void Sheet::SetBoolean(int row, int col, bool value)
{
    Cell& c = At(row, col);
    Empty(c);
    c.kind = CellKind::Boolean;
    c.number = value ? 1.0 : 0.0;
}

void Sheet::ClearContents(const Rect& area)
{
    for (auto r = rows.lower_bound(area.top); r != rows.end() && r->first <= area.bottom; ++r) {
        auto& cells = r->second.cells;
        auto c = r->second.From(area.left);
        auto end = std::find_if(c, cells.end(), [&](const auto& cell) { return cell.first > area.right; });
        for (auto i = c; i != end; ++i)
            Empty(i->second);
        // Cells without a style are gone once empty.
        cells.erase(std::remove_if(c, end, [](const auto& cell) { return cell.second.style < 0; }), end);
    }
}

void Sheet::CopyTo(const Rect& src, Sheet& target, CellRef dst)
{
    Rect to{dst.row, dst.col, dst.row + src.Rows() - 1, dst.col + src.Columns() - 1};
    if (to.bottom > kMaxRow || to.right > kMaxColumn)
        throw XlsxError("область назначения выходит за пределы листа");
    int dr = to.top - src.top, dc = to.left - src.left;

    struct Item {
        int row, col;
        Cell cell;
    };
    std::vector<Item> cells;
    std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>> heights;
    for (int r = src.top; r <= src.bottom; ++r) {
        auto row = rows.find(r);
        heights.emplace_back(r + dr, row == rows.end() ? decltype(row->second.attrs){} : row->second.attrs);
        if (row == rows.end())
            continue;
        for (auto c = row->second.From(src.left); c != row->second.cells.end() && c->first <= src.right; ++c) {
            Cell copy = c->second;
            if (!copy.formulaAttrs.empty()) {
                copy.formula.clear(); // shared and array formulas become their values
                copy.formulaAttrs.clear();
            } else if (!copy.formula.empty()) {
                copy.formula = ShiftFormula(copy.formula, dr, dc);
            }
            cells.push_back({r + dr, c->first + dc, std::move(copy)});
        }
    }
    std::vector<Rect> copiedMerges;
    for (const Rect& m : merges)
        if (src.Contains(m))
            copiedMerges.push_back({m.top + dr, m.left + dc, m.bottom + dr, m.right + dc});

    for (auto r = target.rows.lower_bound(to.top); r != target.rows.end() && r->first <= to.bottom; ++r) {
        auto& rc = r->second.cells;
        auto from = r->second.From(to.left);
        rc.erase(from, std::find_if(from, rc.end(), [&](const auto& c) { return c.first > to.right; }));
    }
    std::erase_if(target.merges, [&](const Rect& m) { return m.Intersects(to); });
    for (auto& [r, attrs] : heights) {
        if (attrs.empty() && !target.rows.count(r))
            continue;
        target.rows[r].attrs = std::move(attrs);
    }
    for (auto& item : cells)
        *target.rows[item.row].Insert(item.col).first = std::move(item.cell);
    target.merges.insert(target.merges.end(), copiedMerges.begin(), copiedMerges.end());
}

double Sheet::RowHeight(int row) const
{
    auto r = rows.find(row);
    double h = 0;
    if (r != rows.end())
        if (const std::string* ht = r->second.Attr("ht"); ht && ParseDouble(*ht, h))
            return h;
    return defaultRowHeight;
}

double Sheet::ColumnWidth(int col) const
{
    for (const auto& c : columns)
        if (col >= c.min && col <= c.max && c.width > 0)
            return c.width;
    return defaultColumnWidth;
}

const Rect* Sheet::MergeAt(int row, int col) const
{
    for (const Rect& m : merges)
        if (m.Contains(row, col))
            return &m;
    return nullptr;
}

std::optional<Rect> Sheet::UsedRange() const
{
    std::optional<Rect> used;
    for (const auto& [r, row] : rows) {
        if (row.cells.empty())
            continue;
        int left = row.cells.front().first, right = row.cells.back().first;
        if (!used)
            used = Rect{r, left, r, right};
        used->top = std::min(used->top, r);
        used->bottom = std::max(used->bottom, r);
        used->left = std::min(used->left, left);
        used->right = std::max(used->right, right);
    }
    return used;
}

// ---- reading ----------------------------------------------------------------------------------

namespace {

void ReadCell(pugi::xml_node c, Cell& cell, const std::vector<SharedString>& strings, const std::string& part)
{
    int style = -1;
    if (auto s = c.attribute("s"); s && ParseInt(s.value(), style))
        cell.style = style;
    std::string_view type = c.attribute("t").value();
    pugi::xml_node v, is;
    for (pugi::xml_node ch = c.first_child(); ch; ch = ch.next_sibling()) {
        auto n = LocalName(ch.name());
        if (n == "v")
            v = ch;
        else if (n == "is")
            is = ch;
        else if (n == "f") {
            cell.formula = DecodeXString(ch.text().get());
            std::string attrs;
            for (pugi::xml_attribute a = ch.first_attribute(); a; a = a.next_attribute()) {
                if (!attrs.empty())
                    attrs += ' ';
                attrs.append(a.name()).append("=\"");
                AppendEscaped(attrs, a.value(), true);
                attrs += "\"";
            }
            cell.formulaAttrs = std::move(attrs);
        }
    }
    std::string_view value = v.text().get();
    if (type == "s") {
        int index = -1;
        if (!ParseInt(value, index) || index < 0 || static_cast<size_t>(index) >= strings.size())
            throw XlsxError("ячейка " + std::string(c.attribute("r").value()) + " части " + part + " ссылается на строку, которой нет в таблице строк");
        cell.kind = CellKind::Text;
        cell.text = strings[index].text;
        cell.richText = strings[index].rich;
    } else if (type == "inlineStr") {
        cell.kind = CellKind::Text;
        cell.text = StringItemText(is);
        if (IsRich(is))
            cell.richText = InnerXml(is);
    } else if (type == "str" || type == "d") {
        cell.kind = v ? CellKind::Text : CellKind::Empty;
        cell.text = DecodeXString(value);
    } else if (type == "b") {
        cell.kind = CellKind::Boolean;
        cell.number = value == "1" || value == "true" ? 1 : 0;
    } else if (type == "e") {
        cell.kind = CellKind::Error;
        cell.text = DecodeXString(value);
    } else if (v && !value.empty()) {
        double d = 0;
        if (!ParseDouble(value, d))
            throw XlsxError("ячейка " + std::string(c.attribute("r").value()) + " части " + part + " содержит неверное число \"" + std::string(value) + "\"");
        cell.kind = CellKind::Number;
        cell.number = d;
    }
}

void ReadSheet(Sheet& sheet, const std::string& bytes, const std::vector<SharedString>& strings)
{
    Parse(sheet.xml, bytes, sheet.part);
    pugi::xml_node root = sheet.xml.document_element();
    if (LocalName(root.name()) != "worksheet")
        throw XlsxError("часть " + sheet.part + " не является листом");
    if (pugi::xml_node f = Child(root, "sheetFormatPr")) {
        sheet.defaultRowHeight = f.attribute("defaultRowHeight").as_double(15);
        sheet.defaultColumnWidth = f.attribute("defaultColWidth").as_double(8.43);
    }
    ForChildren(Child(root, "cols"), "col", [&](pugi::xml_node c) {
        sheet.columns.push_back({c.attribute("min").as_int(), c.attribute("max").as_int(), c.attribute("width").as_double(),
                                 c.attribute("style") ? c.attribute("style").as_int() : -1});
    });
    pugi::xml_node data = Child(root, "sheetData");
    if (!data)
        throw XlsxError("в листе " + sheet.part + " нет данных (sheetData)");
    int rowNumber = 0;
    ForChildren(data, "row", [&](pugi::xml_node r) {
        int n = 0;
        rowNumber = r.attribute("r") && ParseInt(r.attribute("r").value(), n) ? n : rowNumber + 1;
        if (rowNumber < 1 || rowNumber > kMaxRow)
            throw XlsxError("неверный номер строки в части " + sheet.part);
        Row& row = sheet.rows[rowNumber];
        for (pugi::xml_attribute a = r.first_attribute(); a; a = a.next_attribute()) {
            std::string_view name = a.name();
            if (name != "r" && name != "spans")
                row.attrs.emplace_back(a.name(), a.value());
        }
        int col = 0;
        ForChildren(r, "c", [&](pugi::xml_node c) {
            if (c.attribute("r")) {
                auto ref = ParseCellRef(c.attribute("r").value());
                if (!ref || ref->row != rowNumber)
                    throw XlsxError("неверный адрес ячейки \"" + std::string(c.attribute("r").value()) + "\" в части " + sheet.part);
                col = ref->col;
            } else {
                ++col;
            }
            if (col > kMaxColumn)
                throw XlsxError("неверный адрес ячейки в части " + sheet.part);
            Cell cell;
            ReadCell(c, cell, strings, sheet.part);
            if (cell.HasContent() || cell.style >= 0)
                *row.Insert(col).first = std::move(cell);
        });
    });
    while (data.first_child())
        data.remove_child(data.first_child());
    if (pugi::xml_node m = Child(root, "mergeCells")) {
        ForChildren(m, "mergeCell", [&](pugi::xml_node mc) {
            if (auto r = ParseRangeRef(mc.attribute("ref").value()))
                sheet.merges.push_back(*r);
        });
        root.remove_child(m);
    }
}

// Worksheet children that the schema places after mergeCells: a new mergeCells goes before the first of them.
constexpr std::string_view kAfterMergeCells[] = {
    "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins",
    "pageSetup", "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors",
    "smartTags", "drawing", "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
    "webPublishItems", "tableParts", "extLst"};

std::string Prefix(pugi::xml_node root)
{
    std::string_view n(root.name());
    auto colon = n.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

} // namespace

void Workbook::ReadParts(const std::filesystem::path& file)
{
    int err = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string why = err == ZIP_ER_NOENT ? "файл не найден" : err == ZIP_ER_NOZIP ? "это не zip-архив" : zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw XlsxError(why);
    }
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0)
            throw XlsxError(zip_strerror(za));
        std::string name = st.name;
        if (name.empty() || name.back() == '/')
            continue;
        zip_file_t* f = zip_fopen_index(za, i, 0);
        if (!f)
            throw XlsxError("часть " + name + ": " + zip_strerror(za));
        // The size the archive declares is not trusted for the allocation: a small damaged file may declare
        // gigabytes. The part is read as it comes, up to a bound no workbook part reaches.
        constexpr size_t kMaxPartBytes = size_t(512) << 20;
        std::string data;
        char buffer[1 << 16];
        zip_int64_t got = 0;
        bool tooLarge = false;
        while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) {
            if (data.size() + static_cast<size_t>(got) > kMaxPartBytes) {
                tooLarge = true;
                break;
            }
            data.append(buffer, static_cast<size_t>(got));
        }
        bool bad = tooLarge || got < 0 || ((st.valid & ZIP_STAT_SIZE) && data.size() != st.size);
        std::string why = tooLarge ? "часть больше допустимого размера" : got < 0 ? zip_file_strerror(f) : bad ? "размер не совпадает с указанным в архиве" : "";
        zip_fclose(f);
        if (bad)
            throw XlsxError("часть " + name + " повреждена: " + why);
        parts_.emplace_back(std::move(name), std::move(data));
    }
}

std::string* Workbook::FindPart(const std::string& name)
{
    for (auto& [n, bytes] : parts_)
        if (n == name)
            return &bytes;
    return nullptr;
}

std::string& Workbook::Part(const std::string& name)
{
    if (std::string* p = FindPart(name))
        return *p;
    parts_.emplace_back(name, std::string());
    return parts_.back().second;
}

void Workbook::ReadStructure()
{
    auto rootRels = ReadRelationships(FindPart("_rels/.rels"), "_rels/.rels", "");
    for (const auto& [id, rel] : rootRels)
        if (EndsWith(rel.type, "/officeDocument"))
            workbookPart_ = rel.target;
    if (workbookPart_.empty() && FindPart("xl/workbook.xml"))
        workbookPart_ = "xl/workbook.xml";
    const std::string* wbBytes = workbookPart_.empty() ? nullptr : FindPart(workbookPart_);
    if (!wbBytes)
        throw XlsxError("в архиве нет книги (xl/workbook.xml)");
    if (!FindPart("[Content_Types].xml"))
        throw XlsxError("в архиве нет описания типов частей ([Content_Types].xml)");
    workbookRelsPart_ = RelsPartOf(workbookPart_);
    auto rels = ReadRelationships(FindPart(workbookRelsPart_), workbookRelsPart_, FolderOf(workbookPart_));

    pugi::xml_document wb;
    Parse(wb, *wbBytes, workbookPart_);
    if (LocalName(wb.document_element().name()) != "workbook")
        throw XlsxError("часть " + workbookPart_ + " не является книгой");

    std::vector<SharedString> strings;
    for (const auto& [id, rel] : rels) {
        if (EndsWith(rel.type, "/sharedStrings") && FindPart(rel.target)) {
            sharedStringsPart_ = rel.target;
            pugi::xml_document sst;
            Parse(sst, *FindPart(rel.target), rel.target);
            ForChildren(sst.document_element(), "si", [&](pugi::xml_node si) {
                strings.push_back({StringItemText(si), IsRich(si) ? InnerXml(si) : std::string()});
            });
        } else if (EndsWith(rel.type, "/calcChain")) {
            calcChainPart_ = rel.target;
        }
    }

    std::vector<std::string> allSheetNames;
    ForChildren(Child(wb.document_element(), "sheets"), "sheet", [&](pugi::xml_node s) {
        allSheetNames.push_back(s.attribute("name").value());
        auto rel = rels.find(RelationshipId(s));
        if (rel == rels.end() || !EndsWith(rel->second.type, "/worksheet"))
            return; // chart sheets and the like are kept, not modelled
        const std::string* bytes = FindPart(rel->second.target);
        if (!bytes)
            throw XlsxError("в архиве нет листа \"" + std::string(s.attribute("name").value()) + "\" (" + rel->second.target + ")");
        auto sheet = std::make_unique<Sheet>();
        sheet->name = s.attribute("name").value();
        sheet->part = rel->second.target;
        ReadSheet(*sheet, *bytes, strings);
        sheets.push_back(std::move(sheet));
    });
    if (sheets.empty())
        throw XlsxError("в книге нет листов");

    ForChildren(Child(wb.document_element(), "definedNames"), "definedName", [&](pugi::xml_node d) {
        int local = -1;
        if (auto a = d.attribute("localSheetId")) {
            // localSheetId counts every sheet; map it to our list of worksheets by name.
            size_t i = a.as_uint();
            for (size_t k = 0; i < allSheetNames.size() && k < sheets.size(); ++k)
                if (sheets[k]->name == allSheetNames[i])
                    local = static_cast<int>(k);
        }
        definedNames.push_back({d.attribute("name").value(), local, d.text().get()});
    });

    // The calculation chain lists formula cells by address; once cells move it is stale, and the
    // spreadsheet program rebuilds it when it is missing.
    pugi::xml_document types;
    Parse(types, *FindPart("[Content_Types].xml"), "[Content_Types].xml");
    pugi::xml_document wbRels;
    if (const std::string* b = FindPart(workbookRelsPart_))
        Parse(wbRels, *b, workbookRelsPart_);
    else
        wbRels.append_child("Relationships").append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    bool typesChanged = false, relsChanged = false;
    if (!calcChainPart_.empty()) {
        std::erase_if(parts_, [&](const auto& p) { return p.first == calcChainPart_; });
        for (pugi::xml_node o = types.document_element().first_child(); o;) {
            pugi::xml_node next = o.next_sibling();
            if (std::string_view(o.attribute("PartName").value()) == "/" + calcChainPart_) {
                types.document_element().remove_child(o);
                typesChanged = true;
            }
            o = next;
        }
        for (pugi::xml_node r = wbRels.document_element().first_child(); r;) {
            pugi::xml_node next = r.next_sibling();
            if (EndsWith(r.attribute("Type").value(), "/calcChain")) {
                wbRels.document_element().remove_child(r);
                relsChanged = true;
            }
            r = next;
        }
    }
    if (sharedStringsPart_.empty()) {
        sharedStringsPart_ = FolderOf(workbookPart_) + "sharedStrings.xml";
        std::string id = "rIdKvStrings";
        pugi::xml_node rel = wbRels.document_element().append_child("Relationship");
        rel.append_attribute("Id") = id.c_str();
        rel.append_attribute("Type") = kSharedStringsRel;
        rel.append_attribute("Target") = sharedStringsPart_.substr(FolderOf(workbookPart_).size()).c_str();
        pugi::xml_node o = types.document_element().append_child("Override");
        o.append_attribute("PartName") = ("/" + sharedStringsPart_).c_str();
        o.append_attribute("ContentType") = kSharedStringsType;
        Part(sharedStringsPart_);
        typesChanged = relsChanged = true;
    }
    if (typesChanged)
        Part("[Content_Types].xml") = Serialize(types);
    if (relsChanged)
        Part(workbookRelsPart_) = Serialize(wbRels);
}

std::unique_ptr<Workbook> Workbook::Load(const std::filesystem::path& file)
{
    std::unique_ptr<Workbook> wb(new Workbook);
    try {
        wb->ReadParts(file);
        wb->ReadStructure();
    } catch (const XlsxError& e) {
        throw XlsxError("\"" + file.string() + "\" не читается как книга: " + e.what());
    }
    return wb;
}

std::unique_ptr<Workbook> Workbook::Blank()
{
    std::unique_ptr<Workbook> wb(new Workbook);
    wb->parts_ = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "</Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
         "</Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<dimension ref=\"A1\"/><sheetData/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
         "</worksheet>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
         "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "</styleSheet>"},
    };
    wb->ReadStructure();
    return wb;
}

void Workbook::MakeOrdinary()
{
    std::string& types = Part("[Content_Types].xml");
    for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"spreadsheetml.template.main+xml", "spreadsheetml.sheet.main+xml"}}) {
        for (auto p = types.find(from); p != std::string::npos; p = types.find(from, p + to.size()))
            types.replace(p, from.size(), to);
    }
}

std::optional<std::string> Workbook::PrintArea(int sheetIndex) const
{
    for (const auto& d : definedNames)
        if (d.name == "_xlnm.Print_Area" && d.localSheet == sheetIndex)
            return d.value;
    return std::nullopt;
}

// ---- writing ----------------------------------------------------------------------------------

namespace {

// Whether the cell is written with a formula: its own, or that of the shared formula it belongs to when the
// formula's master cell (whose "si" is among sharedMasters) holds it.
bool HasFormula(const Cell& cell, const std::set<std::string>& sharedMasters)
{
    return !cell.formula.empty() || (!cell.formulaAttrs.empty() && sharedMasters.count(AttrValue(cell.formulaAttrs, "si")));
}

size_t CellCount(const Sheet& sheet)
{
    size_t cells = 0;
    for (const auto& [r, row] : sheet.rows)
        cells += row.cells.size();
    return cells;
}

} // namespace

std::vector<int> SharedStringsWriter::Add(const Sheet& sheet, std::set<std::string>& sharedMasters)
{
    std::vector<int> indices;
    indices.reserve(CellCount(sheet));
    // A text cell of a shared formula is a formula when the formula's master cell holds it, which a master
    // below it tells only later: from the first such cell on, every master of the sheet is looked up first.
    bool mastersKnown = false;
    for (const auto& [r, row] : sheet.rows)
        for (const auto& [c, cell] : row.cells) {
            if (!cell.formulaAttrs.empty() && !cell.formula.empty())
                sharedMasters.insert(AttrValue(cell.formulaAttrs, "si"));
            if (cell.kind != CellKind::Text || !cell.formula.empty())
                continue;
            if (!cell.formulaAttrs.empty()) {
                if (!mastersKnown) {
                    for (const auto& [r2, row2] : sheet.rows)
                        for (const auto& [c2, other] : row2.cells)
                            if (!other.formulaAttrs.empty() && !other.formula.empty())
                                sharedMasters.insert(AttrValue(other.formulaAttrs, "si"));
                    mastersKnown = true;
                }
                if (HasFormula(cell, sharedMasters))
                    continue;
            }
            indices.push_back(Add(cell, std::hash<std::string_view>{}(cell.text)));
        }
    return indices;
}

namespace {

// The sheet's part, its kept XML with the rows and merges put back, handed to put in pieces of about
// ZipWriter::kChunkBytes, one buffer made again and again; textIndex gives the shared strings' indices of its texts one after the other, as
// SharedStringsWriter::Add gave them.
template <class Put>
void SheetXml(Sheet& sheet, const std::set<std::string>& sharedMasters, const std::vector<int>& textIndex, Put put)
{
    constexpr size_t kPiece = ZipWriter::kChunkBytes;
    pugi::xml_node root = sheet.xml.document_element();
    std::string prefix = Prefix(root);
    auto used = sheet.UsedRange();
    if (pugi::xml_node dim = Child(root, "dimension")) {
        if (!dim.attribute("ref"))
            dim.append_attribute("ref");
        dim.attribute("ref") = (used ? RangeName(*used) : std::string("A1")).c_str();
    }
    pugi::xml_node data = Child(root, "sheetData");
    pugi::xml_node marker = data.append_child(pugi::node_comment);
    marker.set_value("kv-sheetdata");
    pugi::xml_node merges;
    if (!sheet.merges.empty()) {
        pugi::xml_node before;
        for (pugi::xml_node c = data.next_sibling(); c && !before; c = c.next_sibling())
            for (std::string_view after : kAfterMergeCells)
                if (c.type() == pugi::node_element && LocalName(c.name()) == after)
                    before = c;
        std::string name = prefix + "mergeCells";
        merges = before ? root.insert_child_before(name.c_str(), before) : root.append_child(name.c_str());
        merges.append_attribute("count") = static_cast<unsigned>(sheet.merges.size());
        std::string cellName = prefix + "mergeCell";
        for (const Rect& m : sheet.merges)
            merges.append_child(cellName.c_str()).append_attribute("ref") = RangeName(m).c_str();
    }
    std::string xml = Serialize(sheet.xml);
    data.remove_child(marker);
    if (merges)
        root.remove_child(merges);

    const size_t cellCount = CellCount(sheet);
    size_t nextText = 0;

    constexpr std::string_view kMarker = "<!--kv-sheetdata-->";
    size_t at = xml.find(kMarker);
    std::string out;
    out.reserve(std::min(xml.size() + sheet.rows.size() * 32 + cellCount * 40, kPiece) + 65536);
    out.append(xml, 0, at);

    // The names written again and again, made once: "<c r=\"", "</c>", "<v>", "</v>", ...
    const std::string cellOpen = "<" + prefix + "c r=\"", cellClose = "</" + prefix + "c>";
    const std::string valueOpen = "<" + prefix + "v>", valueClose = "</" + prefix + "v>";
    const std::string rowOpen = "<" + prefix + "row r=\"", rowClose = "</" + prefix + "row>";
    // The most a cell takes up to its value, and a shared string's cell whole, but for its row number.
    const size_t cellRoom = cellOpen.size() + 3 + 1 + 4 + 12 + 1 + 7 + valueOpen.size() + 12 + valueClose.size() + cellClose.size();
    char rowName[16];
    for (const auto& [r, row] : sheet.rows) {
        if (row.attrs.empty() && row.cells.empty())
            continue;
        size_t rowNameSize = static_cast<size_t>(std::to_chars(rowName, rowName + sizeof rowName, r).ptr - rowName);
        out += rowOpen;
        out.append(rowName, rowNameSize);
        out += '"';
        for (const auto& [k, v] : row.attrs) {
            out.append(" ").append(k).append("=\"");
            AppendEscaped(out, v, true);
            out += '"';
        }
        if (row.cells.empty()) {
            out += "/>";
            continue;
        }
        out += '>';
        for (const auto& [c, cell] : row.cells) {
            // The cell's start, and the whole of a shared string's cell (most cells are), put straight into room
            // made for the most they can take.
            size_t at = out.size();
            out.resize(at + cellRoom + rowNameSize);
            char* p = out.data() + at;
            auto copy = [&p](std::string_view s) {
                std::memcpy(p, s.data(), s.size());
                p += s.size();
            };
            copy(cellOpen);
            char column[4];
            int n = 0;
            for (int k = c; k > 0; k = (k - 1) / 26)
                column[n++] = static_cast<char>('A' + (k - 1) % 26);
            while (n > 0)
                *p++ = column[--n];
            copy(std::string_view(rowName, rowNameSize));
            *p++ = '"';
            if (cell.style >= 0) {
                copy(" s=\"");
                p = std::to_chars(p, p + 12, cell.style).ptr;
                *p++ = '"';
            }
            bool formula = HasFormula(cell, sharedMasters);
            if (cell.kind == CellKind::Text && !formula) {
                copy(" t=\"s\">");
                copy(valueOpen);
                p = std::to_chars(p, p + 12, textIndex[nextText++]).ptr;
                copy(valueClose);
                copy(cellClose);
                out.resize(static_cast<size_t>(p - out.data()));
                continue;
            }
            out.resize(static_cast<size_t>(p - out.data()));
            // The value goes after the formula: a shared string's index is written straight away, the rest kept here.
            std::string value;
            bool hasValue = true;
            switch (cell.kind) {
            case CellKind::Empty:
                hasValue = false;
                break;
            case CellKind::Number:
                if (std::isfinite(cell.number)) {
                    value = FormatDouble(cell.number);
                } else {
                    out += " t=\"e\"";
                    value = "#NUM!";
                }
                break;
            case CellKind::Text: // with a formula: a shared string's cell is written above
                out += " t=\"str\"";
                AppendEscaped(value, cell.text, false);
                break;
            case CellKind::Boolean:
                out += " t=\"b\"";
                value = cell.number != 0 ? "1" : "0";
                break;
            case CellKind::Error:
                out += " t=\"e\"";
                AppendEscaped(value, cell.text, false);
                hasValue = !value.empty();
                break;
            }
            if (!formula && !hasValue) {
                out += "/>";
                continue;
            }
            out += '>';
            if (formula) {
                out += "<" + prefix + "f" + (cell.formulaAttrs.empty() ? "" : " " + cell.formulaAttrs.str()) + ">";
                AppendEscaped(out, cell.formula, false);
                out += "</" + prefix + "f>";
            }
            if (hasValue)
                out.append(valueOpen).append(value).append(valueClose);
            out += cellClose;
        }
        out += rowClose;
        if (out.size() >= kPiece) {
            put(std::string_view(out));
            out.clear();
        }
    }
    out.append(xml, at + kMarker.size());
    put(std::string_view(out));
}

} // namespace

void Workbook::Save(const std::filesystem::path& file)
{
    size_t cells = 0;
    for (const auto& sheet : sheets)
        cells += CellCount(*sheet);
    SharedStringsWriter strings(cells);
    std::vector<std::set<std::string>> masters;
    std::vector<std::vector<int>> textIndex;
    for (const auto& sheet : sheets) {
        std::set<std::string> sheetMasters;
        textIndex.push_back(strings.Add(*sheet, sheetMasters));
        masters.push_back(std::move(sheetMasters));
    }
    // The archive's entries in the order of the parts; the parts kept as read are deflated at once, the sheets
    // (the last of those naming one part) and the shared strings as they are written.
    ZipWriter zip;
    ZipWriter::Deflater deflater(zip);
    std::map<std::string_view, size_t> sheetOfPart;
    for (size_t i = 0; i < sheets.size(); ++i)
        sheetOfPart[sheets[i]->part] = i;
    std::vector<size_t> sheetEntry(sheets.size(), SIZE_MAX);
    size_t stringsEntry = SIZE_MAX;
    std::vector<std::pair<size_t, std::string_view>> kept;
    for (const auto& [name, bytes] : parts_) {
        size_t entry = zip.AddEntry(name);
        if (name == sharedStringsPart_)
            stringsEntry = entry;
        else if (auto s = sheetOfPart.find(name); s != sheetOfPart.end())
            sheetEntry[s->second] = entry;
        else
            kept.emplace_back(entry, bytes);
    }
    // Once every text has its index the shared strings' part is known: a large one is written and deflated on
    // a thread of its own while the sheets are.
    auto writeStrings = [&](ZipWriter::Deflater& d) {
        if (stringsEntry == SIZE_MAX)
            return;
        d.Begin(stringsEntry, strings.XmlSizeHint());
        strings.Xml([&](std::string_view piece) { d.Append(piece); });
        d.End();
    };
    std::future<void> sst;
    if (strings.Size() >= 10000) {
        try {
            sst = std::async(std::launch::async, [&] {
                ZipWriter::Deflater own(zip);
                writeStrings(own);
            });
        } catch (const std::system_error&) {
            // no thread to be had: written after the sheets
        }
    }
    for (const auto& [entry, bytes] : kept)
        deflater.Put(entry, bytes);
    for (size_t i = 0; i < sheets.size(); ++i) {
        if (sheetEntry[i] == SIZE_MAX)
            continue;
        deflater.Begin(sheetEntry[i], CellCount(*sheets[i]) * 40);
        SheetXml(*sheets[i], masters[i], textIndex[i], [&](std::string_view piece) { deflater.Append(piece); });
        deflater.End();
    }
    if (sst.valid())
        sst.get();
    else
        writeStrings(deflater);

    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    try {
        zip.Write(temp);
        std::filesystem::rename(temp, file);
    } catch (const std::filesystem::filesystem_error& e) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw XlsxError("не удаётся записать \"" + file.string() + "\": " + e.code().message());
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw;
    }
}

} // namespace kv::xlsx
