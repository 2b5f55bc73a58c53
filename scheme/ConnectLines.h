#pragma once
// Check lines of the pole links on a scheme: a temporary line from each chosen element to every element it
// is linked with on the chosen conductor, and their removal.

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"

#define IDD_INSERT_CONNECT_LINE 254
#define IDC_CONNECT_LINE_COMMUTS 43009
#define IDC_CONNECT_LINE_DISTRIBUTORS 631
#define IDC_CONNECT_LINE_DISTRIB_DEVS 276
#define IDC_CONNECT_LINE_LEPS 335
#define IDC_CONNECT_LINE_RECEIVERS 336
#define IDC_CONNECT_LINE_PHASES 630
#define IDC_CONNECT_LINE_N 632
#define IDC_CONNECT_LINE_PE 633

void AddConnectLineResources(HINSTANCE module);
// A line of colour 2 on the highlighted layer, recorded as a temporary construction (a connect line).
void DrawConnectLine(const NcGePoint3d& from, const NcGePoint3d& to);

class CInsertConnectLineDialog : public CDialog {
 public:
  explicit CInsertConnectLineDialog(CWnd* pParent = nullptr);
  int m_nCommuts = 0, m_nDistributors = 0, m_nDistribDevs = 0, m_nLeps = 0, m_nReceivers = 0;
  int m_nConductor = 0;  // 0 phases, 1 N(PEN), 2 PE(PEN)

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Where a check line of the element ends: the middle of its extents (z 0), or a connection's start point.
NcGePoint3d ConnectLineAnchor(const ads_name elem);

// Command handlers.
void InsertConnectLine();
void DeleteConnectLine();
