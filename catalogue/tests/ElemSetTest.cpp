// Element classes, list texts and the opening of a kind's database.
#include "catalogue/ElemClassSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/FolderSearch.h"
#include "catalogue/tests/CatalogueFixture.h"

#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

std::vector<double> Doubles(const CString& text, wchar_t separator = L',') {
  CArray<double, double> values;
  CElemSet::ParseDoubleList(text, values, separator);
  return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
}

std::vector<CString> Strings(const CString& text) {
  CStringArray items;
  CElemSet::ParseStringList(text, items, L',');
  std::vector<CString> out;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) out.push_back(items[i]);
  return out;
}

TEST(ElemSetLists, NumberListsOnTheGrid) {
  EXPECT_EQ(Doubles(L"10,16,25"), (std::vector<double>{10.0, 16.0, 25.0}));
  EXPECT_EQ(Doubles(L"Нет"), std::vector<double>{kCatalogUnset});
  EXPECT_EQ(Doubles(L""), std::vector<double>{kCatalogUnset});
  EXPECT_EQ(Doubles(L",,"), std::vector<double>{kCatalogUnset});
  EXPECT_EQ(Doubles(L"0,4"), (std::vector<double>{0.0, 4.0}));
  // Values already on the grid stay there (binary 0.29 / 0.01 is 28.999...).
  const double onGrid[] = {0.4, 0.29, 1.15, 0.57, 2.5};
  for (double v : onGrid) {
    CArray<double, double> values;
    CElemSet::ParseDoubleList(CString(std::to_wstring(v)), values, L',');
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_NEAR(values[0], v, 1e-12) << v;
    EXPECT_TRUE(CElemSet::IsValueInList(v, values)) << v;
  }
  CArray<double, double> values;
  CElemSet::ParseDoubleList(L"1.237", 1.0, 0.01, values, L',');
  EXPECT_NEAR(values[0], 1.23, 1e-12);
  CElemSet::ParseDoubleList(L"0.4;0.55", 1000.0, 1.0, values, L';');
  EXPECT_EQ(values.GetSize(), 2);
  EXPECT_NEAR(values[1], 550.0, 1e-9);
}

TEST(ElemSetLists, TextListsAndMembership) {
  EXPECT_EQ(Strings(L" a , b "), (std::vector<CString>{L"a", L"b"}));
  EXPECT_EQ(Strings(L"Нет"), std::vector<CString>{L"Нет"});
  EXPECT_EQ(Strings(L""), std::vector<CString>{L""});
  EXPECT_TRUE(Strings(L",,,").empty());

  CArray<double, double> list;
  EXPECT_FALSE(CElemSet::IsValueInList(2.5, list));
  list.Add(2.5);
  EXPECT_TRUE(CElemSet::IsValueInList(2.50001, list));
  EXPECT_FALSE(CElemSet::IsValueInList(2.6, list));
  list.RemoveAll();
  list.Add(kCatalogUnset);
  EXPECT_TRUE(CElemSet::IsValueInList(123.0, list));

  CStringArray texts;
  EXPECT_TRUE(CElemSet::IsStringInList(L"что угодно", texts));
  texts.Add(L"QF1");
  EXPECT_TRUE(CElemSet::IsStringInList(L"QF1", texts));
  EXPECT_FALSE(CElemSet::IsStringInList(L"qf1", texts));

  CString first;
  CElemSet::GetFirstOfList(L"A,B", first);
  EXPECT_EQ(first, L"A");
  CElemSet::GetFirstOfList(L",A,B", first);
  EXPECT_EQ(first, L",A,B");
  CElemSet::GetFirstOfList(L"QF1", first);
  EXPECT_EQ(first, L"QF1");
}

using OpenCatalog = CatalogueTest;

