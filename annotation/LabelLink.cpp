/*
 * Makes an entity the label of an element by writing both sides of the link. The element receives
 * a label record naming the label, and the label, stripped of its old records, receives new ones
 * built from the element's. Identification strings and marking values are copied code by code by
 * small helpers, while the remaining values are defaults or fixed numbers.
 */
#include "annotation/LabelLink.h"

#include "drawingdata/ElemRecords.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/InsertionServices.h"

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";
const wchar_t* const kDraw = L"KVE_DRAW";

// Like the two helpers below, writes only when the read succeeds, so a code the element lacks
// leaves the label's value as it was.
void CopyString(const ads_name from, const ads_name to, const wchar_t* rec, int code) {
  CString value;
  if (GetElemString(from, rec, code, value)) SetElemString(to, rec, code, value);
}

void CopyReal(const ads_name from, const ads_name to, const wchar_t* rec, int code) {
  double value = 0;
  if (GetElemReal(from, rec, code, value)) SetElemReal(to, rec, code, value);
}

void CopyInt(const ads_name from, const ads_name to, const wchar_t* rec, int code) {
  int value = 0;
  if (GetElemInt(from, rec, code, value)) SetElemInt(to, rec, code, value);
}

// The marking composition of a drawing record; its handles (the element's own marking entities) stay behind.
void CopyMarkingRecord(const ads_name elem, const ads_name label, const wchar_t* rec) {
  CreateDefaultElemRec(label, rec);
  // Code 5 is left out of the list and so keeps what the default record gave it.
  for (int code : {1, 2, 3, 4, 6, 7, 8, 9}) CopyString(elem, label, rec, code);
  for (int code = 300; code <= 309; ++code) CopyString(elem, label, rec, code);
  for (int code = 39; code <= 55; ++code) CopyReal(elem, label, rec, code);
  for (int code = 60; code <= 69; ++code) CopyInt(elem, label, rec, code);
  for (int code = 170; code <= 179; ++code) CopyInt(elem, label, rec, code);
  for (int code = 270; code <= 289; ++code) CopyInt(elem, label, rec, code);
}

}  // namespace

void LinkLabelToElem(const ads_name elem, const ads_name label, CString group) {
  AddElemLabelRec(elem, label);
  // Must come before the records below are created, or it would take them away with the old ones.
  DelElemRecs(label);

  CreateDefaultElemRec(label, kWhat);
  for (int code : {1, 2, 3, 4, 6, 7, 8}) CopyString(elem, label, kWhat, code);
  SetElemInt(label, kWhat, 60, 1);
  // The way back from the label: WhatElement reads this 330 to find the element.
  SetElemEName(label, kWhat, 330, elem);

  CreateDefaultElemRec(label, kDraw);
  SetElemReal(label, kDraw, 46, 1.0);
  const CString layer = GetInsertionServices().GetElemGroupLayerName(group, L"Ярлыки");
  if (!layer.IsEmpty()) MoveEntToLayer(label, layer);
  SetElemInt(label, kDraw, 61, 9);

  CopyMarkingRecord(elem, label, L"KVE_DRAW1");
  CopyMarkingRecord(elem, label, L"KVE_DRAW2");
  CreateDefaultElemRec(label, L"KVE_MARKING_ORDER");
  CreateDefaultElemRec(label, L"KVE_BLOCK_POSITION_NUMS");
}
