#pragma once
// The catalogue choices of the receiver dialog's "БАЗА": arbitrary receivers (dialog 196 with its own columns
// and row edits), light sources (196 over the lamp table) and luminaires (323 over the luminaire table or a
// folder of photometric files). Each works on an owner filled from the receiver dialog and, when accepted,
// leaves the chosen row in that owner for the receiver dialog to take.

#include <vector>

#include <memory>
#include <vector>

#include "catalogue/LumSet.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/receivers/ReceiverSets.h"

class CInsertReceiverDialog;

enum : int { IDD_LUM_SELECT = 323, IDC_LUM_SERIES = 1320 };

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
  std::unique_ptr<CReceiverSelectOwner> m_owner;
};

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
  void ReadRowRecord(int row);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};

// Light sources of the lamp table (template 196): the lamp chosen becomes the receiver's lamp record.
class CLampSelectDialog : public CReceiverSelectDialog {
 public:
  explicit CLampSelectDialog(CWnd* pParent = nullptr);

  CLampsSet m_Set;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Luminaires (template 323): the rows of the luminaire table of the receiver's pole count and series, or the
// photometric files of the series folders, read through the photometry's readers. The choice is written into
// the receiver: its catalogue and luminaire data, its lamp, and P in W (lamps × lamp power, or the row's).
class CLumSelectDialog : public CReceiverSelectDialog {
 public:
  explicit CLumSelectDialog(CWnd* pParent = nullptr);

  CLumSet m_Set;
  CString m_strSeries;  // the series shown; "Все серии" for all

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSeries();
  DECLARE_MESSAGE_MAP()

 private:
  bool Photometric() const;
  void FillRows();
  std::vector<CString> m_Files;  // photometric kinds: the file of each row (full path)
};

// Template 323, added to a module's resources.
void AddLumSelectTemplate(HINSTANCE module);

