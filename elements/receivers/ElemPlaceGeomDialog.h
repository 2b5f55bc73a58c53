#pragma once
// The geometry of a uniform layout (1026 "Геометрия размещения элементов"): the total count and the rows
// (computed or given) over a room or zone outline, with the spacings that result, stored in the caller's
// group placement data.

#include "elements/receivers/UniformLayout.h"
#include "platform/mfc/Dialog.h"

enum : int {
  IDD_ELEM_PLACE_GEOM = 1026,
  IDC_PLACE_TOTAL = 1159,
  IDC_PLACE_ROWS = 1157,
  IDC_PLACE_PER_ROW = 637,
  IDC_PLACE_ROW_PITCH = 1161,
  IDC_PLACE_ELEM_PITCH = 1168,
  IDC_PLACE_ROW_EDGE = 1162,
  IDC_PLACE_ELEM_EDGE = 1169,
  IDC_PLACE_ANY_PER_ROW = 1791,
  IDC_PLACE_SAME_PER_ROW = 1792,
  IDC_PLACE_ROWS_COMPUTED = 1180,
  IDC_PLACE_ROWS_GIVEN = 1165,
};

class CElemPlaceGeomDialog : public CDialog {
 public:
  explicit CElemPlaceGeomDialog(CWnd* pParent = nullptr);

  // The direction of the rows (radians). Without it the rows follow the zone of the outline, as the layout
  // of the positions does (GetLayoutZoneAngle).
  void SetDirectionAngle(double radians);

  GroupElemPlacementData* m_pData = nullptr;
  NcDbObjectId m_idOutline;
  double m_dHeight = 0.0;  // carried through

  int m_nTotal = 1, m_nRows = 1, m_nPerRow = 1, m_nLayoutMode = 1, m_nRowsMode = 0;
  double m_dRowPitch = 0.0, m_dElemPitch = 0.0, m_dRowEdge = 0.0, m_dElemEdge = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChangeTotal();
  void OnChangeRows();
  void OnRowsComputed();
  void OnRowsGiven();
  DECLARE_MESSAGE_MAP()

 private:
  void RecalcGrid();
  bool HasFocus(int id) const;
  double m_dAngle = 0.0;
  bool m_bAngleGiven = false;
};
