// Scheme elements: their ports from the drawing's default network, the scheme insert dialog's poles, phases and
// network driven through the user, the records read back from a saved drawing, the catalogue and voltage checks,
// and the scheme group change dialog.

#include "elements/insertion/SchemeElemInsertDialog.h"

#include <gtest/gtest.h>

#include "catalogue/NetParamDialog.h"
#include "catalogue/SchemeElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/ChangeKnotConditionsDialog.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/insertion/tests/InsertSession.h"
#include "shell/FieldValidation.h"
#include "platform/mfc/Controls.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/win/WinUser.h"

namespace {

constexpr UINT kSchemeInsertTemplate = 9103;
using F = ElemSupply::Flag;

// A scheme element dialog as the scheme kinds derive it: OK is guarded by the validation; the state of the N
// box is noted when OK is pressed.
class CTestSchemeDialog : public CSchemeElemInsertDialog {
 public:
  CTestSchemeDialog() : CSchemeElemInsertDialog(kSchemeInsertTemplate) {
    m_sPurpose = L"Схемный элемент";
    m_sGroup = L"Устройство распределения и управления";
    m_sBlockName = L"SH1";
    m_sDesignation = L"ЩР1";
  }
  int m_bNEnabled = -1, m_bPENEnabled = -1;

 protected:
  void OnOK() override {
    m_bNEnabled = GetDlgItem(IDC_SCHEME_N)->IsWindowEnabled() ? 1 : 0;
    m_bPENEnabled = GetDlgItem(IDC_SCHEME_PEN)->IsWindowEnabled() ? 1 : 0;
    if (CheckData()) CSchemeElemInsertDialog::OnOK();
  }
};

class SchemeInsert : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"scheme-insert-test");
    AddInsertionResources(m_module);
    AddNetParamResources(m_module);
    AddChangeKnotConditionsResources(m_module);
    constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
    constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    constexpr DWORD kReport = WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    std::vector<KvDialogItem> items = {
        {IDC_INSERT_MODE_FIRST, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, L"блок", {10, 10, 100, 26}},
        {IDC_INSERT_LAYER_GROUP, L"ComboBox", kList | WS_GROUP, L"", {110, 10, 250, 120}},
        {IDC_ELEM_DESIGNATION, L"Edit", kEdit, L"", {260, 10, 390, 28}},
        {IDC_SCHEME_INPUTS, L"SysListView32", kReport, L"", {10, 40, 190, 100}},
        {IDC_SCHEME_OUTPUTS, L"SysListView32", kReport, L"", {200, 40, 390, 100}},
        {IDC_SCHEME_ADD_INPUT, L"Button", kPush, L"+", {10, 105, 40, 125}},
        {IDC_SCHEME_REMOVE_INPUT, L"Button", kPush, L"--", {45, 105, 75, 125}},
        {IDC_SCHEME_ACTIVE_INPUT, L"Button", kPush, L"А", {80, 105, 110, 125}},
        {IDC_SCHEME_PHASES, L"Button", kCheck, L"Фазы", {10, 130, 80, 146}},
        {IDC_SCHEME_COMPOSITION, L"ComboBox", kList, L"", {90, 130, 200, 240}},
        {IDC_SCHEME_NETWORK, L"Button", kPush, L"Сеть", {210, 130, 260, 150}},
        {IDC_SCHEME_PEN, L"Button", kCheck, L"PEN", {10, 160, 60, 176}},
        {IDC_SCHEME_N, L"Button", kCheck, L"N", {70, 160, 120, 176}},
        {IDC_SCHEME_PE, L"Button", kCheck, L"PE", {130, 160, 180, 176}},
        {IDC_SCHEME_VIRTUAL_PEN, L"Button", kCheck, L"вирт. PEN", {10, 180, 90, 196}},
        {IDC_SCHEME_VIRTUAL_N, L"Button", kCheck, L"вирт. N", {100, 180, 180, 196}},
        {IDC_SCHEME_VIRTUAL_PE, L"Button", kCheck, L"вирт. PE", {190, 180, 270, 196}},
        {IDC_SCHEME_PEN2, L"Button", kCheck, L"PEN", {280, 160, 320, 176}},
        {IDC_SCHEME_PEN2 + 1, L"Button", kCheck, L"N", {325, 160, 355, 176}},
        {IDC_SCHEME_PEN2 + 2, L"Button", kCheck, L"PE", {360, 160, 395, 176}},
        {IDC_SCHEME_SINGLE_POLUS, L"Button", kCheck, L"однополюсные устройства", {10, 200, 200, 216}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {200, 260, 290, 282}},
        {IDCANCEL, L"Button", kPush, L"Отменить", {300, 260, 390, 282}}};
    for (int i = 0; i < 6; ++i)
      items.push_back({IDC_SCHEME_PHYS_L1 + i, L"Edit", kEdit, L"", {10 + 60 * i, 222, 60 + 60 * i, 240}});
    KvAddDialogTemplate(m_module, {kSchemeInsertTemplate, L"IDD_TEST_SCHEME_INSERT", L"Установка схемного элемента",
                                   WS_POPUP | WS_CAPTION | DS_MODALFRAME, {0, 0, 400, 300}, std::move(items)});
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    m_session.reset();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Установка схемного элемента\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  // A new element of one three-phase input and one output.
  static void OnePortEach(CSchemeElemInsertDialog& dlg) {
    dlg.m_aInputs = {NewElemSupply()};
    dlg.m_aOutputs = {NewElemSupply()};
  }
  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
};

