#pragma once
// The lengths of connections in metres: entered by hand, or measured on the drawing (optionally only the
// fragments laid under one laying condition) with an added length and a reserve; for material counts,
// times the number of conductors. A measured length is in drawing units, divided by 1000 in a drawing in
// millimetres (INSUNITS 4).

#include "platform/nrx/NcDbObjectId.h"

class CElemRecordSet;

// Not from the drawing: KVE_CONSTRUCTION 50 as stored, for a laying condition only where a fragment of the
// connection object is laid under it (else 0). From it: the measured length (the fragments of the
// laying condition of that kind when kind is 1 or more; connection objects only) plus the added length in
// proportion to the measured share of the whole, plus the reserve in percent. 0 when the entity cannot be
// opened.
double GetLepGeomLength(const ads_name elem, int kind, const wchar_t* condition, bool fromDrawing, double added,
                        double reserve);
// The connection's length by its own records (KVE_CONDITION 70, 52, 53); by conductors: times the
// conductors of a single-core cable (its phase poles and the separate P, N, G conductors), and in every
// case times the conductors per pole.
double GetLepLength(const ads_name conn, bool byConductors, int kind, const wchar_t* condition);
// The same with the connection's own records read from a set opened on it already.
double GetLepLength(const ads_name conn, CElemRecordSet& recs, bool byConductors, int kind, const wchar_t* condition);
// The length of an element kept as a record inside a connection (schedules, specifications, lists): the
// length of the connection's fragments laid under the element's name, or else the whole connection's; a
// measured length of 0 gives 12.5.
double GetLepReportLength(const ads_name elem, bool byConductors);
