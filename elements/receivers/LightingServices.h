#pragma once
// What rooms and luminaire placement ask of the photometry and lighting calculation subsystems built after
// them: the luminaire image object, the photometric file readers, the outline geometry of rooms and zones, the grid of a uniform layout
// and the calculation zone of a room. Those subsystems install their calls at start-up; until one does,
// each default gives nothing (no area, no outline, no grid, no image, no zone, no file read).

#include <vector>

#include "platform/mfc/String.h"
#include "catalogue/LumDataStruct.h"
#include "catalogue/LumSet.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

// A luminaire image object as it is to be made.
struct LumImageData {
  NcGePoint3d insertPoint, beamEnd, imageCenter;  // the centre is the object's own (not used to make one)
  NcGeVector3d xAxis{1, 0, 0}, yAxis{0, 1, 0};
  short imageColor = 256, beamColor = 2, showFlag = 1;
  double length = 0.0, width = 0.0, height = 0.0, scale = 1.0;
  CString text;
};

class CInsertReceiverDialog;

struct LightingServices {
  // The image object in model space; true and its entity name.
  bool (*MakeLumImageObject)(const LumImageData& data, ads_name result) = nullptr;
  // The data of a luminaire image object; false when the entity is none.
  bool (*ReadLumImageObject)(NcDbObjectId lum, LumImageData& data) = nullptr;
  // Moves a luminaire image object to the insertion point and beam end with the image size of the data, its
  // image centre recomputed; false when the entity is none.
  bool (*UpdateLumImageObject)(NcDbObjectId lum, const LumImageData& data) = nullptr;
  // Area and length of a closed curve (m² and m in millimetre drawings); false when it is none.
  bool (*GetCurveAreaAndLength)(NcDbObjectId curve, double& area, double& length) = nullptr;
  // The polyline's vertices turned by -angle (radians), a closed one repeating its first vertex.
  std::vector<NcGePoint3d> (*GetPlineVertList)(NcDbObjectId pline, double angle) = nullptr;
  // Where the horizontal line at y enters (x1) and leaves (x2) the outline; both unchanged when it misses.
  void (*GetVertListXRangeAtY)(const std::vector<NcGePoint3d>& vertices, double y, double& x1, double& x2) = nullptr;
  // The uniform layout of count elements in rows over the turned outline (rowsMode 0 rows chosen, 1 given in
  // rows): rows, per row, row distance and margin, step and its margin in metres; false when none is made.
  bool (*CalcLumGrid)(const std::vector<NcGePoint3d>& vertices, int count, int unused, int rowsMode, int& rows,
                      int& perRow, double& rowDist, double& rowMargin, double& step, double& stepMargin) = nullptr;
  // A calculation zone made for the room's new entry "KVE_ELEMENT0"; true when it was completed.
  bool (*InsertCalcZone)(NcDbObjectId room) = nullptr;
  // The edit of the calculation zone among the embedded elements.
  void (*RedactCalcZone)(const NcDbObjectIdArray& embedded, bool group) = nullptr;
  // The photometric file readers into a fresh record: the header and lamp sets, with readCurves also the plane
  // table and the four main planes; 1 read, 0 the main curves not formed, -1 the file did not open.
  int (*GetCurvesFromLdtFile)(CString path, LumDataStruct& data, bool readCurves) = nullptr;
  int (*GetCurvesFromIesFile)(CString path, LumDataStruct& data, bool readCurves) = nullptr;
  // The catalogue row the recordset stands on into a fresh record: its photometric file or the curves of the
  // curve table it names, its lamp list and catalogue texts; 1, or 0 when a fault was reported on the channel
  // showBoxes chooses (a box, or the command line).
  int (*ReadLumRecord)(const CLumSet& row, LumDataStruct& data, bool showBoxes) = nullptr;
  // The catalogue choice of a lamp or luminaire receiver ("БАЗА"): the lamp or luminaire dialog of its kind;
  // true when a row was chosen and written into the receiver dialog.
  bool (*ChooseLightCatalogueRow)(CInsertReceiverDialog& dlg) = nullptr;
};

const LightingServices& GetLightingServices();
// Installs the non-null members over the ones in force; returns what was in force before.
LightingServices SetLightingServices(const LightingServices& services);
void ResetLightingServices();
