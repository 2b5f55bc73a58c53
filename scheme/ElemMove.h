#pragma once
// Element move, stretch and rotate: the host moves or rotates the chosen elements (or the user's frames
// pick the stretch points to move), and the elements' reference records (marking texts) follow a move or
// a stretch on request; a rotation turns each element about its own pivot and leaves its labels alone.

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

#define IDD_ELEM_STRETCH_REJIME 281
#define IDC_STRETCH_ALL 1260
#define IDC_STRETCH_KINDS 1261
#define IDC_STRETCH_ELEMS 1262
#define IDD_ELEM_ROTATION_REJIME 168
#define IDC_ROTATE_BASE_POINTS 847
#define IDC_ROTATE_CENTRES 848
#define IDC_ROTATE_GIVEN_POINT 886
#define IDC_ROTATE_ANGLE 1655
#define IDC_ROTATE_FROM_SCREEN 1879

void AddElemMoveResources(HINSTANCE module);

class CElemStretchRejimeDialog : public CDialog {
 public:
  explicit CElemStretchRejimeDialog(CWnd* pParent = nullptr);
  int m_nRejime = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CElemRotationRejimeDialog : public CDialog {
 public:
  explicit CElemRotationRejimeDialog(CWnd* pParent = nullptr);
  int m_nRejime = 2;
  double m_dAngle = 0.0;
  int m_nFromScreen = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Moves every stretch point of each reference record of the element by the vector.
void MoveElemRefRecs(const ads_name elem, const NcGeVector3d& v);
// The angle in degrees from side a to side b about the vertex p, counter-clockwise positive.
double AngleBetweenSides(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b);

// Command handlers.
void ElemMove();
void ElemStretch();
void ElemRotate();
