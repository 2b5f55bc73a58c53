// The receiver dialog's "БАЗА": an arbitrary receiver chosen in dialog 196 with its powers shown, its row edits;
// luminaires from the luminaire table and from photometric files, found again at confirmation in their series
// folders without the process's current directory moving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/ElemSelectDialog.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/ReceiverSelectDialogs.h"
#include "elements/receivers/tests/RoomFixture.h"
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"
#include "platform/win/Path.h"

// The flat dialog's template (its header's control names clash with the room dialog's).
void AddSelectRoomResources(HINSTANCE module);

namespace {

namespace fs = std::filesystem;

class ReceiverCatalogChoice : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddCatalogueResources(m_module);
    AddSelectRoomResources(m_module);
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
  // The acts in dialog 196 opened for a three-phase receiver without PE; the insert is cancelled after it.
  void InDialog196(const std::wstring& acts) {
    m_user.Expect(
        L":dialog 20000\nchoose 37529 \"Электроприемники\"\nchoose 37531 \"Электроприемник общего назначения\"\nuncheck 40661\n"
        L"click 2061\n:dialog 196\n" + acts + L"click 2\n:end\nclick 2\n:end\n");
    NcDbObjectIdArray none;
    EXPECT_FALSE(InsertReceiverElems(none, CString(), 1));
    EXPECT_TRUE(m_user.Verify());
  }
  // The fan's row of a receiver table of the sample catalogue.
  static void ReadFan(const wchar_t* table, CArbitraryReceiverSet& row) {
    CDatabaseEx db;
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
    CArbitraryReceiverSet rows(&db);
    ASSERT_EQ(rows.OpenSQL(KVQuery{CString(L"SELECT * FROM \"") + table + L"\" WHERE Mark=?", {L"ВР-80-75-4"}}), 1);
    static_cast<CSchemeElemSet&>(row) = rows;
    rows.Close();
    db.Close();
  }
  static std::unique_ptr<CInsertReceiverDialog> Read(NcDbObjectId id) {
    auto r = std::make_unique<CInsertReceiverDialog>();
    r->ReadElemData(id, id, false);
    return r;
  }
  // DPO-2.ldt in the LDT series folder "ДПО": a luminaire of two lamp sets, LED A (1 × 30 W, 3000 lm) and
  // LED B (2 × 25 W, 2500 lm).
  static void WriteTwoLampLdt() {
    std::string text = "Завод\n1\n1\n1\n0\n3\n45\nотчёт\nДПО-2\nДвухрежимный\nf.ldt\n2026\n600\n600\n40\n580\n580\n"
                       "0\n0\n0\n0\n100\n90\n1\n0\n2\n1\n2\nLED A\nLED B\n3000\n5000\n4000\n4000\n80\n80\n30\n50\n";
    for (int i = 0; i < 10; ++i) text += "0.5\n";
    text += "0\n0\n45\n90\n300\n200\n10\n";
    std::ofstream(Base() / "LDT" / "Офисные" / "ДПО" / "DPO-2.ldt", std::ios::binary) << text;
  }
  // The installation's folder as the file system names it.
  static fs::path Base() {
    std::string native;
    DWORD error = 0;
    EXPECT_TRUE(kv::win::NativePath(g_strBasePath, native, error));
    return fs::path(native);
  }
  fs::path m_cwd;
};

// A three-phase receiver without PE lists the fan only; taking it shows its mark and its powers in W, S from
// P and cos φ; the receiver placed holds the row's data, S in kVA.
TEST_F(ReceiverCatalogChoice, AnArbitraryReceiverTakenFromTheCatalogue) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Электроприемники\"\nchoose 37531 \"Электроприемник общего назначения\"\nuncheck 40661\n"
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

