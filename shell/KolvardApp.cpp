#include "shell/KolvardApp.h"

#include <memory>

#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "shell/DocData.h"
#include "shell/InitModule.h"
#include "shell/ModuleServices.h"

CKolvardApp theApp;
HINSTANCE g_hModuleInstance = nullptr;
NcEditorReactor* g_pMLeaderEdReactor = nullptr;

namespace {
// The command reactor of the commands' caches of dictionary entries, attached from initialisation to unload.
std::unique_ptr<NcEditorReactor> g_commandRecords;
}  // namespace

BOOL KolvardLibraryEntry(HINSTANCE hInstance, DWORD dwReason) {
  if (dwReason == 1) g_hModuleInstance = hInstance;
  return TRUE;
}

extern "C" NcRx::AppRetCode ncrxEntryPoint(NcRx::AppMsgCode msg, void* pkt) { return theApp.ncrxEntryPoint(msg, pkt); }

NcRx::AppRetCode CKolvardApp::On_kInitAppMsg(void* pkt) {
  NcRx::AppRetCode result = NrxApp::On_kInitAppMsg(pkt);
  InitModule();
  // The leader reactor is made detached; the leader commands attach it.
  g_pMLeaderEdReactor = g_pfnNewMLeaderEdReactor ? g_pfnNewMLeaderEdReactor() : nullptr;
  if (g_pfnNewCommandRecordsReactor && !g_commandRecords) {
    g_commandRecords.reset(g_pfnNewCommandRecordsReactor());
    if (g_commandRecords) ncedEditor()->addReactor(g_commandRecords.get());
  }
  return result;
}

NcRx::AppRetCode CKolvardApp::On_kUnloadAppMsg(void* pkt) {
  NcRx::AppRetCode result = NrxApp::On_kUnloadAppMsg(pkt);
  UnloadModule();
  if (g_commandRecords) ncedEditor()->removeReactor(g_commandRecords.get());
  g_commandRecords.reset();
  return result;
}

NcRx::AppRetCode CKolvardApp::On_kLoadDwgMsg(void* pkt) {
  NcRx::AppRetCode result = NrxApp::On_kLoadDwgMsg(pkt);
  LoadDrawingSteps();
  return result;
}

NcRx::AppRetCode CKolvardApp::On_kUnloadDwgMsg(void* pkt) { return NrxApp::On_kUnloadDwgMsg(pkt); }

namespace {

int getVarInt(const wchar_t* name, int fallback) {
  resbuf rb{};
  if (ncedGetVar(name, &rb) != RTNORM) return fallback;
  return rb.restype == RTSHORT ? rb.resval.rint : fallback;
}

void setVarInt(const wchar_t* name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  ncedSetVar(name, &rb);
}

// The integer at a group code of the settings record "KV_SCHEME_PREF" of the working database.
bool schemePrefInt(int code, int& value) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return false;
  NcDbObjectPointer<NcDbDictionary> root(db->namedObjectsDictionaryId(), NcDb::kForRead);
  NcDbObjectId id;
  if (!root || root->getAt(L"KV_SCHEME_PREF", id) != Nc::eOk) return false;
  root.close();
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  if (!rec) return false;
  for (const resbuf* rb = rec->data(); rb; rb = rb->rbnext) {
    if (rb->restype != code) continue;
    switch (nrx::rbKind(code)) {
      case nrx::RbKind::Int16: value = rb->resval.rint; return true;
      case nrx::RbKind::Int32: value = rb->resval.rlong; return true;
      default: return false;
    }
  }
  return false;
}

}  // namespace

void LoadDrawingSteps() {
  if (g_pfnInitDrawingSchema) g_pfnInitDrawingSchema();
  // Set-up and upgrade work in model space; a paper-space layout comes back afterwards.
  bool paperSpace = getVarInt(L"TILEMODE", 1) == 0;
  if (paperSpace) setVarInt(L"TILEMODE", 1);
  int units = getVarInt(L"INSUNITS", 4);
  if (units != 4 && units != 6 &&
      AfxMessageBox(L"Единицы чертежа должны быть установлены либо в миллиметрах либо в метрах. Установить в "
                    L"миллиметрах?",
                    MB_YESNO) == IDYES)
    setVarInt(L"INSUNITS", 4);
  if (g_pfnUpdateDrawingFirstPass) g_pfnUpdateDrawingFirstPass();
  if (g_pfnUpdateDrawing) g_pfnUpdateDrawing();
  if (paperSpace) setVarInt(L"TILEMODE", 0);
  CDocData& data = GetCurDocData();
  schemePrefInt(273, data.m_nReportBaseErrors);
  schemePrefInt(274, data.m_nReportRecordErrors);
}
