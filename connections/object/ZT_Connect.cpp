/*
 * Keeps a connection line as a drawing entity: a chain of vertices with parallel per-vertex lists,
 * where entry i describes the fragment from vertex i to i + 1 and the rise at vertex i. The filers
 * write the current layout, while the readers accept older ones too: they read the vertices, let
 * FillOlderDefaults empty the lists and supply what that version lacks, then read the remaining
 * items over them. UpdateDrawPoints derives the shifted points at height changes from the heights
 * and kinds. The free functions at the end take an existing object and compute lengths, laying
 * texts and lists of distinct values.
 */
#include "connections/object/ZT_Connect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawingdata/DxfFieldReading.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbFiler.h"
#include "shell/NumberTexts.h"

// This text is filed with the segments, so objects already saved keep the old wording if it is
// changed here.
const wchar_t* const kConnectOwnLinetype = L"Задано ACAD";

NCRX_DXF_DEFINE_MEMBERS(ZT_Connect, NcDbEntity, 31, 1, 0, ZT_CONNECT, ZT_Connect)

namespace {

// Both readers return this right after the version item, so a record of a newer layout is not
// parsed with the wrong order of fields.
constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;  // status 1

template <class T>
std::vector<T> Repeat(std::size_t n, const T& v) {
  return std::vector<T>(n, v);
}

}  // namespace

// ---- accessors ----

