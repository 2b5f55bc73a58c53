#pragma once
// The drawing's dictionary "KV_REACTORS" and its four shared persistent reactor objects, made where missing
// at every load. Each object is made through the runtime class of its row, so a class that is not
// registered (its subsystem not loaded) leaves its entry to a later load.

struct DrawingReactorRow {
  const wchar_t* entry;
  const wchar_t* className;
  const wchar_t* message;
};
// The rows in their order.
extern const DrawingReactorRow kDrawingReactors[4];

// Works on the working drawing.
void CreateDrawingReactors();
