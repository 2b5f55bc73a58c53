#pragma once
// The sheet dialog's object (template 302 "Установка/Редактирование листа"): the title-block fields in
// the order of kPageFields with their change flags, the plot values of "KVE_PLOT_PROPERTY" with theirs,
// and the moves of every field between one sheet and the object (it need not be on screen).

#include "elements/insertion/CommonInsertDialog.h"
#include "organisation/layers/PageFields.h"

#define IDD_PAGES_REDACT 302

class CPagesRedactDialogNew : public CCommonInsertDialog {
 public:
  explicit CPagesRedactDialogNew(CWnd* pParent = nullptr);

  CString m_aFields[kPageFieldCount];
  int m_aFieldFlags[kPageFieldCount] = {};

  // "KVE_PLOT_PROPERTY": 1 device, 2 style table, 3 media (display name), 4 annotation scale, 6 plot layer
  // group, 60 carried value, 61 naming value (0 code, 1 running number, 2 local number).
  CString m_sPlotDevice, m_sPlotStyle, m_sMedia, m_sAnnoScale, m_sPlotLayerGroup;
  int m_nCarried = 1;
  int m_nNaming = 0;
  int m_bChangeDevice = 0, m_bChangeStyle = 0, m_bChangeMedia = 0, m_bChangeAnnoScale = 0,
      m_bChangePlotLayerGroup = 0, m_bChangeNaming = 0;

  // Reads one sheet: the common data (without the base's "KVE_DRAW" codes), the document code, each field
  // from its attribute or else its mirror (the running number and signatures have none), the marking
  // placement and the plot values.
  void ReadElemData(NcDbObjectId page, NcDbObjectId entity);
  // Writes the values whose flags are set into one sheet; with the element-group flag the sheet moves to
  // the group's "Справочные записи" layer first, and a declined layer ends this sheet's write there.
  void WriteElemData(NcDbObjectId page, NcDbObjectId entity);
};
