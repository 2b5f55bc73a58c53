#pragma once
// The host offers here: the old-style polylines, 2D (bulges, widths, an elevation) and 3D, whose vertices are
// entities of their own, owned by the polyline and ended by a sequence end (POLYLINE, VERTEX, SEQEND in a
// drawing file). Our stand-in: the polyline must be in a database before vertices are appended or inserted;
// an erased vertex drops out of the run; polygon and polyface meshes are not these classes (they stay as read).

#include <functional>
#include <vector>

#include "platform/nrx/NcDbEntities.h"

class NcDbVertex : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbVertex);

 public:
  NcGePoint3d position() const { return m_pos; }
  Nc::ErrorStatus setPosition(const NcGePoint3d& p);
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  // A vertex is drawn by its polyline.
  bool worldDraw(NcGiWorldDraw*) override { return true; }

 protected:
  // The common entity data, then the groups under AcDbVertex and under the marker (when given), each to fn.
  Nc::ErrorStatus readVertexFields(NcDbDxfFiler* f, const wchar_t* marker, const std::function<void(const resbuf&)>& fn);
  NcGePoint3d m_pos;
};

// A vertex of a 2D polyline: its point in the polyline's plane (z is the polyline's elevation), the bulge
// and widths of the segment that starts here, and the curve-fit tangent.
class NcDb2dVertex : public NcDbVertex {
  NCRX_DECLARE_MEMBERS(NcDb2dVertex);

 public:
  NcDb2dVertex() = default;
  explicit NcDb2dVertex(const NcGePoint3d& p, double bulge = 0, double startWidth = 0, double endWidth = 0,
                        double tangent = 0);
  double bulge() const { return m_bulge; }
  Nc::ErrorStatus setBulge(double b);
  double startWidth() const { return m_startWidth; }
  double endWidth() const { return m_endWidth; }
  Nc::ErrorStatus setStartWidth(double w);
  Nc::ErrorStatus setEndWidth(double w);
  double tangent() const { return m_tangent; }
  Nc::ErrorStatus setTangent(double t);
  // A control point of a spline frame (flag 16): not on the drawn run.
  bool isSplineControlPoint() const { return (m_flags & 16) != 0; }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  double m_bulge = 0, m_startWidth = 0, m_endWidth = 0, m_tangent = 0;
  std::int16_t m_flags = 0;  // the file's vertex flags, kept
};

class NcDb3dPolylineVertex : public NcDbVertex {
  NCRX_DECLARE_MEMBERS(NcDb3dPolylineVertex);

 public:
  NcDb3dPolylineVertex() = default;
  explicit NcDb3dPolylineVertex(const NcGePoint3d& p) { m_pos = p; }
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
};

// What the two polylines share: the run of owned vertex entities and its sequence end. Not a class of its
// own at run time: NcDb2dPolyline and NcDb3dPolyline derive from NcDbCurve.
class NcDbVertexRun : public NcDbCurve {
 public:
  // The live vertices in order; the caller deletes the iterator.
  NcDbObjectIterator* vertexIterator() const;
  NcDbObjectIdArray vertexIds() const;
  NcDbObjectId sequenceEndId() const { return m_seqend; }
  bool isClosed() const override { return m_closed; }
  Nc::ErrorStatus makeClosed();
  Nc::ErrorStatus makeOpen();
  Nc::ErrorStatus getStartPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getEndPoint(NcGePoint3d& p) const override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  bool worldDraw(NcGiWorldDraw* wd) override;
  // The positions of the live vertices in world coordinates, in order, one for each of vertexIds().
  std::vector<NcGePoint3d> vertexPoints() const;
  // The run as a lightweight polyline in no database (3D: straight segments at z 0), for drawing and crossings;
  // a spline frame's control points are not on it.
  void getFlattened(NcDbPolyline& flat) const;

 protected:
  friend class NcDbDxfReader;
  Nc::ErrorStatus addVertex(NcDbObjectId& id, NcDbVertex* vertex, const NcDbObjectId& after, bool atEnd);
  virtual NcGePoint3d worldPoint(const NcDbVertex* v) const { return v->position(); }
  virtual double bulgeOf(const NcDbVertex*) const { return 0; }

  NcDbObjectIdArray m_vertices;
  NcDbObjectId m_seqend;
  bool m_closed = false;
};

class NcDb2dPolyline : public NcDbVertexRun {
  NCRX_DECLARE_MEMBERS(NcDb2dPolyline);

 public:
  // The vertex stays open for write, owned by this polyline.
  Nc::ErrorStatus appendVertex(NcDbObjectId& id, NcDb2dVertex* vertex);
  // After the vertex indexVertexId; a null id puts it first.
  Nc::ErrorStatus insertVertexAt(NcDbObjectId& id, const NcDbObjectId& indexVertexId, NcDb2dVertex* vertex);
  double elevation() const { return m_elevation; }
  Nc::ErrorStatus setElevation(double e);
  NcGeVector3d normal() const { return m_normal; }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d worldPoint(const NcDbVertex* v) const override;
  double bulgeOf(const NcDbVertex* v) const override;
  double m_elevation = 0, m_startWidth = 0, m_endWidth = 0;
  NcGeVector3d m_normal{0, 0, 1};
  std::int16_t m_flags = 0;  // the file's polyline flags but the closed bit, kept
};

class NcDb3dPolyline : public NcDbVertexRun {
  NCRX_DECLARE_MEMBERS(NcDb3dPolyline);

 public:
  Nc::ErrorStatus appendVertex(NcDbObjectId& id, NcDb3dPolylineVertex* vertex);
  Nc::ErrorStatus insertVertexAt(NcDbObjectId& id, const NcDbObjectId& indexVertexId, NcDb3dPolylineVertex* vertex);
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
};
