#include "shell/InitModule.h"

#include <cstdio>
#include <cwchar>

#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/Files.h"
#include "platform/win/Registry.h"
#include "platform/user/UserText.h"
#include "shell/CommandTable.h"
#include "shell/DocData.h"
#include "shell/Globals.h"
#include "shell/KolvardApp.h"
#include "shell/ModuleServices.h"

const ModuleClassEntry g_ModuleClassTable[9] = {
    {L"ZT_Connect", L"ZT_CONNECT_DBXSERVICE"},
    {L"N_Light", L"N_LIGHT_DBXSERVICE"},
    {L"ZT_Leader", L"ZT_LIDER_DBXSERVICE"},
    {L"ZT_SelectivityGraph", L"ZT_SELECTIVITYGRAPH_DBXSERVICE"},
    {L"ZT_PersistentObjReactor", L"ZT_PERSISTENT_OBJ_REACTOR_DBXSERVICE"},
    {L"ZT_ElemCopyReactor", nullptr},
    {L"ZT_MLeaderPersistentReactor", nullptr},
    {L"CElemEditByAcadPrReactor", nullptr},
    {L"ZT_LightningProtectZone", nullptr},
};

namespace {

// Reads a text value of at most 260 characters; a longer value is a failed read. The text ends at the
// first zero character, and is terminated even when the value fills the buffer.
bool ReadPathValue(HKEY hKey, const wchar_t* name, CString& out) {
  out.Empty();
  if (!hKey) return false;
  wchar_t buffer[261] = {};
  DWORD bytes = 260 * sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(hKey, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes) != ERROR_SUCCESS)
    return false;
  buffer[260] = 0;
  out = buffer;
  return true;
}

void RegisterClasses() {
  for (int i = 0; i < 9; ++i) {
    if (g_ModuleClasses[i].rxInit) g_ModuleClasses[i].rxInit();
    ncrxBuildClassHierarchy();
    if (g_ModuleClasses[i].companionRxInit) {
      g_ModuleClasses[i].companionRxInit();
      ncrxBuildClassHierarchy();
    }
    const wchar_t* service = g_ModuleClassTable[i].service;
    if (service && !ncrxServiceIsRegistered(service)) ncrxRegisterService(service);
  }
}

void ReadInstallFolders() {
  HKEY hKey = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, KV_REGISTRY_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
    hKey = nullptr;
    AfxMessageBox(L"Ошибки при возврате раздела системного реестра Kolvard", MB_OK);
  }
  if (!ReadPathValue(hKey, KV_REGISTRY_INSTALL_PATH, g_strInstallPath))
    AfxMessageBox(L"Ошибки при возврате пути к модулю Kolvard7", MB_OK);
  CString base;
  if (!ReadPathValue(hKey, L"Base", base)) AfxMessageBox(L"Ошибки при возврате имени базы данных", MB_OK);
  if (hKey) RegCloseKey(hKey);

  g_strBasePath.Format(L"%s\\Base", g_strInstallPath.GetString());
  g_strSystemPath.Format(L"%s\\System", g_strInstallPath.GetString());
  g_strElementsPath.Format(L"%s\\Elements", g_strInstallPath.GetString());
  g_strComplexElementsPath.Format(L"%s\\ComplexElements", g_strInstallPath.GetString());
  g_strDocTemplPath.Format(L"%s\\DocTempl", g_strInstallPath.GetString());
  g_strNomogramDataFile.Format(L"%s\\NomogramData.txt", g_strSystemPath.GetString());
}

// Connects g_db; false (after its message) when the connection failed.
bool ConnectCatalogue() {
  CString catalogue, connect;
  catalogue.Format(L"%s\\%s", g_strBasePath.GetString(), L"KolvardBase");
  connect.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s.mdb", L"(*.mdb, *.accdb)", catalogue.GetString());
  bool opened = false;
  CString error;
  bool noException = g_MainCatalogue.open && g_MainCatalogue.open(connect, 8, opened, error);
  // An open that returned false is a failure too, though no exception said why.
  if (noException && opened) return true;
  CString message;
  message.Format(L"Ошибки при подключении к файлу базы данных %s :%s", catalogue.GetString(), error.GetString());
  AfxMessageBox(message, MB_OK);
  return false;
}

void CleanCurveReport() {
  ncutPrintf(L"\nЧистка отчётных файлов");
  CString path = g_strInstallPath + L"\\LightGetCurveReport.txt";
  FILE* f = _wfopen(path.GetString(), L"w");
  if (!f) return;
  std::string text = UserToUtf8(L"Новая сессия\n");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

void InitModule() {
  RegisterClasses();
  RegisterCommands();
  ReadInstallFolders();
  if (!ConnectCatalogue()) return;
  CleanCurveReport();
}

void UnloadModule() {
  ncutPrintf(L"\nВЫГРУЗКА ARX-ПРИЛОЖЕНИЯ\n");
  if (g_MainCatalogue.close) g_MainCatalogue.close();
  // Network drawings opened for the documents' work hold objects of the classes removed below.
  CloseAllSideDrawBases();
  // The drawing-object classes with their services; the reactor classes keep theirs.
  static const struct {
    int index;
    const wchar_t* service;
  } objects[] = {{0, L"ZT_CONNECT_DBXSERVICE"},
                 {1, L"N_LIGHT_DBXSERVICE"},
                 {2, L"ZT_LIDER_DBXSERVICE"},
                 {3, L"ZT_SELECTIVITYGRAPH_DBXSERVICE"},
                 {8, L"ZT_LIGHTING_PROTECT_ZONE_DBXSERVICE"}};
  auto deleteClass = [](int index) {
    NcRxClass* cls = g_ModuleClasses[index].desc ? g_ModuleClasses[index].desc() : nullptr;
    if (cls) deleteNcRxClass(cls);
    NcRxClass* companion = g_ModuleClasses[index].companionDesc ? g_ModuleClasses[index].companionDesc() : nullptr;
    if (companion) deleteNcRxClass(companion);
  };
  for (const auto& o : objects) {
    deleteClass(o.index);
    delete ncrxServiceDictionary()->remove(o.service);
    ncrxBuildClassHierarchy();
  }
  for (int index : {4, 5, 6, 7}) {
    deleteClass(index);
    ncrxBuildClassHierarchy();
  }
  delete g_pMLeaderEdReactor;
  g_pMLeaderEdReactor = nullptr;
  RemoveCommands();
}
