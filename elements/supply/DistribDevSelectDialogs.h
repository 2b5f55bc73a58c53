#pragma once
// The catalogue choice of a distribution device or a junction box ("Выбор элемента из базы"): the rows of the
// chosen class (and series, at or above the element's voltage for devices), the row the dialog's data match
// preselected, and the chosen row's data handed to the insert dialog.

#include "catalogue/KVRecordset.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/supply/DistribDevSets.h"

class CInsertDistribDevDialog;

class CDistribDevSelectDialog : public CSchemeElemSelectDialog {
 public:
  explicit CDistribDevSelectDialog(CWnd* pParent = nullptr);

  CInsertDistribDevDialog* m_pDistrib = nullptr;
  CDistribDevSet m_Set;

  // The query of the list: table, class, series or "Все серии", and the voltage of the current input.
  KVQuery BuildQuery() const;
  void FillList();
  // The width, depth and height cells of a row (edited in the list) into the displayed record.
  bool ReadSizeCells(int row);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnChangeRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};

class CSplitBoxSelectDialog : public CSchemeElemSelectDialog {
 public:
  explicit CSplitBoxSelectDialog(CWnd* pParent = nullptr);

  CInsertDistribDevDialog* m_pDistrib = nullptr;
  CSplitBoxSet m_Set;

  // A class "любого типа" (or none) lists the whole table.
  KVQuery BuildQuery() const;
  void FillList();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnChangeRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
