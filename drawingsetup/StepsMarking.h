#pragma once
// The marking steps of UpdateDrawing2 (data versions 78 to 101): label orders of old layouts re-indexed, reset to the
// switching-device default or compacted with a property appended; text-block places moved to the current codes; the
// 15-character flag string widened to 45.

#include <span>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

struct UpgradeRun;
struct UpgradeElemPass;

// One row of a re-indexing table: the old index that holds the position of the property id.
struct MarkingOrderRow {
  int oldIndex;
  int newId;
};

// The properties of the rows keep their relative order at positions 1, 2, ... (the later of two rows with one old
// position keeps it; a position outside 0 to 49 leaves its property unshown), then the appended ids follow; every other
// id is 0.
void ReindexMarkingOrder(const int old[50], std::span<const MarkingOrderRow> rows, std::span<const int> appended,
                         int result[50]);
// The shown ids (non-zero) get positions 1, 2, ... in the order of the ids, then the appended id.
void CompactMarkingOrder(const int old[50], int appended, int result[50]);
// Position id + 1 at ids 0-18, 20-30 and 35-46, 0 elsewhere.
void SwitchingDeviceDefaultOrder(int order[50]);
// The default 45-character flag string with the old characters 10 to 14 at 36 to 40; a string not of 15 characters
// comes back as it is.
CString WidenedFlagString(const CString& old);

void UpgradeBelow78(UpgradeRun& run);
void UpgradeBelow79(UpgradeRun& run);
void UpgradeBelow80(UpgradeRun& run);
void UpgradeBelow82(UpgradeRun& run);
void UpgradeBelow83(UpgradeRun& run);
void UpgradeBelow84(UpgradeRun& run);
void UpgradeBelow85(UpgradeRun& run);
void UpgradeBelow86(UpgradeRun& run);
void UpgradeBelow87(UpgradeRun& run);
void UpgradeBelow89(UpgradeRun& run);
void UpgradeBelow93(UpgradeRun& run);
void UpgradeBelow94(UpgradeRun& run);
void UpgradeBelow100(UpgradeRun& run);
void UpgradeBelow101(UpgradeRun& run);

// Data versions 103 to 152: text-block numbers limited, flag strings reset, widened, folded and split,
// orders compacted with properties appended, impossible orders reset.
// The shown ids get positions 1, 2, ... in the order of the ids, then the appended ids in their order.
void CompactMarkingOrder(const int old[50], std::span<const int> appended, int result[50]);
// The element's order compacted so.
void CompactElemOrder(NcDbObjectId elem, std::span<const int> appended);
// Folds the display flags d (0 to 3) into a flag string of KVE_DRAW1 at the code; false when it stays.
bool FoldFlagString(int code, int d, CString& flags);
// The scheme flag string at 308 split: the characters 9 to 15 and 23, 24 go to the returned string, the
// first seven cleared in flags.
CString SplitSchemeFlags(CString& flags);
void UpgradeBelow108(UpgradeRun& run);
void UpgradeBelow111(UpgradeRun& run);
void UpgradeBelow113(UpgradeRun& run);
void UpgradeBelow114(UpgradeRun& run);
void UpgradeBelow115(UpgradeRun& run);
void UpgradeBelow125(UpgradeRun& run);
void UpgradeBelow129(UpgradeRun& run);
void UpgradeBelow137(UpgradeRun& run);
std::span<const UpgradeElemPass> PassesBelow137();
void UpgradeBelow142(UpgradeRun& run);
void UpgradeBelow144(UpgradeRun& run);
void UpgradeBelow146(UpgradeRun& run);
void UpgradeBelow148(UpgradeRun& run);
void UpgradeBelow150(UpgradeRun& run);
void UpgradeBelow152(UpgradeRun& run);

// The passes of the steps of versions 103 to 152 among these that work on each element by itself.
std::span<const UpgradeElemPass> PassesBelow108();
std::span<const UpgradeElemPass> PassesBelow113();
std::span<const UpgradeElemPass> PassesBelow114();
std::span<const UpgradeElemPass> PassesBelow115();
std::span<const UpgradeElemPass> PassesBelow125();
std::span<const UpgradeElemPass> PassesBelow129();
std::span<const UpgradeElemPass> PassesBelow142();
std::span<const UpgradeElemPass> PassesBelow144();
std::span<const UpgradeElemPass> PassesBelow146();
std::span<const UpgradeElemPass> PassesBelow148();
std::span<const UpgradeElemPass> PassesBelow150();
std::span<const UpgradeElemPass> PassesBelow152();
// The passes of the marking steps of versions 78 to 101.
std::span<const UpgradeElemPass> PassesBelow78();
std::span<const UpgradeElemPass> PassesBelow79();
std::span<const UpgradeElemPass> PassesBelow80();
std::span<const UpgradeElemPass> PassesBelow82();
std::span<const UpgradeElemPass> PassesBelow83();
std::span<const UpgradeElemPass> PassesBelow84();
std::span<const UpgradeElemPass> PassesBelow85();
std::span<const UpgradeElemPass> PassesBelow86();
std::span<const UpgradeElemPass> PassesBelow87();
std::span<const UpgradeElemPass> PassesBelow89();
std::span<const UpgradeElemPass> PassesBelow93();
std::span<const UpgradeElemPass> PassesBelow94();
std::span<const UpgradeElemPass> PassesBelow100();
std::span<const UpgradeElemPass> PassesBelow101();
