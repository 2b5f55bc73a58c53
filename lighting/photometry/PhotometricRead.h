#pragma once
// What the EULUMDAT and IES readers share: the file's lines, number and text helpers, the main-curve
// copies and interpolation over the plane table, the check that the main curves were formed, and the hand-over
// of a complete read into the caller's record.

#include <string>
#include <vector>

#include "catalogue/LumDataStruct.h"

namespace kv::photometry {

constexpr double kUnset = 7777777778.0;
constexpr int kMaxAngles = LumDataStruct::kAngles - 1;  // planes and gamma angles a record can hold

// The file's lines (UTF-8) without their line ends; false when it does not open.
bool ReadLines(const CString& path, std::vector<std::wstring>& lines);
std::wstring Trimmed(const std::wstring& s);
// A whole line as a number; false when it holds anything else.
bool LineNumber(const std::wstring& line, double& value);
void CopyText(wchar_t* target, int size, const std::wstring& text);

// The main curve rows: 0 the gamma angles, 1 to 4 the planes C0, C90, C180 and C270.
float* MainRow(LumDataStruct& d, int row);
// Main curve row `main` takes the plane table row `plane` over the gamma positions.
void CopyPlane(LumDataStruct& d, int main, int plane);
// The main curve rows take the plane at angle a, interpolated linearly between the planes around it (the first
// plane above a with data, and the one before it); the sum of the values stored, 0 when none was.
double InterpolatePlane(LumDataStruct& d, std::initializer_list<int> mains, double a, bool needsFlag);
// The first main curve (1 to 4) whose values sum below 0.0001, 0 when all four were formed.
int FirstUnformedCurve(const LumDataStruct& d);

// Moves what a reader filled into the caller's record; the tables only when they were read.
void Deliver(const LumDataStruct& from, LumDataStruct& to, bool curves);

}  // namespace kv::photometry