// A luminaire of the table, single-phase, the receiver without a series (so every series is listed): its P is the row's in W, its lamps and curves come with it and the
// first C0 intensity from the photometric file the row names; its lamp's description, catalogue number and
// maker from the lamp table.
TEST_F(ReceiverCatalogChoice, ALuminaireTakenFromTheLuminaireTable) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Устройство осветительное\"\nchoose 37530 \"Receivers.mdb\"\nchoose 37531 \"Светильник общего освещения\"\n"
      L"choose 40641 \"L1\"\nclick 2061\n:dialog 323\nexpect 2021 0 1 \"ДПО-40\"\nexpect 2021 1 1 \"ЛПО-2х36\"\n"
      // The lamp sets of the row's lamp list follow the row selected.
      L"expect 911 0 0 \"LED 40\"\nrows 2021 1\nexpect 911 0 0 \"ЛБ 36\"\n"
      L"expect 977 0 1 \"50\"\nexpect 2021 1 13 \"1230\"\n"
      L"click 1\n:end\nexpect 1787 \"ЛПО-2х36\"\nexpect 1050 \"80.0000000000\"\n"
      L"expect 1051 \"0.9500000000\"\nset 1022 \"EL4\"\n");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(Text(id, L"KVE_WHAT", 303), L"ЛПО-2х36");
  EXPECT_EQ(Int(id, L"KVE_LIGHT_CHAR", 60), 2);
  EXPECT_EQ(Text(id, L"KVE_LIGHT_CHAR", 1), L"Офисные\\ЛПО\\LPO-2x36.ies");  // the row names its file
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LIGHT_CHAR", 43), 50.0);  // 300 cd for 2 × 3000 lm
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 303), L"ЛБ 36");
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 309), L"люминесцентная трубчатая");  // the lamp table's
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 304), L"ЛБ36");                      // its catalogue number
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 301), L"Ламповый завод");            // and maker
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LTU_LAMPDATA", 40), 36.0);
  EXPECT_NEAR(Read(id)->Snom, 0.08 / 0.95, 1e-9);
}

// The length typed into the chosen row is the luminaire's, and stays so through the catalogue refresh of the
// confirmation, while the catalogue keeps its own; an emptied cell leaves the receiver none, which the refresh
// then gives from the row. The other sizes are the row's.
TEST_F(ReceiverCatalogChoice, TheLengthTypedIntoTheChosenRowIsKept) {
  const auto catalogueRow = [](CLumSet& row) {
    CDatabaseEx db;
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
    CLumSet rows(&db);
    ASSERT_EQ(rows.OpenSQL(KVQuery{L"SELECT * FROM \"Светильники\" WHERE Mark=?", {L"ЛПО-2х36"}}), 1);
    row.SizeL1 = rows.SizeL1;
    row.SizeB1 = rows.SizeB1;
    rows.Close();
    db.Close();
  };
  CLumSet before;
  catalogueRow(before);
  EXPECT_DOUBLE_EQ(before.SizeL1, 1230.0);
  const struct {
    const wchar_t *typed, *designation;
    double kept;
  } cases[] = {{L"1200", L"EL11", 1200.0}, {L"", L"EL12", 1230.0}};
  for (const auto& c : cases) {
    const NcDbObjectId id = Insert(
        L"choose 37529 \"Устройство осветительное\"\nchoose 37530 \"Receivers.mdb\"\nchoose 37531 \"Светильник общего освещения\"\n"
        L"choose 40641 \"L1\"\nclick 2061\n:dialog 323\nrows 2021 1\ncell 2021 1 13 \"" + std::wstring(c.typed) +
        L"\"\nclick 1\n:end\nset 1022 \"" + c.designation + L"\"\n");
    ASSERT_FALSE(id.isNull());
    EXPECT_DOUBLE_EQ(Real(id, L"KVE_CONSTRUCTION", 39), c.kept) << KvToUtf8(c.designation);
    EXPECT_DOUBLE_EQ(Real(id, L"KVE_CONSTRUCTION", 41), before.SizeB1) << KvToUtf8(c.designation);
  }
  CLumSet after;
  catalogueRow(after);
  EXPECT_DOUBLE_EQ(after.SizeL1, 1230.0);
}

