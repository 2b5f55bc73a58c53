#pragma once
// The upgrade steps of UpdateDrawing2 (data versions 78 to 152) that concern no element marking: identity
// words, insert defaults and obsolete settings entries, settings values, leaders' values, property texts, converters, connection
// composition texts and the group, kind and type words of switching devices.

#include <span>

#include "platform/mfc/String.h"

struct UpgradeRun;
struct UpgradeElemPass;

void UpgradeBelow88(UpgradeRun& run);
void UpgradeBelow91(UpgradeRun& run);
void UpgradeBelow92(UpgradeRun& run);
void UpgradeBelow95(UpgradeRun& run);
void UpgradeBelow96(UpgradeRun& run);
void UpgradeBelow97(UpgradeRun& run);
void UpgradeBelow98(UpgradeRun& run);
void UpgradeBelow99(UpgradeRun& run);
void UpgradeBelow110(UpgradeRun& run);
void UpgradeBelow102(UpgradeRun& run);
// Data versions 103 to 152.
void UpgradeBelow103(UpgradeRun& run);
void UpgradeBelow105(UpgradeRun& run);
void UpgradeBelow106(UpgradeRun& run);
void UpgradeBelow112(UpgradeRun& run);
void UpgradeBelow116(UpgradeRun& run);
void UpgradeBelow117(UpgradeRun& run);
void UpgradeBelow118(UpgradeRun& run);
void UpgradeBelow119(UpgradeRun& run);
void UpgradeBelow120(UpgradeRun& run);
void UpgradeBelow121(UpgradeRun& run);
void UpgradeBelow122(UpgradeRun& run);
void UpgradeBelow123(UpgradeRun& run);
void UpgradeBelow134(UpgradeRun& run);
void UpgradeBelow126(UpgradeRun& run);
void UpgradeBelow127(UpgradeRun& run);
void UpgradeBelow128(UpgradeRun& run);
void UpgradeBelow130(UpgradeRun& run);
void UpgradeBelow131(UpgradeRun& run);
void UpgradeBelow132(UpgradeRun& run);
void UpgradeBelow133(UpgradeRun& run);
void UpgradeBelow135(UpgradeRun& run);
void UpgradeBelow136(UpgradeRun& run);
void UpgradeBelow138(UpgradeRun& run);
void UpgradeBelow139(UpgradeRun& run);
void UpgradeBelow140(UpgradeRun& run);
void UpgradeBelow141(UpgradeRun& run);
void UpgradeBelow143(UpgradeRun& run);
void UpgradeBelow145(UpgradeRun& run);
void UpgradeBelow147(UpgradeRun& run);
void UpgradeBelow149(UpgradeRun& run);
void UpgradeBelow151(UpgradeRun& run);

// The kind (KVE_WHAT 4) and type word (6) of a switching device of early versions, from its old type word,
// its series and the name of its symbol block; false for a type word that names no row (both kept).
bool SwitchingDeviceWords(const CString& oldType, const CString& series, const CString& blockName, CString& kind,
                          CString& type);

// The passes of the steps among these that work on each element by itself.
std::span<const UpgradeElemPass> PassesBelow88();
std::span<const UpgradeElemPass> PassesBelow92();
std::span<const UpgradeElemPass> PassesBelow95();
std::span<const UpgradeElemPass> PassesBelow96();
std::span<const UpgradeElemPass> PassesBelow97();
std::span<const UpgradeElemPass> PassesBelow98();
std::span<const UpgradeElemPass> PassesBelow110();
std::span<const UpgradeElemPass> PassesBelow102();
std::span<const UpgradeElemPass> PassesBelow103();
std::span<const UpgradeElemPass> PassesBelow105();
std::span<const UpgradeElemPass> PassesBelow106();
std::span<const UpgradeElemPass> PassesBelow116();
std::span<const UpgradeElemPass> PassesBelow118();
std::span<const UpgradeElemPass> PassesBelow119();
std::span<const UpgradeElemPass> PassesBelow120();
std::span<const UpgradeElemPass> PassesBelow121();
std::span<const UpgradeElemPass> PassesBelow122();
std::span<const UpgradeElemPass> PassesBelow123();
std::span<const UpgradeElemPass> PassesBelow126();
std::span<const UpgradeElemPass> PassesBelow127();
std::span<const UpgradeElemPass> PassesBelow128();
std::span<const UpgradeElemPass> PassesBelow130();
std::span<const UpgradeElemPass> PassesBelow132();
std::span<const UpgradeElemPass> PassesBelow133();
std::span<const UpgradeElemPass> PassesBelow135();
std::span<const UpgradeElemPass> PassesBelow138();
std::span<const UpgradeElemPass> PassesBelow139();
std::span<const UpgradeElemPass> PassesBelow143();
std::span<const UpgradeElemPass> PassesBelow145();
std::span<const UpgradeElemPass> PassesBelow147();
std::span<const UpgradeElemPass> PassesBelow149();
