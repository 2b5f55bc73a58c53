#include "platform/user/UserText.h"

#include <locale.h>
#include <wctype.h>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Blocks where upper and lower case alternate (upper first when evenUpper).
struct PairBlock {
    wchar_t first;
    wchar_t last;
    bool evenUpper;
};
constexpr PairBlock kPairBlocks[] = {
    {0x0100, 0x012F, true},  {0x0132, 0x0137, true},  {0x0139, 0x0148, false}, {0x014A, 0x0177, true},
    {0x0179, 0x017E, false}, {0x0460, 0x0481, true},  {0x048A, 0x04BF, true},  {0x04C1, 0x04CE, false},
    {0x04D0, 0x052F, true},
};

const PairBlock* FindPairBlock(wchar_t c)
{
    for (const PairBlock& b : kPairBlocks)
        if (c >= b.first && c <= b.last)
            return &b;
    return nullptr;
}

bool IsUpperInBlock(const PairBlock& b, wchar_t c)
{
    return ((c % 2) == 0) == b.evenUpper;
}

// The mapped letter, or 0 when the table has no rule for c.
wchar_t TableUpper(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;
    if (c == 0x3C2)   // final sigma
        return 0x3A3;
    if (c == 0x3AC)
        return 0x386;
    if (c >= 0x3AD && c <= 0x3AF)
        return c - 0x25;
    if (c == 0x3CC)
        return 0x38C;
    if (c == 0x3CD || c == 0x3CE)
        return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F)   // а..я
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)   // ѐ..џ (ё, і, ї, ў among them)
        return c - 0x50;
    if (c == 0x4CF)
        return 0x4C0;
    if (const PairBlock* b = FindPairBlock(c))
        return IsUpperInBlock(*b, c) ? c : c - 1;
    if ((c >= 0xC0 && c <= 0xDE) || (c >= 0x386 && c <= 0x3A9) || (c >= 0x400 && c <= 0x42F))
        return c;
    return 0;
}

wchar_t TableLower(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c + 0x20;
    if (c < 0x80)
        return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x410 && c <= 0x42F)   // А..Я
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)   // Ѐ..Џ (Ё, І, Ї, Ў among them)
        return c + 0x50;
    if (c == 0x4C0)
        return 0x4CF;
    if (const PairBlock* b = FindPairBlock(c))
        return IsUpperInBlock(*b, c) ? c + 1 : c;
    if ((c >= 0xDF && c <= 0xFF) || (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F))
        return c;
    return 0;
}

// Our own locale object, so the global locale of the process stays as it is.
locale_t Utf8Locale()
{
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

}

wchar_t UserUpperChar(wchar_t c) noexcept
{
    if (const wchar_t mapped = TableUpper(c))
        return mapped;
    const locale_t loc = Utf8Locale();
    return loc ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), loc)) : c;
}

wchar_t UserLowerChar(wchar_t c) noexcept
{
    if (const wchar_t mapped = TableLower(c))
        return mapped;
    const locale_t loc = Utf8Locale();
    return loc ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), loc)) : c;
}

std::size_t UserUtf8Size(std::wstring_view text) noexcept
{
    std::size_t size = 0;
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        size += c < 0x80 ? 1 : c < 0x800 ? 2 : (c < 0x10000 || c > 0x10FFFF) ? 3 : 4; // a replacement takes 3
    }
    return size;
}

// Written through a pointer: no check per byte.
char* UserPutUtf8(std::wstring_view text, char* o) noexcept
{
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            continue;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return o;
}

// Sized first: no room left over in a text that is kept (a workbook keeps every cell's text so: with room for
// the longest form its cells took twice the memory).
std::string UserToUtf8(std::wstring_view text)
{
    std::string out(UserUtf8Size(text), '\0');
    UserPutUtf8(text, out.data());
    return out;
}

// Each maximal ill-formed subsequence becomes one U+FFFD, as Unicode advises.
std::wstring UserFromUtf8(std::string_view text)
{
    std::wstring out(text.size(), L'\0');
    wchar_t* o = out.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            *o++ = static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            len = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4;
            c = lead & 0x07;
        } else {
            *o++ = kReplacement;
            ++i;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead == 0xE0)
            lo = 0xA0;
        if (lead == 0xED)
            hi = 0x9F;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F;
        std::size_t j = 1;
        for (; j < len && i + j < n; ++j) {
            const auto b = static_cast<unsigned char>(text[i + j]);
            if (b < (j == 1 ? lo : 0x80) || b > (j == 1 ? hi : 0xBF))
                break;
            c = (c << 6) | (b & 0x3F);
        }
        if (j < len) {
            *o++ = kReplacement;
            i += j;
            continue;
        }
        *o++ = static_cast<wchar_t>(c);
        i += len;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

static std::wstring MapEach(std::wstring_view text, wchar_t (*map)(wchar_t) noexcept)
{
    std::wstring out(text);
    for (auto& c : out)
        c = map(c);
    return out;
}

std::wstring UserUpper(std::wstring_view text)
{
    return MapEach(text, UserUpperChar);
}

std::wstring UserFold(std::wstring_view text)
{
    return MapEach(text, UserLowerChar);
}

bool UserSameFolded(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UserLowerChar(a[i]) != UserLowerChar(b[i]))
            return false;
    return true;
}
