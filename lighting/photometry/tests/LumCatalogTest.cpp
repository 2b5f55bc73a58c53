// Catalogue luminaires into luminaire records: the curve table's four planes and their flux, the rows of the
// luminaire table with their photometric files or curve names, lamp lists, dimensions, poles and power, each
// fault's message on the command line or in a box, and the lamp catalogue's light sources.
#include <memory>

#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "lighting/photometry/curves/CurvesDataSet.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "shell/Globals.h"

namespace {

// Builds a small catalogue database for each test and checks what the photometric readers make of
// it. SetUp opens the database and seeds one lamp and four curves; a test adds luminaire rows with
// Insert, runs them through Read or calls a reader directly, then compares the filled record and
// the text collected by m_user. The install path and the curve error switches are process globals,
// so SetUp sets them before any reader runs, and TearDown puts the path back. Rows must be
// inserted before the read that selects them by mark.
class LumCatalog : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_oldInstall = g_strInstallPath;
    g_strInstallPath = m_install;
    // These switches outlive a test, so they are set to 1 here whatever value an earlier test left
    // in them.
    ShowCurveErrors = ShowIesVerticalZeroError = ShowIesHorizontalZeroError = ShowLdtZeroPlaneError = 1;
    // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
    // TearDown must cope with a database that did not open.
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &m_db));
    // A lamp with its flux, and four curves of which the last refers to 2000 lm.
    m_db.ExecuteSQL(L"INSERT INTO \"Лампы\" (ClassName, Seria, Mark, Description, GroupName, Presure, Pnom, Unom, "
                    L"LightStream, SocleType, Factory, Standard) VALUES ('КИ.ИСТОЧНИК СВЕТА', 'ЛЛ', 'ЛБ 18', "
                    L"'Лампа люминесцентная 18 Вт', 'Люминесцентные', 'низкое', 18, 220, 1150, 'G13', 'Ламповый "
                    L"завод', 'ГОСТ 6825-91')");
    // The values differ from curve to curve, so a plane filled from the wrong curve shows up. The
    // columns are name, flux, and the intensities Z0 and Z5.
    const wchar_t* curves[] = {L"('К1', 1000, 100, 90)", L"('К2', 1000, 200, 180)", L"('К3', 1000, 300, 270)",
                               L"('К4', 2000, 400, 360)"};
    for (const wchar_t* c : curves)
      m_db.ExecuteSQL(CString(L"INSERT INTO \"Светильники Кривые силы света\" (CurveName, LampStream, Z0, Z5) VALUES ") + c);
  }
  // Undoes SetUp in reverse: the database is closed before the base fixture is torn down.
  void TearDown() override {
    m_db.Close();
    g_strInstallPath = m_oldInstall;
    CatalogueTest::TearDown();
  }
  // A luminaire row of the mark with the given columns.
  void Insert(const wchar_t* mark, const CString& columns, const CString& values) {
    // Columns and values enter the statement as they stand: the caller puts its own apostrophes
    // round text values, leaves numbers bare and keeps both lists in the same order.
    m_db.ExecuteSQL(L"INSERT INTO \"Светильники\" (ClassName, Mark, " + columns + L") VALUES ('КИ.СВЕТИЛЬНИК', '" +
                    mark + L"', " + values + L")");
  }
  // ReadLumRecord over the row of the mark, messages on the command line.
  int Read(const wchar_t* mark, LumDataStruct& data) {
    CLumSet set(&m_db);
    set.m_strTableName = L"Светильники";
    EXPECT_EQ(set.OpenSQL(KVQuery{L"SELECT * FROM \"Светильники\" WHERE Mark=?", {mark}}), 1) << KvToUtf8(mark);
    // A set that did not open gives -1, which matches neither the 1 nor the 0 that the tests
    // expect, so the failure is not taken for a reader's answer.
    const int result = set.IsOpen() ? ReadLumRecord(set, data, false) : -1;
    EXPECT_TRUE(set.IsOpen());
    if (set.IsOpen()) set.Close();
    return result;
  }
  // Returns all the text printed since the test began, not just the part since the last call, so
  // exact comparisons must include earlier messages.
  std::wstring Printed() {
    std::wstring text = m_user.Printed();
    m_printedBefore = text.size();
    return text;
  }

  CDatabaseEx m_db;
  CString m_oldInstall;
  std::size_t m_printedBefore = 0;
};

