#pragma once
// Lengthening existing lines: a route drawn on from the nearer end of each chosen connection object or
// lightweight polyline, carrying the end fragment's attributes over; or the end fragments of connection
// objects inside a window extended (or shortened) to a target line.

#include <optional>

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcGe.h"

#define IDD_ELEM_CONTINE_REJIME 144
#define IDC_CONTINE_FOR_ALL 1686
#define IDC_CONTINE_FOR_SELECTED 1687
#define IDC_CONTINE_BUILD 1816
#define IDC_CONTINE_EXTEND 1817
#define IDC_CONTINE_SEVERAL 1879

void AddContinueConnectionResources(HINSTANCE module);

class CElemContineRejimeDialog : public CDialog {
 public:
  explicit CElemContineRejimeDialog(CWnd* pParent = nullptr);
  int m_nTarget = 0;   // 0 every element of the selection, 1 the first one
  int m_nMode = 0;     // 0 continue the route, 1 extend the end fragments
  int m_nSeveral = 0;  // 1: each further line gets the route moved to its own end

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class ZT_Connect;

// Continues the connection at its start or end by the route (the base point not included), each point
// moved by shift: the new fragments take the attributes of the end fragment, the end's leads move along.
void ContinueConnectRoute(ZT_Connect* conn, bool atStart, const std::vector<NcGePoint3d>& route,
                          const NcGeVector3d& shift);
// Moves the ends that lie strictly inside the window (x and y) to the crossing of their end segments with
// the target line, leads and height texts along; an end segment parallel to the line stays.
void ExtendConnectEnds(ZT_Connect* conn, const NcGePoint3d& corner1, const NcGePoint3d& corner2,
                       const NcGePoint3d& target1, const NcGePoint3d& target2);
// Where two unbounded lines (each through two points) meet; none for parallel or skew lines.
std::optional<NcGePoint3d> CrossLines(const NcGePoint3d& a1, const NcGePoint3d& a2, const NcGePoint3d& b1,
                                      const NcGePoint3d& b2);

// Command handler.
void ContinueConnection();
