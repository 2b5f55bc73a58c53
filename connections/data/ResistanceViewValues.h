#pragma once
// The values the resistance view shows of a connection, and the temperature factor of its conductors.

#include "connections/data/ConnectionElemData.h"
#include "platform/mfc/String.h"

// The temperature factor of conductor resistances: 1 + a (t - 20) for copper and aluminium, else 1.
double ConductorTemperatureFactor(const CString& material, double temperature);
// The values of the resistance view for one cable of the pole (n cables per pole, factor k for conductors),
// in the order of CLepResistViewDialog::m_Values.
void FillResistanceView(const CConnectionElemData& lep, int n, double k, double values[28]);
