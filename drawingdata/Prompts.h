#pragma once
// Small interactive operations other commands build on: a polyline picked point by point, the choice of
// drawing files, the files and folders of a folder, the class name of an object, and the command that moves
// a block's base point.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

// The picked vertices (RTPOINT, world x, y and z) in order; null when the first point is not given. Esc or a
// typed word ends the input; the temporary segments (drawn when asked for) are gone afterwards.
resbuf* GetPLinePoints(bool drawSegments);
// A lightweight polyline through the points (x and y; the elevation gives z) in model space, colour index and
// line weight by layer for colour 256: RTNORM, or RTERROR for no points or a failed add.
int MakeLwPolyline(const std::vector<NcGePoint3d>& points, double width, double elevation, bool closed, short color);
// The same through a point chain.
int MakePLine(const resbuf* points, double width, double elevation, bool closed, short color);
int DrawPolylineInteractive(double width, double elevation, bool closed, short color);

// The full paths of the drawing files the user chose; empty when cancelled.
void SelectDwgFiles(std::vector<CString>& paths);
// Name chains (RTSTR, names only) of the files matching the pattern, and of the subfolders of the current
// folder; null when none.
resbuf* GetFileNamesInFolder(const wchar_t* pattern);
resbuf* GetFolderNames();
// The run-time class name of the object; "" when it does not open.
void GetObjClassName(CString& name, NcDbObjectId id);
void GetObjClassName(CString& name, const ads_name ename);

// The command sbbc: asks for a block reference, then for the new base point of its block.
void SetBlockBasePointCommand();
