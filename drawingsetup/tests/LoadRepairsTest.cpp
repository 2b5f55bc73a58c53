// The repairs of element records and sheet frames at load, on small drawings, each run twice.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SheetBlocks.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/ElemRecordRepairs.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/SheetFrames.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/NcDbDynBlock.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

// Builds elements with incomplete or outdated records and reads the records back as text or as a
// list of codes. Equal Records texts before and after another run are how many of these tests show
// that a repair does not apply twice.
class LoadRepairs : public RecordFixture {
 protected:
  // Repairs such as UpdateSheets choose their steps by this number, so a test sets it before it
  // calls them.
  void SetVersion(int v) { SetDataVersion(db, v); }
  // An element with default records and the words given for KVE_WHAT codes 1, 2 and 4.
  NcDbObjectId AddElem(const wchar_t* purpose, const wchar_t* group, const wchar_t* kind,
                       std::initializer_list<const wchar_t*> recs = {}) {
    NcDbObjectId id = addEntity();
    // The default record comes first, and the three words then replace values in it; its other
    // codes keep their defaults.
    CreateDefaultElemRec(id, L"KVE_WHAT");
    SetElemString(id, L"KVE_WHAT", 1, purpose);
    SetElemString(id, L"KVE_WHAT", 2, group);
    SetElemString(id, L"KVE_WHAT", 4, kind);
    for (const wchar_t* rec : recs) CreateDefaultElemRec(id, rec);
    return id;
  }
  // Every record of the element, as text.
  static std::string Records(NcDbObjectId id) {
    std::string out;
    // The empty prefix selects all records of the extension dictionary. A record goes on a line of
    // its own behind its name, so one that is added, dropped or moved changes the text as much as
    // a changed value does.
    resbuf* names = GetExtDicRecNames(id, L"");
    for (const resbuf* n = names; n; n = n->rbnext) {
      resbuf* chain = GetExtDicRecChain(id, n->resval.rstring);
      out += nrx::toUtf8(n->resval.rstring) + ":" + FormatChain(chain) + "\n";
      FreeRb(chain);
    }
    FreeRb(names);
    return out;
  }
  // The codes come in chain order and a repeated code appears repeatedly, so a caller can check
  // both position and duplicates.
  static std::vector<short> Codes(NcDbObjectId id, const wchar_t* rec) {
    std::vector<short> codes;
    resbuf* chain = GetExtDicRecChain(id, rec);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) codes.push_back(rb->restype);
    FreeRb(chain);
    return codes;
  }
};

