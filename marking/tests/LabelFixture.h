#pragma once
// Elements with the default record set drawn as a line between two corners, a marking that shows chosen
// properties, and the label texts of their slots.

#include <gtest/gtest.h>

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/tests/TestElemGroups.h"
#include "marking/LabelEntities.h"
#include "platform/nrx/NcDbEntities.h"

class LabelFixture : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    InstallTestElemGroups();
  }
  void TearDown() override {
    ResetInsertionServices();
    RecordFixture::TearDown();
  }
  // A scheme element of the class from lo to hi with the default records and the default placement of
  // its label (step -1.3, offsets 0 and -0.3 in text heights, bottom left, text height 2.5, shown).
  NcDbObjectId addElem(const wchar_t* cls, const wchar_t* designation, NcGePoint3d lo = {0, 0, 0},
                       NcGePoint3d hi = {10, 5, 0}) {
    NcDbObjectId id = addEntity(new NcDbLine(lo, hi));
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER",
                               L"KVE_BLOCK_POSITION_NUMS", L"KVE_CONSTRUCTION", L"KVE_CONDITION"})
      EXPECT_TRUE(CreateDefaultElemRec(id, rec)) << rec;
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, cls);
    SetElemString(id, L"KVE_DRAW", 2, designation);
    SetElemReal(id, L"KVE_DRAW1", 39, -1.3);
    SetElemReal(id, L"KVE_DRAW1", 42, -0.3);
    SetElemReal(id, L"KVE_DRAW1", 43, 2.5);
    SetElemInt(id, L"KVE_DRAW1", 275, 11);
    SetElemInt(id, L"KVE_DRAW1", 277, 1);
    SetElemString(id, L"KVE_DRAW1", 2, L" ");
    return id;
  }
  // Shows a catalogue property (KVE_DRAW1 code of its item) in a block with a display variant.
  static void show(NcDbObjectId elem, int code, int block, int variant) {
    SetElemInt(elem, L"KVE_DRAW1", code, EncodeTextBlockPlace(block, variant));
  }
  // The entity in block b's slot, null when the slot is empty.
  static NcDbObjectId slot(NcDbObjectId owner, int block) {
    const wchar_t* rec = nullptr;
    int code = 0;
    LabelSlot(block, rec, code);
    NcDbObjectId id;
    if (!GetElemObjectId(owner, rec, code, id) || id == owner) return NcDbObjectId();
    return id;
  }
  struct Label {
    CString text;
    NcGePoint3d at;
    double height = 0;
    bool ok = false;
  };
  static Label label(NcDbObjectId text) {
    Label l;
    NcDbObjectPointer<NcDbMText> m(text, NcDb::kForRead);
    if (m.openStatus() != Nc::eOk) return l;
    l = {m->contents(), m->location(), m->textHeight(), true};
    return l;
  }
  int mtextCount() {
    int n = 0;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      NcDbEntity* e = nullptr;
      if (it->getEntity(e, NcDb::kForRead) != Nc::eOk) continue;
      if (NcDbMText::cast(e)) ++n;
      e->close();
    }
    delete it;
    return n;
  }
};
