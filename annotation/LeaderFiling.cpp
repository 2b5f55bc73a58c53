// Filing of the leader: the binary fields of every version it has had, and its DXF groups.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <string>

#include "annotation/ZT_Leader.h"
#include "drawingdata/DxfFieldReading.h"
#include "drawingdata/TextStyles.h"
#include "platform/nrx/NcDbFiler.h"

namespace {

// Both readers answer this before reading any of the leader's own fields, whose layout in a newer
// record is not known here.
constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;  // status 1

// The DXF code of the k-th point after the three axes: 13, 14, ... as long as they stay point codes; the
// points of a leader with many vertices go on at 18, the last X code of a point.
int PointCode(std::size_t k) { return static_cast<int>(std::min<std::size_t>(13 + k, 18)); }

// A negative count becomes 0; converted directly to size_t it would turn into a huge loop bound.
std::size_t CountOf(std::int16_t n) { return static_cast<std::size_t>(std::max<std::int16_t>(n, 0)); }

}  // namespace

// Fields a record of an older version lacks, before the fields it has are read over them.
void ZT_Leader::ReadOlderDefaults(std::uint16_t version) {
  // Each threshold is the version that first files the field and has to match the test for that
  // field in dwgInFields. A record of version 10, for example, gets one column and visible lines
  // here, while its width factor is read from the record. The capture size, filed from 17 on, is
  // not set here because dwgInFields derives it from the points.
  if (version < 13) columnCount = 1;
  if (version < 3) captureMode = 0;
  if (version < 4) textHeight = 1.0;
  if (version < 5) {
    widthFactor = 0.8;
    lineSpacing = 1.3;
  }
  if (version < 6) {
    eachElementOnOwnLine = 1;
    shelfCharLimit = 50;
  }
  if (version < 7) textBlockNumbers = L"1";
  if (version < 11) linesInvisible = 0;
  if (version < 12) showEmbedded = spareFlag1 = spareFlag2 = 0;
  if (version < 14) tableFrame = 0;
  if (version < 15) followViewportTwist = 1;
  if (version < 16) annotative = 0;
  if (version < 19) annotationScale = 0.0;
}

// ---- DWG filing ----

Nc::ErrorStatus ZT_Leader::dwgOutFields(NcDbDwgFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  // The version leads the leader's own fields because the reader needs it to tell which of the
  // rest are present. The order of the writes is the format: a field added in a later version may
  // stand before older ones, as the vertex count of version 18 does, so the reader tests versions
  // in the order of writing, not in rising order.
  f->writeUInt16(kFilingVersion);
  f->writeVector3d(m_xAxis);
  f->writeVector3d(m_yAxis);
  f->writeVector3d(m_normal);
  f->writeInt16(vertexCount);
  // As many points follow as the count announces, whatever the vector holds: a vertexCount of 3
  // with two vertices files the origin as the third point. Without the padding every later field
  // would be read from the wrong place.
  for (std::size_t i = 0; i < CountOf(vertexCount); ++i)
    f->writePoint3d(i < vertices.size() ? vertices[i] : NcGePoint3d());
  f->writePoint3d(m_shelfEndPoint);
  f->writePoint3d(m_capturePoint);
  f->writeInt16(columnCount);
  f->writeInt16(static_cast<std::int16_t>(m_textLines.size()));
  for (const std::wstring& line : m_textLines) f->writeString(line);
  f->writeUInt16(captureMode);
  f->writeDouble(textHeight);
  f->writeDouble(widthFactor);
  f->writeDouble(lineSpacing);
  f->writeUInt16(eachElementOnOwnLine);
  f->writeInt16(shelfCharLimit);
  f->writeString(textBlockNumbers);
  f->writeInt16(static_cast<std::int16_t>(m_capturedIds.size()));
  // A soft pointer refers to an element without owning it, so the leader does not keep its
  // captured elements alive.
  for (const NcDbObjectId& id : m_capturedIds) f->writeSoftPointerId(NcDbSoftPointerId(id));
  f->writeInt16(linesInvisible);
  f->writeInt16(showEmbedded);
  f->writeInt16(spareFlag1);
  f->writeInt16(spareFlag2);
  f->writeInt16(tableFrame);
  f->writeInt16(followViewportTwist);
  f->writeInt16(annotative);
  f->writeDouble(captureSize);
  f->writeDouble(annotationScale);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_Leader::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  f->readUInt16(&version);
  if (version > kFilingVersion) return kVersionTooNew;
  // Has to run before the reads, which then overwrite the defaults of the fields the record does
  // have.
  ReadOlderDefaults(version);

  f->readVector3d(&m_xAxis);
  f->readVector3d(&m_yAxis);
  f->readVector3d(&m_normal);
  // Records before version 18 carry no count and hold exactly two points.
  std::int16_t count = 2;
  if (version >= 18) f->readInt16(&count);
  vertices.assign(CountOf(count), NcGePoint3d());
  for (NcGePoint3d& p : vertices) f->readPoint3d(&p);
  vertexCount = count;
  // Without a filed shelf end the shelf starts out at the last vertex. Such records always have
  // two vertices, so back() has an element to answer.
  if (version >= 8)
    f->readPoint3d(&m_shelfEndPoint);
  else
    m_shelfEndPoint = vertices.back();
  f->readPoint3d(&m_capturePoint);
  if (version >= 13) f->readInt16(&columnCount);
  if (version >= 2) {
    std::uint16_t lines = 0;
    f->readUInt16(&lines);
    m_textLines.assign(lines, std::wstring());
    for (std::wstring& line : m_textLines) f->readString(line);
  }
  if (version >= 3) f->readUInt16(&captureMode);
  if (version >= 4) {
    f->readDouble(&textHeight);
    // Version 4 filed the height as a multiple of the current text height: 2 with a text height of
    // 2.5 becomes 5. Later versions file the height itself, and the 1.0 given to older records is
    // not multiplied.
    if (version == 4) textHeight *= GetTextHeight();
  }
  if (version >= 5) {
    f->readDouble(&widthFactor);
    f->readDouble(&lineSpacing);
  }
  if (version >= 6) {
    f->readUInt16(&eachElementOnOwnLine);
    f->readInt16(&shelfCharLimit);
  }
  if (version >= 7) f->readString(textBlockNumbers);
  if (version >= 10) {
    std::int16_t ids = 0;
    f->readInt16(&ids);
    m_capturedIds.assign(CountOf(ids), NcDbObjectId());
    for (NcDbObjectId& id : m_capturedIds) {
      NcDbSoftPointerId soft;
      f->readSoftPointerId(&soft);
      id = soft;
    }
  }
  if (version >= 11) f->readInt16(&linesInvisible);
  if (version >= 12) {
    f->readInt16(&showEmbedded);
    f->readInt16(&spareFlag1);
    f->readInt16(&spareFlag2);
  }
  if (version >= 14) f->readInt16(&tableFrame);
  if (version >= 15) f->readInt16(&followViewportTwist);
  if (version >= 16) f->readInt16(&annotative);
  // The older size is the distance from the first vertex to the capture point, so both must have
  // been read by now: (0, 0) and (3, 4) give 5.
  if (version >= 17)
    f->readDouble(&captureSize);
  else
    captureSize = vertices.empty() ? 0.0 : vertices.front().distanceTo(m_capturePoint);
  if (version >= 19) f->readDouble(&annotationScale);
  return f->filerStatus();
}