// New ports follow the drawing's default network; a copy is a value; the voltage an element takes from a
// three-phase port with neutral depends on its phases.
TEST_F(SchemeInsert, NewPortsFollowTheDrawingsDefaultNetwork) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 171, 12);
  ModRealInRootDic(L"KV_SCHEME_PREF", 42, 230.0);
  ElemSupply single = NewElemSupply();
  EXPECT_EQ(single.NetMode, 12);
  EXPECT_TRUE(single.Has(F::kL1));
  EXPECT_FALSE(single.Has(F::kL2));
  EXPECT_FALSE(single.Has(F::kL3));
  EXPECT_TRUE(single.Has(F::kPoleN));
  EXPECT_TRUE(single.Has(F::kPolePE));
  EXPECT_FALSE(single.Has(F::kPolePEN));
  EXPECT_DOUBLE_EQ(single.Unom1, 230.0);
  ElemSupply copy = single;
  copy.Text = L"другой";
  EXPECT_TRUE(single.Text.IsEmpty());

  ElemSupply three;
  three.NetMode = 0;
  three.UnomPhase = 380;
  three.Unom1 = 220;
  SetNewPortPoles(three);
  EXPECT_DOUBLE_EQ(three.NominalVoltage(false), 380.0);
  EXPECT_DOUBLE_EQ(three.NominalVoltage(true), 220.0);
  three.Set(F::kL2, false);
  three.Set(F::kL3, false);
  EXPECT_DOUBLE_EQ(three.NominalVoltage(false), 220.0);
  // A new element has no N where the network has no neutral.
  ElemSupply noNeutral;
  noNeutral.NetMode = 1;
  SetNewElemPoles(noNeutral);
  EXPECT_FALSE(noNeutral.Has(F::kPoleN));
  EXPECT_FALSE(noNeutral.Has(F::kVirtualN));
}

