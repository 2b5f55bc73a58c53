// The network-file side of the settings dialog: the file and source lists, the open and close buttons, the
// active source taken on OK and the network defaults, over stand-in network services.
#include <string>
#include <vector>

#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/user/GTestUser.h"
#include "shell/DocData.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"
#include "shell/commands/Preferences.h"

namespace {

// The network services as the test sets them up; every call is written into calls.
struct Network {
  // The hooks below capture nothing and reach this state as static members, which therefore
  // outlives a single test.
  static inline std::vector<CircuitFileInfo> files;
  static inline std::wstring calls;
  static inline NcDbObjectId active;
  // Install does not reset this flag, so a test that sets it to false has to set it back, as the
  // network defaults test does.
  static inline bool netConfirmed = true;
  static void Install() {
    // Cleared for each test, or the calls and files of the one before would show up in the
    // comparisons.
    files.clear();
    calls.clear();
    active = NcDbObjectId();
    // Each logged call ends in a space, so a test can compare a whole sequence of calls, order
    // included, as one string.
    g_PreferenceNetwork.buildFileList = [](bool stored, std::vector<CircuitFileInfo>& out) {
      calls += stored ? L"list(stored) " : L"list(search) ";
      out = files;
    };
    g_PreferenceNetwork.rebuildFileList = [] { calls += L"rebuild "; };
    g_PreferenceNetwork.openFiles = [](bool write) { calls += write ? L"open(write) " : L"open(read) "; };
    g_PreferenceNetwork.closeFiles = [](bool save) { calls += save ? L"close(save) " : L"close(nosave) "; };
    g_PreferenceNetwork.isActiveSource = [](NcDbObjectId id) { return id == active; };
    g_PreferenceNetwork.editNetwork = [](double& source, double& phase, double& single, int& mode) {
      calls += L"network ";
      // A cancelled edit returns before the assignments and leaves the caller's four values as
      // they were.
      if (!netConfirmed) return false;
      source = 10000, phase = 400, single = 230, mode = 12;
      return true;
    };
  }
};

// The dialog with what its lists, their name and its buttons showed when OK was pressed.
class Shown : public CPreferenceDialog {
 public:
  std::vector<std::vector<CString>> files, sources;
  std::vector<int> selected;
  CString listName;
  std::vector<bool> enabled;  // 1402, 1403, 1406, 1407, 1404, 1408

