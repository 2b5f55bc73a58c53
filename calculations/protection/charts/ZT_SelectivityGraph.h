#pragma once
// The selectivity chart: a drawing object with a time-current grid (current axis logarithmic or linear,
// time axis logarithmic), the bands of chosen devices as lower and upper curves with labels, and lines of
// named characteristic currents. A current I and a time t map to x = ox + sx*log10(I) (ox + sx*I on a
// linear axis) and y = oy + sy*log10(t).

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcGe.h"

// One device on the chart, owned by the chart.
struct CommutCurveRec {
  NcDbObjectId Device;  // filed as a soft pointer
  wchar_t LowerText[100] = {};
  wchar_t UpperText[100] = {};
  wchar_t LowerAttribute[100] = {};
  wchar_t UpperAttribute[100] = {};
  NcGePoint3d LowerTextPoint{0, 0, 0};
  NcGePoint3d UpperTextPoint{0, 0, 0};
  std::int16_t Color = 256;  // 256 by layer
  std::int16_t ShowDesignation = 1;
  std::int16_t ShowMark = 0;
  std::int16_t ShowLTDCurrent = 0;
  std::int16_t LeaderAtEnd = 0;  // 0 leaders to the first curve point, 1 to the last
  std::int16_t LabelCount = 1;   // 0 one label for both curves, 1 one per curve
  std::int16_t MiddleCurve = 0;  // 1 both curves without tolerances
  wchar_t LineType[101] = L"ByLayer";
  double LineWidth = 0.0;
  std::vector<NcGePoint2d> Lower, Upper;  // drawing coordinates
  bool LabelsJustPlaced = false;  // put at their curves' first points by the last curve calculation (not filed)
};

// A label position of three 99999.0 marks a label not placed yet.
constexpr double kLabelNotPlaced = 99999.0;

CommutCurveRec* NewCommutCurveRec();

// A value rounded down to one significant digit (47.3 to 40, 0.0237 to 0.02) for lo <= v < hi; below lo
// rounded down to a step of 1/below (below 100: hundredths); at or above hi (or not a number) the old value.
double RoundDownOneDigit(double v, double lo, double hi, double below, double old);

class ZT_SelectivityGraph : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(ZT_SelectivityGraph);

  static constexpr std::uint16_t kFilingVersion = 4;

  ZT_SelectivityGraph() = default;
  ~ZT_SelectivityGraph() override;
  ZT_SelectivityGraph(const ZT_SelectivityGraph&) = delete;
  ZT_SelectivityGraph& operator=(const ZT_SelectivityGraph&) = delete;

  bool worldDraw(NcGiWorldDraw* wd) override;
  // The picture as lines, texts and polylines on the chart's layer.
  Nc::ErrorStatus explode(std::vector<NcDbEntity*>& entitySet) const override;
  // Grips: 0 the chart's move, 1 Imax, 2 tmax, 3 Imin and tmin, 4 the two scales, then the lower and the upper
  // label of each record with a lower curve, then the lower end of each characteristic-current line.
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  // The lower ends of the characteristic-current lines.
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  // Moves the origin and the labels; the scales and text height follow the matrix's scale, rounded down to one
  // significant digit, and the curves are mapped afresh so that they stay on the grid.
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  // No snap points; the extents are left as given.
  Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                 const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                 std::vector<NcGePoint3d>& snapPoints) const override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  // Planarity 0 (not planar).
  Nc::ErrorStatus getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis, int& planarity) const;

  Nc::ErrorStatus GetXDirection(NcGeVector3d& v) const;
  Nc::ErrorStatus SetXDirection(const NcGeVector3d& v);
  Nc::ErrorStatus GetYDirection(NcGeVector3d& v) const;
  Nc::ErrorStatus SetYDirection(const NcGeVector3d& v);
  Nc::ErrorStatus GetNormal(NcGeVector3d& v) const;
  Nc::ErrorStatus SetNormal(const NcGeVector3d& v);

  // Releases every curve record.
  void ClearCurveRecs();

  // The drawing coordinates of a current and a time, and back.
  double XOf(double current) const;
  double YOf(double time) const;
  double CurrentAt(double x) const;
  double TimeAt(double y) const;
  // The lower end of characteristic current i's line.
  NcGePoint3d CharLineFoot(std::size_t i) const;

  NcGePoint3d Origin{0, 0, 0};
  std::int16_t XScaleKind = 0;  // 0 logarithmic, 1 linear
  std::int16_t YScaleKind = 0;  // kept only: the time axis is always logarithmic
  double IMin = 0, IMax = 0, TMin = 0, TMax = 0;
  double XScale = 0, YScale = 0;  // drawing units per decade (per ampere on a linear current axis)
  double TextHeight = 0, TextWidthFactor = 0;
  std::int16_t XDigitisation = 0;  // 1: current labels as multiples of the base current
  double BaseCurrent = 0;
  std::vector<std::wstring> CharNames, CharDesignations;
  std::vector<double> CharCurrents, CharOffsets;  // A; how far below oy each line starts
  std::int16_t ShowCharNames = 0;
  double CharLineWidth = 0;
  std::list<CommutCurveRec*> CurveRecs;

 private:
  NcGeVector3d m_yDirection{0, 1, 0}, m_xDirection{1, 0, 0}, m_normal{0, 0, 1};
};
