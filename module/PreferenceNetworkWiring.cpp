#include "module/PreferenceNetworkWiring.h"

#include "catalogue/ElemSupply.h"
#include "catalogue/NetParamDialog.h"
#include "scheme/CircuitFileList.h"
#include "scheme/SchemeNavigation.h"
#include "shell/commands/Preferences.h"

namespace {

void ListCircuitFiles(bool useStoredList, std::vector<CircuitFileInfo>& files) {
  files.clear();
  CircuitFileNode* list = nullptr;
  BuildCircuitFileList(list, false, false, useStoredList);
  for (const CircuitFileNode* node = list; node; node = node->next) files.push_back({node->path, node->savePermitted});
  FreeCircuitFileList(list);
}

bool EditNetworkDefaults(double& unomSource, double& unomPhase, double& unom1, int& netMode) {
  ElemSupply supply;
  supply.UnomSource = unomSource;
  supply.UnomPhase = unomPhase;
  supply.Unom1 = unom1;
  supply.NetMode = netMode;
  if (!EditSupplyNetwork(supply)) return false;
  unomSource = supply.UnomSource;
  unomPhase = supply.UnomPhase;
  unom1 = supply.Unom1;
  netMode = supply.NetMode;
  return true;
}

}  // namespace

void WirePreferenceNetwork() {
  g_PreferenceNetwork.buildFileList = ListCircuitFiles;
  g_PreferenceNetwork.rebuildFileList = [] { SaveCircuitFileList(true, true); };
  g_PreferenceNetwork.openFiles = [](bool forWrite) { GetCircuitFileList(forWrite); };
  g_PreferenceNetwork.closeFiles = CloseCircuitFiles;
  g_PreferenceNetwork.isActiveSource = [](NcDbObjectId id) { return IsActiveSource(id); };
  g_PreferenceNetwork.editNetwork = EditNetworkDefaults;
}
