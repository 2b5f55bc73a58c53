#pragma once
// Visibility and linetype of single fragments of connection objects, picked by a window or secant lines.

#include "platform/mfc/String.h"
#include "platform/nrx/Resbuf.h"

// Segment kind 1 (visible) or 0 (hidden, no longer drawn nor counted in lengths) for the picked fragments;
// the picking method is asked first.
void SetLepFragmVisibility(const resbuf* conns, bool visible);
// The linetype of the picked fragments ("Задано ACAD": the object's own); the method is the drawing's.
void SetLepFragmLinetypeByPick(const resbuf* conns, const CString& linetype);

// The commands: select connection objects, then pick.
void LepFragmVisibleCommand(bool visible);
void SetLepFragmVisible();
void SetLepFragmUnVisible();
void SetElemFragmLinetype();
