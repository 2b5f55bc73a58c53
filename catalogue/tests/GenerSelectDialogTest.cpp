// The generator selection driven through the user on the sample diesel generator sets.
#include "catalogue/GenerSelectDialog.h"

#include <string>

#include "catalogue/tests/CatalogueFixture.h"

namespace {

class GenerSelect : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"generator-test");
    AddCatalogueResources(m_module);
    AfxSetResourceHandle(m_module);
    ASSERT_TRUE(OpenCatalogDatabase(L"Sources.mdb", &m_owner.m_ElemDb));
    m_owner.m_strCatalogTable = L"Дизель-генераторные установки";
    m_owner.m_ElemData.ClassName = L"КИ.ГЕНЕРАТОР";
    m_owner.m_ClassNames.Add(L"КИ.ГЕНЕРАТОР");
    m_owner.m_ClassTables.Add(L"Дизель-генераторные установки,РБД для КИ.ГЕНЕРАТОР");
    ElemSupply out;
    out.UnomSource = 400;
    for (int i = 0; i < 3; ++i) out.PolusFlags[i] = 1;
    m_owner.m_OutSupplies.push_back(out);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_owner.m_ElemDb.Close();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(const std::wstring& acts) {
    CGenerSelectDialog dlg;
    dlg.m_pGenerOwner = &m_owner;
    m_user.Expect(L":dialog 196\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  CGenerSelectOwner m_owner;
};

TEST_F(GenerSelect, AGeneratorSetOfTheSupplyVoltageIsCopiedIntoTheOwner) {
  // The 400 V sets by power: 30, 60, 100, 200, 500 kW; the 6.3 kV set is not listed.
  ASSERT_EQ(Run(L"rows 2021 3\nexpect 2021 \"АД-200С-Т400-1Р\"\nclick 1\n"), IDOK);
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"АД-200С-Т400-1Р");
  EXPECT_EQ(m_owner.GenerMark, L"ГС-200-4");
  EXPECT_EQ(m_owner.PhaseCnt, 3);
  EXPECT_DOUBLE_EQ(m_owner.VarUnom, 400);
  EXPECT_DOUBLE_EQ(m_owner.ConstUnom, kCatalogUnset);
  EXPECT_DOUBLE_EQ(m_owner.Pnom, 200);
  EXPECT_DOUBLE_EQ(m_owner.CosFi, 0.8);
  EXPECT_DOUBLE_EQ(m_owner.Snom, 250);
  EXPECT_DOUBLE_EQ(m_owner.Fnom, 1500);
  EXPECT_DOUBLE_EQ(m_owner.Params[0], 0.15);  // Xd''
  EXPECT_DOUBLE_EQ(m_owner.Params[2], 2.8);   // Xd
  EXPECT_DOUBLE_EQ(m_owner.Params[7], 0.1);   // Trtw
  EXPECT_DOUBLE_EQ(m_owner.Params[8], kCatalogUnset);  // DfMax: NULL
  EXPECT_DOUBLE_EQ(m_owner.X2, 0.17);
  EXPECT_DOUBLE_EQ(m_owner.X0, 0.07);
  EXPECT_DOUBLE_EQ(m_owner.Tm, 1.6);
  EXPECT_EQ(m_owner.m_nFromCatalog, 1);
}

TEST_F(GenerSelect, AMissingOrZeroPowerFactorLeavesTheApparentPowerAtTheActivePower) {
  ASSERT_EQ(Run(L"rows 2021 2\nclick 1\n"), IDOK);
  EXPECT_EQ(m_owner.m_ElemData.Mark, L"АД-100С-Т400-1Р");
  EXPECT_DOUBLE_EQ(m_owner.CosFi, 1.0);
  EXPECT_DOUBLE_EQ(m_owner.Snom, 100);

  m_owner.m_ElemDb.ExecuteSQL(L"UPDATE \"Дизель-генераторные установки\" SET cos=0 WHERE Pnom=30");
  ASSERT_EQ(Run(L"rows 2021 0\nclick 1\n"), IDOK);
  EXPECT_DOUBLE_EQ(m_owner.CosFi, 0.0);
  EXPECT_DOUBLE_EQ(m_owner.Snom, 30);
}

}  // namespace
