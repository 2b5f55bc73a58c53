#pragma once
// The host offers here: plotting a drawing for a person to look at. Our stand-in: model space drawn through
// each entity's world drawing (the host's own entities through NcGiDraw.h) into one SVG file, y pointing up,
// the view fitted to what is drawn with a margin, the picture as wide as its median text needs to read at 14
// points; colours by entity and layer (colour 7 black on the white page), line weights in the drawing's
// millimetres, layers off or frozen left out.

#include <string>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcRx.h"

class NcDbDatabase;

// Writes the model space of the drawing as SVG; eFileAccessErr when the file cannot be written.
Nc::ErrorStatus RenderDrawingToSvg(NcDbDatabase* db, const std::wstring& fileName);

// The model-space entities the picture draws: those with something on a layer that is shown.
NcDbObjectIdArray SvgDrawnEntities(NcDbDatabase* db);

// The RGB colour (0xRRGGBB) of a colour index 0..255 (0 for indexes outside).
unsigned long AciToRgb(int index);
