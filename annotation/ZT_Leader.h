#pragma once
// The module's own leader: a capture element (tick or frame) at the pointer end, a polyline through its
// vertices and, from the last vertex, shelves carrying the text lines built from the captured elements.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

class NcDbBlockReference;

class ZT_Leader : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(ZT_Leader);

  // The filing version this code writes; newer ones are refused.
  static constexpr std::uint16_t kFilingVersion = 19;

  ZT_Leader() = default;
  ~ZT_Leader() override = default;

  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus explode(std::vector<NcDbEntity*>& entitySet) const override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  // A copy of a watched object that is itself a leader recaptures its elements.
  void copied(const NcDbObject* dbObj, const NcDbObject* newObj) override;

  // Grips: the vertices, the shelf end (sets the character limit) and the capture point.
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  // Stretch points: the vertices and the shelf end.
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                 const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                 std::vector<NcGePoint3d>& snapPoints) const override;
  // The capture element only: the texts and the leader line do not count.
  Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const override;
  // The plane through the first vertex spanned by the axes; planarity 0 (not planar).
  Nc::ErrorStatus getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis, int& planarity) const;

  Nc::ErrorStatus GetXAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetXAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetYAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetYAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetNormal(NcGeVector3d& v) const;
  Nc::ErrorStatus SetNormal(const NcGeVector3d& v);
  Nc::ErrorStatus GetShelfEndPoint(NcGePoint3d& p) const;
  Nc::ErrorStatus SetShelfEndPoint(const NcGePoint3d& p);
  Nc::ErrorStatus GetCapturePoint(NcGePoint3d& p) const;
  Nc::ErrorStatus SetCapturePoint(const NcGePoint3d& p);
  // The getters empty the caller's array first.
  Nc::ErrorStatus GetTextLines(std::vector<std::wstring>& lines) const;
  Nc::ErrorStatus SetTextLines(const std::vector<std::wstring>& lines);
  Nc::ErrorStatus GetCapturedIds(NcDbObjectIdArray& ids) const;
  Nc::ErrorStatus SetCapturedIds(const NcDbObjectIdArray& ids);

  // Settings the dialog, the builder and the texts read and write directly.
  std::uint16_t captureMode = 0;  // 0 tick, 1 frame
  double textHeight = 2.5;        // 0: the drawing's default text height
  double widthFactor = 1.0;       // 0: the current text style's width factor
  double lineSpacing = 1.3;       // in text heights
  std::int16_t shelfCharLimit = 100;  // |wrap length|; > 0 texts to the right of the last vertex
  std::int16_t columnCount = 1;
  double annotationScale = 0.0;
  std::vector<NcGePoint3d> vertices;  // pointer end first
  std::uint16_t eachElementOnOwnLine = 1;
  std::wstring textBlockNumbers = L"1";
  std::int16_t annotative = 0;
  std::int16_t tableFrame = 0;
  std::int16_t followViewportTwist = 0;
  std::int16_t linesInvisible = 0;
  std::int16_t spareFlag1 = 0;
  std::int16_t showEmbedded = 0;
  std::int16_t spareFlag2 = 0;
  double captureSize = 2.5;
  std::int16_t vertexCount = 2;

  // Layout and drawing read the protected fields through these (no open-state assertion: the drawing runs
  // on an object open for read and stores the shelf end all the same).
  const NcGeVector3d& xAxisValue() const { return m_xAxis; }
  const NcGePoint3d& capturePointValue() const { return m_capturePoint; }
  const NcGePoint3d& shelfEndPointValue() const { return m_shelfEndPoint; }
  const std::vector<std::wstring>& textLinesValue() const { return m_textLines; }

 private:
  void ReadOlderDefaults(std::uint16_t version);
  std::size_t GripVertexCount() const;
  // The character limit that makes the first column's longest piece as long as the shelf length given.
  void SetCharLimitForShelf(int sign, double length);

  NcGeVector3d m_yAxis{0, 1, 0};
  NcGeVector3d m_xAxis{1, 0, 0};
  NcGeVector3d m_normal{0, 0, 1};
  NcDbObjectIdArray m_capturedIds;
  NcGePoint3d m_shelfEndPoint;
  NcGePoint3d m_capturePoint;
  std::vector<std::wstring> m_textLines;
};

// The twist of the current viewport of a layout; false when no viewport opens (the twist stays 0).
using ViewportTwistFn = bool (*)(double& twist);
extern ViewportTwistFn g_pfnCurViewportTwist;

// The points where the segment between two world points meets the reference's block definition: the first
// entity of the definition that it meets gives them all (in the block's own coordinates). False when the
// definition does not open or cannot be walked.
bool IntersectBlockWithSegment(const NcDbBlockReference* ref, const NcGePoint3d& from, const NcGePoint3d& to,
                               std::vector<NcGePoint3d>& result);
