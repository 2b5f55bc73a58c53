#pragma once
// The search for the number of luminaires that meets a zone's normalised illuminance by the utilisation-factor
// method: a coarse search growing the count (with the growth halved after each overshoot), then the count
// lowered while it still gives more than 0.9 of the norm, or raised until it does. The layouts and the trials
// are the caller's, so the search runs the same over the real method and over a stub.

#include <functional>

// The layout of a count in rows, distances in metres: between rows (La) and from the outer rows to the walls
// (a1), between luminaires in a row (Lb) and from the end ones to the walls (a2).
struct LumRowsLayout {
  int rows = 1, perRow = 1;
  double La = 0.0, a1 = 0.0, Lb = 0.0, a2 = 0.0;
};

struct LumCountSteps {
  // A layout of n luminaires into the layout; false when none can be made.
  std::function<bool(int n, LumRowsLayout& layout)> layOut;
  // The illuminance n luminaires in the layout give; 0 when the trial fails.
  std::function<double(int n, const LumRowsLayout& layout)> trial;
  // After limit iterations of the coarse search: go on (the limit is then doubled)?
  std::function<bool(int limit)> goOn;
  // The count the coarse search accepted.
  std::function<void(int n)> accepted;
};

enum class LumCountEnd {
  found,     // the count and its layout stand
  stopped,   // the user did not go on
  noLayout,  // no count from the coarse one down to 1 could be laid out
  tooMany,   // no count up to kMaxLumCount reaches the norm
};

// The largest count the search tries: no zone of a plan takes more, and the results show it as a 16-bit number.
inline constexpr int kMaxLumCount = 32767;

// The count for the normalised illuminance en, its layout and the illuminance of the trial that ended the
// search (the last layout made stands with it).
LumCountEnd SearchLumCount(double en, const LumCountSteps& steps, int& count, LumRowsLayout& layout, double& e);
