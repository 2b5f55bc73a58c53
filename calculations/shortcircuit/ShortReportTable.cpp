#include "calculations/shortcircuit/ShortReportTable.h"

CResShortConditionDialog::CResShortConditionDialog(CWnd* pParent)
    : CInsertReportDialog(IDD_RES_SHORT_CONDITION, pParent) {}

void CResShortConditionDialog::DeleteColumns(NcDbTable*, int, int) {}

void FillShortReportTable(NcDbTable*, CResShortConditionDialog&, const ShortElemRec*, const ShortSourceChainRec*,
                          int, bool, int) {}

void AddShortReportResources(HINSTANCE) {}
