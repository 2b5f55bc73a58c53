#pragma once
// The platform offers here: the spreadsheet program's own workbook files (.xlsx, templates .xltx).
// Our stand-in: reads them itself (libzip, pugixml) and writes them through its own archive writer (zlib,
// ZipWrite.h), modelling cells, shared strings, merges, row heights, column widths and defined names; every part
// it does not model, styles.xml included, is kept as read.

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace kv::xlsx {

// A reading or writing failure; the message is UTF-8 and says which file and what is wrong.
struct XlsxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

struct CellRef {
    int row = 0; // 1-based
    int col = 0; // 1-based
};

struct Rect {
    int top = 0, left = 0, bottom = 0, right = 0; // inclusive, 1-based
    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
    bool Contains(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
    bool Contains(const Rect& o) const { return o.top >= top && o.bottom <= bottom && o.left >= left && o.right <= right; }
    bool Intersects(const Rect& o) const { return !(o.bottom < top || o.top > bottom || o.right < left || o.left > right); }
    bool operator==(const Rect&) const = default;
};

// Column letters "A".."XFD" to 1..16384; 0 when the text is not a column name.
int ColumnNumber(std::string_view letters);
std::string ColumnName(int col);
std::string CellName(int row, int col);
// "B12", "$B$12"; nothing when malformed or out of the sheet.
std::optional<CellRef> ParseCellRef(std::string_view text);
// "B12" or "B12:D20" (corners in any order); nothing when malformed.
std::optional<Rect> ParseRangeRef(std::string_view text);
std::string RangeName(const Rect& r);

enum class CellKind { Empty, Number, Text, Boolean, Error };

// A sheet's room for the texts its cells are given: blocks of 64 kB, each holding many texts, freed with the sheet
// at once (a block of its own for each text was most of the cost of a cell written and of the book's end).
class TextStore {
public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    TextStore(TextStore&&) noexcept = default;
    TextStore& operator=(TextStore&&) noexcept = default;

    // Room for bytes at an even address, kept until the store goes.
    char* Allocate(size_t bytes);

private:
    static constexpr size_t kBlockBytes = size_t(64) << 10;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};

// A cell's text held in one block, its size and then its bytes: the room of a pointer in the cell, and nothing
// more while it is empty (a sheet holds many cells, and most have no formula or rich text; a std::string's room
// for each of a cell's texts was more than half of its memory). The block is the text's own, or lies in its
// sheet's TextStore (the pointer's lowest bit tells), which outlives the cells of the sheet. It reads as a
// std::string_view; a copy is always a block of its own.
class CellText {
public:
    CellText() = default;
    CellText(std::string_view s) { Assign(s); }
    CellText(const CellText& o) { Assign(o.view()); }
    CellText(CellText&& o) noexcept : block_(o.block_) { o.block_ = nullptr; }
    ~CellText() { Release(); }
    CellText& operator=(const CellText& o)
    {
        if (this != &o)
            Assign(o.view());
        return *this;
    }
    CellText& operator=(CellText&& o) noexcept
    {
        if (this != &o) {
            Release();
            block_ = o.block_;
            o.block_ = nullptr;
        }
        return *this;
    }
    CellText& operator=(std::string_view s)
    {
        Assign(s);
        return *this;
    }
    // The text in room of the store (its own room when the text it holds there is as long or longer).
    void Assign(std::string_view s, TextStore& store);

    std::string_view view() const
    {
        if (!block_)
            return {};
        const char* block = Block();
        std::uint32_t n = 0;
        std::memcpy(&n, block, sizeof n);
        return {block + sizeof n, n};
    }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }
    bool empty() const { return !block_; }
    size_t size() const { return view().size(); }
    void clear() { Release(); }

    friend bool operator==(const CellText& a, const CellText& b) { return a.view() == b.view(); }
    friend bool operator==(const CellText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CellText& t);

private:
    bool Stored() const { return (reinterpret_cast<std::uintptr_t>(block_) & 1) != 0; }
    const char* Block() const { return reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(block_) & ~std::uintptr_t{1}); }
    void Release() noexcept
    {
        if (block_ && !Stored())
            delete[] block_;
        block_ = nullptr;
    }
    // Throws std::length_error for a text of 4 GB or more, which no part of a workbook can hold.
    void Assign(std::string_view s);
    char* block_ = nullptr; // the block; with the lowest bit set, one in a TextStore
};

