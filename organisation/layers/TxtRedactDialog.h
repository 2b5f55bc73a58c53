#pragma once
// "Редактирование текста" (405): the texts of chosen block references (their attributes, the texts of their
// block definitions and of their dynamic definitions) with style, height, width factor and obliquing, edited
// row by row and written back into the texts; and "Текстовые стили" (267), the choice of one text style.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "shell/KVListCtrl.h"

#define IDD_TXT_REDACT 405
#define IDD_TEXT_STYLE 267

enum : int {
  IDC_TXT_OBJECTS = 2021,
  IDC_TXT_STYLES = 431,
  IDC_TXT_HEIGHT = 550,
  IDC_TXT_WIDTH = 1656,
  IDC_TXT_OBLIQUE = 551,
  IDC_TXT_ALIGN_LEFT = 377,  // 378 right, 379 centre
  IDC_TXT_DIRECTION = 425,   // 426 bottom to top
  IDC_TXT_MTEXT_WIDTH = 364,
  IDC_TXT_COPY_STYLE = 1701,
  IDC_TXT_COPY_HEIGHT = 1702,
  IDC_TXT_COPY_OBLIQUE = 1703,
  IDC_TXT_COPY_WIDTH = 1704,
  IDC_TXT_APPLY = 1700,
  IDC_TEXT_STYLE_LIST = 567,
};

class CTxtRedactDialog : public CDialog {
 public:
  explicit CTxtRedactDialog(CWnd* pParent = nullptr);

  CKVListCtrl m_List;
  CListCtrl m_StyleList;
  int m_nTagColumn = 1, m_nStyleColumn = 2, m_nHeightColumn = 3, m_nWidthColumn = 4, m_nObliqueColumn = 5,
      m_nIdColumn = 7, m_nContainerIdColumn = 11;
  // The block references to work on; the caller fills it.
  NcDbObjectIdArray m_aEntIds;
  // The style of the last row applied (null when none was) and its name.
  CString m_sStyle;
  NcDbObjectId m_idStyle;
  double m_dHeight = 0, m_dWidth = 1.0, m_dOblique = 0;
  int m_nAlign = 0, m_nDirection = 0;
  double m_dMTextWidth = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCopyStyle();
  void OnCopyHeight();
  void OnCopyWidth();
  void OnCopyOblique();
  void OnApply();
  DECLARE_MESSAGE_MAP()

 private:
  void FillObjectList();
  void FillStyleList();
  // Writes the selected rows into their texts; false (with the message) when none is selected.
  bool ApplyRows();
  void CopyToColumn(int column, const CString& text);
};

class CTextStyleDialog : public CDialog {
 public:
  explicit CTextStyleDialog(CWnd* pParent = nullptr);

  CListCtrl m_List;
  CString m_sStyle;
  NcDbObjectId m_idStyle;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// The style choice of the luminaire dialog: true with the chosen style's name.
bool ChooseTextStyle(CWnd* parent, CString& style);

