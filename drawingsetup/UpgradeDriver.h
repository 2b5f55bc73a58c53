#pragma once
// The data-version upgrade: every step whose threshold lies above the drawing's data version runs, in one
// fixed order (not the order of the thresholds), then the banner is printed and the current version stored.

#include <functional>
#include <span>

#include "drawingdata/ElemSelection.h"
#include "drawingdata/ElemSpaceWalk.h"
#include "platform/nrx/Resbuf.h"

constexpr int kCurrentDataVersion = 152;

// What a step is given: the running version (the step below 1 may replace it), its own threshold, and what
// the run's walks read of the drawing's entities (null outside a run), through which a step's own element
// lists are found (StepElems with the run).
struct UpgradeRun {
  int version;
  int threshold;
  CElemSpaceWalk::Memo* memo = nullptr;
};

// Work a step does on each element of a list by itself: the list StepElems gives (embedded elements taken or
// not, the mode, the filter on KVE_WHAT), and what is done to each element, which looks at and changes nothing
// but that element's own records, and adds or erases no entity. Work that holds something for the whole
// walk (a catalogue opened once, its rows read once, settings read as the step starts) is made by start
// instead, once for each walk, from the step's run, and released after it.
struct UpgradeElemPass {
  using Work = std::function<void(const ads_name elem)>;
  bool embedded;
  int mode;
  ElemFilterTexts filter;
  void (*each)(const ads_name elem);
  Work (*start)(const UpgradeRun& run) = nullptr;
};

// A step with passes is those passes in order, and its run does exactly them (RunElemPasses). The steps with
// passes that run one after another are done in one walk of the drawing: each element gets their work in the
// steps' order. A step of the drawing alone (drawingOnly) changes only records of the drawing as a whole (its
// settings, the named objects' entries and their own records), which no pass reads but in its start, and no
// entity, and makes no object (which would take its handle before those the passes make): it does not end
// the walk of the steps of passes around it, but runs in its place among their starts, before the walk.
struct UpgradeStep {
  int threshold;
  void (*run)(UpgradeRun& run);
  std::span<const UpgradeElemPass> passes = {};
  bool drawingOnly = false;
};
inline constexpr bool kDrawingOnly = true;

// Each pass over its own element list in turn.
void RunElemPasses(std::span<const UpgradeElemPass> passes, const UpgradeRun& run = {});

// The steps UpdateDrawing runs itself, and those of UpdateDrawing2, each in its order.
std::span<const UpgradeStep> DrawingUpgradeSteps();
std::span<const UpgradeStep> DrawingUpgradeSteps2();

// Works on the working drawing.
void UpdateDrawing();
void UpdateDrawing2(int version);
// The same over the tables given.
void UpdateDrawing(std::span<const UpgradeStep> steps, std::span<const UpgradeStep> steps2);
void UpdateDrawing2(int version, std::span<const UpgradeStep> steps2);
