/*
 * Moves values between dialog controls and variables, in the direction set by m_bSaveAndValidate,
 * and checks them when saving. An exchange prepares its control first, which records it in the
 * CDataExchange as the last one; a check relies on that record, so it must directly follow the
 * exchange it belongs to. A refused value goes through FailWith: a message box, then focus on the
 * last control, then a CUserException that ends the pass. The Kv readers take the same path for a
 * single field and turn that exception into false.
 */
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"

#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/WndState.h"
#include "platform/win/Crt.h"

#include <cerrno>
#include <cmath>
#include <cwctype>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// A whole text as a number: blanks around it allowed, nothing else.
std::optional<long long> ParseInteger(const CString& text)
{
    const wchar_t* s = text.GetString();
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    long long v = std::wcstoll(s, &end, 10);
    if (end == s || errno == ERANGE)
        return std::nullopt;
    // wcstoll skips leading blanks itself and trailing ones are skipped here: " 12 " gives 12,
    // while "12a" and "1.5" leave a character over and are refused.
    while (std::iswspace(*end))
        ++end;
    if (*end)
        return std::nullopt;
    // A text with no digit (a lone sign) was refused by wcstoll above.
    return v;
}

// Converts first, then walks the text by hand to check its form: optional sign, digits with an
// optional point, optional exponent. "5.", ".5" and "-1.5e3" pass; "0x10" stops at the x and "inf"
// has no digits, so both are refused.
std::optional<double> ParseReal(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return std::nullopt;
    double v = _wtof(trimmed);
    // _wtof stops at the first character that cannot continue a number; the whole text must be it.
    const wchar_t* s = trimmed.GetString();
    std::size_t i = 0;
    if (s[i] == L'+' || s[i] == L'-')
        ++i;
    bool digits = false;
    while (std::iswdigit(s[i])) {
        ++i;
        digits = true;
    }
    if (s[i] == L'.') {
        ++i;
        while (std::iswdigit(s[i])) {
            ++i;
            digits = true;
        }
    }
    // The exponent counts only when a digit follows it: for "2e+" i stays on the e, and that
    // leftover character refuses the text.
    if (digits && (s[i] == L'e' || s[i] == L'E')) {
        std::size_t j = i + 1;
        if (s[j] == L'+' || s[j] == L'-')
            ++j;
        if (std::iswdigit(s[j])) {
            while (std::iswdigit(s[j]))
                ++j;
            i = j;
        }
    }
    // A value beyond the double range reads as infinity; no field can mean that.
    if (!digits || s[i] || !std::isfinite(v))
        return std::nullopt;
    return v;
}

CString LimitText(double v)
{
    CString text;
    text.Format(L"%.15g", v);
    return text;
}

// Never returns, since Fail throws; callers count on this when they use a parsed value after the
// check without testing it again.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Saving parses into long long and compares with the limits of T before narrowing, so 40000 for a
// short or -1 for a UINT is refused instead of wrapping round. value is assigned only after that,
// so a refused entry leaves it as it was.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const wchar_t* format, bool isSigned)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    CWnd* w = CWnd::FromHandle(control);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(format, value);
        w->SetWindowText(text);
        return;
    }
    CString text;
    w->GetWindowText(text);
    auto v = ParseInteger(text);
    bool fits = v && *v >= static_cast<long long>(std::numeric_limits<T>::min())
                && *v <= static_cast<long long>(std::numeric_limits<T>::max());
    if (!fits)
        FailWith(pDX, isSigned ? KvDdxText::ParseInt : KvDdxText::ParseUInt);
    value = static_cast<T>(*v);
}

template <typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    CWnd* w = CWnd::FromHandle(control);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format(L"%.*g", digits, static_cast<double>(value));
        w->SetWindowText(text);
        return;
    }
    CString text;
    w->GetWindowText(text);
    auto v = ParseReal(text);
    if (!v)
        FailWith(pDX, KvDdxText::ParseReal);
    value = static_cast<T>(*v);
}

// The limits are inclusive: with 1 to 10, both 1 and 10 pass. Integer limits are widened to 64
// bits for the message, so one format serves each width of T.
template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const wchar_t* format)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString low;
    CString high;
    if constexpr (std::is_floating_point_v<T>) {
        low.Format(L"%.*g", std::numeric_limits<T>::digits10, static_cast<double>(minVal));
        high.Format(L"%.*g", std::numeric_limits<T>::digits10, static_cast<double>(maxVal));
    } else if constexpr (std::is_signed_v<T>) {
        low.Format(L"%lld", static_cast<long long>(minVal));
        high.Format(L"%lld", static_cast<long long>(maxVal));
    } else {
        low.Format(L"%llu", static_cast<unsigned long long>(minVal));
        high.Format(L"%llu", static_cast<unsigned long long>(maxVal));
    }
    FailWith(pDX, AfxFormatString2(format, low, high));
}

