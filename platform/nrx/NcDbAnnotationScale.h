#pragma once
// The host offers here: the drawing's current annotation scale, the header variables $CANNOSCALE (its name)
// and $CANNOSCALEVALUE (paper units per drawing unit). A drawing that names none has "1:1" and 1.0; one that
// names a scale keeps both variables through a save.

#include <string>

#include "platform/nrx/NcDbDatabase.h"

std::wstring ncdbCannoscaleName(const NcDbDatabase* db);
double ncdbCannoscaleValue(const NcDbDatabase* db);
// Refused (eInvalidInput) for an empty name or a value that is not positive.
Nc::ErrorStatus ncdbSetCannoscale(NcDbDatabase* db, const wchar_t* name, double value);
