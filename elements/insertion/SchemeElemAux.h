#pragma once
// Small services of the insert and change dialogs of scheme elements: the phase compositions a supply
// allows, entity names kept in two list-control columns, the rows of a text-style list, the pole record of an element's current input or
// output, and the check-box logic of the PEN, N and PE poles.

#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The phase compositions ("L1,L2,L3", "L1 и L2", ...) of a supply with the phase poles A, B, C present in a
// network of the kind (0, 1, 11, 12, 13, 21, 22, 23); a chain of strings the caller releases, or null when
// the kind and poles allow none.
resbuf* GetPhaseCompositionList(bool a, bool b, bool c, int netKind);

// The two words of an entity name as decimal texts in columns column and column + 1 of a row.
void GetENameFromListCtrl(const CListCtrl* list, int row, int column, ads_name ename);
void GetENameFromListCtrl(const CListCtrl* list, int row, int column, NcDbObjectId& id);
void SetENameToListCtrl(CListCtrl* list, int row, int column, const ads_name ename);
void SetENameToListCtrl(CListCtrl* list, int row, int column, NcDbObjectId id);

// A row per text style of the working drawing, in table order: name, typeface (the font file without one),
// height, width factor and obliquing, numbers with 2 decimals.
void AddTextStyleRows(CListCtrl* list);

// A value of the pole record of the element's current input (end 0, KVE_CONDITION 65) or output (end 1,
// KVE_CONDITION 66). The getters answer false, the setters change nothing, when the record or code is
// missing.
bool GetRealFromEndPolusRec(NcDbObjectId elem, wchar_t letter, int end, int code, double& value);
void ModRealInEndPolusRec(NcDbObjectId elem, wchar_t letter, int end, int code, double value);
bool GetIntFromEndPolusRec(NcDbObjectId elem, wchar_t letter, int end, int code, int& value);
void ModIntInEndPolusRec(NcDbObjectId elem, wchar_t letter, int end, int code, int value);
// Sets the value in the current pole records of both ends.
void ModIntInCurPolusRecs(NcDbObjectId elem, wchar_t letter, int code, int value);

// PEN ticked: N and PE unticked and disabled; otherwise PE enabled, and N enabled unless the network has
// no neutral (kinds 1, 11, 21). Nothing without a PEN check box; a missing N or PE box is skipped.
void UpdateNeutralChecks(int netKind, CButton* pen, CButton* n, CButton* pe);
// Unticked: the pole is unused and its integer 0; ticked: used, its integer 1 when it was unused before.
void ApplyPolusCheck(const CButton* check, bool& use, int& state);
void ApplyPolusCheck(const CButton* check, unsigned char& use, int& state);
