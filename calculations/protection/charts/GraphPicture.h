#pragma once
// The selectivity chart's picture as plain parts: grid lines, ticks and axis labels, the device curves with
// their labels and leaders, the characteristic-current lines and labels. The chart draws them and explodes
// into them.

#include <cstdint>
#include <string>
#include <vector>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "platform/nrx/NcGi.h"

struct GraphPart {
  enum Kind { kLine, kPolyline, kText } kind = kLine;
  enum Role { kGrid, kAxisText, kCurve, kCurveText, kLeader, kCharLine, kCharText } role = kGrid;
  std::int16_t color = 256;         // a device's colour; the chart's own for the grid and characteristic currents
  std::vector<NcGePoint2d> points;  // a line's two ends, a polyline's vertices, a text's baseline start
  double width = 0;                 // a polyline's start and end width at every vertex
  std::wstring text;
};

// The values the current and the time grid lines stand at, from the minimum by the steps of their decades;
// empty for an axis the chart cannot map (a logarithmic one needs values above zero). No grid has more than
// kMaxGraphGridLines lines.
constexpr std::size_t kMaxGraphGridLines = 100000;
std::vector<double> GraphCurrentLines(const ZT_SelectivityGraph& g);
std::vector<double> GraphTimeLines(const ZT_SelectivityGraph& g);

// The style every text of the chart is measured and drawn in: the database's current text style with the
// chart's text height and width factor.
NcGiTextStyle GraphTextStyle(const ZT_SelectivityGraph& g);

// The picture in drawing order; nothing when the chart's time axis or scales cannot be mapped.
std::vector<GraphPart> MakeGraphPicture(const ZT_SelectivityGraph& g, const NcGiTextStyle& style);
