#pragma once
// The calls of the upgrade steps into later subsystems, installed at load by the module's wiring. A call
// left null is skipped by the step that needs it.

#include <functional>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// What a switching device takes from the catalogue row that admits it.
struct SwitchingDeviceRow {
  CString factory, country, polusSet, standard, catalog, catalogNumber, description;
  double sizeL1 = 0, sizeB1 = 0, sizeH1 = 0;
  CString blockList;
  double kbLtdLow = 0, kbLtdUpp = 0;
};

// What a connection takes from a catalogue row that admits it; shortTimeNorm is the connection's norm for
// the short-time current as that row leaves it.
struct ConnectionRow {
  CString conductForm;
  double screenQ = 0;
  CString factory, country, standard, catalog, catalogNumber;
  double unom = 0;
  CString shortTimeNorm;
};

class CDatabase;
struct LumDataStruct;

struct UpgradeServices {
  // Hands elem (or its label replaced) over to newEnt with every link of the drawing (the scheme's link
  // restorer, which shows "Связи восстановлены").
  bool (*restoreElemLinks)(ads_name elem, ads_name replaced, const ads_name newEnt) = nullptr;
  // Gives every vertex text of a connection object the text; false when the entity is no connection object
  // or does not open for write.
  bool (*setConnectVertexTexts)(const ads_name conn, const wchar_t* text) = nullptr;
  // The designation of a cable, wire or busbar from its records and poles (the connection subsystem's).
  void (*lepCompositionText)(const ads_name lep, bool withType, CString& text) = nullptr;
  // The factor of a conductor's resistance at a temperature against 20 °C, by its material word.
  double (*temperatureFactor)(const CString& material, double temperature) = nullptr;
  // The refresh of one run of a step: the first row of the switching-device catalogue that admits the
  // device, or every row of the line catalogue that admits the connection in the catalogue's order; false
  // when none does or the catalogue does not open (its own message shown). A finder opens its catalogue once
  // and reads the rows of each query once, and keeps them until it is released.
  using SwitchingDeviceFinder = std::function<bool(const ads_name device, SwitchingDeviceRow& row)>;
  using ConnectionFinder = std::function<bool(const ads_name connection, std::vector<ConnectionRow>& rows)>;
  SwitchingDeviceFinder (*switchingDeviceFinder)() = nullptr;
  ConnectionFinder (*connectionFinder)() = nullptr;
  // Raises the real a leader object files under DXF group 42 by the amount; false when the entity does not
  // open for write as a leader object.
  bool (*raiseLeaderValue)(const ads_name leader, double by) = nullptr;
  // Gives the first output of a scheme element the name; false when it has no output (nothing written).
  bool (*nameFirstOutput)(const ads_name elem, const wchar_t* name) = nullptr;
  // Works out again the elements each leader object of the list captures (entities that do not open as
  // leader objects are passed over), from its capture area and without moving the view, every one from the
  // drawing as it stands before any is stored; then stores them.
  void (*recaptureLeaders)(const resbuf* leaders) = nullptr;
  // Gives a leader object whose annotative switch is on the drawing's current annotation scale as its only
  // scale (its annotation record brought in line); false when it does not open or the switch is off.
  bool (*setLeaderAnnoScale)(const ads_name leader) = nullptr;
  // Writes the values of a new calculation zone's data holder (the zone dialog made without a window) into
  // the codes the zone's records hold.
  void (*writeCalcZoneDefaults)(NcDbObjectId zone) = nullptr;
  // The luminaire of the catalogue table whose mark it is, and the photometric-file readers, into a fresh
  // luminaire record (the photometry's readers); 1 when read.
  int (*getLumFromBase)(CDatabase* db, const CString& series, const CString& mark, const CString& table,
                        LumDataStruct& data, bool showBoxes) = nullptr;
  int (*getCurvesFromLdtFile)(CString path, LumDataStruct& data, bool readCurves) = nullptr;
  int (*getCurvesFromIesFile)(CString path, LumDataStruct& data, bool readCurves) = nullptr;
};

extern UpgradeServices g_UpgradeServices;
