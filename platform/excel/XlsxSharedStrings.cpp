// The shared strings of a workbook's save: the texts of a sheet listed once each (XlsxSharedStrings.h).
#include "platform/excel/XlsxSharedStrings.h"

#include <functional>
#include <utility>

namespace kv::xlsx::detail {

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

std::vector<int> SharedStringsWriter::Add(const Sheet& sheet, std::set<std::string>& sharedMasters)
{
    std::vector<int> indices;
    indices.reserve(CellCount(sheet));
    // The texts are listed a few at a time: each one's slot in the table is asked of the memory first, and then
    // all are placed, so that the table's misses (a large table is mostly misses) are waited for together.
    constexpr int kBatch = 16;
    std::pair<const Cell*, size_t> batch[kBatch];
    int pending = 0;
    auto place = [&] {
        for (int k = 0; k < pending; ++k)
            Prefetch(batch[k].second);
        for (int k = 0; k < pending; ++k)
            indices.push_back(Add(*batch[k].first, batch[k].second));
        pending = 0;
    };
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
            batch[pending++] = {&cell, std::hash<std::string_view>{}(cell.text)};
            if (pending == kBatch)
                place();
        }
    place();
    return indices;
}

} // namespace kv::xlsx::detail