TEST_F(LoadRepairs, OldRecordsGetTheCodesLaterVersionsAdded) {
  // 54 is missing while 55, which is added together with it, is present, so the completion must
  // not bring a second 55. The closing 0 ends the argument list of ncutBuildList and is no code of
  // the record.
  NcDbObjectId id = addElement(L"KVE_CONDITION", ncutBuildList(1, L"", 55, 2.0, 0));
  AddExtDicRec(id, L"KVE_DRAW1", Chain{ncutBuildList(1, L"", 66, 3, 0)});
  ads_name elem;
  nameOf(id, elem);
  CompleteElemRecs(elem);
  std::vector<short> condition = Codes(id, L"KVE_CONDITION");
  // The positions 0 to 2 are read below, and a shorter list ends the test here instead of being
  // indexed past its end.
  ASSERT_GE(condition.size(), 4u);
  // 54 was missing, so its group goes to the end, but 55, which was there, keeps its place and its value.
  EXPECT_EQ(condition[0], 1);
  EXPECT_EQ(condition[1], 55);
  EXPECT_EQ(condition[2], 54);
  EXPECT_EQ(std::count(condition.begin(), condition.end(), 55), 1);
  double v = 0;
  resbuf* chain = GetExtDicRecChain(id, L"KVE_CONDITION");
  // The second value in the chain is the old 55 with its 2.0, and the third is the added 54 with
  // the default 15.0.
  EXPECT_DOUBLE_EQ(chain->rbnext->resval.rreal, 2.0);
  EXPECT_DOUBLE_EQ(chain->rbnext->rbnext->resval.rreal, 15.0);
  FreeRb(chain);
  EXPECT_TRUE(GetRealFromExtDic(id, L"KVE_CONDITION", 140, v));
  EXPECT_DOUBLE_EQ(v, 7777777778.0);
  ads_name self;
  // Code 335 of the completed record has to name the element that owns the record.
  EXPECT_TRUE(GetENameFromExtDic(id, L"KVE_CONDITION", 335, self));
  EXPECT_TRUE(IsEqualEName(self, elem));
  // A KVE_DRAW1 that holds code 1 gets only 280 to 289.
  std::vector<short> draw1 = Codes(id, L"KVE_DRAW1");
  // The record had two codes, 1 and 66, and ten are added, so 280 lands at index 2 and 289 at
  // index 11.
  ASSERT_EQ(draw1.size(), 12u);
  EXPECT_EQ(draw1[2], 280);
  EXPECT_EQ(draw1[11], 289);

  // A KVE_DRAW1 without code 1 gets the group of 1 without the codes it holds: 66 stays once, as it was.
  NcDbObjectId partial = AddElem(L"Схемный элемент", L"Устройство", L"Устройство распределения и управления");
  // 66 and 307 get values of their own here, so that the checks below can tell a kept value from
  // one written by the completion.
  AddExtDicRec(partial, L"KVE_DRAW1", Chain{ncutBuildList(66, 2, 307, L"0000000100000000000", 0)});
  ads_name partialName;
  nameOf(partial, partialName);
  CompleteElemRecs(partialName);
  const std::vector<short> completed = Codes(partial, L"KVE_DRAW1");
  for (short code : {1, 66, 67, 305, 306, 307, 280})
    EXPECT_EQ(std::count(completed.begin(), completed.end(), code), 1) << code;
  int n66 = -1;
  EXPECT_TRUE(GetIntFromExtDic(partial, L"KVE_DRAW1", 66, n66));
  EXPECT_EQ(n66, 2);
  CString flags;
  GetElemString(partial, L"KVE_DRAW1", 307, flags);
  EXPECT_EQ(flags, L"0000000100000000000");

  // Without KVE_DRAW1 the element gets the default one.
  NcDbObjectId bare = AddElem(L"Схемный элемент", L"", L"");
  ads_name bareName;
  nameOf(bare, bareName);
  CompleteElemRecs(bareName);
  EXPECT_TRUE(HasExtDicRec(bare, L"KVE_DRAW1"));

  const std::string once = Records(id) + Records(bare);
  CompleteElemRecs(elem);
  CompleteElemRecs(bareName);
  EXPECT_EQ(Records(id) + Records(bare), once);
  EXPECT_EQ(printed, L"");
}

