// The marking and equipment-list data of elements: stored values read as the records encode them, written
// back, carried through a DXF save and load, and read and written with the element by the insert dialogs.

#include "drawingdata/ElemMarkingData.h"

#include <string>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/ElemSpecMarkingData.h"
#include "elements/insertion/SchemeElemInsertDialog.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Gives each test elements with default records and a second database for reading them back. Tests
// write marking data to an element, inspect the raw codes through Text and Int, and pass the id
// through reloaded() when the values must survive a DXF file.
class MarkingData : public RecordFixture {
 protected:
  NcDbObjectId element() {
    NcDbObjectId id = addEntity();
    for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) EXPECT_TRUE(CreateDefaultElemRec(id, rec));
    return id;
  }
  // The element as it reads back from a saved and reloaded drawing (the working drawing becomes that one).
  NcDbObjectId reloaded(NcDbObjectId id) {
    // Object ids belong to one database, so the element is found again by its handle, which the
    // DXF file keeps.
    const std::wstring file = m_tmp.file("marking.dxf");
    EXPECT_EQ(db.saveAs(file.c_str()), Nc::eOk);
    EXPECT_EQ(m_back.readDxfFile(file.c_str()), Nc::eOk) << m_back.lastFileError();
    ncdbHostApplicationServices()->setWorkingDatabase(&m_back);
    NcDbObjectId back;
    EXPECT_EQ(m_back.getNcDbObjectId(back, false, id.handle()), Nc::eOk);
    return back;
  }
  // The working database must be put back before the fixture goes, since reloaded() may have left
  // it pointing at m_back, which is destroyed with the test.
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    RecordFixture::TearDown();
  }
  static CString Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString text;
    EXPECT_TRUE(GetElemString(id, rec, code, text)) << code;
    return text;
  }
  static int Int(NcDbObjectId id, const wchar_t* rec, int code) {
    // A value that none of the tests store, so a failed read cannot look like a correct result.
    int value = -12345;
    EXPECT_TRUE(GetElemInt(id, rec, code, value)) << code;
    return value;
  }

  nrxtest::TempDir m_tmp;
  // Built without the default drawing contents, as a database that is to be filled by readDxfFile
  // has to be.
  NcDbDatabase m_back{false};
};

TEST_F(MarkingData, StoredValuesReadAsTheRecordsEncodeThem) {
  NcDbObjectId id = element();
  // An item is stored as block * 100 + variant: 1231 is block 12, variant 31. For 2505 the split
  // gives 25 and 5, and only then is the block lowered to 19.
  struct Case {
    int code, stored, block, variant;
  } cases[] = {
      {60, 1231, 12, 31},  // caption and unit tens stay in the variant
      {61, 2000, 19, 0},   // blocks above 19 read as 19
      {62, 2505, 19, 5},   // the variant is taken before the cap
      {63, -7, 0, 0},      // a negative value is nothing
      {173, 331, 3, 31},   // property 13 sits between 5 and the dimensions
      {179, 104, 1, 4},
  };
  for (const Case& c : cases) SetElemInt(id, L"KVE_DRAW1", c.code, c.stored);
  // The dimensions block has a code of its own and is stored plainly, not multiplied by 100; the
  // cap of 19 applies to it too, so 25 reads as 19.
  SetElemInt(id, L"KVE_DRAW1", 286, 25);
  SetElemString(id, L"KVE_DRAW1", 303, L"L000");
  SetElemInt(id, L"KVE_DRAW1", 273, 1);
  SetElemString(id, L"KVE_DRAW1", 6, L"доп. текст");

  CElemMarkingData data;
  data.m_MarkItem.m_nVariant = 9;  // code 65 holds 0 in a default record
  data.ReadFromElem(id);
  // In the same order as cases, because the loop pairs them by index; a case added above needs its
  // item here.
  const MarkingIntItem* items[] = {&data.m_DesignationItem, &data.m_PositionItem, &data.m_KindItem,
                                   &data.m_ClassItem,       &data.m_ExplosionItem, &data.m_HeightItem};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(items[i]->m_nBlock, cases[i].block) << cases[i].stored;
    EXPECT_EQ(items[i]->m_nVariant, cases[i].variant) << cases[i].stored;
  }
  EXPECT_EQ(data.m_MarkItem.m_nVariant, 0);
  EXPECT_EQ(data.m_DimensionsItem.m_nBlock, 19);
  EXPECT_EQ(data.m_DimensionsItem.m_strFlags, L"L000");  // short strings are kept as stored
  EXPECT_EQ(data.m_nShowCaptions, 1);
  EXPECT_EQ(data.m_strExtraText, L"доп. текст");
  // Reading sets the block and variant, while the property number stays what the constructor gave.
  EXPECT_EQ(data.m_HeightItem.m_nNumber, 18);
}

