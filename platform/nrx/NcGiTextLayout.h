#pragma once
// The host offers here: the layout of a multiline text (its formatting codes, its lines wrapped at its
// reference width) and of a table cell's text. Our stand-in: laid out by the stand-in's font metrics
// (kNcGiCharWidth), which the drawing, the extents and the tables share.

#include <string>
#include <vector>

// A run of one line of a multiline text: characters drawn alike.
struct NcGiTextRun {
  std::wstring text;
  double height = 0, widthFactor = 1, oblique = 0;  // oblique: radians
  short color = -1;                                 // a colour index, -1 the entity's
  long rgb = -1;                                    // a true colour 0xRRGGBB, -1 none
  double x = 0, width = 0;                          // where it starts along its line, and its length
};

struct NcGiTextLine {
  std::vector<NcGiTextRun> runs;
  double width = 0, height = 0;  // length, and the height of its tallest run
};

// The lines of a multiline text's contents at the height, wrapped at word breaks within the width (0: only
// at paragraphs). The codes understood: \P paragraphs, \~ hard spaces, \\ \{ \} literals, { } groups, \H
// height (absolute, or relative with x), \W width factor, \Q oblique angle, \C colour index, \c true colour,
// \S stacked fractions (drawn a/b); fonts, tracking, alignment, under- and overlines are read past.
std::vector<NcGiTextLine> ncgiLayoutMText(const std::wstring& contents, double height, double width);

// Plain text (paragraphs by line feeds) wrapped at word breaks within the width, each character charWidth
// long; a word longer than the width is broken where it reaches it.
std::vector<std::wstring> ncgiWrapText(const std::wstring& text, double width, double charWidth);

// The distance between the baselines of two lines whose lower one is this high.
constexpr double ncgiLineSpacing(double height) { return height * 5 / 3; }
