#include <gtest/gtest.h>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

class EntListFixture : public ::testing::Test {
 protected:
  void SetUp() override { ncdbHostApplicationServices()->setWorkingDatabase(&db); }
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  const resbuf* find(const resbuf* list, int code) {
    for (; list; list = list->rbnext)
      if (list->restype == code) return list;
    return nullptr;
  }
  NcDbDatabase db;
};

TEST_F(EntListFixture, MakeGetModifyAndDeleteAnEntity) {
  ads_point a = {0, 0, 0}, b = {10, 5, 0};
  resbuf* list = ncutBuildList(RTDXF0, L"LINE", 100, L"AcDbEntity", 8, L"0", 62, 3, 100, L"AcDbLine", 10, a, 11, b, 0);
  ASSERT_EQ(ncdbEntMake(list), RTNORM);
  ncutRelRb(list);
  ads_name last;
  ASSERT_EQ(ncdbEntLast(last), RTNORM);
  resbuf* got = ncdbEntGet(last);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->restype, -1);
  EXPECT_STREQ(find(got, 0)->resval.rstring, L"LINE");
  EXPECT_EQ(find(got, 62)->resval.rint, 3);
  EXPECT_DOUBLE_EQ(find(got, 11)->resval.rpoint[0], 10);
  NcDbObjectId owner;
  ncdbGetObjectId(owner, find(got, 330)->resval.rlname);
  EXPECT_EQ(owner, db.modelSpaceId());

  const_cast<resbuf*>(find(got, 11))->resval.rpoint[1] = 99;
  ASSERT_EQ(ncdbEntMod(got), RTNORM);
  ncutRelRb(got);
  NcDbObjectId id;
  ncdbGetObjectId(id, last);
  EXPECT_EQ(NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead)->endPoint(), NcGePoint3d(10, 99, 0));

  ASSERT_EQ(ncdbEntDel(last), RTNORM);
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(ncdbEntLast(last), RTERROR);
  wchar_t handle[17];
  id.handle().getIntoAsciiBuffer(handle, 17);
  ads_name byHandle;
  ASSERT_EQ(ncdbHandEnt(handle, byHandle), RTNORM);
  ASSERT_EQ(ncdbEntDel(byHandle), RTNORM);  // a second delete brings it back
  EXPECT_FALSE(id.isErased());
}

TEST_F(EntListFixture, EntNextWalksEntitiesInOrder) {
  ads_point p = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    resbuf* list = ncutBuildList(RTDXF0, L"POINT", 100, L"AcDbEntity", 100, L"AcDbPoint", 10, p, 0);
    ASSERT_EQ(ncdbEntMake(list), RTNORM);
    ncutRelRb(list);
  }
  int n = 0;
  ads_name cur, next;
  for (int rc = ncdbEntNext(nullptr, cur); rc == RTNORM; rc = ncdbEntNext(cur, next), ads_name_set(next, cur)) ++n;
  EXPECT_EQ(n, 3);
}

TEST_F(EntListFixture, DictionariesThroughEntityNames) {
  ads_name root, dict;
  ASSERT_EQ(ncdbNamedObjDict(root), RTNORM);
  resbuf* list = ncutBuildList(RTDXF0, L"DICTIONARY", 100, L"AcDbDictionary", 0);
  ASSERT_EQ(ncdbEntMakeX(list, dict), RTNORM);
  ncutRelRb(list);
  ASSERT_EQ(ncdbDictAdd(root, L"ШТАМП_Ф3", dict), RTNORM);
  EXPECT_EQ(ncdbDictAdd(root, L"ШТАМП_Ф3", dict), RTERROR);

  ads_name rec;
  list = ncutBuildList(RTDXF0, L"XRECORD", 100, L"AcDbXrecord", 1, L"Иванов", 330, root, 0);
  ASSERT_EQ(ncdbEntMakeX(list, rec), RTNORM);
  ncutRelRb(list);
  ASSERT_EQ(ncdbDictAdd(dict, L"ШТАМП11", rec), RTNORM);
  resbuf* found = ncdbDictSearch(dict, L"штамп11", 0);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(ads_name_equal(found->resval.rlname, rec));
  const resbuf* marker = find(found, 100);
  ASSERT_NE(marker, nullptr);
  EXPECT_STREQ(marker->resval.rstring, L"AcDbXrecord");
  EXPECT_STREQ(find(marker, 1)->resval.rstring, L"Иванов");
  EXPECT_TRUE(ads_name_equal(find(marker, 330)->resval.rlname, root));
  ncutRelRb(found);
  EXPECT_EQ(ncdbDictSearch(dict, L"ШТАМП12", 0), nullptr);
}

