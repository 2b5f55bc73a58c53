#pragma once
// The group change dialog of cable-carrying products (template 399): the Ф, И, П states of their catalogue
// properties and the change checks of the common ones. The insert dialog keeps one for its lifetime, shows
// it from "Редактирование группы" and runs ApplyFixedStates after every showing; the selection dialogs
// construct one to compare by the properties it starts at Ф.

#include "elements/insertion/CElemsChangeDialog.h"

inline constexpr UINT IDD_CABELSUPPORT_CHANGE = 399;

class CCabelSupportChangeDialog : public CElemsChangeDialog {
 public:
  explicit CCabelSupportChangeDialog(CWnd* pParent = nullptr);
  ~CCabelSupportChangeDialog() override;

  // The base rule, then П for what the dialog offers no row for, the construction details after
  // "конструкция", the sizes after "габариты" and the country after "производитель, страна".
  void ApplyFixedStates();
  // The base's changes, or the accounting unit to give every product.
  int HasChanges() const { return CElemsChangeDialog::HasChanges() || (m_bAccepted && m_bAccountingUnit) ? 1 : 0; }

  // Check 588 "единицы учёта": 1 gives every product the dialog's accounting unit.
  int m_bAccountingUnit = 0;
  // The states of the properties the base has no place for.
  int m_nPrecisionState = 0;      // steel water-gas pipes
  int m_nBendingRadiusState = 0;
  int m_nCurveRateState = 0;      // the pipes' CurveRate
  int m_nTrayTextState = 0;       // the tray text of the tray data part
  int m_nWhat7State = 2;          // the property kept in KVE_WHAT code 7

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_DYNAMIC(CCabelSupportChangeDialog)
  DECLARE_MESSAGE_MAP()
};

// The templates of the cable-support dialogs, added to a module's resources.
void AddCabelSupportResources(HINSTANCE module);
