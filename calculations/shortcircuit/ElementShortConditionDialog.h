#pragma once
// The short-circuit conditions of one scheme element as its insert dialog keeps them: how the arc
// resistance is taken, where inside a connection the fault lies, and whether and how the heating of the
// conductors by the fault current is iterated. The dialog only exchanges values with its caller.

#include "platform/mfc/Dialog.h"

enum { IDD_ELEMENT_SHORT_CONDITION = 246 };

class CElementShortConditionDialog : public CDialog {
 public:
  explicit CElementShortConditionDialog(CWnd* pParent = nullptr);
  ~CElementShortConditionDialog() override;

  int m_nArcMode = 0;               // 0 none, 1 by the arc current factor, 2 by the conductor spacing, 3 fixed
  double m_dArcResistance = 0.0;    // mΩ, mode 3
  double m_dConductorSpacing = 0.0; // mm, mode 2
  double m_dShortDistance = 0.0;    // a share of the line's length, or metres
  BYTE m_bDistanceInMetres = 0;
  BYTE m_bShowDistance = 0;         // connections only
  int m_nHeating = 0;
  double m_dDuration = 0.5;         // s
  int m_nIterations = 10;
  double m_dAccuracy = 100.0;       // A

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// A fault distance as typed: a number, in metres when a Cyrillic "м" or "М" or a Latin "M" closes it (0 and
// up), otherwise a share of the cable's length (0 to 1). A text that is no such number is refused with a
// message naming the field, and value is left as it was.
inline constexpr const wchar_t* kShortDistanceCaption = L"Расстояние до точки КЗ";
bool ReadShortDistance(const CString& text, double& value, bool& metres);

class CSchemeElemInsertDialog;

// The dialog on the members of a scheme element's insert dialog, its parent: true when accepted, with the
// values taken back (the fault distance only for connections, else 0 as a share of the length).
bool EditSchemeElemShortConditions(CSchemeElemInsertDialog& dlg);

// Adds the dialog's template to a resource module (once).
void AddShortConditionResources(HINSTANCE module);