// OK refuses a luminaire whose photometric file cannot be read, and with no row selected: the dialog stays
// open, and Cancel then leaves the receiver as it was.
TEST_F(ReceiverCatalogChoice, Dialog323RefusesAnUnreadLuminaireAndNoRow) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  db.ExecuteSQL(L"UPDATE \"Светильники\" SET CurveNameAlongForw = 'Офисные\\ЛПО\\нет.ies' WHERE Mark = 'ЛПО-2х36'");
  db.Close();
  m_user.Expect(
      L":dialog 20000\nchoose 37529 \"Устройство осветительное\"\nchoose 37530 \"Receivers.mdb\"\nchoose 37531 \"Светильник общего освещения\"\n"
      L"choose 40641 \"L1\"\nexpect 1787 \"\"\nclick 2061\n:dialog 323\nrows 2021 1\nclick 1\n:answer ok\n"
      L":answer ok \"Для светильника ЛПО-2х36 не задан набор КСС и имеются ошибки при доступе к IES(LDT)-файлу\"\n"
      L"rows 2021\nclick 1\n:answer ok \"Не выбран элемент списка\"\nclick 2\n:end\nexpect 1787 \"\"\nclick 2\n:end\n");
  NcDbObjectIdArray none;
  EXPECT_FALSE(InsertReceiverElems(none, CString(), 1));
  EXPECT_TRUE(m_user.Verify());
}

// A luminaire of a photometric file is found again at confirmation and placed with the file and the lamp set
// chosen: the second set of a two-set EULUMDAT file, not the file's first; and a maker's IES file of absolute
// photometry (its lumens per lamp -1), whose lamp flux comes from its intensities, so that the refresh reads
// the file whole as the choice did.
TEST_F(ReceiverCatalogChoice, ALuminaireOfAFileIsPlacedWithTheLampSetChosen) {
  WriteTwoLampLdt();
  const struct {
    const wchar_t *base, *series, *file;
    int row, lampRow;
    const wchar_t *designation, *mark, *lamp;
    double power, flux;
  } cases[] = {
      {L"LDT", L"ДПО", L"DPO-2.ldt", 0, 1, L"EL15", L"ДПО-2", L"LED B", 25.0, 2500.0},
      {L"IES", L"Образцы", L"7.IES", 1, 0, L"EL13", L"DLED6R8Y",
       L"TWENTY-FOUR WHITE LIGHT EMITTING DIODES (LEDS), VERTICAL BASE-UP POSITION.", 0.36, 22.1395},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.file));
    const std::wstring row = std::to_wstring(c.row);
    const NcDbObjectId id = Insert(
        L"choose 37529 \"Устройство осветительное\"\nchoose 37530 \"" + std::wstring(c.base) + L"\"\nchoose 37533 \"" + c.series +
        L"\"\nclick 2061\n:dialog 323\nexpect 2021 " + row + L" 0 \"" + c.file + L"\"\nrows 2021 " + row +
        L"\nrows 911 " + std::to_wstring(c.lampRow) + L"\nclick 1\n:end\nset 1022 \"" + c.designation + L"\"\n");
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(Text(id, L"KVE_WHAT", 9), c.file);
    EXPECT_EQ(Text(id, L"KVE_WHAT", 303), c.mark);
    EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 303), c.lamp);
    EXPECT_NEAR(Real(id, L"KVE_LTU_LAMPDATA", 40), c.power, 1e-6);
    EXPECT_NEAR(Real(id, L"KVE_LTU_LAMPDATA", 50), c.flux, 1e-3);
  }
}

