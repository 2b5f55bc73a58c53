#pragma once
// The lamp choice of the receiver dialog's "БАЗА" (the common selection template 196): the rows of the lamp
// table of the receiver's pole count and series, their voltage, power and current editable in place, rows
// added to the class's editable table, changed or deleted; OK gives the receiver the lamp's catalogue texts,
// its length and diameter, its voltage, power, power factor and current.

#include "elements/receivers/ReceiverSelectDialogs.h"

class CLampSelectDialog : public CReceiverSelectDialog {
 public:
  explicit CLampSelectDialog(CWnd* pParent = nullptr);

  CLampsSet m_Set;

  enum Column {
    ColClass, ColSeria, ColMark, ColDescription, ColClima, ColFlux, ColColorT, ColColorInd, ColUnom, ColPnom,
    ColInom, ColL, ColD, ColFactory, ColCountry, ColCatalog, ColCatalogNumber, ColStandard, ColRecordNumber,
    ColCount
  };

  void FillList();
  // The row's cells, as edited, into the recordset's fields; the power factor 0.92 (the list has no "Cos").
  bool FillRowCatalogColumns(int row);   // false, with the message shown, when a number cell is refused

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