// An element inserted through the dialog: "L1 и L2" clears L3; its electrical, pole and net records survive a
// save and a read, and reading it back gives Pnom 8 and Qnom 6 (S·sin φ) for Snom 10 and cos 0.8.
TEST_F(SchemeInsert, InsertedElementReadsBackFromASavedDrawing) {
  CTestSchemeDialog dlg;
  OnePortEach(dlg);
  dlg.Snom = 10;
  dlg.CosFi = 0.8;
  dlg.VarUnom = 400;
  dlg.Inom = 16;
  dlg.ElectrProtRate = L"IP31";
  dlg.m_nArcMode = 1;
  ASSERT_EQ(Run(dlg, L"expect 40641 \"L1,L2,L3\"\nchoose 40641 \"L1 и L2\"\nexpect 40649 \"0\"\nclick 1\n"), IDOK);
  ASSERT_EQ(dlg.m_aInputs.size(), 1u);
  EXPECT_TRUE(dlg.m_aInputs[0].Has(F::kL2));
  EXPECT_FALSE(dlg.m_aInputs[0].Has(F::kL3));
  EXPECT_EQ(dlg.m_aInputs[0].PolusC, 0);
  EXPECT_FALSE(dlg.m_aOutputs[0].Has(F::kL3));
  EXPECT_EQ(dlg.m_nPhaseCnt, 2);

  // The marking parts go with the element; the equipment-specification parts as freshly made.
  dlg.m_SeriesItem = {31, 12, 4};
  dlg.m_DimensionsItem.m_nBlock = 25;
  dlg.m_nShowCaptions = 1;
  dlg.m_ProtectionClassItem = {2, 3, 30};
  dlg.m_ShortCircuitItem.m_strFlags.SetAt(88, L'1');
  NcDbObjectIdArray ids;
  ASSERT_TRUE(InsertDialogBlock(dlg, false, NcGePoint3d(10, 10, 0), ids));
  NcDbObjectId elem = ids[0], prim = ids[0];
  dlg.WriteElemData(elem, prim, false, true);

  std::filesystem::path file = m_dir / "scheme.dxf";
  ASSERT_EQ(m_session->db()->saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  NcDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk) << reread.lastFileError();
  NcDbObjectId back;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(reread.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (HasExtDicRec(id, L"KVE_ELECTRICAL_CHAR")) back = id;
  }
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(HasExtDicRec(back, L"KVE_POLUSA11"));
  EXPECT_TRUE(HasExtDicRec(back, L"KVE_POLUSB11"));
  EXPECT_FALSE(HasExtDicRec(back, L"KVE_POLUSC11"));
  EXPECT_TRUE(HasExtDicRec(back, L"KVE_POLUSN11"));
  EXPECT_FALSE(HasExtDicRec(back, L"KVE_POLUSP11"));
  EXPECT_TRUE(HasExtDicRec(back, L"KVE_NET11"));
  EXPECT_TRUE(HasExtDicRec(back, L"KVE_NET21"));
  EXPECT_TRUE(HasExtDicRec(back, L"KVE_CALC_SHORT_CHAR2"));
  int active = 0;
  EXPECT_TRUE(GetElemInt(back, L"KVE_CONDITION", 65, active));
  EXPECT_EQ(active, 1);

  CTestSchemeDialog loaded;
  loaded.m_bEdit = 1;
  loaded.ReadElemData(back, back, true);
  EXPECT_DOUBLE_EQ(loaded.Snom, 10.0);
  EXPECT_DOUBLE_EQ(loaded.CosFi, 0.8);
  EXPECT_DOUBLE_EQ(loaded.Pnom, 8.0);
  EXPECT_DOUBLE_EQ(loaded.Qnom, 6.0);
  EXPECT_DOUBLE_EQ(loaded.Inom, 16.0);
  EXPECT_EQ(loaded.ElectrProtRate, L"IP31");
  EXPECT_EQ(loaded.m_nArcMode, 1);
  ASSERT_EQ(loaded.m_aInputs.size(), 1u);
  ASSERT_EQ(loaded.m_aOutputs.size(), 1u);
  EXPECT_TRUE(loaded.m_aInputs[0].Has(F::kL1));
  EXPECT_FALSE(loaded.m_aInputs[0].Has(F::kL3));
  EXPECT_TRUE(loaded.m_aInputs[0].Has(F::kPoleN));
  EXPECT_EQ(loaded.m_aInputs[0].NetMode, 0);
  EXPECT_EQ(loaded.m_nActiveInput, 0);
  EXPECT_EQ(loaded.m_SeriesItem.m_nBlock, 12);
  EXPECT_EQ(loaded.m_SeriesItem.m_nVariant, 31);
  EXPECT_EQ(loaded.m_DimensionsItem.m_nBlock, 19);
  EXPECT_EQ(loaded.m_DimensionsItem.m_strFlags, kDefaultDimensionsFlags);
  EXPECT_EQ(loaded.m_nShowCaptions, 1);
  EXPECT_EQ(loaded.m_ProtectionClassItem.m_nVariant, 2);
  EXPECT_EQ(loaded.m_ProtectionClassItem.m_nBlock, 3);
  EXPECT_EQ(loaded.m_ShortCircuitItem.m_strFlags, dlg.m_ShortCircuitItem.m_strFlags);
  for (int i = 0; i < CElemSpecMarkingData::kCount; ++i) EXPECT_EQ(loaded.m_nSpecShow[i], dlg.m_nSpecShow[i]) << i;
  CString spec;
  ASSERT_TRUE(GetElemString(back, L"KVE_DRAW", 300, spec));
  EXPECT_EQ(spec, L"22020000000000000000000222020000000000000000000000");
  ASSERT_TRUE(GetElemString(back, L"KVE_DRAW", 301, spec));
  EXPECT_EQ(spec, CString(L'0', 13));
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(file).find("ERRORS 0"), std::string::npos) << nrxtest::ezdxfAudit(file);
  }
}

