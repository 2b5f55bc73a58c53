#pragma once
// The calls of the upgrade steps into later subsystems, installed at load by the module's wiring. A call
// left null is skipped by the step that needs it.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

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
  // The first row of the switching-device catalogue that admits the device; false when none does or the
  // catalogue does not open (its own message shown).
  bool (*findSwitchingDeviceRow)(const ads_name device, SwitchingDeviceRow& row) = nullptr;
  // Every row of the line catalogue that admits the connection, in the catalogue's order; false when none
  // does or the catalogue does not open (its own message shown).
  bool (*findConnectionRows)(const ads_name connection, std::vector<ConnectionRow>& rows) = nullptr;
};

extern UpgradeServices g_UpgradeServices;
