// The symbol drawing choice on the sample Elements folder and catalogue, driven through the user.
#include <unistd.h>

#include <fstream>
#include <type_traits>
#include <string>

#include "catalogue/ElemSet.h"
#include "catalogue/SelectCondImageDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "platform/mfc/Resources.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/UgoPreview.h"

namespace {

std::vector<CString> Entries(CListBox& list) {
  std::vector<CString> entries;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    entries.push_back(text);
  }
  return entries;
}

class SelectCondImage : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"cond-image-test");
    AddSelectCondImageResources(m_module);
    AfxSetResourceHandle(m_module);
    g_strElementsPath.Format(L"%s\\Elements", m_install.GetString());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_cwd = cwd;
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_db.Close();
    g_strElementsPath.Empty();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Выбор УГО\"\n" + acts + L"\n:end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    char cwd[4096];
    EXPECT_EQ(std::string(getcwd(cwd, sizeof cwd)), m_cwd) << "the dialog left the current directory changed";
    return result;
  }
  std::filesystem::path Elements() const { return m_dir / "Kv" / "Elements"; }

  HINSTANCE m_module = nullptr;
  CDatabaseEx m_db;
  std::string m_cwd;
};

// A dialog that keeps what its lists held when it closed.
template <class Base>
class Kept : public Base {
 public:
  std::vector<CString> files, classes;
  CString preview;

 protected:
  void OnOK() override {
    files = Entries(this->m_FileList);
    if constexpr (std::is_same_v<Base, CSelectElemCondImageDialog>) classes = Entries(this->m_ClassList);
    this->UpdateWindow();
    this->m_Preview.GetWindowText(preview);
    Base::OnOK();
  }
};

TEST_F(SelectCondImage, ASubFolderListsItsDrawingsSortedWithoutExtensionAndTheChoiceNamesItsFile) {
  Kept<CSelectCommonCondImageDialog> dlg;
  dlg.SubFolder = L"Apparatus";
  ASSERT_EQ(Run(dlg, L"choose 1588 \"QF1\"\nclick 1"), IDOK);
  EXPECT_EQ(dlg.files, (std::vector<CString>{L"FU1", L"FU2", L"KK1", L"KM1", L"KM2", L"QD1", L"QD2", L"QF1", L"QF2",
                                             L"QF3", L"QS1", L"QS2", L"SA1", L"SA2"}));
  EXPECT_EQ(dlg.SymbolName, L"QF1");
  EXPECT_EQ(dlg.SymbolPath, g_strElementsPath + L"\\Apparatus\\QF1.dwg");
  EXPECT_EQ(dlg.preview, L"QF1");
}

TEST_F(SelectCondImage, OkWithoutAChoiceWhileDrawingsAreListedAsksForOne) {
  CSelectCommonCondImageDialog dlg;
  dlg.SubFolder = L"Sources";
  ASSERT_EQ(Run(dlg, L"click 1\n:answer ok \"Не выбран файл УГО\"\nchoose 1588 \"T2\"\nclick 1"), IDOK);
  EXPECT_EQ(dlg.SymbolName, L"T2");
}

TEST_F(SelectCondImage, AFolderWithoutDrawingsClosesWithEmptyOutputs) {
  std::filesystem::create_directory(Elements() / "Пусто");
  CSelectCommonCondImageDialog dlg;
  dlg.SubFolder = L"Пусто";
  ASSERT_EQ(Run(dlg, L"click 1"), IDOK);
  EXPECT_TRUE(dlg.SymbolName.IsEmpty());
  EXPECT_TRUE(dlg.SymbolPath.IsEmpty());
}

TEST_F(SelectCondImage, CapitalExtensionsAreListedAndADrawingKeptInBothFormsOnce) {
  const auto folder = Elements() / "Mixed";
  std::filesystem::create_directory(folder);
  for (const char* name : {"A1.DWG", "B1.dwg", "B1.dxf", "C1.Dxf", "notes.txt"}) std::ofstream(folder / name) << "0\nEOF\n";
  Kept<CSelectCommonCondImageDialog> dlg;
  dlg.SubFolder = L"Mixed";
  ASSERT_EQ(Run(dlg, L"choose 1588 \"B1\"\nclick 1"), IDOK);
  EXPECT_EQ(dlg.files, (std::vector<CString>{L"A1", L"B1", L"C1"}));
}

