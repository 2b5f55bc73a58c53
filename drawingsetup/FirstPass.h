#pragma once
// The first pass over a drawing at load, after its set-up and before the version steps: below data version
// 54 the elements' records are completed and their identity words and label records of early versions
// renamed; then, at every load, the repairs of element families (scheme elements, distribution devices,
// sites, nomogram lines, lighting-calculation texts, sheet frames), the interior list and the drawing's
// shared reactors.

// Works on the working drawing.
void UpdateDrawingFirstPass();
// The same for the data version given.
void UpdateDrawingFirstPass(int version);
