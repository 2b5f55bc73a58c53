#pragma once
// The options of the automatic marking (dialog 180 "Автоматическая маркировка") and the choice of the
// numbering directions (dialog 115 "Порядок элементов").

#include "marking/AutoMarking.h"
#include "platform/mfc/Dialog.h"

#define IDD_RENAME_DIALOG 180
#define IDD_DRAW_ORDER_DIALOG 115
#define IDC_RENAME_USE_ELEM_PREFIX 1827
#define IDC_RENAME_PREFIX 1802
#define IDC_RENAME_PREFIX_BOARD 1175
#define IDC_RENAME_PREFIX_UPPER 421
#define IDC_RENAME_USE_SEPARATOR 1828
#define IDC_RENAME_SEPARATOR 405
#define IDC_RENAME_SUFFIX 1803
#define IDC_RENAME_SUFFIX_BOARD 1176
#define IDC_RENAME_SUFFIX_UPPER 422
#define IDC_RENAME_START 249
#define IDC_RENAME_NO_NUMBERS 1174
#define IDC_RENAME_RECEIVER_COUNT 345
#define IDC_RENAME_WITHIN_BOARDS 588
#define IDC_RENAME_BY_CENTRES 1686
#define IDC_RENAME_BY_EXTENTS 1687
#define IDC_RENAME_TO_DESIGNATION 1323
#define IDC_RENAME_TO_POSITION 1324
#define IDC_RENAME_TO_OTHER 1325
#define IDC_RENAME_X_TEXT 772
#define IDC_RENAME_Y_TEXT 773
#define IDC_RENAME_RESULT 1173
#define IDC_RENAME_BY_FEEDER 1316
#define IDC_RENAME_BY_FED 1317
#define IDC_RENAME_AS_IS 1318
#define IDC_RENAME_REPLACE 1328
#define IDC_RENAME_REPLACE_FROM 1326
#define IDC_RENAME_REPLACE_TO 1327
#define IDC_RENAME_ORDER 1653
#define IDC_RENAME_SAMPLE 2007
#define IDC_ORDER_X_NONE 332
#define IDC_ORDER_X_LEFT 630
#define IDC_ORDER_X_RIGHT 632
#define IDC_ORDER_Y_NONE 629
#define IDC_ORDER_Y_TOP 631
#define IDC_ORDER_Y_BOTTOM 633

// The direction texts of the statics: 0 "нет", X 1 "слева направо", 2 "справа налево", Y 1 "сверху
// вниз", 2 "снизу вверх".
CString DirectionText(bool horizontal, int direction);

class CDrawOrderDialog : public CDialog {
 public:
  explicit CDrawOrderDialog(CWnd* pParent = nullptr);
  int m_nXDirection = 1;
  int m_nYDirection = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CRenameDialog : public CDialog {
 public:
  explicit CRenameDialog(CWnd* pParent = nullptr);

  void SetOptions(const AutoMarkOptions& options);
  AutoMarkOptions GetOptions() const;

  int m_bUseElemPrefix = 0;
  CString m_sPrefix;
  int m_bPrefixBoard = 0;
  int m_bPrefixUpper = 0;
  int m_bUseSeparator = 0;
  CString m_sSeparator;
  CString m_sSuffix;
  int m_bSuffixBoard = 0;
  int m_bSuffixUpper = 0;
  int m_nStart = 0;
  int m_bNoNumbers = 0;
  int m_bReceiverCount = 0;
  int m_bWithinBoards = 0;
  int m_nContainment = 0;
  int m_nTarget = 0;
  int m_nXDirection = 1;
  int m_nYDirection = 1;
  CString m_sXText, m_sYText;
  int m_bByFeeder = 0, m_bByFed = 0, m_bAsIs = 0, m_bReplace = 0;
  CString m_sReplaceFrom, m_sReplaceTo;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void ChangeMarkOrder();
  void ShowMarkSample();
  DECLARE_MESSAGE_MAP()
};

void AddRenameResources(HINSTANCE module);