// Group editing of scheme elements: without the network mark the port keeps the element's network; without the
// phases mark its phase poles; a group in state И keeps the dialog's value.
TEST_F(SchemeInsert, GroupReadingKeepsTheElementsOwnNetworkAndPoles) {
  CTestSchemeDialog dlg;
  OnePortEach(dlg);
  dlg.Inom = 16;
  dlg.m_aInputs[0].NetMode = 12;
  dlg.m_aInputs[0].Set(F::kL2, false);
  dlg.m_aInputs[0].Set(F::kL3, false);
  ASSERT_TRUE(FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false));
  NcDbObjectIdArray ids;
  ASSERT_TRUE(InsertDialogBlock(dlg, false, NcGePoint3d(0, 0, 0), ids));
  NcDbObjectId elem = ids[0], prim = ids[0];
  dlg.m_sDesignation = L"ЩР1";
  dlg.WriteElemData(elem, prim, false, true);

  CSchemeElemsChangeDialog change(0);
  change.m_nGroupState[kGroupInom] = 1;
  CTestSchemeDialog group;
  OnePortEach(group);  // mode 0, three phases
  group.Inom = 25;
  group.ReadElemCatalogData(elem, elem, change);
  EXPECT_EQ(group.m_aInputs[0].NetMode, 12);
  EXPECT_FALSE(group.m_aInputs[0].Has(F::kL2));
  EXPECT_DOUBLE_EQ(group.Inom, 25.0);
  change.m_nGroupState[kGroupInom] = 0;
  group.ReadElemCatalogData(elem, elem, change);
  EXPECT_DOUBLE_EQ(group.Inom, 16.0);
}

// The network switch: to mode 12 leaves L1 only with N present; to mode 1 clears N and PEN and their virtual
// poles and takes the N and PEN boxes out.
TEST_F(SchemeInsert, NetworkSwitchChangesThePoles) {
  CTestSchemeDialog single;
  OnePortEach(single);
  ASSERT_EQ(Run(single, L"click 40685\n:dialog \"Параметры сети\"\ncheck 922\nclick 1\n:end\n"
                        L"expect 40641 \"L1\"\nclick 1\n"),
            IDOK);
  const ElemSupply& in = single.m_aInputs[0];
  EXPECT_EQ(in.NetMode, 12);
  EXPECT_TRUE(in.Has(F::kL1));
  EXPECT_FALSE(in.Has(F::kL2));
  EXPECT_FALSE(in.Has(F::kL3));
  EXPECT_TRUE(in.Has(F::kPoleN));
  EXPECT_EQ(in.PolusN, 1);
  EXPECT_FALSE(in.Has(F::kPolePEN));
  EXPECT_EQ(single.m_aOutputs[0].NetMode, 12);

  CTestSchemeDialog noNeutral;
  OnePortEach(noNeutral);
  ASSERT_EQ(Run(noNeutral, L"click 40685\n:dialog \"Параметры сети\"\ncheck 569\nclick 1\n:end\nclick 1\n"), IDOK);
  const ElemSupply& three = noNeutral.m_aInputs[0];
  EXPECT_EQ(three.NetMode, 1);
  EXPECT_TRUE(three.Has(F::kL3));
  EXPECT_FALSE(three.Has(F::kPoleN));
  EXPECT_FALSE(three.Has(F::kVirtualN));
  EXPECT_FALSE(three.Has(F::kPolePEN));
  EXPECT_FALSE(three.Has(F::kVirtualPEN));
  EXPECT_EQ(noNeutral.m_bNEnabled, 0);
  EXPECT_EQ(noNeutral.m_bPENEnabled, 0);
}

