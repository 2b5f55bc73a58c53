#pragma once
// The device dialog's own level of a catalogue comparison and copy: its insertion levels' test of a row
// under a family's change states (fresh states compare every property) and their copy of the row into
// the device.

#include "elements/commut/CommutRematch.h"

class CInsertCommutDialog;
class CSchemeElemsChangeDialog;

SchemeCatalogLevel MakeCommutSchemeLevel(CInsertCommutDialog& dlg, const CSchemeElemsChangeDialog* change);

// The row image's mark composed from its template with the value in the signalling device's place.
void ComposeRowMark(const CCommutElemData& d, CCommutCommonSet& rs, const CString& place);

// Whether the row admits the device when its mark template is composed with the device's value in the
// signalling device's place and its climatic execution (the row's own comparison of the device's mark);
// the row image keeps its template.
template <class Set, class Test>
bool IsEqualWithComposedMark(const CCommutElemData& d, Set& rs, const CString& place, Test test) {
  const CString templateMark = rs.Mark;
  ComposeRowMark(d, rs, place);
  const bool equal = test(rs);
  rs.Mark = templateMark;
  return equal;
}
