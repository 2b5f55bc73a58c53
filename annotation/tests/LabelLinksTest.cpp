// The element-label link: record numbering, the lists read from it, and what LinkLabelToElem leaves on both
// sides.
#include <gtest/gtest.h>

#include "annotation/LabelLink.h"
#include "annotation/tests/LabelTestSession.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/LabelOwner.h"

namespace {

class LabelLinks : public LabelTestSession {};

// Each case starts from a set of record names and checks the next free one, then links a label and
// checks that the link used that name and that it is no longer offered. With 1 and 3 taken, the
// next is 2, not 4.
TEST_F(LabelLinks, RecordNumbersFillTheFirstGap) {
  const Ent elem = Element(0, L"QF1");
  const Ent a = Line(0, 20, 5, 20), b = Line(10, 20, 15, 20);
  struct Case {
    std::vector<const wchar_t*> existing;
    const wchar_t* next;
  } cases[] = {{{}, L"KVE_LABEL1"},
               {{L"KVE_LABEL1", L"KVE_LABEL3"}, L"KVE_LABEL2"},
               {{L"KVE_LABEL2"}, L"KVE_LABEL1"},
               {{L"KVE_LABEL1", L"KVE_LABEL2"}, L"KVE_LABEL3"},
               // A name that only contains the word takes no number.
               {{L"OLD_KVE_LABEL1"}, L"KVE_LABEL1"}};
  for (const Case& c : cases) {
    // Clears the label records of the case before, including the one LinkLabelToElem added, so
    // that the numbering starts afresh.
    RemoveElemLabelRecs(elem.name);
    // The records point at the same line, since the numbering depends on their names and not on
    // their targets.
    for (const wchar_t* name : c.existing) AddRec(elem, name, a.name);
    EXPECT_EQ(std::wstring(GetFreeElemLabelRecName(elem.name).GetString()), c.next) << c.next;
    LinkLabelToElem(elem.name, b.name, CString());
    const std::vector<std::wstring> names = RecNames(elem, L"KVE_LABEL");
    EXPECT_NE(std::find(names.begin(), names.end(), c.next), names.end()) << c.next;
    // After the link the name is taken, so the next free one has to differ.
    EXPECT_EQ(std::wstring(GetFreeElemLabelRecName(elem.name).GetString()) == c.next, false);
  }
}

// The flag of the list functions decides whether the element itself heads the list. Without it an
// element with no labels gives a null list, with it a list of one.
TEST_F(LabelLinks, ListsWithAndWithoutTheElementAndTwiceForADoubleLink) {
  const Ent elem = Element(0, L"QF1");
  EXPECT_EQ(GetElemLabelList(elem.name, false), nullptr);
  EXPECT_EQ(Ids(GetElemLabelList(elem.name, true)), std::vector<NcDbObjectId>{elem.id});
  EXPECT_EQ(GetElemLabelRecList(elem.name, false), nullptr);

  const Ent label = Line(0, 20, 5, 20);
  LinkLabelToElem(elem.name, label.name, CString());
  // Linking the same label again is not filtered out: it adds a second record, and the label then
  // appears twice in the lists.
  LinkLabelToElem(elem.name, label.name, CString());
  EXPECT_EQ(Ids(GetElemLabelList(elem.name, false)), (std::vector<NcDbObjectId>{label.id, label.id}));
  EXPECT_EQ(Ids(GetElemLabelList(elem.id, true)), (std::vector<NcDbObjectId>{elem.id, label.id, label.id}));

  LabelRecNode* recs = GetElemLabelRecList(elem.name, true);
  std::vector<std::wstring> names;
  for (const LabelRecNode* r = recs; r; r = r->next) names.emplace_back(r->recName);
  // The list belongs to the caller, so the names are copied out before it is freed.
  FreeLabelRecList(recs);
  // The element's own node comes first with an empty record name, because no record leads to it.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"", L"KVE_LABEL1", L"KVE_LABEL2"}));

  ads_name owner;
  CString recName;
  // An assertion that stops the test, since owner is uninitialised and would be meaningless if the
  // call failed.
  ASSERT_TRUE(GetLabelRecName(label.name, owner, recName));
  EXPECT_TRUE(IsEqualEName(owner, elem.name));
  EXPECT_EQ(recName, L"KVE_LABEL2");  // the last record naming it

  // A record whose entity is gone is left out of the lists, not repaired.
  const Ent gone = Line(0, 30, 5, 30);
  AddElemLabelRec(elem.name, gone.name);
  EraseEnt(gone.id);
  EXPECT_EQ(Ids(GetElemLabelList(elem.name, false)).size(), 2u);
  // The record of the erased label is still there: two entries in the list against three records.
  EXPECT_EQ(RecNames(elem, L"KVE_LABEL").size(), 3u);
}

// Removing the element's records does not touch the label, which keeps its label flag and its
// reference. Its state turns from 1 to -1, and that one-sided state keeps it out of the
// selections.
TEST_F(LabelLinks, ALabelWhoseRecordWasRemovedIsLeftOutOfEverySelection) {
  const Ent elem = Element(0, L"QF1");
  const Ent label = Line(0, 20, 5, 20);
  LinkLabelToElem(elem.name, label.name, CString());
  EXPECT_EQ(GetLabelState(label.id), 1);
  // While the link is whole, mode 3 gives the element followed by its label; this is the baseline
  // for the checks after the removal.
  EXPECT_EQ(Ids(GetElemList(m_session->db(), false, 3, ElemFilterTexts{}, false)),
            (std::vector<NcDbObjectId>{elem.id, label.id}));

  RemoveElemLabelRecs(elem.name);
  int flag = 0;
  GetElemInt(label.id, L"KVE_WHAT", 60, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(GetLabelState(label.id), -1);
  ads_name owner;
  // Starts as a non-empty text, so the check below proves that the call cleared it and did not
  // merely leave it alone. The call still succeeds, as the label knows its owner.
  CString recName = L"x";
  EXPECT_TRUE(GetLabelRecName(label.name, owner, recName));
  EXPECT_TRUE(recName.IsEmpty());
  // Mode 2 returns nothing and the other modes return the element alone, so the one-sided label
  // appears in none of them.
  for (int mode : {0, 1, 2, 3, 4})
    EXPECT_EQ(Ids(GetElemList(m_session->db(), false, mode, ElemFilterTexts{}, false)),
              mode == 2 ? std::vector<NcDbObjectId>{} : std::vector<NcDbObjectId>{elem.id})
        << mode;
}

// The label starts as a full element with its own designation, labels, pole link and marking text.
// Linking has to remove those and give it the element's data, so that nothing of its former role
// is left.
TEST_F(LabelLinks, ALinkedLabelLosesItsOldRecordsAndCarriesTheElementsComposition) {
  const Ent elem = Element(0, L"QF1");
  // Values of three types are written in three records, so the checks below show that texts,
  // integers and reals are all carried over.
  SetElemString(elem.id, L"KVE_WHAT", 7, L"класс");
  SetElemString(elem.id, L"KVE_DRAW1", 301, L"состав");
  SetElemInt(elem.id, L"KVE_DRAW1", 62, 4);
  SetElemReal(elem.id, L"KVE_DRAW2", 40, 3.5);
  const Ent label = Element(100, L"старый");
  const Ent other = Line(0, 40, 5, 40), text = Line(0, 50, 5, 50);
  AddElemLabelRec(label.name, other.name);               // its own labels
  AddRec(label, L"KVE_NDERA1111_1", other.name);  // a pole link
  CreateDefaultElemRec(label.id, L"KVE_CONSTRUCTION");
  SetElemEName(label.id, L"KVE_DRAW1", 331, text.name);  // its own marking text

  LinkLabelToElem(elem.name, label.name, CString());
  // The whole list is compared, which shows two things at once: the label, pole and construction
  // records are gone, and the records of a linked label are present in this order.
  EXPECT_EQ(RecNames(label, L"KVE_"),
            (std::vector<std::wstring>{L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER",
                                       L"KVE_BLOCK_POSITION_NUMS"}));
  EXPECT_EQ(Str(label.id, L"KVE_WHAT", 1), L"Схемный элемент");
  // The designation is now the element's, in place of the label's former one.
  EXPECT_EQ(Str(label.id, L"KVE_WHAT", 3), L"QF1");
  EXPECT_EQ(Str(label.id, L"KVE_WHAT", 7), L"класс");
  EXPECT_EQ(Str(label.id, L"KVE_DRAW1", 301), L"состав");
  int v = 0;
  GetElemInt(label.id, L"KVE_WHAT", 60, v);
  // Code 60 is the flag that marks an entity as a label; together with the reference in code 330
  // it forms the label's side of the link.
  EXPECT_EQ(v, 1);
  GetElemInt(label.id, L"KVE_DRAW", 61, v);
  EXPECT_EQ(v, 9);
  GetElemInt(label.id, L"KVE_DRAW1", 62, v);
  EXPECT_EQ(v, 4);
  double r = 0;
  GetElemReal(label.id, L"KVE_DRAW", 46, r);
  EXPECT_EQ(r, 1.0);
  GetElemReal(label.id, L"KVE_DRAW2", 40, r);
  EXPECT_EQ(r, 3.5);
  ads_name h;
  // The reference back to the element, the counterpart of the element's own label record.
  ASSERT_TRUE(GetElemEName(label.id, L"KVE_WHAT", 330, h));
  EXPECT_TRUE(IsEqualEName(h, elem.name));
  // The handle codes hold their defaults (the label itself), not the label's old marking text.
  for (int code = 330; code <= 339; ++code) {
    ads_name now;
    ASSERT_TRUE(GetElemEName(label.id, L"KVE_DRAW1", code, now));
    EXPECT_EQ(IdFromEName(now), label.id) << code;
  }
  EXPECT_EQ(GetLabelState(label.id), 1);
}

}  // namespace
