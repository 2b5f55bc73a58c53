#pragma once
// The luminaire choice of the receiver dialog's "БАЗА" (template 323): the rows of the luminaire table of the
// receiver's pole count and series, or the EULUMDAT or IES files of the receiver's photometric folder (its
// database, table and series below "Base"), read through the photometry's readers. The selected row's
// photometric data is shown as it changes: the check panel (format, photometric type, factors, symmetry, the
// plane and gamma angles, the sums of the main planes), the intensity table of the main planes (977) and the
// lamp sets (911), of which one is chosen. OK writes the choice into the receiver: the lamp set chosen, the
// catalogue texts or the file's name, mark and description, dimensions and power from the row's cells (as the
// user may have edited them), the nadir intensity and the rated voltage of the photometric data.

#include <memory>

#include "catalogue/LumDataStruct.h"
#include "catalogue/LumSet.h"
#include "elements/receivers/ReceiverSelectDialogs.h"

enum : int {
  IDD_LUM_SELECT = 323, IDC_LUM_LAMPS = 911, IDC_LUM_LAMP_COUNT = 1252, IDC_LUM_CURVES = 977,
  IDC_LUM_FORMAT = 978, IDC_LUM_PHOT_TYPE = 1014, IDC_LUM_BALLAST_LAMP = 1015, IDC_LUM_BALLAST = 1016,
  IDC_LUM_MULTIPLIER = 1017, IDC_LUM_PLANES = 1018, IDC_LUM_GAMMAS = 1019, IDC_LUM_PLANE_ANGLES = 1020,
  IDC_LUM_GAMMA_ANGLES = 1021, IDC_LUM_SYMMETRY = 1022, IDC_LUM_SUM_C0 = 1023, IDC_LUM_SUM_C90 = 1024,
  IDC_LUM_SUM_C180 = 1025, IDC_LUM_SUM_C270 = 1026
};

class CLumSelectDialog : public CReceiverSelectDialog {
 public:
  explicit CLumSelectDialog(CWnd* pParent = nullptr);

  CLumSet m_Set;

  // The columns of the catalogue list and of the file list, in order.
  enum LumColumn {
    LumSeria, LumMark, LumDescription, LumClima, LumIP, LumBreakProt, LumLamps, LumCurveAlongForw,
    LumCurveAlongBakw, LumCurveReprLeft, LumCurveReprRight, LumPnom, LumCos, LumL, LumB, LumH, LumFactory,
    LumCountry, LumCatalog, LumCatalogNumber, LumStandard, LumRecordNumber, LumColumnCount
  };
  enum FileColumn { FileName, FileMark, FileDescription, FileLamps, FilePnom, FileL, FileB, FileH, FileFactory,
                    FileRecordNumber, FileColumnCount };
  enum LampColumn { LampMark, LampPnom, LampFlux, LampCount, LampText, LampColumnCount };

  void FillList();
  // Shows the photometric data of the selected row in the check panel and the two small lists; with no row
  // selected they are emptied.
  void ShowCurrentLumData();
  // The row's cells, as edited, into the recordset's fields: the catalogue cells, the curve names, the power
  // and the lamp list.
  bool FillRowCatalogColumns(int row);   // false, with the message shown, when a number cell is refused

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  void OnAddRecord();
  void OnEditRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

 private:
  bool Photometric() const;
  // The photometric data of the selected row into the record: 1 read, 0 read with faults, -1 not opened.
  int ReadRow(int row, LumDataStruct& data, bool showBoxes);
  void ShowPanel(const LumDataStruct& data);
  void ShowLampSets(const LumDataStruct& data);
  void ClearShownData();
  CString m_strFolder;  // the photometric folder of the file kinds
  bool m_bFilling = false;
};

// Template 323, added to a module's resources.
void AddLumSelectTemplate(HINSTANCE module);
