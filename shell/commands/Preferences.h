#pragma once
// The drawing's calculation and drawing settings dialog, and the commands that show it.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

constexpr UINT IDD_PREFERENCES = 3000;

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

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnHelp(UINT id);
  void OnUseFileList();
  DECLARE_MESSAGE_MAP()
};

void AddPreferencesResources(HINSTANCE module);

void SetPreferense();
void set();
