/*
 * Turns a leader's vertices, text lines and settings into the segments and text pieces of its
 * picture, without touching the drawing itself. The lines are split into columns, each column is
 * measured by its wrapped pieces, and the pieces are then stacked upward from the last vertex.
 * Measuring and placing both wrap through WrapLeaderLine with the same limit, so the measured
 * widths fit the pieces placed. Block coordinates are worked out unturned and turned about the
 * last vertex as they are stored.
 */
#include "annotation/LeaderLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "annotation/ZT_Leader.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/TextStyles.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"

// Rounding up can leave fewer columns than asked for: 7 lines in 3 columns fall 3, 3, 1, but 5
// lines in 4 columns fall 2, 2, 1. No lines give no column.
void SplitTextColumns(const std::vector<std::wstring>& lines, int columnCount, std::vector<TextColumn*>& columns) {
  if (columnCount <= 0) columnCount = 1;
  const std::size_t perColumn =
      static_cast<std::size_t>(std::ceil(static_cast<double>(lines.size()) / static_cast<double>(columnCount)));
  TextColumn* column = nullptr;
  for (const std::wstring& line : lines) {
    if (!column || (column->lines.size() >= perColumn && static_cast<int>(columns.size()) < columnCount)) {
      column = new TextColumn;
      columns.push_back(column);
    }
    column->lines.push_back(line);
  }
}

// The limit's sign only tells the side of the shelf, so wrapping uses its magnitude.
std::vector<std::wstring> WrapLeaderLine(const std::wstring& line, int charLimit) {
  return kv::SplitStringPieces(line, std::abs(charLimit), L' ', 1);
}

namespace {

double ResolvedHeight(double height) { return height == 0 ? GetTextHeight() : height; }
double ResolvedWidthFactor(double widthFactor) { return widthFactor == 0 ? GetCurTextStyleWidth() : widthFactor; }

NcDbObjectId CurrentTextStyle() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? db->textstyle() : NcDbObjectId::kNull;
}

// The drawn width of a piece: a single-line text at the origin in the current style.
double PieceWidth(const std::wstring& piece, double height, double widthFactor) {
  NcDbText text(NcGePoint3d::kOrigin, piece.c_str(), CurrentTextStyle(), height, 0.0);
  text.setWidthFactor(widthFactor);
  NcDbExtents ext;
  // Without usable extents the piece counts as 0 wide and cannot widen its column.
  if (text.getGeomExtents(ext) != Nc::eOk || !ext.isValid()) return 0;
  return ext.maxPoint().x - ext.minPoint().x;
}

}  // namespace

// Width and maxChars only grow from what the records already hold, so new settings need freshly
// split columns.
void MeasureTextColumns(int charLimit, double height, double widthFactor, std::vector<TextColumn*>& columns) {
  const double h = ResolvedHeight(height), wf = ResolvedWidthFactor(widthFactor);
  for (TextColumn* column : columns) {
    for (const std::wstring& line : column->lines) {
      for (const std::wstring& piece : WrapLeaderLine(line, charLimit)) {
        if (piece.size() > column->maxChars) column->maxChars = static_cast<std::uint32_t>(piece.size());
        const double w = PieceWidth(piece, h, wf);
        if (w > column->width) column->width = w;
      }
    }
  }
}

void DeleteTextColumns(std::vector<TextColumn*>& columns) {
  for (TextColumn* c : columns) delete c;
  columns.clear();
}

double LeaderViewportTwist(const ZT_Leader& leader) {
  if (!leader.followViewportTwist) return 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || db->tilemode()) return 0;
  double twist = 0;
  if (!g_pfnCurViewportTwist || !g_pfnCurViewportTwist(twist)) return 0;
  // A twist above pi becomes the equal negative angle: 3pi/2 turns into -pi/2.
  if (twist > std::numbers::pi) twist -= 2 * std::numbers::pi;
  return twist;
}

