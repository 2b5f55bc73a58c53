// Names of layers, blocks, text styles and the other table records: the characters no name made in a
// drawing may hold are refused at add and at rename, the names the drawing itself makes ("*Model_Space",
// anonymous blocks, "*Active") still go in, and a drawing read from a file keeps the names the file gives.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace symbolnametest {

template <class Record>
Nc::ErrorStatus addNamed(NcDbObjectId tableId, const wchar_t* name) {
  NcDbObjectPointer<NcDbSymbolTable> table(tableId, NcDb::kForWrite);
  auto* record = new Record();
  record->setName(name);
  NcDbObjectId id;
  const Nc::ErrorStatus es = table->add(id, record);
  if (es == Nc::eOk)
    record->close();
  else
    delete record;
  return es;
}

Nc::ErrorStatus addLayer(NcDbDatabase& db, const wchar_t* name) {
  return addNamed<NcDbLayerTableRecord>(db.layerTableId(), name);
}
Nc::ErrorStatus addBlock(NcDbDatabase& db, const wchar_t* name) {
  return addNamed<NcDbBlockTableRecord>(db.blockTableId(), name);
}
Nc::ErrorStatus addStyle(NcDbDatabase& db, const wchar_t* name) {
  return addNamed<NcDbTextStyleTableRecord>(db.textStyleTableId(), name);
}

bool hasRecord(NcDbObjectId tableId, const wchar_t* name) {
  NcDbObjectPointer<NcDbSymbolTable> table(tableId, NcDb::kForRead);
  return table && table->has(name);
}

TEST(SymbolNames, EveryRefusedCharacterIsRefusedForLayersBlocksAndStyles) {
  NcDbDatabase db;
  for (const wchar_t* name : {L"Свет<1", L"Свет>1", L"Свет/2", L"Свет\\2", L"Свет\"2", L"Свет:2", L"Свет;2",
                              L"Свет?2", L"Свет*2", L"Свет|2", L"Свет=2", L"Свет`2", L"Свет<1>/2*?"}) {
    SCOPED_TRACE(testing::Message() << nrx::toUtf8(name));
    EXPECT_EQ(addLayer(db, name), Nc::eInvalidInput);
    EXPECT_EQ(addBlock(db, name), Nc::eInvalidInput);
    EXPECT_EQ(addStyle(db, name), Nc::eInvalidInput);
    EXPECT_FALSE(hasRecord(db.layerTableId(), name));
    EXPECT_FALSE(ncdbSymbolNameValid(name));
  }
  // The names the module gives its layers, with braces, spaces, dots, dashes and Cyrillic letters.
  for (const wchar_t* name : {L"E-{Общее}-Элементы", L"KVНедействующие", L"Слой 1.2_a-b", L"$TEMP", L"#1 (a) [b] +,"}) {
    SCOPED_TRACE(testing::Message() << nrx::toUtf8(name));
    EXPECT_EQ(addLayer(db, name), Nc::eOk);
    EXPECT_EQ(addBlock(db, name), Nc::eOk);
    EXPECT_EQ(addStyle(db, name), Nc::eOk);
  }
}

TEST(SymbolNames, BlocksAndViewportsMayBeginWithAStarAsTheDrawingsOwnNamesDo) {
  NcDbDatabase db;
  EXPECT_EQ(addBlock(db, L"*U"), Nc::eOk);
  EXPECT_EQ(addBlock(db, L"*Paper_Space1"), Nc::eOk);
  EXPECT_EQ(addBlock(db, L"*D12"), Nc::eOk);
  EXPECT_TRUE(hasRecord(db.viewportTableId(), L"*Active"));
  EXPECT_EQ(addNamed<NcDbViewportTableRecord>(db.viewportTableId(), L"*Второй"), Nc::eOk);
  EXPECT_EQ(addBlock(db, L"**U"), Nc::eInvalidInput);
  EXPECT_EQ(addLayer(db, L"*Слой"), Nc::eInvalidInput);
  EXPECT_TRUE(hasRecord(db.blockTableId(), L"*Model_Space"));
}

