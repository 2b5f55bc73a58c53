#pragma once
// The full network calculation of one power source: its supply tree walked per phase and for the neutral and
// reduced into knots, the root knot solved against the source EMFs, then every other knot level by level; the
// currents and voltages of phases A, B, C and of the neutral go into the knots, the elements' pole records
// and the log.

#include <cstdio>

#include "calculations/loads/LoadNodes.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/NetworkRecords.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CCircuitFormings;
struct ShortFaultTask;

// loadRecords: the load calculation's nodes of the source; without them the phase circuits of the active
// source are formed first. fault: a fault placed at its element, or null. idealElements: every element
// impedance negligible. mode: 0 static, 1 motor start. receiversOut: set to null, then receives the receivers
// of the neutral walk (the caller releases it). log: the calculation log, or null. receiverRecords, when
// given: emptied, then receives the receivers' records the walks read, for the knot receivers right after.
// Null when the circuits cannot be formed, a walk or the root knot cannot be done, or the user refuses a
// neutral warning; nothing of the calculation's own records is left then. Otherwise the caller owns the result
// and releases both knot lists and the result itself (FreePowerCalcResult). formings: the command's, whose
// links the load calculation just before read and set, for the walks to read the links from; what the
// calculation sets in them is written by its end, as with its own.
PowerCalcResult* CalcFullNet(const ads_name source, const LoadCalcNode* loadRecords, const ShortFaultTask* fault,
                             bool idealElements, int mode, resbuf** receiversOut, std::FILE* log,
                             NetReceiverRecords* receiverRecords = nullptr, CCircuitFormings* formings = nullptr);

// Both knot lists and the result; a null result does nothing.
void FreePowerCalcResult(PowerCalcResult*& result);
