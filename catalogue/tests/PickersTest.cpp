// The motor and flat pickers of the receivers driven through the user on the sample catalogue.
#include <string>

#include "catalogue/ElemClassSet.h"
#include "catalogue/SelElDvigDialog.h"
#include "catalogue/SelectRoomDialog.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

class Pickers : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"pickers-test");
    AddSelElDvigResources(m_module);
    AddSelectRoomResources(m_module);
    AfxSetResourceHandle(m_module);
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &m_db));
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_db.Close();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& script) {
    m_user.Expect(script);
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  CDatabaseEx m_db;
};

constexpr wchar_t kMotorCaption[] = L":dialog \"Выбор электродвигателя из базы данных\"\n";

TEST_F(Pickers, AMotorChosenInTheVoltageBandReturnsItsTenValues) {
  CSelElDvigDialog dlg;
  dlg.m_pDatabase = &m_db;
  dlg.m_dRequestedU = 400;  // 378 < U < 422: the 380 V and 400 V motors, in table order
  ASSERT_EQ(Run(dlg, std::wstring(kMotorCaption) + L"rows 567 10\nexpect 567 \"АИР132M4\"\nclick 1\n:end"), IDOK);
  EXPECT_EQ(dlg.m_strMark, L"АИР132M4");
  EXPECT_DOUBLE_EQ(dlg.m_dUnom, 400);
  EXPECT_DOUBLE_EQ(dlg.m_dPnom, 11.0);
  EXPECT_DOUBLE_EQ(dlg.m_dCosFi, 0.87);
  EXPECT_DOUBLE_EQ(dlg.m_dNst, 1500);
  EXPECT_DOUBLE_EQ(dlg.m_dNnt, 1450);
  EXPECT_DOUBLE_EQ(dlg.m_dEkpd, 87.5);
  EXPECT_DOUBLE_EQ(dlg.m_dKpu, 7.5);
  EXPECT_DOUBLE_EQ(dlg.m_dCmp, 2.2);
  EXPECT_DOUBLE_EQ(dlg.m_dInom, 20.9);

  // At 660 V only the four 660 V motors are listed.
  CSelElDvigDialog high;
  high.m_pDatabase = &m_db;
  high.m_dRequestedU = 660;
  ASSERT_EQ(Run(high, std::wstring(kMotorCaption) + L"rows 567 3\nclick 1\n:end"), IDOK);
  EXPECT_EQ(high.m_strMark, L"АИР315M4");
  EXPECT_DOUBLE_EQ(high.m_dPnom, 200.0);
}

TEST_F(Pickers, TheCurrentMotorIsPreselectedOnlyWhenItsValuesMatchExactly) {
  struct Case {
    double ekpd;
    const wchar_t* chosen;
  };
  for (Case c : {Case{90.0, L"АИР160S4"}, Case{90.01, L"АИР63В4"}}) {
    CSelElDvigDialog dlg;
    dlg.m_pDatabase = &m_db;
    dlg.m_strMark = L"АИР160S4";
    dlg.m_dPnom = 15.0;
    dlg.m_dCosFi = 0.87;
    dlg.m_dEkpd = c.ekpd;
    ASSERT_EQ(Run(dlg, std::wstring(kMotorCaption) + L"click 1\n:end"), IDOK);
    EXPECT_EQ(dlg.m_strMark, c.chosen);
  }
}

TEST_F(Pickers, AMotorWithoutAPowerReturnsItUnset) {
  CSelElDvigDialog dlg;
  dlg.m_pDatabase = &m_db;
  ASSERT_EQ(Run(dlg, std::wstring(kMotorCaption) + L"rows 567 0\nclick 1\n:end"), IDOK);
  EXPECT_EQ(dlg.m_strMark, L"АИР63В4");
  EXPECT_DOUBLE_EQ(dlg.m_dPnom, kCatalogUnset);
  EXPECT_DOUBLE_EQ(dlg.m_dCosFi, 0.68);
}