// ---- DXF filing ----

Nc::ErrorStatus ZT_Leader::dxfOutFields(NcDbDxfFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  const std::size_t count = CountOf(vertexCount);
  f->writeString(100, L"ZT_Leader");
  f->writeInt32(70, kFilingVersion);
  f->writeVector3d(10, m_xAxis);
  f->writeVector3d(11, m_yAxis);
  f->writeVector3d(12, m_normal);
  f->writeInt16(71, vertexCount);
  for (std::size_t i = 0; i < count; ++i) f->writePoint3d(PointCode(i), i < vertices.size() ? vertices[i] : NcGePoint3d());
  // The shelf end and the capture point take the next codes after the vertices. Three vertices use
  // 13 to 15, the shelf end 16 and the capture point 17; with five vertices both get 18, and only
  // their order tells them apart.
  f->writePoint3d(PointCode(count), m_shelfEndPoint);
  f->writePoint3d(PointCode(count + 1), m_capturePoint);
  f->writeInt32(72, static_cast<std::uint16_t>(m_textLines.size()));
  for (const std::wstring& line : m_textLines) f->writeString(300, line);
  f->writeInt32(73, captureMode);
  f->writeDouble(40, textHeight);
  f->writeDouble(41, widthFactor);
  f->writeDouble(42, lineSpacing);
  f->writeInt32(74, eachElementOnOwnLine);
  f->writeInt16(75, shelfCharLimit);
  // Shares code 300 with the text lines, so the line count in 72 is what tells a reader where the
  // lines end.
  f->writeString(300, textBlockNumbers);
  f->writeInt16(76, static_cast<std::int16_t>(m_capturedIds.size()));
  for (const NcDbObjectId& id : m_capturedIds) f->writeObjectId(330, id);
  f->writeInt16(77, linesInvisible);
  f->writeInt16(78, showEmbedded);
  f->writeInt16(79, spareFlag1);
  f->writeInt16(80, spareFlag2);
  return Nc::eOk;
}

namespace {

bool ReadExpected(NcDbDxfFiler* f, int code, resbuf& rb) {
  return ReadExpectedDxfItem(f, code, rb, L"nОшибка: ожидался код группы %d");
}

NcGePoint3d PointOf(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }

}  // namespace

