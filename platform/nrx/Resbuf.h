#pragma once
// The host offers here: result buffers (resbuf), their type codes and the list helpers.
// Our stand-in: strings are malloc'd wide strings; group codes carry DXF value types, with
// 160-169 and 210-219 read as 32-bit integers and reals, as the module's records use them.

#include <array>
#include <cstdint>

typedef double ads_real;
typedef ads_real ads_point[3];
typedef ads_real ads_matrix[4][4];

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  wchar_t* rstring;
  std::int64_t rlname[2];
  std::int32_t rlong;
  std::int64_t mnInt64;
  ads_binary rbinary;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// Result type codes.
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027
#define RTINT64 5031

// Status codes of the list and editor calls.
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)

// A new buffer of that type or group code, value zeroed (a string type gets no string yet).
resbuf* ncutNewRb(int v);
// Releases a whole chain with its strings and binary chunks.
int ncutRelRb(resbuf* rb);
// Builds a chain from (type or group code, value) pairs ended by 0. Values: const wchar_t*
// for strings, double for reals, int for 16- and 32-bit integers, const ads_real* for points,
// const std::int64_t* (an ads_name) for entity names; RTLB, RTLE and RTDOTE take no value.
resbuf* ncutBuildList(int rtype, ...);

namespace nrx {

enum class RbKind : std::uint8_t { None, String, Point, Real, Int16, Int32, Int64, EName, Binary };

namespace detail {
// The kinds of the codes from kKindTableFirst up to kKindTableEnd (every group code of a file), by table.
constexpr int kKindTableFirst = -4, kKindTableEnd = 1072;
extern const std::array<RbKind, kKindTableEnd - kKindTableFirst> kKindTable;
RbKind rbKindOutsideTable(int restype);
}  // namespace detail

// The value a buffer of this type or group code carries.
inline RbKind rbKind(int restype) {
  return restype >= detail::kKindTableFirst && restype < detail::kKindTableEnd
             ? detail::kKindTable[restype - detail::kKindTableFirst]
             : detail::rbKindOutsideTable(restype);
}
// A deep copy of a chain (null for null).
resbuf* copyChain(const resbuf* rb);
// A deep copy of one buffer, its rbnext null.
resbuf* copyRb(const resbuf* rb);
// Replaces the string of a string buffer by a copy of s.
void setRbString(resbuf* rb, const wchar_t* s);
// Whether two chains hold the same codes and values (strings compared by text).
bool chainsEqual(const resbuf* a, const resbuf* b);

}  // namespace nrx
