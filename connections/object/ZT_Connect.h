#pragma once
// The module's connection line drawing object: a run of vertices with per-vertex laying data, lead points at
// both ends and copies of the height-mark settings, filed in DWG and DXF form.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

// The linetype name that means "the entity's own linetype" for a fragment.
extern const wchar_t* const kConnectOwnLinetype;

class ZT_Connect : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(ZT_Connect);

  // The filing version this code writes; newer ones are refused.
  static constexpr std::uint16_t kFilingVersion = 12;

  ZT_Connect() = default;
  ~ZT_Connect() override = default;

  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus explode(std::vector<NcDbEntity*>& entitySet) const override;
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                 const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                 std::vector<NcGePoint3d>& snapPoints) const override;
  // Planarity 0 (not planar) and the plane through the first vertex spanned by the X and Y axes.
  Nc::ErrorStatus getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis, int& planarity) const;

  Nc::ErrorStatus SetColorCount(std::int16_t v);
  Nc::ErrorStatus GetColorCount(std::int16_t& v) const;
  Nc::ErrorStatus SetVertexCount(std::int16_t v);
  Nc::ErrorStatus GetVertexCount(std::int16_t& v) const;
  Nc::ErrorStatus SetFlag(std::int16_t v);
  Nc::ErrorStatus GetFlag(std::int16_t& v) const;
  Nc::ErrorStatus SetXAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetXAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetYAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetYAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetZAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetZAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetVertices(std::vector<NcGePoint3d> v);
  Nc::ErrorStatus GetVertices(std::vector<NcGePoint3d>& v) const;
  Nc::ErrorStatus SetSegmentKinds(std::vector<std::int16_t> v);
  Nc::ErrorStatus GetSegmentKinds(std::vector<std::int16_t>& v) const;
  // Stores the first ColorCount entries (set the count first).
  Nc::ErrorStatus SetColorList(std::vector<std::int32_t> v);
  Nc::ErrorStatus GetColorList(std::vector<std::int32_t>& v) const;
  // Store the first six points of the argument.
  Nc::ErrorStatus SetStartFeelerPoints(std::vector<NcGePoint3d> v);
  Nc::ErrorStatus GetStartFeelerPoints(std::vector<NcGePoint3d>& v) const;
  Nc::ErrorStatus SetEndFeelerPoints(std::vector<NcGePoint3d> v);
  Nc::ErrorStatus GetEndFeelerPoints(std::vector<NcGePoint3d>& v) const;
  Nc::ErrorStatus SetStartFeelerMode(std::int16_t v);
  Nc::ErrorStatus GetStartFeelerMode(std::int16_t& v) const;
  Nc::ErrorStatus SetStartFeelerSize(double v);
  Nc::ErrorStatus GetStartFeelerSize(double& v) const;
  Nc::ErrorStatus SetEndFeelerMode(std::int16_t v);
  Nc::ErrorStatus GetEndFeelerMode(std::int16_t& v) const;
  Nc::ErrorStatus SetEndFeelerSize(double v);
  Nc::ErrorStatus GetEndFeelerSize(double& v) const;

  // Places the height texts at the end of a 45-degree leader where the height changes.
  void UpdateDrawPoints();

  // Per-vertex lists the editing commands fill directly.
  std::vector<double> Heights;
  std::vector<std::wstring> LayingIndividual, LayingGroup, LayingPlacement;
  std::vector<std::wstring> RiseLayingIndividual, RiseLayingGroup, RiseLayingPlacement;
  std::vector<std::int16_t> SegmentColors;
  std::vector<NcGePoint3d> HeightTextPoints;
  std::vector<std::wstring> SegmentLinetypes;
  // Copies of the height-mark settings of the drawing (KV_CONNECT_PREF values 60, 39..43).
  std::int16_t ConnectPref60 = 0;
  double ConnectPref39 = 0, ConnectPref40 = 0, ConnectPref42 = 0, ConnectPref41 = 0, ConnectPref43 = 0;

 private:
  void ClearVertexLists();
  void FillOlderDefaults(std::uint16_t version);

  std::vector<std::int16_t> m_segmentKinds;
  std::int16_t m_colorCount = 0;
  std::vector<std::int32_t> m_colorList;
  std::int16_t m_vertexCount = 0;
  std::int16_t m_flag = 0;
  NcGeVector3d m_yAxis{0, 1, 0}, m_xAxis{1, 0, 0}, m_zAxis{0, 0, 1};
  std::vector<NcGePoint3d> m_vertices;
  std::vector<NcGePoint3d> m_startFeelerPoints, m_endFeelerPoints;
  std::int16_t m_startFeelerMode = 0;
  double m_startFeelerSize = 0;
  std::int16_t m_endFeelerMode = 0;
  double m_endFeelerSize = 0;
};

// How a dragged vertex grip carries its neighbours (0 alone, 1 next, 11 all following, 2 previous, 21 all
// preceding) and an end vertex its leads (0 all six points, 1 the bend points, 2 none); module-wide.
extern int LepVertMoveMode;
extern int EdgePointFeelerMode;
// The eight commands that set them.
void MoveOneLepVertPoint();
void AddMoveNextLepVertPoint();
void AddMoveNextLepVertPoints();
void AddMovePrevLepVertPoint();
void AddMovePrevLepVertPoints();
void MoveEdgePointWithAllFeelers();
void MoveEdgePointWithMiddleFeelers();
void MoveEdgePointWithoutFeelers();

// The twelve lead points of the connection as offsets from the first and the last vertex; answers 1.
int GetConnectLineVertices(const ZT_Connect* conn, std::vector<NcGePoint3d>& startOffsets,
                           std::vector<NcGePoint3d>& endOffsets);

// Counted length of the line in drawing units, with its rises (heights are metres).
double GetConnectLength(const ZT_Connect* conn);
// Length of fragment i times its counting factor.
double GetConnectSegmentLength(const ZT_Connect* conn, int i);
// The laying text of a kind (4 individual, 6 group, 7 placement, 467 all three) of fragment i or of the
// rise at vertex i. Embedded elements are not resolved here.
std::wstring GetConnectLayingText(const ZT_Connect* conn, int i, bool horizontal, int kind);
// Counted length of the fragments and rises whose laying text of that kind equals the text.
double GetConnectLengthByLaying(const ZT_Connect* conn, int kind, const std::wstring& text);
// The distinct heights of the vertices (the last included) as texts with at most two decimals.
void GetConnectHeightList(const ZT_Connect* conn, std::vector<std::wstring>& out);
// The distinct laying texts of a kind, in order of first appearance.
void GetConnectLayingList(const ZT_Connect* conn, std::vector<std::wstring>& out, int kind);

