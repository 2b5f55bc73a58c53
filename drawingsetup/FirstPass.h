#pragma once
// The first pass over a drawing at load, after its set-up and before the version steps: the record
// completion of the elements of drawings below data version 54, then the repairs of every load (scheme
// elements, distribution devices, sites, nomogram lines, lighting-calculation texts, sheet frames).
// The word renames, label re-linking, interior list and reactors of this pass are not done here yet.

// Works on the working drawing.
void UpdateDrawingFirstPass();
