#pragma once
// The group change dialogs of the scheme elements of various purpose: the one of terminals, meters, sockets
// and the elements without an interface code, and the one of current transformers with the states of their
// measuring and protection windings and of their four norm documents.

#include "elements/supply/SupplyChangeDialogs.h"

enum : int {
  IDD_CHANGE_VARSCHEME = 259,
  IDD_CHANGE_MEASURE_TRANSF = 232,
  IDC_CHANGE_ACCOUNTING = 588,
  IDC_CHANGE_CONTACT = 702,
  IDC_CHANGE_SCALE = 1882,
};

// The base catalogue rows the two dialogs offer unlocked; class, series and mark start at "Ф".
void OfferVarSchemeRows(CSchemeElemsChangeData& scheme, CElemsChangeData& elem);

class CVarSchemeElemsChangeDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CVarSchemeElemsChangeDialog(CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CChangeMeasureTransfDialog : public CSchemeElemsChangeDialog {
 public:
  explicit CChangeMeasureTransfDialog(CWnd* pParent = nullptr);
  int HasChanges() const;
  // The base's summary, then the norm documents follow "остальные свойства".
  void UpdateStates();

  CSupplyStateRow m_Measure{{38089, 38090, 38091}};
  CSupplyStateRow m_Protect{{38092, 38093, 38094}};
  // Largest working current, overload, thermal withstand, dynamic withstand.
  int m_nNormState[4] = {0, 0, 0, 0};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAllF() { SetAllRows(0); }
  void OnAllI() { SetAllRows(1); }
  void OnAllP() { SetAllRows(2); }
  DECLARE_MESSAGE_MAP()

 private:
  // Every base row, then the two winding rows, on the button of the state.
  void SetAllRows(int state);
};
