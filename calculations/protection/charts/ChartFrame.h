#pragma once
// The frame of a chart built of elements: the origin, the current-axis point and the time-axis point (POINT
// entities with element records), their lookups and the mapping between drawing coordinates and current and
// time that the grid, the curve digitising and the nomograms share.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// KVE_WHAT texts of the frame parts and of what is drawn on the frame.
inline constexpr const wchar_t* kChartElem = L"Элемент графиков";
inline constexpr const wchar_t* kChartOrigin = L"Начало к-т время-токовой зоны";
inline constexpr const wchar_t* kChartCurrentAxis = L"Ось тока время-токовой зоны";
inline constexpr const wchar_t* kChartTimeAxis = L"Ось времени время-токовой зоны";
inline constexpr const wchar_t* kChartGridLine = L"Линия сетки время-токовой зоны";
inline constexpr const wchar_t* kChartGridLabel = L"Маркировка линии сетки время-токовой зоны";
inline constexpr const wchar_t* kChartPropertyElem = L"Персональный элемент отображения свойств";
inline constexpr const wchar_t* kChartCurvePoint = L"Точка время-токовой зоны";
inline constexpr const wchar_t* kChartCurve = L"Кривая время-токовой зоны";

// The chart elements of the working drawing whose KVE_WHAT code (2 or 4) is the text; null when none.
resbuf* GetChartElems(int code, const wchar_t* text);
// Erases them all.
void EraseChartElems(int code, const wchar_t* text);
// Gives a new entity the chart records: KVE_WHAT 1, 2, 4 and (when not null) 6, and KVE_CONSTRUCTION when asked.
void WriteChartElemRecs(const ads_name ent, const wchar_t* purpose, const wchar_t* group, const wchar_t* kind,
                        const wchar_t* cls, bool construction);

// The lookups: the first element of the part in ent. When there is none the user is asked to place it; true
// when one is found (then or after placing it).
bool FindCommutCurveStartPoint(ads_name ent);
bool FindCommutCurveXPoint(ads_name ent);
bool FindCommutCurveYPoint(ads_name ent);

// The frame values: the positions and the KVE_CONSTRUCTION values of the three parts.
struct CommutCurveFrame {
  NcGePoint3d origin, xPoint, yPoint;
  double i0 = 0, t0 = 0, imax = 0, tmax = 0, xStep = 0, yStep = 0;
  int xScale = 0, yScale = 0;  // 0 logarithmic, 1 linear
  CString xText, yText;        // the explicit grid values

  // Current and time factors; the time factor follows the time axis's scale unless forced logarithmic.
  double CurrentFactor() const;
  double TimeFactor(bool forceLog) const;
  double XOfCurrent(double current) const;
  double YOfTime(double time, bool forceLog) const;
  double CurrentAtX(double x) const;
  double TimeAtY(double y) const;  // always logarithmic
};

// Finds the origin, the current-axis point and the time-axis point in this order (timeFirst: origin, time
// axis, current axis) through the lookups and reads them; false when one is still missing.
bool ReadCommutCurveFrame(CommutCurveFrame& frame, bool timeFirst = false);

// The frame values a curve can be converted on: i0 and t0 not 0 (the messages of the curve commands), and
// axis points away from the origin along their axes; false after the message.
bool CheckCurveFrame(const CommutCurveFrame& frame);

// The grid values of an axis: the explicit comma list when text is not empty, else the automatic series
// from the start value up to the end. False with the message for the user when the series would not end or
// would exceed kMaxGridLines.
inline constexpr int kMaxGridLines = 1000;
bool CommutGridCurrents(const CString& text, double i0, double imax, double step, int scale,
                        std::vector<double>& values, CString& error);
bool CommutGridTimes(const CString& text, double t0, double tmax, double step, int scale, std::vector<double>& values,
                     CString& error);
// The label texts of grid lines.
CString CommutGridCurrentLabel(double current);
CString CommutGridTimeLabel(double time);