// The pole boxes: PEN takes N and PE out; unticking a virtual pole unticks its functional pole; the single-pole
// option caps every count at one; typed physical poles count only while typed.
TEST_F(SchemeInsert, PoleBoxesAndCounts) {
  CTestSchemeDialog dlg;
  OnePortEach(dlg);
  ASSERT_EQ(Run(dlg, L"check 40656\ncheck 40653\nexpect 40651 \"0\"\ncheck 40680\nclick 1\n"), IDOK);
  const ElemSupply& in = dlg.m_aInputs[0];
  EXPECT_TRUE(in.Has(F::kVirtualPEN));
  EXPECT_TRUE(in.Has(F::kPolePEN));
  EXPECT_FALSE(in.Has(F::kPoleN));
  EXPECT_FALSE(in.Has(F::kPolePE));
  EXPECT_EQ(in.PolusN, 0);
  EXPECT_EQ(dlg.m_bNEnabled, 0);
  EXPECT_EQ(dlg.m_nPolusCnt, 1);  // single-pole
  EXPECT_EQ(dlg.m_bSinglePolus, 1);

  CTestSchemeDialog typed;
  OnePortEach(typed);
  ASSERT_EQ(Run(typed, L"set 40651 \"2\"\nuncheck 40657\nclick 1\n"), IDOK);
  EXPECT_FALSE(typed.m_aInputs[0].Has(F::kVirtualN));
  EXPECT_FALSE(typed.m_aInputs[0].Has(F::kPoleN));
  EXPECT_EQ(typed.m_aInputs[0].PolusN, 0);

  // The second group sets a pole with its virtual pole on both current ports.
  CTestSchemeDialog paired;
  OnePortEach(paired);
  ASSERT_EQ(Run(paired, L"check 40659\nclick 1\n"), IDOK);
  for (const ElemSupply* port : {&paired.m_aInputs[0], &paired.m_aOutputs[0]}) {
    EXPECT_TRUE(port->Has(F::kPolePEN));
    EXPECT_TRUE(port->Has(F::kVirtualPEN));
    EXPECT_FALSE(port->Has(F::kVirtualN));
    EXPECT_FALSE(port->Has(F::kPolePE));
    EXPECT_EQ(port->PolusP, 1);
  }

  CTestSchemeDialog counted;
  OnePortEach(counted);
  ASSERT_EQ(Run(counted, L"set 40651 \"2\"\nclick 1\n"), IDOK);
  EXPECT_EQ(counted.m_aInputs[0].PolusN, 2);
  EXPECT_EQ(counted.m_aOutputs[0].PolusN, 2);
}

// While the count is typed, only a text that is a count changes it: a decimal comma or trailing characters
// leave the count typed before, and an emptied field counts none.
TEST_F(SchemeInsert, APoleCountIsTakenOnlyFromACountTyped) {
  struct Case {
    const wchar_t* typed;
    int count;
  } cases[] = {{L"3", 3}, {L"2,5", 2}, {L"3x", 2}, {L"1.5", 2}, {L"-1", 2}, {L" 4 ", 4}, {L"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << KvToUtf8(c.typed) << "\"");
    CTestSchemeDialog dlg;
    OnePortEach(dlg);
    ASSERT_EQ(Run(dlg, L"set 40651 \"2\"\nset 40651 \"" + std::wstring(c.typed) + L"\"\nclick 1\n"), IDOK);
    EXPECT_EQ(dlg.m_aInputs[0].PolusN, c.count);
  }
}

