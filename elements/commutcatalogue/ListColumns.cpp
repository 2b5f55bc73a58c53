#include "elements/commutcatalogue/ListColumns.h"

#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"

const wchar_t* const kInstPlaceHint =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n"
    L" -на поверхность(в т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n"
    L" -в землю,\n -другое";

void InsertCommutColumns(CElemSelectDialog& dlg, std::vector<CommutListColumn> columns) {
  int* s = dlg.m_nSlots;
  using D = CElemSelectDialog;
  columns.insert(columns.end(), {{L"Производитель", false, 10, L"Производитель", &s[D::SlotFactory]},
                                 {L"Страна", false, 10, L"Страна", &s[D::SlotCountry]},
                                 {L"Каталог", false, 10, L"Каталог", &s[D::SlotCatalog]},
                                 {L"Номер", false, 10, L"Номер", &s[D::SlotCatalogNumber]},
                                 {L"Стандарт", true, 10, L"Стандарт", &s[D::SlotStandard]},
                                 {L"УГО", false, 10, L"УГО", &s[D::SlotUgo]},
                                 {L"Номер записи", false, 1000, L"Номер записи", &s[D::SlotRecordNumber]}});
  CSelectListCtrl& list = dlg.m_List;
  const int count = static_cast<int>(columns.size());
  for (int i = 0; i < count; ++i) {
    const CommutListColumn& c = columns[i];
    int scratch = -1;
    list.InsertColumnByShare(i, c.caption, c.index ? *c.index : scratch, c.left ? LVCFMT_LEFT : LVCFMT_CENTER,
                             c.divisor, i);
    list.m_Hints.Add(c.hint ? c.hint : L"");
  }
}

CString CommutCellNumber(double value) { return IsSet(value) ? FormatDouble(value, 4) : CString(); }

void InsertCommutRow(CListCtrl& list, int nRow, const CString* cells, int count) {
  list.InsertItem(nRow, cells[0]);
  list.SetItemData(nRow, static_cast<DWORD_PTR>(nRow));
  for (int c = 1; c < count; ++c) list.SetItemText(nRow, c, cells[c]);
}
