#pragma once
// Calculation zones: the lighting-calculation element of a room. A zone is either a closed 2D polyline of
// its own or the embedded element "KVE_ELEMENT0" of a room, whose outline is then the zone's contour. Its
// values live in the records KVE_WHAT, KVE_DRAW, KVE_CONSTRUCTION and KVE_CONDITION (lengths in metres,
// angles in degrees), its candidate luminaires in KVE_LT_UN_VARN, six texts at code 300 per variant.

#include <vector>

#include "elements/receivers/UniformLayout.h"
#include "lighting/calculation/LightmentNormSets.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

inline constexpr wchar_t kCalcZoneKind[] = L"Расчетная зона освещения";

// A candidate luminaire of a zone.
struct LumVariant {
  CString series, mark, lamp, table, database, file;
  bool operator==(const LumVariant&) const = default;
};
using LumVariantList = std::vector<LumVariant>;

// Every stored value of a zone, with the values of a new zone; the comment gives record and code.
struct CalcZoneData {
  // KVE_DRAW
  CString designation;  // 2, shown in the edit message
  int graphKind = 8;    // 61: a 2D polyline

  // KVE_CONSTRUCTION: the chosen luminaire
  CString lumDatabase, lumSeries, lumMark, lumLamp, lumTable;  // 1, 2, 3, 4, 9
  // room conditions
  CString media;                 // 6: a name of "Среды помещений по ПУЭ"
  CString fireZone = L"нет";     // 7
  CString breakZone = L"нет";    // 8
  CString construction301;       // kept as read
  double refWall = 0.5, refCeil = 0.7, refSurf = 0.3;  // 44, 45, 46
  double maintenance = 1.25;                           // 47
  double overhang = 0.0;                               // 53
  double calcLightment = 0.0, calc55 = 0.0;            // 54, 55: results of the last luminaire count
  double level = 0.0;                                  // 56: the floor's level
  int lightSystem = 1;                                 // 65: 1 general, 2 combined
  // the layout: 43 direction (degrees), 49 row pitch, 50 element pitch, 51 row edge, 52 element edge,
  // 60 rows, 61 total; KVE_CONDITION 73 rows mode, 74 the same count per row
  GroupElemPlacementData placement;
  double direction = 0.0;

  // KVE_CONDITION: the norm
  CString name;                                // 1
  CString normDoc, horMode, horSubmode, room;  // 2, 3, 4, 6
  CString docKind, vertMode, vertSubmode;      // 7 ("основной" for the main document), 8, 9
  CString buildGroup, subgroup, profile;       // 300, 301, 302
  CString condition303, condition304;          // kept as read
  double mountHeight = 3.0;                    // 39
  // the requirements, unset when the norm sets none: 40, 41, 42 horizontal general, general within
  // combined, combined; 52, 53, 54 the same of the vertical plane; 44 cylindrical, 45 pulsation, 46 glare,
  // 47 discomfort
  double eHorCommon = kUnsetValue, eHorCommonInCombin = kUnsetValue, eHorCombin = kUnsetValue;
  double eVertCommon = kUnsetValue, eVertCommonInCombin = kUnsetValue, eVertCombin = kUnsetValue;
  double eCyl = kUnsetValue, pulsRate = kUnsetValue, blindRate = kUnsetValue, diskomfRate = kUnsetValue;
  double stepX = 1.0, stepY = 1.0;  // 48, 49: control points
  double horPlaneHeight = 0.8;      // 50
  double vertPlaneHeight = 1.5;     // 51: of the control points on the vertical plane
  int normLightment = 0;            // 62: requirements from the norm row
  int normPlanes = 0;               // 63: planes from the norm row
  int horPlane = 1, vertPlane = 0;  // 64, 65: the planes normalised
  int normMedia = 0;                // 66: medium from the normative document
  int condition69 = 0, condition70 = 0;  // kept as read
  int countMode = 0;                // 72: 0 by calculation, 1 given
};

// Whether the element is a zone: KVE_WHAT 4 "Расчетная зона освещения".
bool IsCalcZone(NcDbObjectId elem);

// Makes an object a zone: KVE_WHAT with the zone's identity, KVE_DRAW, KVE_CONSTRUCTION, KVE_CONDITION,
// KVE_DRAW1, KVE_DRAW2 and KVE_MARKING_ORDER with their default codes (replacing records of those names).
bool CreateCalcZoneRecords(NcDbObjectId zone);

// The zone's values into data; a code the zone lacks leaves its member as it was.
void ReadCalcZoneData(NcDbObjectId zone, CalcZoneData& data);
// The values into the zone's existing codes.
void WriteCalcZoneData(NcDbObjectId zone, const CalcZoneData& data);

// The variants of KVE_LT_UN_VARN, in order; empty when the zone has none (an incomplete last variant is
// left out).
LumVariantList ReadZoneVariants(NcDbObjectId zone);
// Replaces the zone's variants (adding the record when missing); an empty list leaves the record as it is.
bool WriteZoneVariants(NcDbObjectId zone, const LumVariantList& variants);

// The contour of a zone: the polyline itself, or the room that holds the zone. False when there is none.
bool GetCalcZoneContour(NcDbObjectId zone, NcDbObjectId& contour);
// Floor area and perimeter of the zone's contour, m² and m in a millimetre drawing; false, both 0, when the
// contour is no 2D polyline.
bool GetCalcZoneAreaAndLength(NcDbObjectId zone, double& area, double& length);

// The zones of the drawing's current space (or of the selection), stand-alone and embedded, as a chain of
// entity names (embedded ones as their records) that the caller frees; null when there are none.
resbuf* GetCalcZoneList(NcDbDatabase* db, const ads_name ss);
