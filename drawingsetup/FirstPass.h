#pragma once
// The first pass over a drawing at load, after its set-up and before the version steps: below data version
// 54 the elements' records are completed and their identity words and label records of early versions
// renamed; then, at every load, the repairs of element families (scheme elements, distribution devices,
// sites, nomogram lines, lighting-calculation texts, sheet frames), the interior list and the drawing's
// shared reactors.

// Works on the working drawing. A drawing whose upgrade asks for a step not built yet gets the record
// completion below 54 only (see UpgradeStepsReady).
void UpdateDrawingFirstPass();
// The same for the data version given; with upgrade false the words below 54 are left as they are.
void UpdateDrawingFirstPass(int version, bool upgrade);
