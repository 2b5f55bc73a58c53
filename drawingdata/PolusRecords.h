#pragma once
// Pole and net records of scheme elements: one pole record per pole (A, B, C phases; P, N, G protective
// and neutral) of every input (side 0) and output (side 1), "KVE_POLUS" + letter + (side + 1) + number,
// and one net record per input and output, "KVE_NET" + (side + 1) + number; numbers count from 1.

#include <functional>
#include <optional>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Pole letters as character codes; 'F' stands for any phase pole in the pole tests and names no record.
constexpr int kPolusA = 'A', kPolusB = 'B', kPolusC = 'C', kPolusP = 'P', kPolusN = 'N', kPolusG = 'G';
constexpr int kPolusAnyPhase = 'F';

void GetPolusRecName(CString& name, wchar_t letter, int side, int number);
void GetNetRecName(CString& name, int side, int number);
// The same names as values.
CString PolusRecName(wchar_t letter, int side, int number);
CString NetRecName(int side, int number);

// Each adds one record with code 1 holding its name. True when the record was added; false (nothing
// changed) for a name or letter outside the pole records, a failed add, or a record of that name that
// exists already and is left as it is.
// The layout follows the name: one containing KVE_POLUSA, KVE_POLUSB or KVE_POLUSC is a phase pole, one
// containing KVE_POLUSP, KVE_POLUSN or KVE_POLUSG a protective pole (so bare names of older drawings fit).
bool CreatePolusRecs(const ads_name elem, const wchar_t* recName);
bool CreatePolusRec(const ads_name elem, int side, int number, int letter);
// The same with fill run on the record's values (as the one above would store them) before they are stored:
// the values are chained in place, so fill sets numbers, and a text only by pointing it at one that lives
// until the call returns (it never releases or reallocates one).
bool CreatePolusRec(const ads_name elem, int side, int number, int letter,
                    const std::function<void(resbuf* list)>& fill);
bool CreateNetRecs(const ads_name elem, const wchar_t* recName);
// The values a new net record takes from its element where they are given: the mode (code 60) and the three
// voltages (codes 40 to 42).
struct NetValues {
  std::optional<int> mode;
  std::optional<double> volts[3];
};
// The same with them (each put as SetElemInt and SetElemReal put it), the record stored with them at once.
bool CreateNetRecs(const ads_name elem, const wchar_t* recName, const NetValues& given);
