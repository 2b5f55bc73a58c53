// The upgrade steps' calls into the scheme and connection subsystems.
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingsetup/UpgradeServices.h"
#include "scheme/RestoreElemLinks.h"

namespace {

bool SetConnectVertexTexts(const ads_name conn, const wchar_t* text) {
  NcDbObjectId id;
  if (!ENameToId(conn, id)) return false;
  NcDbObjectPointer<ZT_Connect> obj(id, NcDb::kForWrite);
  if (obj.openStatus() != Nc::eOk) return false;
  // One text a vertex, as the object files them.
  std::int16_t n = 0;
  obj->GetVertexCount(n);
  obj->LayingIndividual.assign(n > 0 ? n : 0, text);
  return true;
}

}  // namespace

void WireUpgrade() {
  g_UpgradeServices.restoreElemLinks = RestoreElemLinks;
  g_UpgradeServices.setConnectVertexTexts = SetConnectVertexTexts;
  g_UpgradeServices.lepCompositionText = GetLepCompositionText;
  g_UpgradeServices.temperatureFactor = ConductorTemperatureFactor;
}
