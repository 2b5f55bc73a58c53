#pragma once
// Layers of the working drawing: creation, state flags (always in the order frozen, off, locked), colour
// and line weight, the layer of an entity, the layer list, moves onto a layer, and one layer of a drawing
// file. Moves onto the state layers remember the element's own layer in code 3 of its "KVE_DRAW" record.

#include <string>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcCmColor.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/Resbuf.h"

// The two state layers: inactive and highlighted elements.
extern const wchar_t* const kInactiveLayer;     // "KVНедействующие"
extern const wchar_t* const kHighlightedLayer;  // "KVВыделенные"
bool IsStateLayerName(const wchar_t* name);

// The properties of one layer read from a drawing file.
struct LayerProps {
  NcCmColor color;
  NcDb::LineWeight lineWeight = NcDb::kLnWtByLwDefault;
  bool frozen = false, off = false, locked = false;
};

// 1 when the entity now lies on the layer, 0 otherwise; the layer's flags are as they were afterwards.
int MoveEntToLayer(NcDbObjectId id, const wchar_t* layer);
int MoveEntToLayer(NcDbObjectId id, const CString& layer);
int MoveEntToLayer(const ads_name ename, const wchar_t* layer);
int MoveEntToLayer(const ads_name ename, const CString& layer);
// Each entity moved in turn as MoveEntToLayer moves it, the layer looked up (and a frozen, off or locked one
// opened up) once for them all; how many now lie on the layer.
int MoveEntsToLayer(const std::vector<NcDbObjectId>& ids, const wchar_t* layer);
// Entities moved onto a layer one at a time by the caller, each while it holds the entity open for write, as
// MoveEntsToLayer would move them later: only onto a layer that exists, is neither frozen, off nor locked, and
// is no state layer (Ready false otherwise, for the caller to move them with MoveEntsToLayer).
class CLayerMover {
 public:
  bool Ready(const wchar_t* layer);
  // Whether the entity now lies on the layer.
  bool Put(NcDbEntity* ent) const;

 private:
  std::wstring m_layer;
  NcDbObjectId m_id;
  NcDbDatabase* m_db = nullptr;
};

// Creates the layer when it is missing (and says on the command line whether it existed).
void CreateLayer(const wchar_t* name, int colorIndex, NcDb::LineWeight lineWeight, bool frozen, bool off, bool locked);
void CreateLayer(const wchar_t* name, int colorIndex, bool frozen, bool off, bool locked);
void CreateLayer(const wchar_t* name, int colorIndex, NcDb::LineWeight lineWeight);

// Changes the properties whose change flag is set.
void SetLayerProps(const wchar_t* name, bool setFrozen, bool frozen, bool setOff, bool off, bool setLocked, bool locked,
                   bool setColor, const NcCmColor& color, bool setLineWeight, NcDb::LineWeight lineWeight);
void SetLayerProps(const wchar_t* name, bool setFrozen, bool frozen, bool setOff, bool off, bool setLocked, bool locked,
                   bool setColor, int colorIndex, bool setLineWeight, NcDb::LineWeight lineWeight);
void SetLayerColor(const wchar_t* name, int colorIndex);
void SetLayerState(const wchar_t* name, bool frozen, bool off, bool locked);
// All false when the layer does not exist.
void GetLayerState(const wchar_t* name, bool& frozen, bool& off, bool& locked);
// The fourth flag: frozen in the current viewport of a shown layout.
void GetLayerStateEx(const wchar_t* name, bool& frozen, bool& frozenInViewport, bool& off, bool& locked);
// Neither frozen nor off, nor frozen in the current floating viewport; a missing layer counts as visible.
bool IsLayerVisible(const wchar_t* name);
CString GetCurLayerName();
void GetCurLayerState(CString& name, bool& frozen, bool& off, bool& locked);
// The colour is reset to the default (by layer) first; the line weight is left alone for a missing layer.
void GetLayerColorAndLineWeight(const wchar_t* name, NcCmColor& color, NcDb::LineWeight& lineWeight);

bool GetEntLayerName(const ads_name ename, CString& layer);
void GetEntLayerName(CString& layer, NcDbObjectId id);
void GetEntLayerName(CString& layer, const ads_name ename);

// The names of the layers (RTSTR, each its own copy) in table order; null when there are none.
resbuf* GetLayerNames();

// Reads one layer of a drawing file (the working drawing for an empty path) into props.
void OpenSideDrawing(const wchar_t* path, const wchar_t* layer, LayerProps& props);
