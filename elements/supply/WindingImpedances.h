#pragma once
// The resistances and reactances of a power transformer's windings from its catalogue losses and
// short-circuit voltages (voltages in V, powers in kVA, losses in W, short-circuit voltages in %, results
// in mOhm), and its zero-sequence values from the connection group.

#include "catalogue/TransformatorSelectDialog.h"

// Fills the winding values of the data for the rated power snomH. A pair whose voltage, power, losses or
// short-circuit voltage is missing (unset, or a power of 0) keeps its earlier values, and a reactance whose
// resistance exceeds the impedance is 0, so that no record ever receives a NaN or an infinity.
void CalcWindingImpedances(CTransformatorDopCatalogdata& t, double snomH);
