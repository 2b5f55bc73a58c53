/*
 * Writes a number with decimals picked from its own size.
 */
#include "reports/common/ReportNumbers.h"

#include "shell/NumberTexts.h"

CString FineNumberText(double value) { return FormatDouble(value, GetDecimalCountFine(value)); }