// The radio buttons of the group that starts at a control.
std::vector<KvWindow*> RadioGroup(KvWindow& dialog, int firstId)
{
    std::vector<KvWindow*> group;
    bool in = false;
    for (auto& c : dialog.children) {
        // The first button is tested before WS_GROUP because it may carry that style itself, which
        // would otherwise end the group at its start.
        if (c->id == firstId)
            in = true;
        else if (in && (c->style & WS_GROUP))
            break;
        if (!in)
            continue;
        // Other controls inside the group are passed over, so they do not shift the positions that
        // DDX_Radio counts.
        DWORD type = c->style & BS_TYPEMASK;
        if (c->IsClass(WC_BUTTON) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON))
            group.push_back(c.get());
    }
    return group;
}

} // namespace

// least itself is refused when above is set and accepted otherwise; most is accepted in both
// cases. Infinity fails even where most is infinite.
bool KvNumberDomain::Holds(double value) const
{
    return std::isfinite(value) && (above ? value > least : value >= least) && value <= most;
}

// For whole numbers the limits move inward to integers that can be typed: least 2 gives 3 when
// above is set and 2 when not, least 2.5 gives 3 either way, and most 9.7 gives 9.
CString KvNumberDomain::Message(bool whole) const
{
    if (whole) {
        // A whole number above a limit starts at the next one.
        double low = above ? std::floor(least) + 1 : std::ceil(least);
        return AfxFormatString2(KvDdxText::IntRange, LimitText(low), LimitText(std::floor(most)));
    }
    return AfxFormatString2(above ? KvDdxText::RealAbove : KvDdxText::RealRange, LimitText(least), LimitText(most));
}

std::optional<double> KvParseNumberText(const CString& text) { return ParseReal(text); }

// Works in one pass, so a %1 or %2 inside an inserted text is not expanded again. A null insert
// counts as empty text, a null format gives an empty result, and a percent sign before anything
// but 1 or 2 is copied unchanged.
CString AfxFormatString2(LPCTSTR format, LPCTSTR s1, LPCTSTR s2)
{
    std::wstring out;
    for (const wchar_t* p = format; p && *p; ++p) {
        if (p[0] == L'%' && (p[1] == L'1' || p[1] == L'2')) {
            const wchar_t* s = p[1] == L'1' ? s1 : s2;
            out += s ? s : L"";
            ++p;
        } else {
            out += *p;
        }
    }
    return CString(std::move(out));
}

void AfxFormatString1(CString& rString, LPCTSTR format, LPCTSTR s1)
{
    rString = AfxFormatString2(format, s1, nullptr);
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// The lookup comes before the record changes, so a missing control leaves the previous last
// control in place. Its logic_error is not caught by the Kv readers.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND control = nullptr;
    m_pDlgWnd->GetDlgItem(nIDC, &control);
    if (!control)
        throw std::logic_error("data exchange: the dialog has no control " + std::to_string(nIDC));
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

// Focus moves only when saving and after some control was prepared; otherwise this just throws.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl)
        if (CWnd* control = m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl)))
            control->SetFocus();
    throw CUserException();
}

namespace {

// Runs a one-field exchange in save mode. Only CUserException means a refused entry; other
// exceptions pass on to the caller.
template <typename T>
bool ReadDlgNumber(CWnd* pDlgWnd, int nIDC, T& value)
{
    CDataExchange dx(pDlgWnd, TRUE);
    T read = value;
    try {
        DDX_Text(&dx, nIDC, read);
    } catch (const CUserException&) {
        return false;
    }
    value = read;
    return true;
}

// The entry goes to a local first, so a number that parses but lies outside the domain leaves
// value untouched: with limits 1 to 10, a typed 20 shows the range message and value stays.
// Loading writes value without checking it.
template <typename T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, const KvNumberDomain& domain)
{
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, nIDC, value);
        return;
    }
    T read = value;
    DDX_Text(pDX, nIDC, read);
    if (!domain.Holds(static_cast<double>(read)))
        FailWith(pDX, domain.Message(std::is_integral_v<T>));
    value = read;
}

