#pragma once
// The sheet dialog (template 302 "Установка/Редактирование листа"): the title-block fields in the order of
// kPageFields with their change flags, the format, signature-set and change-signature lists, the plot set-up
// of "KVE_PLOT_PROPERTY" with the host's plot devices, style tables and media, and the moves of every field
// between one sheet and the object. In the one-sheet form every value applies; in the group form only the
// checked ones. The dialog writes nothing but the format property of the sheet's block while it is open.

#include "elements/insertion/CommonInsertDialog.h"
#include "organisation/layers/PageFields.h"

#define IDD_PAGES_REDACT 302

enum : int {
  IDC_PAGE_FORMAT_LIST = 1371,
  IDC_PAGE_SIGNATURE_SET = 1372,
  IDC_PAGE_CHANGE_SIGNATURE1 = 1373,  // to 1376
  IDC_PAGE_DEVICE = 1377,
  IDC_PAGE_STYLE = 1378,
  IDC_PAGE_MEDIA = 1379,
  IDC_PAGE_PAPER_WIDTH = 1480,
  IDC_PAGE_PAPER_HEIGHT = 1482,
  IDC_PAGE_BLOCK_WIDTH = 1483,
  IDC_PAGE_BLOCK_HEIGHT = 1484,
  IDC_PAGE_ANNO_SCALE = 1602,
  IDC_PAGE_PLOT_LAYER_SET = 1603,
  IDC_PAGE_NAMING_CODE = 1607,  // 1608 running number, 1609 local number
  IDC_PAGE_TEXT_PROPERTIES = 1699,
  IDC_PAGE_FORMAT_CHECK = 446,
  IDC_PAGE_SIGNATURE_SET_CHECK = 447,
  IDC_PAGE_CHANGE_SIGNATURE1_CHECK = 464,  // to 467
  IDC_PAGE_DEVICE_CHECK = 472,
  IDC_PAGE_STYLE_CHECK = 422,
  IDC_PAGE_MEDIA_CHECK = 423,
  IDC_PAGE_ANNO_SCALE_CHECK = 426,
  IDC_PAGE_PLOT_LAYER_SET_CHECK = 473,
  IDC_PAGE_NAMING_CHECK = 1610,
  IDC_PAGE_BLOCK_SCALE_CHECK = 691,
  IDC_PAGE_LAYER_GROUP_CHECK = 834,
  IDC_PAGE_MARKING_CHECK = 365,
  IDC_PAGE_EXTRA_CHECK = 835,
};

// The entry of the plot layer-set list that plots every layer.
extern const wchar_t* const kNoPlotLayerSet;  // "Не использовать"

class CPagesRedactDialogNew : public CCommonInsertDialog {
 public:
  explicit CPagesRedactDialogNew(CWnd* pParent = nullptr);

  int m_bOnePage = 1;
  CString m_aFields[kPageFieldCount];
  int m_aFieldFlags[kPageFieldCount] = {};

  // The lists of the format, signature-set and change-signature combo boxes with their chosen entries.
  CString m_sFormat, m_sFormatAtOpening;
  CStringArray m_aFormats;
  CString m_sSignatureSet;
  CStringArray m_aSignatureSets;
  CStringArray m_aChangeSignatureLists[4];
  CString m_aChangeSignatures[4];
  int m_bChangeFormat = 0, m_bChangeSignatureSet = 0;
  int m_aChangeSignatureFlags[4] = {};
  int m_bChangeExtra = 0;

  // "KVE_PLOT_PROPERTY": 1 device, 2 style table, 3 media (display name), 4 annotation scale, 6 plot layer
  // group, 60 carried value, 61 naming value (0 code, 1 running number, 2 local number).
  CString m_sPlotDevice, m_sPlotStyle, m_sMedia, m_sAnnoScale, m_sPlotLayerGroup;
  int m_nCarried = 1;
  int m_nNaming = 0;
  int m_bChangeDevice = 0, m_bChangeStyle = 0, m_bChangeMedia = 0, m_bChangeAnnoScale = 0,
      m_bChangePlotLayerGroup = 0, m_bChangeNaming = 0;
  // What "Свойства текста" chose; written to no sheet.
  NcDbObjectId m_idTextStyle;
  double m_dOblique = 0;

  // Reads one sheet: the common data (without the base's "KVE_DRAW" codes), the document code, each field
  // from its attribute or else its mirror (the running number and signatures have none), the marking
  // placement and the plot values.
  void ReadElemData(NcDbObjectId page, NcDbObjectId entity);
  // Writes the values whose flags are set into one sheet; with the element-group flag the sheet moves to
  // the group's "Справочные записи" layer first, and a declined layer ends this sheet's write there.
  void WriteElemData(NcDbObjectId page, NcDbObjectId entity);

  // True and the canonical name when one of the device's media shows that display name.
  static bool GetCanonicalMediaName(const CString& device, const CString& display, CString& canonical);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void FillMediaList();
  void ShowPaperSize();
  void ShowSheetBlockSize();
  void OnSelchangePrinter();
  void OnSelchangePlotStyle();
  void OnSelchangeMedia();
  void OnSelchangeFormat();
  void OnTextProperties();
  void OnPageDocScaleHelp();
  DECLARE_MESSAGE_MAP()

 private:
  // A list combo box's chosen entry under its flag: false (with the message) when the list is not empty in
  // the edit form and nothing is chosen.
  bool TakeListChoice(int id, int flag, const CStringArray& list, CString& chosen, const wchar_t* message);
};
