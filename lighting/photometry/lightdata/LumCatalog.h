#pragma once
// A catalogue luminaire into a luminaire record: its row of the luminaire table, the photometric file or the
// four curves of the curve table it names, and the light sources of its lamp list. Every fault is reported on
// the channel showBoxes chooses (a box with OK, or the command line) and gives 0; the reading goes on with the
// later steps, so the record holds what could be read.

#include "catalogue/LumDataStruct.h"
#include "catalogue/LumSet.h"
#include "platform/mfc/Recordset.h"

// The message on the channel showBoxes chooses: a box with OK, or "\n%s\n" on the command line.
void ShowLumMessage(const CString& text, bool showBoxes);

// The row of the table whose Mark is the mark; 1 when it was found and read without fault. The series is
// accepted and not used.
int GetLumFromBase(CDatabase* db, const CString& series, const CString& mark, const CString& table,
                   LumDataStruct& data, bool showBoxes);
// The recordset's current row into the record; 1, or 0 when any fault was reported. The recordset stays open.
int ReadLumRecord(CLumSet& set, LumDataStruct& data, bool showBoxes);
// The light source of a lamp mark ("БД Источники света") into a lamp set; 1 when it was found.
int GetLightSourceFromBase(CDatabase* db, const CString& lampMark, LampSetRecord& set, bool showBoxes);
// Whether a catalogue name is that of a photometric catalogue: it begins with "LDT", "ldt", "IES" or "ies".
bool IsPhotometricCatalogName(const CString& name);
