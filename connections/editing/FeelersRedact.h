#pragma once
// Editing the end dressings of connection objects: the modes and sizes of dressings and terminals and the
// lead points as offsets from the end vertices, for one connection or, value by value, for a group.

class CFeelersRedactDialog;
class ZT_Connect;

// The dialog's values from the connection.
void FillFeelersDialog(CFeelersRedactDialog& dlg, const ZT_Connect* conn);
// The dialog's values into the connection: all of them (single), or those whose group box (or the "все" box
// of their end) is ticked.
void ApplyFeelersDialog(const CFeelersRedactDialog& dlg, ZT_Connect* conn, bool single);

void RedactLepFeelers();