// A EULUMDAT luminaire: the panel shows its symmetry (to the C0-C180 plane) and C270 mirrors C90; OK with no
// lamp set selected is refused with its message, and the set then selected is the receiver's lamp.
TEST_F(ReceiverCatalogChoice, ALuminaireOfAnLdtFileWithItsLampSetChosen) {
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Устройство осветительное\"\nchoose 37530 \"LDT\"\nchoose 37533 \"ДПО\"\nclick 2061\n:dialog 323\n"
      L"expect 2021 0 0 \"DPO-LED-40.ldt\"\nexpect 1022 \"2\"\nexpect 1020 \" 0 90 180 270\"\n"
      L"expect 977 4 0 \"90\"\nexpect 977 4 1 \"10\"\nexpect 977 4 2 \"8\"\nexpect 977 4 3 \"6\"\n"
      L"expect 977 4 4 \"8\"\nexpect 1023 \"960\"\nexpect 1025 \"906\"\nexpect 1026 \"933\"\n"
      L"rows 911\nclick 1\n:answer ok \"Не выбрана марка лампы\"\nrows 911 0\nclick 1\n:end\n"
      L"set 1022 \"EL7\"\n");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(Text(id, L"KVE_WHAT", 9), L"DPO-LED-40.ldt");
  EXPECT_EQ(Text(id, L"KVE_WHAT", 303), L"ДПО-40");
  EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 303), L"LED 40");
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LTU_LAMPDATA", 50), 4000.0);
  EXPECT_DOUBLE_EQ(Real(id, L"KVE_LIGHT_CHAR", 43), 320.0);
}

// A luminaire of the IES catalogue, placed as a luminaire object: the file's name, maker and lamp become its
// data, P is lamps × lamp power; its file name and series folder are kept.
TEST_F(ReceiverCatalogChoice, ALuminaireTakenFromAnIesFileAsALuminaireObject) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Устройство осветительное\"\nchoose 37530 \"IES\"\nexpect 37531 \"Светильник\"\n"
      L"expect 37532 \"Офисные\"\ncheck 37537\nchoose 37533 \"ЛПО\"\nclick 2061\n:dialog 323\n"
      L"expect 2021 0 0 \"LPO-2x36.ies\"\nexpect 2021 0 3 \"ЛБ 36\"\nexpect 2021 0 4 \"72\"\n"
      L"expect 2021 0 8 \"Светотехнический завод\"\n"
      // The check panel: type C, 3 planes of 5 gamma angles, candelas per 1000 lm of the 2 × 3000 lm lamps.
      L"expect 978 \"IESNA:LM-63-2002\"\nexpect 1014 \"1\"\nexpect 1017 \"1\"\nexpect 1018 \"3\"\n"
      L"expect 1019 \"5\"\nexpect 1020 \" 0 45 90\"\nexpect 1021 \" 0 22.5 45 67.5 90\"\n"
      L"expect 977 1 0 \"22.5\"\nexpect 977 1 1 \"46.67\"\nexpect 977 1 2 \"43.33\"\nexpect 977 4 4 \"1.67\"\n"
      L"expect 1023 \"156.67\"\nexpect 1024 \"138.33\"\n"
      L"expect 911 0 0 \"ЛБ 36\"\nexpect 911 0 2 \"3000\"\nexpect 911 0 3 \"2\"\nexpect 1252 \"2\"\n"
      L"rows 2021 0\nclick 1\n:end\nexpect 1787 \"ЛПО-2х36\"\n"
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

