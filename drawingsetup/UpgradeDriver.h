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
  void (*run)(UpgradeRun& run);
};

// The steps UpdateDrawing runs itself, and those of UpdateDrawing2, each in its order.
std::span<const UpgradeStep> DrawingUpgradeSteps();
std::span<const UpgradeStep> DrawingUpgradeSteps2();

// Works on the working drawing.
void UpdateDrawing();
void UpdateDrawing2(int version);
// The same over the tables given.
void UpdateDrawing(std::span<const UpgradeStep> steps, std::span<const UpgradeStep> steps2);
void UpdateDrawing2(int version, std::span<const UpgradeStep> steps2);