TEST_F(OpenCatalog, RefusesEmptyAndNonMdbNamesSilently) {
  CDatabaseEx db;
  EXPECT_FALSE(OpenCatalogDatabase(L"", &db));
  EXPECT_FALSE(OpenCatalogDatabase(L"Lamps.accdb", &db));
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(OpenCatalog, FindsABareNameTwoLevelsBelowBaseAndReadsItsClasses) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  EXPECT_NE(db.GetConnect().Find(L"Base\\Schemes\\Receivers\\Receivers.mdb"), -1) << KvToUtf8(db.GetConnect());

  CElemClassSet classes(L"Ф3", &db);
  ASSERT_EQ(classes.OpenSQL(L"SELECT * FROM \"Классы\""), 1);
  EXPECT_EQ(classes.GetRecordCount(), 5);
  EXPECT_EQ(classes.m_KindName, L"Электродвигатели");
  EXPECT_EQ(classes.m_ClassName, L"Двигатель асинхронный");
  EXPECT_EQ(classes.m_CalcCategory, L"Силовая нагрузка");
  EXPECT_EQ(classes.m_AllowLC, L"RL");
  EXPECT_EQ(classes.m_ElemGroups, L"Электроприемник");
  EXPECT_EQ(classes.m_InterfaceCode, L"КИ.ЭЛЕКТРОДВИГАТЕЛЬ");
  EXPECT_EQ(classes.m_TableName, L"БД Электродвигатели,Без доступа к базе");
  EXPECT_EQ(classes.m_BlockList, L"M1,M2");
  EXPECT_EQ(classes.m_Prefix, L"M");

  // Reconnecting an open object to another kind's file.
  ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &db));
  CElemClassSet apparatus(L"Ф0", &db);
  g_strSQL.Format(L"SELECT *  FROM \"Классы\" WHERE ClassName='%s'", SqlText(L"ки.пускатель").GetString());
  ASSERT_EQ(apparatus.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(apparatus.m_TableName, L"Пускатели,РБД для КИ.ПУСКАТЕЛЬ");
  EXPECT_EQ(apparatus.m_ImageList, L"KM.bmp");
}

TEST_F(OpenCatalog, ClassRowsCanBeAddedChangedAndDeleted) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &db));
  CElemClassSet classes(L"Ф0", &db);
  ASSERT_EQ(classes.OpenSQL(L"SELECT * FROM \"Классы\""), 1);
  const long before = classes.GetRecordCount();
  classes.AddNew();
  classes.m_KindName = L"Предохранители";
  classes.m_ClassName = L"КИ.ПРЕДОХРАНИТЕЛЬ 'ППН'";  // an apostrophe in a class name
  classes.m_TableName = L"Предохранители ППН";
  EXPECT_TRUE(classes.TryUpdate());

  const CString name = L"ки.предохранитель 'ппн'";
  g_strSQL.Format(L"SELECT *  FROM \"Классы\" WHERE ClassName='%s'", SqlText(name).GetString());
  CElemClassSet one(L"Ф0", &db);
  ASSERT_EQ(one.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(one.m_ClassName, L"КИ.ПРЕДОХРАНИТЕЛЬ 'ППН'");
  EXPECT_EQ(one.m_BlockList, L"");  // not given: NULL
  one.Edit();
  one.m_BlockList = L"FU1";
  EXPECT_TRUE(one.TryUpdate());
  ASSERT_EQ(one.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(one.m_BlockList, L"FU1");
  one.Delete();
  EXPECT_EQ(one.OpenSQL(g_strSQL), 0);
  EXPECT_EQ(classes.OpenSQL(L"SELECT * FROM \"Классы\""), 1);
  EXPECT_EQ(classes.GetRecordCount(), before);
}

TEST_F(OpenCatalog, PrefersTheDrawingsCatalogueFolder) {
  fs::path own = m_dir / "Проект" / "Базы";
  fs::create_directories(own);
  fs::copy_file(Base() / "Schemes" / "Lines" / "Lines.mdb", own / "Receivers.mdb");
  s_drawingFolder = KvFromUtf8((m_dir / "Проект").string());
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  CElemClassSet classes(L"Ф0", &db);
  ASSERT_EQ(classes.OpenSQL(L"SELECT * FROM \"Классы\""), 1);
  EXPECT_EQ(classes.m_ClassName, L"Кабель силовой");  // the drawing's copy
}

TEST_F(OpenCatalog, NamesWithAFolderAreNotSearched) {
  CDatabaseEx db;
  EXPECT_TRUE(OpenCatalogDatabase(L"Distrib\\Distrib.mdb", &db));
  EXPECT_TRUE(db.IsOpen());
  m_user.Expect((L":answer ok \"Не найден mdb-файл базы данных. Путь: " + g_strBasePath + L"\\Sub\\Lamps.mdb\"").str());
  EXPECT_FALSE(OpenCatalogDatabase(L"Sub\\Lamps.mdb", &db));
  EXPECT_TRUE(db.IsOpen());  // a failure before the reconnect leaves the object as it was
}

TEST_F(OpenCatalog, MissingAndBrokenFilesAreReported) {
  CDatabaseEx db;
  const wchar_t* notFound = L":answer ok \"В каталоге \"\"Base\"\" и его подкаталогах не найден файл базы данных \"\"Lamps.mdb\"\"\"";
  m_user.Expect(notFound);
  EXPECT_FALSE(OpenCatalogDatabase(L"Lamps.mdb", &db));

  // A folder that loops back up the tree is searched once.
  fs::create_directory_symlink(Base(), Base() / "Schemes" / "loop");
  m_user.Expect(notFound);
  EXPECT_FALSE(OpenCatalogDatabase(L"Lamps.mdb", &db));
  EXPECT_TRUE(OpenCatalogDatabase(L"Sources.mdb", &db));
}

// A motor table recordset as the element tables are written: positional
// columns, NULL reals replaced by the unset value.
class CMotorSet : public CElemSet {
 public:
  explicit CMotorSet(CDatabase* db) : CElemSet(db) { m_nFields = 4; }
  void DoFieldExchange(CFieldExchange* pFX) override {
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, L"[MARK]", m_Mark);
    RFX_Double(pFX, L"[UNOM]", m_Unom);
    RFX_Double(pFX, L"[PNOM]", m_Pnom);
    RFX_Double(pFX, L"[COSFI]", m_CosFi);
    if (IsFieldNull(&m_Pnom)) m_Pnom = kCatalogUnset;
  }
  CString m_Mark;
  double m_Unom = 0, m_Pnom = 0, m_CosFi = 0;
};

