#pragma once
// Layer operations beside the layer groups: elements back from the state layers onto their base layers
// ("KVE_DRAW" 3), entities onto the current layer, the colour names of the element-group dialog, and the
// renames of a layer in the drawing and in the layer groups.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// Commands.
void SetBaseLayer();    // every scheme element of the drawing back from a state layer
void MoveToCurLayer();  // the user's selection onto the current layer

// Off "KVНедействующие", "KVВыделенные" or a "…Недействующие" layer onto the base layer; an element
// without one stays, said on the command line.
void MoveElemToBaseLayer(const ads_name elem);

// "красный" … "чёрн/бел" for 1 to 7, the number otherwise; and back (the leading number of any other text).
CString ColorNameFromIndex(int index);
int ColorIndexFromName(const wchar_t* name);
CString GetLayerColorName(const wchar_t* layer);

// Whether the name may be given: a layer's, or a group's, whose name goes into its layers' names (what is
// the word after "имя": "слоя", "группы"). Otherwise a message box says why, naming the name.
bool CheckLayerName(const wchar_t* what, const wchar_t* name);

// True when the drawing's layer old (exact name) now has the name new.
bool RenameLayer(const wchar_t* oldName, const wchar_t* newName);
// True when some layer entry of "KV_LAYER_GROUPS" changed from old to new.
bool RenameLayerInLayerGroups(const wchar_t* oldName, const wchar_t* newName);
