/*
 * Runs the settings dialog under a scripted user and compares what lands in the drawing's records.
 * SetUp seeds three records, each test queues its script before calling SetPreferense, and the
 * typed getters then read the stored codes from the root dictionary of the working database. One
 * flag lives in the document data instead of a record, so a test that checks it has to reset it by
 * hand.
 */
#include "shell/commands/Preferences.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/user/GTestUser.h"
#include "shell/DocData.h"

namespace {

class Preferences : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    // Pairs of code and value, ended by a 0 in code position; a 0 in value position is data. Code
    // 45 holds 0.1, which the dialog shows as 100.
    addSettings(L"KV_SCHEME_PREF", ncutBuildList(1, L"D:\\Base", 2, L"", 39, 0.5, 45, 0.1, 65, 0, 66, 0, 67, 0, 68,
                                                 0, 69, 0, 170, 0, 172, 0, 173, 0, 174, 0, 177, 0, 178, 0, 179, 0, 270,
                                                 0, 272, 0, 273, 0, 274, 0, 307, L"", 308, L"", 309, L"", 0));
    addSettings(L"KV_CONNECTION_INFORMATION", ncutBuildList(1, L"-", 0));
    // The value must be written 0.0: the list is variadic and code 47 takes a double.
    addSettings(L"KV_LIGHT_PREF", ncutBuildList(47, 0.0, 0));
  }
  static CString str(const wchar_t* rec, int code) {
    CString v;
    EXPECT_TRUE(GetStringFromRootDic(rec, code, v));
    return v;
  }
  static int num(int code) {
    // Starts at -1 so that a read which stores nothing cannot pass for a switch that is 0 or 1.
    int v = -1;
    EXPECT_TRUE(GetIntFromRootDic(L"KV_SCHEME_PREF", code, v));
    return v;
  }
  static double real(const wchar_t* rec, int code) {
    double v = -1;
    EXPECT_TRUE(GetRealFromRootDic(rec, code, v));
    return v;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

// The dialog shows the stored values (power in watts, an empty scale as 1:100) and stores what is typed.
TEST_F(Preferences, ShowsAndStoresTheSettings) {
  // Cleared first so that the 1 checked at the end can come only from this dialog run.
  GetCurDocData().m_nReportBaseErrors = 0;
  user.Expect(L":dialog 3000\nexpect 1655 \"100\"\nexpect 438 \"1:100\"\nexpect 1821 \"D:\\Base\"\n"
              L"check 1809\nset 1655 \"250\"\ncheck 846\ncheck 622\nset 586 \"/\"\nset 1821 \"E:\\Db\"\n"
              L"check 1879\ncheck 1868\nset 307 \"15\"\nset 1829 \"2.5\"\nchoose 438 \"1:50\"\ncheck 1409\n"
              L"check 1408\ncheck 588\nclick 1\n:end");
  SetPreferense();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(num(272), 1);
  EXPECT_DOUBLE_EQ(real(L"KV_SCHEME_PREF", 45), 0.25);
  EXPECT_EQ(num(174), 1);
  EXPECT_EQ(num(172), 1);
  EXPECT_EQ(str(L"KV_CONNECTION_INFORMATION", 1), L"/");
  EXPECT_EQ(str(L"KV_SCHEME_PREF", 1), L"E:\\Db");
  // The one path typed into 1821 is stored under two codes, 1 and 309.
  EXPECT_EQ(str(L"KV_SCHEME_PREF", 309), L"E:\\Db");
  EXPECT_EQ(num(67), 1);
  EXPECT_EQ(num(68), 0);
  EXPECT_EQ(num(66), 1);
  EXPECT_DOUBLE_EQ(real(L"KV_LIGHT_PREF", 47), 15.0);
  EXPECT_DOUBLE_EQ(real(L"KV_SCHEME_PREF", 39), 2.5);
  EXPECT_EQ(str(L"KV_SCHEME_PREF", 2), L"1:50");
  EXPECT_EQ(num(270), 1);
  EXPECT_EQ(num(179), 1);
  EXPECT_EQ(num(273), 1);
  EXPECT_EQ(GetCurDocData().m_nReportBaseErrors, 1);
  GetCurDocData().m_nReportBaseErrors = 0;
}

// "Отказаться" and the command `set` store nothing in the records.
TEST_F(Preferences, CancelAndSetStoreNothing) {
  user.Expect(L":dialog 3000\nset 586 \"/\"\nclick 2\n:end");
  SetPreferense();
  // Closed with button 1 this time, so an accepted dialog also leaves the seeded "-" in place.
  user.Expect(L":dialog 3000\nset 586 \"/\"\nclick 1\n:end");
  set();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(str(L"KV_CONNECTION_INFORMATION", 1), L"-");
}

// What the dialog stores is in the drawing: it reads back from a saved DXF.
TEST_F(Preferences, StoredSettingsSurviveDxfSaveAndLoad) {
  user.Expect(L":dialog 3000\nset 1655 \"250\"\ncheck 846\nset 586 \"/\"\nchoose 438 \"1:200\"\nset 307 \"30\"\n"
              L"click 1\n:end");
  SetPreferense();
  EXPECT_TRUE(user.Verify());
  nrxtest::TempDir tmp;
  const std::wstring file = tmp.file("prefs.dxf");
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  // Built without default contents, because readDxfFile fills the database itself.
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << back.lastFileError();
  // The getters follow the working database, so from here they read the loaded copy. The ASSERTs
  // above return before the switch is made.
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  EXPECT_DOUBLE_EQ(real(L"KV_SCHEME_PREF", 45), 0.25);
  EXPECT_EQ(num(174), 1);
  EXPECT_EQ(str(L"KV_CONNECTION_INFORMATION", 1), L"/");
  EXPECT_EQ(str(L"KV_SCHEME_PREF", 2), L"1:200");
  EXPECT_DOUBLE_EQ(real(L"KV_LIGHT_PREF", 47), 30.0);
  // Must be restored before `back` is destroyed at the end of the scope, or the working database
  // would dangle.
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

// A help button shows its text.
TEST_F(Preferences, HelpButtons) {
  user.Expect(L":dialog 3000\nclick 1870\n:answer ok \"Включенное состояние означает, что владелец файла разрешает сохранение результатов расчётов и справочных данных\"\nclick 2\n:end");
  SetPreferense();
  EXPECT_TRUE(user.Verify());
}

}  // namespace
