#pragma once
// The base of the scheme-element selection dialogs: the element selection dialog with the scheme
// catalogue data, a typed owner and recordset, and the nominal voltage and network mode of the
// owner's current supply, taken once when the dialog opens.

#include <vector>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/ElemSupply.h"
#include "catalogue/SchemeElemCatalogData.h"
#include "catalogue/SchemeElemSet.h"

// What the scheme-element selection dialogs read of their owner besides the element's.
class CSchemeElemSelectOwner : public CElemSelectOwner, public CSchemeElemCatalogData {
 public:
  std::vector<ElemSupply> m_InSupplies;
  std::vector<ElemSupply> m_OutSupplies;
  int m_nCurrentIn = 0;
  int m_nCurrentOut = 0;
  BOOL m_bSinglePole = FALSE;  // the element's single-pole option

  // The supply's nominal voltage by its network mode: phase-to-phase for modes 1, 11 and 21, and
  // for mode 0 when more than one phase is present and the single-pole option is off; otherwise
  // the phase voltage.
  virtual double GetSupplyUnom(ElemSupply supply) const;
};

class CSchemeElemSelectDialog : public CElemSelectDialog, public CSchemeElemCatalogData {
 public:
  explicit CSchemeElemSelectDialog(UINT nIDTemplate = IDD_ELEM_SELECT, CWnd* pParent = nullptr);
  ~CSchemeElemSelectDialog() override = default;

  // Value column slots: the first is a power column, the third the voltage column "Uном".
  enum { ValueSlotPower = 0, ValueSlotUnom = 2, ValueSlotCount = 10 };

  CSchemeElemSelectOwner* m_pSchemeOwner = nullptr;
  CSchemeElemSet* m_pSchemeSet = nullptr;
  double m_dSupplyUnom = kCatalogUnset;
  double m_dValue2 = kCatalogUnset;
  double m_dValue3 = kCatalogUnset;
  int m_nNetMode = 0;
  int m_nValueSlots[ValueSlotCount];

  void FillRowCatalogColumns(CElemSet* pSet, int nRow) { CElemSelectDialog::FillRowCatalogColumns(pSet, nRow); }
  void FinishListFill();

  DECLARE_DYNAMIC(CSchemeElemSelectDialog)

 protected:
  BOOL OnInitDialog() override;
};
