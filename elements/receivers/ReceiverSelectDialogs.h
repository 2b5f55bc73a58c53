#pragma once
// The catalogue choices of the receiver dialog's "БАЗА": arbitrary receivers (dialog 196 with its own columns
// and row edits), and the base the photometry's lamp and luminaire choices share. Each works on an owner
// filled from the receiver dialog and, when accepted, leaves the chosen row in that owner for the receiver
// dialog to take.

#include <memory>
#include <vector>

#include "catalogue/KVRecordset.h"
#include "catalogue/LumSet.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/receivers/ReceiverSets.h"

class CInsertReceiverDialog;


// The receiver dialog as the selection dialogs see it: its catalogue data, classes, supplies and symbol, with
// a connection of its own to the receiver's catalogue database (none for photometric folders).
class CReceiverSelectOwner : public CSchemeElemSelectOwner {
 public:
  explicit CReceiverSelectOwner(CInsertReceiverDialog& dlg);
  ~CReceiverSelectOwner() override;
  // The chosen catalogue data, symbol and mark back into the receiver dialog.
  void TakeInto(CInsertReceiverDialog& dlg) const;
  void RepaintUgo() override;

  CInsertReceiverDialog& m_Receiver;
};

// What the receiver's selection dialogs share: the receiver that opened them and its owner.
class CReceiverSelectDialog : public CSchemeElemSelectDialog {
 public:
  CReceiverSelectDialog(UINT nIDTemplate, CWnd* pParent) : CSchemeElemSelectDialog(nIDTemplate, pParent) {}

  CInsertReceiverDialog* m_pReceiver = nullptr;  // set by the opener
  const CReceiverSelectOwner* Owner() const { return m_owner.get(); }

 protected:
  // The owner made from the receiver, the recordset on its database, the base's start; false when the
  // dialog has ended.
  bool Start(CSchemeElemSet& set);
  // "Добавить": the selected row, read back into the dialog's recordset, copied into a second recordset of
  // its class and added to the class's editable table. A read back that refuses a cell (false) stores nothing.
  template <class Set, class ReadBack>
  void AddSelectedRow(Set& set, ReadBack readBack) {
    Set added(set.m_pDatabase);
    int row = 0;
    if (!BeginAddRecord(&added, row) || !readBack(row)) return;
    added = set;
    UpdateRecord(&added, TRUE, m_strEditTable);
    added.Close();
  }
  // "Изменить": the selected row, read back, written over its record of the receiver's catalogue table; the
  // receiver reopens its catalogue lists.
  template <class ReadBack>
  void ChangeSelectedRow(CElemSet& set, ReadBack readBack) {
    int row = 0;
    if (!MoveToSelectedRecord(&set, row) || !EditRecord(&set)) return;
    if (!readBack(row)) {
      set.CancelUpdate();
      return;
    }
    UpdateRecord(&set, FALSE, ReceiverTable());
    ReopenReceiverCatalog();
  }
  std::unique_ptr<CReceiverSelectOwner> m_owner;

 private:
  CString ReceiverTable() const;
  void ReopenReceiverCatalog();
};

// Opens the receiver's rows of its catalogue table; when none fits, the base asks whether to show the whole
// table. FALSE after the dialog was ended (a missing table: "Таблица базовых свойств "%s" отсутствует").
BOOL OpenReceiverRows(CElemSelectDialog& dlg, CKVRecordset& set, CDatabase& db, const CString& table,
                      const KVQuery& query);

class CArbitraryReceiverSelectDialog : public CReceiverSelectDialog {
 public:
  explicit CArbitraryReceiverSelectDialog(CWnd* pParent = nullptr);

  CArbitraryReceiverSet m_Set;

  // The list columns, in order.
  enum Column {
    ColClass, ColSeria, ColMark, ColDescription, ColIP, ColClima, ColBreakProt, ColInstPlace, ColInstDevice,
    ColFactory, ColCountry, ColCatalog, ColCatalogNumber, ColStandard, ColPoles, ColPE, ColUnom, ColPnom, ColCos,
    ColInom, ColProtect, ColBlocks, ColL, ColB, ColH, ColSMin, ColSMax, ColUgo, ColRecordNumber, ColCount
  };

  void FillList();
  // The row's cells into the recordset's fields, the editable numbers included.
  bool ReadRowRecord(int row);   // false, with the message shown, when a number cell is refused

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
