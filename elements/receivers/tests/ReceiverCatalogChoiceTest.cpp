// The receiver dialog's "БАЗА": an arbitrary receiver chosen in dialog 196 with its powers shown, its row edits;
// luminaires from the luminaire table and from photometric files, found again at confirmation in their series
// folders without the process's current directory moving.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/ReceiverSelectDialogs.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

namespace fs = std::filesystem;

class ReceiverCatalogChoice : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddCatalogueResources(m_module);
    ModRealInRootDic(L"KV_SCHEME_PREF", 45, 0.5);
    m_cwd = fs::current_path();
  }
  void TearDown() override {
    EXPECT_EQ(fs::current_path(), m_cwd);
    RoomTest::TearDown();
  }
  // The receiver placed at 5,5 with the dialog acts given; its id.
  NcDbObjectId Insert(const std::wstring& acts) {
    m_user.Expect(L":dialog 20000\n" + acts + L"click 1\n:end\n5,5\n");
    NcDbObjectIdArray elems;
    EXPECT_TRUE(InsertReceiverElems(elems, CString(), 1));
    EXPECT_TRUE(m_user.Verify());
    return elems.size() == 1 ? elems.front() : NcDbObjectId();
  }
  static std::unique_ptr<CInsertReceiverDialog> Read(NcDbObjectId id) {
    auto r = std::make_unique<CInsertReceiverDialog>();
    r->ReadElemData(id, id, false);
    return r;
  }
  // The installation's folder as the file system names it.
  fs::path Base() const { return fs::path(KvToUtf8(g_strBasePath.GetString())); }
  fs::path m_cwd;
};

// A three-phase receiver without PE lists the fan only; taking it shows its mark and its powers in W, S from
// P and cos φ; the receiver placed holds the row's data, S in kVA.
TEST_F(ReceiverCatalogChoice, AnArbitraryReceiverTakenFromTheCatalogue) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Электроприемники\"\nchoose 37531 \"КИ.ЭЛЕКТРОПРИЕМНИК\"\nuncheck 40661\n"
      L"click 2061\n:dialog 196\nexpect 2021 0 2 \"ВР-80-75-4\"\nexpect 2021 0 17 \"4\"\nrows 2021 0\nclick 1\n:end\n"
      L"expect 1787 \"ВР-80-75-4\"\nexpect 1050 \"4000.0000000000\"\nexpect 1051 \"0.8400000000\"\n"
      L"expect 1052 \"4761.9047619048\"\nset 1022 \"M9\"\n");
  ASSERT_FALSE(id.isNull());
  const auto r = Read(id);
  EXPECT_EQ(r->Mark, L"ВР-80-75-4");
  EXPECT_EQ(r->Factory, L"Вентиляторный завод");
  EXPECT_NEAR(r->Snom, 4.0 / 0.84, 1e-6);
  EXPECT_NEAR(r->CosFi, 0.84, 1e-9);
}

// A luminaire of the table, single-phase: its P is the row's in W, its lamps and curves come with it and the
// first C0 intensity from the photometric file the row names.
TEST_F(ReceiverCatalogChoice, ALuminaireTakenFromTheLuminaireTable) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Светильники\"\nchoose 37530 \"Receivers.mdb\"\nchoose 37531 \"КИ.СВЕТИЛЬНИК\"\n"
      L"choose 40641 \"L1\"\nclick 2061\n:dialog 323\nexpect 2021 0 1 \"ДПО-40\"\nexpect 2021 1 1 \"ЛПО-2х36\"\n"
      L"rows 2021 1\nclick 1\n:end\nexpect 1787 \"ЛПО-2х36\"\nexpect 1050 \"80.0000000000\"\n"
      L"expect 1051 \"0.9500000000\"\nset 1022 \"EL4\"\n");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(Text(id, L"KVE_WHAT", 303), L"ЛПО-2х36");
  EXPECT_EQ(Int(id, L"KVE_LIGHT_CHAR", 60), 2);
  EXPECT_EQ(Text(id, L"KVE_LIGHT_CHAR", 1), L"Д");
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LIGHT_CHAR", 43), 50.0);  // 300 cd for 2 × 3000 lm
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 303), L"ЛБ 36");
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LTU_LAMPDATA", 40), 36.0);
  EXPECT_NEAR(Read(id)->Snom, 0.08 / 0.95, 1e-9);
}

// A luminaire of the IES catalogue, placed as a luminaire object: the file's name, maker and lamp become its
// data, P is lamps × lamp power; its file name and series folder are kept.
TEST_F(ReceiverCatalogChoice, ALuminaireTakenFromAnIesFileAsALuminaireObject) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Светильники\"\nchoose 37530 \"IES\"\nexpect 37531 \"Светильник\"\n"
      L"expect 37532 \"Офисные\"\ncheck 37537\nclick 2061\n:dialog 323\nexpect 1320 \"Все серии\"\n"
      L"expect 2021 0 8 \"LPO-2x36.ies\"\nrows 2021 0\nclick 1\n:end\nexpect 1787 \"ЛПО-2х36\"\n"
      L"expect 1050 \"72.0000000000\"\nset 1022 \"EL5\"\n");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(NcDbObjectPointer<N_Light>(id, NcDb::kForRead).openStatus(), Nc::eOk);
  EXPECT_EQ(Text(id, L"KVE_WHAT", 9), L"LPO-2x36.ies");
  EXPECT_EQ(Text(id, L"KVE_WHAT", 302), L"ЛПО");
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 303), L"ЛБ 36");
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LTU_LAMPDATA", 50), 3000.0);
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LIGHT_CHAR", 43), 50.0);
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LIGHT_CHAR", 44), 1000.0);
}

}  // namespace
