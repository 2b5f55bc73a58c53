/*
 * Turns a cell's text into a double or an int through one template: trim, parse, check against the
 * domain, then store the number or show a message naming the column.
 */
#include "shell/CellNumbers.h"

#include "platform/mfc/MessageBox.h"

#include <cmath>
#include <type_traits>

namespace {

template <typename T>
bool ReadCell(const CString& text, const KvNumberDomain& domain, const CString& strColumn, T& value,
              std::optional<T> unset)
{
    CString trimmed = text;
    trimmed.Trim();
    // The unset value is stored without a domain check; when none is given, empty text goes on to
    // the parser.
    if (trimmed.IsEmpty() && unset) {
        value = *unset;
        return true;
    }
    constexpr bool whole = std::is_integral_v<T>;
    const std::optional<double> read = KvParseNumberText(trimmed);
    // An int cell also refuses fractions: 2.5 fails because trunc gives 2, while 3.0 passes and
    // becomes 3.
    const bool fits = read && domain.Holds(*read) && (!whole || std::trunc(*read) == *read);
    if (fits) {
        value = static_cast<T>(*read);
        return true;
    }
    CString message;
    message.Format(CellText::Refused, strColumn.GetString(), domain.Message(whole).GetString());
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    return false;
}

} // namespace

bool ReadCellNumber(const CString& text, const KvNumberDomain& domain, const CString& strColumn, double& value,
                    std::optional<double> unset)
{
    return ReadCell(text, domain, strColumn, value, unset);
}

bool ReadCellNumber(const CString& text, const KvNumberDomain& domain, const CString& strColumn, int& value,
                    std::optional<int> unset)
{
    return ReadCell(text, domain, strColumn, value, unset);
}
