#pragma once
// What the screen shows: the kind of the current viewport, the view windows recorded and brought back
// (through the host's zoom command or by setting the view records). A view is four points: the view window
// of the current viewport and the window of the sheet; a pair that does not apply keeps the unset points.
// Viewport kinds: -1 a layout whose current viewport does not open, 0 model space, 1 the layout's own
// paper-space viewport, 2 a floating viewport.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

int GetCurViewportKind(NcDbObjectId& viewportId);
int GetActiveViewportNumber();
void GetLayoutExtents(ads_point viewLower, ads_point viewUpper, ads_point sheetLower, ads_point sheetUpper);
// Four negative unset points zoom to the previous view, four positive ones to the extents, others to the
// window. The status of the last zoom issued, 0 when none was.
int ZoomToWindow(const ads_point viewLower, const ads_point viewUpper, const ads_point sheetLower,
                 const ads_point sheetUpper);
// Sets the view records directly; the view points are in the system given (transformed in place to DCS).
void SetViewWindow(ads_point viewLower, ads_point viewUpper, const ads_point sheetLower, const ads_point sheetUpper,
                   int system);
// Zooms ("_ZOOM" "_W") to a window three times the entity's extents, centred on them; the command's status,
// 0 (nothing done) for an invalid name or an entity without extents.
int ZoomToEnt(const ads_name ent);
