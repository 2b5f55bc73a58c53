// The catalogue's SQL text semantics: LIKE wildcards and case folding for
// every alphabet, and the KVNOCASE collation behind '=' and ORDER BY.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string kExtension = std::string(KV_ACCESS_DIR) + "/kvaccess.so";

class AccessSql : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    sqlite3_enable_load_extension(db_, 1);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_load_extension(db_, kExtension.c_str(), nullptr, &err), SQLITE_OK) << (err ? err : "");
  }
  void TearDown() override { sqlite3_close(db_); }

  // The first column of the first row as text; nullopt for NULL; throws the
  // error text for a failed statement.
  std::optional<std::string> Scalar(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw std::string(sqlite3_errmsg(db_));
    int rc = sqlite3_step(st);
    std::optional<std::string> out;
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string err = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw err;
    return out;
  }
  std::vector<std::string> Column(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
  }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  }

  sqlite3* db_ = nullptr;
};

struct LikeCase {
  const char* text;
  const char* pattern;
  bool matches;
};

TEST_F(AccessSql, LikeGivesTheDesktopDatabaseAnswers) {
  const LikeCase cases[] = {
      // case folding, Cyrillic and Latin, both directions
      {"ПВХ", "%пвх%", true},
      {"медь", "МЕДЬ", true},
      {"Ёлка", "ёЛКА", true},
      {"Ёлка", "елка", false},
      {"Aluminium", "aLUMINIUM", true},
      {"Éclair", "é*", true},
      {"Ωmega", "ω*", true},
      // any run: '*' and '%'
      {"КИ.ПУСКАТЕЛЬ", "ки.*", true},
      {"КИ.ПУСКАТЕЛЬ", "%ПУСК%", true},
      {"кабель силовой медный", "*СИЛ*мед*", true},
      {"кабель силовой", "*мед*", false},
      {"", "*", true},
      {"", "", true},
      {"abc", "ab", false},
      // one character: '?' and '_'
      {"КИ.ПУСКАТЕЛЬ", "КИ?ПУСКАТЕЛЬ", true},
      {"abc", "A_C", true},
      {"ac", "a?c", false},
      {"", "?", false},
      // one digit: '#'
      {"АВВГ 3х2,5", "АВВГ #х*", true},
      {"АВВГ Ах2,5", "АВВГ #х*", false},
      // sets, ranges and their negation
      {"ВВГнг", "[А-В]*", true},
      {"вВГнг", "[А-В]*", true},
      {"ГВВ", "[А-В]*", false},
      {"ГВВ", "[!А-В]*", true},
      {"ВВГ", "[!А-В]*", false},
      {"b", "[abc]", true},
      {"d", "[abc]", false},
      // wildcards taken literally inside brackets
      {"Q*50", "Q[*]50", true},
      {"Qx50", "Q[*]50", false},
      {"100%", "100[%]", true},
      {"1000", "100[%]", false},
      {"A_1", "A[_]1", true},
      {"AB1", "A[_]1", false},
      {"#5", "[#]5", true},
      {"15", "[#]5", false},
  };
  for (const LikeCase& c : cases) {
    std::string sql = std::string("SELECT '") + c.text + "' LIKE '" + c.pattern + "'";
    EXPECT_EQ(Scalar(sql), c.matches ? "1" : "0") << c.text << " LIKE " << c.pattern;
  }
}

TEST_F(AccessSql, LikeEscapeNullAndBadPatterns) {
  EXPECT_EQ(Scalar("SELECT 'a_b' LIKE 'a\\_b' ESCAPE '\\'"), "1");
  EXPECT_EQ(Scalar("SELECT 'axb' LIKE 'a\\_b' ESCAPE '\\'"), "0");
  EXPECT_EQ(Scalar("SELECT NULL LIKE 'a'"), std::nullopt);
  EXPECT_EQ(Scalar("SELECT 'a' LIKE NULL"), std::nullopt);
  EXPECT_THROW(Scalar("SELECT 'a' LIKE '[a'"), std::string);
  EXPECT_THROW(Scalar("SELECT 'a' LIKE '[я-а]'"), std::string);
}

TEST_F(AccessSql, CollationFoldsCaseForEqualityOrderAndLike) {
  Exec("CREATE TABLE t (name TEXT COLLATE KVNOCASE)");
  Exec("INSERT INTO t VALUES ('яблоко'),('Ёж'),('ель'),('Жук'),('Абв'),('Zeta'),('alpha'),('МЕДЬ')");
  EXPECT_EQ(Column("SELECT name FROM t WHERE name='медь'"), std::vector<std::string>{"МЕДЬ"});
  EXPECT_EQ(Column("SELECT name FROM t WHERE name='ALPHA'"), std::vector<std::string>{"alpha"});
  EXPECT_TRUE(Column("SELECT name FROM t WHERE name='мед'").empty());
  EXPECT_EQ(Column("SELECT name FROM t WHERE name LIKE 'ж*'"), std::vector<std::string>{"Жук"});
  EXPECT_EQ(Column("SELECT name FROM t ORDER BY name"),
            (std::vector<std::string>{"alpha", "Zeta", "Абв", "ель", "Ёж", "Жук", "МЕДЬ", "яблоко"}));
  EXPECT_EQ(Column("SELECT name FROM t WHERE name > 'ЖУК' ORDER BY name DESC"),
            (std::vector<std::string>{"яблоко", "МЕДЬ"}));
}

// The sanitizer runtime this test runs with, if any: a shell that loads our extension built with it needs
// that runtime first.
std::string SanitizerRuntime() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (const auto at = line.find('/'); at != std::string::npos && line.find("libasan.so", at) != std::string::npos)
      return line.substr(at);
  return {};
}

TEST(AccessSqlShell, ExtensionLoadsIntoTheSqliteShell) {
  const std::string runtime = SanitizerRuntime();
  const std::string preload = runtime.empty() ? std::string() : "LD_PRELOAD=" + runtime + " ASAN_OPTIONS=detect_leaks=0 ";
  std::string cmd = preload + "sqlite3 :memory: -cmd \".load " + kExtension + "\" \"SELECT 'Ж' LIKE 'ж*'\" 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[128] = {};
  std::string out;
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  EXPECT_EQ(out, "1\n");
}

}  // namespace
