#pragma once
// The drawing-wide settings records of the named-objects dictionary ("KV_SCHEME_PREF", "KV_LIGHT_PREF",
// ...): their values in record order with the defaults a new record gets, and their creation when missing.

#include <span>

#include "drawingdata/RecordLayout.h"

struct SettingsRecord {
  const wchar_t* name;
  std::span<const RecordRun> layout;
};

// The settings records the set-up creates from a layout, in creation order ("KV_UPDATE", whose version
// is derived at load, and the hand-built "KV_ELEM_GROUP_LAYERS" and empty "KV_LAYER_GROUPS" are not here).
std::span<const SettingsRecord> GetSettingsRecords();
// The layout of a settings or insert-default record by name; empty for an unknown name.
std::span<const RecordRun> GetSettingsRecordLayout(const wchar_t* name);

// A chain of a layout; codes 90 to 99 hold 32-bit integers. Null when it could not be built.
resbuf* BuildSettingsChain(std::span<const RecordRun> layout);
// The chain of a new "KV_UPDATE" holding the data version.
resbuf* BuildUpdateChain(short version);

// Adds the chain under name to the named-objects dictionary of the working drawing unless an entry of
// that name exists; a null chain adds nothing (with report, it prints the chain-building error). The
// chain is released. True when the record was added.
bool AddRootSettingsRecord(const wchar_t* name, resbuf* chain, NcDbObjectId* id = nullptr, bool report = true);
// The same for a record of GetSettingsRecordLayout.
bool CreateSettingsRecordWhenMissing(const wchar_t* name, NcDbObjectId* id = nullptr);
