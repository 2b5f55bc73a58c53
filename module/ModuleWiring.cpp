#include "module/ModuleWiring.h"

#include "catalogue/KVRecordset.h"
#include "connections/object/ZT_Connect.h"
#include "shell/ModuleServices.h"

namespace {

bool OpenMainCatalogue(const CString& connect, DWORD options, bool& opened, CString& error) {
  opened = false;
  try {
    opened = g_db.OpenEx(connect, options) != FALSE;
  } catch (CDBException* e) {
    error = e->m_strError;
    e->Delete();
    return false;
  }
  return true;
}

void CloseMainCatalogue() {
  if (g_db.IsOpen()) g_db.Close();
}

}  // namespace

void WireModule() {
  g_MainCatalogue = {OpenMainCatalogue, CloseMainCatalogue};
  g_ModuleClasses[0] = {&ZT_Connect::rxInit, &ZT_Connect::desc};
  const struct {
    const wchar_t* key;
    NcRxFunctionPtr handler;
  } commands[] = {
      {L"MoveOneLepVertPoint", MoveOneLepVertPoint},
      {L"AddMoveNextLepVertPoint", AddMoveNextLepVertPoint},
      {L"AddMoveNextLepVertPoints", AddMoveNextLepVertPoints},
      {L"AddMovePrevLepVertPoint", AddMovePrevLepVertPoint},
      {L"AddMovePrevLepVertPoints", AddMovePrevLepVertPoints},
      {L"MoveEdgePointWithAllFeelers", MoveEdgePointWithAllFeelers},
      {L"MoveEdgePointWithMiddleFeelers", MoveEdgePointWithMiddleFeelers},
      {L"MoveEdgePointWithoutFeelers", MoveEdgePointWithoutFeelers},
  };
  for (const auto& c : commands) SetCommandHandler(c.key, c.handler);
}
