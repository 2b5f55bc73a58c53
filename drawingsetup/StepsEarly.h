#pragma once
// The upgrade steps of the earliest data versions (thresholds 1 to 35): identity words, busbar pole data,
// chart parts, old leader objects, labels, transformers, switching and distribution devices.

#include <span>

#include "platform/mfc/String.h"

struct UpgradeRun;
struct UpgradeElemPass;

void UpgradeBelow1(UpgradeRun& run);
// The step's last pass: each leader object among the elements and labels (with embedded, kind not "LEADER")
// has its captured elements worked out again from its capture area.
void RecaptureLeaderObjects(const UpgradeRun& run);
void UpgradeBelow2(UpgradeRun& run);
void UpgradeBelow4(UpgradeRun& run);
void UpgradeBelow6(UpgradeRun& run);
void UpgradeBelow10(UpgradeRun& run);
void UpgradeBelow12(UpgradeRun& run);
void UpgradeBelow13(UpgradeRun& run);
std::span<const UpgradeElemPass> PassesBelow13();
void UpgradeBelow14(UpgradeRun& run);
void UpgradeBelow15(UpgradeRun& run);
void UpgradeBelow16(UpgradeRun& run);
void UpgradeBelow17(UpgradeRun& run);
void UpgradeBelow18(UpgradeRun& run);
void UpgradeBelow19(UpgradeRun& run);
void UpgradeBelow20(UpgradeRun& run);

void UpgradeBelow21(UpgradeRun& run);
void UpgradeBelow23(UpgradeRun& run);
void UpgradeBelow25(UpgradeRun& run);
void UpgradeBelow26(UpgradeRun& run);
void UpgradeBelow109(UpgradeRun& run);
void UpgradeBelow27(UpgradeRun& run);
void UpgradeBelow28(UpgradeRun& run);
void UpgradeBelow29(UpgradeRun& run);
void UpgradeBelow30(UpgradeRun& run);
void UpgradeBelow31(UpgradeRun& run);
void UpgradeBelow33(UpgradeRun& run);
void UpgradeBelow34(UpgradeRun& run);
void UpgradeBelow35(UpgradeRun& run);

// The number a text begins with, read as a decimal number whatever the locale; 0.0 when there is none.
double LeadingNumber(const wchar_t* text);
// An old busbar's size text, two numbers joined by an "x" (Latin or Cyrillic): the number the text up to and
// with that "x" begins with, and the one after it; without an "x" the whole text is the second.
struct BusbarSize {
  double width, thickness;
};
BusbarSize ReadBusbarSize(const CString& size);
// The catalogue table name with the prefix "БД " in front (a text with it elsewhere loses that one); empty
// texts and names of photometric tables ("IES", "LDT") stay as they are.
CString WithBasePrefix(const CString& table);
// The label-place code 275 of early versions, from its old value and the old code 278.
int RecodeLabelPlace(int old275, int old278);

// The passes of the steps among these that work on each element by itself.
std::span<const UpgradeElemPass> PassesBelow2();
std::span<const UpgradeElemPass> PassesBelow4();
std::span<const UpgradeElemPass> PassesBelow6();
std::span<const UpgradeElemPass> PassesBelow10();
std::span<const UpgradeElemPass> PassesBelow12();
std::span<const UpgradeElemPass> PassesBelow14();
std::span<const UpgradeElemPass> PassesBelow16();
std::span<const UpgradeElemPass> PassesBelow17();
std::span<const UpgradeElemPass> PassesBelow18();
std::span<const UpgradeElemPass> PassesBelow19();
std::span<const UpgradeElemPass> PassesBelow20();
std::span<const UpgradeElemPass> PassesBelow21();
std::span<const UpgradeElemPass> PassesBelow23();
std::span<const UpgradeElemPass> PassesBelow26();
std::span<const UpgradeElemPass> PassesBelow109();
std::span<const UpgradeElemPass> PassesBelow28();
std::span<const UpgradeElemPass> PassesBelow29();
std::span<const UpgradeElemPass> PassesBelow30();
std::span<const UpgradeElemPass> PassesBelow31();
std::span<const UpgradeElemPass> PassesBelow33();
std::span<const UpgradeElemPass> PassesBelow34();
std::span<const UpgradeElemPass> PassesBelow35();
