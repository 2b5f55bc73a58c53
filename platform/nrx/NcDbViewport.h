#pragma once
// The host offers here: the viewport entity of a layout (VIEWPORT): its window on the sheet, the view of
// model space it shows, its number (1 for the layout's own paper-space viewport, 2 and up for floating
// ones) and the layers frozen in it alone; and the current viewport of the editor.
// Our stand-in: the view is a centre and a height; frozen layers are kept as layer ids and filed as the
// layers' handles (331), so they survive a DXF save and load. The current viewport is a number held per
// drawing (not saved): 1 in a layout's paper space, a floating viewport's number inside it.

#include "platform/nrx/NcDbEntities.h"

class NcDbViewport : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbViewport);

 public:
  NcDbViewport() = default;
  NcGePoint3d centerPoint() const { return m_center; }
  Nc::ErrorStatus setCenterPoint(const NcGePoint3d& p);
  double width() const { return m_width; }
  double height() const { return m_height; }
  Nc::ErrorStatus setWidth(double w);
  Nc::ErrorStatus setHeight(double h);
  // The model-space view: its centre and height.
  NcGePoint2d viewCenter() const { return m_viewCenter; }
  double viewHeight() const { return m_viewHeight; }
  Nc::ErrorStatus setViewCenter(const NcGePoint2d& p);
  Nc::ErrorStatus setViewHeight(double h);
  // 1 for the paper-space viewport of the layout, 2 and up for floating viewports.
  int number() const { return m_number; }
  Nc::ErrorStatus setNumber(int n);

  bool isLayerFrozenInViewport(NcDbObjectId layerId) const;
  Nc::ErrorStatus freezeLayersInViewport(const NcDbObjectIdArray& layerIds);
  Nc::ErrorStatus thawLayersInViewport(const NcDbObjectIdArray& layerIds);
  Nc::ErrorStatus thawAllLayersInViewport();
  Nc::ErrorStatus getFrozenLayerList(NcDbObjectIdArray& layerIds) const;

  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_center;
  double m_width = 0, m_height = 0;
  NcGePoint2d m_viewCenter;
  double m_viewHeight = 1;
  int m_number = 2;
  NcDbObjectIdArray m_frozen;
};

// The viewports of the current layout's paper space (TILEMODE 0), in drawing order.
NcDbObjectIdArray ncdbLayoutViewports(NcDbDatabase* db);
// The current viewport number of a drawing's layouts (1, paper space, until a floating one is entered).
int ncdbCurViewportNumber(const NcDbDatabase* db);
void ncdbSetCurViewportNumber(const NcDbDatabase* db, int number);
// The current viewport of the working drawing: the "*Active" viewport record in model space, the viewport
// entity of the current number in a layout; null when the layout has no such viewport.
NcDbObjectId ncedGetCurViewportObjectId();
