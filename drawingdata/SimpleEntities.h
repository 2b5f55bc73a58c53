#pragma once
// Lines and points in model space, and the position of a point entity. Colours are colour indexes
// (256 by layer); new lines take the line weight by layer. An entity whose append fails is deleted.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbEntity;

// Appends a new entity to "*Model_Space" of the working drawing: 1, the entity left open for the caller;
// 0 after an alert, the entity still the caller's (not in a drawing).
int AddEntToDrawBase(NcDbEntity* ent);

// A LINE in model space of the current document; true when it was appended.
bool DrawLine(const NcGePoint3d& start, const NcGePoint3d& end, int color);
bool DrawLine(const ads_point start, const ads_point end, int color);
bool DrawLine(double x1, double y1, double x2, double y2, int color);
bool DrawLine(const ads_point start, const ads_point end);
// A LINE meant to be erased again (a rubber trace of a point input): its id, null when it was not appended.
NcDbObjectId DrawTempLine(const ads_point start, const ads_point end, int color);

// A POINT in model space of the working drawing: 1 when appended, 0 otherwise.
int DrawPoint(const ads_point position, int color);
int DrawPoint(const NcGePoint3d& position, int color);

// The position of a POINT; (0, 0, 0) when the name gives no point entity.
void GetPointEntPosition(const ads_name ent, NcGePoint3d& position);
void GetPointEntPosition(const ads_name ent, ads_point position);
