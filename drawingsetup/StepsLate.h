#pragma once
// The upgrade steps of UpdateDrawing2 (data versions 78 to 152) that concern no element marking: insert
// defaults and obsolete settings entries, leaders' values, property texts, converters, connection
// composition texts and the group, kind and type words of switching devices.

#include "platform/mfc/String.h"

struct UpgradeRun;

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

// The kind (KVE_WHAT 4) and type word (6) of a switching device of early versions, from its old type word,
// its series and the name of its symbol block; false for a type word that names no row (both kept).
bool SwitchingDeviceWords(const CString& oldType, const CString& series, const CString& blockName, CString& kind,
                          CString& type);
