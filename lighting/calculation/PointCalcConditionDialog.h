#pragma once
// The conditions of a point calculation or of a deletion of its results (315 "Условия расчёта/удаления
// освещённости в точках"): which luminaires count, how the control points are formed, the normalisation
// plane, the calculation variant (its layer group and the layer its texts go to), the threshold and the text
// height.

#include <vector>

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"

enum : int {
  IDD_POINT_CALC_CONDITION = 315,
  IDC_PT_LUM_ZONE = 1686,
  IDC_PT_LUM_ROOM = 1687,
  IDC_PT_LUM_EACH = 1816,
  IDC_PT_LUM_ALL = 1817,
  IDC_PT_POINTS_PICKED = 1453,
  IDC_PT_POINTS_GRID = 1454,
  IDC_PT_PLANE_HOR = 1451,
  IDC_PT_PLANE_VERT = 1452,
  IDC_PT_MODE_CALC = 1494,
  IDC_PT_MODE_DELETE = 1495,
  IDC_PT_LAYER_GROUP = 37550,
  IDC_PT_VARIANT = 1040,
  IDC_PT_THRESHOLD = 1290,
  IDC_PT_TEXT_HEIGHT = 2015,
};

// A calculation variant of the selected zones: its name, the layer of its first text and whether its texts
// lie on one layer (1) or several (2).
struct CalcVariantInfo {
  CString name, layer;
  int layerCount = 1;
};

class CPointCalcConditionDialog : public CDialog {
 public:
  explicit CPointCalcConditionDialog(CWnd* pParent = nullptr);

  int m_nLuminaires = 0;  // 0 within the zone, 1 within its room, 2 picked for each zone, 3 picked for all
  int m_nPoints = 1;      // 0 picked, 1 the zone's grid
  int m_nPlane = 0;       // 0 horizontal, 1 vertical
  int m_nMode = 0;        // 0 calculate, 1 delete
  bool m_bVariantsExist = false;
  CString m_sLayerGroup, m_sTargetLayer, m_sVariant;
  std::vector<CalcVariantInfo> m_variants;
  double m_dThreshold = 0.0;   // lx
  double m_dTextHeight = 0.0;  // drawing units; 0 the drawing's

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCalcRadio();
  void OnDeleteRadio();
  DECLARE_MESSAGE_MAP()

  CComboBox m_LayerGroups, m_Variants;
};
