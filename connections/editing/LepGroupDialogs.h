#pragma once
// The dialogs of the line groups: "Информация по группам ЛЭП" (2013), the table of a group list with one
// row per mark sub-group, and "Информация о группах соединений" (514), where the connections come from and
// which elements at their ends are looked for.

#include <functional>
#include <vector>

#include "connections/editing/LepGroups.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Object.h"

#define IDD_LEP_GROUP_INFO 2013
#define IDC_LEP_GROUP_TABLE 220
#define IDC_LEP_GROUP_HIGHLIGHT 2069
#define IDC_LEP_GROUP_UNHIGHLIGHT 288
#define IDC_LEP_GROUP_EDIT 519

#define IDD_CONNECTION_GROUPS_INFO_REJIME 514
#define IDC_GROUPS_FILES 1258
#define IDC_GROUPS_FILES_ADD 613
#define IDC_GROUPS_FILES_DELETE 614
#define IDC_GROUPS_SOURCE 549       // radios 549..552
#define IDC_GROUPS_SUBGROUPS 1890   // radios 1890..1893, the first and third hidden
#define IDC_GROUPS_RECEIVERS 303
#define IDC_GROUPS_DISTRIB_DEVS 304
#define IDC_GROUPS_COMMUTS 305
#define IDC_GROUPS_OTHERS 306

void AddLepGroupDialogResources(HINSTANCE module);

// The columns of the group table.
enum LepGroupColumn {
  kLgGroup, kLgLines, kLgReceivers, kLgPower, kLgCos, kLgDesignations, kLgMark, kLgLength, kLgBoard, kLgLayingKey,
  kLgLaying1, kLgLaying2, kLgLaying3, kLgRooms, kLgPlacements, kLgPurposes, kLgDistance, kLgColumnCount
};

class CLepGroupInfoDialog : public CDialog {
 public:
  explicit CLepGroupInfoDialog(CWnd* pParent = nullptr);
  CLepGroupInfoDialog(UINT nIDTemplate, CWnd* pParent);

  CListCtrl m_GroupList;
  LepGroupList* m_pGroups = nullptr;     // not owned
  const resbuf* m_pRooms = nullptr;      // not owned; rooms for "Помещения"
  CString m_strGroupKey, m_strMarkKey, m_strLayingKey;
  bool m_bHighlight = false, m_bUnhighlight = false;
  int m_nColumns[kLgColumnCount] = {};
  int m_nSubgroupChoice = 1;
  // A new collection of the same lines after "Редактировать" and Yes to the refresh; it returns the list
  // the table shows from then on (the caller keeps owning it). Without it the table stays as it was.
  std::function<LepGroupList*()> m_Recollect;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnHighlightSubgroups();
  void OnUnhighlightSubgroup();
  void OnEditSubgroupLines();
  void FillLepGroupList();
  // Moves the lines and end elements of the first sub-group of the row keys' groups to the highlight layer
  // (or back to their remembered layers), then regenerates.
  void HighlightLepSubgroup();
  void GetSelectedSubgroupLines(NcDbObjectIdArray& ids);
  void TakeRowKeys(int row);
  DECLARE_MESSAGE_MAP()
};

class CConnectionGroupsInfoRejimeDialog : public CDialog {
  DECLARE_DYNAMIC(CConnectionGroupsInfoRejimeDialog)

 public:
  explicit CConnectionGroupsInfoRejimeDialog(CWnd* pParent = nullptr);

  std::vector<CString> m_ExternalFiles;  // filled by OK
  CListBox m_FileList;
  int m_nSource = 1;        // 0 a fragment, 1 the working file, 2 external files, 3 the working and external
  int m_nSubgroups = 1;     // 1 by marks, 3 by marks and laying conditions
  int m_bReceivers = 1, m_bDistribDevs = 1, m_bCommuts = 0, m_bOthers = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void AddGroupInfoFiles();
  void DeleteGroupInfoFiles();
  DECLARE_MESSAGE_MAP()
};
