#include "elements/commut/CommutDataParts.h"

#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"

namespace {

// Property numbers of the slots, in slot order.
constexpr int kSlotNumbers[CCommutDopMarkingData::kCount] = {37, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46};

}  // namespace

void CCommutFullDopBaseData::SetDefaults() {
  CCommutCommonDopCatalogData::SetDefaults();
  CFullTripCatalogData::SetDefaults();
}

void CCommutDopMarkingData::Clear() {
  for (auto& slot : CommutMarking) slot[kCode] = slot[kBlock] = 0;
}

void CCommutDopMarkingData::SetDefault() {
  for (int i = 0; i < kCount; ++i) {
    CommutMarking[i][kBlock] = 0;
    CommutMarking[i][kNumber] = kSlotNumbers[i];
  }
}

int CCommutDopMarkingData::Draw2Code(int propertyNumber) {
  if (propertyNumber >= 35 && propertyNumber <= 39) return 175 + (propertyNumber - 35);
  if (propertyNumber >= 40 && propertyNumber <= 46) return 270 + (propertyNumber - 40);
  return 0;
}

void CCommutDopMarkingData::ReadFromElem(NcDbObjectId elem) {
  // The record is opened once for every slot's code.
  const CElemRecordRead draw2(elem, L"KVE_DRAW2");
  for (auto& slot : CommutMarking) {
    const int code = Draw2Code(slot[kNumber]);
    int stored = 0;
    if (!code || !draw2.GetInt(code, stored)) continue;
    DecodeTextBlockPlace(stored, slot[kBlock], slot[kCode]);
  }
}

void CCommutDopMarkingData::WriteToElem(NcDbObjectId elem) const {
  for (const auto& slot : CommutMarking) {
    const int code = Draw2Code(slot[kNumber]);
    if (code) SetElemInt(elem, L"KVE_DRAW2", code, EncodeTextBlockPlace(slot[kBlock], slot[kCode]));
  }
}

void CCommutMarkingSpecData::DecodeFlag(wchar_t flag, int& first, int& second) {
  first = (flag == L'2' || flag == L'3') ? 1 : 0;
  second = (flag == L'1' || flag == L'3') ? 1 : 0;
}

wchar_t CCommutMarkingSpecData::EncodeFlag(int first, int second) {
  switch (second + 2 * first) {
    case 1: return L'1';
    case 2: return L'2';
    case 3: return L'3';
    default: return L'0';
  }
}

void CCommutMarkingSpecData::ReadFromElem(NcDbObjectId elem) {
  if (!GetElemString(elem, L"KVE_DRAW", 302, FlagText)) return;
  for (int i = 0; i < kCount; ++i)
    DecodeFlag(i < FlagText.GetLength() ? FlagText.GetAt(i) : L'0', FirstFlags[i], SecondFlags[i]);
}

void CCommutMarkingSpecData::WriteToElem(NcDbObjectId elem) {
  while (FlagText.GetLength() < kCount) FlagText += L"0";
  for (int i = 0; i < kCount; ++i) FlagText.SetAt(i, EncodeFlag(FirstFlags[i], SecondFlags[i]));
  SetElemString(elem, L"KVE_DRAW", 302, FlagText.GetString());
}
