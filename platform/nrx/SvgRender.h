#pragma once
// The host offers here: plotting a drawing for a person to look at. Our stand-in: model space drawn through
// each entity's world drawing (the built-in entities drawn directly) into one SVG file, y pointing up.

#include <string>

#include "platform/nrx/NcRx.h"

class NcDbDatabase;

// Writes the model space of the drawing as SVG; eFileAccessErr when the file cannot be written.
Nc::ErrorStatus RenderDrawingToSvg(NcDbDatabase* db, const std::wstring& fileName);
