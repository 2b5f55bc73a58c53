#pragma once
// The calls of the upgrade steps into later subsystems, installed at load by the module's wiring. A call
// left null is skipped by the step that needs it.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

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
};

extern UpgradeServices g_UpgradeServices;
