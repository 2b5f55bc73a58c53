// The scheme insert dialog's "Графический контакт" and "Узел" buttons: the scheme subsystem's dialogs on the
// insert dialog's members, driven through the user, and the values as the element's records keep them across
// a saved and re-read drawing.

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/insertion/SchemeElemInsertDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/win/WinUser.h"
#include "scheme/KnotconditionDialog.h"

namespace {

constexpr UINT kTemplate = 9105;

class CConditionsDialog : public CSchemeElemInsertDialog {
 public:
  CConditionsDialog() : CSchemeElemInsertDialog(kTemplate) {
    m_sPurpose = L"Схемный элемент";
    m_sGroup = L"Устройство распределения и управления";
    m_sBlockName = L"SH1";
    m_sDesignation = L"ЩР1";
  }
};

class SchemeConditions : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"scheme-conditions-test");
    AddInsertionResources(m_module);
    AddKnotConditionResources(m_module);
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    KvAddDialogTemplate(m_module, {kTemplate, L"IDD_TEST_SCHEME_CONDITIONS", L"Установка схемного элемента",
                                   WS_POPUP | WS_CAPTION | DS_MODALFRAME, {0, 0, 400, 100},
                                   {{IDC_SCHEME_CONTACT, L"Button", kPush, L"Графический контакт", {10, 10, 190, 30}},
                                    {IDC_SCHEME_KNOT, L"Button", kPush, L"Узел", {200, 10, 390, 30}},
                                    {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {200, 60, 290, 82}},
                                    {IDCANCEL, L"Button", kPush, L"Отменить", {300, 60, 390, 82}}}});
    AfxSetResourceHandle(m_module);
    // As the module installs them at start-up; the session puts the defaults back.
    InsertionServices scheme;
    scheme.EditContactConditions = EditSchemeElemContactConditions;
    scheme.EditKnotConditions = EditSchemeElemKnotConditions;
    SetInsertionServices(scheme);
  }
  void TearDown() override {
    m_session.reset();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Установка схемного элемента\"\n" + acts + L"click 1\n:end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  // The dialog's element placed and written, the drawing saved as DXF and read again, and the element of the
  // re-read drawing read into `loaded`.
  void WriteAndReread(CConditionsDialog& dlg, CConditionsDialog& loaded) {
    dlg.m_aInputs = {ElemSupply()};
    NcDbObjectIdArray ids;
    ASSERT_TRUE(InsertDialogBlock(dlg, false, NcGePoint3d(10, 10, 0), ids));
    NcDbObjectId elem = ids[0], prim = ids[0];
    dlg.WriteElemData(elem, prim, false, true);
    const std::filesystem::path file = m_dir / "conditions.dxf";
    ASSERT_EQ(m_session->db()->saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
    m_reread = std::make_unique<NcDbDatabase>(false);
    ASSERT_EQ(m_reread->readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk) << m_reread->lastFileError();
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_reread->modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (HasExtDicRec(id, L"KVE_CONDITION")) m_back = id;
    ASSERT_FALSE(m_back.isNull());
    loaded.m_bEdit = 1;
    loaded.ReadElemData(m_back, m_back, true);
  }
  std::unique_ptr<InsertSession> m_session;
  std::unique_ptr<NcDbDatabase> m_reread;
  NcDbObjectId m_back;
  HINSTANCE m_module = nullptr;
};

void ExpectKnot(const CSchemeElemInsertDialog& d, int mode, int level, const wchar_t* word, double p, double q,
                const wchar_t* group, const wchar_t* subgroup, const wchar_t* profile, const wchar_t* room) {
  EXPECT_EQ(d.m_nKnotMode, mode);
  EXPECT_EQ(d.m_nKnotLevel, level);
  EXPECT_EQ(d.m_sKnotLevelText, word);
  EXPECT_DOUBLE_EQ(d.m_dKnotKsP, p);
  EXPECT_DOUBLE_EQ(d.m_dKnotKsQ, q);
  EXPECT_EQ(d.m_sKnotGroup, group);
  EXPECT_EQ(d.m_sKnotSubgroup, subgroup);
  EXPECT_EQ(d.m_sKnotProfile, profile);
  EXPECT_EQ(d.m_sKnotRoom, room);
}

// "Узел" shows the node properties; a cancelled change leaves them, an accepted one takes all nine back, and
// the element's "KVE_CONDITION" record keeps them across a save and a read.
TEST_F(SchemeConditions, NodeButtonEditsTheNodePropertiesTheRecordsKeep) {
  CConditionsDialog dlg;
  dlg.m_nKnotLevel = 3;
  dlg.m_sKnotLevelText = L"вводной";
  dlg.m_sKnotGroup = L"Г1";
  dlg.m_sKnotRoom = L"Зал";
  dlg.m_dKnotKsP = 0.5;
  ASSERT_EQ(Run(dlg, L"click 40683\n:dialog 283\nexpect 528 \"Г1\"\nexpect 1779 \"0.5\"\nset 528 \"Г9\"\n"
                     L"check 1291\nclick 2\n:end\n"
                     L"click 40683\n:dialog 283\nexpect 528 \"Г1\"\nexpect 531 \"Зал\"\ncheck 1294\n"
                     L"set 529 \"ПГ2\"\nset 530 \"Школа\"\nset 1779 \"0.75\"\nset 1780 \"0.6\"\nclick 1\n:end\n"),
            IDOK);
  ExpectKnot(dlg, 1, 3, L"вводной", 0.75, 0.6, L"Г1", L"ПГ2", L"Школа", L"Зал");

  CConditionsDialog loaded;
  ASSERT_NO_FATAL_FAILURE(WriteAndReread(dlg, loaded));
  ExpectKnot(loaded, 1, 3, L"вводной", 0.75, 0.6, L"Г1", L"ПГ2", L"Школа", L"Зал");
  CString profile;
  EXPECT_TRUE(GetElemString(m_back, L"KVE_CONDITION", 308, profile));
  EXPECT_EQ(profile, L"Школа");

  // A group level chosen on the re-read element empties the building texts and gives its word.
  ASSERT_EQ(Run(loaded, L"click 40683\n:dialog 283\ncheck 1291\nclick 1\n:end\n"), IDOK);
  ExpectKnot(loaded, 1, 1, L"групповой", 0.75, 0.6, L"", L"", L"", L"Зал");
}

// "Графический контакт" shows the contact conditions of a new element; Cancel leaves them, OK takes the mode,
// the cable journal permission and the zone radius back, and the record keeps them.
TEST_F(SchemeConditions, ContactButtonEditsTheContactConditionsTheRecordsKeep) {
  CConditionsDialog dlg;
  // Opened and accepted untouched, the dialog gives back what it was shown.
  ASSERT_EQ(Run(dlg, L"click 40682\n:dialog 272\nexpect 1655 \"0.1\"\nclick 1\n:end\n"
                     L"click 40682\n:dialog 272\ncheck 1801\nuncheck 1879\nset 1655 \"7\"\nclick 2\n:end\n"),
            IDOK);
  EXPECT_EQ(dlg.m_nContactRule, 0);
  EXPECT_EQ(dlg.m_nContactForCableJournal, 1);
  EXPECT_DOUBLE_EQ(dlg.m_dContactZone, 0.1);
  ASSERT_EQ(Run(dlg, L"click 40682\n:dialog 272\ncheck 1802\nuncheck 1879\nset 1655 \"2.5\"\nclick 1\n:end\n"),
            IDOK);
  EXPECT_EQ(dlg.m_nContactRule, 2);
  EXPECT_EQ(dlg.m_nContactForCableJournal, 0);
  EXPECT_DOUBLE_EQ(dlg.m_dContactZone, 2.5);

  CConditionsDialog loaded;
  ASSERT_NO_FATAL_FAILURE(WriteAndReread(dlg, loaded));
  EXPECT_EQ(loaded.m_nContactRule, 2);
  EXPECT_EQ(loaded.m_nContactForCableJournal, 0);
  EXPECT_DOUBLE_EQ(loaded.m_dContactZone, 2.5);
}

// Without the scheme subsystem the buttons open nothing and change nothing.
TEST_F(SchemeConditions, ButtonsDoNothingWithoutTheSchemeDialogs) {
  ResetInsertionServices();
  CConditionsDialog dlg;
  ASSERT_EQ(Run(dlg, L"click 40682\nclick 40683\n"), IDOK);
  EXPECT_EQ(dlg.m_nContactForCableJournal, 1);
  EXPECT_DOUBLE_EQ(dlg.m_dContactZone, 0.1);
  ExpectKnot(dlg, 0, 0, L"", -1.0, -1.0, L"", L"", L"", L"");
}

}  // namespace
