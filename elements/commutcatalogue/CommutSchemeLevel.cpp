/*
 * Wraps the device dialog's catalogue comparison and copy as callbacks for a rematch, and expands
 * mark templates in a row image.
 */
#include "elements/commutcatalogue/CommutSchemeLevel.h"

#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"

// The callbacks hold dlg by reference and change by pointer, so both must outlive the returned
// level.
SchemeCatalogLevel MakeCommutSchemeLevel(CInsertCommutDialog& dlg, const CSchemeElemsChangeDialog* change) {
  SchemeCatalogLevel level;
  level.IsEqual = [&dlg, change](const CCommutElemData&, const CCommutCommonSet& rs) {
    return dlg.IsCatalogEqual(rs, change);
  };
  level.Copy = [&dlg, change](CCommutElemData& d, const CCommutCommonSet& rs) {
    dlg.CopyCatalogData(rs, change);
    // The dialog receives the row first; its two catalogue parts are then copied into d.
    static_cast<CElemCatalogData&>(d) = dlg.ElemCatalog();
    static_cast<CSchemeElemCatalogData&>(d) = dlg.SchemeCatalog();
  };
  return level;
}

void ComposeRowMark(const CCommutElemData& d, CCommutCommonSet& rs, const CString& place) {
  CString mark;
  ExpandCommutMarkTemplate(d, mark, rs.Mark, place, d.ClimaExecution);
  rs.Mark = mark;
}
