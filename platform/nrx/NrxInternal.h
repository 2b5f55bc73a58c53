#pragma once
// The host offers here: nothing; this is the platform's own glue between its classes.
// Our stand-in: class definitions of the host's own classes, UTF-8 conversion and small filing helpers.

#include <string>
#include <string_view>

#include "platform/nrx/NcDbDatabase.h"

// Defines the runtime-class members of one of the host's own classes.
#define NCDB_BUILTIN_MEMBERS(CLASS, PARENT, NAME, DXFNAME)                                                     \
  NcRxClass* CLASS::desc() {                                                                                  \
    static NcRxClass* cls =                                                                                   \
        newNcRxClass(NAME, PARENT::desc()->name(), 0, 0, 0, &CLASS::pseudoConstructor, DXFNAME, L"ObjectDBX Classes"); \
    return cls;                                                                                               \
  }                                                                                                           \
  NcRxClass* CLASS::isA() const { return CLASS::desc(); }                                                     \
  NcRxObject* CLASS::pseudoConstructor() { return new CLASS(); }                                              \
  void CLASS::rxInit() { CLASS::desc(); }

// Leaves a setter of an entity in a drawing that is not open for write.
#define KV_WRITE_CHECK() \
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite

namespace nrx {

// A value of an enumeration as a file gives it: one outside [first, last] is the fallback, so damaged input reads
// as the default rather than as a value the enumeration lacks.
template <typename E>
E enumOf(int v, E first, E last, E fallback) {
  return v >= static_cast<int>(first) && v <= static_cast<int>(last) ? static_cast<E>(v) : fallback;
}

std::string toUtf8(std::wstring_view s);
std::wstring fromUtf8(std::string_view s);

// Registers every class of the host (so a DXF reader finds them by DXF name).
void registerBuiltinClasses();

// Reads the groups up to the next subclass marker (100), handing each to fn(resbuf&); the marker is
// left for the next reader. Returns the filer status.
template <class Fn>
Nc::ErrorStatus readSubclass(NcDbDxfFiler* filer, Fn&& fn) {
  resbuf rb{};
  while (!filer->atEOF()) {
    if (filer->readItem(&rb) != Nc::eOk) break;
    if (rb.restype == 100) {
      filer->pushBackItem();
      break;
    }
    fn(rb);
  }
  return filer->filerStatus();
}

inline NcGePoint3d asPoint(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }
inline NcGeVector3d asVector(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }
NcDbObjectId asObjectId(const resbuf& rb);
// An entity's extrusion arrives as three reals (210, 220, 230): true when rb was one of them.
inline bool readNormal(const resbuf& rb, NcGeVector3d& n) {
  switch (rb.restype) {
    case 210: n.x = rb.resval.rreal; return true;
    case 220: n.y = rb.resval.rreal; return true;
    case 230: n.z = rb.resval.rreal; return true;
    default: return false;
  }
}

inline double toDegrees(double rad) { return rad * 180.0 / 3.14159265358979323846; }
inline double toRadians(double deg) { return deg * 3.14159265358979323846 / 180.0; }

// Whether the object lives in a paper-space block.
bool isInPaperSpace(const NcDbObject* obj);

}  // namespace nrx