 protected:
  void OnOK() override {
    // The lists are read before the base OnOK runs, because the controls no longer exist once
    // DoModal has returned. Three columns are taken from the file list and five from the source
    // list.
    for (auto [list, rows, columns] : {std::tuple{&m_FileList, &files, 3}, std::tuple{&m_SourceList, &sources, 5}})
      for (int r = 0; r < list->GetItemCount(); ++r) {
        std::vector<CString> row;
        for (int c = 0; c < columns; ++c) row.push_back(list->GetItemText(r, c));
        rows->push_back(row);
      }
    for (int r = 0; r < m_SourceList.GetItemCount(); ++r)
      if (m_SourceList.GetItemState(r, LVIS_SELECTED)) selected.push_back(r);
    m_FileListName.GetWindowText(listName);
    for (int id : {1402, 1403, 1406, 1407, 1404, 1408}) enabled.push_back(GetDlgItem(id)->IsWindowEnabled() != FALSE);
    CPreferenceDialog::OnOK();
  }
};

class PreferencesNetwork : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    // Codes 40, 41, 42 and 171 are the network defaults that the last test reads back; 307 and 308
    // hold the file path and the handle of the chosen source.
    addSettings(L"KV_SCHEME_PREF", ncutBuildList(1, L"", 2, L"1:100", 40, 6000.0, 41, 380.0, 42, 220.0, 171, 0, 177, 0,
                                                 178, 0, 179, 0, 270, 0, 273, 0, 274, 0, 307, L"", 308, L"", 309, L"",
                                                 0));
    addSettings(L"KV_CONNECTION_INFORMATION", ncutBuildList(1, L"-", 0));
    Network::Install();
    AddPreferencesResources(ShellResourceModule());
  }
  void TearDown() override {
    // The list holds pointers to side databases that are local to the tests and already destroyed
    // here, so it must not reach the next test.
    GetCurDocData().m_OpenedDrawBases.RemoveAll();
    g_PreferenceNetwork = PreferenceNetworkHooks();
    RecordFixture::TearDown();
  }
  // A power source element with its designation.
  NcDbObjectId addSource(NcDbDatabase& where, const wchar_t* designation) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(where.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    // Closed before the records are attached by id, since an entity still open for write cannot be
    // opened again.
    line->close();
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 2, L"", 3,
                                                                  L"Источник питания", 4, L"", 6, L"", 7, L"", 0)}));
    // This designation is what the first column of the source list shows.
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_DRAW", Chain{ncutBuildList(2, designation, 0)}));
    return id;
  }
  // The document's own drawing and one side drawing read from its file.
  void openSide(NcDbDatabase& side, const CString& mode) {
    // The own drawing goes in first, then the side drawing; the source rows are expected in this
    // order.
    OpenedDrawBaseList list;
    list.Add({&db, &db, g_szOpenedForWrite});
    list.Add({&db, &side, mode});
    SetOpenedDrawBases(list);
  }
  // Runs a dialog object directly, so that the test can look into it afterwards. Tests that go
  // through SetPreferense never see the object and write the whole script themselves.
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    CTemporaryResourceOverride resources(ShellResourceModule());
    user.Expect(L":dialog 3000\n" + acts + L"\n:end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(user.Verify());
    return result;
  }
  static CString str(int code) {
    CString v;
    EXPECT_TRUE(GetStringFromRootDic(L"KV_SCHEME_PREF", code, v));
    return v;
  }
  static CString handleOf(NcDbObjectId id) {
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
    wchar_t h[17] = {};
    GetHandleText(id, h);
    return h;
  }
  GTestUser user;
  KvScopedUser scope{user};
  nrxtest::TempDir tmp;
};

TEST_F(PreferencesNetwork, TheFileListShowsEachFileWithItsSavingFlagAndHowItIsOpen) {
  NcDbDatabase side;
  const std::wstring sidePath = tmp.file("side.dxf");
  ASSERT_EQ(side.saveAs(sidePath.c_str()), Nc::eOk);
  openSide(side, g_szOpenedForRead);
  // Only the second path belongs to an opened drawing, so it alone is expected to show as open.
  // The first entry checks that the folder is cut off and that a true flag reads "Да".
  Network::files = {{L"D:\\Сети\\a.dwg", true}, {sidePath.c_str(), false}, {L"c.dwg", false}};
  Shown dlg;
  dlg.m_nUseFileList = 1;
  ASSERT_EQ(Run(dlg, L"click 1"), IDOK);
  EXPECT_EQ(dlg.files, (std::vector<std::vector<CString>>{{L"a.dwg", L"Да", L"закрыт"},
                                                          {L"side.dxf", L"Нет", L"открыт для чтения"},
                                                          {L"c.dwg", L"Нет", L"закрыт"}}));
  EXPECT_EQ(dlg.listName, L"Промежуточный список сетевых файлов");
  // Two drawings are open already: the source list takes them as they are.
  EXPECT_EQ(Network::calls, L"list(stored) ");
}

TEST_F(PreferencesNetwork, TheButtonsOpenAndCloseTheFilesAndFillTheListAgain) {
  Shown dlg;
  dlg.m_nUseFileList = 1;
  // After the three calls of the start-up, the expected log splits up by action: 1402 saves,
  // closes and opens for reading; 1403 does the same for writing; 1406 closes with saving; 1407
  // closes without; 1404 rebuilds the list; checking 1405 closes with saving. Each of them ends by
  // filling the list again.
  ASSERT_EQ(Run(dlg, L"click 1402\nclick 1403\nclick 1406\nclick 1407\nclick 1404\ncheck 1405\nclick 1"), IDOK);
  // The source list opens the files for its reading and closes them again.
  EXPECT_EQ(Network::calls,
            L"list(stored) open(read) close(nosave) "
            L"close(save) open(read) list(stored) close(save) open(write) list(stored) close(save) list(stored) "
            L"close(nosave) list(stored) rebuild list(stored) close(save) list(stored) ");
  // Checking 1405 turned automatic opening on, which disables the four manual buttons; the last
  // two controls depend on the intermediate list, which is in use here.
  EXPECT_EQ(dlg.enabled, (std::vector<bool>{false, false, false, false, true, true}));
}

