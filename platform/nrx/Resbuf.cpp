/*
 * Makes, copies, compares and releases linked chains of typed value buffers. A buffer's restype
 * decides, through rbKind, which member of its value union is in use, and the code that copies,
 * compares, builds or releases buffers switches on that kind. Strings and binary chunks are
 * malloc'd and belong to the one buffer that points to them. The buffers themselves come from the
 * thread's store of released ones, or from malloc when it has none, and go back to that store on
 * release.
 */
#include "platform/nrx/Resbuf.h"

#include <array>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/nrx/FreedBlocks.h"

namespace nrx {

namespace {
// Named type codes are matched first, then group codes by range in rising order. It is constexpr
// because the table below is filled with it when the program is built, while codes outside the
// table call it at run time.
constexpr RbKind kindOf(int t) {
  switch (t) {
    case RTREAL:
    case RTANG:
      return RbKind::Real;
    case RTPOINT:
    case RTORINT:
    case RT3DPOINT:
      return RbKind::Point;
    case RTSHORT:
      return RbKind::Int16;
    case RTSTR:
    case RTDXF0:
      return RbKind::String;
    case RTENAME:
    case RTPICKS:
      return RbKind::EName;
    case RTLONG:
      return RbKind::Int32;
    case RTINT64:
      return RbKind::Int64;
    default:
      break;
  }
  // Type codes that the switch did not name, such as RTLB or RTNIL, carry no value.
  if (t >= 5000) return RbKind::None;
  if (t == -1 || t == -2) return RbKind::EName;
  if (t == -4) return RbKind::String;
  if (t < 0) return RbKind::None;
  // Up to 99 each test gives only an upper bound and relies on the ones before it: 10 is a Point
  // only because 0 to 9 have already returned. Keep the order. The later ranges name both ends, so
  // a gap such as 150 to 159 falls through to None.
  if (t <= 9) return RbKind::String;
  if (t <= 18) return RbKind::Point;
  if (t <= 59) return RbKind::Real;
  if (t <= 79) return RbKind::Int16;
  if (t <= 89) return RbKind::None;
  if (t <= 99) return RbKind::Int32;
  if (t == 100 || t == 101 || t == 102 || t == 105) return RbKind::String;
  if (t >= 110 && t <= 112) return RbKind::Point;
  if (t >= 113 && t <= 149) return RbKind::Real;
  if (t >= 160 && t <= 169) return RbKind::Int32;
  if (t >= 170 && t <= 179) return RbKind::Int16;
  if (t >= 210 && t <= 239) return RbKind::Real;
  if (t >= 270 && t <= 299) return RbKind::Int16;
  if (t >= 300 && t <= 309) return RbKind::String;
  if (t >= 310 && t <= 319) return RbKind::Binary;
  if (t >= 320 && t <= 329) return RbKind::String;
  if (t >= 330 && t <= 369) return RbKind::EName;
  if (t >= 370 && t <= 389) return RbKind::Int16;
  if (t >= 390 && t <= 399) return RbKind::EName;
  if (t >= 400 && t <= 409) return RbKind::Int16;
  if (t >= 410 && t <= 419) return RbKind::String;
  if (t >= 420 && t <= 429) return RbKind::Int32;
  if (t >= 430 && t <= 439) return RbKind::String;
  if (t >= 440 && t <= 459) return RbKind::Int32;
  if (t >= 460 && t <= 469) return RbKind::Real;
  if (t >= 470 && t <= 479) return RbKind::String;
  if (t == 480 || t == 481) return RbKind::EName;
  if (t == 999) return RbKind::String;
  if (t >= 1000 && t <= 1003) return RbKind::String;
  if (t == 1004) return RbKind::Binary;
  if (t == 1005) return RbKind::String;
  if (t >= 1010 && t <= 1013) return RbKind::Point;
  if (t >= 1040 && t <= 1042) return RbKind::Real;
  if (t >= 1060 && t <= 1070) return RbKind::Int16;
  if (t == 1071) return RbKind::Int32;
  return RbKind::None;
}

}  // namespace

namespace detail {
namespace {
constexpr std::array<RbKind, kKindTableEnd - kKindTableFirst> makeKindTable() {
  std::array<RbKind, kKindTableEnd - kKindTableFirst> table{};
  // Slot 0 holds code -4, so code 0 sits in slot 4 and code 1071 in the last one, 1075. rbKind
  // subtracts the same first code.
  for (int t = kKindTableFirst; t < kKindTableEnd; ++t) table[t - kKindTableFirst] = kindOf(t);
  return table;
}
}  // namespace

// The kinds of the group codes of files, looked up rather than worked out for every group.
constinit const std::array<RbKind, kKindTableEnd - kKindTableFirst> kKindTable = makeKindTable();

RbKind rbKindOutsideTable(int restype) { return kindOf(restype); }
}  // namespace detail

// The old string is freed before s is read, so s must not point into the string rb already holds.
// rb must be of a string kind, its rstring null or from malloc. A null s just clears it.
void setRbString(resbuf* rb, const wchar_t* s) {
  std::free(rb->resval.rstring);
  rb->resval.rstring = nullptr;
  if (!s) return;
  // The count includes the terminator: "AB" takes three characters.
  std::size_t n = std::wcslen(s) + 1;
  rb->resval.rstring = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  std::wmemcpy(rb->resval.rstring, s, n);
}

resbuf* copyRb(const resbuf* rb) {
  resbuf* out = ncutNewRb(rb->restype);
  out->restype = rb->restype;
  switch (rbKind(rb->restype)) {
    case RbKind::String:
      // The new buffer was zeroed, so setRbString finds a null string to free here, not stray
      // bits.
      setRbString(out, rb->resval.rstring);
      break;
    case RbKind::Binary:
      out->resval.rbinary.clen = rb->resval.rbinary.clen;
      if (rb->resval.rbinary.clen > 0 && rb->resval.rbinary.buf) {
        out->resval.rbinary.buf = static_cast<char*>(std::malloc(rb->resval.rbinary.clen));
        std::memcpy(out->resval.rbinary.buf, rb->resval.rbinary.buf, rb->resval.rbinary.clen);
      }
      break;
    // The kinds left own no memory, so copying the whole union shares nothing that would be freed
    // twice.
    default:
      out->resval = rb->resval;
  }
  return out;
}

resbuf* copyChain(const resbuf* rb) {
  resbuf* head = nullptr;
  // tail points at the link to fill next: head at first, then the rbnext of the newest copy. No
  // case for the first buffer is needed, and the chain stays ended because copyRb leaves rbnext
  // null.
  resbuf** tail = &head;
  for (; rb; rb = rb->rbnext) {
    *tail = copyRb(rb);
    tail = &(*tail)->rbnext;
  }
  return head;
}

bool chainsEqual(const resbuf* a, const resbuf* b) {
  for (; a && b; a = a->rbnext, b = b->rbnext) {
    if (a->restype != b->restype) return false;
    const ads_u_val &x = a->resval, &y = b->resval;
    switch (rbKind(a->restype)) {
      case RbKind::String:
        // A null string and an empty one count as different.
        if ((x.rstring == nullptr) != (y.rstring == nullptr)) return false;
        if (x.rstring && std::wcscmp(x.rstring, y.rstring) != 0) return false;
        break;
      case RbKind::Point:
        if (x.rpoint[0] != y.rpoint[0] || x.rpoint[1] != y.rpoint[1] || x.rpoint[2] != y.rpoint[2]) return false;
        break;
      case RbKind::Real:
        // Reals are compared exactly, without a tolerance.
        if (x.rreal != y.rreal) return false;
        break;
      case RbKind::Int16:
        if (x.rint != y.rint) return false;
        break;
      case RbKind::Int32:
        if (x.rlong != y.rlong) return false;
        break;
      case RbKind::Int64:
        if (x.mnInt64 != y.mnInt64) return false;
        break;
      case RbKind::EName:
        if (x.rlname[0] != y.rlname[0] || x.rlname[1] != y.rlname[1]) return false;
        break;
      case RbKind::Binary:
        if (x.rbinary.clen != y.rbinary.clen ||
            (x.rbinary.clen > 0 && std::memcmp(x.rbinary.buf, y.rbinary.buf, x.rbinary.clen) != 0))
          return false;
        break;
      case RbKind::None:
        break;
    }
  }
  // The loop stops at the end of the shorter chain, so they are equal only if both ended together.
  return a == nullptr && b == nullptr;
}

}  // namespace nrx

