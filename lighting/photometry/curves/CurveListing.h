#pragma once
// The review of the curve table "Светильники Кривые силы света": every curve with the flux it sends downwards
// and upwards, summed over the nine 10° zones of each hemisphere.

// The zonal fluxes of a curve of 37 intensities (0°, 5°, … 180°): the zones centred on 5°, 15°, … 85° below,
// on 95°, … 175° above, each intensity times the zone's solid angle 2π(cos(θ − 5°) − cos(θ + 5°)); an
// unset intensity (an empty cell) counts as none.
void CurveZoneFluxes(const double intensities[37], double& down, double& up);
// The command ckcc: "\n%30s Фн=%5.1f, Фв=%3.1f" for each row in the table's order; a table that cannot be
// opened gets a message on the command line.
void ListCurveFluxes();
