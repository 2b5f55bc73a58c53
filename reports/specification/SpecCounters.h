#pragma once
// What a specification row adds for each element merged into it (its pieces, counted per pole where the
// element says so, its designation, its length) and the equality tests of switching devices, measuring
// transformers and lamps beyond those of the summed rows.

#include "platform/nrx/NcDbObjectId.h"

struct SumRecHead;
struct SumRecNode;
class CSchemeElemInsertDialog;
class CInsertCommutDialog;
class CInsertVarSchemeElemDialog;
class CInsertReceiverDialog;
class CElemRecordSet;

#include <string_view>

class CString;

// m_nCount grows by the piece count (KVE_CONSTRUCTION 66).
void AddElemCount(SumRecHead& row, const ads_name elem);
// m_nCount grows by the piece count, times the poles present (A, B, C, PE, N, G) when the element is counted
// per pole (KVE_CONSTRUCTION 60).
void AddElemPolusCount(SumRecHead& row, const ads_name elem);
// The designation (KVE_DRAW 2) joins m_strDesignations after a single space.
void AddElemDesignation(SumRecHead& row, const ads_name elem);
// The same three with the element's records opened already, read through recs.
void AddElemCount(SumRecHead& row, CElemRecordSet& recs);
void AddElemPolusCount(SumRecHead& row, const ads_name elem, CElemRecordSet& recs);
void AddElemDesignation(SumRecHead& row, CElemRecordSet& recs);
// m_dQuantity grows by the length by conductors: of the line for a drawing entity, else of the line the
// element refers to.
void AddElemLength(SumRecHead& row, const ads_name elem);
// The same with the element's records opened already, read through recs.
void AddElemLength(SumRecHead& row, const ads_name elem, CElemRecordSet& recs);

// What each of them adds, read through the element's records opened already: the piece count, the count per
// pole, the designation and the length.
int ElemPieceCount(CElemRecordSet& recs);
int ElemPolusCount(const ads_name elem, CElemRecordSet& recs);
CString ElemDesignation(CElemRecordSet& recs);
double ElemLength(const ads_name elem, CElemRecordSet& recs);
// A designation read already joins m_strDesignations.
void AddElemDesignation(SumRecHead& row, std::wstring_view designation);

// The scheme element's tests of the summed rows.
bool IsSameSpecSchemeElem(const SumRecNode& row, const CSchemeElemInsertDialog& other);
// The scheme element's tests, the use category, the trip unit's mark, rated and differential currents, the
// breaking capacities and the pole set; false when the row holds no switching device.
bool IsSameCommutSpecData(const SumRecNode& row, const CInsertCommutDialog& other);
// The scheme element's tests, then every winding slot's class, rated power and secondary current, whatever
// the winding counts; false when the row holds no transformer.
bool IsSameMeasureTransfData(const SumRecNode& row, const CInsertVarSchemeElemDialog& other);
// The lamp mark and power of two luminaires; false when the row holds no receiver.
bool IsSameLampData(const SumRecHead& row, const CInsertReceiverDialog& other);
// The probe of a switching device: what IsSameCommutSpecData compares of the other device (see SumProbe.h).
void ReadCommutProbe(CInsertCommutDialog& probe, CElemRecordSet& recs);