TEST_F(LumCatalog, FourCurvesFillThePlanesAndTheLastFluxIsTheReference) {
  auto d = std::make_unique<LumDataStruct>();
  d->CurveNameAlongForw = L"К1";
  d->CurveNameReprLeft = L"К2";
  d->CurveNameAlongBakw = L"К3";
  d->CurveNameReprRight = L"К4";
  EXPECT_EQ(GetCurvesFromBase(&m_db, *d, false), 1);
  EXPECT_EQ(d->PlaneCount, 4);
  // The angles run from 0 to 180 in steps of 5, which makes 37 of them; row 0 of MainCurves holds
  // the angles themselves, so index 36 is 36 · 5 = 180.
  EXPECT_EQ(d->GammaCount, 37);
  EXPECT_EQ(d->MainCurves[0][36], 180.0f);
  // PlaneTable is shifted one column against MainCurves, because its column 0 holds the plane's
  // azimuth: the angle at index 36 there stands at 37 here.
  EXPECT_EQ(d->PlaneTable[0][37], 180.0f);
  const float planes[4][2] = {{100, 90}, {200, 180}, {300, 270}, {400, 360}};
  for (int p = 0; p < 4; ++p) {
    // Row 0 is the angle header, so plane p is in row p + 1. For p = 2 the row starts with azimuth
    // 180 and holds the curve К3, named by CurveNameAlongBakw.
    EXPECT_EQ(d->PlaneTable[p + 1][0], 90.0f * p);
    EXPECT_EQ(d->MainCurves[p + 1][0], planes[p][0]);
    EXPECT_EQ(d->MainCurves[p + 1][1], planes[p][1]);
    EXPECT_EQ(d->PlaneTable[p + 1][2], planes[p][1]);
  }
  // The first three curves refer to 1000 lm and К4 to 2000, so 2000 can only come from the fourth.
  EXPECT_EQ(d->ReferenceFlux, 2000.0);
  EXPECT_EQ(Printed(), L"");
}

TEST_F(LumCatalog, AMissingCurveStopsTheLoadWithItsName) {
  auto d = std::make_unique<LumDataStruct>();
  d->CurveNameAlongForw = L"К1";
  // The apostrophe would end a literal if the name were pasted into the query; the message
  // expected below carries the name unchanged.
  d->CurveNameReprLeft = L"Нет'такой";
  d->CurveNameAlongBakw = L"К3";
  d->CurveNameReprRight = L"К4";
  EXPECT_EQ(GetCurvesFromBase(&m_db, *d, false), 0);
  // What was loaded before the missing curve stays in the record, while the third plane keeps its
  // zero although К3 exists. A result of 0 therefore does not mean an untouched record.
  EXPECT_EQ(d->MainCurves[1][0], 100.0f);
  EXPECT_EQ(d->MainCurves[3][0], 0.0f);
  EXPECT_EQ(Printed(), L"\nВ таблице \"Светильники Кривые силы света\" кривая \"Нет'такой\" отсутствует\n");
  // An empty name is missing without a message; the box channel shows the same text.
  d->CurveNameReprLeft.Empty();
  EXPECT_EQ(GetCurvesFromBase(&m_db, *d, false), 0);
  EXPECT_EQ(Printed().size(), m_printedBefore);
  d->CurveNameReprLeft = L"Х";
  // The box's answer is set up before the call that shows it; Verify then checks that the
  // expectation was met.
  m_user.Expect(L":answer ok");
  EXPECT_EQ(GetCurvesFromBase(&m_db, *d, true), 0);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Printed().size(), m_printedBefore);
}

TEST_F(LumCatalog, ACurveTableThatCannotBeReadGivesAMessageAndNoCurves) {
  m_db.ExecuteSQL(L"DROP TABLE \"Светильники Кривые силы света\"");
  auto d = std::make_unique<LumDataStruct>();
  // К1 was seeded, so the failure comes from the dropped table and not from an unknown name.
  d->CurveNameAlongForw = d->CurveNameReprLeft = d->CurveNameAlongBakw = d->CurveNameReprRight = L"К1";
  EXPECT_EQ(GetCurvesFromBase(&m_db, *d, false), 0);
  EXPECT_NE(Printed().find(L"Светильники Кривые силы света"), std::wstring::npos);
}

