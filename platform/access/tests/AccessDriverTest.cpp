// Mapping of the desktop driver's connect strings onto SQLite's ODBC driver.
#include "platform/access/AccessDriver.h"

#include <stdlib.h>

#include <gtest/gtest.h>

namespace {

const std::string kTail = ";NoCreat=1;LoadExt=" + KvAccessDir() + "/kvaccess.so;";

TEST(AccessDriver, DesktopConnectStringsBecomeSqliteOnTheSameFile) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=/kv/Base/KolvardBase.mdb",
       "Driver={Kolvard SQLite};Database=/kv/Base/KolvardBase.mdb" + kTail},
      {"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=/kv\\Base\\Sub\\Lamps.mdb",
       "Driver={Kolvard SQLite};Database=/kv/Base/Sub/Lamps.mdb" + kTail},
      {"DBQ=/a b/К.mdb; driver={microsoft access driver (*.mdb)};UID=admin;",
       "Driver={Kolvard SQLite};Database=/a b/К.mdb" + kTail},
      {"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ={/x/y.mdb}",
       "Driver={Kolvard SQLite};Database=/x/y.mdb" + kTail},
  };
  for (const Case& c : cases) EXPECT_EQ(KvMapAccessConnect(c.in), c.out) << c.in;
}

TEST(AccessDriver, DriveLettersNameTheirFolders) {
  ::setenv("KV_DRIVE_C", "/srv/c", 1);
  EXPECT_EQ(KvMapAccessConnect("Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=C:\\Kv\\Base\\KolvardBase.mdb"),
            "Driver={Kolvard SQLite};Database=/srv/c/Kv/Base/KolvardBase.mdb" + kTail);
  ::unsetenv("KV_DRIVE_C");
}

TEST(AccessDriver, OtherConnectStringsPassUnchanged) {
  EXPECT_EQ(KvMapAccessConnect("Driver={Kolvard SQLite};Database=/x.db"), "Driver={Kolvard SQLite};Database=/x.db");
  EXPECT_EQ(KvMapAccessConnect("DSN=Other"), "DSN=Other");
}

}  // namespace