// The IES luminaire's file moved to another series folder, and a second copy with another lamp flux put after
// it: the receiver's own series folder alone no longer has it; with the series taken from the catalogue every
// series folder is searched and the last one with the file gives the data and the series.
TEST_F(ReceiverCatalogChoice, TheRefreshFindsAPhotometricFileInAnotherSeriesFolder) {
  const NcDbObjectId id = Insert(
      L"choose 37529 \"Устройство осветительное\"\nchoose 37530 \"IES\"\nchoose 37533 \"ЛПО\"\nclick 2061\n:dialog 323\n"
      L"rows 2021 0\nclick 1\n:end\n"
      L"set 1022 \"EL6\"\n");
  ASSERT_FALSE(id.isNull());
  const fs::path series = Base() / "IES" / "Офисные";
  fs::rename(series / "ЛПО", series / "ЛПО-А");
  fs::create_directories(series / "ЛПО-Н");
  std::string text;
  {
    std::ifstream in(series / "ЛПО-А" / "LPO-2x36.ies", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  text.replace(text.find("2 3000 1.0"), 10, "2 3300 1.0");
  std::ofstream(series / "ЛПО-Н" / "LPO-2x36.ies", std::ios::binary) << text;

  const struct {
    int seriesState;
    int found;
    const wchar_t* series;
    double flux;
  } cases[] = {{0, 0, L"ЛПО", 3000.0}, {2, 1, L"ЛПО-Н", 3300.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seriesState);
    CInsertReceiverDialog dlg;
    dlg.ReadElemData(id, id, false);
    dlg.m_bEdit = 1;
    dlg.m_ChangeStates.m_nState[kChangeMark] = 0;
    dlg.m_ChangeStates.m_nState[kChangeSeria] = c.seriesState;
    EXPECT_EQ(dlg.RefreshCatalogData(id, id, true), c.found);
    EXPECT_EQ(dlg.Seria, c.series);
    EXPECT_DOUBLE_EQ(dlg.m_Lamp.LightStream, c.flux);
    EXPECT_EQ(dlg.Mark, L"ЛПО-2х36");
  }
  // A database name of a drawing that is no plain folder name is not followed, even where it would lead to the
  // file.
  CInsertReceiverDialog path;
  path.ReadElemData(id, id, false);
  path.m_sDatabase = L"IES\\Офисные";
  path.m_sTable.Empty();
  path.Seria = L"ЛПО-А";
  EXPECT_EQ(path.RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false), 0);
  path.m_sDatabase = L"IES";
  path.m_sTable = L"Офисные";
  EXPECT_EQ(path.RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false), 1);
}

// Row edits in dialog 196: an emptied "Cos" cell is stored as 0.92 and an emptied "Pном" as unset; without a
// selected row "Изменить" says so and stores nothing.
TEST_F(ReceiverCatalogChoice, EditingARowOfDialog196StoresTheEmptiedNumbersAsTheirDefaults) {
  InDialog196(L"rows 2021\nclick 1813\n:answer ok \"Не выбран элемент списка\"\n"
              L"rows 2021 0\ncell 2021 0 18 \"\"\ncell 2021 0 17 \"\"\nclick 1813\n:answer ok\n");
  CArbitraryReceiverSet fan;
  ReadFan(L"Электроприемники", fan);
  EXPECT_DOUBLE_EQ(fan.CosFi, 0.92);
  EXPECT_DOUBLE_EQ(fan.Pnom, kCatalogUnset);
  EXPECT_DOUBLE_EQ(fan.Inom, 8.1);
}

// A number cell that is no quantity of its column ("220,5" as a voltage, a cos φ of 1.5, -3 poles) is refused
// with the column named, and the row's record stays as it was until the cells hold numbers.
TEST_F(ReceiverCatalogChoice, EditingARowOfDialog196RefusesCellsThatAreNoQuantity) {
  CArbitraryReceiverSet before;
  ReadFan(L"Электроприемники", before);
  InDialog196(L"rows 2021 0\ncell 2021 0 16 \"220,5\"\nclick 1813\n"
              L":answer ok \"Столбец <Uном>: Введите число больше 0 и не больше 1000000000.\"\n"
              L"cell 2021 0 16 \"380\"\ncell 2021 0 18 \"1.5\"\nclick 1813\n"
              L":answer ok \"Столбец <Cos>: Введите число от 0 до 1.\"\n"
              L"cell 2021 0 18 \"0.8\"\ncell 2021 0 14 \"-3\"\nclick 1814\n"
              L":answer ok \"Столбец <Полюса>: Введите целое число от 1 до 32767.\"\n");
  CArbitraryReceiverSet fan;
  ReadFan(L"Электроприемники", fan);
  EXPECT_DOUBLE_EQ(fan.Unom, before.Unom);
  EXPECT_DOUBLE_EQ(fan.CosFi, before.CosFi);
  EXPECT_EQ(fan.PolusCount, before.PolusCount);
}

