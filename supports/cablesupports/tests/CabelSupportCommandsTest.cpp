// Placing and editing cable-carrying products by their entries: the no-dialog and template modes with the
// saved defaults, the layer of the scheme prefix, unusable ids, the group edit with its save request, the
// save as default through the command, and the label lines.
#include <gtest/gtest.h>

#include "catalogue/ElemSelectDialog.h"
#include "supports/cablesupports/tests/CabelSupportFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbEntities.h"
#include "supports/cablesupports/CabelSupportCommands.h"
#include "supports/cablesupports/CableSupportSets.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"

namespace {

class CabelSupportCommands : public CabelSupportFixture {
 protected:
  void TearDown() override {
    g_RecListBuilders.cabelSupport = nullptr;
    CabelSupportFixture::TearDown();
  }
  NcDbObjectId Line(double y = 0) {
    NcDbObjectId id;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({0, y, 0}, {1000, y, 0});
    EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    return id;
  }
  // A tray with the catalogue data of the row of ЛП 100х50 or of the mark, as the insert dialog writes it;
  // its own mark and description.
  NcDbObjectId Tray(const wchar_t* mark, const wchar_t* description, double y) {
    NcDbObjectId id = Line(y);
    CInsertCabelSupportDialog dlg;
    {
      CDatabaseEx db;
      EXPECT_TRUE(OpenCatalogDatabase(L"Supports\\Supports.mdb", &db));
      CCabelTraySet row(&db);
      EXPECT_EQ(row.OpenSQL(KVQuery{L"SELECT * FROM \"Лотки\" WHERE Mark IN ('ЛП 100х50', ?) ORDER BY Mark DESC",
                                    {CString(mark)}}),
                1);
      dlg.CopyCatalogData(row, nullptr);
      row.Close();
    }
    dlg.m_sInterfaceCode = L"КИ.ЛОТОК";
    dlg.m_sDatabase = L"Supports\\Supports.mdb";
    dlg.m_sTable = L"Лотки";
    dlg.ClassName = L"Лоток кабельный";
    dlg.Seria = L"10";
    dlg.Mark = mark;
    dlg.Description = description;
    dlg.m_sBlockName = L"ЛОТОК";
    dlg.m_sDesignation.Format(L"ЛК%d", static_cast<int>(y) + 1);
    NcDbObjectId elem = id, picked = id;
    dlg.WriteElemData(elem, picked, false, true);
    return elem;
  }
  static CInsertCabelSupportDialog& Read(CInsertCabelSupportDialog& dlg, NcDbObjectId id) {
    dlg.ReadElemData(id, id, false);
    return dlg;
  }
  NcDbObjectId Info() {
    NcDbObjectId info;
    EXPECT_TRUE(GetRootDicEntryId(kCabelSupportInformation, info));
    return info;
  }

};

// Without the dialog the given ids get the records of the dialog's initial data on the layer of the scheme
// prefix; null ids are passed over, and a list without a usable id says so.
TEST_F(CabelSupportCommands, NoDialogModeWritesTheGivenIds) {
  ModIntInRootDic(kCabelSupportInformation, 61, 1);
  ModStringInRootDic(L"KV_SCHEME_PREF", 3, L"Э");
  CreateLayer(L"ЭУстройства", 7, false, false, false);
  const NcDbObjectId line = Line();
  NcDbObjectIdArray ids{NcDbObjectId(), line};
  EXPECT_EQ(InsertCabelSupportElems(ids, L"ЛК7", 1), 1);
  CString text;
  EXPECT_TRUE(GetElemString(line, L"KVE_WHAT", 2, text));
  EXPECT_EQ(text, kCabelSupportGroup);
  GetElemString(line, L"KVE_DRAW", 2, text);
  EXPECT_EQ(text, L"ЛК7");
  GetEntLayerName(text, line);
  EXPECT_EQ(text, L"ЭУстройства");

  NcDbObjectIdArray none{NcDbObjectId()};
  m_user.Expect(L":answer ok \"Некоторые из переданных указателей объектов ошибочны\"");
  EXPECT_EQ(InsertCabelSupportElems(none, L"", 1), 1);
  EXPECT_TRUE(m_user.Verify());
}

// With the template flag and no product picked, a new product starts from the saved defaults; without
// saved defaults from the dialog's own data.
TEST_F(CabelSupportCommands, TemplateFlagWithoutPickTakesTheSavedDefaults) {
  ModIntInRootDic(kCabelSupportInformation, 60, 1);
  ModIntInRootDic(kCabelSupportInformation, 61, 1);
  NcDbObjectIdArray first{Line()};
  m_user.Expect(L":esc");
  EXPECT_EQ(InsertCabelSupportElems(first, L"", 1), 1);
  EXPECT_TRUE(m_user.Verify());
  {
    CInsertCabelSupportDialog own;
    EXPECT_EQ(Read(own, first[0]).Mark, L"");
  }
  {
    CInsertCabelSupportDialog defaults;
    defaults.Mark = L"ЛП 300х80";
    defaults.m_sBlockName = L"ЛОТОК";
    NcDbObjectId info = Info();
    defaults.WriteElemData(info, info, false, false);
  }
  NcDbObjectIdArray second{Line(10)};
  m_user.Expect(L":esc");
  EXPECT_EQ(InsertCabelSupportElems(second, L"", 1), 1);
  EXPECT_TRUE(m_user.Verify());
  CInsertCabelSupportDialog placed;
  EXPECT_EQ(Read(placed, second[0]).Mark, L"ЛП 300х80");
}

// A cancelled dialog writes nothing and answers 0; the placement modes stay with the drawing.
TEST_F(CabelSupportCommands, CancelWritesNothing) {
  NcDbObjectIdArray ids{Line()};
  m_user.Expect(L":dialog 367\nclick 2\n:end");
  EXPECT_EQ(InsertCabelSupportElems(ids, L"", 1), 0);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_FALSE(HasExtDicRec(ids[0], L"KVE_WHAT"));
  NcDbObjectIdArray elems{Tray(L"ЛП 100х50", L"", 0)}, picked = elems;
  m_user.Expect(L":dialog 367\nclick 2\n:end");
  EXPECT_EQ(RedactCabelSupport(elems, picked), 0);
  EXPECT_TRUE(m_user.Verify());
}

// Three trays, one with a mark the catalogue lacks, the mark fixed: the save request counts them; after
// "Сохранить каталожные и некаталожные" the matched trays take their rows' description, after "Сохранить
// только некаталожные" no tray gets a catalogue property.
TEST_F(CabelSupportCommands, GroupEditWithOneProductOutsideTheCatalogue) {
  const struct {
    const wchar_t* answer;
    const wchar_t* description;  // of the matched trays afterwards
  } cases[] = {{L"click 6", L"Лоток перфорированный"}, {L"click 7", L"своё"}};
  for (const auto& c : cases) {
    NcDbObjectIdArray elems{Tray(L"ЛП 100х50", L"своё", 0), Tray(L"ЛП 300х80", L"своё", 1),
                            Tray(L"ЛП 999", L"своё", 2)};
    NcDbObjectIdArray picked = elems;
    m_user.Expect(L":dialog 367\nclick 1467\n:dialog 399\ncheck 38029\nclick 1\n:end\nclick 1\n"
                  L":dialog 473\nexpect 1655 \"3\"\nexpect 1864 \"1\"\n" +
                  std::wstring(c.answer) + L"\n:end\n:end");
    EXPECT_EQ(RedactCabelSupport(elems, picked), 1);
    ASSERT_TRUE(m_user.Verify()) << KvToUtf8(c.answer);
    const wchar_t* marks[] = {L"ЛП 100х50", L"ЛП 300х80", L"ЛП 999"};
    for (int i = 0; i < 3; ++i) {
      CInsertCabelSupportDialog after;
      Read(after, elems[i]);
      EXPECT_EQ(after.Mark, marks[i]) << i;
      EXPECT_EQ(after.Description, i < 2 ? c.description : L"своё") << i << KvToUtf8(c.answer);
    }
    EXPECT_NE(m_session->printed.find(L"Редактирование элемента ЛК2"), std::wstring::npos);
  }
}

// Save as default while editing: the defaults take the dialog's data and no product is rewritten.
TEST_F(CabelSupportCommands, SaveAsDefaultThroughTheEditor) {
  NcDbObjectIdArray elems{Tray(L"ЛП 200х50", L"своё", 0)}, picked = elems;
  m_user.Expect(L":dialog 367\nset 1022 \"ЛК9\"\nclick 65001\n:end");
  EXPECT_EQ(RedactCabelSupport(elems, picked), 1);
  EXPECT_TRUE(m_user.Verify());
  CInsertCabelSupportDialog defaults;
  Read(defaults, Info());
  EXPECT_EQ(defaults.Mark, L"ЛП 200х50");
  EXPECT_EQ(defaults.m_sDesignation, L"ЛК9");
  CInsertCabelSupportDialog product;
  EXPECT_EQ(Read(product, elems[0]).m_sDesignation, L"ЛК1");
  EXPECT_NE(m_session->printed.find(L"Сохранение в шаблоне чертежа"), std::wstring::npos);
}

// The label lines are the catalogue lines of the product's marking, through the dispatcher as installed.
TEST_F(CabelSupportCommands, LabelLinesAreTheCommonCatalogueLines) {
  const NcDbObjectId tray = Tray(L"ЛП 200х50", L"", 0);
  RecTextNode* common = MakeElemCommonRecList(tray, tray);
  g_RecListBuilders.cabelSupport = MakeCabelSupportRecList;
  RecTextNode* lines = MakeElemRecList(tray, tray);
  for (RecTextNode *a = common, *b = lines; a || b; a = a->next, b = b->next) {
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->text, b->text);
  }
  FreeRecTextList(common);
  FreeRecTextList(lines);
}

}  // namespace
