// The luminaire recordset over the sample table (80 columns, the NULL and derivation rules after a read), the
// photometric file a forward curve name names, and the folder rule of photometric catalogues.
#include <gtest/gtest.h>

#include "catalogue/ElemSet.h"
#include "catalogue/LumSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

class LumSet : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &m_db));
  }
  void TearDown() override {
    if (m_rows.IsOpen()) m_rows.Close();
    m_db.Close();
    CatalogueTest::TearDown();
  }
  // Reads the row of the mark.
  void Read(const wchar_t* mark) {
    if (m_rows.IsOpen()) m_rows.Close();
    ASSERT_EQ(m_rows.OpenSQL(KVQuery{L"SELECT * FROM \"Светильники\" WHERE Mark=?", {mark}}), 1) << KvToUtf8(mark);
  }
  void Insert(const CString& columns, const CString& values) {
    m_db.ExecuteSQL(L"INSERT INTO \"Светильники\" (ClassName, Mark, " + columns + L") VALUES ('КИ.СВЕТИЛЬНИК', " +
                    values + L")");
  }

  CDatabaseEx m_db;
  CLumSet m_rows{&m_db};
};

TEST_F(LumSet, SampleRowsReadByPositionWithTheirFile) {
  Read(L"ЛПО-2х36");
  EXPECT_EQ(m_rows.LampType, L"ЛБ 36");
  EXPECT_EQ(m_rows.Seria, L"ЛПО");
  EXPECT_EQ(m_rows.LampCount, 2);
  EXPECT_DOUBLE_EQ(m_rows.LampPower, 36.0);
  EXPECT_EQ(m_rows.ClimaExecution, L"УХЛ4");
  EXPECT_EQ(m_rows.ReflDescription, L"зеркальный");
  EXPECT_DOUBLE_EQ(m_rows.KPD, 65.0);
  EXPECT_DOUBLE_EQ(m_rows.SizeL1, 1230.0);
  EXPECT_EQ(m_rows.ProtRate, L"IP20");
  EXPECT_EQ(m_rows.Standard, L"ГОСТ Р МЭК 60598-1-2011");
  EXPECT_EQ(m_rows.BaseCondImageFile, L"EL1");
  EXPECT_NEAR(m_rows.Snom, 0.08 / 0.95, 1e-12);
  // A file name in the forward curve gives all four names and its path below Base\IES.
  EXPECT_EQ(m_rows.CurveNameReprRight, m_rows.CurveNameAlongForw);
  EXPECT_EQ(PhotometricFilePath(m_rows.CurveNameAlongForw), g_strBasePath + L"\\IES\\Офисные\\ЛПО\\LPO-2x36.ies");
  Read(L"ДПО-40");
  EXPECT_EQ(m_rows.CurveNameAlongForw, L"Д");
  EXPECT_TRUE(PhotometricFilePath(m_rows.CurveNameAlongForw).IsEmpty());
}

