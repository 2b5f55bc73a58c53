#pragma once
// Editing an element, or a set of elements of one kind, through the editor of its kind (each kind's editor
// lives in the subsystem that owns the kind and is installed here by the module's wiring); composite
// elements brought in from drawing files.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

using ElemIds = std::vector<NcDbObjectId>;
// The elements to edit and the entities the editor takes the shown data from. An editor that replaces an
// element or a source by a new entity leaves the new id at the same place of the array it was given.
using EditListSourcesFn = void (*)(ElemIds& list, ElemIds& sources);
using EditListSourceIdFn = void (*)(const ElemIds& list, NcDbObjectId source);
using EditListFn = void (*)(const ElemIds& list);
using EditListSourceNameFn = void (*)(const ElemIds& list, const ads_name source);
using EditElemFn = void (*)(const ads_name elem);

// The editors of the kinds; one not installed answers as a command that is not built yet.
struct ElemEditors {
  EditListSourceIdFn redactSource = nullptr, redactTransforme = nullptr;
  EditListSourcesFn redactConnection = nullptr, redactCommut = nullptr, redactReceiver = nullptr,
                    redactDistribDev = nullptr, redactVarSchemeElem = nullptr, redactCabelSupport = nullptr,
                    redactWiringAccessore = nullptr, redactConnectPoint = nullptr;
  EditListFn redactLightningProtectZone = nullptr, redactLeader = nullptr;
  EditListSourceNameFn redactRoom = nullptr, redactPage = nullptr, redactInterior = nullptr, redactCalcZone = nullptr;
  EditElemFn redactCommutCurveXAxis = nullptr, redactCommutCurveYAxis = nullptr,
             redactCommutCurveStartPoint = nullptr, getSelectedCommuts = nullptr, redactCommutCurve = nullptr,
             redactNomogrammLine = nullptr;
};
extern ElemEditors g_ElemEditors;

// Runs every editor whose group (KVE_WHAT 2) or kind (4) row the element matches, with {element} as the list
// and {picked} as the sources.
void EditElem(const ads_name elem, const ads_name picked);
// The same for a set of one class: the words are those of the chosen class; nothing for an empty list. The
// arrays hold afterwards what the editors left in them (a replaced element's new id in its place); list and
// sources are two arrays, so that the sources an editor leaves never stand for the elements.
void EditElemGroup(ElemIds& list, ElemIds& sources, const CString& purpose, const CString& group,
                   const CString& kind, const CString& cls);

// Runs an editor of id arrays on the two lists and leaves in them the ids it left in its arrays.
template <class Editor>
void EditIdArrays(Editor editor, ElemIds& list, ElemIds& sources) {
  NcDbObjectIdArray elems(list.begin(), list.end()), picked(sources.begin(), sources.end());
  editor(elems, picked);
  list.assign(elems.begin(), elems.end());
  sources.assign(picked.begin(), picked.end());
}

// Command handlers.
void ElemGEdit();
void ElemGroupEdit();
void InsertComplexSchemElement();
// ip and InsertIOPoint: nothing.
void ip();
