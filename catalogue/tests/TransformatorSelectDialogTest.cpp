// The transformer selection driven through the user on the sample 10/0.4 kV transformers.
#include "catalogue/TransformatorSelectDialog.h"

#include <string>
#include <vector>

#include "catalogue/tests/CatalogueFixture.h"

namespace {

class TransformatorSelect : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"transformator-test");
    AddCatalogueResources(m_module);
    AfxSetResourceHandle(m_module);
    ASSERT_TRUE(OpenCatalogDatabase(L"Sources.mdb", &m_owner.m_ElemDb));
    m_owner.m_strCatalogTable = L"Трансформаторы силовые";
    m_owner.m_ElemData.ClassName = L"КИ.ТРАНСФОРМАТОР";
    m_owner.m_ClassNames.Add(L"КИ.ТРАНСФОРМАТОР");
    m_owner.m_ClassTables.Add(L"Трансформаторы силовые,РБД для КИ.ТРАНСФОРМАТОР");
    m_owner.UnomH = 10000;
    m_owner.UnomL1 = 400;
    m_owner.PhaseCnt = 3;
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_owner.m_ElemDb.Close();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(const std::wstring& acts) {
    CTransformatorSelectDialog dlg(&m_owner);
    m_user.Expect(L":dialog 196\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  CTransformatorSelectOwner m_owner;
};

TEST_F(TransformatorSelect, ChoosesATransformerInOrderOfPowerIntoTheOwner) {
  // All series, ascending power: ТМГ-250, ТМГ-400, ...
  ASSERT_EQ(Run(L"rows 2021 1\nexpect 2021 \"ТМГ\"\nclick 1\n"), IDOK);
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"ТМГ-400/10-У1");
  EXPECT_EQ(m_owner.m_ElemData.Seria, L"ТМГ");
  EXPECT_DOUBLE_EQ(m_owner.Snom, 400);
  EXPECT_DOUBLE_EQ(m_owner.UshortHL, 4.5);
  EXPECT_DOUBLE_EQ(m_owner.DPfree, 800);
  EXPECT_DOUBLE_EQ(m_owner.DPshortHL, 5400);
  EXPECT_EQ(m_owner.Scheme, L"Y/Yн-0");
  EXPECT_DOUBLE_EQ(m_owner.VarUnom, 10000);
  EXPECT_DOUBLE_EQ(m_owner.ConstUnom, kCatalogUnset);
  EXPECT_DOUBLE_EQ(m_owner.UnomL1, 400);
  EXPECT_DOUBLE_EQ(m_owner.R0L, 1e-10);
  EXPECT_EQ(m_owner.m_ElemData.Standard, L"ГОСТ 11677-85");
  EXPECT_EQ(m_owner.m_nFromCatalog, 1);
}

TEST_F(TransformatorSelect, AChosenSeriesListsOnlyItsTransformers) {
  m_owner.m_ElemData.Seria = L"ТСЛ";
  m_owner.m_strSeriaSelection = L"ТСЛ";
  ASSERT_EQ(Run(L"rows 2021 1\nclick 1\n"), IDOK);
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"ТСЛ-1000/10-УХЛ3");
  EXPECT_DOUBLE_EQ(m_owner.UshortHL, 6.0);
  EXPECT_DOUBLE_EQ(m_owner.DPshortHL, 9000);
}

TEST_F(TransformatorSelect, AnAddedCopyCarriesTheEditedCellsAndThePictures) {
  // Row 2 is ТМГ-630: its short-circuit voltage corrected, its zero-sequence resistance cleared.
  Run(LR"(rows 2021 2
cell 2021 2 22 "5.8"
cell 2021 2 28 ""
click 1814
:answer ok "Запись добавлена в таблицу ""РБД для КИ.ТРАНСФОРМАТОР"""
click 2
)");
  CTransformatorSet added(&m_owner.m_ElemDb);
  ASSERT_EQ(added.OpenSQL(L"SELECT * FROM \"РБД для КИ.ТРАНСФОРМАТОР\""), 1);
  EXPECT_EQ(added.Mark, L"ТМГ-630/10-У1");
  EXPECT_DOUBLE_EQ(added.UshortHL, 5.8);
  EXPECT_DOUBLE_EQ(added.R0L, 1e-10);
  EXPECT_DOUBLE_EQ(added.X0L, 13.59);
  EXPECT_DOUBLE_EQ(added.DPfree, 1050);
  EXPECT_EQ(added.ImageList, L"T.bmp");
  added.MoveNext();
  EXPECT_TRUE(added.IsEOF());
}

TEST_F(TransformatorSelect, OkWithoutARowAsksForOne) {
  m_owner.m_ElemData.Mark = L"прежний";
  ASSERT_EQ(Run(L"rows 2021\nclick 1\n:answer ok \"Не выбран элемент списка\"\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"прежний");
}

}  // namespace
