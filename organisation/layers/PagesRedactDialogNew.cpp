#include "organisation/layers/PagesRedactDialogNew.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemPlacementMarkingData.h"
#include "organisation/layers/LayerGroups.h"
#include "platform/mfc/MessageBox.h"

namespace {

const wchar_t* const kDraw = L"KVE_DRAW";
const wchar_t* const kPlot = L"KVE_PLOT_PROPERTY";

// The order the fields are written in (indexes into kPageFields).
constexpr int kWriteOrder[] = {1, 7, 2, 4, 6, 3, 5, 9, 8, 10, 11};

void WriteField(NcDbObjectId page, const PageField& f, const CString& text) {
  if (f.tag) SetAttText(page, f.tag, text);
  if (f.mirror) SetElemString(page, kDraw, f.mirror, text);
}

}  // namespace

CPagesRedactDialogNew::CPagesRedactDialogNew(CWnd* pParent) : CCommonInsertDialog(IDD_PAGES_REDACT, pParent) {}

void CPagesRedactDialogNew::ReadElemData(NcDbObjectId page, NcDbObjectId entity) {
  CCommonInsertDialog::ReadElemData(page, entity, true);
  AfxMessageBox(L"Данная версия НаноКАД не поддерживает возврат свойств динамических блоков", MB_ICONINFORMATION);
  GetElemString(page, kDraw, 1, m_aFields[kPageDocCode]);
  for (int i = 1; i < kPageFieldCount; ++i) {
    const PageField& f = kPageFields[i];
    if (GetAttText(page, f.tag, m_aFields[i])) continue;
    if (f.mirror) GetElemString(page, kDraw, f.mirror, m_aFields[i]);
  }
  ReadPlacementMarkingRec(entity, L"KVE_DRAW1", *this, m_sMarkingProfile);
  GetElemString(page, kPlot, 1, m_sPlotDevice);
  GetElemString(page, kPlot, 2, m_sPlotStyle);
  GetElemString(page, kPlot, 3, m_sMedia);
  GetElemString(page, kPlot, 4, m_sAnnoScale);
  GetElemString(page, kPlot, 6, m_sPlotLayerGroup);
  GetElemInt(page, kPlot, 60, m_nCarried);
  GetElemInt(page, kPlot, 61, m_nNaming);
}

void CPagesRedactDialogNew::WriteElemData(NcDbObjectId page, NcDbObjectId entity) {
  // The element group is this writer's own step below: the sheets go to the reference-record layer.
  const int groupFlag = m_bLayerGroup;
  m_bLayerGroup = 0;
  CCommonInsertDialog::WriteElemData(page, entity, true, true);
  m_bLayerGroup = groupFlag;
  if (groupFlag) {
    CString layer = m_sLayer;
    if (!GetNewElemLayer(m_sLayerGroup, L"Справочные записи", layer)) return;
    MoveEntToLayer(entity, layer);
    SetElemString(entity, kDraw, 3, layer);
  }
  if (m_aFieldFlags[kPageDocCode]) SetElemString(page, kDraw, 1, m_aFields[kPageDocCode]);
  const struct {
    int flag;
    int code;
    const CString& text;
  } plot[] = {{m_bChangeDevice, 1, m_sPlotDevice},      {m_bChangeStyle, 2, m_sPlotStyle},
              {m_bChangeMedia, 3, m_sMedia},            {m_bChangeAnnoScale, 4, m_sAnnoScale},
              {m_bChangePlotLayerGroup, 6, m_sPlotLayerGroup}};
  for (const auto& p : plot)
    if (p.flag) SetElemString(page, kPlot, p.code, p.text);
  if (m_bChangeNaming) SetElemInt(page, kPlot, 61, m_nNaming);
  for (int i : kWriteOrder)
    if (m_aFieldFlags[i]) WriteField(page, kPageFields[i], m_aFields[i]);
  for (int i = 12; i < kPageFieldCount; ++i)
    if (m_aFieldFlags[i]) WriteField(page, kPageFields[i], m_aFields[i]);
}