TEST_F(LoadRepairs, ACompletedDrawingGivesEachElementWhatItGetsAlone) {
  // Records lacking different groups, so that what one element gets must not leak into the next.
  auto make = [this] {
    // The neighbours need different additions: a has no KVE_DRAW1, b has no KVE_CONDITION, and c
    // has a KVE_CONDITION that lacks 335.
    NcDbObjectId a = addElement(L"KVE_WHAT", ncutBuildList(1, L"", 302, L"x", 0));
    AddExtDicRec(a, L"KVE_DRAW", Chain{ncutBuildList(43, 1.5, 64, 2, 0)});
    AddExtDicRec(a, L"KVE_CONDITION", Chain{ncutBuildList(1, L"", 55, 2.0, 0)});
    NcDbObjectId b = addElement(L"KVE_WHAT", ncutBuildList(1, L"", 306, L"y", 302, L"", 0));
    AddExtDicRec(b, L"KVE_DRAW1", Chain{ncutBuildList(1, L"", 66, 3, 0)});
    AddExtDicRec(b, L"KVE_CONSTRUCTION", Chain{ncutBuildList(304, L"z", 0)});
    NcDbObjectId c = addElement(L"KVE_WHAT", ncutBuildList(1, L"", 0));
    AddExtDicRec(c, L"KVE_CONDITION", Chain{ncutBuildList(54, 1.0, 304, L"", 140, 2.0, 39, 3.0, 0)});
    return std::vector<NcDbObjectId>{a, b, c};
  };
  const std::vector<NcDbObjectId> together = make();
  // This overload completes the elements of the whole database in one pass.
  CompleteElemRecs(&db);
  // The second set is made only after that pass, so its elements are still incomplete when they
  // are completed one at a time.
  const std::vector<NcDbObjectId> alone = make();
  for (NcDbObjectId id : alone) {
    ads_name elem;
    nameOf(id, elem);
    CompleteElemRecs(elem);
  }
  // The texts are expected to be equal although the self references name different entities, so
  // they cannot reveal a wrong target. The table below checks the targets for that reason.
  for (std::size_t i = 0; i < together.size(); ++i) EXPECT_EQ(Records(together[i]), Records(alone[i])) << i;
  // The references to the element the added groups hold are to that element, not to one before it.
  const struct {
    // An index into together: 0 is a and 2 is c.
    std::size_t elem;
    const wchar_t* rec;
    int code;
  } refs[] = {{0, L"KVE_WHAT", 333},      {0, L"KVE_DRAW1", 335}, {0, L"KVE_CONDITION", 335},
              {2, L"KVE_WHAT", 335},      {2, L"KVE_DRAW1", 330}, {2, L"KVE_CONDITION", 335}};
  for (const auto& r : refs) {
    ads_name self, ref;
    nameOf(together[r.elem], self);
    ASSERT_TRUE(GetENameFromExtDic(together[r.elem], r.rec, r.code, ref)) << r.elem << nrx::toUtf8(r.rec);
    EXPECT_TRUE(IsEqualEName(ref, self)) << r.elem << nrx::toUtf8(r.rec);
  }
  // Records holding every test code get nothing; b's KVE_DRAW1 gets only 280 to 289.
  EXPECT_EQ(Codes(together[1], L"KVE_CONSTRUCTION").size(), 1u);
  EXPECT_EQ(Codes(together[1], L"KVE_DRAW1").size(), 12u);
  // The record was made with the four codes 54, 304, 140 and 39; the fifth is the 335 that the
  // table above asks for.
  EXPECT_EQ(Codes(together[2], L"KVE_CONDITION").size(), 5u);
  EXPECT_EQ(printed, L"");
}

