#pragma once
// The dialog templates the cable-support and wiring-accessory dialogs build alike: the group change dialog
// (the legend, one Ф, И, П row per property, "для всех свойств" and the change checks) and the insert dialog
// (the catalogue, designation and placement part, the accounting and lengths and the own buttons).

#include <span>

#include "platform/win/WinDef.h"

struct SupportChangeRow {
  int id;  // the Ф button of a row, or the check box
  const wchar_t* caption;
};

void AddSupportChangeTemplate(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption,
                              std::span<const SupportChangeRow> rows, std::span<const SupportChangeRow> checks,
                              const wchar_t* okCaption);
void AddSupportInsertTemplate(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption);