TEST_F(OpenCatalog, ElementRowsByNumericConditionsWithNullReplaced) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  const double u = 400.0;
  g_strSQL.Format(L"SELECT * FROM \"БД Электродвигатели\" WHERE UNOM<%f And UNOM>%f", u + u * 5.5 / 100,
                  u - u * 5.5 / 100);
  CMotorSet motors(&db);
  ASSERT_EQ(motors.OpenSQL(g_strSQL), 1);  // the default SQL is the shared string
  int at380 = 0, at400 = 0;
  for (; !motors.IsEOF(); motors.MoveNext()) {
    if (motors.m_Unom == 380.0) ++at380;
    if (motors.m_Unom == 400.0) ++at400;
    if (motors.m_Mark == L"АИР63В4") {
      EXPECT_EQ(motors.m_Pnom, kCatalogUnset);
    }
  }
  EXPECT_EQ(at380, 11);  // 660 V and 6 kV lie outside the band
  EXPECT_EQ(at400, 5);
  EXPECT_EQ(motors.GetRecordCount(), 16);

  g_strSQL.Format(L"SELECT * FROM \"БД Электродвигатели\" WHERE UNOM=%f AND PNOM>=%f ORDER BY PNOM DESC", 380.0, 7.5);
  ASSERT_EQ(motors.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(motors.m_Mark, L"АИР180M4");
  motors.MoveLast();
  EXPECT_EQ(motors.m_Mark, L"АИР132S4");
}

TEST(FolderSearch, FindsTheFileDepthFirstAndNamesItsFolder) {
  char tmpl[] = "/tmp/kv-search-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path root = tmpl;
  fs::create_directories(root / "a" / "b");
  std::ofstream(root / "a" / "b" / "S1.dwg").close();
  fs::create_directory_symlink(root, root / "a" / "up");
  CString folder = KvFromUtf8(root.string());
  CString path;
  EXPECT_TRUE(FindUgoFile(L"S1", L"dwg", folder, path));
  EXPECT_EQ(path, folder + L"\\a\\b\\S1.dwg");
  EXPECT_FALSE(FindUgoFile(L"s1", L"dwg", folder, path));  // case significant
  EXPECT_FALSE(FindUgoFile(L"", L"dwg", folder, path));
  EXPECT_TRUE(CatalogFileExists(path));
  fs::remove_all(root);
}

}  // namespace
