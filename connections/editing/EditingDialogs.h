#pragma once
// The mode dialogs of the connection editing commands, and the folder's dialog templates.

#include "platform/mfc/Dialog.h"

#define IDD_MOVE_VERTEX_REGIME 159
#define IDC_MOVE_TO_POINT 1686
#define IDC_MOVE_TO_LINE 1687
#define IDC_MOVE_ALONG 1816
#define IDC_MOVE_HORIZONTAL 1817
#define IDC_MOVE_VERTICAL 1818
#define IDC_MOVE_PERPENDICULAR 1819
#define IDC_MOVE_LINE_EXISTING 1865
#define IDC_MOVE_LINE_VIRTUAL 1866

void AddConnectionEditingResources(HINSTANCE module);

// "Режимы перемещения вершин": where the vertices go and how; the caller sets all three first.
class CMoveVertexRegimeDialog : public CDialog {
 public:
  explicit CMoveVertexRegimeDialog(CWnd* pParent = nullptr);
  int m_nTarget = 0;     // 0 onto a point, 1 onto a line
  int m_nDirection = 0;  // 0 along a given direction, 1 horizontally, 2 vertically, 3 perpendicularly
  int m_nLine = 0;       // 0 an existing line, 1 a line given by two points

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