void LayOutLeader(const ZT_Leader& leader, double twist, LeaderLayout& out) {
  out = LeaderLayout();
  const std::vector<NcGePoint3d>& v = leader.vertices;
  if (v.size() < 2) return;
  // The stored count is held between 2 and the vertices present: with 3 vertices, 0 gives 2 and 5
  // gives 3.
  const std::size_t count =
      std::min(v.size(), static_cast<std::size_t>(std::max<std::int16_t>(leader.vertexCount, 2)));
  const NcGePoint3d& v0 = v[0];
  const NcGePoint3d& vn = v[count - 1];
  const NcGePoint3d q = leader.capturePointValue();
  // The capture point mirrored in the first vertex, which is thus the middle of the capture mark.
  const NcGePoint3d m = v0 + (v0 - q);

  const double h = ResolvedHeight(leader.textHeight);
  const double wf = ResolvedWidthFactor(leader.widthFactor);
  // The clear space between rows: height 2 at spacing 1.5 gives a gap of 1 and a row step of 3.
  const double g = h * (leader.lineSpacing - 1);
  const int limit = leader.shelfCharLimit;
  const bool right = limit > 0;
  const NcGeVector3d xAxis = leader.xAxisValue();
  double theta = 0;
  if (xAxis.length() > 0) {
    double c = xAxis.x / xAxis.length();
    // acos yields 0 to pi only, so the sign comes from y; the clamp keeps rounding from pushing
    // the cosine out of range.
    theta = std::acos(std::clamp(c, -1.0, 1.0));
    if (!(xAxis.y > 0)) theta = -theta;
  }
  theta -= twist;
  out.height = h;
  out.widthFactor = wf;
  out.gap = g;
  out.angle = theta;
  out.direction = NcGeMatrix3d::rotation(-twist, NcGeVector3d::kZAxis) * xAxis;

  if (leader.captureMode == 0) {
    // Mode 0 folds the five points into one stroke from q to m; otherwise q and m are opposite
    // corners of a rectangle.
    out.captureOutline = {q, q, m, m, q};
  } else {
    out.captureOutline = {q, NcGePoint3d(m.x, q.y, q.z), m, NcGePoint3d(q.x, m.y, m.z), q};
  }
  const NcGePoint3d s = leader.captureMode == 0 ? v0 : q;
  out.leaderSegments.push_back({s, v[1]});
  for (std::size_t i = 0; i + 1 < count; ++i) out.leaderSegments.push_back({v[i], v[i + 1]});

  const std::vector<std::wstring>& lines = leader.textLinesValue();
  if (lines.empty()) return;

  const NcGeMatrix3d turn = NcGeMatrix3d::rotation(theta, NcGeVector3d::kZAxis, NcGePoint3d(vn.x, vn.y, 0));
  auto flat = [&](double x, double y) { return turn * NcGePoint3d(x, y, 0); };
  auto line = [&](double x0, double y0, double x1, double y1) {
    out.textBlockLines.push_back({flat(x0, y0), flat(x1, y1)});
  };
  auto vertical = [&](double x, double top) {
    NcGePoint3d from = turn * NcGePoint3d(x, vn.y, 0);
    from.z = vn.z;
    out.textBlockLines.push_back({from, flat(x, top)});
  };

  std::vector<TextColumn*> columns;
  SplitTextColumns(lines, leader.columnCount, columns);
  MeasureTextColumns(limit, leader.textHeight, leader.widthFactor, columns);
  const double step = h + g;
  double x0 = vn.x;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const double w = columns[c]->width;
    const double x1 = right ? x0 + (w + 2 * g) : x0 - (w + 2 * g);
    double y = vn.y + g / 2;
    const double textX = right ? x0 + g : x1 + g;
    double lastLine = vn.y;
    for (std::size_t l = 0; l < columns[c]->lines.size(); ++l) {
      const std::vector<std::wstring> pieces = WrapLeaderLine(columns[c]->lines[l], limit);
      // Rows are placed from the bottom up, so the last piece goes first and the line still reads
      // downward.
      for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        const NcGePoint3d unturned(textX, y, 0);
        out.texts.push_back({turn * unturned, unturned, *it});
        y += step;
      }
      // Takes back this line's rows and the half gap, which puts the very first shelf exactly at
      // the last vertex's height.
      const double shelfY = y - static_cast<double>(pieces.size()) * step - g / 2;
      line(x0, shelfY, x1, shelfY);
      lastLine = shelfY;
      if (c == 0 && l == 0) {
        out.hasShelfEnd = true;
        out.shelfEnd = flat(x1, shelfY);
      }
    }
    const double top = y - g / 2;
    if (leader.tableFrame) {
      line(x0, top, x1, top);
      lastLine = top;
    }
    // The border at the last vertex belongs to the first column alone; without a frame it stops at
    // the highest shelf.
    if (c == 0 && (leader.tableFrame || lines.size() > 1)) vertical(vn.x, lastLine);
    if (leader.tableFrame) vertical(x1, top);
    x0 = right ? x0 + (w + 2 * g) : x0 - (w + 2 * g);
  }
  DeleteTextColumns(columns);
}