TEST_F(Pickers, NoMotorInTheBandAsksForARow) {
  CSelElDvigDialog dlg;
  dlg.m_pDatabase = &m_db;
  dlg.m_dRequestedU = 1000;
  dlg.m_strMark = L"прежний";
  ASSERT_EQ(Run(dlg, std::wstring(kMotorCaption) + L"click 1\n:answer ok \"Не выбран элемент списка\"\nclick 2\n:end"),
            IDCANCEL);
  EXPECT_EQ(dlg.m_strMark, L"прежний");
}

TEST_F(Pickers, AFlatKeepsTheCallersAreaAndSetsTheOwnersPowerFactor) {
  CSchemeElemSelectOwner owner;
  owner.m_strCatalogTable = L"Квартиры";
  owner.m_ElemData.ClassName = L"КИ.КВАРТИРА";
  CSelectRoomDialog dlg;
  dlg.m_pDatabase = &m_db;
  dlg.m_pRoomOwner = &owner;
  dlg.m_dArea = 54.5;
  ASSERT_EQ(Run(dlg, L":dialog \"Установка характеристик квартиры\"\nrows 1340 1\nclick 1\n:end"), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dArea, 54.5);
  EXPECT_DOUBLE_EQ(dlg.m_dPower, 2.8);
  EXPECT_DOUBLE_EQ(owner.CosFi, 0.96);
}

// A table the catalogue lacks, or a name that would close the quoted identifier and go on as SQL, is refused
// before any query.
TEST_F(Pickers, AFlatTableThatCannotBeOpenedIsReported) {
  for (const wchar_t* table : {L"Нет такой", L"Квартиры\" WHERE 1=1 --"}) {
    CSchemeElemSelectOwner owner;
    owner.m_strCatalogTable = table;
    owner.m_ElemData.ClassName = L"КИ.КВАРТИРА";
    CSelectRoomDialog dlg;
    dlg.m_pDatabase = &m_db;
    dlg.m_pRoomOwner = &owner;
    ASSERT_EQ(Run(dlg, L":answer ok \"Невозможно открыть таблицу\"\n:dialog 2077\nclick 1\n"
                       L":answer ok \"Не выбран элемент списка\"\nclick 2\n:end"),
              IDCANCEL)
        << table;
  }
}

TEST_F(Pickers, TheVoltageBandExcludesItsBounds) {
  m_db.ExecuteSQL(L"INSERT INTO \"БД Электродвигатели\" (MARK, UNOM, PNOM) VALUES ('Низ', 378, 1), ('Верх', 422, 1), "
                  L"('Внутри', 421.9, 1)");
  // Only 421.9 V of the three is inside; it follows the table's 380 V and 400 V motors.
  CSelElDvigDialog dlg;
  dlg.m_pDatabase = &m_db;
  dlg.m_dRequestedU = 400;
  ASSERT_EQ(Run(dlg, std::wstring(kMotorCaption) + L"key 567 end\nclick 1\n:end"), IDOK);
  EXPECT_EQ(dlg.m_strMark, L"Внутри");
}

TEST_F(Pickers, AFlatsSpecificPowerComesBackWithTheThreeDecimalsShown) {
  m_db.ExecuteSQL(L"INSERT INTO \"Квартиры\" VALUES ('КИ.КВАРТИРА ТЕСТ', 'Проба', 1.23456, 0.9, 70, 1, 'СП')");
  CSchemeElemSelectOwner owner;
  owner.m_strCatalogTable = L"Квартиры";
  owner.m_ElemData.ClassName = L"КИ.КВАРТИРА ТЕСТ";
  CSelectRoomDialog dlg;
  dlg.m_pDatabase = &m_db;
  dlg.m_pRoomOwner = &owner;
  ASSERT_EQ(Run(dlg, L":dialog 2077\nrows 1340 0\nclick 1\n:end"), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dPower, 1.235);
  EXPECT_DOUBLE_EQ(owner.CosFi, 0.9);
}

}  // namespace
