// The label control's report of a chosen set, its repair of the current space, and the chosen set kept with
// its drawing.
#include <gtest/gtest.h>

#include "annotation/LabelControl.h"
#include "annotation/LabelLink.h"
#include "annotation/tests/LabelTestSession.h"
#include "drawingdata/EntityChecks.h"

namespace {

using Row = std::vector<std::wstring>;

// The report as the dialog shows it, taken when the user closes it with "Выход".
class CReportCapture : public CLabelControlDialog {
 public:
  // One entry per list line, with the seven columns in the order OnOK reads them.
  std::vector<Row> rows;

 protected:
  // The list is read before the base class handler runs, because that closes the dialog and the
  // list's window goes with it.
  void OnOK() override {
    for (int r = 0; r < m_List.GetItemCount(); ++r) {
      Row row;
      for (int c : {m_nObject, m_nDesignation, m_nLink, m_nLinkExists, m_nBack, m_nBackExists, m_nReport})
        row.emplace_back(m_List.GetItemText(r, c).GetString());
      rows.push_back(row);
    }
    CLabelControlDialog::OnOK();
  }
};

class LabelControlTest : public LabelTestSession {
 protected:
  // Runs the real dialog on a given set and returns its lines. The set is passed as a chain of
  // entity names in the order of the argument, which the expected rows follow.
  std::vector<Row> Report(const std::vector<Ent>& set) {
    resbuf* chain = nullptr;
    // tail points at the link to be filled next, so the first node needs no special case and an
    // empty set leaves chain null.
    resbuf** tail = &chain;
    for (const Ent& e : set) {
      *tail = ncutNewRb(RTENAME);
      ads_name_set(e.name, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
    CReportCapture dlg;
    dlg.m_pSet = chain;
    // The script has to be queued before DoModal, which does not return until the dialog is
    // closed; button 1 leads to OnOK, where the rows are captured.
    m_user.Expect(L":dialog 1039\nclick 1\n:end");
    {
      // The resource override lasts for this block only, so the caller's resources are back before
      // the chain is freed.
      CTemporaryResourceOverride resources;
      dlg.DoModal();
    }
    FreeRb(chain);
    return dlg.rows;
  }
};

// Sets up one link of each kind: two intact ones on elem, one whose label is erased, one whose
// element has no label records left, and one whose element still lists other labels but not this
// one.
TEST_F(LabelControlTest, ReportsConsistentErasedAndBrokenLinks) {
  const Ent elem = Element(0, L"QF1"), lonely = Element(50, L"QF2"), plain = Element(80, L"QF3");
  const Ent a = Line(0, 20, 5, 20), b = Line(10, 20, 15, 20), gone = Line(20, 20, 25, 20);
  const Ent broken = Line(30, 20, 35, 20), stray = Line(40, 20, 45, 20);
  LinkLabelToElem(elem.name, a.name, CString());
  LinkLabelToElem(elem.name, b.name, CString());
  LinkLabelToElem(lonely.name, gone.name, CString());
  EraseEnt(gone.id);
  LinkLabelToElem(plain.name, broken.name, CString());
  LinkLabelToElem(elem.name, stray.name, CString());
  // Only the element's side is removed here and in the next line; the labels still name their
  // element, which makes the links one-sided.
  RemoveElemLabelRecs(plain.name);
  RemoveElemLabelRecsOf(elem.name, stray.name);

  // An element takes one row per label, so elem fills two, the second with its object and
  // designation blank. The one-sided labels still show the designation of the element they name,
  // but their report says what is missing on the element's side.
  const std::vector<Row> rows = Report({elem, lonely, plain, broken, stray, a});
  const std::wstring same = L"ярлык ссылается на указанный элемент";
  const std::vector<Row> expected = {
      {L"элемент", L"QF1", L"ярлык", L"существует", L"элемент", L"существует", same},
      {L"", L"", L"ярлык", L"существует", L"элемент", L"существует", same},
      {L"элемент", L"QF2", L"ярлык", L"не существует", L"", L"", L""},
      {L"ярлык", L"QF3", L"элемент", L"существует", L"ярлык", L"", L"у элемента нет ярлыков"},
      {L"ярлык", L"QF1", L"элемент", L"существует", L"ярлык", L"", L"элемент ссылается на другие ярлыки"},
      {L"ярлык", L"QF1", L"элемент", L"существует", L"ярлык", L"существует", L"элемент ссылается на указанный ярлык"}};
  EXPECT_EQ(rows, expected);
}

// Gives elem one good link and four wrong ones: an erased label, a label that belongs to another
// element, elem itself, and a label it no longer lists. After the repair only links confirmed from
// both sides may remain.
TEST_F(LabelControlTest, RepairLeavesOnlyLinksThatPointBack) {
  const Ent elem = Element(0, L"QF1"), other = Element(50, L"QF2");
  const Ent good = Line(0, 20, 5, 20), gone = Line(10, 20, 15, 20), foreign = Line(20, 20, 25, 20);
  const Ent broken = Line(30, 20, 35, 20), text = Line(30, 30, 35, 30);
  LinkLabelToElem(elem.name, good.name, CString());
  LinkLabelToElem(elem.name, gone.name, CString());
  EraseEnt(gone.id);
  LinkLabelToElem(other.name, foreign.name, CString());
  AddElemLabelRec(elem.name, foreign.name);  // elem names a label of another element
  AddElemLabelRec(elem.name, elem.name);     // and itself
  LinkLabelToElem(elem.name, broken.name, CString());
  // The label keeps naming elem while elem no longer lists it, so the link is broken from the
  // element's side.
  RemoveElemLabelRecsOf(elem.name, broken.name);
  // The broken label's own marking text.
  CreateDefaultElemRec(text.id, L"KVE_WHAT");
  // The text and the label name each other, which lets the repair find the text from the label it
  // is about to strip.
  SetElemEName(text.id, L"KVE_WHAT", 330, broken.name);
  SetElemEName(broken.id, L"KVE_DRAW1", 332, text.name);

  RemoveWrongLabelLinks();
  EXPECT_EQ(Ids(GetElemLabelList(elem.name, false)), std::vector<NcDbObjectId>{good.id});
  // The records are counted as well as the list, because the list leaves out erased entities and
  // would look right even if the record of the erased label were still there.
  EXPECT_EQ(RecNames(elem, L"KVE_LABEL").size(), 1u);
  // The label wrongly listed by elem stays with the element it names itself.
  EXPECT_EQ(Ids(GetElemLabelList(other.name, false)), std::vector<NcDbObjectId>{foreign.id});
  // The broken label loses its element record but is not itself checked for erasure, while its
  // marking text has to be erased with the link.
  EXPECT_FALSE(HasExtDicRec(broken.id, L"KVE_WHAT"));
  EXPECT_TRUE(text.id.isErased());
  EXPECT_EQ(GetLabelState(good.id), 1);
  EXPECT_EQ(GetLabelState(foreign.id), 1);
}

// Three runs in the same drawing. The first picks the set; the next two answer No to renewing it
// and therefore work on the set kept from the first, which is why their scripts hold no selection.
TEST_F(LabelControlTest, TheChosenSetStaysWithItsDrawingAndIsAskedToBeRenewed) {
  const Ent elem = Element(0, L"QF1"), label = Line(0, 20, 5, 20);
  LinkLabelToElem(elem.name, label.name, CString());
  wchar_t handle[32];
  GetHandleText(elem.id, handle);
  // The element is selected by its handle, and its label is left to the command to find. Button 2
  // closes the dialog.
  m_user.Expect(std::wstring(L":select ") + handle + L"\n:dialog 1039\nclick 2\n:end");
  LabelControl();
  // The same set again on No, with its rows recomputed: the zoom to the object ends the command.
  m_user.Expect(L":answer no \"Обновить набор элементов?\"\n:dialog 1039\nrows 567 0\nclick 2070\n:end");
  LabelControl();
  // Without a selected row the dialog stays and says so.
  m_user.Expect(L":answer no\n:dialog 1039\nclick 2072\n:answer ok \"Не выбран элемент\"\nclick 2\n:end");
  LabelControl();
}

}  // namespace