TEST_F(MarkingData, MissingRecordsAndCodesReadAsNothingOrKeepTheMember) {
  // A record holding only the dimensions block: every encoded item reads as block 0, variant 0, the flag
  // string as empty; the plain integers keep their values.
  NcDbObjectId partial = addElement(L"KVE_DRAW1", ncutBuildList(286, 4, 0));
  CElemMarkingData data;
  // Nonzero starting values tell a field that was cleared from one that was never touched.
  data.m_SeriesItem.m_nBlock = 5;
  data.m_SeriesItem.m_nVariant = 2;
  data.m_nJoinBlocks = 1;
  data.ReadFromElem(partial);
  EXPECT_EQ(data.m_SeriesItem.m_nBlock, 0);
  EXPECT_EQ(data.m_SeriesItem.m_nVariant, 0);
  EXPECT_EQ(data.m_DimensionsItem.m_nBlock, 4);
  EXPECT_EQ(data.m_DimensionsItem.m_strFlags, L"");
  EXPECT_EQ(data.m_nJoinBlocks, 1);

  // No extension dictionary: the readers clear the encoded items only, the writers add nothing.
  NcDbObjectId bare = addEntity();
  CSchemeElemMarkingData scheme;
  scheme.m_PolesItem.m_nVariant = 3;
  scheme.m_ShortCircuitItem.m_nBlock = 6;
  scheme.ReadFromElem(bare);
  EXPECT_EQ(scheme.m_PolesItem.m_nVariant, 0);
  EXPECT_EQ(scheme.m_ShortCircuitItem.m_nBlock, 6);
  EXPECT_EQ(scheme.m_ShortCircuitItem.m_strFlags, CString(L'0', 90));
  scheme.WriteToElem(bare);
  data.WriteToElem(bare);
  // After three writers have run, the missing extension dictionary shows that writing fills
  // existing records and does not create them.
  CElemSpecMarkingData spec;
  spec.WriteToElem(bare);
  NcDbObjectId dict;
  EXPECT_FALSE(GetExtDicId(bare, dict));
}

TEST_F(MarkingData, WrittenDataSurviveASaveAndLoad) {
  NcDbObjectId id = element();
  CElemMarkingData elem;
  // The fields are variant, block, number, in that order, so {31, 12, 0} is stored as 12 * 100 +
  // 31 = 1231.
  elem.m_DesignationItem = {31, 12, 0};
  elem.m_ProtectionItem = {2, 19, 11};
  elem.m_DimensionsItem.m_strFlags = L"L000B000H000000000000000000000000001110000003";
  elem.m_DimensionsItem.m_nBlock = 7;
  elem.m_nShowUnits = 1;
  elem.m_nJoinBlocks = 1;
  elem.m_strExtraText = L"x";
  elem.WriteToElem(id);
  CSchemeElemMarkingData scheme;
  scheme.m_ProtectionClassItem = {22, 4, 30};
  scheme.m_RatedVoltageItem = {11, 0, 24};
  scheme.m_ShortCircuitItem.m_strFlags.SetAt(16, L'1');
  scheme.m_ShortCircuitItem.m_nBlock = 2;
  scheme.m_CalcPowerItem.m_nBlock = 3;
  scheme.WriteToElem(id);

  // The records hold the encodings.
  EXPECT_EQ(Int(id, L"KVE_DRAW1", 60), 1231);
  EXPECT_EQ(Int(id, L"KVE_DRAW1", 171), 1902);
  EXPECT_EQ(Int(id, L"KVE_DRAW1", 286), 7);
  EXPECT_EQ(Int(id, L"KVE_DRAW2", 65), 422);
  EXPECT_EQ(Int(id, L"KVE_DRAW2", 64), 11);
  // Items with flag strings keep their block under a separate code as a plain number, here 2 and
  // 3.
  EXPECT_EQ(Int(id, L"KVE_DRAW1", 285), 2);
  EXPECT_EQ(Int(id, L"KVE_DRAW1", 287), 3);
  EXPECT_EQ(Text(id, L"KVE_DRAW1", 309).GetLength(), 90);
  EXPECT_EQ(Text(id, L"KVE_DRAW1", 308), CString(L'0', 25));

  NcDbObjectId back = reloaded(id);
  // Fresh objects, so every value compared below comes from the reloaded drawing or from a
  // default.
  CElemMarkingData elemBack;
  elemBack.ReadFromElem(back);
  EXPECT_EQ(elemBack.m_DesignationItem.m_nBlock, 12);
  EXPECT_EQ(elemBack.m_DesignationItem.m_nVariant, 31);
  EXPECT_EQ(elemBack.m_ProtectionItem.m_nBlock, 19);
  EXPECT_EQ(elemBack.m_ProtectionItem.m_nVariant, 2);
  EXPECT_EQ(elemBack.m_DimensionsItem.m_strFlags, elem.m_DimensionsItem.m_strFlags);
  EXPECT_EQ(elemBack.m_DimensionsItem.m_nBlock, 7);
  EXPECT_EQ(elemBack.m_nShowUnits, 1);
  EXPECT_EQ(elemBack.m_nJoinBlocks, 1);
  EXPECT_EQ(elemBack.m_strExtraText, L"x");
  CSchemeElemMarkingData schemeBack;
  schemeBack.ReadFromElem(back);
  EXPECT_EQ(schemeBack.m_ProtectionClassItem.m_nVariant, 22);
  EXPECT_EQ(schemeBack.m_ProtectionClassItem.m_nBlock, 4);
  EXPECT_EQ(schemeBack.m_RatedVoltageItem.m_nVariant, 11);
  EXPECT_EQ(schemeBack.m_ShortCircuitItem.m_strFlags, scheme.m_ShortCircuitItem.m_strFlags);
  EXPECT_EQ(schemeBack.m_ShortCircuitItem.m_nBlock, 2);
  EXPECT_EQ(schemeBack.m_CalcPowerItem.m_nBlock, 3);
}

