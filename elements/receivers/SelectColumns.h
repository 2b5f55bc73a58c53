#pragma once
// The column tables of the receiver's selection lists: heading, alignment, the base's slot and the hint a
// right click shows; inserted each with a share of the list's width.

#include <cstddef>

#include "catalogue/ElemSelectDialog.h"

struct SelectColumn {
  const wchar_t* header;
  int format;
  int slot;  // a CElemSelectDialog slot, -1 for none
  const wchar_t* hint;
};

// The columns in order, each a 1/divisor share of the list's width, "Номер записи" a thousandth (unseen).
template <std::size_t N>
void InsertSelectColumns(CElemSelectDialog& dlg, CSelectListCtrl& list, const SelectColumn (&columns)[N],
                         int divisor) {
  list.m_Hints.RemoveAll();
  for (int i = 0; i < static_cast<int>(N); ++i) {
    const SelectColumn& c = columns[i];
    int unused = -1;
    const int share = c.slot == CElemSelectDialog::SlotRecordNumber ? 1000 : divisor;
    list.InsertColumnByShare(i, c.header, c.slot >= 0 ? dlg.m_nSlots[c.slot] : unused, c.format, share, i);
    list.m_Hints.Add(c.hint ? CString(c.hint) : CString());
  }
}