TEST_F(LumCatalog, RowsWithCurvesOrFilesGiveTheirRecords) {
  // The sample rows: curves "Д" with a lamp flux in the list; an IES file whose lamp is looked up.
  auto d = std::make_unique<LumDataStruct>();
  EXPECT_EQ(Read(L"ДПО-40", *d), 1);
  EXPECT_NEAR(d->MainCurves[1][0], 318.3f, 1e-3);
  EXPECT_NEAR(d->MainCurves[4][2], 313.5f, 1e-3);
  EXPECT_EQ(d->ReferenceFlux, 1000.0);
  ASSERT_EQ(d->LampSetCount, 1);
  EXPECT_EQ(std::wstring(d->LampSets[0].LampType), L"LED 40");
  EXPECT_EQ(d->LampSets[0].FluxPerLamp, 4000.0);
  EXPECT_EQ(d->LampSets[0].LampCount, 1);
  EXPECT_DOUBLE_EQ(d->Power, 0.04);
  EXPECT_DOUBLE_EQ(d->PowerFactor, 0.9);
  EXPECT_EQ(d->Factory, L"Светотехнический завод");
  EXPECT_EQ(d->SizeL1, 595.0);
  // An EULUMDAT file in capitals, an IES file: read, the three copied curve names giving no message.
  Insert(L"Ф-LDT", L"CurveNameAlongForw, LampMarkList, LampCount, Pnom, PolusCnt, ProtPolus",
         L"'Офисные\\ДПО\\DPO-LED-40.LDT', 'ЛБ 18', 2, 0.05, 3, 0");
  // A fresh record for each read keeps values of the previous row from satisfying the checks.
  d = std::make_unique<LumDataStruct>();
  // The file is renamed before the read so that its name matches the row's capitals on a
  // case-sensitive file system too.
  std::filesystem::rename(Base() / "LDT" / "Офисные" / "ДПО" / "DPO-LED-40.ldt",
                          Base() / "LDT" / "Офисные" / "ДПО" / "DPO-LED-40.LDT");
  EXPECT_EQ(Read(L"Ф-LDT", *d), 1);
  EXPECT_GT(d->MainCurves[1][0], 0.0f);
  ASSERT_EQ(d->LampSetCount, 1);
  const LampSetRecord& lamp = d->LampSets[0];
  EXPECT_EQ(std::wstring(lamp.LampType), L"ЛБ 18");
  // The count 2 comes from the luminaire's row, while flux, power, voltage and texts come from the
  // seeded lamp.
  EXPECT_EQ(lamp.LampCount, 2);
  EXPECT_EQ(lamp.FluxPerLamp, 1150.0);
  EXPECT_EQ(lamp.PowerPerLamp, 18.0);
  EXPECT_EQ(lamp.Unom, 220.0);
  EXPECT_EQ(std::wstring(lamp.GroupName), L"Люминесцентные");
  EXPECT_EQ(std::wstring(lamp.Presure), L"низкое");
  EXPECT_EQ(std::wstring(lamp.LampText), L"Лампа люминесцентная 18 Вт");
  EXPECT_EQ(std::wstring(lamp.SocleType), L"G13");
  EXPECT_EQ(std::wstring(lamp.Standard), L"ГОСТ 6825-91");
  // Three poles without a protective one set the first three flags and leave the sixth at 0.
  const unsigned char poles[6] = {1, 1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d->PoleFlags[i], poles[i]) << i;
  d = std::make_unique<LumDataStruct>();
  EXPECT_EQ(Read(L"ЛПО-2х36", *d), 1);  // its lamp is looked up in the lamp catalogue
  EXPECT_EQ(Printed().find(L"Ошибка в таблице"), std::wstring::npos);
}

