/*
 * Copies a named block from one database into another under a new name with NcDbDatabase::insert
 * and checks what travels with it. The fixture fills only the source, so the layer, the style and
 * the nested block found in the target afterwards came with the copy. The ids of the copied
 * entities are also checked for their database, since a name alone would not show whether they
 * still point back into the source.
 */
#include <gtest/gtest.h>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// A block "SRC" of a line on the layer "Red" and a text in the style "Narrow", in a database of its own.
class Insert : public ::testing::Test {
 protected:
  void SetUp() override {
    NcDbLayerTable* layers = nullptr;
    ASSERT_EQ(source.getLayerTable(layers, NcDb::kForWrite), Nc::eOk);
    auto* red = new NcDbLayerTableRecord;
    red->setName(L"Red");
    // add() fills redId, which is kept in the fixture because the line needs it further down.
    layers->add(redId, red);
    red->close();
    layers->close();
    NcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(source.getTextStyleTable(styles, NcDb::kForWrite), Nc::eOk);
    auto* narrow = new NcDbTextStyleTableRecord;
    narrow->setName(L"Narrow");
    NcDbObjectId narrowId;
    styles->add(narrowId, narrow);
    narrow->close();
    styles->close();
    // The layer and the style are made before the block's entities, which refer to them by id. The
    // line goes in first and the text second, and the tests index the copies in that order.
    block = AddBlock(source, L"SRC");
    auto* line = new NcDbLine({0, 0, 0}, {5, 0, 0});
    line->setLayer(redId);
    Append(source, block, line);
    auto* text = new NcDbText;
    text->setTextString(L"T");
    text->setTextStyle(narrowId);
    Append(source, block, text);
  }
  // Makes an empty block and returns its id. Table and record are both closed again, so that
  // Append() can open the record for write.
  static NcDbObjectId AddBlock(NcDbDatabase& db, const wchar_t* name) {
    NcDbBlockTable* blocks = nullptr;
    db.getBlockTable(blocks, NcDb::kForWrite);
    auto* rec = new NcDbBlockTableRecord;
    rec->setName(name);
    NcDbObjectId id;
    blocks->add(id, rec);
    rec->close();
    blocks->close();
    return id;
  }
  // Puts the entity into the block and closes it, so the caller's pointer must not be used
  // afterwards. The id alone leads to the block, which is why the database parameter has no name.
  static void Append(NcDbDatabase&, NcDbObjectId blockId, NcDbEntity* ent) {
    NcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(ncdbOpenObject(rec, blockId, NcDb::kForWrite), Nc::eOk);
    rec->appendNcDbEntity(ent);
    ent->close();
    rec->close();
  }

  NcDbDatabase source, target;
  NcDbObjectId block, redId;
};

TEST_F(Insert, CopiesTheBlockWithItsLayersAndStylesMatchedOrBroughtAlong) {
  NcDbObjectId www;
  ASSERT_EQ(target.insert(www, L"SRC", L"WWW", &source), Nc::eOk);
  NcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(ncdbOpenObject(rec, www, NcDb::kForRead), Nc::eOk);
  EXPECT_STREQ(rec->name(), L"WWW");
  // The ids are taken as a copy, so the record can be closed before the entities are opened.
  const NcDbObjectIdArray ids = rec->entityIds();
  rec->close();
  ASSERT_EQ(ids.size(), 2u);
  NcDbObjectPointer<NcDbLine> line(ids[0], NcDb::kForRead);
  ASSERT_EQ(line.openStatus(), Nc::eOk);
  EXPECT_EQ(line->endPoint(), NcGePoint3d(5, 0, 0));
  EXPECT_STREQ(line->layer(), L"Red");
  // The layer must be the target's own: an id left over from the source could give the same name
  // "Red".
  EXPECT_EQ(line->layerId().database(), &target);
  NcDbObjectPointer<NcDbText> text(ids[1], NcDb::kForRead);
  ASSERT_EQ(text.openStatus(), Nc::eOk);
  // "Narrow" was missing in the target: it comes along.
  NcDbObjectPointer<NcDbTextStyleTableRecord> style(text->textStyle(), NcDb::kForRead);
  ASSERT_EQ(style.openStatus(), Nc::eOk);
  EXPECT_STREQ(style->name(), L"Narrow");
  EXPECT_EQ(text->textStyle().database(), &target);
  style.close();
  // The source is untouched.
  NcDbBlockTableRecord* src = nullptr;
  ASSERT_EQ(ncdbOpenObject(src, block, NcDb::kForRead), Nc::eOk);
  EXPECT_EQ(src->entityIds().size(), 2u);
  src->close();
}

TEST_F(Insert, RefusesAMissingSourceOrATakenNameAndCarriesNestedBlocks) {
  NcDbObjectId id;
  // A block name the source does not have gives eKeyNotFound. Repeating a successful insert gives
  // eDuplicateKey: an existing block is refused, not overwritten.
  EXPECT_EQ(target.insert(id, L"NONE", L"WWW", &source), Nc::eKeyNotFound);
  ASSERT_EQ(target.insert(id, L"SRC", L"WWW", &source), Nc::eOk);
  EXPECT_EQ(target.insert(id, L"SRC", L"WWW", &source), Nc::eDuplicateKey);
  auto* ref = new NcDbBlockReference;
  // INNER is an empty block, which is enough to see whether its definition is carried over. SRC
  // gains the reference only now, after WWW was copied, so a further copy under a free name is
  // needed.
  ref->setBlockTableRecord(AddBlock(source, L"INNER"));
  Append(source, block, ref);
  // A nested block comes along with the block that holds it.
  ASSERT_EQ(target.insert(id, L"SRC", L"WWW2", &source), Nc::eOk);
  NcDbBlockTable* blocks = nullptr;
  target.getBlockTable(blocks, NcDb::kForRead);
  EXPECT_TRUE(blocks->has(L"WWW2"));
  EXPECT_TRUE(blocks->has(L"INNER"));
  blocks->close();
}

}  // namespace
