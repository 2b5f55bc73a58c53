#pragma once
// The conductor temperature at the end of a short circuit, heated adiabatically from a start temperature:
// T = (T0 + β)·exp(I²·t / (K²·S²)) − β, K = √(c·(β + 20)·1e-12 / ρ20), with β, ρ20 and c of the conductor
// material ("Медь", "Алюминий", "Алюминиевый сплав АД31"). Used by the cable checks, the connection data,
// the short-circuit calculation and the protective-device calculation.

#include "drawingdata/UnsetValue.h"
#include "platform/mfc/String.h"

// The value a temperature takes when it cannot be given: a material without constants, a section that is
// not positive, or a heating beyond the range of a double.
inline constexpr double kConductorTempUnset = kUnsetValue;

// °C at the end of the short circuit; material as stored in KVE_CONSTRUCTION 2, start temperature °C,
// section mm², current A, time s. A time or current of 0 gives the start temperature.
double CalcConductorShortTemp(const CString& material, double startTemp, double section, double current,
                              double time);

// K of the material, A·√s/mm²; false for a material without constants.
bool GetConductorShortK(const CString& material, double& k);
