#pragma once
// Numbers in the cells of list controls and grids (the catalogue lists of supports, luminaires and lamps, the
// rods of a protection zone, the texts of blocks): one reader, holding each cell to its column's domain as a
// typed field is held.

#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/String.h"

#include <optional>

// The cell's number: the whole text a finite number within the domain; an empty cell gives unset when the
// column may stay empty. A refusal shows the framework's message with the column's caption and gives false,
// value as it was.
bool ReadCellNumber(const CString& text, const KvNumberDomain& domain, const CString& strColumn, double& value,
                    std::optional<double> unset = std::nullopt);
bool ReadCellNumber(const CString& text, const KvNumberDomain& domain, const CString& strColumn, int& value,
                    std::optional<int> unset = std::nullopt);

namespace CellText {
inline constexpr const wchar_t* Refused = L"Столбец <%s>: %s";
}
