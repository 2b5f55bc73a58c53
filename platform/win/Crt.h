#pragma once
// The C runtime of Windows offers here: its wide-string conversions and the "secure" copies.
// Our stand-in: the same names over the standard C library; numbers are read and written under the
// "C" locale, so '.' is always the decimal point whatever the process locale is.

#include "platform/win/WinDef.h"

#include <cstdarg>
#include <cwchar>

// Leading number of a text, as the C library reads it (blanks skipped, 0 when there is none).
int _wtoi(const wchar_t* str);
long _wtol(const wchar_t* str);
double _wtof(const wchar_t* str);
#define _ttoi _wtoi
#define _ttol _wtol
#define _tstof _wtof
#define _tstoi _wtoi

// Integer to text in a radix (2 to 36); returns buffer.
wchar_t* _itow(int value, wchar_t* buffer, int radix);
wchar_t* _ltow(long value, wchar_t* buffer, int radix);
#define _itot _itow

// Comparisons: ordinal; the i forms fold Latin and Cyrillic case.
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcslen wcslen
#define _tcschr wcschr
#define _tcsstr wcsstr
int _wcsicmp(const wchar_t* a, const wchar_t* b);
#define _tcsicmp _wcsicmp

// Copies that never overrun: a text longer than the buffer leaves an empty string and returns
// ERANGE (the runtime's invalid-parameter handler is not modelled).
int wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src);
int wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count);
int wcscat_s(wchar_t* dest, std::size_t size, const wchar_t* src);
template <std::size_t N>
int wcscpy_s(wchar_t (&dest)[N], const wchar_t* src) { return wcscpy_s(dest, N, src); }
template <std::size_t N>
int wcscat_s(wchar_t (&dest)[N], const wchar_t* src) { return wcscat_s(dest, N, src); }
#define _tcscpy_s wcscpy_s
#define _tcscat_s wcscat_s

// Formatting with the framework's meaning of %s (a wide string), under the "C" locale.
int swprintf_s(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);
template <std::size_t N, typename... Args>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, Args... args) { return swprintf_s(buffer, N, format, args...); }
#define _stprintf_s swprintf_s
