#pragma once
// The probe of a summed report: of an element about to be added to a row list, only the members the equality
// tests of SumRec.h compare (and the designed flag), read with each of the element's records opened once.
// Each member ends as the holder's full read (ReadElemData) leaves it, a member of a record or code the
// element lacks included; the probe's other members stay as they were. A row's own holder is still read whole.

class CElemRecordSet;
class CElemInsertDialog;
class CSchemeElemInsertDialog;
class CConnectionDopCatalogData;

// What IsSameElemData compares of the other element, and m_bDesigned.
void ReadElemProbe(CElemInsertDialog& probe, CElemRecordSet& recs);
// The element's members, then what IsSameSchemeElemData adds (and PolusSet).
void ReadSchemeElemProbe(CSchemeElemInsertDialog& probe, CElemRecordSet& recs);
// The scheme element's members, then the conductor groups' sections and counts IsSameConnectionData compares,
// into the line data of the same holder.
void ReadConnectionProbe(CSchemeElemInsertDialog& probe, CConnectionDopCatalogData& line, CElemRecordSet& recs);
