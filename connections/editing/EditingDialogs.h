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

#define IDD_FEELERS_REDACT 131
#define IDC_FEELER_TERM_IN 630
#define IDC_FEELER_TERM_OUT 637
#define IDC_FEELER_TERM_SIZE 431
#define IDC_FEELER_DRESS_IN 629
#define IDC_FEELER_DRESS_OUT 636
#define IDC_FEELER_DRESS_SIZE 430
#define IDC_FEELER_ALL_START 781
#define IDC_FEELER_ALL_END 782

// The x and y edits of the six lead points of each end, in the dialog's order: phases 1 and 2, first
// neutral 1 and 2, second neutral 1 and 2 (lead points 0, 3, 1, 4, 2, 5).
extern const int kFeelerStartEdits[6][2];
extern const int kFeelerEndEdits[6][2];
extern const int kFeelerPointOrder[6];
// The 32 group boxes in their order: terminals in, out, size; dressing in, out, size; two split boxes (not
// shown); then one per coordinate, start points then end points.
extern const int kFeelerGroupBoxes[32];

// "Редактирование кабельных разделок": the modes and sizes of the end dressings and the offsets of the lead
// points from the end vertices; a ticked group box gives its value to every selected connection.
class CFeelersRedactDialog : public CDialog {
 public:
  explicit CFeelersRedactDialog(CWnd* pParent = nullptr);
  int m_nTermIn = 0, m_nTermOut = 0;
  double m_dTermSize = 0;
  int m_nDressIn = 0, m_nDressOut = 0;
  double m_dDressSize = 0;
  double m_dStart[6][2] = {}, m_dEnd[6][2] = {};  // in the dialog's order
  int m_nGroup[32] = {};
  int m_nAllStart = 0, m_nAllEnd = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