// SetDefault resets what is shown, the variants and flag strings, but leaves the text block and
// the position of a property alone.
TEST_F(MarkingData, ClearingACompositionKeepsBlocksAndNumbers) {
  CElemMarkingData elem;
  elem.m_CountItem = {12, 5, 9};
  elem.m_DimensionsItem.m_strFlags = L"L";
  elem.m_nOrder[9] = 4;
  elem.SetDefault();
  EXPECT_EQ(elem.m_CountItem.m_nVariant, 0);
  EXPECT_EQ(elem.m_CountItem.m_nBlock, 5);
  EXPECT_EQ(elem.m_nOrder[9], 4);
  EXPECT_EQ(elem.m_DimensionsItem.m_strFlags, kDefaultDimensionsFlags);
  CSchemeElemMarkingData scheme;
  // The flag string's length depends on the property number, and a fresh item already holds that
  // many zeros.
  const struct {
    int number, length;
  } flags[] = {{20, 25}, {31, 25}, {25, 15}, {26, 15}, {27, 15}, {28, 19}, {29, 90}};
  for (const auto& f : flags) {
    ASSERT_NE(scheme.FlagItem(f.number), nullptr) << f.number;
    EXPECT_EQ(scheme.FlagItem(f.number)->m_strFlags, CString(L'0', f.length)) << f.number;
    EXPECT_EQ(scheme.FlagItem(f.number)->m_nNumber, f.number);
  }
  for (int n : {21, 22, 23, 24, 30}) EXPECT_EQ(scheme.IntItem(n)->m_nNumber, n);
  // Each lookup answers only for its own sort of item: 20 is a flag item, so IntItem gives null
  // for it. Callers must check the result before using it.
  EXPECT_EQ(scheme.IntItem(20), nullptr);
  EXPECT_EQ(elem.IntItem(7), nullptr);
  EXPECT_EQ(elem.IntItem(19), nullptr);
}

TEST_F(MarkingData, AFreshSpecificationStoresTheDefaultFlags) {
  NcDbObjectId id = element();
  CElemSpecMarkingData spec;
  spec.WriteToElem(id);
  CString expected(L'0', 50);
  // The digit 2 means shown without its name, so these seven characters are the properties a new
  // element lists by default.
  for (int c : {0, 1, 3, 23, 24, 25, 27}) expected.SetAt(c, L'2');
  EXPECT_EQ(Text(id, L"KVE_DRAW", 300), expected);
  CSchemeElemSpecMarkingData scheme;
  scheme.WriteToElem(id);
  EXPECT_EQ(Text(id, L"KVE_DRAW", 301), CString(L'0', 13));
}