// "Добавить" stores the selected row with its edited cells in the class's table of editable base data; the
// catalogue table itself is left as it was.
TEST_F(ReceiverCatalogChoice, AddingARowOfDialog196WritesTheEditableTable) {
  InDialog196(L"rows 2021 0\ncell 2021 0 17 \"5.5\"\nclick 1814\n:answer ok\n");
  CArbitraryReceiverSet added, fan;
  ReadFan(L"РБД для КИ.ЭЛЕКТРОПРИЕМНИК", added);
  EXPECT_DOUBLE_EQ(added.Pnom, 5.5);
  EXPECT_EQ(added.PolusCount, 3);
  ReadFan(L"Электроприемники", fan);
  EXPECT_DOUBLE_EQ(fan.Pnom, 4.0);
}

// A receiver whose photometric folder is gone: dialog 323 says so and ends without a choice.
TEST_F(ReceiverCatalogChoice, Dialog323EndsWhenThePhotometricFolderIsMissing) {
  CInsertReceiverDialog r;
  r.m_sInterfaceCode = L"КИ.СВЕТИЛЬНИК.IES";
  r.ClassName = L"Светильник";
  r.m_sDatabase = L"IES";
  r.m_sTable = L"Складские";
  CLumSelectDialog lums;
  lums.m_pReceiver = &r;
  CString folder;
  GetCatalogBasePath(folder, L"IES", L"Складские", CString());
  m_user.Expect(L":answer ok \"Каталог " + std::wstring(folder.GetString()) + L" отсутствует в составе баз данных\"\n");
  EXPECT_EQ(lums.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
}

// An EULUMDAT file of two lamp sets: its row lists both lamp types, the receiver's own lamp is the set
// preselected, and OK takes that set.
TEST_F(ReceiverCatalogChoice, Dialog323PreselectsTheReceiversLampSet) {
  WriteTwoLampLdt();
  CInsertReceiverDialog r;
  r.m_sInterfaceCode = L"КИ.СВЕТИЛЬНИК.LDT";
  r.ClassName = L"Светильник";
  r.m_sDatabase = L"LDT";
  r.m_sTable = L"Офисные";
  r.Seria = L"ДПО";
  r.m_sIdentity9 = L"DPO-2.ldt";
  r.m_Lamp.Mark = L"LED B";
  CLumSelectDialog lums;
  lums.m_pReceiver = &r;
  m_user.Expect(L":dialog 323\nexpect 2021 0 0 \"DPO-2.ldt\"\nexpect 2021 0 3 \"LED A,LED B\"\nexpect 2021 1 0 \"DPO-LED-40.ldt\"\n"
                L"expect 911 1 1 \"25\"\nexpect 911 1 2 \"2500\"\nexpect 1252 \"1\"\nclick 1\n:end\n");
  EXPECT_EQ(lums.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(r.m_Lamp.Mark, L"LED B");
  EXPECT_EQ(r.LampCount, 2);
  EXPECT_DOUBLE_EQ(r.LampPower, 25.0);
  EXPECT_DOUBLE_EQ(r.Pnom, 50.0);  // the luminaire's: the last set's wattage
  EXPECT_EQ(r.Mark, L"ДПО-2");
}

// Row edits in dialog 323: the edited lamp list and power of a luminaire are added to the class's editable
// table and written over its own row; a deleted row leaves the list.
TEST_F(ReceiverCatalogChoice, EditingTheRowsOfDialog323) {
  m_user.Expect(
      L":dialog 20000\nchoose 37529 \"Устройство осветительное\"\nchoose 37530 \"Receivers.mdb\"\n"
      L"choose 37531 \"Светильник общего освещения\"\nchoose 40641 \"L1\"\nclick 2061\n:dialog 323\n"
      L"rows 2021 1\ncell 2021 1 6 \"ЛБ 36,ЛД 36\"\ncell 2021 1 11 \"0.09\"\nclick 1814\n:answer ok\n"
      L"click 1813\n:answer ok\nrows 2021 0\nclick 1815\n:answer ok \"Удалена строка из таблицы Светильники\"\n"
      L"expect 2021 0 1 \"ЛПО-2х36\"\nclick 2\n:end\nclick 2\n:end\n");
  NcDbObjectIdArray none;
  EXPECT_FALSE(InsertReceiverElems(none, CString(), 1));
  EXPECT_TRUE(m_user.Verify());
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  for (const wchar_t* table : {L"РБД для КИ.СВЕТИЛЬНИК", L"Светильники"}) {
    SCOPED_TRACE(table);
    CLumSet rows(&db);
    ASSERT_EQ(rows.OpenSQL(KVQuery{CString(L"SELECT * FROM \"") + table + L"\" WHERE Mark=?", {L"ЛПО-2х36"}}), 1);
    EXPECT_EQ(rows.LampMarkList, L"ЛБ 36,ЛД 36");
    EXPECT_DOUBLE_EQ(rows.Pnom, 0.09);
    EXPECT_EQ(rows.CurveNameAlongForw, L"Офисные\\ЛПО\\LPO-2x36.ies");
    rows.Close();
  }
  CLumSet deleted(&db);
  EXPECT_NE(deleted.OpenSQL(KVQuery{L"SELECT * FROM \"Светильники\" WHERE Mark=?", {L"ДПО-40"}}), 1);
  db.Close();
}

// An S typed with a decimal comma is refused with the framework's message, and the dialog stays open.
TEST_F(ReceiverCatalogChoice, ARefusedSKeepsTheDialogOpen) {
  CInsertReceiverDialog dlg;
  m_user.Expect(L":dialog 20000\nchoose 37529 \"Электроприемники\"\nchoose 37532 \"Без доступа к базе\"\n"
                L"set 1787 \"ЭП-1\"\nset 1022 \"M1\"\nuncheck 1864\ncheck 1863\nset 1052 \"1,5\"\nclick 1\n"
                L":answer ok \"В окне <Sном> использована запятая в качестве разделительного знака\"\n"
                L"expect 1052 \"1,5\"\nclick 2\n:end\n");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
}

// A lamp chosen in dialog 196 (the rows of the receiver's poles by series) becomes the receiver's lamp and its P (the drawing's W here); a flat takes the
// specific power per flat in W and its cos φ, and the area it carries comes back for the next choice.
TEST_F(ReceiverCatalogChoice, ALampAndAFlatTakenFromTheirTables) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  CInsertReceiverDialog lamp;
  lamp.m_sKind = L"Источники света";
  lamp.m_sDatabase = L"Receivers.mdb";
  lamp.ClassName = L"КИ.ИСТОЧНИК СВЕТА";
  m_user.Expect(L":dialog 20000\nchoose 37529 \"Источники света\"\nchoose 40641 \"L1\"\nclick 2061\n:dialog 196\n"
                L"expect 2021 0 2 \"ЛБ 36\"\nexpect 2021 0 0 \"КИ.ИСТОЧНИК СВЕТА\"\nrows 2021 1\nclick 1\n:end\nexpect 1787 \"Б 230-100\"\n"
                L"expect 1050 \"100.0000000000\"\nclick 2\n:end\n");
  EXPECT_EQ(lamp.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(lamp.m_Lamp.Mark, L"Б 230-100");
  EXPECT_DOUBLE_EQ(lamp.m_Lamp.LightStream, 1340.0);

  CInsertReceiverDialog flat;
  flat.m_dFlatValue = 85.0;
  m_user.Expect(L":dialog 20000\nchoose 37529 \"Квартиры\"\nclick 2061\n:dialog 2077\nexpect 1341 \"85\"\n"
                L"rows 1340 4\nclick 1\n:end\nexpect 1050 \"10000.0000000000\"\nexpect 1051 \"0.9800000000\"\n"
                L"click 2061\n:dialog 2077\nexpect 1341 \"85\"\nclick 2\n:end\nclick 2\n:end\n");
  EXPECT_EQ(flat.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(flat.m_dFlatValue, 85.0);
}

}  // namespace
