#include "platform/nrx/NcDbMLeader.h"

#include <algorithm>
#include <cmath>

#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbMLeader, NcDbEntity, L"AcDbMLeader", L"MULTILEADER")

namespace {

// Colours as the multileader files them: by block, and the window's background.
constexpr std::int32_t kByBlock = -1056964608, kWindowBackground = -939524096;
// The pitch of text lines at line spacing 1, in text heights.
constexpr double kLinePitch = 5.0 / 3.0;

// The width factor a leading width-change code gives the text (1 without one).
double LeadingWidthFactor(const std::wstring& contents) {
  if (contents.rfind(L"\\W", 0) != 0) return 1.0;
  const double f = std::wcstod(contents.c_str() + 2, nullptr);
  return f > 0 ? f : 1.0;
}

std::vector<std::wstring> Paragraphs(const std::wstring& text) {
  std::vector<std::wstring> out(1);
  for (wchar_t c : text) {
    if (c == L'\n') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace

NcDbMLeader::Line* NcDbMLeader::line(int leaderLineIndex) {
  for (Leader& l : m_leaders)
    for (Line& ln : l.lines)
      if (ln.index == leaderLineIndex) return &ln;
  return nullptr;
}

const NcDbMLeader::Line* NcDbMLeader::line(int leaderLineIndex) const {
  return const_cast<NcDbMLeader*>(this)->line(leaderLineIndex);
}

Nc::ErrorStatus NcDbMLeader::addLeader(int& leaderIndex) {
  KV_WRITE_CHECK();
  leaderIndex = m_leaders.empty() ? 0 : m_leaders.back().index + 1;
  m_leaders.push_back({leaderIndex, {}, {}, {1, 0, 0}});
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::addLeaderLine(int leaderIndex, int& leaderLineIndex) {
  KV_WRITE_CHECK();
  for (Leader& l : m_leaders) {
    if (l.index != leaderIndex) continue;
    leaderLineIndex = m_nextLineIndex++;
    l.lines.push_back({leaderLineIndex, {}, kByBlock});
    return Nc::eOk;
  }
  return Nc::eInvalidIndex;
}

Nc::ErrorStatus NcDbMLeader::addLeaderLine(const NcGePoint3d& point, int& leaderLineIndex) {
  int leader = 0;
  if (Nc::ErrorStatus es = addLeader(leader); es != Nc::eOk) return es;
  addLeaderLine(leader, leaderLineIndex);
  return addLastVertex(leaderLineIndex, point);
}

int NcDbMLeader::numLeaderLines() const {
  int n = 0;
  for (const Leader& l : m_leaders) n += static_cast<int>(l.lines.size());
  return n;
}

void NcDbMLeader::getLeaderIndexes(std::vector<int>& indexes) const {
  indexes.clear();
  for (const Leader& l : m_leaders) indexes.push_back(l.index);
}

void NcDbMLeader::getLeaderLineIndexes(std::vector<int>& indexes) const {
  indexes.clear();
  for (const Leader& l : m_leaders)
    for (const Line& ln : l.lines) indexes.push_back(ln.index);
  std::sort(indexes.begin(), indexes.end());
}

Nc::ErrorStatus NcDbMLeader::removeLeaderLine(int leaderLineIndex) {
  KV_WRITE_CHECK();
  for (Leader& l : m_leaders)
    for (auto it = l.lines.begin(); it != l.lines.end(); ++it)
      if (it->index == leaderLineIndex) {
        l.lines.erase(it);
        placeText();
        return Nc::eOk;
      }
  return Nc::eInvalidIndex;
}

Nc::ErrorStatus NcDbMLeader::numVertices(int leaderLineIndex, int& num) const {
  const Line* ln = line(leaderLineIndex);
  if (!ln) return Nc::eInvalidIndex;
  num = static_cast<int>(ln->vertices.size());
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::getVertex(int leaderLineIndex, int index, NcGePoint3d& point) const {
  const Line* ln = line(leaderLineIndex);
  if (!ln || index < 0 || index >= static_cast<int>(ln->vertices.size())) return Nc::eInvalidIndex;
  point = ln->vertices[static_cast<std::size_t>(index)];
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::setVertex(int leaderLineIndex, int index, const NcGePoint3d& point) {
  KV_WRITE_CHECK();
  Line* ln = line(leaderLineIndex);
  if (!ln || index < 0 || index >= static_cast<int>(ln->vertices.size())) return Nc::eInvalidIndex;
  ln->vertices[static_cast<std::size_t>(index)] = point;
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::addFirstVertex(int leaderLineIndex, const NcGePoint3d& point) {
  KV_WRITE_CHECK();
  Line* ln = line(leaderLineIndex);
  if (!ln) return Nc::eInvalidIndex;
  ln->vertices.insert(ln->vertices.begin(), point);
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::addLastVertex(int leaderLineIndex, const NcGePoint3d& point) {
  KV_WRITE_CHECK();
  Line* ln = line(leaderLineIndex);
  if (!ln) return Nc::eInvalidIndex;
  ln->vertices.push_back(point);
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::removeFirstVertex(int leaderLineIndex) {
  KV_WRITE_CHECK();
  Line* ln = line(leaderLineIndex);
  if (!ln) return Nc::eInvalidIndex;
  if (ln->vertices.size() < 2) return Nc::eInvalidInput;
  ln->vertices.erase(ln->vertices.begin());
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::removeLastVertex(int leaderLineIndex) {
  KV_WRITE_CHECK();
  Line* ln = line(leaderLineIndex);
  if (!ln) return Nc::eInvalidIndex;
  if (ln->vertices.size() < 2) return Nc::eInvalidInput;
  ln->vertices.pop_back();
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::getFirstVertex(int leaderLineIndex, NcGePoint3d& point) const {
  return getVertex(leaderLineIndex, 0, point);
}

Nc::ErrorStatus NcDbMLeader::setFirstVertex(int leaderLineIndex, const NcGePoint3d& point) {
  return setVertex(leaderLineIndex, 0, point);
}

Nc::ErrorStatus NcDbMLeader::getLastVertex(int leaderLineIndex, NcGePoint3d& point) const {
  const Line* ln = line(leaderLineIndex);
  if (!ln || ln->vertices.empty()) return Nc::eInvalidIndex;
  point = ln->vertices.back();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::setLastVertex(int leaderLineIndex, const NcGePoint3d& point) {
  const Line* ln = line(leaderLineIndex);
  if (!ln || ln->vertices.empty()) return Nc::eInvalidIndex;
  return setVertex(leaderLineIndex, static_cast<int>(ln->vertices.size()) - 1, point);
}

Nc::ErrorStatus NcDbMLeader::setContentType(NcDbMLeaderStyle::ContentType type) {
  KV_WRITE_CHECK();
  m_contentType = type;
  return Nc::eOk;
}

NcDbMText* NcDbMLeader::mtext() const {
  if (m_contentType != NcDbMLeaderStyle::kMTextContent) return nullptr;
  auto* m = new NcDbMText();
  m->setContents(m_text.contents.c_str());
  m->setLocation(m_text.location);
  if (m_text.height > 0) m->setTextHeight(m_text.height);
  m->setWidth(m_text.width);
  m->setRotation(std::atan2(m_text.direction.y, m_text.direction.x));
  m->setAttachment(static_cast<NcDbMText::AttachmentPoint>(m_text.attachment));
  if (!m_text.style.isNull()) m->setTextStyle(m_text.style);
  return m;
}

Nc::ErrorStatus NcDbMLeader::setMText(const NcDbMText* m) {
  KV_WRITE_CHECK();
  if (!m) return Nc::eNullObjectPointer;
  m_text.contents = m->contents();
  if (m->textHeight() > 0) m_text.height = m->textHeight();
  m_text.width = m->width();
  m_text.direction = m->direction();
  if (!m->textStyle().isNull()) m_text.style = m->textStyle();
  m_contentType = NcDbMLeaderStyle::kMTextContent;
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::setTextLineSpacingFactor(double factor) {
  KV_WRITE_CHECK();
  if (!(factor >= 0.25 && factor <= 4.0)) return Nc::eInvalidInput;
  m_text.lineSpacing = factor;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::setDoglegLength(double length) {
  KV_WRITE_CHECK();
  if (!(length >= 0)) return Nc::eInvalidInput;
  m_doglegLength = length;
  placeText();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::setArrowSize(double size) {
  KV_WRITE_CHECK();
  if (!(size >= 0)) return Nc::eInvalidInput;
  m_arrowSize = size;
  return Nc::eOk;
}

void NcDbMLeader::placeText() {
  if (m_leaders.empty()) return;
  Leader& first = m_leaders.front();
  for (Leader& l : m_leaders) {
    if (l.lines.empty() || l.lines.front().vertices.empty()) continue;
    const std::vector<NcGePoint3d>& v = l.lines.front().vertices;
    l.landing = v.back();
    const double dx = v.size() >= 2 ? v.back().x - v[v.size() - 2].x : 1.0;
    l.dogleg = {dx < 0 ? -1.0 : 1.0, 0, 0};
  }
  const bool left = first.dogleg.x < 0;
  m_text.location = first.landing + first.dogleg * (m_doglegLength + m_landingGap);
  // Middle of the first line, on the side away from the leader.
  m_text.attachment = left ? NcDbMText::kMiddleRight : NcDbMText::kMiddleLeft;
}

bool NcDbMLeader::worldDraw(NcGiWorldDraw* wd) {
  for (const Leader& l : m_leaders) {
    for (const Line& ln : l.lines) {
      if (ln.vertices.empty()) continue;
      wd->geometry().polyline(static_cast<unsigned>(ln.vertices.size()), ln.vertices.data());
      if (ln.vertices.size() >= 2) ncgiDrawArrow(wd, ln.vertices[0], ln.vertices[1], m_arrowSize);
    }
    if (m_doglegLength > 0) {
      const NcGePoint3d dog[2] = {l.landing, l.landing + l.dogleg * m_doglegLength};
      wd->geometry().polyline(2, dog);
    }
  }
  if (m_contentType != NcDbMLeaderStyle::kMTextContent || m_text.contents.empty()) return true;
  NcDbMText plain;
  plain.setContents(m_text.contents.c_str());
  NcGiTextStyle style;
  style.setTextSize(m_text.height);
  style.setXScale(LeadingWidthFactor(m_text.contents));
  const bool right = m_text.attachment % 3 == 0;
  style.setAlignment(right ? 2 : 0, 2);
  const NcGeVector3d dir = m_text.direction.length() > 0 ? m_text.direction.normal() : NcGeVector3d(1, 0, 0);
  const NcGeVector3d down(dir.y, -dir.x, 0);
  const double pitch = m_text.height * kLinePitch * m_text.lineSpacing;
  double offset = 0;
  for (const std::wstring& text : Paragraphs(plain.text())) {
    wd->geometry().text(m_text.location + down * offset, {0, 0, 1}, dir, text.c_str(), -1, true, style);
    offset += pitch;
  }
  return true;
}

Nc::ErrorStatus NcDbMLeader::getGeomExtents(NcDbExtents& ext) const {
  bool any = false;
  auto add = [&](const NcGePoint3d& p) {
    if (!any) ext.set(p, p), any = true;
    else ext.addPoint(p);
  };
  for (const Leader& l : m_leaders) {
    for (const Line& ln : l.lines)
      for (const NcGePoint3d& p : ln.vertices) add(p);
    if (!l.lines.empty()) add(l.landing + l.dogleg * m_doglegLength);
  }
  if (m_contentType == NcDbMLeaderStyle::kMTextContent && !m_text.contents.empty()) {
    NcDbMText plain;
    plain.setContents(m_text.contents.c_str());
    const std::vector<std::wstring> lines = Paragraphs(plain.text());
    std::size_t longest = 0;
    for (const std::wstring& s : lines) longest = std::max(longest, s.size());
    const double h = m_text.height, w = static_cast<double>(longest) * kNcGiCharWidth * h *
                                            LeadingWidthFactor(m_text.contents);
    const double depth = h / 2 + static_cast<double>(lines.size() - 1) * h * kLinePitch * m_text.lineSpacing;
    const bool right = m_text.attachment % 3 == 0;
    const NcGePoint3d& at = m_text.location;
    add({right ? at.x - w : at.x, at.y + h / 2, at.z});
    add({right ? at.x : at.x + w, at.y - depth, at.z});
  }
  return any ? Nc::eOk : Nc::eDegenerateGeometry;
}

Nc::ErrorStatus NcDbMLeader::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  const double s = m.scale();
  for (Leader& l : m_leaders) {
    for (Line& ln : l.lines)
      for (NcGePoint3d& p : ln.vertices) p = m * p;
    l.landing = m * l.landing;
    l.dogleg = (m * l.dogleg).normal();
  }
  m_text.location = m * m_text.location;
  if (m_text.direction.length() > 0) m_text.direction = (m * m_text.direction).normal();
  m_text.height *= s;
  m_text.width *= s;
  m_doglegLength *= s;
  m_arrowSize *= s;
  m_landingGap *= s;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  for (const Leader& l : m_leaders)
    for (const Line& ln : l.lines) points.insert(points.end(), ln.vertices.begin(), ln.vertices.end());
  points.push_back(m_text.location);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  KV_WRITE_CHECK();
  bool vertexMoved = false, textMoved = false;
  for (int index : indices) {
    int k = 0;
    bool found = false;
    for (Leader& l : m_leaders)
      for (Line& ln : l.lines)
        for (NcGePoint3d& p : ln.vertices)
          if (!found && k++ == index) p = p + offset, found = vertexMoved = true;
    if (!found && index == k) textMoved = true;
  }
  if (vertexMoved) placeText();
  if (textMoved && !vertexMoved) m_text.location = m_text.location + offset;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbMLeader::getGripPoints(std::vector<NcGePoint3d>& points) const { return getStretchPoints(points); }

Nc::ErrorStatus NcDbMLeader::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return moveStretchPointsAt(indices, offset);
}

// ---- Filing ----

Nc::ErrorStatus NcDbMLeader::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writeInt32(static_cast<std::int32_t>(m_leaders.size()));
  for (const Leader& l : m_leaders) {
    f->writeInt32(l.index);
    f->writePoint3d(l.landing);
    f->writeVector3d(l.dogleg);
    f->writeInt32(static_cast<std::int32_t>(l.lines.size()));
    for (const Line& ln : l.lines) {
      f->writeInt32(ln.index);
      f->writeInt32(ln.color);
      f->writeInt32(static_cast<std::int32_t>(ln.vertices.size()));
      for (const NcGePoint3d& p : ln.vertices) f->writePoint3d(p);
    }
  }
  f->writeInt32(m_nextLineIndex);
  f->writeInt16(static_cast<std::int16_t>(m_contentType));
  f->writeString(m_text.contents);
  f->writePoint3d(m_text.location);
  f->writeVector3d(m_text.direction);
  f->writeDouble(m_text.height);
  f->writeDouble(m_text.width);
  f->writeDouble(m_text.lineSpacing);
  f->writeInt16(m_text.attachment);
  f->writeHardPointerId(m_text.style);
  f->writeDouble(m_doglegLength);
  f->writeDouble(m_arrowSize);
  f->writeDouble(m_landingGap);
  f->writeDouble(m_scale);
  return f->writeHardPointerId(m_leaderStyle);
}

Nc::ErrorStatus NcDbMLeader::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::int32_t leaders = 0;
  f->readInt32(&leaders);
  m_leaders.clear();
  for (std::int32_t i = 0; i < leaders && f->filerStatus() == Nc::eOk; ++i) {
    Leader l;
    std::int32_t lines = 0;
    f->readInt32(&l.index);
    f->readPoint3d(&l.landing);
    f->readVector3d(&l.dogleg);
    f->readInt32(&lines);
    for (std::int32_t j = 0; j < lines && f->filerStatus() == Nc::eOk; ++j) {
      Line ln;
      std::int32_t n = 0;
      f->readInt32(&ln.index);
      f->readInt32(&ln.color);
      f->readInt32(&n);
      for (std::int32_t k = 0; k < n && f->filerStatus() == Nc::eOk; ++k) {
        NcGePoint3d p;
        f->readPoint3d(&p);
        ln.vertices.push_back(p);
      }
      l.lines.push_back(std::move(ln));
    }
    m_leaders.push_back(std::move(l));
  }
  f->readInt32(&m_nextLineIndex);
  std::int16_t type = 0;
  f->readInt16(&type);
  m_contentType = static_cast<NcDbMLeaderStyle::ContentType>(std::clamp<std::int16_t>(type, 0, 3));
  f->readString(m_text.contents);
  f->readPoint3d(&m_text.location);
  f->readVector3d(&m_text.direction);
  f->readDouble(&m_text.height);
  f->readDouble(&m_text.width);
  f->readDouble(&m_text.lineSpacing);
  f->readInt16(&m_text.attachment);
  NcDbHardPointerId style, leaderStyle;
  f->readHardPointerId(&style);
  m_text.style = style;
  f->readDouble(&m_doglegLength);
  f->readDouble(&m_arrowSize);
  f->readDouble(&m_landingGap);
  f->readDouble(&m_scale);
  f->readHardPointerId(&leaderStyle);
  m_leaderStyle = leaderStyle;
  return f->filerStatus();
}

Nc::ErrorStatus NcDbMLeader::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  NcDbDatabase* db = database();
  const NcDbObjectId style = !m_text.style.isNull() ? m_text.style : db ? db->textstyle() : NcDbObjectId();
  const bool text = m_contentType == NcDbMLeaderStyle::kMTextContent;
  f->writeString(100, L"AcDbMLeader");
  f->writeInt16(270, 2);
  f->writeString(300, L"CONTEXT_DATA{");
  f->writeDouble(40, m_scale);
  f->writePoint3d(10, m_text.location);
  f->writeDouble(41, m_text.height);
  f->writeDouble(140, m_arrowSize);
  f->writeDouble(145, m_landingGap);
  f->writeInt16(174, 1);
  f->writeInt16(175, 1);
  f->writeInt16(176, 0);
  f->writeInt16(177, 0);
  f->writeBool(290, text);
  if (text) {
    f->writeString(304, m_text.contents);
    f->writeVector3d(11, NcGeVector3d(0, 0, 1));
    f->writeObjectId(340, style);
    f->writePoint3d(12, m_text.location);
    f->writeVector3d(13, m_text.direction);
    f->writeDouble(42, std::atan2(m_text.direction.y, m_text.direction.x));
    f->writeDouble(43, m_text.width);
    f->writeDouble(44, 0.0);
    f->writeDouble(45, m_text.lineSpacing);
    f->writeInt16(170, 1);
    f->writeInt32(90, kByBlock);
    f->writeInt16(171, m_text.attachment % 3 == 0 ? 3 : 1);
    f->writeInt16(172, 1);
    f->writeInt32(91, kWindowBackground);
    f->writeDouble(141, 1.5);
    f->writeInt32(92, 0);
    f->writeBool(291, false);
    f->writeBool(292, false);
    f->writeInt16(173, 0);
    f->writeBool(293, false);
    f->writeDouble(142, 0.0);
    f->writeDouble(143, 0.0);
    f->writeBool(294, false);
    f->writeBool(295, true);
  }
  f->writeBool(296, false);
  const NcGePoint3d origin = m_leaders.empty() ? m_text.location : m_leaders.front().landing;
  f->writePoint3d(110, origin);
  f->writeVector3d(111, NcGeVector3d(1, 0, 0));
  f->writeVector3d(112, NcGeVector3d(0, 1, 0));
  f->writeBool(297, false);
  for (const Leader& l : m_leaders) {
    f->writeString(302, L"LEADER{");
    f->writeBool(290, true);
    f->writeBool(291, true);
    f->writePoint3d(10, l.landing);
    f->writeVector3d(11, l.dogleg);
    f->writeInt32(90, l.index);
    f->writeDouble(40, m_doglegLength);
    for (const Line& ln : l.lines) {
      f->writeString(304, L"LEADER_LINE{");
      // The landing point closes the line: it is the cluster's, not a vertex of the line.
      for (std::size_t k = 0; k + 1 < ln.vertices.size(); ++k) f->writePoint3d(10, ln.vertices[k]);
      f->writeInt32(91, ln.index);
      f->writeInt32(92, ln.color);
      f->writeString(305, L"}");
    }
    f->writeInt16(271, 0);
    f->writeString(303, L"}");
  }
  f->writeInt16(272, 9);
  f->writeInt16(273, 9);
  f->writeString(301, L"}");
  if (!m_leaderStyle.isNull()) f->writeObjectId(340, m_leaderStyle);
  // Overridden: leader type, dogleg length, arrow size, content type, text style.
  f->writeInt32(90, (1 << 0) | (1 << 7) | (1 << 9) | (1 << 10) | (1 << 11));
  f->writeInt16(170, 1);
  f->writeInt32(91, kByBlock);
  f->writeInt16(171, -2);
  f->writeBool(290, true);
  f->writeBool(291, true);
  f->writeDouble(41, m_doglegLength);
  f->writeDouble(42, m_arrowSize);
  f->writeInt16(172, static_cast<std::int16_t>(m_contentType));
  f->writeObjectId(343, style);
  f->writeInt16(173, 1);
  f->writeInt16(95, 1);
  f->writeInt16(174, 1);
  f->writeInt16(175, 2);
  f->writeInt32(92, kByBlock);
  f->writeBool(292, false);
  f->writeInt32(93, kByBlock);
  f->writePoint3d(10, NcGePoint3d(1, 1, 1));
  f->writeDouble(43, 0.0);
  f->writeInt16(176, 0);
  f->writeBool(293, false);
  f->writeBool(294, false);
  f->writeInt16(178, 0);
  f->writeInt16(179, 1);
  f->writeDouble(45, 1.0);
  f->writeInt16(271, 0);
  f->writeInt16(272, 9);
  f->writeInt16(273, 9);
  f->writeBool(295, false);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbMLeader::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbMLeader")) return f->filerStatus();
  enum { kHead, kContext, kInText, kBlock, kLeader, kLine, kTail } at = kHead;
  m_leaders.clear();
  m_nextLineIndex = 0;
  m_contentType = NcDbMLeaderStyle::kNoneContent;
  m_text = Text();
  bool haveDirection = false;
  double rotation = 0;
  std::vector<NcGePoint3d> lineVertices;
  Line pending;
  auto text = [](const resbuf& rb) { return std::wstring(rb.resval.rstring ? rb.resval.rstring : L""); };
  Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
    const int c = rb.restype;
    if (at == kHead) {
      if (c == 300 && text(rb) == L"CONTEXT_DATA{") at = kContext;
      return;
    }
    if (at == kLine) {
      if (c == 10) pending.vertices.push_back(nrx::asPoint(rb));
      else if (c == 91) pending.index = rb.resval.rlong;
      else if (c == 92) pending.color = rb.resval.rlong;
      else if (c == 305) {
        m_leaders.back().lines.push_back(pending);
        m_nextLineIndex = std::max(m_nextLineIndex, pending.index + 1);
        at = kLeader;
      }
      return;
    }
    if (at == kLeader) {
      Leader& l = m_leaders.back();
      if (c == 10) l.landing = nrx::asPoint(rb);
      else if (c == 11) l.dogleg = nrx::asVector(rb);
      else if (c == 90) l.index = rb.resval.rlong;
      else if (c == 40) m_doglegLength = rb.resval.rreal;
      else if (c == 304 && text(rb) == L"LEADER_LINE{") pending = Line(), at = kLine;
      else if (c == 303) {
        // Each line ends at its cluster's landing point.
        for (Line& ln : l.lines) ln.vertices.push_back(l.landing);
        at = kContext;
      }
      return;
    }
    if (at == kInText) {
      switch (c) {
        case 304: m_text.contents = text(rb); return;
        case 340: m_text.style = nrx::asObjectId(rb); return;
        case 12: m_text.location = nrx::asPoint(rb); return;
        case 13: m_text.direction = nrx::asVector(rb), haveDirection = true; return;
        case 42: rotation = rb.resval.rreal; return;
        case 43: m_text.width = rb.resval.rreal; return;
        case 45: m_text.lineSpacing = rb.resval.rreal; return;
        case 171: m_text.attachment = rb.resval.rint == 3 ? NcDbMText::kMiddleRight : NcDbMText::kMiddleLeft; return;
        case 11: case 44: case 170: case 90: case 172: case 91: case 141: case 92: case 291: case 292:
        case 173: case 293: case 142: case 143: case 294: case 295: case 144: return;
        default: at = kContext; break;  // the text's groups end here
      }
    }
    if (at == kBlock) {
      if (c == 341 || c == 14 || c == 15 || c == 16 || c == 46 || c == 93 || c == 47) return;
      at = kContext;
    }
    if (at == kContext) {
      switch (c) {
        case 40: m_scale = rb.resval.rreal; break;
        case 41: m_text.height = rb.resval.rreal; break;
        case 140: m_arrowSize = rb.resval.rreal; break;
        case 145: m_landingGap = rb.resval.rreal; break;
        case 290:
          if (rb.resval.rint) at = kInText, m_contentType = NcDbMLeaderStyle::kMTextContent;
          break;
        case 296:
          if (rb.resval.rint) at = kBlock, m_contentType = NcDbMLeaderStyle::kBlockContent;
          break;
        case 302:
          if (text(rb) == L"LEADER{") m_leaders.push_back({static_cast<int>(m_leaders.size()), {}, {}, {1, 0, 0}}), at = kLeader;
          break;
        case 301: at = kTail; break;
        default: break;
      }
      return;
    }
    // After the context: the style and the overrides.
    switch (c) {
      case 340: m_leaderStyle = nrx::asObjectId(rb); break;
      case 41: m_doglegLength = rb.resval.rreal; break;
      case 42: m_arrowSize = rb.resval.rreal; break;
      case 172:
        if (rb.resval.rint >= 0 && rb.resval.rint <= 3) m_contentType = static_cast<NcDbMLeaderStyle::ContentType>(rb.resval.rint);
        break;
      case 343:
        if (m_text.style.isNull()) m_text.style = nrx::asObjectId(rb);
        break;
      default: break;
    }
  });
  if (!haveDirection || m_text.direction.length() == 0) m_text.direction = {std::cos(rotation), std::sin(rotation), 0};
  m_text.direction = m_text.direction.normal();
  return es;
}
