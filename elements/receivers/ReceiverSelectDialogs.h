#pragma once
// The catalogue choices of the receiver dialog's "БАЗА": arbitrary receivers (dialog 196 with its own columns
// and row edits), light sources (196 over the lamp table) and luminaires (323 over the luminaire table or a
// folder of photometric files). Each works on an owner filled from the receiver dialog and, when accepted,
// leaves the chosen row in that owner for the receiver dialog to take.

#include <memory>
#include <vector>

#include "catalogue/LumSet.h"
#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/receivers/ReceiverSets.h"

class CInsertReceiverDialog;

enum : int {
  IDD_LUM_SELECT = 323, IDC_LUM_SERIES = 1320, IDC_LUM_LAMPS = 911, IDC_LUM_LAMP_COUNT = 1252, IDC_LUM_CURVES = 977,
  IDC_LUM_FORMAT = 978, IDC_LUM_PHOT_TYPE = 1014, IDC_LUM_BALLAST_LAMP = 1015, IDC_LUM_BALLAST = 1016,
  IDC_LUM_MULTIPLIER = 1017, IDC_LUM_PLANES = 1018, IDC_LUM_GAMMAS = 1019, IDC_LUM_PLANE_ANGLES = 1020,
  IDC_LUM_GAMMA_ANGLES = 1021, IDC_LUM_SYMMETRY = 1022, IDC_LUM_SUM_C0 = 1023, IDC_LUM_SUM_C90 = 1024,
  IDC_LUM_SUM_C180 = 1025, IDC_LUM_SUM_C270 = 1026
};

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
// photometric files of the series folders, read through the photometry's readers. The selected row's
// photometric data is shown as it changes: the check panel (format, photometric type, factors, symmetry, the
// plane and gamma angles, the sums of the main planes), the intensity table of the main planes (977) and the
// lamp sets (911), of which one is chosen. The choice is written into the receiver: its catalogue and
// luminaire data, the lamp set chosen, dimensions and P (W) from the row's cells, the first C0 intensity.
class CLumSelectDialog : public CReceiverSelectDialog {
 public:
  explicit CLumSelectDialog(CWnd* pParent = nullptr);

  CLumSet m_Set;
  CString m_strSeries;  // the series shown; "Все серии" for all

  // The columns of the catalogue list and of the file list, in order.
  enum LumColumn {
    LumSeria, LumMark, LumDescription, LumClima, LumIP, LumBreakProt, LumLamps, LumCurveAlongForw,
    LumCurveAlongBakw, LumCurveReprLeft, LumCurveReprRight, LumPnom, LumCos, LumL, LumB, LumH, LumFactory,
    LumCountry, LumCatalog, LumCatalogNumber, LumStandard, LumRecordNumber, LumColumnCount
  };
  enum FileColumn { FileName, FileMark, FileDescription, FileLamps, FilePnom, FileL, FileB, FileH, FileFactory,
                    FileRecordNumber, FileColumnCount };
  enum LampColumn { LampMark, LampPnom, LampFlux, LampCount, LampText, LampColumnCount };

  // Shows the photometric data of the selected row in the check panel and the two small lists.
  void ShowCurrentLumData();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSeries();
  void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  // The catalogue rows (none for the files): the selected row with its edited cells added to the class's
  // editable table, written over its record, or deleted.
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

 private:
  // What a row's photometric data is read from: its file (the catalogue row's curve file, empty when none)
  // and, for a catalogue row without a file, the row's own lamps.
  struct RowSource {
    CString path;
    CString lampType;
    int lampCount = 1;
    double lampPower = 0.0;
  };
  bool Photometric() const;
  void FillRows();
  // The row's cells, as edited, into the recordset's fields: the catalogue cells, the curve names, the power
  // and the lamp list.
  void ReadRowRecord(int row);
  const RowSource* Source(int row) const;
  // The row's photometric data with its curves; false when there is no file or it cannot be read.
  bool ReadRow(int row, LumDataStruct& data, bool curves) const;
  void ShowPanel(const LumDataStruct& data);
  void ShowLampSets(const LumDataStruct& data);
  std::vector<RowSource> m_Rows;
  bool m_bFilling = false;
  int m_nShownRow = -1;
};

// Template 323, added to a module's resources.
void AddLumSelectTemplate(HINSTANCE module);

