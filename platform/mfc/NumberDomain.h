#pragma once
// The framework offers DDX_Text and DDV_MinMax* as two steps, the member changed before its range is checked.
// Our stand-in adds the domain of a number field: what it may hold, declared once where the field is bound,
// and the exchange that reads the text and checks it in one step, the member untouched when it is refused.

#include "platform/mfc/DataExchange.h"

#include <optional>

// The values a number field may hold: finite, from least to most, least itself excluded when above is set
// (a length, a height or a step must be more than 0).
struct KvNumberDomain
{
    double least;
    double most;
    bool above = false;

    bool Holds(double value) const;
    // The framework's message naming the range: "Введите число от 0 до 1." ("целое число" for whole numbers).
    CString Message(bool whole = false) const;
};

// The domains most fields share; a field with its own range declares it where it is bound.
namespace KvDomain {
inline constexpr double kLargest = 1e9;   // beyond any length, power or count a design holds
inline constexpr KvNumberDomain Fraction{0.0, 1.0};                 // reflectances, factors, shares
inline constexpr KvNumberDomain Positive{0.0, kLargest, true};      // lengths, heights, steps, sizes
inline constexpr KvNumberDomain NonNegative{0.0, kLargest};         // a quantity where 0 means none
inline constexpr KvNumberDomain Finite{-kLargest, kLargest};        // a coordinate or an offset
inline constexpr KvNumberDomain Count{1.0, 32767.0};                // a count kept in a 16-bit record value
inline constexpr KvNumberDomain Angle{-360.0, 360.0};               // degrees
inline constexpr KvNumberDomain Temperature{-273.15, 1000.0};       // degrees Celsius
}

namespace KvDdxText {
inline constexpr const wchar_t* RealAbove = L"Введите число больше %1 и не больше %2.";
}

// A whole text as a finite number (blanks around it allowed): what DDX_Text reads. Nothing for an empty
// text, a decimal comma, trailing characters, "inf", "nan" or a value beyond the double range.
std::optional<double> KvParseNumberText(const CString& text);

// DDX_Text and the domain's check in one: on save the member changes only when the text is a number of the
// domain; otherwise the framework's message names the range, the focus goes to the field and the exchange
// fails with the member as it was.
void DDX_Number(CDataExchange* pDX, int nIDC, double& value, const KvNumberDomain& domain);
void DDX_Number(CDataExchange* pDX, int nIDC, int& value, const KvNumberDomain& domain);
void DDX_Number(CDataExchange* pDX, int nIDC, short& value, const KvNumberDomain& domain);
// The same read outside DoDataExchange (a check made at OK): false when refused.
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, const KvNumberDomain& domain, double& value);
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, const KvNumberDomain& domain, int& value);
