#pragma once
// The drawn title block: the command InsertMainRecord, its dialog (the form and the drawing scale) and the
// drawing of the grid of form 3 or 5 with a text in every cell from the drawing's stamp records.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

enum { IDD_INSERT_MAIN_REC = 20101, IDC_MAIN_REC_FORM3 = 1686, IDC_MAIN_REC_FORM5 = 1687, IDC_MAIN_REC_SCALE = 43052 };

class CInsertMainRecDialog : public CDialog {
 public:
  explicit CInsertMainRecDialog(CWnd* pParent = nullptr);

  int m_nForm = 0;     // 0 form 3, 1 form 5
  CString m_strScale;  // "1:N"

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Every length and text height of the drawn title block is multiplied by it; set by each run of the command.
extern double g_dMainRecScale;

// The scale of a text "1:N": the whole number after the first two characters (its leading digits); 0 when
// it has none.
double ReadMainRecScale(const CString& text);

void InsertMainRecord();
// Draws the title block of the form (3 or 5) with its lower right corner at the point (world); 1.
int DrawMainRecord(const NcGePoint3d& corner, int form);
// Draws the text of one cell centred in the rectangle: a TEXT, or an MTEXT as wide as the cell when
// multiLine; "text$height" gives its own height (2.5 without), times the title-block scale. 1.
int DrawStampCell(const ads_name dict, const wchar_t* record, int code, bool multiLine, double left, double right,
                  double y1, double y2);

void AddMainRecordResources(HINSTANCE module);
