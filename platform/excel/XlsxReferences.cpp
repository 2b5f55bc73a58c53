// Cell and range references: column letters and numbers, "B12" and "B12:D20" read and written.
#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/Xlsx.h"
#include "platform/excel/XlsxXml.h"

namespace kv::xlsx {

using namespace detail;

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

} // namespace kv::xlsx
