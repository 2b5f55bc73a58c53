#pragma once
// The ways commands ask for one element among a selection: SelectElems takes any element but marking
// entities, SelectElemsOfKind those of a kind and class; with several elements the element chooser lets
// the user pick one. PickPlainEntity takes one entity that is to become a new element.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// 1 with the element (the labelled one when a label was taken) and the entity taken; 0 otherwise.
// selection null: the user selects; showBox also shows the prompt and the failure in message boxes.
int SelectElems(CString prompt, bool showBox, const ads_name selection, ads_name& element, ads_name& picked);
// kind null: any element but marking entities; cls null: any class.
int SelectElemsOfKind(CString prompt, bool showBox, const ads_name selection, const wchar_t* kind, const wchar_t* cls,
                      NcDbObjectId& element, NcDbObjectId& picked);
// True with a plain entity, or an element the user agreed to turn into a plain one (its labels erased and
// its records removed); false after four failed attempts.
bool PickPlainEntity(CString prompt, ads_name& entity);