// Ports: the last input cannot go; removing the current input makes the first current and active, so the
// stored active index never names a removed port.
TEST_F(SchemeInsert, PortsAreAddedRemovedAndActivated) {
  CTestSchemeDialog dlg;
  OnePortEach(dlg);
  ASSERT_EQ(Run(dlg, L"rows 40644 0\nclick 1519\nclick 1518\nclick 1518\nrows 40644 2\nclick 1521\n"
                     L"click 1519\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_aInputs.size(), 2u);
  EXPECT_EQ(dlg.m_nActiveInput, 0);
  EXPECT_EQ(dlg.m_nCurInput, 0);
}

// The catalogue check: a rating below the network's voltage does not agree, and the dialog says the catalogue
// contradicts it; an unset current takes the first of the allowed currents.
TEST_F(SchemeInsert, VoltageAgreementAndCatalogueChecks) {
  CTestSchemeDialog dlg;
  OnePortEach(dlg);
  dlg.m_aInputs[0].UnomPhase = 380;
  dlg.m_aInputs[0].Unom1 = 220;
  CSchemeElemSet row;
  row.VarUnom = 230;
  row.Inom = kCatalogUnset;
  row.InomList = L"10,16,25";
  dlg.CopyCatalogData(row, nullptr);
  EXPECT_DOUBLE_EQ(dlg.Inom, 10.0);
  EXPECT_DOUBLE_EQ(dlg.VarUnom, 230.0);
  EXPECT_FALSE(dlg.IsVoltageAgreed());
  EXPECT_FALSE(dlg.IsCatalogEqual(row, nullptr));
  m_user.Expect(
      L":answer ok \"противоречат каталожным свойствам элемента.\\nВероятно после обращения к базе в диалоге были "
      L"введены изменения.\"");
  EXPECT_EQ(dlg.CheckCatalogConflict(), 0);
  EXPECT_TRUE(m_user.Verify());

  dlg.m_bSinglePolus = 1;  // one phase: the phase voltage suffices
  EXPECT_TRUE(dlg.IsVoltageAgreed());
  EXPECT_TRUE(dlg.IsCatalogEqual(row, nullptr));
  dlg.m_aInputs.clear();
  dlg.m_aOutputs.clear();
  EXPECT_TRUE(dlg.IsVoltageAgreed());
  EXPECT_DOUBLE_EQ(dlg.GetUnom(), 0.0);
  EXPECT_EQ(dlg.GetNetMode(), 0);
}

// The scheme group change: nothing offered means no change; an offered group counts by its own lock (the
// thermal withstand alone included); a cancelled dialog changes nothing; the pole marks give the pole-set state.
TEST_F(SchemeInsert, SchemeGroupChangeStatesAndMarks) {
  KvAddDialogTemplate(m_module, {9104, L"IDD_TEST_SCHEME_CHANGE", L"Групповое изменение схемных элементов",
                                 WS_POPUP | WS_CAPTION | DS_MODALFRAME, {0, 0, 400, 300},
                                 {{38083, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, L"Ф", {10, 10, 40, 26}},
                                  {38084, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"И", {50, 10, 80, 26}},
                                  {38085, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"П", {90, 10, 120, 26}},
                                  {38064, L"Button", WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP, L"PE", {10, 40, 80, 56}},
                                  {1889, L"Button", WS_VISIBLE | BS_PUSHBUTTON, L"Свойства узла", {10, 70, 120, 90}},
                                  {IDOK, L"Button", WS_VISIBLE | BS_PUSHBUTTON, L"OK", {200, 260, 290, 282}},
                                  {IDCANCEL, L"Button", WS_VISIBLE | BS_PUSHBUTTON, L"Отмена", {300, 260, 390, 282}}}});
  auto run = [&](CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Групповое изменение схемных элементов\"\n" + acts + L":end");
    INT_PTR r = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return r;
  };
  CSchemeElemsChangeDialog untouched(9104);
  EXPECT_EQ(run(untouched, L"click 1\n"), IDOK);
  EXPECT_EQ(untouched.HasChanges(), 0);

  CSchemeElemsChangeDialog thermal(9104);
  thermal.m_nGroupState[kGroupThermal] = 0;
  thermal.m_nGroupLock[kGroupThermal] = 0;
  EXPECT_EQ(run(thermal, L"check 38084\nclick 1\n"), IDOK);
  EXPECT_EQ(thermal.m_nGroupState[kGroupThermal], 1);
  EXPECT_EQ(thermal.HasChanges(), 1);

  CSchemeElemsChangeDialog cancelled(9104);
  cancelled.m_nGroupState[kGroupThermal] = 0;
  cancelled.m_nGroupLock[kGroupThermal] = 0;
  EXPECT_EQ(run(cancelled, L"check 38084\ncheck 38064\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(cancelled.HasChanges(), 0);

  CSchemeElemsChangeDialog poles(9104);
  EXPECT_EQ(run(poles, L"check 38064\nclick 1\n"), IDOK);
  poles.UpdateStates();
  EXPECT_EQ(poles.HasChanges(), 1);
  EXPECT_EQ(poles.m_bPolusSetChanged, 1);
  EXPECT_EQ(poles.m_nPolusSetState, 1);
  EXPECT_EQ(poles.m_bPhaseCountChanged, 0);

  // The node changes: the supply level sets both level marks, which count as a change.
  CSchemeElemsChangeDialog knot(9104);
  EXPECT_EQ(run(knot, L"click 1889\n:dialog 512\ncheck 588\nclick 1\n:end\nclick 1\n"), IDOK);
  EXPECT_EQ(knot.m_bMark[kMarkKnotLevel], 1);
  EXPECT_EQ(knot.m_bMark[kMarkKnotLevelText], 1);
  EXPECT_EQ(knot.m_bMark[kMarkKnotGroup], 0);
  EXPECT_EQ(knot.HasChanges(), 1);
}

}  // namespace
