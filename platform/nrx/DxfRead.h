#pragma once
// The host offers here: opening a damaged drawing with a recovery (its RECOVER command).
// Our stand-in: the one DXF reader, told to mend what it can rather than refuse the file.

#include "platform/nrx/NcDbDatabase.h"

// Reads the drawing file into db as readDxfFile does; with recover, a damaged drawing is read as a recovery
// reads it: what can be read is kept (handles renumbered, missing block records and layouts made, pointers that
// hold no handle cleared, trash skipped, truncated sections closed, owners set) and what was mended is listed on
// the command line in Russian with counts. A recovery refuses (eDwgNeedsRecovery) only a file in which no
// entity reads. mended tells whether the drawing differs from its file (a recovery mended it, objects without
// an owner were given one, invalid text was replaced): it then holds changes the user has not saved.
Nc::ErrorStatus ncdbReadDxfFile(NcDbDatabase* db, const wchar_t* fileName, bool recover, bool& mended);