namespace {
// Buffers are made and released by the thousand, whole chains at a time.
thread_local nrx::FreedBlocks<4096> t_freedBuffers;
}  // namespace

resbuf* ncutNewRb(int v) {
  auto* rb = static_cast<resbuf*>(t_freedBuffers.take());
  if (!rb) {
    // malloc takes it from the thread's cache of freed blocks, which calloc passes by (the empty asm keeps
    // the compiler from making the two one calloc).
    rb = static_cast<resbuf*>(std::malloc(sizeof(resbuf)));
    asm("" : "+r"(rb));
  }
  // A reused block still holds its former contents. Without the zeroing, a string buffer released
  // before it got a string would free a stale pointer.
  std::memset(rb, 0, sizeof(resbuf));
  rb->restype = static_cast<short>(v);
  return rb;
}

// The restype at the time of release decides what is freed, so changing the code of a filled
// string or binary buffer loses its memory. A null chain is accepted.
int ncutRelRb(resbuf* rb) {
  nrx::FreedBlocks<4096>& freed = t_freedBuffers;
  while (rb) {
    // The link is read first, since the buffer must not be touched once it is handed back.
    resbuf* next = rb->rbnext;
    nrx::RbKind k = nrx::rbKind(rb->restype);
    if (k == nrx::RbKind::String) std::free(rb->resval.rstring);
    if (k == nrx::RbKind::Binary) std::free(rb->resval.rbinary.buf);
    freed.give(rb);
    rb = next;
  }
  return RTNORM;
}

