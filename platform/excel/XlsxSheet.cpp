// The sheet model: a cell's texts, rows by number and their cells by column, and the sheet's calls on them
// (values set and cleared, blocks copied with their formulas moved, heights, widths, merges, the used range).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/excel/Xlsx.h"
#include "platform/excel/XlsxXml.h"

namespace kv::xlsx {

using namespace detail;

namespace {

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

} // namespace

char* TextStore::Allocate(size_t bytes)
{
    bytes += bytes & 1; // every text's room starts at an even address
    if (bytes > kBlockBytes / 4) {
        // A long text has a block of its own in the store, and the block being filled stays as it is.
        return blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(bytes)).get();
    }
    if (bytes > left_) {
        next_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(kBlockBytes)).get();
        left_ = kBlockBytes;
    }
    char* room = next_;
    next_ += bytes;
    left_ -= bytes;
    return room;
}

namespace {

std::uint32_t TextSize(std::string_view s)
{
    if (s.size() > UINT32_MAX)
        throw std::length_error("a cell's text of 4 GB or more");
    return static_cast<std::uint32_t>(s.size());
}

void PutText(char* block, std::uint32_t n, std::string_view s)
{
    std::memmove(block + sizeof n, s.data(), s.size());
    std::memcpy(block, &n, sizeof n);
}

} // namespace

void CellText::Assign(std::string_view s)
{
    if (s.empty()) {
        Release();
        return;
    }
    const std::uint32_t n = TextSize(s);
    char* block = new char[sizeof n + s.size()];
    PutText(block, n, s);
    Release();
    block_ = block;
}

void CellText::Assign(std::string_view s, TextStore& store)
{
    if (s.empty()) {
        Release();
        return;
    }
    const std::uint32_t n = TextSize(s);
    if (Stored()) {
        char* own = const_cast<char*>(Block());
        std::uint32_t room = 0;
        std::memcpy(&room, own, sizeof room);
        if (room >= n) {
            PutText(own, n, s);
            return;
        }
    }
    char* block = store.Allocate(sizeof n + s.size());
    PutText(block, n, s);
    Release();
    block_ = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(block) | 1);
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

void Sheet::SetText(int row, int col, std::string_view utf8)
{
    Cell& c = At(row, col);
    // What the cell held goes but its text's room in the store, which the new text may take again.
    c.number = 0;
    c.richText.clear();
    c.formula.clear();
    c.formulaAttrs.clear();
    c.kind = CellKind::Text;
    c.text.Assign(utf8, texts);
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

} // namespace kv::xlsx