TEST_F(LoadRepairs, DistributionDevicesSplitTheirFlagCodes) {
  SetVersion(100);
  struct Case {
    // n66 is what code 66 holds before the repair and q66 what stays there. 250 leaves its
    // hundreds, 2, and the remaining 50 shows as a 1 in the eighth place of 307; 300 leaves 3 and
    // sets no flag.
    int n66, q66;
    const wchar_t* flags307;
  } cases[] = {{250, 2, L"0000000100000000000"}, {300, 3, L"0000000000000000000"}, {0, 0, L"0000000000000000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n66);
    NcDbObjectId id = AddElem(L"Схемный элемент", L"РУ", L"Устройство распределения и управления",
                              {L"KVE_DRAW", L"KVE_DRAW1"});
    SetElemInt(id, L"KVE_DRAW1", 66, c.n66);
    // 67 is split in the same manner: 105 leaves 1 here and sets the fourth character of 306,
    // while 305 is expected to be all zeros.
    SetElemInt(id, L"KVE_DRAW1", 67, 105);
    SetElemInt(id, L"KVE_DRAW", 61, 1);
    // The elements of the earlier cases are still in the drawing, so this call meets them again
    // along with the new one.
    UpdateDistribDevs();
    const std::string once = Records(id);
    UpdateDistribDevs();
    // A second run finds the work done.
    EXPECT_EQ(Records(id), once);
    // None of the expected results is -1, so a read that leaves n untouched cannot pass for a
    // correct value.
    int n = -1;
    CString text;
    EXPECT_TRUE(GetIntFromExtDic(id, L"KVE_DRAW1", 66, n));
    EXPECT_EQ(n, c.q66);
    GetElemString(id, L"KVE_DRAW1", 307, text);
    EXPECT_EQ(text, c.flags307);
    GetIntFromExtDic(id, L"KVE_DRAW1", 67, n);
    EXPECT_EQ(n, 1);
    GetElemString(id, L"KVE_DRAW1", 306, text);
    EXPECT_EQ(text, L"000100000000000");
    GetElemString(id, L"KVE_DRAW1", 305, text);
    EXPECT_EQ(text, L"000000000000000");
    // The old word in code 2 gives way to the current one, which has to appear in code 8 as well.
    GetElemString(id, L"KVE_WHAT", 2, text);
    EXPECT_EQ(text, L"Устройство");
    GetElemString(id, L"KVE_WHAT", 8, text);
    EXPECT_EQ(text, L"Устройство");
    // The primitive type of an element without a level of its own: 1 stood for a block.
    GetIntFromExtDic(id, L"KVE_DRAW", 61, n);
    EXPECT_EQ(n, 0);
  }
}

TEST_F(LoadRepairs, DevicesOfACurrentDrawingKeepTheirPrimitiveType) {
  // 152 is the number a new drawing gets in code 60 of its KV_UPDATE record, so the conversion of
  // the primitive type tested above must not take place.
  SetVersion(152);
  NcDbObjectId id = AddElem(L"Схемный элемент", L"Устройство", L"Устройство распределения и управления",
                            {L"KVE_DRAW", L"KVE_DRAW1"});
  SetElemInt(id, L"KVE_DRAW", 61, 0);
  UpdateDistribDevs();
  int n = -1;
  GetIntFromExtDic(id, L"KVE_DRAW", 61, n);
  EXPECT_EQ(n, 0);
  // The repair must not leave a level record on an element that had none.
  EXPECT_FALSE(HasExtDicRec(id, L"KV_UPDATE"));
}

TEST_F(LoadRepairs, SitesTakeTheirCurrentWords) {
  SetVersion(100);
  // The old word stands in code 2 and the kind is empty, so this element needs the renaming
  // itself. The next one already has its kind in code 4.
  NcDbObjectId renamed = AddElem(L"Обеспечивающий элемент", L"ПЛОЩАДКА", L"", {L"KVE_DRAW1", L"KVE_CONDITION"});
  NcDbObjectId level38 = AddElem(L"Обеспечивающий элемент", L"", L"Площадка", {L"KVE_DRAW1", L"KVE_CONDITION"});
  for (NcDbObjectId id : {renamed, level38}) {
    SetElemString(id, L"KVE_WHAT", 3, L"Цех 2");
    // Both elements start from 5, so the results 8 and 5 show which of them had its primitive type
    // converted.
    SetElemInt(id, L"KVE_DRAW1", 61, 5);
  }
  // A level record of its own puts this element at 38 while the drawing is at 100.
  AddExtDicRec(level38, L"KV_UPDATE", Chain{BuildUpdateChain(38)});
  UpdateSites();
  const std::string once = Records(renamed) + Records(level38);
  UpdateSites();
  EXPECT_EQ(Records(renamed) + Records(level38), once);
  CString text;
  int n = -1;
  GetElemString(renamed, L"KVE_WHAT", 4, text);
  EXPECT_EQ(text, L"Площадка");
  // The old word must be gone from code 2 once the kind in code 4 says the same.
  GetElemString(renamed, L"KVE_WHAT", 2, text);
  EXPECT_EQ(text, L"");
  GetIntFromExtDic(renamed, L"KVE_DRAW1", 61, n);
  EXPECT_EQ(n, 8);
  // Level 38: the text moves, the primitive type stays.
  GetIntFromExtDic(level38, L"KVE_DRAW1", 61, n);
  EXPECT_EQ(n, 5);
  for (NcDbObjectId id : {renamed, level38}) {
    // The text moves from code 3 of KVE_WHAT to code 1 of KVE_CONDITION and the source is emptied.
    // The second run therefore meets an empty source and must not copy it over the text already
    // moved.
    GetElemString(id, L"KVE_CONDITION", 1, text);
    EXPECT_EQ(text, L"Цех 2");
    GetElemString(id, L"KVE_WHAT", 3, text);
    EXPECT_EQ(text, L"");
  }
}

TEST_F(LoadRepairs, SchemeNomogramAndLightingRepairs) {
  NcDbObjectId scheme = AddElem(L"Схемный элемент", L"Электроприемник", L"", {L"KVE_DRAW1"});
  AddExtDicRec(scheme, L"NDERF", Chain{ncutBuildList(1, L"", 0)});
  // A value other than 0 makes the reset of 278 visible. It is set on the element that carries
  // NDERF, so one call has to do both repairs.
  SetElemInt(scheme, L"KVE_DRAW1", 278, 2);
  // The obsolete record as the set-up renames it below 68.
  NcDbObjectId renamed = AddElem(L"Схемный элемент", L"Электроприемник", L"", {L"KVE_DRAW1"});
  AddExtDicRec(renamed, L"KVE_NDERF", Chain{ncutBuildList(1, L"", 0)});
  // Made with KVE_WHAT alone, so the KVE_DRAW and KVE_DRAW1 checked at the end come from the
  // repair.
  NcDbObjectId line = AddElem(L"Вспомогательный элемент", L"", L"NOMOGRAM_LINE");
  NcDbObjectId bound = AddElem(L"Вспомогательный элемент", L"", L"Текст расчета освещённости");
  NcDbObjectId free = AddElem(L"Вспомогательный элемент", L"", L"Текст расчета освещённости");
  ads_name boundName, freeName;
  nameOf(bound, boundName);
  nameOf(free, freeName);
  // Code 330 decides the fate of a lighting text: bound names another entity and is kept, while
  // free names itself and counts as unbound.
  SetElemEName(bound, L"KVE_WHAT", 330, freeName);
  SetElemEName(free, L"KVE_WHAT", 330, freeName);
  ads_name schemeName;
  nameOf(scheme, schemeName);
  ads_name renamedName;
  nameOf(renamed, renamedName);
  // In the second pass the 330 of bound points to the text erased in the first, and bound still
  // has to remain.
  for (int run = 0; run < 2; ++run) {
    UpdateSchemeElemRecs(schemeName);
    UpdateSchemeElemRecs(renamedName);
    UpdateNomogramLines();
    DeleteUnboundLightingTexts();
  }
  EXPECT_FALSE(HasExtDicRec(scheme, L"NDERF"));
  EXPECT_FALSE(HasExtDicRec(renamed, L"KVE_NDERF"));
  int n = -1;
  GetIntFromExtDic(scheme, L"KVE_DRAW1", 278, n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(HasExtDicRec(line, L"KVE_DRAW"));
  EXPECT_TRUE(HasExtDicRec(line, L"KVE_DRAW1"));
  EXPECT_TRUE(IsValidEName(boundName));
  // The name was taken while the text existed, and its no longer being valid is how the erasure
  // shows.
  EXPECT_FALSE(IsValidEName(freeName));
}

// A title-block frame: its block with attribute definitions, a reference with attributes of the same tags.
class SheetFramesTest : public LoadRepairs {
 protected:
  // The comma and the point spelling of 14.2 follow different version limits, so both are here.
  // The last tag stays as it is at the versions tested. Some tests pick tags by position, so the
  // order matters.
  static constexpr const wchar_t* kTags[] = {L"MR21.101(11.2)", L"PAGE_SCALE", L"MR21.101(14,2)", L"MR21.101(14.2)",
                                             L"Подпись"};
  NcDbObjectId AddFrameBlock(const std::wstring& suffix) {
    auto* def = new NcDbBlockTableRecord();
    // The fixed part of the name carries the mark by which a frame is recognised, and the suffix
    // lets one drawing hold several such blocks.
    def->setName((L"KV_PAGE_COM_21.101_A3_" + suffix).c_str());
    NcDbObjectId block;
    // Adding the record makes the table its owner but leaves the record open, so the attribute
    // definitions can be appended before it is closed.
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db.blockTableId(), NcDb::kForWrite)->add(block, def), Nc::eOk);
    for (const wchar_t* tag : kTags) {
      auto* attdef = new NcDbAttributeDefinition();
      attdef->setTag(tag);
      def->appendNcDbEntity(attdef);
      attdef->close();
    }
    def->close();
    return block;
  }
  NcDbObjectId AddFrame(NcDbObjectId block, NcDbObjectId space, bool element) {
    auto* ref = new NcDbBlockReference({0, 0, 0}, block);
    NcDbObjectId id;
    // The reference enters its space first, since attributes are appended to a reference that
    // already belongs to the database.
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(space, NcDb::kForWrite)->appendNcDbEntity(id, ref), Nc::eOk);
    // The attributes follow the order of the definitions, so one expected list serves for both
    // AttTags and DefTags.
    for (const wchar_t* tag : kTags) {
      auto* att = new NcDbAttribute();
      att->setTag(tag);
      att->setTextString(L"x");
      ref->appendAttribute(att);
      att->close();
    }
    ref->close();
    // Without this step the reference has no element records, which is the state
    // OldFramesOfEveryLayoutBecomeSheetElements starts from.
    if (element) {
      for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW"}) CreateDefaultElemRec(id, rec);
      for (int code : {1, 2, 4}) SetElemString(id, L"KVE_WHAT", code, L"Лист");
    }
    return id;
  }
  static std::vector<std::wstring> AttTags(NcDbObjectId ref) {
    std::vector<std::wstring> tags;
    // The temporary pointer closes the reference at the end of this statement, and the ids are
    // then opened one by one.
    NcDbObjectIdArray ids = NcDbObjectPointer<NcDbBlockReference>(ref, NcDb::kForRead)->attributeIds();
    for (NcDbObjectId id : ids) tags.push_back(NcDbObjectPointer<NcDbAttribute>(id, NcDb::kForRead)->tag());
    return tags;
  }
  static std::vector<std::wstring> DefTags(NcDbObjectId block) {
    std::vector<std::wstring> tags;
    NcDbObjectPointer<NcDbBlockTableRecord> def(block, NcDb::kForRead);
    NcDbBlockTableRecordIterator* it = nullptr;
    def->newIterator(it);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      NcDbObjectPointer<NcDbAttributeDefinition> attdef(id, NcDb::kForRead);
      // An entity of another class cannot be opened through this pointer type and leaves it null,
      // so it is passed over.
      if (attdef) tags.push_back(attdef->tag());
    }
    // The iterator made by newIterator belongs to the caller.
    delete it;
    return tags;
  }
};

