#pragma once
// The layout of a leader's picture: the columns its text lines fall into, their measured widths, and the
// lines and texts that drawing, explosion and the grip moves place from them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcGe.h"

class ZT_Leader;

// The lines of one text column with its widest wrapped piece (drawing units) and longest piece (characters).
struct TextColumn {
  std::vector<std::wstring> lines;
  double width = 0;
  std::uint32_t maxChars = 0;
};

// Lines split in order into columns of ceil(N / count) lines (the last takes what is left); a count of 0
// or less gives one column. The caller deletes the records.
void SplitTextColumns(const std::vector<std::wstring>& lines, int columnCount, std::vector<TextColumn*>& columns);
// Wraps every line at |charLimit| characters and measures each column's widest and longest piece;
// a height or width factor of 0 stands for the drawing's default.
void MeasureTextColumns(int charLimit, double height, double widthFactor, std::vector<TextColumn*>& columns);
void DeleteTextColumns(std::vector<TextColumn*>& columns);

// The pieces a text line wraps into at a character limit (the separator, a space, stays at a piece's end).
std::vector<std::wstring> WrapLeaderLine(const std::wstring& line, int charLimit);

struct LeaderSegment {
  NcGePoint3d from, to;
};

struct LeaderTextPiece {
  NcGePoint3d position;   // turned about the last vertex
  NcGePoint3d alignment;  // the same point before the turn
  std::wstring text;
};

// One laid-out leader. Lines of the text block come in the order they are drawn; texts in drawing order.
struct LeaderLayout {
  double height = 0, widthFactor = 1, gap = 0, angle = 0;
  NcGeVector3d direction{1, 0, 0};
  std::vector<NcGePoint3d> captureOutline;      // five points
  std::vector<LeaderSegment> leaderSegments;    // from the attachment point, then every vertex segment
  std::vector<LeaderSegment> textBlockLines;    // shelves, top lines, vertical borders
  std::vector<LeaderTextPiece> texts;
  bool hasShelfEnd = false;
  NcGePoint3d shelfEnd;
};

// The viewport twist a leader follows: 0 in model space or without the setting.
double LeaderViewportTwist(const ZT_Leader& leader);
// Lays the leader out with the twist given.
void LayOutLeader(const ZT_Leader& leader, double twist, LeaderLayout& out);
