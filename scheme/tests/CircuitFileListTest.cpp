#include "scheme/CircuitFileList.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "scheme/FormCircuit.h"
#include "scheme/tests/CircuitFixture.h"
#include "shell/DocData.h"

namespace {

namespace fs = std::filesystem;

// A scheme over three drawings: A holds the source and a point towards B; B a board between a point back to A
// and a point towards C; C the receiver behind its point back to B.
class CircuitFiles : public CircuitFixture {
 protected:
  void SetUp() override {
    CircuitFixture::SetUp();
    dir = fs::temp_directory_path() / ("kv_circuits_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    placeIn(dir, "A.dxf", "B.dxf", "C.dxf");
  }
  // The three drawings' files, in folder (made here) under the names given in UTF-8.
  void placeIn(const fs::path& folder, const char* a, const char* b, const char* c) {
    fs::create_directories(folder);
    auto wide = [&folder](const char* name) { return KvWideFromUtf8((folder / name).string()); };
    pathA = wide(a);
    pathB = wide(b);
    pathC = wide(c);
  }
  void TearDown() override {
    CloseCircuitFiles(false);
    GetCurDocData().m_OpenedDrawBases.RemoveAll();
    fs::remove_all(dir);
    CircuitFixture::TearDown();
  }
  Elem point(const wchar_t* designation, const std::wstring& otherFile, const wchar_t* otherPoint) {
    Elem p = schemeElem(designation);
    SetElemString(p.id, L"KVE_WHAT", 2, L"Точка связи схемы");
    SetElemString(p.id, L"KVE_CONDITION", 1, otherFile.c_str());
    SetElemString(p.id, L"KVE_CONDITION", 2, otherPoint);
    return p;
  }
  // Builds a drawing in `side` while it is the working one, and saves it.
  template <class Fill>
  void sideDrawing(NcDbDatabase& side, const std::wstring& path, Fill fill) {
    ncdbHostApplicationServices()->setWorkingDatabase(&side);
    addSettingsTo(side);
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kHighlightedLayer, 1, false, false, false);
    fill();
    ASSERT_EQ(side.saveAs(path.c_str()), Nc::eOk);
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  static void addSettingsTo(NcDbDatabase& side) {
    EXPECT_TRUE(AddDicRec(side.namedObjectsDictionaryId(), L"KV_SCHEME_PREF",
                          Chain{ncutBuildList(177, 1, 178, 1, 270, 0, 307, L"", 308, L"", 0)}));
  }
  // With byName the points name the other drawings as older drawings did, by file name alone.
  void buildNetwork(bool byName = false) {
    auto ref = [byName](const std::wstring& path) {
      return byName ? KvWideFromUtf8(fs::path(KvToUtf8(path)).filename().string()) : path;
    };
    NcDbDatabase b, c;
    sideDrawing(b, pathB, [&] {
      Elem pb1 = point(L"PB1", ref(pathA), L"PA1"), q = schemeElem(L"QB"), pb2 = point(L"PB2", ref(pathC), L"PC1");
      link(pb1, 1, q, 1);
      link(q, 1, pb2, 1);
      point(L"PB3", ref(pathC), L"PC1");  // a second way to C adds it once
    });
    sideDrawing(c, pathC, [&] {
      Elem pc1 = point(L"PC1", ref(pathB), L"PB2"), r = schemeElem(L"RC", kReceiver);
      point(L"PC2", ref(pathA), L"PA1");  // back to the current drawing: adds nothing
      link(pc1, 1, r, 1);
    });
    s = schemeElem(L"S", kSource);
    Elem k = schemeElem(L"K"), pa1 = point(L"PA1", ref(pathB), L"PB1");
    link(s, 1, k, 1);
    link(k, 1, pa1, 1);
    ASSERT_EQ(db.saveAs(pathA.c_str()), Nc::eOk);
  }
  static std::vector<std::wstring> paths(CircuitFileNode* list) {
    std::vector<std::wstring> out;
    for (const CircuitFileNode* n = list; n; n = n->next) out.emplace_back(n->path);
    FreeCircuitFileList(list);
    return out;
  }
  // The direction tag of the receiver's link in C as saved in the file.
  CString savedReceiverTag() {
    NcDbDatabase c(false, true);
    EXPECT_EQ(c.readDxfFile(pathC.c_str()), Nc::eOk);
    for (NcDbObjectId id : GetSchemeElemList({&c})) {
      CString d;
      GetElemString(id, L"KVE_DRAW", 2, d);
      if (d != L"RC") continue;
      resbuf* names = GetExtDicRecNames(id, L"KVE_NDERA");
      CString tag = L"<none>";
      if (names) GetStringFromExtDic(id, names->resval.rstring, 1, tag);
      FreeRb(names);
      return tag;
    }
    return L"<no RC>";
  }
  // The list holds the three drawings, and the circuit formed from the source reaches the receiver in C.
  void expectAllThreeFormed() {
    CircuitFileNode* list = nullptr;
    EXPECT_EQ(BuildCircuitFileList(list, true, true, false), 0);
    EXPECT_EQ(paths(list), (std::vector<std::wstring>{pathA, pathB, pathC}));
    ASSERT_TRUE(GetCircuitFileList(true));
    ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
    CloseCircuitFiles(true);
    EXPECT_EQ(savedReceiverTag(), CString(L"KVE_PREV")) << "the walk crossed both connection points to the receiver";
  }
  fs::path dir;
  std::wstring pathA, pathB, pathC;
  Elem s;
};

TEST_F(CircuitFiles, DiscoversOpensFormsAndSavesTheNetwork) {
  buildNetwork();
  CircuitFileNode* list = nullptr;
  EXPECT_EQ(BuildCircuitFileList(list, true, true, false), 0);
  EXPECT_EQ(paths(list), (std::vector<std::wstring>{pathA, pathB, pathC}));

  ASSERT_TRUE(GetCircuitFileList(true));
  OpenedDrawBaseList opened;
  GetOpenedDrawBaseList(opened);
  ASSERT_EQ(opened.GetSize(), 3);
  EXPECT_EQ(opened[1].m_strOpenMode, CString(g_szOpenedForWrite));
  EXPECT_TRUE(ncdbSideFileHeldForWrite(pathC.c_str()));

  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  EXPECT_EQ(savedReceiverTag(), CString(L""));  // not saved yet
  CloseCircuitFiles(true);
  GetOpenedDrawBaseList(opened);
  EXPECT_EQ(opened.GetSize(), 1);
  EXPECT_FALSE(ncdbSideFileHeldForWrite(pathC.c_str()));
  EXPECT_EQ(savedReceiverTag(), CString(L"KVE_PREV"));
}

// A point that names its drawing by file name alone finds it beside the drawing that holds the point, whatever
// the current folder.
TEST_F(CircuitFiles, FileNamesAloneAreFoundBesideTheirDrawing) {
  buildNetwork(true);
  ASSERT_NE(fs::current_path(), dir);
  expectAllThreeFormed();
}

// Folders and files named in Cyrillic, by full path and by file name alone, are found whatever the locale.
class CyrillicCircuitFiles : public CircuitFiles, public ::testing::WithParamInterface<bool> {};

TEST_P(CyrillicCircuitFiles, AreFoundAndFormed) {
  placeIn(dir / "Проект ЭМ", "Схема ГРЩ.dxf", "Щит ЩР1.dxf", "Цех №2.dxf");
  buildNetwork(GetParam());
  expectAllThreeFormed();
}

INSTANTIATE_TEST_SUITE_P(ByPathAndByName, CyrillicCircuitFiles, ::testing::Bool());

TEST(LinkedDrawingPath, IsFullAndTakenBesideItsHolder) {
  NcDbDatabase holder(false, true);
  const fs::path dir = fs::temp_directory_path() / ("kv_linked_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_EQ(holder.saveAs((dir / "scheme.dxf").wstring().c_str()), Nc::eOk);
  const struct {
    const wchar_t* stored;
    std::wstring full;
  } cases[] = {
      {L"", L""},
      {L"boards.dxf", (dir / "boards.dxf").wstring()},
      {L"../boards.dxf", (dir.parent_path() / "boards.dxf").wstring()},
      {L"/srv/plans/boards.dxf", L"/srv/plans/boards.dxf"},
      {L"/srv/plans/./old/../boards.dxf", L"/srv/plans/boards.dxf"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::wstring(LinkedDrawingPath(c.stored, &holder).GetString()), c.full) << c.stored;
  EXPECT_EQ(std::wstring(LinkedDrawingPath(L"boards.dxf", nullptr).GetString()), (fs::current_path() / "boards.dxf").wstring());
  fs::remove_all(dir);
}

// The network drawings a document opened close with its data (at its close or the module's unload): the
// files are released and what the work changed in them is not written.
TEST_F(CircuitFiles, SideDrawingsCloseUnsavedWithTheDocumentData) {
  buildNetwork();
  ASSERT_TRUE(GetCircuitFileList(true));
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  GetCurDocData().CloseSideDrawBases();
  OpenedDrawBaseList opened;
  GetOpenedDrawBaseList(opened);
  EXPECT_EQ(opened.GetSize(), 1);
  EXPECT_FALSE(ncdbSideFileHeldForWrite(pathB.c_str()));
  EXPECT_FALSE(ncdbSideFileHeldForWrite(pathC.c_str()));
  EXPECT_EQ(savedReceiverTag(), CString(L""));
}

TEST_F(CircuitFiles, StoredListIsUsedWhenAsked) {
  buildNetwork();
  SaveCircuitFileList(true, true);
  fs::remove(pathC);
  CircuitFileNode* list = nullptr;
  EXPECT_EQ(BuildCircuitFileList(list, true, true, true), 0);
  EXPECT_EQ(paths(list), (std::vector<std::wstring>{pathA, pathB, pathC}));
}

TEST_F(CircuitFiles, MissingOrForeignFilesAreReportedAndNotOpened) {
  buildNetwork();
  // A point naming a file that is no drawing is read as missing, and nothing is written to it.
  const std::wstring notes = (dir / "notes.txt").wstring();
  { std::ofstream(fs::path(notes)) << "keep"; }
  point(L"PX", notes, L"P1");
  user.Expect(L":answer ok\n:answer yes \"Ошибки при возврате списка файлов, формирующих сеть. Продолжить?\"\n"
              L":answer yes");
  ASSERT_TRUE(GetCircuitFileList(true));
  OpenedDrawBaseList opened;
  GetOpenedDrawBaseList(opened);
  EXPECT_EQ(opened.GetSize(), 3);  // A, B and C; the text file stays out
  CloseCircuitFiles(true);
  std::ifstream in{fs::path(notes)};
  std::string text;
  in >> text;
  EXPECT_EQ(text, "keep");
}

TEST_F(CircuitFiles, FileHeldForWritingIsOfferedForReading) {
  buildNetwork();
  NcDbDatabase* holder = new NcDbDatabase(false, true);
  ASSERT_EQ(ncdbReadSideDatabase(holder, pathB.c_str(), kSideReadWriteOnly), kSideStatusOk);
  user.Expect(L":answer yes");
  ASSERT_TRUE(GetCircuitFileList(true));
  OpenedDrawBaseList opened;
  GetOpenedDrawBaseList(opened);
  ASSERT_EQ(opened.GetSize(), 3);
  EXPECT_EQ(opened[1].m_strOpenMode, CString(g_szOpenedForRead));
  CloseCircuitFiles(true);
  ncdbDeleteSideDatabase(holder);

  // Answering no leaves the document without side drawings.
  holder = new NcDbDatabase(false, true);
  ASSERT_EQ(ncdbReadSideDatabase(holder, pathC.c_str(), kSideReadWriteOnly), kSideStatusOk);
  user.Expect(L":answer no");
  EXPECT_FALSE(GetCircuitFileList(true));
  GetOpenedDrawBaseList(opened);
  EXPECT_LE(opened.GetSize(), 1);
  ncdbDeleteSideDatabase(holder);
}

}  // namespace
