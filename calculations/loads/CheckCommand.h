#pragma once
// The shared start of the connection and current-transformer checks: an alert naming what to select, the
// user's selection, and the elements among it that pass a filter; the failures alerted as the checks say.

#include <functional>
#include <vector>

#include "drawingdata/ElemSelection.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/Resbuf.h"

// The chain of entity names (released by the caller with FreeRb), or null after an alert: nothing selected,
// the set's length not obtained, or none of the entities passing (noneText).
resbuf* SelectCheckedElems(const wchar_t* prompt, const ElemFilterTexts& filter, const wchar_t* noneText);

// A list column of a check: its header, alignment and width in elevenths of the list's width (0: a
// thousandth, so practically hidden).
struct CheckColumn {
  const wchar_t* header;
  int format, elevenths;
};
// The list in full-row selection with grid lines and these columns, in order.
void InsertCheckColumns(CListCtrl& list, const CheckColumn* columns, int count);

// The text of a pole-current or other value cell: at most the decimals given, empty when unset.
CString CheckCellNumber(double value, int decimals);
// "Проект" of a connection: designed or not (feminine or neuter as given), chosen by calculation or not,
// and "расчётное групповое" when calculated as a group.
CString LepProjectText(const ads_name lep, const wchar_t* designed);

// The protection time of one device column pair: the device's designation or "задано вручную" or "нет",
// the time's text, the time in s (0 when not determined).
struct CheckProtection {
  CString device, timeText;
  double time = 0.0;
};
// Main and reserve: the hand-set time of the element (KVE_CONDITION 140) for both, else the trip time of
// each protective device upstream at the current (the upper bands, no messages).
void GetCheckProtections(const ads_name elem, double current, short phases, CheckProtection protections[2]);

// The rows selected in the list, in list order.
std::vector<int> SelectedRows(const CListCtrl& list);

// The elements of the selected rows (identity columns from e0) edited together, then each row worked out
// again; noneText when no row is selected.
void RedactSelectedRows(CListCtrl& list, int e0, const wchar_t* noneText,
                        const std::function<void(const NcDbObjectIdArray&)>& redact,
                        const std::function<void(int, const ads_name)>& recalc);
// The selected rows' cells printed into a table after the dialog ended with kCheckPrinted; noneText when
// no row is selected, and the dialog stays.
void PrintSelectedRows(CDialog& dlg, const CListCtrl& list, const wchar_t* noneText,
                       const std::function<std::vector<CString>(int)>& cells, const CString& templateName,
                       const CString& documentName);

// The result code of a check dialog ended by its print button.
inline constexpr int kCheckPrinted = 10;

// A check command: the selection as SelectCheckedElems makes it, the dialog over its elements, the chain
// released after it whatever the dialog answers.
template <class Dialog>
void RunCheckDialog(const wchar_t* prompt, const ElemFilterTexts& filter, const wchar_t* noneText) {
  Dialog dlg;
  resbuf* list = SelectCheckedElems(prompt, filter, noneText);
  if (!list) return;
  dlg.m_pElemList = list;
  dlg.DoModal();
  FreeRb(list);
}
