// The swept dialogs of the organisation: layers, sheets, texts and element lists.
#include "drawingdata/DictionaryAccess.h"
#include "module/tests/DialogDomainSweep.h"
#include "module/tests/DialogDomainSweepReportFields.h"
#include "organisation/elementlists/ViewElemPropDialog.h"
#include "organisation/layers/PageFields.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "organisation/layers/PagesRedactDialogNew.h"
#include "organisation/layers/TxtRedactDialog.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// A sheet of the working drawing: a frame with every title-block tag, placed in model space with the
// sheet's records.
NcDbObjectId PlaceSheet() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbBlockTable> blocks(db->blockTableId(), NcDb::kForWrite);
  NcDbObjectId frame;
  if (blocks->getAt(L"Лист А3", frame) != Nc::eOk) {
    auto* block = new NcDbBlockTableRecord();
    block->setName(L"Лист А3");
    blocks->add(frame, block);
    auto* outline = new NcDbLine({0, 0, 0}, {420, 297, 0});
    block->appendNcDbEntity(outline);
    outline->close();
    for (const PageField& f : kPageFields) {
      if (!f.tag) continue;
      auto* def = new NcDbAttributeDefinition();
      def->setTag(f.tag);
      block->appendNcDbEntity(def);
      def->close();
    }
    block->close();
  }
  blocks.close();
  auto* ref = new NcDbBlockReference({0, 0, 0}, frame);
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->modelSpaceId(), NcDb::kForWrite);
  NcDbObjectId sheet;
  space->appendNcDbEntity(sheet, ref);
  ref->close();
  space.close();
  resbuf* what = ncutBuildList(1, L"Групповой элемент отображения свойств", 2, L"Лист", 4, L"Лист", 0);
  AddExtDicRec(sheet, L"KVE_WHAT", what);
  ncutRelRb(what);
  resbuf* draw = ncutBuildList(1, L"Д-1", 2, L"План", 3, L"", 6, L"", 7, L"", 8, L"", 9, L"", 300, L"", 301, L"",
                               302, L"", 303, L"", 304, L"12", 61, 0, 0);
  AddExtDicRec(sheet, L"KVE_DRAW", draw);
  ncutRelRb(draw);
  resbuf* plot = ncutBuildList(1, L"", 2, L"", 3, L"", 4, L"1:100", 6, L"", 60, 1, 61, 0, 0);
  AddExtDicRec(sheet, L"KVE_PLOT_PROPERTY", plot);
  ncutRelRb(plot);
  return sheet;
}

// One sheet edited, as its command edits it.
void EditSheet(CPagesRedactDialogNew& d) {
  const NcDbObjectId sheet = PlaceSheet();
  d.ReadElemData(sheet, sheet);
  d.m_bOnePage = 1;
  d.m_aElemIds = {sheet};
  d.m_aPrimitiveIds = {sheet};
  d.m_bEdit = 1;
}

std::vector<int> SheetTexts() {
  // the title-block fields and the document code; the name of the annotation scale
  std::vector<int> ids;
  for (const PageField& f : kPageFields) ids.push_back(f.edit);
  ids.push_back(IDC_PAGE_ANNO_SCALE);
  return ids;
}

}  // namespace

std::vector<SweptDialog> SweptOrganisationDialogs() {
  using TR = CTxtRedactDialog;
  return {
      {IDD_TXT_REDACT, Make<TR>([](TR& d) { d.m_dHeight = 2.5; }),
       {{IDC_TXT_HEIGHT, KvDomain::NonNegative, Member(&TR::m_dHeight)},
        {IDC_TXT_WIDTH, {0.0, 100.0, true}, Member(&TR::m_dWidth)},
        {IDC_TXT_OBLIQUE, {-85.0, 85.0}, Member(&TR::m_dOblique)},
        {IDC_TXT_MTEXT_WIDTH, KvDomain::NonNegative, Member(&TR::m_dMTextWidth)}}},
      {IDD_PAGES_REDACT, Make<CPagesRedactDialogNew>(EditSheet),
       {{IDC_INSERT_BLOCK_SCALE, KvDomain::Positive, Member(&CPagesRedactDialogNew::m_dBlockScale)}},
       SheetTexts()},
      // The conditions of the list of working drawings: the report dialog of its document class.
      {IDD_DRAFT_LIST_CONDITION, MakeReport(L"Ведомость рабочих чертежей", UINT{IDD_DRAFT_LIST_CONDITION}),
       {ReportScaleField()},
       {},
       {FirstReportTemplateAct()}},
      {IDD_VIEW_ELEM_PROP, Make<CViewElemPropDialog>(), {},
       // the code of the user's record, hidden with its service box from the start and never shown; the tags
       // of block attributes and the parameters of dynamic blocks
       {IDC_VEP_CODE, IDC_VEP_FIRST_TAG, IDC_VEP_FIRST_TAG + 1, IDC_VEP_FIRST_TAG + 2, IDC_VEP_FIRST_PARAM, IDC_VEP_FIRST_PARAM + 1,
        IDC_VEP_FIRST_PARAM + 2}},
  };
}
