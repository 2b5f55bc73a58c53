#pragma once
// The utilisation-factor method of a zone: the luminaire flux split zone by zone of 10° into what reaches the
// working surface, the walls and the ceiling directly (the zonal multipliers of the catalogue interpolated
// for the spacing-to-height ratio and the room index), the inter-reflections solved in closed form, and the
// mean illuminances. The catalogue's tabulated coefficients are looked up for the same room and printed
// beside the computed ones as a check; they take no part in the results.

struct LumDataStruct;

inline constexpr int kIntensityAngles = 361;
// Row 0 the angles γ in degrees from the downward vertical, ascending (the table ends at the first angle not
// greater than the one before it); rows 1 to 4 the intensities in the C-planes 0°, 90°, 180° and 270° in
// candelas per 1000 lm.
using IntensityTable = float[5][kIntensityAngles];

// The intensity table of a luminaire's catalogue record.
void GetIntensityTable(const LumDataStruct& lum, IntensityTable& table);

// Lengths in metres, area in m², reflectances as fractions. 1 on success; -1 when the wall multiple-reflection
// coefficient comes out negative (a wall reflectance above 1), when the zone has no area, perimeter or
// height, or when a catalogue table lacks its rows, each after its message on the command line. A database
// error while opening a table passes to the caller as CDBException*.
int CalcUtilizationFactor(double P, double S, double La, double Lb, double H, double hc, double N,
                          const IntensityTable& table, int lampCount, double lampFlux, double referenceFlux,
                          double Kz, double surfRefl, double wallRefl, double ceilRefl, double& eta,
                          double& surfFluxFinal, double& wallFluxFinal, double& ceilFluxFinal, double& surfFluxKss,
                          double& wallFlux, double& ceilFlux, double& E, double& Ew, double& Ec);
