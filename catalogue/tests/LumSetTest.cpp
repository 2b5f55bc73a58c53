// The luminaire recordset over the sample table (NULLs replaced, the photometric file's path) and the folder
// rule of photometric catalogues.
#include <gtest/gtest.h>

#include "catalogue/ElemSet.h"
#include "catalogue/LumSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

class LumSet : public CatalogueTest {};

TEST_F(LumSet, RowsReadWithTheirDefaultsAndTheirFile) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  CLumSet rows(&db);
  ASSERT_EQ(rows.OpenSQL(KVQuery{L"SELECT * FROM \"Светильники\" ORDER BY Seria", {}}), 1);
  // ДПО-40 has no file; ЛПО-2х36 names its IES file.
  EXPECT_EQ(rows.Mark, L"ДПО-40");
  EXPECT_TRUE(rows.CurveFilePath().IsEmpty());
  rows.MoveNext();
  EXPECT_EQ(rows.Mark, L"ЛПО-2х36");
  EXPECT_EQ(rows.LampCount, 2);
  EXPECT_DOUBLE_EQ(rows.LampPower, 36.0);
  EXPECT_NEAR(rows.Snom, 0.08 / 0.95, 1e-12);
  EXPECT_EQ(rows.CurveFilePath(), g_strBasePath + L"\\IES\\Офисные\\ЛПО\\LPO-2x36.ies");
  rows.Close();

  // A row with every number NULL: 2 poles with PE at 230 V, cos 0.92, one lamp, the rest unset.
  db.ExecuteSQL(L"INSERT INTO \"Светильники\" (ClassName, Mark) VALUES ('КИ.СВЕТИЛЬНИК', 'Пустой')");
  ASSERT_EQ(rows.OpenSQL(KVQuery{L"SELECT * FROM \"Светильники\" WHERE Mark=?", {L"Пустой"}}), 1);
  EXPECT_EQ(rows.PolusCount, 2);
  EXPECT_TRUE(rows.ProtPolus);
  EXPECT_DOUBLE_EQ(rows.Unom, 230.0);
  EXPECT_DOUBLE_EQ(rows.CosFi, 0.92);
  EXPECT_EQ(rows.LampCount, 1);
  EXPECT_EQ(rows.LampPower, kCatalogUnset);
  EXPECT_EQ(rows.Pnom, kCatalogUnset);
  EXPECT_EQ(rows.Snom, kCatalogUnset);
  rows.Close();
  db.Close();
}

TEST_F(LumSet, ThePhotometricFolderOfADatabaseTableAndSeries) {
  const struct {
    const wchar_t *database, *table, *series, *folder;
  } cases[] = {{L"IES", L"Офисные", L"ЛПО", L"\\IES\\Офисные\\ЛПО"},
               {L"LDT", L"Офисные", L"", L"\\LDT\\Офисные"},
               {L"Receivers.mdb", L"Светильники", L"ЛПО", L"\\Светильники\\ЛПО"},
               {L"IES", L"", L"", L"\\IES"}};
  for (const auto& c : cases) {
    CString path;
    GetCatalogBasePath(path, c.database, c.table, c.series);
    EXPECT_EQ(path, g_strBasePath + c.folder) << KvToUtf8(c.database);
  }
}

// Names from drawings and rows stay inside "Base": a part that is no plain folder name is refused, and so is a
// curve file that climbs out or names a drive.
TEST_F(LumSet, PathPartsThatLeaveTheBaseFolderAreRefused) {
  const struct {
    const wchar_t* name;
    bool plain;
  } parts[] = {{L"ЛПО", true}, {L"", false}, {L"..", false}, {L".", false}, {L"a\\b", false}, {L"a/b", false},
               {L"C:", false}};
  for (const auto& p : parts) EXPECT_EQ(IsCatalogPathPart(p.name), p.plain) << KvToUtf8(p.name);
  const struct {
    const wchar_t* file;
    const wchar_t* path;  // below Base
  } files[] = {{L"Офисные\\ЛПО\\a.ldt", L"\\LDT\\Офисные\\ЛПО\\a.ldt"},
               {L"Офисные/ЛПО/a.ies", L"\\IES\\Офисные/ЛПО/a.ies"},
               {L"..\\..\\a.ies", nullptr},
               {L"\\a.ies", nullptr},
               {L"D:\\a.ies", nullptr}};
  for (const auto& f : files) {
    CLumSet row;
    row.CurveFile = f.file;
    EXPECT_EQ(row.CurveFilePath(), f.path ? g_strBasePath + f.path : CString()) << KvToUtf8(f.file);
  }
}

}  // namespace
