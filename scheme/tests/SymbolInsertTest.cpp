/*
 * Checks the insertion and replacement of symbol blocks through the host's own commands, in a real
 * current document. Symbol drawings are written as DXF files into a temporary folder, inserted by
 * path, and the resulting reference, block definitions and system variables are read back. Answers
 * to prompts and message boxes come from a script queued before the call, and command line text is
 * collected in a string so that tests can search it for error messages. The document and the
 * folder last for one test only.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/user/GTestUser.h"
#include "scheme/SymbolInsert.h"

namespace {

// A current document, the host's commands, a test user and a folder of symbol drawings.
class SymbolInsertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    ncedRegisterHostCommands();
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    m_dir = std::filesystem::temp_directory_path() / ("kvsym-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // The sink captures this fixture, so TearDown has to put the former one back before the object
    // is destroyed.
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
  }
  void TearDown() override {
    ncedSetCommandLineSink(m_oldLine);
    ncDocManagerPtr()->closeDocument(m_doc);
    std::filesystem::remove_all(m_dir);
    m_user.Verify();
  }
  NcDbDatabase* db() const { return m_doc->database(); }
  CString file(const char* name) const { return CString(nrx::fromUtf8((m_dir / name).string()).c_str()); }

  // A plain symbol (a line) or a wrapped one (a reference of the block inner), in the given units.
  CString symbol(const char* name, const wchar_t* inner = nullptr, NcDb::UnitsValue units = NcDb::kUnitsMillimeters) {
    // The symbol is built in a database of its own that ends with this function; only the file
    // passes it on to the insert under test.
    NcDbDatabase src;
    src.setInsunits(units);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(src.modelSpaceId(), NcDb::kForWrite);
    NcDbEntity* ent = nullptr;
    if (inner) {
      NcDbObjectId def;
      NcDbObjectPointer<NcDbBlockTable> t(src.blockTableId(), NcDb::kForWrite);
      auto* rec = new NcDbBlockTableRecord();
      rec->setName(inner);
      // Adding the record to the table fills def, which the reference below needs in order to
      // point at the inner block.
      t->add(def, rec);
      auto* line = new NcDbLine({0, 0, 0}, {0, 5, 0});
      line->setDatabaseDefaults(&src);
      rec->appendNcDbEntity(line);
      line->close();
      rec->close();
      ent = new NcDbBlockReference({0, 0, 0}, def);
    } else {
      ent = new NcDbLine({0, 0, 0}, {10, 0, 0});
    }
    ent->setDatabaseDefaults(&src);
    ms->appendNcDbEntity(ent);
    ent->close();
    // Model space is closed before the export, so the file is not written while the record is
    // still open for writing.
    ms.close();
    CString path = file(name);
    EXPECT_EQ(src.dxfOut(path.GetString()), Nc::eOk);
    return path;
  }
  NcDbObjectId block(const wchar_t* name) {
    NcDbObjectPointer<NcDbBlockTable> t(db()->blockTableId(), NcDb::kForRead);
    NcDbObjectId id;
    t->getAt(name, id);
    return id;
  }
  // Gives an empty name when the entity does not open as a block reference, so a wrong result
  // fails the comparison instead of crashing.
  static std::wstring blockNameOf(const ads_name ref) {
    NcDbObjectPointer<NcDbBlockReference> r(IdFromEName(ref), NcDb::kForRead);
    if (!r) return L"";
    NcDbObjectPointer<NcDbBlockTableRecord> b(r->blockTableRecord(), NcDb::kForRead);
    return b->name();
  }
  // Reads the integer member of the result, so it suits only variables of a short integer type.
  static short var(const wchar_t* name) {
    resbuf rb;
    ncedGetVar(name, &rb);
    return rb.resval.rint;
  }
  static void setVar(const wchar_t* name, short v) {
    resbuf rb;
    rb.restype = RTSHORT, rb.resval.rint = v, rb.rbnext = nullptr;
    ncedSetVar(name, &rb);
  }

  NcApDocument* m_doc = nullptr;
  std::filesystem::path m_dir;
  std::wstring printed;
  GTestUser m_user;
  // Declared after m_user because members are built in this order and destroyed in reverse: the
  // scope refers to the user and must end first.
  KvScopedUser m_scope{m_user};
  NcEdTextSink m_oldLine;
};

TEST_F(SymbolInsertTest, WrappedSymbolsInsertOneAfterAnotherRedefiningTheWrapper) {
  // The second file name contains "=", the character at which the host splits a block name from
  // its file, and the insert has to cope with it.
  CString first = symbol("first.dxf", L"Q1"), second = symbol("second=1.dxf", L"Q2", NcDb::kUnitsMeters);
  // An unusual value, so that the check at the end shows the caller's snap mode coming back after
  // both inserts.
  setVar(L"OSMODE", 33);
  // The scale array is also written by the call: it starts at 2 and holds 1.000000000000001 after
  // the symbol in metres.
  double at[3] = {100, 20, 0}, scale[3] = {2, 2, 2};
  ads_name result;
  // A line ending next to the insertion point: with running snaps left on, the point would move onto it.
  auto* line = new NcDbLine({100.5, 20.5, 0}, {200, 20, 0});
  line->setDatabaseDefaults(db());
  // The temporary holder closes model space at the end of this statement, leaving it free for the
  // insert commands.
  NcDbObjectPointer<NcDbBlockTableRecord>(db()->modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(line);
  line->close();
  ASSERT_TRUE(InsertCondImageBlock(L"Q1", first, false, true, at, 90, scale, L"", result));
  EXPECT_EQ(blockNameOf(result), L"Q1");
  // A snap to the line's end at (100.5, 20.5) would have made this 20.5.
  EXPECT_DOUBLE_EQ(NcDbObjectPointer<NcDbBlockReference>(IdFromEName(result), NcDb::kForRead)->position().y, 20);
  ASSERT_TRUE(InsertCondImageBlock(L"Q2", second, false, true, at, 0, scale, L"Символы", result));
  EXPECT_EQ(blockNameOf(result), L"Q2");
  // A symbol in metres goes in at scale 1, and its block remembers the units.
  EXPECT_DOUBLE_EQ(scale[0], 1.000000000000001);
  NcDbObjectPointer<NcDbBlockReference> ref(IdFromEName(result), NcDb::kForRead);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 1.000000000000001);
  EXPECT_DOUBLE_EQ(ref->position().x, 100);
  ref.close();
  NcDbObjectPointer<NcDbBlockTableRecord> q2(block(L"Q2"), NcDb::kForRead);
  EXPECT_EQ(q2->blockInsertUnits(), NcDb::kUnitsMeters);
  EXPECT_EQ(q2->blockScaling(), NcDbBlockTableRecord::kUniform);
  q2.close();
  // Both files are wrapped in a block of the same name. One entity that refers to Q2 shows that
  // the second insert replaced the wrapper's content and did not add to it.
  NcDbObjectPointer<NcDbBlockTableRecord> wrapper(block(L"FILE"), NcDb::kForRead);
  ASSERT_EQ(wrapper->entityIds().size(), 1u);
  NcDbObjectPointer<NcDbBlockReference> innerRef(wrapper->entityIds()[0], NcDb::kForRead);
  EXPECT_EQ(innerRef->blockTableRecord(), block(L"Q2"));
  innerRef.close();
  wrapper.close();
  EXPECT_EQ(var(L"OSMODE"), 33);
  EXPECT_EQ(var(L"ATTREQ"), 1);
  EXPECT_EQ(printed.find(L"Ошибки"), std::wstring::npos);
}

TEST_F(SymbolInsertTest, DefinedSymbolNeedsItsFileAndGoesInFromItsDefinition) {
  CString path = symbol("plain.dxf");
  double at[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
  ads_name result;
  ASSERT_TRUE(InsertCondImageBlock(L"P", path, false, true, at, 0, scale, L"", result));
  // Block P is already defined by now, yet the call below still refuses to insert without the
  // file.
  std::filesystem::remove(m_dir / "plain.dxf");
  m_user.Expect(L":answer ok \"Не найден файл УГО " + std::wstring(path.GetString()) + L"\"");
  EXPECT_FALSE(InsertCondImageBlock(L"P", path, false, true, at, 0, scale, L"", result));
  // The drawing's .dxf stands for a missing .dwg.
  CString again = symbol("plain.dxf");
  // Dropping the last four characters removes ".dxf"; no file with the resulting .dwg name exists,
  // so the insert must fall back to the .dxf beside it.
  CString dwg = again.Left(again.GetLength() - 4) + L".dwg";
  at[0] = 50;
  ASSERT_TRUE(InsertCondImageBlock(L"P", dwg, false, true, at, 0, scale, L"", result));
  EXPECT_DOUBLE_EQ(NcDbObjectPointer<NcDbBlockReference>(IdFromEName(result), NcDb::kForRead)->position().x, 50);
  // An empty path fails without a message box, as no answer is scripted for one.
  EXPECT_FALSE(InsertCondImageBlock(L"P", L"", false, true, at, 0, scale, L"", result));
}

TEST_F(SymbolInsertTest, CancelledOrRefusedInsertsLeaveTheDrawingAsItWas) {
  CString path = symbol("s.dxf");
  double at[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
  ads_name before, result;
  ncdbEntLast(before);
  // The interactive insert asks the point: Esc inserts nothing and says nothing.
  m_user.Expect(L":esc");
  EXPECT_FALSE(InsertCondImageBlock(L"S", path, true, true, at, 0, scale, L"", result));
  EXPECT_EQ(printed.find(L"Ошибки при вставке"), std::wstring::npos);
  // A name the host would split at "=".
  EXPECT_FALSE(InsertCondImageBlock(L"A=B", path, false, true, at, 0, scale, L"", result));
  // Unlike Esc, a failed insert is reported on the command line together with the block's name.
  EXPECT_NE(printed.find(L"Вставка элемента: Ошибки при вставке блока A=B"), std::wstring::npos);
  ads_name last;
  ncdbEntLast(last);
  EXPECT_TRUE(ads_name_equal(last, before));
  EXPECT_EQ(var(L"ATTREQ"), 1);
  // Interactive with a move: the user places, turns and then moves it.
  m_user.Expect(L"10,10\n0\n10,10\n30,10");
  ASSERT_TRUE(InsertCondImageBlock(L"S", path, true, false, at, 0, scale, L"", result));
  // Placed at x = 10, then moved from (10,10) to (30,10): 10 + 20 = 30.
  EXPECT_DOUBLE_EQ(NcDbObjectPointer<NcDbBlockReference>(IdFromEName(result), NcDb::kForRead)->position().x, 30);
  // Esc at the move keeps the symbol where it was placed.
  m_user.Expect(L"10,10\n0\n:esc");
  ASSERT_TRUE(InsertCondImageBlock(L"S", path, true, false, at, 0, scale, L"", result));
  // The call still succeeds: giving up the move does not undo the insert.
  EXPECT_DOUBLE_EQ(NcDbObjectPointer<NcDbBlockReference>(IdFromEName(result), NcDb::kForRead)->position().x, 10);
}

TEST_F(SymbolInsertTest, ReplacementStandsWhereTheOldElementStood) {
  CString path = symbol("r.dxf");
  // The extents run from (0, 0) to (20, 10), so their centre is (10, 5), where the replacement is
  // expected.
  auto* line = new NcDbLine({0, 0, 0}, {20, 10, 0});
  line->setDatabaseDefaults(db());
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
  ms->appendNcDbEntity(line);
  line->close();
  ms.close();
  ads_name old, result;
  // The line is the only entity drawn so far, so the last entity is the element to replace.
  ncdbEntLast(old);
  ASSERT_TRUE(ReplaceCondImageBlock(old, L"R", path, L"", result));
  NcDbObjectPointer<NcDbBlockReference> ref(IdFromEName(result), NcDb::kForRead);
  EXPECT_DOUBLE_EQ(ref->position().x, 10);
  EXPECT_DOUBLE_EQ(ref->position().y, 5);
  // The old element is a sloping line, but its slope is not taken as a rotation.
  EXPECT_DOUBLE_EQ(ref->rotation(), 0);
  // Closed first, because an object held open for reading cannot be opened for writing below.
  ref.close();
  // The angle is set in radians. This time the old element is a block reference, and its quarter
  // turn has to pass to the replacement.
  NcDbObjectPointer<NcDbBlockReference>(IdFromEName(result), NcDb::kForWrite)->setRotation(3.141592653589793 / 2);
  ads_name second;
  ASSERT_TRUE(ReplaceCondImageBlock(result, L"R", path, L"", second));
  EXPECT_NEAR(NcDbObjectPointer<NcDbBlockReference>(IdFromEName(second), NcDb::kForRead)->rotation(),
              3.141592653589793 / 2, 1e-12);
}

TEST_F(SymbolInsertTest, AskReplaceCondImage) {
  CString current;
  // An empty new name is refused without a question.
  EXPECT_FALSE(AskReplaceCondImage(L"", current));
  // With no current symbol there is nothing to replace, so the name is taken without asking.
  EXPECT_TRUE(AskReplaceCondImage(L"A", current));
  EXPECT_EQ(current, L"A");
  // The same name again means no change, hence false and no question.
  EXPECT_FALSE(AskReplaceCondImage(L"A", current));
  // Refusing has to leave the current name at A; only the second, accepted call may change it to
  // B.
  m_user.Expect(L":answer no \"Заменить УГО?\"\n:answer yes \"Заменить УГО?\"");
  EXPECT_FALSE(AskReplaceCondImage(L"B", current));
  EXPECT_EQ(current, L"A");
  EXPECT_TRUE(AskReplaceCondImage(L"B", current));
  EXPECT_EQ(current, L"B");
}

}  // namespace
