/*
 * Tests the shell's module-level services: messages to the entry point, the work done when a
 * drawing loads, data kept per document, the command table, the resource handle override and the
 * removal of module classes. Drawing tests open a document in memory, send the load message by
 * hand and then inspect the database or the current document's data. Some replace global hooks or
 * table slots and put the saved values back at the end. The fixture closes the documents it opened
 * and then verifies the test user.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <set>
#include <string>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"
#include "shell/CommandTable.h"
#include "shell/DocData.h"
#include "shell/Globals.h"
#include "shell/KolvardApp.h"
#include "shell/ModuleServices.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// A fresh current document (paper space or model space, in given units) and a test user.
class ShellTest : public ::testing::Test {
 protected:
  // Units and layout are set before the document takes the database over, so the load message
  // finds them in place. Tilemode on means model space.
  NcApDocument* open(NcDb::UnitsValue units = NcDb::kUnitsMillimeters, bool paperSpace = false) {
    auto db = std::make_unique<NcDbDatabase>();
    db->setInsunits(units);
    db->setTilemode(!paperSpace);
    NcApDocument* doc = ncDocManagerPtr()->addDocument(std::move(db), L"");
    m_docs.push_back(doc);
    return doc;
  }
  // A test that closes a document itself must also take it out of m_docs, or it would be closed
  // twice.
  void TearDown() override {
    for (auto* d : m_docs) ncDocManagerPtr()->closeDocument(d);
    m_user.Verify();
  }
  std::vector<NcApDocument*> m_docs;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(ShellTest, MessagesOutsideTheTableReachNoHandler) {
  open(NcDb::kUnitsInches);
  // A drawing-load handler would ask about the inches; nothing may ask.
  for (int msg : {16, 255, -1, -3, 0, 4, 6, 15})
    EXPECT_EQ(ncrxEntryPoint(static_cast<NcRx::AppMsgCode>(msg), nullptr), NcRx::kRetOK) << msg;
  EXPECT_EQ(m_user.Printed(), L"");
}

TEST_F(ShellTest, DrawingLoadWorksInModelSpaceAndRestoresTheLayout) {
  // The hooks are plain function pointers, so the lambdas cannot capture; statics carry the
  // results out.
  static bool tileDuringSchema = false, tileDuringUpgrade = false;
  auto saved = std::make_tuple(g_pfnInitDrawingSchema, g_pfnUpdateDrawingFirstPass, g_pfnUpdateDrawing);
  // Keeps the real set-up routine, so the replacement can note the layout and still do the work.
  static void (*ownEntry)() = g_pfnInitDrawingSchema;
  g_pfnInitDrawingSchema = [] {
    tileDuringSchema = ncdbHostApplicationServices()->workingDatabase()->tilemode();
    ownEntry();
  };
  g_pfnUpdateDrawingFirstPass = [] { tileDuringUpgrade = ncdbHostApplicationServices()->workingDatabase()->tilemode(); };
  g_pfnUpdateDrawing = nullptr;

  // Starts in paper space, so tilemode should read false during set-up, true during the first
  // update pass and false again after the load.
  NcApDocument* doc = open(NcDb::kUnitsMillimeters, true);
  EXPECT_EQ(ncrxEntryPoint(NcRx::kLoadDwgMsg, nullptr), NcRx::kRetOK);
  EXPECT_FALSE(tileDuringSchema);  // the set-up runs in the space that was current
  EXPECT_TRUE(tileDuringUpgrade);
  EXPECT_FALSE(doc->database()->tilemode());

  // The checks above are EXPECTs, which do not return early, so a failed one still lets the hooks
  // be restored.
  std::tie(g_pfnInitDrawingSchema, g_pfnUpdateDrawingFirstPass, g_pfnUpdateDrawing) = saved;
}

TEST_F(ShellTest, UnitsQuestionOnlyForOtherUnits) {
  struct Case {
    NcDb::UnitsValue units;
    const wchar_t* answer;  // null: no question
    NcDb::UnitsValue after;
  };
  // Of the units tried, only inches raise the question: yes converts the setting to millimetres,
  // no leaves it. Metres pass without a question and stay metres.
  for (Case c : {Case{NcDb::kUnitsInches, L":answer yes \"Установить в миллиметрах?\"", NcDb::kUnitsMillimeters},
                 Case{NcDb::kUnitsInches, L":answer no", NcDb::kUnitsInches},
                 Case{NcDb::kUnitsMillimeters, nullptr, NcDb::kUnitsMillimeters},
                 Case{NcDb::kUnitsMeters, nullptr, NcDb::kUnitsMeters}}) {
    NcApDocument* doc = open(c.units);
    if (c.answer) m_user.Expect(c.answer);
    ncrxEntryPoint(NcRx::kLoadDwgMsg, nullptr);
    EXPECT_EQ(doc->database()->insunits(), c.after);
    // Checked in each round, so an answer left unused is reported for its own case.
    EXPECT_EQ(m_user.Pending(), 0u);
  }
}

// Must run before the load message for the value to show up in the document's data. The record is
// closed by hand, the dictionary by its smart pointer.
void setSchemePref(NcDbDatabase* db, short reportBase) {
  NcDbObjectPointer<NcDbDictionary> root(db->namedObjectsDictionaryId(), NcDb::kForWrite);
  auto* rec = new NcDbXrecord();
  NcDbObjectId id;
  root->setAt(L"KV_SCHEME_PREF", rec, id);
  resbuf* chain = ncutBuildList(273, static_cast<int>(reportBase), 0);
  rec->setFromRbChain(*chain);
  // The chain still belongs to this function after the record has been filled from it.
  ncutRelRb(chain);
  rec->close();
}

TEST_F(ShellTest, TwoDrawingsKeepTheirOwnDocumentData) {
  NcApDocument* first = open();
  setSchemePref(first->database(), 1);
  ncrxEntryPoint(NcRx::kLoadDwgMsg, nullptr);
  NcApDocument* second = open();
  ncrxEntryPoint(NcRx::kLoadDwgMsg, nullptr);

  // The second drawing has no preference record and gives 0, while the first was loaded with 1. A
  // value shared between documents would fail here or after the switch back.
  EXPECT_EQ(GetCurDocData().m_nReportBaseErrors, 0);
  DrawBaseArray bases;
  GetOpenedDrawBases(bases);
  ASSERT_EQ(bases.GetSize(), 1);
  EXPECT_EQ(bases[0], second->database());

  // A side drawing of the second document (its data deletes it), and a record naming it from the first.
  auto* side = new NcDbDatabase;
  OpenedDrawBaseList extra;
  // Stored while the second document is current, so it joins that document's data even though it
  // names the first database. The list then holds the document's own database first and the side
  // drawing after it.
  extra.Add(OpenedDrawBaseStruct{first->database(), side, g_szOpenedForRead});
  SetOpenedDrawBases(extra);
  GetOpenedDrawBases(bases);
  ASSERT_EQ(bases.GetSize(), 2);
  EXPECT_EQ(bases[1], side);

  ncDocManagerPtr()->setCurDocument(first);
  EXPECT_EQ(GetCurDocData().m_nReportBaseErrors, 1);
  GetOpenedDrawBases(bases);
  // Back in the first document the side drawing is gone from the list, since the record belongs to
  // the second one's data.
  ASSERT_EQ(bases.GetSize(), 1);
  EXPECT_EQ(bases[0], first->database());

  ncDocManagerPtr()->closeDocument(first);
  // Keeps TearDown from closing the first document again.
  m_docs.erase(m_docs.begin());
  EXPECT_FALSE(g_DocDataManager.hasData(first));
  EXPECT_TRUE(g_DocDataManager.hasData(second));
}

TEST_F(ShellTest, CommandTableRegistersItsNamesOnce) {
  static int first = 0, second = 0;
  SetCommandHandler(L"GoFromLabelToElem", [] { ++first; });
  SetCommandHandler(L"GoFromLabelToElem2", [] { ++second; });
  RegisterCommands();
  NcEdCommandStack* stack = GetCommandStack();
  auto commands = stack->commands(KV_COMMAND_GROUP);
  // The table has 192 rows but the group ends up with 190 commands, so two rows add none. The flag
  // counts below cover all rows: 66 + 123 + 2 + 1 = 192.
  EXPECT_EQ(commands.size(), 190u);
  int count = 0;
  const KvCommandRow* rows = CommandTable(count);
  EXPECT_EQ(count, 192);
  std::map<int, int> flags;
  for (int i = 0; i < count; ++i) ++flags[rows[i].flags];
  // PagesManager keeps the sheets it selects as the pick-first set, as ElementsInfo keeps its elements.
  EXPECT_EQ(flags, (std::map<int, int>{{1, 66}, {3, 123}, {5, 2}, {7, 1}}));

  // A command can be found by a name other than its global one, and the lookup leads to the same
  // command.
  EXPECT_STREQ(stack->lookupCmd(L"ElemEdit")->globalName(), L"ElemGEdit");
  EXPECT_EQ(stack->lookupCmd(L"ElemGEdit")->commandFlags(), 7);
  EXPECT_STREQ(stack->lookupCmd(L"gtd")->globalName(), L"SaveNomogrammDataInBase");
  EXPECT_EQ(stack->lookupCmd(L"ets")->functionAddr(), stack->lookupCmd(L"dpl")->functionAddr());
  EXPECT_EQ(stack->lookupCmd(L"ip")->functionAddr(), &EmptyCommand);

  open();
  // Lower case must find the mixed-case name, and the counters show that the longer name ending in
  // 2 was not run instead.
  ncedEditor()->runCommand(*stack->lookupCmd(L"gofromlabeltoelem"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // No handler was set for this name here, so running it must print the notice instead of doing
  // nothing.
  ncedEditor()->runCommand(*stack->lookupCmd(L"CalcScheme"));
  EXPECT_TRUE(m_user.CheckPrinted(L"Команда CalcScheme ещё не реализована"));

  RemoveCommands();
  for (const auto* name : {L"ElemMarking", L"ElemEdit", L"ElementGroupsInfo"}) EXPECT_EQ(stack->lookupCmd(name), nullptr);
}

TEST(ResourceOverride, NestedOverridesRestoreInReverseOrder) {
  HINSTANCE before = CurrentResourceHandle();
  // The addresses of a and b serve only as two distinct handle values; no module is loaded from
  // them. Leaving each block runs the destructor, which must bring back the handle that was
  // current when the override began.
  int a = 0, b = 0;
  {
    CTemporaryResourceOverride outer(reinterpret_cast<HINSTANCE>(&a));
    EXPECT_EQ(CurrentResourceHandle(), reinterpret_cast<HINSTANCE>(&a));
    {
      CTemporaryResourceOverride inner(reinterpret_cast<HINSTANCE>(&b));
      EXPECT_EQ(CurrentResourceHandle(), reinterpret_cast<HINSTANCE>(&b));
    }
    EXPECT_EQ(CurrentResourceHandle(), reinterpret_cast<HINSTANCE>(&a));
  }
  EXPECT_EQ(CurrentResourceHandle(), before);
}

// Checks both ends of each run of ten slots, where an off-by-one would show.
TEST(Globals, LabelRecordsBySlot) {
  EXPECT_EQ(g_LabelRecNames[0], L"KVE_DRAW");
  EXPECT_EQ(g_LabelRecNames[9], L"KVE_DRAW");
  EXPECT_EQ(g_LabelRecNames[10], L"KVE_DRAW1");
  EXPECT_EQ(g_LabelRecNames[19], L"KVE_DRAW1");
}

}  // namespace

#include "platform/nrx/NcDbObject.h"
#include "shell/InitModule.h"

namespace {

class KvTestEntity : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(KvTestEntity);
};
// Derives from NcDbEntity, not from KvTestEntity, so its removal cannot follow from the class tree
// and has to come from the shared entry.
class KvTestCompanion : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(KvTestCompanion);
};
NCRX_DXF_DEFINE_MEMBERS(KvTestEntity, NcDbEntity, 31, 1, 0, KV_TEST_ENTITY, KvTest)
NCRX_DXF_DEFINE_MEMBERS(KvTestCompanion, NcDbEntity, 31, 1, 0, KV_TEST_COMPANION, KvTest)

// A class registered with another one's entry goes away with it at unload.
TEST(ModuleClasses, CompanionClassIsRemovedWithItsEntry) {
  const ModuleClassHooks saved = g_ModuleClasses[0];
  // One slot holds two pairs of registration function and class descriptor, the entry's own and
  // then the companion's.
  g_ModuleClasses[0] = {&KvTestEntity::rxInit, &KvTestEntity::desc, &KvTestCompanion::rxInit, &KvTestCompanion::desc};
  // Both classes are registered and the hierarchy rebuilt before the lookup, so finding nothing
  // after the unload means they were removed, not that they were never there.
  KvTestEntity::rxInit();
  KvTestCompanion::rxInit();
  ncrxBuildClassHierarchy();
  ASSERT_NE(NcRxClass::find(L"KvTestCompanion"), nullptr);
  UnloadModule();
  EXPECT_EQ(NcRxClass::find(L"KvTestEntity"), nullptr);
  EXPECT_EQ(NcRxClass::find(L"KvTestCompanion"), nullptr);
  g_ModuleClasses[0] = saved;
}

}  // namespace