Nc::ErrorStatus ZT_Leader::dxfInFields(NcDbDxfFiler* f) {
  // The base class reads its part first; the leader's groups are read only when its own subclass
  // marker comes next.
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"ZT_Leader")) return f->filerStatus();
  resbuf rb{};
  if (!ReadExpected(f, 70, rb)) return f->filerStatus();
  const std::uint16_t version = static_cast<std::uint16_t>(rb.resval.rint);
  if (version > kFilingVersion) return kVersionTooNew;

  // The readers below share rb, so each copies its value out before the next call. When the
  // expected code does not come, they answer false with the target untouched, and dxfInFields
  // stops there.
  auto point = [&](int code, NcGePoint3d& p) {
    if (!ReadExpected(f, code, rb)) return false;
    p = PointOf(rb);
    return true;
  };
  auto vector = [&](int code, NcGeVector3d& v) {
    NcGePoint3d p;
    if (!point(code, p)) return false;
    v = p.asVector();
    return true;
  };
  auto integer = [&](int code, auto& v) {
    if (!ReadExpected(f, code, rb)) return false;
    // The target's own type sets the narrowing, so one reader serves signed and unsigned 16-bit
    // fields; decltype gives a reference here, which has to be stripped for the cast.
    v = static_cast<std::remove_reference_t<decltype(v)>>(rb.resval.rint);
    return true;
  };
  auto real = [&](int code, double& v) {
    if (!ReadExpected(f, code, rb)) return false;
    v = rb.resval.rreal;
    return true;
  };
  auto text = [&](int code, std::wstring& s) {
    if (!ReadExpected(f, code, rb)) return false;
    s = rb.resval.rstring ? rb.resval.rstring : L"";
    return true;
  };

  if (!vector(10, m_xAxis) || !vector(11, m_yAxis) || !vector(12, m_normal)) return f->filerStatus();
  std::int16_t count = 2;
  if (version >= 18 && !integer(71, count)) return f->filerStatus();
  vertexCount = count;
  vertices.clear();
  for (std::size_t k = 0; k < CountOf(count); ++k) {
    NcGePoint3d p;
    if (!point(PointCode(k), p)) return f->filerStatus();
    vertices.push_back(p);
  }
  // Continues the numbering of the vertices. With two vertices, a record from version 8 on has the
  // shelf end at 15 and the capture point at 16; an older one has no shelf end, so next does not
  // advance and the capture point is expected at 15.
  std::size_t next = CountOf(count);
  if (version >= 8) {
    if (!point(PointCode(next++), m_shelfEndPoint)) return f->filerStatus();
  } else if (!vertices.empty()) {
    m_shelfEndPoint = vertices.back();
  }
  if (!point(PointCode(next), m_capturePoint)) return f->filerStatus();

  if (version >= 2) {
    std::uint16_t lines = 0;
    if (!integer(72, lines)) return f->filerStatus();
    m_textLines.clear();
    for (std::uint16_t i = 0; i < lines; ++i) {
      std::wstring line;
      if (!text(300, line)) return f->filerStatus();
      m_textLines.push_back(line);
    }
  }
  // From here on a default is set just before its group. For an older version the && stops before
  // the read, so the default stays and no group is consumed.
  captureMode = 0;
  if (version >= 3 && !integer(73, captureMode)) return f->filerStatus();
  textHeight = 1.0;
  if (version >= 4 && !real(40, textHeight)) return f->filerStatus();
  widthFactor = 1.0;
  lineSpacing = 1.3;
  if (version >= 5 && (!real(41, widthFactor) || !real(42, lineSpacing))) return f->filerStatus();
  eachElementOnOwnLine = 1;
  shelfCharLimit = 50;
  if (version >= 6 && (!integer(74, eachElementOnOwnLine) || !integer(75, shelfCharLimit))) return f->filerStatus();
  textBlockNumbers = L"1";
  if (version >= 7 && !text(300, textBlockNumbers)) return f->filerStatus();
  if (version >= 10) {
    std::int16_t ids = 0;
    if (!integer(76, ids)) return f->filerStatus();
    m_capturedIds.clear();
    for (std::size_t i = 0; i < CountOf(ids); ++i) {
      if (!ReadExpected(f, 330, rb)) return f->filerStatus();
      NcDbObjectId id;
      // A handle that does not resolve is dropped although its group has been consumed, so the
      // list may end up shorter than the count in 76.
      if (ncdbGetObjectId(id, rb.resval.rlname) == Nc::eOk && !id.isNull()) m_capturedIds.push_back(id);
    }
  }
  linesInvisible = 0;
  if (version >= 11 && !integer(77, linesInvisible)) return f->filerStatus();
  showEmbedded = spareFlag1 = spareFlag2 = 0;
  if (version >= 12 && (!integer(78, showEmbedded) || !integer(79, spareFlag1))) return f->filerStatus();
  if (version >= 12) {
    // 80 is no value code of the host's reader: the value is taken from the group's text.
    const std::size_t at = f->position();
    // The read checks the code and moves past the group; the position noted before it then bounds
    // a range of exactly that one group. If no text comes back, the flag keeps the 0 set above.
    if (!ReadExpected(f, 80, rb)) return f->filerStatus();
    const std::vector<NcDxfGroup> group = f->rawGroups(at, at + 1);
    if (!group.empty()) spareFlag2 = static_cast<std::int16_t>(std::atoi(group.front().value.c_str()));
  }
  return f->filerStatus();
}
