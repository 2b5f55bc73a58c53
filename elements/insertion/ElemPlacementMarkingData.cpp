#include "elements/insertion/ElemPlacementMarkingData.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"

namespace {

using D = CElemPlacementMarkingData;

// One placement field: its group code and its member (one of the three is set).
struct Field {
  int code;
  CString D::*text;
  int D::*number;
  double D::*real;
};

// Indexes 1 to 17 of the change flags, in the order of the boxes of dialog 164; index 0 is the profile name
// at code 7.
const Field kFields[kPlacementFieldCount - 1] = {
    {274, nullptr, &D::DistanceUnits, nullptr},      {275, nullptr, &D::ObjectBasePoint, nullptr},
    {40, nullptr, nullptr, &D::TextOffsetX},         {42, nullptr, nullptr, &D::TextOffsetY},
    {39, nullptr, nullptr, &D::StepBetweenBlocks},   {277, nullptr, &D::PlacementMethod, nullptr},
    {1, &D::TextStyle, nullptr, nullptr},            {43, nullptr, nullptr, &D::TextSize},
    {44, nullptr, nullptr, &D::WidthFactor},         {41, nullptr, nullptr, &D::MTextWidth},
    {271, nullptr, &D::UnderlineLines, nullptr},     {279, nullptr, &D::TextJustify, nullptr},
    {276, nullptr, &D::TextOrientation, nullptr},    {175, nullptr, &D::FixCoordinates, nullptr},
    {3, &D::MultiValueSeparator, nullptr, nullptr},  {2, &D::ValueSeparator, nullptr, nullptr},
    {278, nullptr, &D::FixTextProperties, nullptr},
};

const wchar_t* const kPositions = L"KVE_BLOCK_POSITION_NUMS";

}  // namespace

void ReadPlacementMarkingRec(NcDbObjectId elem, const wchar_t* recName, CElemPlacementMarkingData& data,
                             CString& profile, const int* states) {
  auto wanted = [states](int k) { return !states || (states[k] == 0 && states[0] == 0); };
  {
    // The record is opened once for all its fields.
    const CElemRecordRead rec(elem, recName);
    if (wanted(0)) rec.ReadString(7, profile);
    for (int k = 1; k < kPlacementFieldCount; ++k) {
      if (!wanted(k)) continue;
      const Field& f = kFields[k - 1];
      if (f.text) rec.ReadString(f.code, data.*f.text);
      if (f.number) rec.GetInt(f.code, data.*f.number);
      if (f.real) rec.GetReal(f.code, data.*f.real);
    }
  }
  resbuf* chain = GetExtDicRecChain(elem, kPositions);
  int i = 0;
  for (const resbuf* rb = chain; rb && i < 20; rb = rb->rbnext) data.BlockPositionNums[i++] = rb->resval.rint;
  FreeRb(chain);
}

void ReadPlacementMarkingFields(const resbuf* chain, CElemPlacementMarkingData& data) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    for (const Field& f : kFields) {
      if (f.code != rb->restype) continue;
      if (f.text && rb->resval.rstring) data.*f.text = rb->resval.rstring;
      if (f.number) data.*f.number = rb->resval.rint;
      if (f.real) data.*f.real = rb->resval.rreal;
    }
  }
}

void WritePlacementMarkingRec(NcDbObjectId elem, const wchar_t* recName, const CElemPlacementMarkingData& data,
                              const CString& profile) {
  {
    CElemRecordWrite rec(elem, recName);
    rec.SetString(7, profile);
    for (const Field& f : kFields) {
      if (f.text) rec.SetString(f.code, data.*f.text);
      if (f.number) rec.SetInt(f.code, data.*f.number);
      if (f.real) rec.SetReal(f.code, data.*f.real);
    }
  }
  resbuf* chain = GetExtDicRecChain(elem, kPositions);
  if (!chain) return;
  int i = 0;
  for (resbuf* rb = chain; rb && i < 20; rb = rb->rbnext) rb->resval.rint = static_cast<short>(data.BlockPositionNums[i++]);
  SetExtDicRecChain(elem, chain, kPositions);
  FreeRb(chain);
}
