// The common part of the insert dialogs driven through the user on a template of the usual controls: the
// refusals of the validation, the document scale, and the writer placing and editing a symbol element.

#include "elements/insertion/CommonInsertDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"
#include "shell/Globals.h"

namespace {

constexpr UINT kCommonInsertTemplate = 9101;

// The insert dialog of a kind: its validation guards OK, as every derived dialog's does.
class CTestInsertDialog : public CCommonInsertDialog {
 public:
  CTestInsertDialog() : CCommonInsertDialog(kCommonInsertTemplate) {}

 protected:
  void OnOK() override {
    if (CheckData()) CCommonInsertDialog::OnOK();
  }
};

CString g_chosenSymbol, g_chosenFile;
bool ChooseTestSymbol(CWnd*, const CString&, const CString&, const CString&, CString& name, CString& file) {
  name = g_chosenSymbol;
  file = g_chosenFile;
  return true;
}

class CommonInsert : public ::testing::Test {
 protected:
  void SetUp() override {
    m_session = std::make_unique<InsertSession>(nrx::fromUtf8((m_tmp.path() / "Elements").string()).c_str());
    ModStringInRootDic(L"KV_SCHEME_PREF", 2, L"1:100");
    std::filesystem::create_directories(m_tmp.path() / "Elements" / "Схемы");
    makeSymbol("QF", 2);
    makeSymbol("QS", 5);

    m_module = KvCreateResourceModule(L"common-insert-test");
    AddInsertionResources(m_module);
    constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST;
    KvAddDialogTemplate(
        m_module,
        {kCommonInsertTemplate, L"IDD_TEST_INSERT", L"Установка элемента", WS_POPUP | WS_CAPTION | DS_MODALFRAME, {0, 0, 400, 300},
         {{IDC_INSERT_MODE_FIRST, L"Button", kRadio | WS_GROUP, L"блок", {10, 10, 150, 26}},
          {IDC_INSERT_MODE_FIRST + 1, L"Button", kRadio, L"объект-соединение", {10, 30, 150, 46}},
          {IDC_INSERT_MODE_FIRST + 8, L"Button", kRadio, L"2D-полилиния", {10, 50, 150, 66}},
          {IDC_INSERT_MODE_FIRST + 9, L"Button", kRadio, L"произвольный назначенный", {10, 70, 150, 86}},
          {IDC_INSERT_REPLACE, L"Button", WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP, L"заменить", {10, 90, 150, 106}},
          {IDC_INSERT_LAYER_GROUP, L"ComboBox", kList, L"", {160, 10, 390, 120}},
          {IDC_INSERT_DOC_SCALE, L"ComboBox", kList, L"", {160, 40, 300, 150}},
          {IDC_INSERT_BLOCK_SCALE, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {160, 70, 300, 88}},
          {IDC_INSERT_CHOOSE_SYMBOL, L"Button", kPush, L"<<", {310, 70, 340, 88}},
          {IDC_INSERT_MODES, L"Button", kPush, L"Режимы установки", {160, 100, 300, 122}},
          {IDC_INSERT_MARKING_FORMAT, L"Button", kPush, L"Формат", {160, 130, 300, 152}},
          {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {200, 260, 290, 282}},
          {IDCANCEL, L"Button", kPush, L"Отменить", {300, 260, 390, 282}}}});
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { m_session.reset(); }

  // A symbol drawing under Elements\Схемы: a circle of the radius.
  void makeSymbol(const char* name, double radius) {
    NcDbDatabase symbol;
    auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, radius);
    circle->setDatabaseDefaults(&symbol);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(symbol.modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(circle), Nc::eOk);
    circle->close();
    ms.close();
    auto file = m_tmp.path() / "Elements" / "Схемы" / (std::string(name) + ".dxf");
    ASSERT_EQ(symbol.saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  }
  CString symbolFile(const char* name) const {
    return nrx::fromUtf8((m_tmp.path() / "Elements" / "Схемы" / (std::string(name) + ".dxf")).string()).c_str();
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Установка элемента\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  // A new symbol element placed at (50, 40) as an insert command places it, with a label linked to it.
  NcDbObjectId placeElement(double scale) {
    CTestInsertDialog dlg;
    dlg.m_sPurpose = L"Схемный элемент";
    dlg.m_sGroup = L"Электроприемник";
    dlg.m_sBlockName = L"QF";
    dlg.m_sBlockFile = symbolFile("QF");
    dlg.m_sProjectCode = L"П-1";
    EXPECT_EQ(Run(dlg, L"set 690 \"" + std::to_wstring(static_cast<int>(scale)) + L"\"\nclick 1\n"), IDOK);
    NcDbObjectIdArray made;
    EXPECT_TRUE(dlg.PlaceNewPrimitive(made, {NcGePoint3d(50, 40, 0)}));
    EXPECT_EQ(made.size(), 1u);
    if (made.empty()) return {};
    NcDbObjectId elem = made[0], prim = made[0];
    MoveEntToLayer(prim, dlg.m_sLayer);
    dlg.WriteElemData(elem, prim, false, true);
    auto* text = new NcDbText({60, 40, 0}, L"QF1", NcDbObjectId(), 2.5, 0);
    text->setDatabaseDefaults(db());
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId textId;
    EXPECT_EQ(ms->appendNcDbEntity(textId, text), Nc::eOk);
    text->close();
    ms.close();
    ads_name elemName, textName;
    ncdbGetAdsName(elemName, elem);
    ncdbGetAdsName(textName, textId);
    LinkPropertyText(elemName, L"KVE_DRAW", 330, textName);
    m_label = textId;
    return elem;
  }
  // The dialog edits the element, read as an edit command reads it.
  static void editing(CCommonInsertDialog& dlg, NcDbObjectId elem) {
    dlg.m_bEdit = 1;
    dlg.m_aElemIds.push_back(elem);
    dlg.m_aPrimitiveIds.push_back(elem);
    dlg.ReadElemData(elem, elem, true);
  }
  NcDbDatabase* db() const { return m_session->db(); }
  static CString text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    EXPECT_TRUE(GetElemString(id, rec, code, v)) << rec << " " << code;
    return v;
  }

  nrxtest::TempDir m_tmp;
  std::unique_ptr<InsertSession> m_session;
  NcDbObjectId m_label;
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

// Without a layer group and a symbol the dialog refuses OK, saying both; given them, it takes the document
// scale of the drawing and the one chosen, and the layer of the group.
TEST_F(CommonInsert, RefusesWithoutLayerGroupOrBlockAndFollowsTheDocumentScale) {
  CTestInsertDialog refused;
  refused.m_sLayerGroup = L"Нет такой группы";
  EXPECT_EQ(Run(refused, L"expect 690 \"100\"\nclick 1\n:answer ok \"Не выбран слой\"\n"
                         L":answer ok \"Не задано имя блока\"\nclick 2\n"),
            IDCANCEL);

  CTestInsertDialog accepted;
  accepted.m_sBlockName = L"QF";
  EXPECT_EQ(Run(accepted, L"expect 690 \"100\"\nexpect 37550 \"Общее\"\nchoose 43052 \"1:50\"\nexpect 690 \"50\"\n"
                          L"click 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(accepted.m_dBlockScale, 50.0);
  EXPECT_EQ(accepted.m_sDocScale, L"1:50");
  EXPECT_EQ(accepted.m_sLayerGroup, L"Общее");
  EXPECT_EQ(accepted.m_sLayer, L"E-{Общее}-Элементы");
  EXPECT_EQ(accepted.m_nPlacementMode, 0);
  CString found = accepted.m_sBlockFile;
  found.Replace(L'\\', L'/');
  EXPECT_EQ(found, symbolFile("QF"));
}

// In any mode but the block the scale controls are disabled, and the mode read on OK is the radio's.
TEST_F(CommonInsert, PlacementRadiosSetTheModeAndTheScaleControls) {
  CTestInsertDialog dlg;
  EXPECT_EQ(Run(dlg, L"check 37544\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nPlacementMode, 9);
  // Editing a primitive whose radio the template lacks (a line) stands for "any primitive".
  CTestInsertDialog edit;
  edit.m_bEdit = 1;
  edit.m_nPrimitiveType = 6;
  edit.m_sBlockName = L"QF";
  EXPECT_EQ(Run(edit, L"click 2\n"), IDCANCEL);
  EXPECT_EQ(edit.m_nPlacementMode, 9);
  EXPECT_EQ(edit.m_aModeByType[0], 0);
  EXPECT_EQ(edit.m_aModeByType[1], 1);
  EXPECT_EQ(edit.m_aModeByType[6], 9);
}

// Editing an element to another symbol puts a reference of the new symbol in its place, with its scale, its
// records and its label; the old reference is gone.
TEST_F(CommonInsert, EditingReplacesTheSymbolBlockAndKeepsTheRecords) {
  NcDbObjectId old = placeElement(100);
  ASSERT_FALSE(old.isNull());
  EXPECT_EQ(text(old, L"KVE_WHAT", 1), L"Схемный элемент");
  EXPECT_EQ(text(old, L"KVE_DOCUMENT", 1), L"П-1");
  short mode = -1;
  EXPECT_TRUE(GetShortFromExtDic(old, L"KVE_DRAW", 61, mode));
  EXPECT_EQ(mode, 0);

  InsertionServices choose;
  choose.ChooseCommonSymbol = ChooseTestSymbol;
  SetInsertionServices(choose);
  g_chosenSymbol = L"QS";
  g_chosenFile = symbolFile("QS");
  CTestInsertDialog dlg;
  editing(dlg, old);
  EXPECT_EQ(dlg.m_sBlockName, L"QF");
  EXPECT_DOUBLE_EQ(dlg.m_dBlockScale, 100.0);
  EXPECT_EQ(Run(dlg, L"expect 37550 \"Не изменять\"\nexpect 690 \"100\"\nclick 37551\nclick 1\n"
                     L":answer yes \"Выполнить замену УГО?\"\n"),
            IDOK);
  NcDbObjectId elem = old, prim = old;
  m_user.Expect(L":answer ok \"Свойства элемента заменены\"");
  dlg.WriteElemData(elem, prim, false, true);
  EXPECT_TRUE(m_user.Verify());

  EXPECT_NE(elem, old);
  EXPECT_EQ(prim, elem);
  EXPECT_EQ(GetObjKind(old), -1);  // erased
  CString block;
  GetBlockRefName(block, elem);
  EXPECT_EQ(block, L"QS");
  double pos[3];
  ASSERT_TRUE(GetBlockRefPosition(elem, pos));
  EXPECT_DOUBLE_EQ(pos[0], 50.0);
  EXPECT_DOUBLE_EQ(pos[1], 40.0);
  NcGeScale3d scale;
  GetBlockRefScale(scale, elem);
  EXPECT_DOUBLE_EQ(scale.sx, 100.0);
  CString layer;
  GetEntLayerName(layer, elem);
  EXPECT_EQ(layer, L"E-{Общее}-Элементы");
  EXPECT_EQ(text(elem, L"KVE_WHAT", 1), L"Схемный элемент");
  EXPECT_EQ(text(elem, L"KVE_WHAT", 2), L"Электроприемник");
  EXPECT_EQ(text(elem, L"KVE_DOCUMENT", 1), L"П-1");
  NcDbObjectId back;
  ASSERT_TRUE(GetElemObjectId(m_label, L"KVE_WHAT", 330, back));
  EXPECT_EQ(back, elem);
}

// A new block scale is given through the host's scale command about the insertion point; a symbol whose
// drawing is missing leaves the element as it was.
TEST_F(CommonInsert, EditingScalesTheBlockAndKeepsItWhenTheSymbolIsMissing) {
  NcDbObjectId elem = placeElement(100);
  CTestInsertDialog dlg;
  editing(dlg, elem);
  EXPECT_EQ(Run(dlg, L"set 690 \"50\"\nclick 1\n"), IDOK);
  NcDbObjectId prim = elem;
  dlg.WriteElemData(elem, prim, false, true);
  NcGeScale3d scale;
  GetBlockRefScale(scale, elem);
  EXPECT_DOUBLE_EQ(scale.sx, 50.0);
  double pos[3];
  ASSERT_TRUE(GetBlockRefPosition(elem, pos));
  EXPECT_DOUBLE_EQ(pos[0], 50.0);

  dlg.m_sBlockName = L"Нет";
  dlg.m_sBlockFile = L"";
  m_user.Expect(L":answer ok \"Не найден файл УГО Нет\"");
  NcDbObjectId before = elem;
  dlg.WriteElemData(elem, prim, false, true);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(elem, before);
  EXPECT_EQ(GetObjKind(elem), 1);
  CString block;
  GetBlockRefName(block, elem);
  EXPECT_EQ(block, L"QF");
}

// In a group change with only the symbol flag set the block is replaced without the message, and the
// properties whose flags are clear (the project code) stay the element's own.
TEST_F(CommonInsert, GroupChangeOfTheSymbolAloneReplacesTheBlockSilently) {
  NcDbObjectId elem = placeElement(100);
  CTestInsertDialog dlg;
  editing(dlg, elem);
  dlg.m_bBlock = 1;
  dlg.m_sBlockName = L"QS";
  dlg.m_sBlockFile = symbolFile("QS");
  dlg.m_sProjectCode = L"П-2";
  NcDbObjectId prim = elem;
  dlg.WriteElemData(elem, prim, true, true);
  CString block;
  GetBlockRefName(block, elem);
  EXPECT_EQ(block, L"QS");
  EXPECT_EQ(text(elem, L"KVE_DOCUMENT", 1), L"П-1");
  NcGeScale3d scale;
  GetBlockRefScale(scale, elem);
  EXPECT_DOUBLE_EQ(scale.sx, 100.0);
}

// The format button hands the group, kind and data to the placement editor, which works on them as it
// likes and says whether they changed; the writer stores the placement in the element's placement record.
int g_placementRuns = 0;
bool EditTestPlacement(CWnd*, const CString& group, const CString& kind, const CStringArray& kinds, CString& profile,
                       CElemPlacementMarkingData& data) {
  ++g_placementRuns;
  EXPECT_EQ(group, L"Аппарат защиты и управления");
  EXPECT_EQ(kind, L"Автоматические выключатели");
  EXPECT_EQ(kinds.GetSize(), 0);
  profile = L"Профиль А";
  data.TextOffsetX = 1.5;
  data.BlockPositionNums[0] = 19;
  return true;
}

TEST_F(CommonInsert, FormatButtonEditsTheMarkingPlacement) {
  InsertionServices placement;
  placement.EditMarkingPlacement = EditTestPlacement;
  const InsertionServices before = SetInsertionServices(placement);
  CTestInsertDialog dlg;
  dlg.m_sBlockName = L"QF";
  dlg.m_sGroup = L"Аппарат защиты и управления";
  dlg.m_sKind = L"Автоматические выключатели";
  g_placementRuns = 0;
  EXPECT_EQ(Run(dlg, L"click 382\nclick 1\n"), IDOK);
  EXPECT_EQ(g_placementRuns, 1);
  SetInsertionServices(before);
  NcDbObjectIdArray made;
  ASSERT_TRUE(dlg.PlaceNewPrimitive(made, {NcGePoint3d(0, 0, 0)}));
  NcDbObjectId elem = made[0], prim = made[0];
  dlg.WriteElemData(elem, prim, false, true);
  EXPECT_EQ(text(elem, L"KVE_DRAW1", 7), L"Профиль А");
  double x = 0;
  EXPECT_TRUE(GetElemReal(elem, L"KVE_DRAW1", 40, x));
  EXPECT_DOUBLE_EQ(x, 1.5);
  EXPECT_EQ(dlg.BlockPositionNums[0], 19);
}

bool g_converted = false;
bool NoteConversion(ads_name, ads_name) { return g_converted = true; }

// A dialog used as a data holder (never shown) takes an element's unchanged polyline primitive as unchanged:
// writing it back converts nothing.
TEST_F(CommonInsert, AHolderNeverShownKeepsAnUnchangedPrimitive) {
  auto* pl = new NcDbPolyline;
  pl->addVertexAt(0, {0, 0});
  pl->addVertexAt(1, {10, 0});
  pl->setDatabaseDefaults(db());
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(id, pl), Nc::eOk);
    pl->close();
  }
  InsertionServices watch;
  watch.ConvertToPolylinePrimitive = NoteConversion;
  SetInsertionServices(watch);
  g_converted = false;
  CTestInsertDialog holder;
  editing(holder, id);
  holder.m_nPlacementMode = 8;
  NcDbObjectId elem = id, prim = id;
  holder.WriteElemData(elem, prim, false, true);
  EXPECT_FALSE(g_converted);
  EXPECT_EQ(elem, id);
  EXPECT_TRUE(HasExtDicRec(id, L"KVE_DRAW"));
}

// The insertion modes button edits both modes; a cancelled modes dialog keeps them.
TEST_F(CommonInsert, InsertModesButtonEditsBothModes) {
  CTestInsertDialog dlg;
  dlg.m_sBlockName = L"QF";
  EXPECT_EQ(Run(dlg, L"click 1648\n:dialog \"Режимы установки элемента\"\ncheck 1613\ncheck 1605\nclick 1\n:end\n"
                     L"click 1648\n:dialog \"Режимы установки элемента\"\nuncheck 1605\nclick 2\n:end\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_bTemplateFromElem, 1);
  EXPECT_EQ(dlg.m_bNoDialog, 1);
}

}  // namespace
