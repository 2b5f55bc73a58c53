#pragma once
// Windows offers here: the ODBC API headers (sql.h, sqlext.h, sqlucode.h) on top of windows.h.
// Our stand-in: unixODBC's headers, told that the Windows types already exist (platform/win/WinDef.h).
//
// unixODBC's wide API takes 2-byte UTF-16 units, but its header declares
// SQLWCHAR as WCHAR, which is the 4-byte wchar_t here. So wide buffers are
// char16_t arrays, cast to SQLWCHAR* in the call; never declare a SQLWCHAR
// buffer. Convert at the boundary with KvToSqlWide and KvFromSqlWide.

#include <string>
#include <string_view>

#include "platform/win/WinDef.h"

#ifndef ALREADY_HAVE_WINDOWS_TYPE
#define ALREADY_HAVE_WINDOWS_TYPE 1
#endif
#ifndef SQL_API
#define SQL_API
#endif
#ifndef FAR
#define FAR
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
typedef signed char SCHAR;
typedef SCHAR SQLSCHAR;
typedef int SDWORD;
typedef unsigned int UDWORD;
typedef signed short int SWORD;
typedef unsigned short int UWORD;
typedef signed long SLONG;
typedef signed short SSHORT;
typedef double SDOUBLE;
typedef double LDOUBLE;
typedef float SFLOAT;
typedef void* PTR;
typedef signed short RETCODE;
typedef void* SQLHWND;

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

// UTF-32 <-> UTF-16 (surrogate pairs for characters past U+FFFF).
std::u16string KvToSqlWide(std::wstring_view text);
std::wstring KvFromSqlWide(const char16_t* text, std::size_t length);
// A char16_t buffer as the API's SQLWCHAR pointer.
inline SQLWCHAR* KvSqlW(char16_t* p) { return reinterpret_cast<SQLWCHAR*>(p); }