TEST_F(LumCatalog, MissingFilesAndLampsAreReportedAndTheReadGoesOn) {
  const struct {
    const wchar_t* mark;
    const wchar_t* columns;
    const wchar_t* values;
    // Built at run time because some messages contain the base path, which is known only once the
    // fixture is set up.
    std::wstring printed;
  } cases[] = {
      {L"М-LDT", L"CurveNameAlongForw, LampMarkList", L"'нет.LDT', 'ЛБ 18'",
       L"\nСветотехнический файл " + std::wstring(g_strBasePath.GetString()) +
           L"\\LDT\\нет.LDT, заданный в таблице \"Светильники\", отсутствует\n"
           L"\nОшибка в таблице \"Светильники\".\nДля светильника М-LDT не задан набор КСС и имеются ошибки при "
           L"доступе к IES(LDT)-файлу\n"
           L"\nОшибка в таблице \"Светильники\".\nДля светильника М-LDT не заданы габариты и имеются ошибки при "
           L"доступе к IES(LDT)-файлу\n"
           L"\nОшибка в таблице \"Светильники\". Для светильника М-LDT не задана мощность и имеются ошибки при "
           L"доступе к IES(LDT)-файлу.\nБудет установлено 100Вт\n"},
      {L"М-IES", L"CurveNameAlongForw, LampMarkList, L, B, H, Pnom", L"'нет.ies', 'ЛБ 18', 1, 2, 3, 0.1",
       L"\nОшибка в таблице \"Светильники\".Светотехнический файл нет.ies отсутствует в каталогах\n\n"
       L"\nОшибка в таблице \"Светильники\".\nДля светильника М-IES не задан набор КСС и имеются ошибки при "
       L"доступе к IES(LDT)-файлу\n"},
      // A name that climbs out of Base reads nothing, as a missing file.
      {L"М-out", L"CurveNameAlongForw, L, B, H, Pnom", L"'..\\..\\Base\\LDT\\Офисные\\ДПО\\DPO-LED-40.ldt', 1, 2, 3, 1",
       L"\nСветотехнический файл " + std::wstring(g_strBasePath.GetString()) +
           L"\\LDT\\..\\..\\Base\\LDT\\Офисные\\ДПО\\DPO-LED-40.ldt, заданный в таблице \"Светильники\", отсутствует\n"
           L"\nОшибка в таблице \"Светильники\".\nДля светильника М-out не задан набор КСС и имеются ошибки при "
           L"доступе к IES(LDT)-файлу\n"},
      {L"М-curve", L"CurveNameAlongForw, LampMarkList, L, B, H, Pnom", L"'Нет', 'ЛБ 18:1000', 1, 2, 3, 1",
       L"\nВ таблице \"Светильники Кривые силы света\" кривая \"Нет\" отсутствует\n"},
      {L"М-lamps", L"CurveNameAlongForw, L, B, H, Pnom", L"'Д', 1, 2, 3, 1",
       L"\nОшибка в таблице \"Светильники\". Для светильника М-lamps заданы КСС, но не задан список марок ИС\n"},
      {L"М-lamp", L"CurveNameAlongForw, LampMarkList, L, B, H, Pnom", L"'Д', 'ЛБ 18,НЕТ,ЛБ 18', 1, 2, 3, 1",
       L"\nНевозможно возвратить свойства источника света НЕТ.\nВ таблице источников света он отсутствует\n"},
  };
  for (const auto& c : cases) {
    Insert(c.mark, c.columns, c.values);
    auto d = std::make_unique<LumDataStruct>();
    // The printed text accumulates over the loop, so its length is noted here and only this case's
    // part is compared, including the order of its messages.
    const std::size_t before = m_user.Printed().size();
    EXPECT_EQ(Read(c.mark, *d), 0) << KvToUtf8(c.mark);
    EXPECT_EQ(m_user.Printed().substr(before), c.printed) << KvToUtf8(c.mark);
    if (CString(c.mark) == L"М-LDT") {
      EXPECT_EQ(d->Power, 100.0);
    }
    if (CString(c.mark) == L"М-lamp") {
      // The list is ЛБ 18, НЕТ, ЛБ 18: the first lamp is stored, the unknown one ends the list,
      // and the known third is not added.
      EXPECT_EQ(d->LampSetCount, 1);
    }
  }
}