struct Cell {
    int style = -1;            // index into the styles part's cellXfs; -1 when the cell names none
    CellKind kind = CellKind::Empty;
    double number = 0;         // Number, Boolean (0 or 1)
    CellText text;             // Text (UTF-8), Error (its code such as "#N/A")
    CellText richText;         // inner XML of a formatted shared string, kept while the text is unchanged
    CellText formula;          // formula text without "="; kept with its cached value
    CellText formulaAttrs;     // attributes of a shared or array formula, as read
    bool HasContent() const { return kind != CellKind::Empty || !formula.empty() || !formulaAttrs.empty(); }
};

struct Row {
    using Cells = std::vector<std::pair<int, Cell>>;

    std::vector<std::pair<std::string, std::string>> attrs; // ht, customHeight, s, hidden, ... (not r, spans)
    Cells cells;                                            // by column number, ascending
    const std::string* Attr(std::string_view name) const;
    void SetAttr(std::string_view name, std::string value);

    const Cell* Find(int col) const;
    // The cell at col, added empty when there is none; the flag tells whether it was added.
    std::pair<Cell*, bool> Insert(int col);
    // The first cell at col or right of it.
    Cells::iterator From(int col);
    Cells::const_iterator From(int col) const;
};

// A sheet's rows by number, ascending, in blocks of a few rows (not a node each): a row below the others or
// above them is added at once, one between them moves the rows on the shorter side.
class RowMap {
public:
    using value_type = std::pair<int, Row>;
    using Rows = std::deque<value_type>;
    using iterator = Rows::iterator;
    using const_iterator = Rows::const_iterator;

    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    bool empty() const { return rows_.empty(); }
    size_t size() const { return rows_.size(); }

    // The first row numbered row or more.
    iterator lower_bound(int row);
    const_iterator lower_bound(int row) const { return const_cast<RowMap&>(*this).lower_bound(row); }
    iterator find(int row);
    const_iterator find(int row) const { return const_cast<RowMap&>(*this).find(row); }
    size_t count(int row) const { return find(row) != end() ? 1 : 0; }
    // The row, added empty when there is none.
    Row& operator[](int row);

private:
    Rows rows_;
};

struct ColumnInfo {
    int min = 0, max = 0;
    double width = 0;
    int style = -1;
};

struct DefinedName {
    std::string name;
    int localSheet = -1; // index of the sheet it belongs to, -1 for the workbook
    std::string value;
};

class Sheet {
public:
    std::string name;   // UTF-8
    std::string part;   // zip entry, e.g. "xl/worksheets/sheet1.xml"

    TextStore texts;    // the texts SetText gives cells (before the rows: it goes after them)
    RowMap rows;
    std::vector<Rect> merges;
    std::vector<ColumnInfo> columns;
    double defaultRowHeight = 15;
    double defaultColumnWidth = 8.43;

    const Cell* Find(int row, int col) const;
    // The cell, created with the style a new cell gets there (its row's, else its column's).
    Cell& At(int row, int col);
    void SetNumber(int row, int col, double value);
    void SetText(int row, int col, std::string_view utf8);
    void SetBoolean(int row, int col, bool value);
    void ClearContents(const Rect& area); // values and formulas go, styles stay
    // Replaces the block at dst (same size as src) with src's cells, styles, merges and row heights.
    void CopyTo(const Rect& src, Sheet& target, CellRef dst);

    double RowHeight(int row) const;
    double ColumnWidth(int col) const;
    const Rect* MergeAt(int row, int col) const;
    std::optional<Rect> UsedRange() const;

    // The sheet's XML without its rows and merges, kept to be written back around them.
    pugi::xml_document xml;
};

class Workbook {
public:
    // Throws XlsxError on anything that is not a readable workbook.
    static std::unique_ptr<Workbook> Load(const std::filesystem::path& file);
    // One empty sheet named "Лист1".
    static std::unique_ptr<Workbook> Blank();

    // Marks the workbook an ordinary one (not a template), as a new workbook made from a template is.
    void MakeOrdinary();
    // Writes atomically: a temporary file beside the target, renamed over it when complete.
    void Save(const std::filesystem::path& file);

    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<DefinedName> definedNames;
    std::optional<std::string> PrintArea(int sheetIndex) const;

private:
    Workbook() = default;
    void ReadParts(const std::filesystem::path& file);
    void ReadStructure();
    std::string& Part(const std::string& name);
    std::string* FindPart(const std::string& name);

    std::vector<std::pair<std::string, std::string>> parts_; // name, bytes; in archive order
    std::string workbookPart_;
    std::string workbookRelsPart_;
    std::string sharedStringsPart_; // empty when the workbook has none yet
    std::string calcChainPart_;
};

} // namespace kv::xlsx