resbuf* ncutBuildList(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // 0 ends the list, so a buffer of group code 0 cannot be made this way; RTDXF0 gives a string
  // buffer instead. For example (1, L"A", 40, 2.5, 0) makes two buffers, a string and a real.
  for (int t = rtype; t != 0; t = va_arg(ap, int)) {
    resbuf* rb = ncutNewRb(t);
    switch (nrx::rbKind(t)) {
      case nrx::RbKind::String:
        nrx::setRbString(rb, va_arg(ap, const wchar_t*));
        break;
      case nrx::RbKind::Real:
        // The argument must really be a double: an int literal such as 2 is not converted in a
        // variable argument list.
        rb->resval.rreal = va_arg(ap, double);
        break;
      case nrx::RbKind::Point: {
        const ads_real* p = va_arg(ap, const ads_real*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
        break;
      }
      case nrx::RbKind::Int16:
        // A short is promoted to int when passed through the ellipsis, so it is read as int and
        // then narrowed.
        rb->resval.rint = static_cast<short>(va_arg(ap, int));
        break;
      case nrx::RbKind::Int32:
        rb->resval.rlong = va_arg(ap, int);
        break;
      case nrx::RbKind::Int64:
        rb->resval.mnInt64 = va_arg(ap, std::int64_t);
        break;
      case nrx::RbKind::EName: {
        const std::int64_t* n = va_arg(ap, const std::int64_t*);
        rb->resval.rlname[0] = n ? n[0] : 0;
        rb->resval.rlname[1] = n ? n[1] : 0;
        break;
      }
      case nrx::RbKind::Binary: {
        const ads_binary* b = va_arg(ap, const ads_binary*);
        // A null or empty chunk leaves the length 0 and the pointer null from the zeroing.
        if (b && b->clen > 0) {
          rb->resval.rbinary.clen = b->clen;
          rb->resval.rbinary.buf = static_cast<char*>(std::malloc(b->clen));
          std::memcpy(rb->resval.rbinary.buf, b->buf, b->clen);
        }
        break;
      }
      case nrx::RbKind::None:
        break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  va_end(ap);
  return head;
}
