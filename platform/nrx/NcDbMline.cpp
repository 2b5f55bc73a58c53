#include "platform/nrx/NcDbMline.h"

#include <algorithm>
#include <cmath>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbMlineStyle, NcDbObject, L"AcDbMlineStyle", L"MLINESTYLE")
NCDB_BUILTIN_MEMBERS(NcDbMline, NcDbEntity, L"AcDbMline", L"MLINE")

// ---- Multiline style dictionary ----

Nc::ErrorStatus NcDbDatabase::getMLStyleDictionary(NcDbDictionary*& dict, NcDb::OpenMode mode) {
  dict = nullptr;
  NcDbDictionary* root = nullptr;
  if (Nc::ErrorStatus es = ncdbOpenObject(root, m_namedObjects, mode); es != Nc::eOk) return es;
  NcDbObjectId id;
  Nc::ErrorStatus es = root->getAt(L"ACAD_MLINESTYLE", id);
  if (es == Nc::eOk) {
    root->close();
    return ncdbOpenObject(dict, id, mode);
  }
  if (mode == NcDb::kForWrite) {
    auto* made = new NcDbDictionary();
    es = root->setAt(L"ACAD_MLINESTYLE", made, id);
    if (es == Nc::eOk) dict = made;
    else delete made;
  }
  root->close();
  return es;
}

// ---- Style ----

void NcDbMlineStyle::initMlineStyle() {
  m_elements = {Element{0.5, 256, L"BYLAYER"}, Element{-0.5, 256, L"BYLAYER"}};
}
Nc::ErrorStatus NcDbMlineStyle::setName(const wchar_t* name) {
  KV_WRITE_CHECK();
  if (!name || !*name) return Nc::eInvalidInput;
  m_name = name;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMlineStyle::setDescription(const wchar_t* text) {
  KV_WRITE_CHECK();
  m_description = text ? text : L"";
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMlineStyle::addElement(double offset, std::int16_t colorIndex, const wchar_t* linetype) {
  KV_WRITE_CHECK();
  m_elements.push_back(Element{offset, colorIndex, linetype && *linetype ? linetype : L"BYLAYER"});
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMlineStyle::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeString(m_name);
  f->writeString(m_description);
  f->writeInt16(m_flags);
  f->writeInt16(m_fillColor);
  f->writeDouble(m_startAngle);
  f->writeDouble(m_endAngle);
  f->writeUInt32(static_cast<std::uint32_t>(m_elements.size()));
  for (const Element& e : m_elements) {
    f->writeDouble(e.offset);
    f->writeInt16(e.colorIndex);
    f->writeString(e.linetype);
  }
  return f->filerStatus();
}
Nc::ErrorStatus NcDbMlineStyle::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  f->readString(m_name);
  f->readString(m_description);
  f->readInt16(&m_flags);
  f->readInt16(&m_fillColor);
  f->readDouble(&m_startAngle);
  f->readDouble(&m_endAngle);
  std::uint32_t n = 0;
  f->readUInt32(&n);
  std::vector<Element> elements;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    Element e;
    f->readDouble(&e.offset);
    f->readInt16(&e.colorIndex);
    f->readString(e.linetype);
    elements.push_back(e);
  }
  if (f->filerStatus() == Nc::eOk) m_elements = elements;
  return f->filerStatus();
}
Nc::ErrorStatus NcDbMlineStyle::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  f->writeString(100, L"AcDbMlineStyle");
  f->writeString(2, m_name);
  f->writeInt16(70, m_flags);
  f->writeString(3, m_description);
  f->writeInt16(62, m_fillColor);
  f->writeDouble(51, m_startAngle);
  f->writeDouble(52, m_endAngle);
  f->writeInt16(71, static_cast<std::int16_t>(m_elements.size()));
  for (const Element& e : m_elements) {
    f->writeDouble(49, e.offset);
    f->writeInt16(62, e.colorIndex);
    f->writeString(6, e.linetype);
  }
  return f->filerStatus();
}
Nc::ErrorStatus NcDbMlineStyle::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbMlineStyle")) return f->filerStatus();
  m_elements.clear();
  bool inElements = false;  // group 62 is the fill colour before 71, an element's colour after it
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 2: m_name = rb.resval.rstring; break;
      case 3: m_description = rb.resval.rstring; break;
      case 70: m_flags = rb.resval.rint; break;
      case 51: m_startAngle = rb.resval.rreal; break;
      case 52: m_endAngle = rb.resval.rreal; break;
      case 71: inElements = true; break;
      case 49: m_elements.push_back(Element{rb.resval.rreal, 256, L"BYLAYER"}); break;
      case 62:
        if (!inElements) m_fillColor = rb.resval.rint;
        else if (!m_elements.empty()) m_elements.back().colorIndex = rb.resval.rint;
        break;
      case 6: if (!m_elements.empty()) m_elements.back().linetype = rb.resval.rstring; break;
      default: break;
    }
  });
}

// ---- Multiline ----