TEST_F(SelectCondImage, AnotherFolderChosenByTheButtonIsListed) {
  Kept<CSelectCommonCondImageDialog> dlg;
  const CString receivers = g_strElementsPath + L"\\Receivers";
  ASSERT_EQ(Run(dlg, L"click 1654\n:folder \"" + std::wstring(receivers.GetString()) +
                         L"\"\nchoose 1588 \"M2\"\nclick 1"),
            IDOK);
  EXPECT_EQ(dlg.files, (std::vector<CString>{L"EK1", L"EL1", L"EL2", L"KV1", L"M1", L"M2"}));
  EXPECT_EQ(dlg.SymbolPath, receivers + L"\\M2.dwg");
}

TEST_F(SelectCondImage, AMissingSymbolFileShowsThePlaceholderAndEmptiesThePath) {
  CStatic frame;
  frame.Create(L"", WS_VISIBLE, {0, 0, 100, 100}, nullptr, IDC_COND_IMAGE_PREVIEW);
  CString path = g_strElementsPath + L"\\Apparatus\\QF9.dwg";
  GetUgoFilePath(&frame, path);
  EXPECT_TRUE(path.IsEmpty());
  CString shown;
  frame.GetWindowText(shown);
  EXPECT_EQ(shown, L"ПУСТО");

  path = g_strElementsPath + L"\\Apparatus\\QF2.dwg";  // kept as QF2.dxf
  GetUgoFilePath(&frame, path);
  EXPECT_EQ(path, g_strElementsPath + L"\\Apparatus\\QF2.dwg");
  frame.GetWindowText(shown);
  EXPECT_EQ(shown, L"QF2");
}

TEST_F(SelectCondImage, TheSampleClassesSymbolsAreFoundBelowElements) {
  for (const wchar_t* name : {L"QF1", L"KM2", L"T1", L"G1", L"M1", L"KV1", L"W1", L"WB1", L"SH1", L"YA1"}) {
    CString path;
    EXPECT_TRUE(FindUgoFileInBase(name, g_strElementsPath, path, false)) << KvToUtf8(name);
    EXPECT_TRUE(DrawingFileExists(path)) << KvToUtf8(path);
  }
}

TEST_F(SelectCondImage, TheClassVariantListsTheClassSymbolsOnceInTheOrderMet) {
  ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_db));
  m_db.ExecuteSQL(L"INSERT INTO \"Классы\" (ClassName, BlockList) VALUES ('КИ.ТЕСТ', 'A, B,A')");
  m_db.ExecuteSQL(L"INSERT INTO \"Классы\" (ClassName, BlockList) VALUES ('КИ.ТЕСТ', NULL)");
  m_db.ExecuteSQL(L"INSERT INTO \"Классы\" (ClassName, BlockList) VALUES ('КИ.ТЕСТ', 'B,C')");
  struct Case {
    const wchar_t* className;
    const wchar_t* interfaceCode;
    std::vector<CString> symbols;
  } cases[] = {
      {L"КИ.ТЕСТ", L"КИ.ТЕСТ", {L"A", L"B", L"C"}},
      {L"Выключатель автоматический", L"КИ.АВТОМАТ", {L"QF1", L"QF2", L"QF3"}},
      {L"Выключатель автоматический", L"КИ.СВЕТИЛЬНИК.IES", {}},
      {L"Выключатель автоматический", L"КИ.СВЕТИЛЬНИК.LDT", {}},
      {L"КИ.НЕТ", L"КИ.НЕТ", {}},
      {L"КИ.'АВТОМАТ", L"", {}},
      {L"", L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.className));
    Kept<CSelectElemCondImageDialog> dlg;
    dlg.CatalogDatabase = &m_db;
    dlg.ClassName = c.className;
    dlg.InterfaceCode = c.interfaceCode;
    dlg.ClassFormat = L"Ф0";
    dlg.SubFolder = L"Apparatus";
    ASSERT_EQ(Run(dlg, L"choose 1588 \"KM2\"\nclick 1"), IDOK);
    EXPECT_EQ(dlg.classes, c.symbols);
    EXPECT_EQ(dlg.SymbolName, L"KM2");
  }
}

}  // namespace