TEST(SymbolNames, ARenameToARefusedNameKeepsTheOldName) {
  NcDbDatabase db;
  ASSERT_EQ(addLayer(db, L"Свет"), Nc::eOk);
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForRead);
    ASSERT_EQ(table->getAt(L"Свет", id), Nc::eOk);
  }
  NcDbObjectPointer<NcDbLayerTableRecord> layer(id, NcDb::kForWrite);
  EXPECT_EQ(layer->setName(L"Свет<1>/2*?"), Nc::eInvalidInput);
  EXPECT_STREQ(layer->name(), L"Свет");
  EXPECT_EQ(layer->setName(L"Свет-2"), Nc::eOk);
  EXPECT_STREQ(layer->name(), L"Свет-2");
}

TEST(SymbolNames, TheRefusalNamesTheNameAndTheCharacters) {
  EXPECT_EQ(ncdbSymbolNameFault(L"группы", L"Свет"), L"");
  EXPECT_EQ(ncdbSymbolNameFault(L"группы", L"Свет<1>/2*?"),
            L"Недопустимое имя группы \"Свет<1>/2*?\": в имени нельзя использовать знаки < > / \\ \" : ; ? * | = `");
  EXPECT_EQ(ncdbSymbolNameFault(L"блока", L"*U"), L"Недопустимое имя блока \"*U\": в имени нельзя использовать знаки "
                                                  L"< > / \\ \" : ; ? * | = `");
  EXPECT_EQ(ncdbSymbolNameFault(L"блока", L"*U", true), L"");
}

// An R12 drawing of another program: a layer and a block named as an external reference's ("XREF|…"), an
// entity on a layer its table lacks, named with "<". The file's names are kept through a load and a save;
// a name made in the drawing after the load is checked.
TEST(SymbolNames, ADrawingReadFromAFileKeepsItsNames) {
  nrxtest::TempDir dir;
  const std::filesystem::path file = dir.path() / "foreign.dxf";
  {
    std::ofstream out(file, std::ios::binary);
    const char* groups[] = {
        "0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "0", "ENDSEC",
        "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", "1",
        "0", "LAYER", "2", "XREF|WALLS", "70", "0", "62", "7", "6", "CONTINUOUS", "0", "ENDTAB", "0", "ENDSEC",
        "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "2", "XREF|DOOR", "70", "0", "10", "0", "20", "0",
        "30", "0", "3", "XREF|DOOR", "0", "LINE", "8", "0", "10", "0", "20", "0", "30", "0", "11", "1", "21", "1",
        "31", "0", "0", "ENDBLK", "8", "0", "0", "ENDSEC",
        "0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "XREF|WALLS", "10", "0", "20", "0", "30", "0", "11", "5",
        "21", "5", "31", "0", "0", "INSERT", "8", "A<B", "2", "XREF|DOOR", "10", "1", "20", "1", "30", "0",
        "0", "ENDSEC", "0", "EOF"};
    for (const char* g : groups) out << g << "\n";
  }
  NcDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk) << nrx::toUtf8(db.lastFileError());
  EXPECT_TRUE(hasRecord(db.layerTableId(), L"XREF|WALLS"));
  EXPECT_TRUE(hasRecord(db.layerTableId(), L"A<B"));
  EXPECT_TRUE(hasRecord(db.blockTableId(), L"XREF|DOOR"));
  EXPECT_EQ(addLayer(db, L"XREF|ROOF"), Nc::eInvalidInput);

  const std::wstring saved = nrx::fromUtf8((dir.path() / "saved.dxf").string());
  ASSERT_EQ(db.dxfOut(saved.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(saved.c_str()), Nc::eOk) << nrx::toUtf8(back.lastFileError());
  EXPECT_TRUE(hasRecord(back.layerTableId(), L"XREF|WALLS"));
  EXPECT_TRUE(hasRecord(back.layerTableId(), L"A<B"));
  EXPECT_TRUE(hasRecord(back.blockTableId(), L"XREF|DOOR"));
}

}  // namespace symbolnametest
