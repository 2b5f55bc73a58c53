#pragma once
// The upgrade steps of data versions 39 to 77 (with those below 81 and 107 that run among them): label
// markers, settings texts, flag strings, the active source, identity words, pole and net records, and the
// small record steps of the connections, devices and sheets.

#include <span>

#include "platform/mfc/String.h"

struct UpgradeRun;
struct UpgradeElemPass;

void UpgradeBelow39(UpgradeRun& run);
void UpgradeBelow42(UpgradeRun& run);
void UpgradeBelow43(UpgradeRun& run);
void UpgradeBelow44(UpgradeRun& run);
void UpgradeBelow45(UpgradeRun& run);
void UpgradeBelow46(UpgradeRun& run);
void UpgradeBelow47(UpgradeRun& run);
void UpgradeBelow48(UpgradeRun& run);
void UpgradeBelow49(UpgradeRun& run);
void UpgradeBelow54(UpgradeRun& run);

void UpgradeBelow55(UpgradeRun& run);
void UpgradeBelow76(UpgradeRun& run);

// A marking flag string brought to its length with "0" appended, when it is shorter than from.
CString PadFlags(const CString& flags, int from, int length);
// The catalogue designation of the group a photometric text (KVE_WHAT 302) asks for; empty when it asks
// for none and the element is no luminaire.
CString LuminaireDesignation(const CString& photometry, const CString& type);

void UpgradeBelow81(UpgradeRun& run);
void UpgradeBelow107(UpgradeRun& run);
void UpgradeBelow56(UpgradeRun& run);
void UpgradeBelow57(UpgradeRun& run);
void UpgradeBelow58(UpgradeRun& run);
void UpgradeBelow60(UpgradeRun& run);
void UpgradeBelow61(UpgradeRun& run);
void UpgradeBelow62(UpgradeRun& run);
void UpgradeBelow63(UpgradeRun& run);
void UpgradeBelow65(UpgradeRun& run);
void UpgradeBelow66(UpgradeRun& run);
void UpgradeBelow69(UpgradeRun& run);
void UpgradeBelow70(UpgradeRun& run);
void UpgradeBelow72(UpgradeRun& run);
void UpgradeBelow73(UpgradeRun& run);
void UpgradeBelow74(UpgradeRun& run);
void UpgradeBelow77(UpgradeRun& run);

// The passes of the steps among these that work on each element by itself.
std::span<const UpgradeElemPass> PassesBelow39();
std::span<const UpgradeElemPass> PassesBelow42();
std::span<const UpgradeElemPass> PassesBelow44();
std::span<const UpgradeElemPass> PassesBelow46();
std::span<const UpgradeElemPass> PassesBelow47();
std::span<const UpgradeElemPass> PassesBelow48();
std::span<const UpgradeElemPass> PassesBelow49();
std::span<const UpgradeElemPass> PassesBelow54();
std::span<const UpgradeElemPass> PassesBelow55();
std::span<const UpgradeElemPass> PassesBelow81();
std::span<const UpgradeElemPass> PassesBelow107();
std::span<const UpgradeElemPass> PassesBelow56();
std::span<const UpgradeElemPass> PassesBelow57();
std::span<const UpgradeElemPass> PassesBelow58();
std::span<const UpgradeElemPass> PassesBelow60();
std::span<const UpgradeElemPass> PassesBelow61();
std::span<const UpgradeElemPass> PassesBelow62();
std::span<const UpgradeElemPass> PassesBelow63();
std::span<const UpgradeElemPass> PassesBelow65();
std::span<const UpgradeElemPass> PassesBelow73();
std::span<const UpgradeElemPass> PassesBelow74();
std::span<const UpgradeElemPass> PassesBelow76();
std::span<const UpgradeElemPass> PassesBelow77();