TEST_F(MarkingData, SpecificationFlagsRoundTripEachShowAndNameApart) {
  NcDbObjectId id = element();
  // Unassigned characters keep what was read.
  SetElemString(id, L"KVE_DRAW", 300, CString(L'0', 45) + L"9Z000");
  SetElemString(id, L"KVE_DRAW", 301, L"0000000057ABC");
  // Reading has to come before the write: the object carries the characters that belong to no
  // property, here "9Z" at 45, from the old string to the new one.
  CElemSpecMarkingData spec;
  spec.ReadFromElem(id);
  // The two formulas run through all four combinations every four properties: neither, show only,
  // name only, both.
  for (int i = 0; i < CElemSpecMarkingData::kCount; ++i) {
    spec.m_nSpecShow[i] = i % 2;
    spec.m_nSpecName[i] = (i / 2) % 2;
  }
  spec.WriteToElem(id);
  CSchemeElemSpecMarkingData scheme;
  scheme.ReadFromElem(id);
  for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) {
    // Property 2 is shown only, 3 has both flags and 6 only the name, which gives the digits 2, 3
    // and 1.
    scheme.m_nSchemeSpecShow[i] = i == 2 || i == 3;
    scheme.m_nSchemeSpecName[i] = i == 3 || i == 6;
  }
  scheme.WriteToElem(id);

  NcDbObjectId back = reloaded(id);
  CElemSpecMarkingData specBack;
  specBack.ReadFromElem(back);
  for (int i = 0; i < CElemSpecMarkingData::kCount; ++i) {
    EXPECT_EQ(specBack.m_nSpecShow[i], i % 2) << i;
    EXPECT_EQ(specBack.m_nSpecName[i], (i / 2) % 2) << i;
  }
  const CString stored = Text(back, L"KVE_DRAW", 300);
  EXPECT_EQ(stored.Mid(45, 2), L"9Z");
  // "материал покрытия" (11), "климатическое исполнение" (9) and "степень защиты оболочки" (10).
  EXPECT_EQ(stored[6], L'3');
  EXPECT_EQ(stored[13], L'2');
  EXPECT_EQ(stored[14], L'1');
  // Property 3 is at character 0, property 2 at character 3 and property 6 at character 6; the
  // tail "57ABC" is carried over unchanged.
  EXPECT_EQ(Text(back, L"KVE_DRAW", 301), L"3002001057ABC");
  CSchemeElemSpecMarkingData schemeBack;
  schemeBack.ReadFromElem(back);
  for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) {
    EXPECT_EQ(schemeBack.m_nSchemeSpecShow[i], i == 2 || i == 3) << i;
    EXPECT_EQ(schemeBack.m_nSchemeSpecName[i], i == 3 || i == 6) << i;
  }
}

TEST_F(MarkingData, ShortSpecificationStringsCountTheMissingCharactersAsZero) {
  NcDbObjectId id = element();
  SetElemString(id, L"KVE_DRAW", 300, L"3");
  SetElemString(id, L"KVE_DRAW", 301, L"");
  CElemSpecMarkingData spec;
  spec.ReadFromElem(id);
  EXPECT_EQ(spec.m_nSpecShow[3], 1);  // "вид" is character 0
  EXPECT_EQ(spec.m_nSpecName[3], 1);
  EXPECT_EQ(spec.m_nSpecShow[4], 0);   // "класс": its character is missing
  EXPECT_EQ(spec.m_nSpecShow[28], 0);  // the default show flag of "прозводитель" is not kept
  spec.WriteToElem(id);
  // Writing fills the string up to its full 50 characters, keeping the 3 that was read.
  EXPECT_EQ(Text(id, L"KVE_DRAW", 300), L"3" + CString(L'0', 49));
  CSchemeElemSpecMarkingData scheme;
  // Set beforehand to show that reading a missing character clears the flag.
  scheme.m_nSchemeSpecShow[0] = 1;
  scheme.ReadFromElem(id);
  EXPECT_EQ(scheme.m_nSchemeSpecShow[0], 0);
  scheme.m_nSchemeSpecShow[7] = 1;
  scheme.WriteToElem(id);
  EXPECT_EQ(Text(id, L"KVE_DRAW", 301), L"0000000200000");
}

// The digit is 2 * show + name. A character outside 0 to 3 decodes to both flags off, and a value
// outside that range encodes as the character 0.
TEST(SpecFlag, DecodeAndEncodeAreInverseOnTheFourDigits) {
  struct Case {
    wchar_t c;
    int show, name;
  } cases[] = {{L'0', 0, 0}, {L'1', 0, 1}, {L'2', 1, 0}, {L'3', 1, 1}, {L'4', 0, 0}, {L'x', 0, 0}};
  for (const Case& c : cases) {
    // Neither flag can end as -1, so the checks prove that both are assigned even for characters
    // such as 'x'.
    int show = -1, name = -1;
    CElemSpecMarkingData::DecodeFlag(c.c, show, name);
    EXPECT_EQ(show, c.show) << char(c.c);
    EXPECT_EQ(name, c.name) << char(c.c);
  }
  for (int v = 0; v <= 3; ++v) EXPECT_EQ(CElemSpecMarkingData::EncodeFlag(v), L'0' + v);
  EXPECT_EQ(CElemSpecMarkingData::EncodeFlag(4), L'0');
  EXPECT_EQ(CElemSpecMarkingData::EncodeFlag(-1), L'0');
}

}  // namespace
