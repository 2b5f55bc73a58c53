/*
 * Implements Windows wide-string calls over the standard C library. Number parsing to double and
 * formatting run inside a scope that puts the calling thread in the "C" locale, and formats are
 * first rewritten to the C library's conventions. The bounded copies all end in wcsncpy_s, which
 * decides what fits.
 */
#include "platform/win/Crt.h"

#include "platform/user/UserText.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// Switches the calling thread to the "C" locale for one conversion.
class CLocaleScope
{
public:
    CLocaleScope()
    {
        // Created once on first use and shared by later scopes; uselocale affects only the calling
        // thread, so other threads keep their locale.
        static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        previous_ = uselocale(c);
    }
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

// The Windows meaning of a wide format (%s a wide string, %S narrow, I64 for 64 bits) in the C
// library's terms.
std::wstring NativeFormat(const wchar_t* format)
{
    // Examples: "%s" becomes "%ls", "%S" and "%hs" become "%s", "%I64d" becomes "%lld", and
    // "%-5ws" becomes "%-5ls".
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p) {
        out += *p;
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%') {
            out += *p;
            continue;
        }
        while (*p && std::wcschr(L"-+ #0123456789.*", *p))
            out += *p++;
        // Set once a length prefix has been written, so that %ls does not gain a second l below.
        bool sized = false;
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            out += L"ll";
            p += 3;
            sized = true;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            p += 3;
        } else if (*p == L'w') {
            out += L'l';
            ++p;
            sized = true;
        } else if (*p == L'h' && (p[1] == L's' || p[1] == L'c')) {
            ++p;
            out += *p;   // narrow string or character
            continue;
        }
        while (*p && std::wcschr(L"hlLqjzt", *p)) {
            out += *p++;
            sized = true;
        }
        // The format ended inside a specification; stopping here keeps the loop's ++p from
        // stepping past the NUL.
        if (!*p)
            break;
        if (!sized && (*p == L's' || *p == L'c'))
            out += L'l';
        if (*p == L'S' || *p == L'C')
            out += static_cast<wchar_t>(*p + (L'a' - L'A'));
        else
            out += *p;
    }
    return out;
}

template <typename T>
wchar_t* ToText(T value, wchar_t* buffer, int radix)
{
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return buffer;
    }
    bool negative = value < 0 && radix == 10;
    // Negating in unsigned arithmetic also works for the most negative value, whose positive
    // counterpart does not fit the signed type.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(static_cast<unsigned long>(value));
    wchar_t digits[72];
    int n = 0;
    // Digits come out lowest first and are reversed below: 254 in radix 16 gives e, then f, and
    // ends as "fe". The do-while makes 0 produce "0".
    do {
        int d = static_cast<int>(v % radix);
        digits[n++] = static_cast<wchar_t>(d < 10 ? L'0' + d : L'a' + d - 10);
        v /= radix;
    } while (v);
    int i = 0;
    if (negative)
        buffer[i++] = L'-';
    while (n)
        buffer[i++] = digits[--n];
    buffer[i] = 0;
    return buffer;
}

} // namespace

int _wtoi(const wchar_t* str)
{
    return static_cast<int>(_wtol(str));
}

long _wtol(const wchar_t* str)
{
    if (!str)
        return 0;
    return std::wcstol(str, nullptr, 10);
}

double _wtof(const wchar_t* str)
{
    if (!str)
        return 0;
    CLocaleScope c;
    return std::wcstod(str, nullptr);
}

wchar_t* _itow(int value, wchar_t* buffer, int radix)
{
    return ToText(value, buffer, radix);
}

wchar_t* _ltow(long value, wchar_t* buffer, int radix)
{
    return ToText(value, buffer, radix);
}

int _wcsicmp(const wchar_t* a, const wchar_t* b)
{
    // A null argument compares as an empty text.
    std::wstring x = UserFold(a ? a : L"");
    std::wstring y = UserFold(b ? b : L"");
    return x.compare(y) < 0 ? -1 : x == y ? 0 : 1;
}

int wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src)
{
    // The largest size_t as count means no limit, so the copy runs to the NUL of src.
    return wcsncpy_s(dest, size, src, static_cast<std::size_t>(-1));
}

int wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count)
{
    if (!dest || size == 0)
        return EINVAL;
    if (!src) {
        dest[0] = 0;
        return EINVAL;
    }
    std::size_t n = 0;
    // Testing count first means src needs no NUL when it holds at least count characters.
    while (n < count && src[n])
        ++n;
    // The NUL needs a place too: with size 4, "abc" fits and "abcd" gives ERANGE.
    if (n >= size) {
        dest[0] = 0;
        return ERANGE;
    }
    std::wmemcpy(dest, src, n);
    dest[n] = 0;
    return 0;
}

int wcscat_s(wchar_t* dest, std::size_t size, const wchar_t* src)
{
    if (!dest || size == 0)
        return EINVAL;
    std::size_t used = 0;
    while (used < size && dest[used])
        ++used;
    // No NUL within size characters, so there is no end to append at.
    if (used == size) {
        dest[0] = 0;
        return EINVAL;
    }
    return wcscpy_s(dest + used, size - used, src);
}

int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, ...)
{
    if (!buffer || size == 0 || !format)
        return -1;
    std::wstring native = NativeFormat(format);
    CLocaleScope c;
    va_list args;
    va_start(args, format);
    int n = std::vswprintf(buffer, size, native.c_str(), args);
    va_end(args);
    // vswprintf reports a text that does not fit as a negative result, not as the length needed;
    // the buffer is then emptied.
    if (n < 0)
        buffer[0] = 0;
    return n;
}
