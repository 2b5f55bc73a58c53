#pragma once
// The data-version upgrade: every step whose threshold lies above the drawing's data version runs, in one
// fixed order (not the order of the thresholds), then the banner is printed and the current version stored.

#include <span>

constexpr int kCurrentDataVersion = 152;

// What a step is given: the running version (the step below 1 may replace it) and its own threshold.
struct UpgradeRun {
  int version;
  int threshold;
};

struct UpgradeStep {
  int threshold;
  void (*run)(UpgradeRun& run);  // null while the step is not built
  // False while part of the step waits for a subsystem not built yet.
  bool complete = true;
};

// The steps UpdateDrawing runs itself, and those of UpdateDrawing2, each in its order.
std::span<const UpgradeStep> DrawingUpgradeSteps();
std::span<const UpgradeStep> DrawingUpgradeSteps2();

// Whether every step a drawing of this version asks for is built. A drawing for which it is not loads
// without the version steps, the words below 54 and the version write, since those must not run twice.
bool UpgradeStepsReady(int version);
bool UpgradeStepsReady(int version, std::span<const UpgradeStep> steps, std::span<const UpgradeStep> steps2);

// Works on the working drawing (nothing when UpgradeStepsReady says no).
void UpdateDrawing();
void UpdateDrawing2(int version);
// The same over the tables given.
void UpdateDrawing(std::span<const UpgradeStep> steps, std::span<const UpgradeStep> steps2);
void UpdateDrawing2(int version, std::span<const UpgradeStep> steps2);