template <typename T>
bool ReadDlgNumberIn(CWnd* pDlgWnd, int nIDC, const KvNumberDomain& domain, T& value)
{
    CDataExchange dx(pDlgWnd, TRUE);
    try {
        ExchangeNumber(&dx, nIDC, value, domain);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

} // namespace

void DDX_Number(CDataExchange* pDX, int nIDC, double& value, const KvNumberDomain& domain) { ExchangeNumber(pDX, nIDC, value, domain); }
void DDX_Number(CDataExchange* pDX, int nIDC, int& value, const KvNumberDomain& domain) { ExchangeNumber(pDX, nIDC, value, domain); }
void DDX_Number(CDataExchange* pDX, int nIDC, short& value, const KvNumberDomain& domain) { ExchangeNumber(pDX, nIDC, value, domain); }
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, const KvNumberDomain& domain, double& value) { return ReadDlgNumberIn(pDlgWnd, nIDC, domain, value); }
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, const KvNumberDomain& domain, int& value) { return ReadDlgNumberIn(pDlgWnd, nIDC, domain, value); }
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, double& value) { return ReadDlgNumber(pDlgWnd, nIDC, value); }
bool KvReadDlgNumber(CWnd* pDlgWnd, int nIDC, int& value) { return ReadDlgNumber(pDlgWnd, nIDC, value); }

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* w = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC));
    if (pDX->m_bSaveAndValidate)
        w->GetWindowText(value);
    else
        w->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, L"%d", true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, L"%u", false); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, L"%ld", true); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeInteger(pDX, nIDC, value, L"%hd", true); }
// A BYTE is promoted to int when passed to Format, so %u prints its number and not a character.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeInteger(pDX, nIDC, value, L"%u", false); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, 15); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, 6); }

// The state is copied straight to and from the window record. Loading takes 0, 1 and 2 as they
// are; a value such as -1 or 5 becomes unchecked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    KvWindow* w = CWnd::KvWindowOf(pDX->PrepareCtrl(nIDC));
    if (pDX->m_bSaveAndValidate)
        value = w->check;
    else
        w->check = value >= 0 && value <= 2 ? value : BST_UNCHECKED;
}

// value is the position within the group, counted from 0, and not a control id: if the third
// button is checked, saving gives 2, and if none is, -1. Loading -1 or a position past the end
// unchecks the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    auto group = RadioGroup(pDX->m_pDlgWnd->Win(), nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->check == BST_CHECKED) {
                value = static_cast<int>(i);
                break;
            }
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->check = static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED;
}

// Attaches in either direction, but once: on a later pass m_hWnd is already set, so the call
// returns and the last control stays as it was.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(control))
        throw std::logic_error("data exchange: control " + std::to_string(nIDC) + " is already attached");
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

// Loading searches from the first entry: without exact, "Mo" can select "Monday"; with exact it
// cannot. If nothing matches, a combo that takes typed text shows the value itself, and one that
// does not is left as it was.
static void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (pDX->m_bSaveAndValidate) {
        combo->GetWindowText(value);
        return;
    }
    int i = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
    if (i >= 0)
        combo->SetCurSel(i);
    else if (combo->IsEditable())
        combo->SetWindowText(value);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeComboString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* list = static_cast<CListBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

// Saving with nothing selected gives an empty text, so value does not keep an old entry.
static void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, bool exact)
{
    auto* list = static_cast<CListBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (pDX->m_bSaveAndValidate) {
        int i = list->GetCurSel();
        if (i >= 0)
            list->GetText(i, value);
        else
            value.Empty();
        return;
    }
    int i = exact ? list->FindStringExact(-1, value) : list->FindString(-1, value);
    // An empty value clears the selection whatever the search returned, since each entry begins
    // with the empty text.
    list->SetCurSel(value.IsEmpty() ? -1 : i);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, true); }

// Acts on the last control, so it belongs right after the exchange of its field. Saving compares
// the length again: with nChars 3, "abc" passes and "abcd" fails with the limit in the message.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // Loading sets the edit's limit, as the framework does.
        if (pDX->m_idLastControl)
            if (KvWindow* w = pDX->m_pDlgWnd->Win().Child(static_cast<int>(pDX->m_idLastControl)))
                w->limit = nChars;
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    CString limit;
    limit.Format(L"%d", nChars);
    CString message;
    AfxFormatString1(message, KvDdxText::MaxChars, limit);
    FailWith(pDX, message);
}

// These range checks see the member after its exchange has stored it, so a failure stops the pass
// but does not restore the old value.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::IntRange); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::IntRange); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::IntRange); }
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::IntRange); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::IntRange); }
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::RealRange); }
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) { CheckRange(pDX, value, minVal, maxVal, KvDdxText::RealRange); }
