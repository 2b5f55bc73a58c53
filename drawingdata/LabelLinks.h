#pragma once
// The link between an element and its labels, on the element's side: one record "KVE_LABEL<n>" per label
// (n the smallest free number from 1), holding the label entity at code 330. The records are found by name
// ("KVE_LABEL" anywhere in it) in the order the element's extension dictionary lists them. The label's own
// side (KVE_WHAT 60 = 1, 330 = the element) and its records are written by the labels' subsystem.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The label entities of the element (RTENAME), led by the element when asked: for each record, its code 330
// when that names a live entity; whether the label points back is not tested. Null when nothing is listed;
// the caller releases the chain with FreeRb.
resbuf* GetElemLabelList(const ads_name elem, bool withElem);
resbuf* GetElemLabelList(NcDbObjectId elem, bool withElem);
// Whether one of the element's KVE_LABEL records names the label, a live entity (as GetElemLabelList lists it).
bool ElemListsLabel(NcDbObjectId elem, NcDbObjectId label);

// One node of GetElemLabelRecList: the record's name (empty in the element's own leading node) and its label.
struct LabelRecNode {
  LabelRecNode* next = nullptr;
  wchar_t recName[100] = {0};
  ads_name ent = {0, 0};
};
// The list of GetElemLabelList with the record names; null when nothing is listed. The caller frees the
// nodes (FreeLabelRecList frees them all).
LabelRecNode* GetElemLabelRecList(const ads_name elem, bool withElem);
void FreeLabelRecList(LabelRecNode*& head);

// The element at the label's KVE_WHAT 330 and the name of that element's last record naming the label;
// the name stays empty when the label has no consistent link. False when the label names no element.
bool GetLabelRecName(const ads_name label, ads_name elem, CString& recName);

// The first free record name of the element ("KVE_LABEL1" for an element without links).
CString GetFreeElemLabelRecName(const ads_name elem);
// The element's half of a link: a new record of the first free name naming the label. Prints
// "\nДобавление ярлыка: Ошибки при построении списка XRecord\n" when the record's list cannot be built.
bool AddElemLabelRec(const ads_name elem, const ads_name label);
// Points the element's first record naming the old label at the new one; false when none names it.
bool ReplaceElemLabel(const ads_name elem, const ads_name oldLabel, const ads_name newLabel);
// Removes every record of the element naming a label; the labels are not touched.
void RemoveElemLabelRecs(const ads_name elem);
// Removes the element's records that name the label; their count.
int RemoveElemLabelRecsOf(const ads_name elem, const ads_name label);