TEST(CommandLine, PrintfTakesWideStringsForPercentS) {
  std::wstring seen;
  NcEdTextSink old = ncedSetCommandLineSink([&](const std::wstring& t) { seen += t; });
  ncutPrintf(L"\nВ записи %s код %d отсутствует %c", L"KVE_WHAT", 70, L'Ж');
  ncedSetCommandLineSink(old);
  EXPECT_EQ(seen, L"\nВ записи KVE_WHAT код 70 отсутствует Ж");
}

// Lines of plain text, %% and %s are put together without printf; anything else still goes through it.
TEST(CommandLine, PrintfPlainTextsAsPrintfWrites) {
  std::wstring seen;
  NcEdTextSink old = ncedSetCommandLineSink([&](const std::wstring& t) { seen = t; });
  const struct {
    std::wstring printed, expected;
  } cases[] = {
      {(ncutPrintf(L"\nОбработка линии %s\n", L"W1"), seen), L"\nОбработка линии W1\n"},
      {(ncutPrintf(L"%s%s", L"", L"ЩР-1"), seen), L"ЩР-1"},
      {(ncutPrintf(L"100%% %s %%", L"готово"), seen), L"100% готово %"},
      {(ncutPrintf(L"без подстановок"), seen), L"без подстановок"},
      {(ncutPrintf(L"[%5s|%s] %d", L"ab", L"c", 7), seen), L"[   ab|c] 7"},
      {(ncutPrintf(L"%s и %d", L"линия", 3), seen), L"линия и 3"},
  };
  ncedSetCommandLineSink(old);
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

}  // namespace

#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// After a drawing is read, ncdbEntNext walks it in drawing order even where an entity refers ahead.
TEST_F(EntListFixture, EntNextFollowsTheDrawingOrderOfAReadFile) {
  std::vector<NcDbObjectId> made;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < 4; ++i) {
      auto* p = new NcDbPoint({double(i), 0, 0});
      NcDbObjectId id;
      ms->appendNcDbEntity(id, p);
      p->close();
      made.push_back(id);
    }
  }
  // The first entity lists the last one among its reactors: a reference ahead in the file.
  NcDbObjectPointer<NcDbPoint>(made.front(), NcDb::kForWrite)->addPersistentReactor(made.back());
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("order.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("order.dxf").c_str()), Nc::eOk);
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  std::vector<std::uint64_t> walked;
  ads_name cur, next;
  for (int rc = ncdbEntNext(nullptr, cur); rc == RTNORM; rc = ncdbEntNext(cur, next), ads_name_set(next, cur)) {
    NcDbObjectId id;
    ncdbGetObjectId(id, cur);
    walked.push_back(id.handle().value());
  }
  std::vector<std::uint64_t> expected;
  for (NcDbObjectId id : made) expected.push_back(id.handle().value());
  EXPECT_EQ(walked, expected);
  ASSERT_EQ(ncdbEntLast(cur), RTNORM);
  NcDbObjectId lastBack;
  ncdbGetObjectId(lastBack, cur);
  EXPECT_EQ(lastBack.handle().value(), made.back().handle().value());
}

}  // namespace
