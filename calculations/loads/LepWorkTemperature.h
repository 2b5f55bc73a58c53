#pragma once
// The working temperature of a connection's conductor from its current ("по току" of the connection
// dialog): the largest design current of the element's phase poles flowing for 1800 s from 20 °C through
// the main section of the line's material.

class CInsertConnectionDialog;

// False when the dialog edits no placed element or the temperature cannot be given.
bool CalcLepWorkTemperatureByCurrent(CInsertConnectionDialog& dlg, double& temperature);
