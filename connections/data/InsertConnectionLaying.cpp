// The laying lists of the connection dialog: its four combos filled, added to, replaced in and read back.
#include "connections/data/InsertConnectionDialog.h"

#include "connections/data/InsertConnectionControls.h"
#include "connections/data/LineCatalogLists.h"
#include "connections/data/TextTrim.h"

namespace {

// The laying buttons: "добавить" and "заменить" of each combo.
struct LayingButtons {
  // The two button ids must also lie in the message map's ranges for OnLayingAdd.
  int combo, add, replace;
};
constexpr LayingButtons kLayingButtons[] = {{IDC_LEP_INDIVIDUAL, 1653, 1654},
                                            {IDC_LEP_GROUP, 1656, 1657},
                                            {IDC_LEP_ROUTE, 1658, 1659},
                                            {IDC_LEP_HEIGHTS, 1663, 1664}};

}  // namespace

// Returns a reference into m_Lep, so callers change the stored list itself. Any id other than the
// three named gives the individual list.
LayingTextList& CInsertConnectionDialog::LayingList(int comboId) {
  switch (comboId) {
    case IDC_LEP_GROUP:
      return m_Lep.GroupLaying;
    case IDC_LEP_ROUTE:
      return m_Lep.PlacementLaying;
    case IDC_LEP_HEIGHTS:
      return m_Lep.HeightsLaying;
    default:
      return m_Lep.IndividualLaying;
  }
}

void CInsertConnectionDialog::FillLayingCombos() {
  for (const LayingButtons& b : kLayingButtons) {
    if (CComboBox* combo = Combo(this, b.combo)) FillLayingCombo(*combo, LayingList(b.combo));
  }
}

void CInsertConnectionDialog::OnLayingSelchange(UINT nID) {
  // Current is the index that replace and OK work on; it is -1 when nothing is selected.
  if (CComboBox* combo = Combo(this, static_cast<int>(nID))) LayingList(static_cast<int>(nID)).Current = combo->GetCurSel();
}

void CInsertConnectionDialog::OnLayingAdd(UINT nID) {
  for (const LayingButtons& b : kLayingButtons) {
    if (static_cast<int>(nID) != b.add && static_cast<int>(nID) != b.replace) continue;
    CComboBox* combo = Combo(this, b.combo);
    if (!combo) return;
    LayingTextList& list = LayingList(b.combo);
    const CString text = Text(this, b.combo);
    if (static_cast<int>(nID) == b.add) {
      // An exact match with a text in Read is not added again.
      for (const CString& stored : list.Read)
        if (stored == text) return;
      // AddString returns the item's real position, which in a sorted combo need not be the last.
      list.Current = combo->AddString(text);
      combo->SetCurSel(list.Current);
      return;
    }
    // Replacing needs a current item; with Current at -1 nothing happens.
    if (list.Current < 0 || list.Current >= combo->GetCount()) return;
    combo->DeleteString(list.Current);
    combo->InsertString(list.Current, text);
    combo->SetCurSel(list.Current);
    return;
  }
}

void CInsertConnectionDialog::ReadLayingCombos() {
  for (const LayingButtons& b : kLayingButtons) {
    CComboBox* combo = Combo(this, b.combo);
    // An empty combo leaves its Edited list as it was.
    if (!combo || combo->GetCount() == 0) continue;
    LayingTextList& list = LayingList(b.combo);
    CString text = Text(this, b.combo);
    DelLeadingSpaces(text);
    // Text typed but not confirmed by a button replaces the current item: items A and B, Current 1
    // and the text " C" give A and C.
    if (list.Current >= 0 && list.Current < combo->GetCount()) {
      combo->DeleteString(list.Current);
      combo->InsertString(list.Current, text);
      combo->SetCurSel(list.Current);
    }
    // Edited is rebuilt from the whole combo, so it also takes in items added or replaced by the
    // buttons.
    list.Edited.clear();
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString item;
      combo->GetLBText(i, item);
      list.Edited.push_back(item);
    }
  }
}
