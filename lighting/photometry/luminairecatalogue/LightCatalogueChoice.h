#pragma once
// The receiver dialog's "БАЗА" for lamps and luminaires: the lamp dialog for a lamp, the luminaire dialog for
// the three luminaire kinds; the choice written into the receiver dialog, its power in the unit it shows.

class CInsertReceiverDialog;

// True when a row was chosen.
bool ChooseLightCatalogueRow(CInsertReceiverDialog& dlg);
