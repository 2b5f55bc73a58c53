#pragma once
// The drawing's calculation and drawing settings dialog, and the commands that show it.

#include <vector>

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

constexpr UINT IDD_PREFERENCES = 3000;

// One network file of the scheme: its path and whether its owner allows saving into it.
struct CircuitFileInfo {
  CString path;
  bool savePermitted = false;
};

// The network-file services of the scheme subsystems and the network parameters dialog of the catalogue,
// which the settings dialog uses; the module's wiring fills them. Until then the lists stay empty and the
// buttons do nothing.
struct PreferenceNetworkHooks {
  // The network files in order, from the intermediate list stored in the drawing or by a search.
  void (*buildFileList)(bool useStoredList, std::vector<CircuitFileInfo>& files) = nullptr;
  // Stores a fresh search as the intermediate list.
  void (*rebuildFileList)() = nullptr;
  // Opens the network files as side drawings of the current document, for reading or for writing.
  void (*openFiles)(bool forWrite) = nullptr;
  void (*closeFiles)(bool save) = nullptr;
  bool (*isActiveSource)(NcDbObjectId source) = nullptr;
  // The network parameters dialog on the four values; false when cancelled.
  bool (*editNetwork)(double& unomSource, double& unomPhase, double& unom1, int& netMode) = nullptr;
};
extern PreferenceNetworkHooks g_PreferenceNetwork;

class CPreferenceDialog : public CDialog {
 public:
  explicit CPreferenceDialog(CWnd* pParent = nullptr);

  int m_nPowerUnit = 0;         // 272, radio 1808/1809
  double m_dMinPower = 0.0;     // 45, shown in watts
  int m_nFragmentByLine = 0;    // 174, radio 845/846
  int m_nReturnEmbedded = 0;    // 172
  CString m_strSeparator;       // KV_CONNECTION_INFORMATION 1
  CString m_strProjectFolder;   // 1 and 309
  int m_nMaxLoadP = 0;          // 67
  int m_nMaxLoadQ = 0;          // 68
  int m_nNeutralNodes = 0;      // 69
  int m_nNoKsLoads = 0;         // 66
  int m_nNoKsStart = 0;         // 170
  int m_nCalcForAllIP = 0;      // 65
  double m_dNorthAngle = 0.0;   // KV_LIGHT_PREF 47
  int m_nLayerContact = 0;      // 173
  double m_dCaptureZone = 0.0;  // 39
  CString m_strScale = L"1:100";  // 2
  int m_nSaveResults = 0;       // 177
  int m_nAutoOpen = 0;          // 178
  int m_nUseFileList = 0;       // 270
  int m_nRefreshList = 0;       // 179
  CString m_strSourcePath;      // 307
  wchar_t m_szSourceHandle[17] = {};  // 308

  CButton m_AutoOpenButton, m_SaveResultsButton, m_UseListButton, m_RefreshButton;
  CEdit m_ProjectFolderEdit;
  CStatic m_FileListName;
  CListCtrl m_FileList;    // 1258: the network files
  CListCtrl m_SourceList;  // 1259: the power sources of the open network files

  void FillFileList();
  void FillSourceList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelp(UINT id);
  void OnUseFileList();
  void OnAutoOpen();
  void OnRefreshFileList();
  void OnOpenForRead();
  void OnOpenForWrite();
  void OnCloseWithSave();
  void OnCloseWithoutSave();
  void OnNetworkDefaults();
  void EnableFileButtons(bool enable);
  DECLARE_MESSAGE_MAP()
};

void AddPreferencesResources(HINSTANCE module);

void SetPreferense();
void set();
