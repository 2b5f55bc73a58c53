#pragma once
// The luminaires of a room or of a selection in groups of one type and one mounting height, as the reference
// records of luminaire groups show them. The photometry subsystem installs its own lists at start-up; until
// it does, the defaults here group the luminaire elements themselves, the luminaires of a room being those
// that lie in it.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

struct LumGroup {
  CString type;          // the luminaire's "KVE_WHAT" 302
  int lampCount = 0;     // "KVE_LIGHT_CHAR" 60
  double lampPower = 0;  // "KVE_LTU_LAMPDATA" 40, W
  std::vector<NcDbObjectId> luminaires;
  std::vector<NcGePoint3d> points;  // the luminaires' positions; the first one's z is the group's height
};

struct LumGroupServices {
  std::vector<LumGroup> (*GetLumLightData)(const std::vector<NcDbObjectId>& luminaires) = nullptr;
  std::vector<LumGroup> (*GetRoomLumList)(NcDbObjectId room) = nullptr;
  // The per-command report switches of the photometric readers back to on.
  void (*ResetReaderReports)() = nullptr;
};

const LumGroupServices& GetLumGroupServices();
// Installs the non-null members over the ones in force; returns what was in force before.
LumGroupServices SetLumGroupServices(const LumGroupServices& services);
void ResetLumGroupServices();

// A luminaire element: a receiver ("KVE_WHAT" 2) of class "Светильник" ("KVE_WHAT" 6) or of a luminaire
// interface code ("KVE_WHAT" 8, as the receiver dialog tells a luminaire).
bool IsLuminaireElem(NcDbObjectId id);