TEST_F(PreferencesNetwork, AutomaticOpeningDisablesTheManualButtonsUntilItIsOff) {
  Shown dlg;
  dlg.m_nAutoOpen = 1;
  // 1405 has to be unchecked first, because 1407 is disabled while automatic opening is on.
  ASSERT_EQ(Run(dlg, L"uncheck 1405\nclick 1407\nclick 1"), IDOK);
  // The last two stay disabled since this dialog does not use the intermediate list; for the same
  // reason the files below come from the search and not from the stored list.
  EXPECT_EQ(dlg.enabled, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_NE(Network::calls.find(L"close(nosave) list(search) "), std::wstring::npos);
}

TEST_F(PreferencesNetwork, TheIntermediateListSwitchRebuildsAndRenamesTheList) {
  Shown off;
  off.m_nUseFileList = 1;
  off.m_nRefreshList = 1;
  ASSERT_EQ(Run(off, L"uncheck 1409\nclick 1"), IDOK);
  EXPECT_EQ(off.listName, L"Актуальный список сетевых файлов");
  EXPECT_EQ(off.enabled[4], false);
  EXPECT_EQ(off.enabled[5], false);
  // The refresh flag started at 1, so this shows that leaving the intermediate list clears it.
  EXPECT_EQ(off.m_nRefreshList, 0);

  // Emptied so that the search at the end can find only calls made by the second dialog.
  Network::calls.clear();
  Shown on;
  // 1409 comes first, as 1408 is enabled only while the intermediate list is in use.
  ASSERT_EQ(Run(on, L"check 1409\ncheck 1408\nclick 1"), IDOK);
  EXPECT_EQ(on.listName, L"Примежуточный список сетевых файлов");
  EXPECT_EQ(on.enabled[4], true);
  EXPECT_EQ(on.m_nRefreshList, 1);
  EXPECT_NE(Network::calls.find(L"rebuild list(stored) "), std::wstring::npos);
}

TEST_F(PreferencesNetwork, TheSourceListMarksTheStoredSourceAndOkTakesTheChosenOne) {
  NcDbDatabase side;
  const std::wstring sidePath = tmp.file("side.dxf");
  const NcDbObjectId t1 = addSource(db, L"T1");
  const NcDbObjectId t2 = addSource(db, L"T2");
  // The side drawing's source gets T1's handle: handles repeat from file to file.
  for (std::uint64_t next = 0; next + 1 < t1.handle().value();) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(side.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId pad;
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(ms->appendNcDbEntity(pad, line), Nc::eOk);
    line->close();
    // Padding lines use up handles until the next free one equals T1's. If T1 had handle 50, the
    // loop would stop after the line with 49, and G1 would get 50.
    next = pad.handle().value();
  }
  const NcDbObjectId g1 = addSource(side, L"G1");
  ASSERT_EQ(side.saveAs(sidePath.c_str()), Nc::eOk);
  openSide(side, g_szOpenedForWrite);
  // The active source is set apart from the stored one: T2 stays marked as active below even after
  // G1 has been chosen and stored.
  Network::active = t2;
  // The stored source is T2 of this drawing; its handle resolves here, so the row is found by the handle.
  ModStringInRootDic(L"KV_SCHEME_PREF", 307, L"старый путь");
  ModStringInRootDic(L"KV_SCHEME_PREF", 308, handleOf(t2));
  // Row numbers count from zero, so row 2 is G1, after T1 and T2. Choosing it makes OK store the
  // side drawing's path together with G1's handle.
  user.Expect(L":dialog 3000\nexpect 1259 \"T2\"\nrows 1259 2\nclick 1\n:end");
  SetPreferense();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(str(307), CString(sidePath.c_str()));
  EXPECT_EQ(str(308), handleOf(g1));

  // Shown again: the rows in drawing order, the stored one (now G1 of the side drawing) selected alone, though
  // T1 of this drawing has the same handle.
  ASSERT_EQ(handleOf(t1), handleOf(g1));
  Shown dlg;
  // This dialog is created without SetPreferense, so the test loads the stored path and handle
  // into it.
  GetStringFromRootDic(L"KV_SCHEME_PREF", 307, dlg.m_strSourcePath);
  GetStringFromRootDic(L"KV_SCHEME_PREF", 308, dlg.m_szSourceHandle, 17);
  ASSERT_EQ(Run(dlg, L"click 1"), IDOK);
  const CString own = db.originalFileName();
  // ReverseFind gives -1 for a separator that is absent, so the later of the two positions counts
  // and a bare name is kept whole. In "C:\a\b.dwg" the last separator is at 4, and Mid(5) gives
  // "b.dwg".
  const CString ownName = own.Mid(std::max(own.ReverseFind(L'/'), own.ReverseFind(L'\\')) + 1);
  EXPECT_EQ(dlg.sources, (std::vector<std::vector<CString>>{
                             {L"T1", L"пассивный", ownName, own, handleOf(t1)},
                             {L"T2", L"активный", ownName, own, handleOf(t2)},
                             {L"G1", L"пассивный", L"side.dxf", CString(sidePath.c_str()), handleOf(g1)}}));
  // The handle alone would fit row 0 too; the path has to decide between them.
  EXPECT_EQ(dlg.selected, std::vector<int>{2});
}

TEST_F(PreferencesNetwork, WithoutAChosenSourceTheStoredOneIsWrittenBackUnchanged) {
  addSource(db, L"T1");
  // This path belongs to no opened drawing, so no row is expected to be selected, and OK must not
  // replace the pair with T1 or with empty text.
  ModStringInRootDic(L"KV_SCHEME_PREF", 307, L"D:\\Сети\\a.dwg");
  ModStringInRootDic(L"KV_SCHEME_PREF", 308, L"FFFF");
  user.Expect(L":dialog 3000\nclick 1\n:end");
  SetPreferense();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(str(307), L"D:\\Сети\\a.dwg");
  EXPECT_EQ(str(308), L"FFFF");
}

TEST_F(PreferencesNetwork, NetworkDefaultsAreStoredAtOnceEvenWhenTheSettingsAreCancelled) {
  double source = 0, phase = 0, single = 0;
  // Starting at -1, unlike the expected 0 and 12, makes a failed read visible.
  int mode = -1;
  auto read = [&] {
    GetRealFromRootDic(L"KV_SCHEME_PREF", 40, source);
    GetRealFromRootDic(L"KV_SCHEME_PREF", 41, phase);
    GetRealFromRootDic(L"KV_SCHEME_PREF", 42, single);
    GetIntFromRootDic(L"KV_SCHEME_PREF", 171, mode);
  };
  // First the network edit itself is cancelled: the values seeded in SetUp must remain.
  Network::netConfirmed = false;
  user.Expect(L":dialog 3000\nclick 1653\nclick 2\n:end");
  SetPreferense();
  read();
  EXPECT_EQ(std::tuple(source, phase, single, mode), std::tuple(6000.0, 380.0, 220.0, 0));

  Network::netConfirmed = true;
  // The separator is typed into the same dialog to tell the two kinds of value apart: cancelling
  // drops it, while the confirmed network defaults are already stored.
  user.Expect(L":dialog 3000\nset 586 \"/\"\nclick 1653\nclick 2\n:end");
  SetPreferense();
  EXPECT_TRUE(user.Verify());
  read();
  EXPECT_EQ(std::tuple(source, phase, single, mode), std::tuple(10000.0, 400.0, 230.0, 12));
  CString separator;
  GetStringFromRootDic(L"KV_CONNECTION_INFORMATION", 1, separator);
  EXPECT_EQ(separator, L"-");
}

}  // namespace
