#pragma once
// The shared start of the connection and current-transformer checks: an alert naming what to select, the
// user's selection, and the elements among it that pass a filter; the failures alerted as the checks say.

#include "drawingdata/ElemSelection.h"
#include "platform/nrx/Resbuf.h"

// The chain of entity names (released by the caller with FreeRb), or null after an alert: nothing selected,
// the set's length not obtained, or none of the entities passing (noneText).
resbuf* SelectCheckedElems(const wchar_t* prompt, const ElemFilterTexts& filter, const wchar_t* noneText);

// The text of a pole-current or other value cell: at most the decimals given, empty when unset.
CString CheckCellNumber(double value, int decimals);
// "Проект" of a connection: designed or not (feminine or neuter as given), chosen by calculation or not,
// and "расчётное групповое" when calculated as a group.
CString LepProjectText(const ads_name lep, const wchar_t* designed);