Nc::ErrorStatus ZT_Connect::SetColorCount(std::int16_t v) { assertWriteEnabled(); m_colorCount = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetColorCount(std::int16_t& v) const { assertReadEnabled(); v = m_colorCount; return Nc::eOk; }
// The count and the vertex list are set separately and neither setter checks the other. The filers
// go by the count, UpdateDrawPoints and the length functions by the size of the list, so a caller
// that changes one has to change both.
Nc::ErrorStatus ZT_Connect::SetVertexCount(std::int16_t v) { assertWriteEnabled(); m_vertexCount = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetVertexCount(std::int16_t& v) const { assertReadEnabled(); v = m_vertexCount; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetFlag(std::int16_t v) { assertWriteEnabled(); m_flag = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetFlag(std::int16_t& v) const { assertReadEnabled(); v = m_flag; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetXAxis(const NcGeVector3d& v) { assertWriteEnabled(); m_xAxis = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetXAxis(NcGeVector3d& v) const { assertReadEnabled(); v = m_xAxis; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetYAxis(const NcGeVector3d& v) { assertWriteEnabled(); m_yAxis = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetYAxis(NcGeVector3d& v) const { assertReadEnabled(); v = m_yAxis; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetZAxis(const NcGeVector3d& v) { assertWriteEnabled(); m_zAxis = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetZAxis(NcGeVector3d& v) const { assertReadEnabled(); v = m_zAxis; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetVertices(std::vector<NcGePoint3d> v) { assertWriteEnabled(); m_vertices = std::move(v); return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetVertices(std::vector<NcGePoint3d>& v) const { assertReadEnabled(); v = m_vertices; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetSegmentKinds(std::vector<std::int16_t> v) { assertWriteEnabled(); m_segmentKinds = std::move(v); return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetSegmentKinds(std::vector<std::int16_t>& v) const { assertReadEnabled(); v = m_segmentKinds; return Nc::eOk; }

// The list is fitted to the stored colour count, so SetColorCount has to come first. With a count
// of 3, {256} becomes {256, 0, 0}; with a count of 1, only the first entry of a longer list
// survives. A negative count is taken as 0.
Nc::ErrorStatus ZT_Connect::SetColorList(std::vector<std::int32_t> v) {
  assertWriteEnabled();
  v.resize(static_cast<std::size_t>(std::max<std::int16_t>(m_colorCount, 0)));
  m_colorList = std::move(v);
  return Nc::eOk;
}
// Returns no more entries than the count allows, which matters when the count was lowered after
// the list was set. A raised count adds nothing here: the list comes back at its stored length.
Nc::ErrorStatus ZT_Connect::GetColorList(std::vector<std::int32_t>& v) const {
  assertReadEnabled();
  v.assign(m_colorList.begin(), m_colorList.begin() + std::min<std::size_t>(m_colorList.size(), std::max<std::int16_t>(m_colorCount, 0)));
  return Nc::eOk;
}
// Lead points are held in sixes, because the filers write and read six per end without a count. A
// shorter list is padded with the origin, a longer one is cut.
Nc::ErrorStatus ZT_Connect::SetStartFeelerPoints(std::vector<NcGePoint3d> v) { assertWriteEnabled(); v.resize(6); m_startFeelerPoints = std::move(v); return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetStartFeelerPoints(std::vector<NcGePoint3d>& v) const { assertReadEnabled(); v = m_startFeelerPoints; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetEndFeelerPoints(std::vector<NcGePoint3d> v) { assertWriteEnabled(); v.resize(6); m_endFeelerPoints = std::move(v); return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetEndFeelerPoints(std::vector<NcGePoint3d>& v) const { assertReadEnabled(); v = m_endFeelerPoints; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetStartFeelerMode(std::int16_t v) { assertWriteEnabled(); m_startFeelerMode = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetStartFeelerMode(std::int16_t& v) const { assertReadEnabled(); v = m_startFeelerMode; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetStartFeelerSize(double v) { assertWriteEnabled(); m_startFeelerSize = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetStartFeelerSize(double& v) const { assertReadEnabled(); v = m_startFeelerSize; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetEndFeelerMode(std::int16_t v) { assertWriteEnabled(); m_endFeelerMode = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetEndFeelerMode(std::int16_t& v) const { assertReadEnabled(); v = m_endFeelerMode; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::SetEndFeelerSize(double v) { assertWriteEnabled(); m_endFeelerSize = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Connect::GetEndFeelerSize(double& v) const { assertReadEnabled(); v = m_endFeelerSize; return Nc::eOk; }

// ---- per-vertex lists ----

void ZT_Connect::ClearVertexLists() {
  // The vertices are left alone on purpose: the readers have filled them before FillOlderDefaults
  // calls this, and the defaults are taken from them.
  m_segmentKinds.clear();
  Heights.clear();
  LayingIndividual.clear();
  LayingGroup.clear();
  LayingPlacement.clear();
  RiseLayingIndividual.clear();
  RiseLayingGroup.clear();
  RiseLayingPlacement.clear();
  SegmentColors.clear();
  HeightTextPoints.clear();
  SegmentLinetypes.clear();
}

// Empties the per-vertex lists and gives the items an object of that version lacks their defaults; the
// items the version holds are read over them. A record without lead points gets them at the end vertices.
void ZT_Connect::FillOlderDefaults(std::uint16_t version) {
  ClearVertexLists();
  std::size_t n = static_cast<std::size_t>(std::max<std::int16_t>(m_vertexCount, 0));
  // Version 2 is the first with filed lead points. From there on the six entries per end are only
  // placeholders, but their number matters: the DWG reader loops over the existing entries.
  if (version < 2) {
    m_startFeelerPoints.assign(6, m_vertices.empty() ? NcGePoint3d() : m_vertices.front());
    m_endFeelerPoints.assign(6, m_vertices.empty() ? NcGePoint3d() : m_vertices.back());
  } else {
    m_startFeelerPoints.assign(6, NcGePoint3d());
    m_endFeelerPoints.assign(6, NcGePoint3d());
  }
  if (version < 4) {
    m_startFeelerMode = 0;
    m_startFeelerSize = 3.0;
    m_endFeelerMode = 0;
    m_endFeelerSize = 1.5;
  }
  // Each threshold is the version that began to file the item, and it has to match the test in
  // both readers. A version 7 record with three vertices gets three empty group, placement and
  // rise texts, its vertices as height text points and three default linetypes here; its kinds,
  // heights, individual texts and colours stay empty until they are read.
  if (version < 6) {
    m_segmentKinds = Repeat<std::int16_t>(n, 1);
    Heights = Repeat(n, 0.0);
    LayingIndividual = Repeat(n, std::wstring());
  }
  if (version < 7) SegmentColors = Repeat<std::int16_t>(n, 256);
  if (version < 8) {
    LayingGroup = Repeat(n, std::wstring());
    LayingPlacement = Repeat(n, std::wstring());
  }
  if (version < 9) {
    // The count may exceed the vertices actually held, so the copy stops at the shorter of the
    // two.
    HeightTextPoints.assign(m_vertices.begin(), m_vertices.begin() + std::min(n, m_vertices.size()));
    RiseLayingIndividual = Repeat(n, std::wstring());
    RiseLayingGroup = Repeat(n, std::wstring());
    RiseLayingPlacement = Repeat(n, std::wstring());
  }
  if (version < 11) SegmentLinetypes = Repeat(n, std::wstring(kConnectOwnLinetype));
}

// ---- DWG filing ----
// The database files objects without opening them (saves, copies), so the filers assert no open state.

Nc::ErrorStatus ZT_Connect::dwgOutFields(NcDbDwgFiler* f) const {
  // The order of the writes is the DWG layout: the items carry no tags, so dwgInFields has to read
  // them in the same order and with the same types. A new item belongs at the end, together with a
  // higher kFilingVersion and a default for older records.
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  std::size_t n = static_cast<std::size_t>(std::max<std::int16_t>(m_vertexCount, 0));
  // Gives a zero, empty text or origin for an index past the end of a list. Each per-vertex block
  // thus has exactly n entries, as the reader expects: with four vertices and Heights {2.5, 3},
  // the values 2.5, 3, 0, 0 are written.
  auto at = [](const auto& list, std::size_t i) { return i < list.size() ? list[i] : typename std::decay_t<decltype(list)>::value_type{}; };
  // The current version is written even for an object read from an older record, so saving
  // converts it to the present layout.
  f->writeUInt16(kFilingVersion);
  f->writeInt16(m_colorCount);
  f->writeInt16(m_flag);
  f->writeInt16(m_vertexCount);
  // Colours are held as 32-bit values but filed as 16-bit ones here, and the reader takes them
  // back the same way.
  for (std::int16_t i = 0; i < m_colorCount; ++i) f->writeInt16(static_cast<std::int16_t>(at(m_colorList, i)));
  f->writeVector3d(m_xAxis);
  f->writeVector3d(m_yAxis);
  f->writeVector3d(m_zAxis);
  for (std::size_t i = 0; i < n; ++i) f->writePoint3d(at(m_vertices, i));
  for (std::size_t i = 0; i < 6; ++i) f->writePoint3d(at(m_startFeelerPoints, i));
  for (std::size_t i = 0; i < 6; ++i) f->writePoint3d(at(m_endFeelerPoints, i));
  f->writeInt16(m_startFeelerMode);
  f->writeDouble(m_startFeelerSize);
  f->writeInt16(m_endFeelerMode);
  f->writeDouble(m_endFeelerSize);
  for (std::size_t i = 0; i < n; ++i) f->writeInt16(at(m_segmentKinds, i));
  for (std::size_t i = 0; i < n; ++i) f->writeDouble(at(Heights, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(LayingIndividual, i));
  for (std::size_t i = 0; i < n; ++i) f->writeInt16(at(SegmentColors, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(LayingGroup, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(LayingPlacement, i));
  for (std::size_t i = 0; i < n; ++i) f->writePoint3d(at(HeightTextPoints, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(RiseLayingIndividual, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(RiseLayingGroup, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(RiseLayingPlacement, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(at(SegmentLinetypes, i));
  f->writeInt16(ConnectPref60);
  f->writeDouble(ConnectPref39);
  f->writeDouble(ConnectPref40);
  f->writeDouble(ConnectPref41);
  f->writeDouble(ConnectPref42);
  f->writeDouble(ConnectPref43);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_Connect::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  f->readUInt16(&version);
  if (version > kFilingVersion) return kVersionTooNew;

  std::int16_t colorCount = 0, flag = 0, vertexCount = 0;
  f->readInt16(&colorCount);
  f->readInt16(&flag);
  f->readInt16(&vertexCount);
  // The colour count is stored before the list is handed over, because SetColorList fits the list
  // to it.
  SetColorCount(colorCount);
  SetFlag(flag);
  SetVertexCount(vertexCount);
  std::vector<std::int32_t> colors;
  for (std::int16_t i = 0; i < colorCount; ++i) {
    std::int16_t c = 0;
    f->readInt16(&c);
    colors.push_back(c);
  }
  SetColorList(std::move(colors));
  NcGeVector3d axis;
  f->readVector3d(&axis);
  SetXAxis(axis);
  f->readVector3d(&axis);
  SetYAxis(axis);
  f->readVector3d(&axis);
  SetZAxis(axis);
  std::size_t n = static_cast<std::size_t>(std::max<std::int16_t>(vertexCount, 0));
  std::vector<NcGePoint3d> vertices(n);
  for (NcGePoint3d& p : vertices) f->readPoint3d(&p);
  SetVertices(std::move(vertices));
  // These two versions hold one real per segment between the vertices and the lead points, for
  // example three for four vertices. The values are read and discarded, since otherwise the items
  // after them would be taken from the wrong place.
  if (version == 3 || version == 4) {
    for (std::size_t i = 1; i < n; ++i) {
      double dropped = 0;
      f->readDouble(&dropped);
    }
  }
  // This has to stand between the vertices and the remaining items: it needs the vertex count and
  // the vertices for its defaults, and it empties lists that the code below fills.
  FillOlderDefaults(version);
  if (version >= 2) {
    for (NcGePoint3d& p : m_startFeelerPoints) f->readPoint3d(&p);
    for (NcGePoint3d& p : m_endFeelerPoints) f->readPoint3d(&p);
  }
  if (version >= 4) {
    f->readInt16(&m_startFeelerMode);
    f->readDouble(&m_startFeelerSize);
    f->readInt16(&m_endFeelerMode);
    f->readDouble(&m_endFeelerSize);
  }
  // Both helpers size the list to the vertex count first and then read into its entries, so
  // whatever FillOlderDefaults left there is replaced.
  auto readInts = [&](std::vector<std::int16_t>& list) {
    list.assign(n, 0);
    for (auto& v : list) f->readInt16(&v);
  };
  auto readStrings = [&](std::vector<std::wstring>& list) {
    list.assign(n, std::wstring());
    for (auto& v : list) f->readString(v);
  };
  if (version >= 6) {
    readInts(m_segmentKinds);
    Heights.assign(n, 0.0);
    for (double& h : Heights) f->readDouble(&h);
    readStrings(LayingIndividual);
  }
  if (version >= 7) readInts(SegmentColors);
  if (version >= 8) {
    readStrings(LayingGroup);
    readStrings(LayingPlacement);
  }
  if (version >= 9) {
    HeightTextPoints.assign(n, NcGePoint3d());
    for (NcGePoint3d& p : HeightTextPoints) f->readPoint3d(&p);
    // The first and last text points are put on the end vertices whatever the record says, the
    // same rule UpdateDrawPoints keeps. The test guards front and back, which need a non-empty
    // list.
    if (n > 0) {
      HeightTextPoints.front() = m_vertices.front();
      HeightTextPoints.back() = m_vertices.back();
    }
    readStrings(RiseLayingIndividual);
    readStrings(RiseLayingGroup);
    readStrings(RiseLayingPlacement);
  }
  if (version >= 11) readStrings(SegmentLinetypes);
  if (version >= 12) {
    f->readInt16(&ConnectPref60);
    f->readDouble(&ConnectPref39);
    f->readDouble(&ConnectPref40);
    f->readDouble(&ConnectPref41);
    f->readDouble(&ConnectPref42);
    f->readDouble(&ConnectPref43);
  } else {
    // Older objects take the drawing's current settings; a missing value leaves the copy as it is.
    GetShortFromRootDic(L"KV_CONNECT_PREF", 60, ConnectPref60);
    GetRealFromRootDic(L"KV_CONNECT_PREF", 39, ConnectPref39);
    GetRealFromRootDic(L"KV_CONNECT_PREF", 40, ConnectPref40);
    GetRealFromRootDic(L"KV_CONNECT_PREF", 41, ConnectPref41);
    GetRealFromRootDic(L"KV_CONNECT_PREF", 42, ConnectPref42);
    GetRealFromRootDic(L"KV_CONNECT_PREF", 43, ConnectPref43);
  }
  return f->filerStatus();
}

// ---- DXF filing ----

Nc::ErrorStatus ZT_Connect::dxfOutFields(NcDbDxfFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  std::size_t n = static_cast<std::size_t>(std::max<std::int16_t>(m_vertexCount, 0));
  auto at = [](const auto& list, std::size_t i) { return i < list.size() ? list[i] : typename std::decay_t<decltype(list)>::value_type{}; };
  // The marker opens this class's own data; dxfInFields looks for the same text before it reads
  // anything.
  f->writeString(100, L"ZT_Connect");
  f->writeInt32(70, kFilingVersion);
  f->writeInt16(71, m_colorCount);
  f->writeInt16(72, m_flag);
  f->writeInt16(73, m_vertexCount);
  for (std::int16_t i = 0; i < m_colorCount; ++i) f->writeInt32(74, at(m_colorList, i));
  f->writeVector3d(10, m_xAxis);
  f->writeVector3d(11, m_yAxis);
  f->writeVector3d(12, m_zAxis);
  // A list is filed as a run of items with one repeated group code. No length stands beside it:
  // the reader takes as many as the vertex count filed under 73 says, so that count has to precede
  // the lists.
  for (std::size_t i = 0; i < n; ++i) f->writePoint3d(13, at(m_vertices, i));
  for (std::size_t i = 0; i < 6; ++i) f->writePoint3d(16, at(m_startFeelerPoints, i));
  for (std::size_t i = 0; i < 6; ++i) f->writePoint3d(17, at(m_endFeelerPoints, i));
  f->writeInt16(75, m_startFeelerMode);
  f->writeDouble(41, m_startFeelerSize);
  f->writeInt16(76, m_endFeelerMode);
  f->writeDouble(42, m_endFeelerSize);
  for (std::size_t i = 0; i < n; ++i) f->writeInt16(77, at(m_segmentKinds, i));
  for (std::size_t i = 0; i < n; ++i) f->writeDouble(43, at(Heights, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(300, at(LayingIndividual, i));
  for (std::size_t i = 0; i < n; ++i) f->writeInt16(78, at(SegmentColors, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(301, at(LayingGroup, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(302, at(LayingPlacement, i));
  for (std::size_t i = 0; i < n; ++i) f->writePoint3d(18, at(HeightTextPoints, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(303, at(RiseLayingIndividual, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(304, at(RiseLayingGroup, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(305, at(RiseLayingPlacement, i));
  for (std::size_t i = 0; i < n; ++i) f->writeString(306, at(SegmentLinetypes, i));
  return Nc::eOk;
}

namespace {

// Adds the default message to the shared reader; its %d stands for the expected group code.
// Callers stop at the first false.
bool ReadExpected(NcDbDxfFiler* f, int code, resbuf& rb, const wchar_t* format = L"\nОшибка: ожидался код группы %d") {
  return ReadExpectedDxfItem(f, code, rb, format);
}

NcGePoint3d PointOf(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }

}  // namespace

Nc::ErrorStatus ZT_Connect::dxfInFields(NcDbDxfFiler* f) {
  // A failure in the base class and a missing marker both end here with the filer's own status,
  // before any field of this class is touched.
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"ZT_Connect")) return f->filerStatus();
  resbuf rb{};
  if (!ReadExpected(f, 70, rb, L"\nError: expected object version group code %d")) return f->filerStatus();
  std::uint16_t version = static_cast<std::uint16_t>(rb.resval.rint);
  if (version > kFilingVersion) return kVersionTooNew;

  // The small readers below share rb and have one form, a group code and a target, so that
  // readList can take whichever fits the element type. On false the target keeps its former value.
  auto readShort = [&](int code, std::int16_t& v) {
    if (!ReadExpected(f, code, rb)) return false;
    v = rb.resval.rint;
    return true;
  };
  auto readReal = [&](int code, double& v) {
    if (!ReadExpected(f, code, rb)) return false;
    v = rb.resval.rreal;
    return true;
  };
  auto readPoint = [&](int code, NcGePoint3d& p) {
    if (!ReadExpected(f, code, rb)) return false;
    p = PointOf(rb);
    return true;
  };
  auto readString = [&](int code, std::wstring& s) {
    if (!ReadExpected(f, code, rb)) return false;
    // An item without a string is stored as an empty text, as a std::wstring must not be built
    // from a null pointer.
    s = rb.resval.rstring ? rb.resval.rstring : L"";
    return true;
  };
  // Replaces the list with n items of one group code, each read into a fresh value. When an item
  // fails, the ones already read stay in the list and the caller gives up.
  auto readList = [&](auto& list, std::size_t n, auto reader, int code) {
    list.clear();
    for (std::size_t i = 0; i < n; ++i) {
      typename std::decay_t<decltype(list)>::value_type v{};
      if (!reader(code, v)) return false;
      list.push_back(v);
    }
    return true;
  };

  if (!readShort(71, m_colorCount) || !readShort(72, m_flag) || !readShort(73, m_vertexCount)) return f->filerStatus();
  std::size_t n = static_cast<std::size_t>(std::max<std::int16_t>(m_vertexCount, 0));
  m_colorList.clear();
  for (std::int16_t i = 0; i < m_colorCount; ++i) {
    std::int16_t c = 0;
    if (!readShort(74, c)) return f->filerStatus();
    m_colorList.push_back(c);
  }
  // The axes are read through the point reader and turned into vectors by subtracting the origin,
  // which leaves the three coordinates unchanged.
  NcGePoint3d axis;
  if (!readPoint(10, axis)) return f->filerStatus();
  m_xAxis = axis - NcGePoint3d();
  if (!readPoint(11, axis)) return f->filerStatus();
  m_yAxis = axis - NcGePoint3d();
  if (!readPoint(12, axis)) return f->filerStatus();
  m_zAxis = axis - NcGePoint3d();
  if (!readList(m_vertices, n, readPoint, 13)) return f->filerStatus();
  if (version == 3 || version == 4) {
    for (std::size_t i = 1; i < n; ++i) {
      double dropped = 0;
      if (!readReal(40, dropped)) return f->filerStatus();
    }
  }
  // As in the DWG reader, this comes after the vertices and before the other lists. If reading
  // breaks off later, lists that the version should hold but that were not reached stay empty.
  FillOlderDefaults(version);
  // The version is tested first, so for an older record the short circuit keeps the readers from
  // consuming items that belong to something else. The calls run from left to right, and that is
  // the order of the items in the file.
  if (version >= 2 &&
      (!readList(m_startFeelerPoints, 6, readPoint, 16) || !readList(m_endFeelerPoints, 6, readPoint, 17)))
    return f->filerStatus();
  if (version >= 4 && (!readShort(75, m_startFeelerMode) || !readReal(41, m_startFeelerSize) ||
                       !readShort(76, m_endFeelerMode) || !readReal(42, m_endFeelerSize)))
    return f->filerStatus();
  if (version >= 6 && (!readList(m_segmentKinds, n, readShort, 77) || !readList(Heights, n, readReal, 43) ||
                       !readList(LayingIndividual, n, readString, 300)))
    return f->filerStatus();
  if (version >= 7 && !readList(SegmentColors, n, readShort, 78)) return f->filerStatus();
  if (version >= 8 && (!readList(LayingGroup, n, readString, 301) || !readList(LayingPlacement, n, readString, 302)))
    return f->filerStatus();
  if (version >= 9 &&
      (!readList(HeightTextPoints, n, readPoint, 18) || !readList(RiseLayingIndividual, n, readString, 303) ||
       !readList(RiseLayingGroup, n, readString, 304) || !readList(RiseLayingPlacement, n, readString, 305)))
    return f->filerStatus();
  if (version >= 11 && !readList(SegmentLinetypes, n, readString, 306)) return f->filerStatus();
  return f->filerStatus();
}

// ---- geometry ----

void ZT_Connect::UpdateDrawPoints() {
  assertWriteEnabled();
  std::size_t n = m_vertices.size();
  // Without vertices there is nothing to place, and front and back below would have no element.
  if (n == 0) return;
  HeightTextPoints.resize(n);
  // The same distance is used in x and y, so the shift is a diagonal as long as the two settings
  // together: 2 and 1 give a step of about 2.12 and a diagonal of 3.
  const double step = (ConnectPref40 + ConnectPref41) * std::sqrt(2.0) / 2.0;
  // Remembers the direction of the last shifted height change, 1 for up and -1 for down; 0 means
  // there has been none yet.
  double d = 0;
  // Only inner vertices can be shifted. The loop reads kinds and heights up to index n - 2 without
  // a check, so both lists need at least n - 1 entries.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    HeightTextPoints[i] = m_vertices[i];
    // A height change after a counted fragment moves the point up and right when the line rises,
    // down and left when it falls.
    if (m_segmentKinds[i - 1] != 0 && Heights[i - 1] != Heights[i]) {
      double s = Heights[i - 1] < Heights[i] ? 1.0 : -1.0;
      d = s;
      HeightTextPoints[i] = m_vertices[i] + NcGeVector3d(s * step, s * step, 0);
    } else if (m_segmentKinds[i - 1] == 0 && m_segmentKinds[i] != 0 && d != 0) {
      // Where an uncounted stretch ends, the point is shifted against the last height change. With
      // kinds {1, 0, 1, 1} and heights {0, 3, 3, 3}, vertex 1 moves by +step and vertex 2 by -step
      // in x and y.
      HeightTextPoints[i] = m_vertices[i] + NcGeVector3d(-d * step, -d * step, 0);
    }
  }
  HeightTextPoints.front() = m_vertices.front();
  HeightTextPoints.back() = m_vertices.back();
}

// ---- measures ----

namespace {

// Drawing units per metre of rise; 0 when the drawing's units are neither millimetres nor metres.
double RiseFactor() {
  // The units are those of the working database, which need not be the drawing that holds the
  // measured object. Without a working database the factor is 0 and rises add nothing.
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return 0;
  if (db->insunits() == NcDb::kUnitsMillimeters) return 1000;
  if (db->insunits() == NcDb::kUnitsMeters) return 1;
  return 0;
}

}  // namespace

// Adds the fragments, each multiplied by its kind, and the rises at inner vertices. In a
// millimetre drawing, fragments of 3000 and 4000 with kinds 1 and heights {0, 2.5, 2.5} give 3000
// + 4000 + 1000 * 2.5 = 9500. A kind of 0 removes its fragment but not the rise. Both lists need
// an entry for each fragment; the entry of the last vertex is not used, as no fragment begins
// there.
double GetConnectLength(const ZT_Connect* conn) {
  std::vector<NcGePoint3d> v;
  std::vector<std::int16_t> kinds;
  conn->GetVertices(v);
  conn->GetSegmentKinds(kinds);
  const double factor = RiseFactor();
  double total = 0;
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    total += v[i].distanceTo(v[i + 1]) * kinds[i];
    if (i >= 1) total += factor * std::fabs(conn->Heights[i] - conn->Heights[i - 1]);
  }
  return total;
}

// Gives the fragment from vertex i to i + 1 without any rise, and 0 when its kind is 0. The index
// is not checked: i has to lie between 0 and the number of vertices minus 2.
double GetConnectSegmentLength(const ZT_Connect* conn, int i) {
  std::vector<NcGePoint3d> v;
  std::vector<std::int16_t> kinds;
  conn->GetVertices(v);
  conn->GetSegmentKinds(kinds);
  return v[i].distanceTo(v[i + 1]) * kinds[i];
}

std::wstring GetConnectLayingText(const ZT_Connect* conn, int i, bool horizontal, int kind) {
  // A list that a damaged file left short reads as empty texts.
  auto entry = [i](const std::vector<std::wstring>& list) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[i] : std::wstring();
  };
  // horizontal selects the texts of the fragment that begins at vertex i, otherwise those of the
  // rise at that vertex.
  const std::wstring individual = entry(horizontal ? conn->LayingIndividual : conn->RiseLayingIndividual);
  const std::wstring group = entry(horizontal ? conn->LayingGroup : conn->RiseLayingGroup);
  const std::wstring placement = entry(horizontal ? conn->LayingPlacement : conn->RiseLayingPlacement);
  switch (kind) {
    case 4: return individual;
    case 6: return group;
    case 7: return placement;
    case 467: {
      // Both separators are added even around empty texts, and just one leading space is removed:
      // "A" alone gives "A" followed by two spaces, and three empty texts give a single space.
      // Those spaces count when texts are compared, so a text to search for should come from this
      // function or GetConnectLayingList.
      std::wstring joined = individual + L" " + group + L" " + placement;
      if (!joined.empty() && joined.front() == L' ') joined.erase(0, 1);
      return joined;
    }
    default: return std::wstring();
  }
}

// Rises are counted by the same factor as in the total length, so that the lengths by laying never add up
// to more than the line's length (in drawings of other units no rise counts in either).
double GetConnectLengthByLaying(const ZT_Connect* conn, int kind, const std::wstring& text) {
  // The text is compared exactly with what GetConnectLayingText returns for the same kind. If the
  // line from the 9500 example has fragments laid in "A" and "B" and its rise in "C", the results
  // are 3000, 4000 and 2500, which again add up to 9500.
  std::vector<NcGePoint3d> v;
  std::vector<std::int16_t> kinds;
  conn->GetVertices(v);
  conn->GetSegmentKinds(kinds);
  double total = 0;
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    if (GetConnectLayingText(conn, static_cast<int>(i), true, kind) == text) total += v[i].distanceTo(v[i + 1]) * kinds[i];
  const double factor = RiseFactor();
  // Starts at 1, because a rise is the difference from the height before it. It is filed under the
  // rise texts of its own vertex, independent of the fragment texts there.
  for (std::size_t i = 1; i + 1 < v.size(); ++i)
    if (GetConnectLayingText(conn, static_cast<int>(i), false, kind) == text)
      total += factor * std::fabs(conn->Heights[i] - conn->Heights[i - 1]);
  return total;
}

// Collects the distinct laying texts in the order they occur along the line, at each vertex the
// fragment's text before that of the rise. Empty texts are listed too. Rise texts count only where
// the height really changes, so a text stored for a rise of zero height does not appear.
void GetConnectLayingList(const ZT_Connect* conn, std::vector<std::wstring>& out, int kind) {
  out.clear();
  auto add = [&out](std::wstring t) {
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(std::move(t));
  };
  std::vector<NcGePoint3d> v;
  conn->GetVertices(v);
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    add(GetConnectLayingText(conn, static_cast<int>(i), true, kind));
    // An object whose heights fall short of its vertices has no rises there.
    if (i >= 1 && i < conn->Heights.size() && conn->Heights[i] != conn->Heights[i - 1])
      add(GetConnectLayingText(conn, static_cast<int>(i), false, kind));
  }
}


// Duplicates are found by the formatted text and not by the number, so heights that differ but
// format alike give one entry. Unlike the laying list, this one includes the entry of the last
// vertex.
void GetConnectHeightList(const ZT_Connect* conn, std::vector<std::wstring>& out) {
  out.clear();
  for (double h : conn->Heights) {
    std::wstring text = static_cast<const wchar_t*>(FormatDouble(h, 2));
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
  }
}
