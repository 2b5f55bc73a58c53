// The choice of a laying method from the catalogue and the drawing.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/tests/CatalogueFixture.h"
#include "connections/editing/LayingDialogs.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Checks the list from which a laying method is chosen: the catalogue's methods come first, then
// those found only on connection elements of the drawing. The fixture pairs the catalogue with an
// empty document, and Line adds connections to it. ChooseLayingMethod gets the kind as 4, 6 or 7,
// gives the picked text through its reference and returns false on cancel.
class LayingChoice : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // The class has to be registered before the hierarchy is built, since the build links the
    // classes registered so far.
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    AddLayingDialogResources(ShellResourceModule());
  }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    CatalogueTest::TearDown();
  }
  // A line that is a connection element laid by the method.
  void Line(const wchar_t* individual) {
    NcDbDatabase* db = m_doc->database();
    auto* line = new NcDbLine({0, 0, 0}, {100, 0, 0});
    line->setDatabaseDefaults(db);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    // The line and model space are closed first, because the records below are attached through
    // the id alone.
    ms.close();
    resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Соединение", 0);
    AddExtDicRec(id, L"KVE_WHAT", what);
    ncutRelRb(what);
    // Codes 4, 6 and 7 are also the kinds given to ChooseLayingMethod, so this line offers a
    // method of kind 4 only.
    resbuf* cond = ncutBuildList(4, individual, 6, L"", 7, L"", 0);
    AddExtDicRec(id, L"KVE_CONDITION", cond);
    ncutRelRb(cond);
  }
  NcApDocument* m_doc = nullptr;
};

TEST_F(LayingChoice, CatalogueMethodsComeFirstAndADrawingMethodOfTheCatalogueIsListedOnceAsBase) {
  // The first method is also in the catalogue and the second is not. Row 4 can show the second
  // only if the first took no row of its own after the catalogue's rows 0 to 3.
  Line(L"в трубе");
  Line(L"в кабель-канале");
  CString text;
  // The catalogue's individual methods (its empty cell left out), then the drawing's own.
  m_user.Expect(L":dialog 178\nexpect 2021 0 0 \"в трубе\"\nexpect 2021 0 1 \"база\"\nexpect 2021 3 0 \"в гофротрубе\"\n"
                L"expect 2021 4 0 \"в кабель-канале\"\nexpect 2021 4 1 \"чертёж\"\n"
                L"click 1\n:answer ok \"Не выбран элемент списка\"\nrows 2021 4\nclick 1\n:end");
  ASSERT_TRUE(ChooseLayingMethod(4, text));
  EXPECT_EQ(text, L"в кабель-канале");
  // Group methods: the catalogue's second column.
  m_user.Expect(L":dialog 178\nexpect 2021 2 0 \"в коробе\"\nrows 2021 2\nclick 1\n:end");
  ASSERT_TRUE(ChooseLayingMethod(6, text));
  EXPECT_EQ(text, L"в коробе");
  m_user.Expect(L":dialog 178\nclick 2\n:end");
  EXPECT_FALSE(ChooseLayingMethod(7, text));
}

}  // namespace