TEST_F(LumCatalog, LampListsDimensionsAndPoles) {
  // Seven items fill five sets; a flux after the colon is taken, a mark alone is looked up.
  Insert(L"Л7", L"CurveNameAlongForw, LampMarkList, LampCount, L, H, PolusCnt, ProtPolus",
         L"'Д', 'A:1,B:2,C:3,D:4,E:5,F:6,G:7', 3, 600, 80, 1, 1");
  auto d = std::make_unique<LumDataStruct>();
  EXPECT_EQ(Read(L"Л7", *d), 1);
  // The items F and G are dropped without failing the read. None of these marks is in the lamp
  // catalogue, so the given flux makes a lookup unnecessary.
  ASSERT_EQ(d->LampSetCount, 5);
  EXPECT_EQ(std::wstring(d->LampSets[4].LampType), L"E");
  EXPECT_EQ(d->LampSets[4].FluxPerLamp, 5.0);
  EXPECT_EQ(d->LampSets[4].LampCount, 3);
  // L and H with B empty: B = 0.
  EXPECT_EQ(d->SizeL1, 600.0);
  EXPECT_EQ(d->SizeB1, 0.0);
  EXPECT_EQ(d->SizeH1, 80.0);
  // One pole sets the first flag, and ProtPolus = 1 sets the last.
  const unsigned char poles[6] = {1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d->PoleFlags[i], poles[i]) << i;
  Insert(L"Л2", L"CurveNameAlongForw, LampMarkList, PolusCnt, L, B, H, Pnom",
         L"'Д', 'ЛБ 18:3200,ЛБ 18', 2, 1, 2, 3, 1");
  d = std::make_unique<LumDataStruct>();
  EXPECT_EQ(Read(L"Л2", *d), 1);
  ASSERT_EQ(d->LampSetCount, 2);
  // The flux in the list wins over the catalogue's 1150, and the same mark listed twice makes two
  // sets instead of being merged.
  EXPECT_EQ(d->LampSets[0].FluxPerLamp, 3200.0);
  EXPECT_EQ(d->LampSets[1].FluxPerLamp, 1150.0);
  // Two poles set the flag at index 4, not simply the first two as a count would suggest.
  EXPECT_EQ(d->PoleFlags[4], 1);
  // Without curves or a file a mark alone keeps flux 0.
  Insert(L"Л0", L"LampMarkList, Pnom", L"'ЛБ 18', 1");
  d = std::make_unique<LumDataStruct>();
  // The return value is left unchecked here; the test looks at the lamp set and the absence of a
  // message about the lamp.
  Read(L"Л0", *d);
  EXPECT_EQ(d->LampSetCount, 1);
  EXPECT_EQ(d->LampSets[0].FluxPerLamp, 0.0);
  EXPECT_EQ(Printed().find(L"ЛБ 18"), std::wstring::npos);
}

TEST_F(LumCatalog, ALuminaireByItsMarkFromANamedTable) {
  auto d = std::make_unique<LumDataStruct>();
  EXPECT_EQ(GetLumFromBase(&m_db, L"не используется", L"ДПО-40", L"Светильники", *d, false), 1);
  EXPECT_EQ(d->LampSetCount, 1);
  EXPECT_EQ(GetLumFromBase(&m_db, L"", L"Нет'такого", L"Светильники", *d, false), 0);
  EXPECT_EQ(GetLumFromBase(&m_db, L"", L"ДПО-40", L"Нет\"таблицы", *d, false), 0);
  // The exact comparison also shows that the successful first call printed nothing, and that
  // quotes in a mark or table name appear undoubled in the messages.
  EXPECT_EQ(Printed(), L"\nВ базе данных светильник \"Нет'такого\" отсутствует\n"
                       L"\nНевозможно открыть таблицу  \"Нет\"таблицы\"\n");
  m_user.Expect(L":answer ok");
  // The lamp's row is still in its table, so the 0 below shows that the lookup depends on this
  // view.
  m_db.ExecuteSQL(L"DROP VIEW \"БД Источники света\"");
  LampSetRecord lamp;
  EXPECT_EQ(GetLightSourceFromBase(&m_db, L"ЛБ 18", lamp, true), 0);
  EXPECT_TRUE(m_user.Verify());
}

TEST_F(LumCatalog, PhotometricCatalogNames) {
  // The test is on the name's beginning, in all capitals or all small letters: "ies1" passes,
  // mixed-case "Ldt" does not, and names shorter than the prefix fail.
  const struct {
    const wchar_t* name;
    bool photometric;
  } cases[] = {{L"LDT", true},   {L"ldtОфисные", true}, {L"IES", true}, {L"ies1", true},
               {L"Ldt", false},  {L"Светильники", false}, {L"LD", false}, {L"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsPhotometricCatalogName(c.name), c.photometric) << KvToUtf8(c.name);
}

}  // namespace
