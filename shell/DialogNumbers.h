#pragma once
// Numbers typed into dialog fields, read by the framework's strict rules (the whole text a number, a
// decimal point, not a comma) and checked against the field's range with the framework's messages.

#include "platform/mfc/Wnd.h"

#include <optional>

// The field's number within [least, most]. A text that is not wholly a number, an empty field or a number
// out of range shows the framework's message, puts the focus on the field and gives false; value then stays
// as it was. A dialog without the field gives true and leaves value alone.
bool ReadDlgNumberInRange(CWnd* pDlg, int nIDC, double least, double most, double& value);
bool ReadDlgNumberInRange(CWnd* pDlg, int nIDC, int least, int most, int& value);   // a whole number
// The same for a field that may stay empty: empty gives the value "unset" and true.
bool ReadOptionalDlgNumber(CWnd* pDlg, int nIDC, double least, double most, double unset, double& value);
bool ReadOptionalDlgNumber(CWnd* pDlg, int nIDC, int least, int most, int unset, int& value);

// The text as a whole number (blanks around it allowed), without a message: what a field shows while it
// is being typed. Nothing for an empty text, a decimal comma or trailing characters.
std::optional<double> WholeNumberText(const CString& text);