Nc::ErrorStatus NcDbMline::setStyle(const NcDbObjectId& style) {
  KV_WRITE_CHECK();
  auto* s = NcDbMlineStyle::cast(NcDbObjectAccess::peek(style));
  if (!s || (database() && style.database() != database())) return Nc::eInvalidInput;
  m_style = style;
  m_styleName = s->name();
  updateDirections();  // one list of parameters for each of the style's elements
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMline::setScale(double scale) {
  KV_WRITE_CHECK();
  if (!(scale != 0) || !std::isfinite(scale)) return Nc::eInvalidInput;
  m_scale = scale;
  updateDirections();
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMline::setJustification(Mline::MlineJustification j) {
  KV_WRITE_CHECK();
  m_justification = j;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMline::setClosedMline(bool closed) {
  KV_WRITE_CHECK();
  m_flags = static_cast<std::int16_t>(closed ? (m_flags | 2) : (m_flags & ~2));
  updateDirections();
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMline::appendSeg(const NcGePoint3d& pt) {
  KV_WRITE_CHECK();
  if (!m_verts.empty() && m_verts.back().pt.isEqualTo(pt)) return Nc::eInvalidInput;
  Vertex v;
  v.pt = pt;
  m_verts.push_back(v);
  updateDirections();
  return Nc::eOk;
}
NcGePoint3d NcDbMline::vertexAt(int index) const {
  if (index < 0 || index >= numVertices()) return NcGePoint3d();
  return m_verts[static_cast<std::size_t>(index)].pt;
}
int NcDbMline::styleElementCount() const {
  auto* s = NcDbMlineStyle::cast(NcDbObjectAccess::peek(m_style));
  return s ? s->numElements() : 2;
}

// Whether each vertex holds a direction, a miter and one list of line parameters for each element of the
// style, as other programs require (a style of no element gives nothing to regenerate from).
bool NcDbMline::geometryAgrees() const {
  const auto elements = static_cast<std::size_t>(styleElementCount());
  return elements == 0 || std::all_of(m_verts.begin(), m_verts.end(), [&](const Vertex& v) {
           return v.lineParams.size() == elements && v.dir.length() > 1e-12 && v.miter.length() > 1e-12;
         });
}

// Each vertex's segment direction, the miter (the bisector of the corner) and each element's distance
// along the miter; straight segments only, no dashes, no fill. A lone vertex keeps its direction (the X axis
// when it has none).
void NcDbMline::updateDirections() {
  const std::size_t n = m_verts.size();
  if (n == 0) return;
  const bool closed = closedMline();
  auto dirOf = [&](std::size_t i) {  // of the segment from vertex i
    if (n == 1) return m_verts[0].dir.length() > 1e-12 ? m_verts[0].dir.normal() : NcGeVector3d(1, 0, 0);
    std::size_t j = i + 1 < n ? i + 1 : 0;
    return (m_verts[j].pt - m_verts[i].pt).normal();
  };
  std::vector<double> offsets;
  if (auto* s = NcDbMlineStyle::cast(NcDbObjectAccess::peek(m_style)))
    for (const auto& e : s->elements()) offsets.push_back(e.offset);
  else
    offsets = {0.5, -0.5};
  for (std::size_t i = 0; i < n; ++i) {
    Vertex& v = m_verts[i];
    NcGeVector3d out = (i + 1 < n || closed) ? dirOf(i) : dirOf(i - 1);
    NcGeVector3d in = (i > 0) ? dirOf(i - 1) : (closed ? dirOf(n - 1) : out);
    v.dir = out;
    NcGeVector3d perpIn = m_normal.crossProduct(in).normal(), perpOut = m_normal.crossProduct(out).normal();
    NcGeVector3d miter = (perpIn + perpOut).normal();
    if (miter.length() == 0) miter = perpOut;
    double cosHalf = miter.x * perpOut.x + miter.y * perpOut.y + miter.z * perpOut.z;
    double stretch = cosHalf > 1e-9 ? 1 / cosHalf : 1;
    v.miter = miter;
    v.lineParams.clear();
    v.fillParams.clear();
    for (double off : offsets) {
      v.lineParams.push_back({off * m_scale * stretch, 0.0});
      v.fillParams.emplace_back();
    }
  }
}

Nc::ErrorStatus NcDbMline::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  if (m_verts.empty()) return Nc::eNotApplicable;
  for (const Vertex& v : m_verts)
    for (const auto& p : v.lineParams)
      ext.addPoint(v.pt + v.miter * (p.empty() ? 0 : p[0]));
  if (m_verts.front().lineParams.empty())
    for (const Vertex& v : m_verts) ext.addPoint(v.pt);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMline::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  for (Vertex& v : m_verts) v.pt = m * v.pt;
  m_normal = (m * m_normal).normal();
  m_scale *= m.scale();
  updateDirections();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMline::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writeHardPointerId(m_style);
  f->writeString(m_styleName);
  f->writeDouble(m_scale);
  f->writeInt16(static_cast<std::int16_t>(m_justification));
  f->writeInt16(m_flags);
  f->writeVector3d(m_normal);
  f->writeUInt32(static_cast<std::uint32_t>(m_verts.size()));
  auto writeLists = [&](const std::vector<std::vector<double>>& lists) {
    f->writeUInt32(static_cast<std::uint32_t>(lists.size()));
    for (const auto& l : lists) {
      f->writeUInt32(static_cast<std::uint32_t>(l.size()));
      for (double d : l) f->writeDouble(d);
    }
  };
  for (const Vertex& v : m_verts) {
    f->writePoint3d(v.pt);
    f->writeVector3d(v.dir);
    f->writeVector3d(v.miter);
    writeLists(v.lineParams);
    writeLists(v.fillParams);
  }
  return f->filerStatus();
}
Nc::ErrorStatus NcDbMline::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  NcDbHardPointerId style;
  f->readHardPointerId(&style);
  m_style = style;
  f->readString(m_styleName);
  f->readDouble(&m_scale);
  std::int16_t just = 0;
  f->readInt16(&just);
  m_justification = nrx::enumOf(just, Mline::kTop, Mline::kBottom, Mline::kTop);
  f->readInt16(&m_flags);
  f->readVector3d(&m_normal);
  std::uint32_t n = 0;
  f->readUInt32(&n);
  auto readLists = [&](std::vector<std::vector<double>>& lists) {
    std::uint32_t count = 0;
    f->readUInt32(&count);
    lists.clear();
    for (std::uint32_t i = 0; i < count && f->filerStatus() == Nc::eOk; ++i) {
      std::uint32_t k = 0;
      f->readUInt32(&k);
      std::vector<double> l;
      for (std::uint32_t j = 0; j < k && f->filerStatus() == Nc::eOk; ++j) {
        double d = 0;
        f->readDouble(&d);
        l.push_back(d);
      }
      lists.push_back(l);
    }
  };
  std::vector<Vertex> verts;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    Vertex v;
    f->readPoint3d(&v.pt);
    f->readVector3d(&v.dir);
    f->readVector3d(&v.miter);
    readLists(v.lineParams);
    readLists(v.fillParams);
    verts.push_back(v);
  }
  if (f->filerStatus() == Nc::eOk) m_verts = verts;
  return f->filerStatus();
}
Nc::ErrorStatus NcDbMline::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbMline");
  auto* style = NcDbMlineStyle::cast(NcDbObjectAccess::peek(m_style));
  f->writeString(2, style ? std::wstring(style->name()) : m_styleName);
  if (style) f->writeObjectId(340, m_style);
  f->writeDouble(40, m_scale);
  f->writeInt16(70, static_cast<std::int16_t>(m_justification));
  f->writeInt16(71, static_cast<std::int16_t>(m_verts.empty() ? (m_flags & ~1) : (m_flags | 1)));
  f->writeInt16(72, static_cast<std::int16_t>(m_verts.size()));
  f->writeInt16(73, static_cast<std::int16_t>(m_verts.empty() ? styleElementCount() : m_verts.front().lineParams.size()));
  f->writePoint3d(10, m_verts.empty() ? NcGePoint3d() : m_verts.front().pt);
  f->writeVector3d(210, m_normal);
  for (const Vertex& v : m_verts) {
    f->writePoint3d(11, v.pt);
    f->writeVector3d(12, v.dir);
    f->writeVector3d(13, v.miter);
    for (std::size_t e = 0; e < v.lineParams.size(); ++e) {
      f->writeInt16(74, static_cast<std::int16_t>(v.lineParams[e].size()));
      for (double d : v.lineParams[e]) f->writeDouble(41, d);
      const std::vector<double> none;
      const auto& fill = e < v.fillParams.size() ? v.fillParams[e] : none;
      f->writeInt16(75, static_cast<std::int16_t>(fill.size()));
      for (double d : fill) f->writeDouble(42, d);
    }
  }
  return f->filerStatus();
}
Nc::ErrorStatus NcDbMline::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbMline")) return f->filerStatus();
  m_verts.clear();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 2: m_styleName = rb.resval.rstring; break;
      case 340: m_style = nrx::asObjectId(rb); break;
      case 40: m_scale = rb.resval.rreal; break;
      case 70: m_justification = nrx::enumOf(rb.resval.rint, Mline::kTop, Mline::kBottom, Mline::kTop); break;
      case 71: m_flags = rb.resval.rint; break;
      case 11: m_verts.emplace_back(); m_verts.back().pt = nrx::asPoint(rb); break;
      case 12: if (!m_verts.empty()) m_verts.back().dir = nrx::asVector(rb); break;
      case 13: if (!m_verts.empty()) m_verts.back().miter = nrx::asVector(rb); break;
      case 74: if (!m_verts.empty()) m_verts.back().lineParams.emplace_back(); break;
      case 41:
        if (!m_verts.empty() && !m_verts.back().lineParams.empty()) m_verts.back().lineParams.back().push_back(rb.resval.rreal);
        break;
      case 75: if (!m_verts.empty()) m_verts.back().fillParams.emplace_back(); break;
      case 42:
        if (!m_verts.empty() && !m_verts.back().fillParams.empty()) m_verts.back().fillParams.back().push_back(rb.resval.rreal);
        break;
      default: break;
    }
  });
}
