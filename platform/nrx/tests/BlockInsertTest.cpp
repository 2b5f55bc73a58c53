// A block definition made from a symbol drawing: the drawing's entities with their layers, and nothing that
// still points into the drawing once it is gone.

#include <gtest/gtest.h>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

NcDbObjectId addLayer(NcDbDatabase& db, const wchar_t* name, int color) {
  NcDbObjectPointer<NcDbLayerTable> layers(db.layerTableId(), NcDb::kForWrite);
  auto* rec = new NcDbLayerTableRecord;
  rec->setName(name);
  rec->setColorIndex(static_cast<std::int16_t>(color));
  NcDbObjectId id;
  EXPECT_EQ(layers->add(id, rec), Nc::eOk);
  rec->close();
  return id;
}

void append(NcDbDatabase& db, NcDbEntity* ent, NcDbObjectId layer = {}) {
  ent->setDatabaseDefaults(&db);
  if (!layer.isNull()) ent->setLayer(layer);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
  ASSERT_EQ(ms->appendNcDbEntity(ent), Nc::eOk);
  ent->close();
}

TEST(BlockInsert, MakesTheDefinitionFromTheModelSpaceOfAnotherDrawing) {
  nrxtest::TempDir tmp;
  NcDbObjectId blockId;
  NcDbDatabase target;
  addLayer(target, L"Общий", 3);
  {
    auto source = std::make_unique<NcDbDatabase>();
    NcDbObjectId symbolLayer = addLayer(*source, L"Символ", 5);
    NcDbObjectId shared = addLayer(*source, L"Общий", 7);
    append(*source, new NcDbCircle({0, 0, 0}, {0, 0, 1}, 2), symbolLayer);
    append(*source, new NcDbLine({-2, 0, 0}, {2, 0, 0}), shared);
    ASSERT_EQ(target.insert(blockId, L"QF", source.get()), Nc::eOk);
    NcDbObjectId again;  // a second insert redefines the same block
    ASSERT_EQ(target.insert(again, L"QF", source.get()), Nc::eOk);
    EXPECT_EQ(again, blockId);
  }  // the symbol drawing is gone from here on

  NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
  ASSERT_TRUE(block);
  EXPECT_STREQ(block->name(), L"QF");
  ASSERT_EQ(block->entityIds().size(), 2u);
  NcDbObjectPointer<NcDbLayerTable> layers(target.layerTableId(), NcDb::kForRead);
  NcDbObjectId copiedLayer, keptLayer;
  ASSERT_EQ(layers->getAt(L"Символ", copiedLayer), Nc::eOk);  // missing here: copied with its colour
  ASSERT_EQ(layers->getAt(L"Общий", keptLayer), Nc::eOk);
  EXPECT_EQ(NcDbObjectPointer<NcDbLayerTableRecord>(copiedLayer, NcDb::kForRead)->colorIndex(), 5);
  EXPECT_EQ(NcDbObjectPointer<NcDbLayerTableRecord>(keptLayer, NcDb::kForRead)->colorIndex(), 3);
  NcDbObjectPointer<NcDbCircle> circle(block->entityIds()[0], NcDb::kForRead);
  ASSERT_TRUE(circle);
  EXPECT_DOUBLE_EQ(circle->radius(), 2.0);
  EXPECT_EQ(circle->layerId(), copiedLayer);
  EXPECT_EQ(circle->ownerId(), blockId);
  EXPECT_EQ(NcDbObjectPointer<NcDbLine>(block->entityIds()[1], NcDb::kForRead)->layerId(), keptLayer);
  circle.close();
  block.close();
  layers.close();

  // A reference of the new block saves and reads back.
  append(target, new NcDbBlockReference({10, 10, 0}, blockId));
  ASSERT_EQ(target.saveAs(tmp.file("target.dxf").c_str()), Nc::eOk);
  NcDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(tmp.file("target.dxf").c_str()), Nc::eOk) << reread.lastFileError();
  NcDbObjectPointer<NcDbBlockTable> blocks(reread.blockTableId(), NcDb::kForRead);
  NcDbObjectId rereadBlock;
  ASSERT_EQ(blocks->getAt(L"QF", rereadBlock), Nc::eOk);
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(rereadBlock, NcDb::kForRead)->entityIds().size(), 2u);
}

TEST(BlockInsert, RefusesWhatCannotBeADefinition) {
  NcDbDatabase target, source;
  NcDbObjectId id;
  EXPECT_EQ(target.insert(id, L"", &source), Nc::eInvalidInput);
  EXPECT_EQ(target.insert(id, L"A", nullptr), Nc::eInvalidInput);
  EXPECT_EQ(target.insert(id, L"A", &target), Nc::eInvalidInput);
  EXPECT_TRUE(id.isNull());
}

}  // namespace
