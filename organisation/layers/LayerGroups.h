#pragma once
// The drawing-wide lists that organise layers: layer groups ("KV_LAYER_GROUPS", shown or hidden together,
// one of them current), element groups with one layer per element category ("KV_ELEM_GROUP_LAYERS") and
// the project codes ("KV_PROJECT_CODE_LIST"); the lists built from them and the queries the insert
// dialogs and commands, labels and the scheme's contact search ask. Nothing is cached: every query reads
// the record afresh.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class NcDbDatabase;

extern const wchar_t* const kLayerGroupsRec;     // "KV_LAYER_GROUPS"
extern const wchar_t* const kElemGroupLayersRec; // "KV_ELEM_GROUP_LAYERS"
extern const wchar_t* const kProjectCodeRec;     // "KV_PROJECT_CODE_LIST"
// The element group that keeps each element's own layer in the group-change dialogs.
extern const wchar_t* const kKeepElemGroup;      // "Не изменять"
// The six element categories, in the record's order.
extern const wchar_t* const kElemCategories[6];

// One layer group: its layers as a chain of (301 name, 60 mark) buffers and its hidden flags 60, 61, 62.
struct LayerGroupNode {
  LayerGroupNode* next = nullptr;
  resbuf* layers = nullptr;
  CString name;
  bool hidden60 = true, hidden61 = true, hidden62 = true;
};

// One element group: categories (301) and their layers (302), two chains in step.
struct ElemGroupLayerNode {
  ElemGroupLayerNode* next = nullptr;
  CString name;
  resbuf* categories = nullptr;
  resbuf* layers = nullptr;
};

// The lists of the working drawing, of a database, or of a drawing file (an unreadable file is said in a
// message box; an empty path gives an empty list quietly). The caller frees them. Names are held in full;
// entries of a damaged record that belong to no group are skipped, and a group short of its three flags
// keeps the flags it lacks as hidden.
LayerGroupNode* GetLayerGroupList();
ElemGroupLayerNode* GetElemGroupLayerList();
LayerGroupNode* LoadLayerGroupList(NcDbDatabase* db);
ElemGroupLayerNode* LoadElemGroupLayerList(NcDbDatabase* db);
LayerGroupNode* GetLayerGroupListFromFile(const wchar_t* path);
ElemGroupLayerNode* GetElemGroupLayerListFromFile(const wchar_t* path);
void FreeLayerGroupList(LayerGroupNode*& head);
// Rewrites "KV_LAYER_GROUPS" of the working drawing from the list (300 name, 60, 61, 62 flags, then 301 layer
// and 60 mark each); false, the record untouched, when it is missing or does not open for write.
bool WriteLayerGroupList(const LayerGroupNode* list);
void FreeElemGroupLayerList(ElemGroupLayerNode*& head);

// The first layer group of the list holding the layer; null when none does.
const LayerGroupNode* FindLayerGroupOfLayer(const LayerGroupNode* list, const wchar_t* layer);
bool LayerGroupHasLayer(const LayerGroupNode* group, const wchar_t* layer);

// The names of the element groups of the working drawing, in the record's order.
std::vector<CString> GetElemGroupNames();
// The layer of the category in the element group; "" when the group or category is not there.
CString GetElemGroupLayerName(const wchar_t* group, const wchar_t* category);
// The layer a new element of the category goes to in the group, asking where none is formed or the
// layer is off or frozen; false when the user declined. "Не изменять" keeps the layer as it is.
bool GetNewElemLayer(const wchar_t* group, const wchar_t* category, CString& layer);

// The element group and the layer group of an element, by its layer (its base layer while it lies on
// "KVНедействующие"); "" when none.
CString GetElemGroupName(NcDbObjectId elem);
CString GetElemGroupName(const ads_name elem);
CString GetElemLayerGroup(NcDbObjectId elem);

// Whether the layer group shows in the current viewport: always in model space; in a layout unless the
// viewport freezes the layer named after the group with "Устройства".
bool IsLayerGroupShown(const wchar_t* group);
bool IsCurLayerGroupShown();
// The shown tests with the user's word when the group is hidden: true to go on.
bool CheckCurLayerGroupShown();
bool CheckLayerGroupShown(const wchar_t* group);
// The check of an insert dialog: the layer group holding the new element's layer.
bool CheckNewLayerGroupShown(const CString& layer);

// False only when graphic contacts need a common layer group ("KV_SCHEME_PREF" 173) and the two layers,
// each in some group, share none.
bool CheckLayersInOneLayerGroup(const wchar_t* first, const wchar_t* second);

// A copy of "KV_PROJECT_CODE_LIST" (the caller frees it); null when missing or empty.
resbuf* GetProjectCodeList();
