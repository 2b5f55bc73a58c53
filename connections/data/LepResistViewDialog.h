#pragma once
// The resistances of one conductor of a connection, in ohms per kilometre: 28 read-only values that the
// opener sets before DoModal ("Сопротивления соединения, Ом/км").

#include "platform/mfc/Dialog.h"

enum { IDD_LEP_RESIST_VIEW = 181 };

class CLepResistViewDialog : public CDialog {
 public:
  static constexpr int kValueCount = 28;
  // The edit of each value, in the order of m_Values: cores, sequence values, X50, then the loops.
  static const int kEditIds[kValueCount];

  explicit CLepResistViewDialog(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;

  double m_Values[kValueCount] = {};
};

// The connection data's dialog templates, added to a resource module.
void AddConnectionDataResources(HINSTANCE module);