TEST_F(SheetFramesTest, TagsAreRenamedByTheVersionOfTheDrawing) {
  struct Case {
    int version;
    // The tags expected after the repair, in the order of kTags. 49 renames the first four, both
    // spellings of 14.2 ending as the same tag; 51 renames only the comma spelling; 52 renames
    // none, so 52 is the first version at which the comma rule is off.
    std::vector<std::wstring> tags;
  } cases[] = {
      {49, {L"ФИО2", L"МаркировкаМасштаба", L"Изм.2", L"Изм.2", L"Подпись"}},
      {51, {L"MR21.101(11.2)", L"PAGE_SCALE", L"Изм.2", L"MR21.101(14.2)", L"Подпись"}},
      {52, {L"MR21.101(11.2)", L"PAGE_SCALE", L"MR21.101(14,2)", L"MR21.101(14.2)", L"Подпись"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SetVersion(c.version);
    // A case gets a block of its own, because the definitions of the previous one may already have
    // new tags.
    NcDbObjectId block = AddFrameBlock(std::to_wstring(c.version));
    NcDbObjectId frame = AddFrame(block, db.modelSpaceId(), true);
    UpdateSheets();
    EXPECT_EQ(AttTags(frame), c.tags);
    EXPECT_EQ(DefTags(block), c.tags);
    // The new tags must pass through the rules unchanged, including the two that are now equal.
    UpdateSheets();
    EXPECT_EQ(AttTags(frame), c.tags);
    EXPECT_EQ(DefTags(block), c.tags);
    // The frame is removed so that the next case, at another version, has only its own to work on.
    EraseEnt(frame);
  }
  EXPECT_EQ(printed, L"");
}

TEST_F(SheetFramesTest, ADynamicFrameIsFoundAndRenamedThroughItsDynamicBlock) {
  // At 51 only the comma spelling is renamed, which is why index 2 is the one checked below.
  SetVersion(51);
  NcDbObjectId block = AddFrameBlock(L"D");
  ASSERT_EQ(nrx::addDynBlockParameter(block, L"Формат листа", NcDbEvalVariant(L"А3"),
                                      {NcDbEvalVariant(L"А3"), NcDbEvalVariant(L"А4")}),
            Nc::eOk);
  // The reference is made after the parameter was added, so it refers to a block that is already
  // dynamic.
  NcDbObjectId frame = AddFrame(block, db.modelSpaceId(), true);
  resbuf* pages = GetPageStampRefList(nullptr);
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(IdFromEName(pages->resval.rlname), frame);
  FreeRb(pages);
  UpdateSheets();
  EXPECT_EQ(DefTags(block)[2], L"Изм.2");
  EXPECT_EQ(AttTags(frame)[2], L"Изм.2");
}

TEST_F(SheetFramesTest, TheFrameFlagIsKeptSet) {
  SetVersion(152);
  NcDbObjectId block = AddFrameBlock(L"A");
  NcDbObjectId cleared = AddFrame(block, db.modelSpaceId(), true);
  NcDbObjectId two = AddFrame(block, db.modelSpaceId(), true);
  // The values 0 and 2 separate two rules: a cleared flag becomes 1, but one that is already set
  // to another value is not turned into 1.
  SetElemInt(cleared, L"KVE_DRAW", 63, 0);
  SetElemInt(two, L"KVE_DRAW", 63, 2);
  UpdateSheets();
  int flag = -1;
  GetIntFromExtDic(cleared, L"KVE_DRAW", 63, flag);
  EXPECT_EQ(flag, 1);
  GetIntFromExtDic(two, L"KVE_DRAW", 63, flag);
  EXPECT_EQ(flag, 2);
}

TEST_F(SheetFramesTest, OldFramesOfEveryLayoutBecomeSheetElements) {
  SetVersion(49);
  NcDbObjectId block = AddFrameBlock(L"A");
  NcDbObjectId model = AddFrame(block, db.modelSpaceId(), false);
  NcDbObjectId paper = AddFrame(block, db.paperSpaceId(), false);
  // A block whose name lacks the mark is no frame.
  auto* other = new NcDbBlockTableRecord();
  other->setName(L"ШТАМП");
  NcDbObjectId otherBlock;
  NcDbObjectPointer<NcDbBlockTable>(db.blockTableId(), NcDb::kForWrite)->add(otherBlock, other);
  other->close();
  // This reference has the same tags as the frames and no records either, so it is the block name
  // that keeps it out of the list.
  NcDbObjectId stamp = AddFrame(otherBlock, db.paperSpaceId(), false);

  // A null argument gives the frames of model and paper space in one list, model space first.
  resbuf* pages = GetPageStampRefList(nullptr);
  std::vector<NcDbObjectId> found;
  for (const resbuf* rb = pages; rb; rb = rb->rbnext) found.push_back(IdFromEName(rb->resval.rlname));
  FreeRb(pages);
  EXPECT_EQ(found, (std::vector<NcDbObjectId>{model, paper}));

  UpdateSheets();
  for (NcDbObjectId frame : {model, paper}) {
    CString kind;
    EXPECT_TRUE(GetElemString(frame, L"KVE_WHAT", 4, kind));
    EXPECT_EQ(kind, L"Лист");
    // The references were inserted without element records, so finding these shows that
    // UpdateSheets made them.
    for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_PLOT_PROPERTY"}) EXPECT_TRUE(HasExtDicRec(frame, rec));
    EXPECT_FALSE(HasExtDicRec(frame, L"KV_UPDATE"));
  }
  EXPECT_FALSE(HasExtDicRec(stamp, L"KVE_WHAT"));
  // The model-space frame is an element of the current space now: its tags are renamed.
  EXPECT_EQ(AttTags(model)[0], L"ФИО2");
  // No message box and no command line during the load.
  EXPECT_EQ(printed, L"");
}

// A drawing with old title-block tags, saved and loaded through kvhost: the saved copy has the new tags, and
// a second load of that copy changes no record.
TEST_F(SheetFramesTest, KvhostLoadsOldTitleBlocksWithTheNewTags) {
  SetVersion(49);
  NcDbObjectId block = AddFrameBlock(L"A");
  NcDbObjectId frame = AddFrame(block, db.modelSpaceId(), true);
  // The device stands beside the frame so that a repair of element records goes through the host
  // as well.
  NcDbObjectId device = AddElem(L"Схемный элемент", L"РУ", L"Устройство распределения и управления",
                                {L"KVE_DRAW", L"KVE_DRAW1"});
  SetElemInt(device, L"KVE_DRAW1", 66, 250);
  nrxtest::TempDir tmp;
  // An output file stream does not create a missing folder, so this one is made before the drawing
  // and the script are written into it.
  std::filesystem::create_directories(tmp.path() / "in");
  ASSERT_EQ(db.saveAs(nrx::fromUtf8((tmp.path() / "in/old.dxf").string()).c_str()), Nc::eOk);
  // The script loads the old drawing and saves first.dxf, then loads that copy and saves
  // second.dxf. The relative names end up in the output folder passed to run-script.
  std::ofstream(tmp.path() / "in/load.kvs") << "; audit first.dxf\n:open \"" << (tmp.path() / "in/old.dxf").string()
                                             << "\"\n:save \"first.dxf\"\n:open \"first.dxf\"\n:save \"second.dxf\"\n";
  std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                    "/host/kvhost' '" + (tmp.path() / "in/load.kvs").string() + "' '" + (tmp.path() / "out").string() +
                    "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << nrxtest::readText(tmp.path() / "log.txt");
  NcDbDatabase first(false), second(false);
  ASSERT_EQ(first.readDxfFile(nrx::fromUtf8((tmp.path() / "out/first.dxf").string()).c_str()), Nc::eOk);
  ASSERT_EQ(second.readDxfFile(nrx::fromUtf8((tmp.path() / "out/second.dxf").string()).c_str()), Nc::eOk);
  for (NcDbDatabase* loaded : {&first, &second}) {
    NcDbObjectId back, backBlock, backDevice;
    // Handles are kept in a DXF file, so those of the objects in db find their counterparts in
    // both copies.
    ASSERT_EQ(loaded->getNcDbObjectId(back, false, frame.handle()), Nc::eOk);
    ASSERT_EQ(loaded->getNcDbObjectId(backBlock, false, block.handle()), Nc::eOk);
    ASSERT_EQ(loaded->getNcDbObjectId(backDevice, false, device.handle()), Nc::eOk);
    std::vector<std::wstring> tags = {L"ФИО2", L"МаркировкаМасштаба", L"Изм.2", L"Изм.2", L"Подпись"};
    EXPECT_EQ(AttTags(back), tags);
    EXPECT_EQ(DefTags(backBlock), tags);
    ncdbHostApplicationServices()->setWorkingDatabase(loaded);
    // The place moved below 83 (block 0, number 2) has its number limited below 108.
    int n = -1;
    GetIntFromExtDic(backDevice, L"KVE_DRAW1", 66, n);
    // UpdateDistribDevs called alone on a drawing at 100 leaves 2 for the same 250; here the
    // drawing starts at 49 and goes through the whole load.
    EXPECT_EQ(n, 0);
  }
  NcDbObjectId d1, d2;
  first.getNcDbObjectId(d1, false, device.handle());
  second.getNcDbObjectId(d2, false, device.handle());
  ncdbHostApplicationServices()->setWorkingDatabase(&first);
  // The text is taken from the first copy and compared with the same device in the second, so a
  // record changed by the second load shows as a difference.
  std::string once = Records(d1);
  ncdbHostApplicationServices()->setWorkingDatabase(&second);
  EXPECT_EQ(Records(d2), once);
  // first and second are destroyed when the test returns, so the fixture's own database becomes
  // the working one again before that.
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

}  // namespace