TEST_F(LumSet, NullsAndDerivedValuesAfterARead) {
  const struct {
    const wchar_t* mark;
    const wchar_t* columns;
    const wchar_t* values;
    double unom, pnom, cos, snom;
    int lamps, poles;
  } cases[] = {
      // Every number NULL: 230 V, cos 0.92, one lamp, 2 poles, no power.
      {L"N1", L"LampType", L"'N1', NULL", 230.0, kCatalogUnset, 0.92, kCatalogUnset, 1, 2},
      {L"N2", L"Unom, Pnom, CosFi, LampCount, PolusCnt", L"'N2', 220, 36, NULL, 3, 3", 220.0, 36.0, 0.92, 36.0 / 0.92,
       3, 3},
      {L"N3", L"Pnom, CosFi", L"'N3', 0, 0.9", 230.0, 0.0, 0.9, 0.0, 1, 2},
      // A power factor of 0 leaves the apparent power unset instead of dividing by it.
      {L"N4", L"Pnom, CosFi", L"'N4', 40, 0", 230.0, 40.0, 0.0, kCatalogUnset, 1, 2},
  };
  for (const auto& c : cases) {
    Insert(c.columns, c.values);
    Read(c.mark);
    EXPECT_DOUBLE_EQ(m_rows.Unom, c.unom) << KvToUtf8(c.mark);
    EXPECT_DOUBLE_EQ(m_rows.VarUnom, c.unom) << KvToUtf8(c.mark);
    EXPECT_DOUBLE_EQ(m_rows.ConstUnom, c.unom) << KvToUtf8(c.mark);
    EXPECT_DOUBLE_EQ(m_rows.Pnom, c.pnom) << KvToUtf8(c.mark);
    EXPECT_DOUBLE_EQ(m_rows.CosFi, c.cos) << KvToUtf8(c.mark);
    EXPECT_DOUBLE_EQ(m_rows.Snom, c.snom) << KvToUtf8(c.mark);
    EXPECT_EQ(m_rows.LampCount, c.lamps) << KvToUtf8(c.mark);
    EXPECT_EQ(m_rows.PolusCount, c.poles) << KvToUtf8(c.mark);
  }
  // The doubles of the luminaire data and the dimensions read unset.
  Read(L"N1");
  for (double v : {m_rows.LampPower, m_rows.PRALoss, m_rows.KPD, m_rows.ProtDegree, m_rows.SizeL1, m_rows.SizeB1,
                   m_rows.SizeH1, m_rows.OptAxisAlong, m_rows.OptAxisRepr, m_rows.CLumDopBaseData::Weight, m_rows.SuspenHMax,
                   m_rows.SuspenHMin})
    EXPECT_EQ(v, kCatalogUnset);
}

TEST_F(LumSet, EmptyCurveNamesTakeTheForwardOne) {
  Insert(L"CurveNameAlongForw", L"'C1', 'К'");
  Insert(L"CurveNameAlongBakw", L"'C2', 'Н'");
  Insert(L"CurveNameAlongForw, CurveNameReprLeft", L"'C3', 'К', 'Л'");
  const struct {
    const wchar_t *mark, *forw, *bakw, *left, *right;
  } cases[] = {{L"C1", L"К", L"К", L"К", L"К"}, {L"C2", L"", L"Н", L"", L""}, {L"C3", L"К", L"К", L"Л", L"К"}};
  for (const auto& c : cases) {
    Read(c.mark);
    EXPECT_EQ(m_rows.CurveNameAlongForw, c.forw) << KvToUtf8(c.mark);
    EXPECT_EQ(m_rows.CurveNameAlongBakw, c.bakw) << KvToUtf8(c.mark);
    EXPECT_EQ(m_rows.CurveNameReprLeft, c.left) << KvToUtf8(c.mark);
    EXPECT_EQ(m_rows.CurveNameReprRight, c.right) << KvToUtf8(c.mark);
  }
}

TEST_F(LumSet, ACopyTakesTheCatalogueAndLuminaireParts) {
  Read(L"ЛПО-2х36");
  CLumSet copy;
  copy = m_rows;
  EXPECT_EQ(copy.Mark, L"ЛПО-2х36");
  EXPECT_EQ(copy.ReflDescription, L"зеркальный");
  EXPECT_EQ(copy.CurveNameAlongForw, m_rows.CurveNameAlongForw);
  EXPECT_DOUBLE_EQ(copy.Pnom, 0.08);
  EXPECT_FALSE(copy.IsOpen());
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
// file name that climbs out or names a drive.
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
               {L"Офисные/ЛПО/a.IES", L"\\IES\\Офисные/ЛПО/a.IES"},
               {L"a.LDT", L"\\LDT\\a.LDT"},
               {L"a.Ldt", nullptr},
               {L"Д", nullptr},
               {L"..\\..\\a.ies", nullptr},
               {L"\\a.ies", nullptr},
               {L"D:\\a.ies", nullptr}};
  for (const auto& f : files)
    EXPECT_EQ(PhotometricFilePath(f.file), f.path ? g_strBasePath + f.path : CString()) << KvToUtf8(f.file);
}

}  // namespace
