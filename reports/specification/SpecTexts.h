#pragma once
// The cell texts of an equipment specification row, made from its element's catalogue data and records: the
// designation and position, the designation list and purpose, the mark, the maker, the description and, for
// scheme elements, their electrical data, measuring windings, phases and poles with the trip unit. A property
// appears only when its specification-marking switch shows it, with its name in front when the switch names
// it; each property ends with the separator, and one separator is cut from the end of the whole text.

#include "platform/mfc/String.h"

struct SumRecHead;
struct SumRecNode;

// Removes the separator once from the end of the text (nothing for an empty separator or a shorter text).
void CutEndSeparator(CString& text, const CString& separator);

CString GetSpecPositionText(const SumRecHead& row, const CString& separator);
CString GetSpecDesignationsText(const SumRecHead& row, const CString& separator);
CString GetSpecMarkText(const SumRecHead& row, const CString& separator);
// The same for a connection: its designation with its conductor composition in place of the catalogue's mark,
// so that a cable reads as the cable journal writes it; the catalogue's mark where the row has none.
CString GetSpecLepMarkText(const SumRecNode& row, const CString& separator);
CString GetSpecFactoryText(const SumRecHead& row, const CString& separator);
CString GetSpecDescriptionText(const SumRecHead& row, const CString& separator);
// The description, then the voltages, current, conductor and insulation materials and withstand currents.
CString GetSpecSchemeElemText(const SumRecNode& row, const CString& separator);
// The scheme element's text, then the accuracy classes of the measuring and protection windings (a row
// whose holder is no transformer gets the scheme element's text alone).
CString GetSpecMeasureTransfText(const SumRecNode& row, const CString& separator);
// The scheme element's text and the phase count ("3Ф"), joined by ". " whatever the separator.
CString GetSpecSourceText(const SumRecNode& row, const CString& separator);
// The same joined by the separator.
CString GetSpecConverterText(const SumRecNode& row, const CString& separator);
// The scheme element's text, then the poles, the trip unit's mark and currents and the breaking capacities
// (a row whose holder is no switching device gets the scheme element's text alone).
CString GetSpecCommutText(const SumRecNode& row, const CString& separator);
