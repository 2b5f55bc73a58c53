#include "platform/mfc/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

template <typename... Args>
CString Formatted(const wchar_t* format, const Args&... args) {
  CString s;
  s.Format(format, args...);
  return s;
}

CString FormattedV(const wchar_t* format, ...) {
  va_list ap;
  va_start(ap, format);
  CString s;
  s.FormatV(format, ap);
  va_end(ap);
  return s;
}

struct TextCase {
  CString actual;
  const wchar_t* expected;
};

void ExpectAll(const std::vector<TextCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(CStringFormat, DirectivesMeanWhatTheFrameworkMeans) {
  const CString cable(L"Кабель ВВГ");
  const std::wstring wide(L"провод");
  ExpectAll({
      {Formatted(L"%s", cable), L"Кабель ВВГ"},
      {Formatted(L"%ls|%ws", L"ток", L"фаза"), L"ток|фаза"},
      {Formatted(L"%S|%hs", "Привет", "мир"), L"Привет|мир"},
      {Formatted(L"%s", wide), L"провод"},
      {Formatted(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {Formatted(L"%s%df", L"Q", 5), L"Q5f"},
      {Formatted(L"%s %sшт", L"Розетка", L"3"), L"Розетка 3шт"},
      {Formatted(L"%d|%i|%d", -42, 7, INT_MIN), L"-42|7|-2147483648"},
      {Formatted(L"%5d|%-5d|%05d|%+d", 42, 42, 42, 42), L"   42|42   |00042|+42"},
      {Formatted(L"%u|%x|%X|%#x|%o", 4294967295u, 255, 255, 255, 8), L"4294967295|ff|FF|0xff|10"},
      {Formatted(L"%ld|%lu", -5L, 5UL), L"-5|5"},
      {Formatted(L"%lld|%I64d|%I64u", LLONG_MIN, 1234567890123LL, 18446744073709551615ULL),
       L"-9223372036854775808|1234567890123|18446744073709551615"},
      {Formatted(L"%hd|%hu", 70000, 70000), L"4464|4464"},
      {Formatted(L"%f|%.2f|%5.1f|%.f", 3.14159, 2.5, 3.14159, 2.6), L"3.141590|2.50|  3.1|3"},
      {Formatted(L"%g|%g|%.15g|%e", 0.0001, 3.0, 0.1, 12345.678), L"0.0001|3|0.1|1.234568e+04"},
      {Formatted(L"%.2f|%lf|%-8.3f|%Lf", 1.0f, 0.5, 2.0, 1.5L), L"1.00|0.500000|2.000   |1.500000"},
      {Formatted(L"%c%lc%C", L'Ж', L'ё', 'A'), L"ЖёA"},
      {Formatted(L"100%%|%%d"), L"100%|%d"},
      {Formatted(L"%*d|%-*d|%.*f", 4, 7, 3, 7, 2, 3.14159), L"   7|7  |3.14"},
      {Formatted(L"%10s|%-6s|%.3s", L"Ток", L"Ток", L"Кабель"), L"       Ток|Ток   |Каб"},
      {Formatted(L"%3c|%-3c|", L'Я', L'Я'), L"  Я|Я  |"},
      {Formatted(L"%.1f-%.1f-%.1f", 1.25, 2.0, -0.05), L"1.2-2.0--0.1"},
      {Formatted(L"%y|%"), L"%y|%"},
      {FormattedV(L"%s=%d", L"Ввод", 3), L"Ввод=3"},
  });
}

// Plain "%d" and "%.Nf" are printed without the C library; they must give its very digits: halves rounded to
// even, negative zero and values rounded to it signed, long and tiny values, and a sweep of fractions.
TEST(CStringFormat, PlainNumbersAreTheCLibrarysDigits) {
  const auto library = [](const char* format, auto value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return KvWideFromUtf8(text);
  };
  std::vector<double> values = {0.0,    -0.0,   0.5,   1.5,    2.5,     -2.5,   0.125,  0.375, -0.04,
                                1e-300, 1e19,   1e20,  1e300,  -1e22,   4.35,   0.05,   2.675, 1234567.8915,
                                9.995,  99.95,  0.45,  1.0 / 3, 2.0 / 3, 1e15 + 0.5, 123456789012345678.0};
  for (int k = -4000; k <= 4000; ++k) values.push_back(k / 64.0), values.push_back(k * 0.001);
  for (double v : values)
    for (const char* format : {"%.0f", "%.1f", "%.2f", "%.3f", "%f", "%.12f"}) {
      const std::wstring wide(format, format + std::strlen(format));
      EXPECT_EQ(std::wstring(Formatted(wide.c_str(), v).GetString()), library(format, v)) << format << " " << v;
    }
  for (long long v : {0LL, -1LL, 7LL, LLONG_MIN, LLONG_MAX, 1000000LL})
    EXPECT_EQ(std::wstring(Formatted(L"%lld", v).GetString()), library("%lld", v)) << v;
  for (int v : {0, -7, 42, INT_MIN, INT_MAX})
    EXPECT_EQ(std::wstring(Formatted(L"%d|%i", v, v).GetString()), library("%d", v) + L"|" + library("%d", v)) << v;
}

TEST(CStringFormat, DecimalPointIsAPointWhateverTheProcessLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* candidates[] = {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"};
  const char* chosen = nullptr;
  for (const char* name : candidates)
    if (std::setlocale(LC_NUMERIC, name)) {
      chosen = name;
      break;
    }
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const CString s = Formatted(L"%.2f|%g", 3.14159, 0.5);
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(s, L"3.14|0.5") << chosen;
}

TEST(CStringFormat, FormatReplacesAndAppendFormatAppends) {
  CString s(L"старое");
  s.Format(L"%d", 1);
  EXPECT_EQ(s, L"1");
  s.AppendFormat(L"+%s", L"два");
  EXPECT_EQ(s, L"1+два");
}

TEST(CStringFormat, ArgumentMayBeTheStringItself) {
  CString s(L"Щит");
  s.Format(L"%s-%s", s, s);
  EXPECT_EQ(s, L"Щит-Щит");
  s.AppendFormat(L"/%s", s);
  EXPECT_EQ(s, L"Щит-Щит/Щит-Щит");
}

TEST(CStringFormat, LongOutputGrowsTheBuffer) {
  const CString piece(L'ж', 5000);
  const CString s = Formatted(L"%s|%0300d", piece, 1);
  EXPECT_EQ(s.GetLength(), 5000 + 1 + 300);
  EXPECT_EQ(s.Right(2), L"01");
}

TEST(CStringConstruct, FromEveryKindOfSource) {
  CString moved(L"перенос");
  const CString target(std::move(moved));
  ExpectAll({
      {CString(L"Ток"), L"Ток"},
      {CString("Ток"), L"Ток"},
      {CString("Токи", 4), L"То"},
      {CString(L"абвгд", 3), L"абв"},
      {CString(L'-', 3), L"---"},
      {CString(L'x', 0), L""},
      {CString(static_cast<const wchar_t*>(nullptr)), L""},
      {CString(static_cast<const char*>(nullptr)), L""},
      {target, L"перенос"},
  });
  const wchar_t* raw = target;  // implicit, as callers of the framework expect
  EXPECT_STREQ(raw, L"перенос");
  EXPECT_EQ(target.GetString(), raw);
}

TEST(CStringCase, FoldsLatinAndCyrillicWithoutAnyLocale) {
  struct Case {
    const wchar_t* text;
    const wchar_t* upper;
    const wchar_t* lower;
  };
  const Case cases[] = {
      {L"Ёлка и ёж", L"ЁЛКА И ЁЖ", L"ёлка и ёж"},
      {L"Hello, Мир! 42", L"HELLO, МИР! 42", L"hello, мир! 42"},
      {L"Їжак Єва Ґанок Ўсё Ђак", L"ЇЖАК ЄВА ҐАНОК ЎСЁ ЂАК", L"їжак єва ґанок ўсё ђак"},
      {L"Àÿé", L"ÀŸÉ", L"àÿé"},
      {L"Σίσυφος", L"ΣΊΣΥΦΟΣ", L"σίσυφος"},
  };
  for (const Case& c : cases) {
    CString up(c.text);
    CString low(c.text);
    EXPECT_EQ(up.MakeUpper(), c.upper);
    EXPECT_EQ(low.MakeLower(), c.lower);
  }
}

TEST(CStringCompare, OrdinalNoCaseAndCollation) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int compare;
    int compareNoCase;
    int collate;
    int collateNoCase;
  };
  const Case cases[] = {
      {L"ёЛКА", L"ЁЛка", 1, 0, 1, 0},
      {L"Abc", L"aBC", -1, 0, -1, 0},
      {L"а", L"Б", 1, -1, -1, -1},
      {L"abc", L"abcd", -1, -1, -1, -1},
      {L"ёж", L"жук", 1, 1, -1, -1},
      {L"ель", L"ёж", -1, -1, -1, -1},
      {L"Ёж", L"еж", -1, 1, 1, 1},
      {L"Кабель", L"Кабель", 0, 0, 0, 0},
      {L"", L"а", -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const CString a(c.a);
    EXPECT_EQ(a.Compare(c.b), c.compare) << KvToUtf8(c.a) << " / " << KvToUtf8(c.b);
    EXPECT_EQ(a.CompareNoCase(c.b), c.compareNoCase) << KvToUtf8(c.a) << " / " << KvToUtf8(c.b);
    EXPECT_EQ(a.Collate(c.b), c.collate) << KvToUtf8(c.a) << " / " << KvToUtf8(c.b);
    EXPECT_EQ(a.CollateNoCase(c.b), c.collateNoCase) << KvToUtf8(c.a) << " / " << KvToUtf8(c.b);
  }
}

TEST(CStringCompare, OperatorsWithStringsAndPointersOnEitherSide) {
  const CString a(L"ав");
  const CString b(L"аг");
  EXPECT_TRUE(a == L"ав" && L"ав" == a && a == CString(L"ав"));
  EXPECT_TRUE(a != b && a != L"аг" && L"аг" != a);
  EXPECT_TRUE(a < b && a < L"аг" && L"аб" < a);
  EXPECT_TRUE(b > a && b > L"ав" && L"ад" > b);
  EXPECT_TRUE(a <= a && a <= L"ав" && L"ав" <= a);
  EXPECT_TRUE(b >= a && b >= L"аг" && L"аг" >= b);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a == static_cast<const wchar_t*>(nullptr));
  EXPECT_TRUE(CString() == static_cast<const wchar_t*>(nullptr));
}

TEST(CStringSearch, FindAtItsEdges) {
  const CString s(L"плата.dwg.bak");
  struct Case {
    int actual;
    int expected;
  };
  const Case cases[] = {
      {s.Find(L'.'), 5},
      {s.Find(L'.', 6), 9},
      {s.Find(L'.', 9), 9},
      {s.Find(L'п', 1), -1},
      {s.Find(L'k', s.GetLength() - 1), 12},
      {s.Find(L'k', s.GetLength()), -1},
      {s.Find(L'k', 1000), -1},
      {s.Find(L'п', -5), 0},
      {s.Find(L"dwg"), 6},
      {s.Find(L"dwg", 7), -1},
      {s.Find(L"bak", 10), 10},
      {s.Find(L"", s.GetLength()), s.GetLength()},
      {s.Find(L"", s.GetLength() + 1), -1},
      {s.Find(L"xls"), -1},
      {s.Find(static_cast<const wchar_t*>(nullptr)), -1},
      {s.ReverseFind(L'.'), 9},
      {s.ReverseFind(L'z'), -1},
      {s.FindOneOf(L"wд"), 7},
      {s.FindOneOf(L"xyz"), -1},
      {s.FindOneOf(L""), -1},
      {CString().Find(L'a'), -1},
      {CString().Find(L""), 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(CStringExtract, OutOfRangeArgumentsAreClamped) {
  const CString s(L"абвгде");
  const CString path(L"C:\\Схемы\\щит.dwg");
  ExpectAll({
      {s.Mid(2), L"вгде"},
      {s.Mid(2, 2), L"вг"},
      {s.Mid(-1, 2), L"аб"},
      {s.Mid(4, 100), L"де"},
      {s.Mid(4, INT_MAX), L"де"},
      {s.Mid(6), L""},
      {s.Mid(10), L""},
      {s.Mid(2, -1), L""},
      {s.Left(2), L"аб"},
      {s.Left(-1), L""},
      {s.Left(10), L"абвгде"},
      {s.Right(2), L"де"},
      {s.Right(10), L"абвгде"},
      {s.Right(-3), L""},
      {s.SpanIncluding(L"бa"), L""},
      {s.SpanIncluding(L"ба"), L"аб"},
      {s.SpanIncluding(L""), L""},
      {s.SpanExcluding(L"гд"), L"абв"},
      {s.SpanExcluding(L"xyz"), L"абвгде"},
      {path.Mid(path.ReverseFind(L'\\') + 1), L"щит.dwg"},
      {path.Left(path.GetLength() - 4), L"C:\\Схемы\\щит"},
  });
}

TEST(CStringExtract, TokenizeSkipsDelimitersAndEndsWithMinusOne) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delimiters;
    std::vector<std::wstring> tokens;
  };
  const Case cases[] = {
      {L"a,b,,c", L",", {L"a", L"b", L"c"}},
      {L",,a", L",", {L"a"}},
      {L"a,,", L",", {L"a"}},
      {L"", L",", {}},
      {L",,,", L",", {}},
      {L"Кабель; ВВГ;;3×2,5", L"; ", {L"Кабель", L"ВВГ", L"3×2,5"}},
      {L"весь текст", L"", {L"весь текст"}},
  };
  for (const Case& c : cases) {
    const CString s(c.text);
    std::vector<std::wstring> tokens;
    int pos = 0;
    CString token = s.Tokenize(c.delimiters, pos);
    while (pos != -1) {
      tokens.push_back(token.str());
      token = s.Tokenize(c.delimiters, pos);
    }
    EXPECT_EQ(tokens, c.tokens) << KvToUtf8(c.text);
    EXPECT_TRUE(token.IsEmpty());
  }
  int negative = -3;
  EXPECT_TRUE(CString(L"a").Tokenize(L",", negative).IsEmpty());
  EXPECT_EQ(negative, -1);
}

TEST(CStringModify, TrimWhitespaceCharsAndSets) {
  CString a(L" \t Кабель ВВГ\u00A0\r\n");
  CString b(L" \n\rтекст \n\r");
  CString c(L"xyТокyx");
  CString d(L"--Ток--");
  ExpectAll({
      {CString(a).Trim(), L"Кабель ВВГ"},
      {CString(a).TrimLeft(), L"Кабель ВВГ\u00A0\r\n"},
      {CString(a).TrimRight(), L" \t Кабель ВВГ"},
      {b.TrimRight(L" \n\r").TrimLeft(L' '), L"\n\rтекст"},
      {c.Trim(L"xy"), L"Ток"},
      {CString(d).Trim(L'-'), L"Ток"},
      {CString(d).TrimLeft(L'-'), L"Ток--"},
      {CString(d).TrimRight(L'-'), L"--Ток"},
      {CString(L"   ").Trim(), L""},
  });
}

TEST(CStringModify, ReplaceRemoveInsertDeleteReportTheirCounts) {
  struct Case {
    const wchar_t* text;
    std::function<int(CString&)> edit;
    int result;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"aaaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, 2, L"bb"},
      {L"ток-ток", [](CString& s) { return s.Replace(L"ток", L"фаза"); }, 2, L"фаза-фаза"},
      {L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, 0, L"abc"},
      {L"абв", [](CString& s) { return s.Replace(L"б", nullptr); }, 1, L"ав"},
      {L"a.b.c", [](CString& s) { return s.Replace(L'.', L','); }, 2, L"a,b,c"},
      {L"a-b-c", [](CString& s) { return s.Remove(L'-'); }, 2, L"abc"},
      {L"абв", [](CString& s) { return s.Insert(-3, L'x'); }, 4, L"xабв"},
      {L"абв", [](CString& s) { return s.Insert(100, L"гд"); }, 5, L"абвгд"},
      {L"абв", [](CString& s) { return s.Insert(1, L"ЁЁ"); }, 5, L"аЁЁбв"},
      {L"план.dwg", [](CString& s) { return s.Delete(s.GetLength() - 4, 4); }, 4, L"план"},
      {L"абв", [](CString& s) { return s.Delete(0); }, 2, L"бв"},
      {L"абв", [](CString& s) { return s.Delete(100); }, 3, L"абв"},
      {L"абвгд", [](CString& s) { return s.Delete(2, 100); }, 2, L"аб"},
      {L"абвгд", [](CString& s) { return s.Delete(-2, 3); }, 2, L"гд"},
  };
  for (const Case& c : cases) {
    CString s(c.text);
    EXPECT_EQ(c.edit(s), c.result) << KvToUtf8(c.text) << " -> " << KvToUtf8(c.expected);
    EXPECT_EQ(s, c.expected);
  }
}

TEST(CStringModify, ConcatenationInEveryMix) {
  const CString a(L"Ток");
  CString s(a);
  s += L" ";
  s += CString(L"фазы");
  s += L'А';
  s += "!";
  ExpectAll({
      {a + CString(L"и"), L"Токи"},
      {a + L"и", L"Токи"},
      {L"Не" + a, L"НеТок"},
      {a + L'и', L"Токи"},
      {L'в' + a, L"вТок"},
      {s, L"Ток фазыА!"},
      {CString(L"x") + static_cast<const wchar_t*>(nullptr), L"x"},
      {CString(L"абв").MakeReverse(), L"вба"},
  });
}

TEST(CStringAccess, IndexesAreCheckedAndTheEndReadsAsZero) {
  CString s(L"абв");
  s.SetAt(1, L'Ж');
  EXPECT_EQ(s, L"аЖв");
  EXPECT_EQ(s[0], L'а');
  EXPECT_EQ(s.GetAt(2), L'в');
  EXPECT_EQ(s.GetAt(3), L'\0');
  EXPECT_THROW(s.GetAt(4), std::out_of_range);
  EXPECT_THROW(s.GetAt(-1), std::out_of_range);
  EXPECT_THROW(s.SetAt(3, L'x'), std::out_of_range);
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(CStringBuffer, GetBufferReleaseBufferRoundTrip) {
  CString handle;
  std::wcscpy(handle.GetBuffer(17), L"1A2B3C4D5E6F7A8B");  // 16 characters and the NUL
  handle.ReleaseBuffer();
  EXPECT_EQ(handle, L"1A2B3C4D5E6F7A8B");
  EXPECT_EQ(handle.GetLength(), 16);

  CString untouched(L"щит");
  untouched.GetBuffer(100);
  untouched.ReleaseBuffer();
  EXPECT_EQ(untouched, L"щит");

  CString inPlace(L"абвгд");
  wchar_t* p = inPlace.GetBuffer();
  p[0] = L'Я';
  p[3] = L'\0';
  inPlace.ReleaseBuffer();
  EXPECT_EQ(inPlace, L"Ябв");

  CString counted(L"абвгд");
  counted.GetBuffer();
  counted.ReleaseBuffer(2);
  EXPECT_EQ(counted, L"аб");

  CString fixed;
  wchar_t* q = fixed.GetBufferSetLength(3);
  q[0] = L'x';
  q[1] = L'y';
  q[2] = L'z';
  fixed.ReleaseBuffer(3);
  EXPECT_EQ(fixed, L"xyz");
}

TEST(Utf8, RoundTripsEveryPlane) {
  struct Case {
    const wchar_t* text;
    std::size_t bytes;
  };
  const Case cases[] = {
      {L"", 0},
      {L"ASCII", 5},
      {L"Кабель", 12},
      {L"3×2,5 мм²", 13},
      {L"€", 3},
      {L"\U0001F600", 4},
      {L"\U0010FFFF", 4},
  };
  for (const Case& c : cases) {
    const std::string utf8 = KvToUtf8(c.text);
    EXPECT_EQ(utf8.size(), c.bytes) << utf8;
    EXPECT_EQ(KvFromUtf8(utf8), c.text) << utf8;
  }
  EXPECT_EQ(KvToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(KvFromUtf8(std::string_view("a\0b", 3)).GetLength(), 3);
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"\xFF", L"\uFFFD"},
      {"a\x80z", L"a\uFFFDz"},
      {"\xC0\xAF", L"\uFFFD\uFFFD"},                     // overlong '/'
      {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},           // overlong, three bytes
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},           // a surrogate
      {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
      {"\xE2\x82", L"\uFFFD"},                           // cut off at the end
      {"\xE2\x82z", L"\uFFFDz"},
      {"\xF0\x9F\x98" "A", L"\uFFFDA"},
      {"\xD0\x96\xD0", L"Ж\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(KvFromUtf8(c.bytes), c.expected);

  const wchar_t bad[] = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1), 0};
  EXPECT_EQ(KvToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, FrameworkConversionHelpersUseUtf8) {
  const CString name(L"Щит-1");
  EXPECT_STREQ(static_cast<const char*>(CT2A(name)), "Щит-1");
  EXPECT_STREQ(static_cast<const wchar_t*>(CA2T("Щит-1")), L"Щит-1");
  EXPECT_STREQ(static_cast<const wchar_t*>(CA2W(nullptr)), L"");
}

TEST(CStringHash, EqualStringsHashAlike) {
  const std::hash<CString> hash;
  EXPECT_EQ(hash(CString(L"Щит")), hash(CString("Щит")));
  EXPECT_NE(hash(CString(L"Щит")), hash(CString(L"щит")));
}

TEST(CStringResources, LoadStringAsksTheInstalledLoader) {
  CString s(L"прежний");
  EXPECT_FALSE(s.LoadString(101));
  EXPECT_EQ(s, L"прежний");
  KvSetStringLoader([](UINT id, CString& out) {
    if (id != 101) return false;
    out = L"Ток %d А";
    return true;
  });
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(s, L"Ток %d А");
  s.Format(101u, 16);
  EXPECT_EQ(s, L"Ток 16 А");
  EXPECT_FALSE(s.LoadString(102));
  KvSetStringLoader(nullptr);
}

}  // namespace
