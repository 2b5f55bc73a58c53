#pragma once
// The dialog of a new or edited interior object: its shape (a new rectangle, a new circle or an existing
// primitive) and the height of its top.

#include "platform/mfc/Dialog.h"

inline constexpr int IDD_INSERT_INTERIOR = 3007;
inline constexpr int IDC_INTERIOR_RECTANGLE = 1286;
inline constexpr int IDC_INTERIOR_CIRCLE = 1287;
inline constexpr int IDC_INTERIOR_POLYGON = 1267;
inline constexpr int IDC_INTERIOR_HEIGHT = 1288;

class CInsertInteriorDialog : public CDialog {
 public:
  explicit CInsertInteriorDialog(CWnd* pParent = nullptr);

  int m_nShape = 0;           // 0 rectangle, 1 circle, 2 an existing primitive
  double m_dHeight = 15.0;    // m

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// The templates of the lighting calculation's dialogs.
void AddLightingCalcResources(HINSTANCE module);
