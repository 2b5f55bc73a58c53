// The connection dialog's catalogue choice of strip, rod and busbars through the dialog forms, over the
// sample tables of the metalware and lines databases.
#include <gtest/gtest.h>

#include "catalogue/BaseLepSet.h"
#include "catalogue/ElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LineSelectDialogs.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/mfc/Resources.h"
#include "shell/KolvardApp.h"
#include "supports/metalware/MetalwareSelectDialogs.h"

namespace {

class MetalwareSelect : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"metalware-select-test");
    AddCatalogueResources(m_module);
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    m_saved = GetConnectionDialogServices();
    InstallMetalwareSelection();
  }
  void TearDown() override {
    SetConnectionDialogServices(m_saved);
    g_hModuleInstance = m_oldInstance;
    m_session.reset();
    CatalogueTest::TearDown();
  }
  void Prepare(CInsertConnectionDialog& dlg, const wchar_t* kind, const wchar_t* cls, const wchar_t* table,
               const wchar_t* seria, const wchar_t* listSeria) {
    dlg.m_sDatabase = CString(kind) == L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ" ? L"Lines.mdb" : L"Metalware.mdb";
    dlg.m_sTable = table;
    dlg.ListSeria = listSeria;
    CConnectionElemData& d = dlg.m_Lep;
    d.Kind = kind;
    d.CatalogTable = table;
    d.ClassName = cls;
    d.Seria = seria;
    dlg.m_aClassNames.Add(cls);
    dlg.m_aClassTables.Add(CString(table) + L",РБД для " + table);
  }
  bool Choose(CInsertConnectionDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog 196\n" + acts + L":end");
    const bool chosen = GetConnectionDialogServices().SelectCatalogRow(dlg);
    EXPECT_TRUE(m_user.Verify());
    return chosen;
  }
  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
  ConnectionDialogServices m_saved;
};

// A strip without width is listed in table order and, chosen, leaves the width unset; its material becomes
// the conductor material. The rod's material too.
TEST_F(MetalwareSelect, StripAndRodTakeTheRowAndItsMaterial) {
  CInsertConnectionDialog strip;
  Prepare(strip, L"КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА", L"Полоса стальная", L"Полосы стальные", L"", L"");
  strip.m_Lep.SizeB1 = 25.0;
  ASSERT_TRUE(Choose(strip, L"rows 2021 2\nclick 1\n"));
  EXPECT_EQ(strip.m_Lep.Mark, L"Полоса 4");
  EXPECT_EQ(strip.m_Lep.SizeB1, kCatalogUnset);
  EXPECT_EQ(strip.m_Lep.SizeH1, 4.0);
  EXPECT_EQ(strip.m_Lep.ConductNat, L"Сталь Ст3");
  EXPECT_EQ(strip.m_Lep.ClassName, L"Полоса стальная");

  CInsertConnectionDialog rod;
  Prepare(rod, L"КИ.МЕТАЛЛОПРОКАТ.ПРУТОК", L"Пруток стальной", L"Прутки стальные", L"", L"");
  ASSERT_TRUE(Choose(rod, L"rows 2021 1\nclick 1\n"));
  EXPECT_EQ(rod.m_Lep.Mark, L"Круг 10");
  EXPECT_EQ(rod.m_Lep.SizeB1, 10.0);
  EXPECT_EQ(rod.m_Lep.ConductNat, L"Сталь Ст3");
  EXPECT_FALSE(Choose(rod, L"click 2\n"));
}

// Busbars of one series come by width × thickness, not in table order; "Все серии" lists every series.
TEST_F(MetalwareSelect, BusbarsAreOrderedByTheirCrossSection) {
  CInsertConnectionDialog dlg;
  Prepare(dlg, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Шина неизолированная", L"Шины", L"ШМ", L"ШМ");
  std::unique_ptr<CConnectionSelectOwner> owner = MakeConnectionSelectOwner(dlg);
  owner->m_ElemData = static_cast<const CElemCatalogData&>(dlg.m_Lep);
  {
    CEltechwareFlatsSelectDialog select(*owner, dlg);
    m_user.Expect(L":dialog 196\nclick 2\n:end");
    EXPECT_EQ(select.DoModal(), IDCANCEL);
    EXPECT_EQ(select.m_Listed, (std::vector<CString>{L"ШМ 30х4", L"ШМ 50х5", L"ШМ 80х6", L"ШМ 100х10"}));
  }
  owner->m_strSeriaSelection = L"Все серии";
  CEltechwareFlatsSelectDialog all(*owner, dlg);
  m_user.Expect(L":dialog 196\nclick 2\n:end");
  EXPECT_EQ(all.DoModal(), IDCANCEL);
  ASSERT_EQ(all.m_Listed.size(), 14u);
  EXPECT_EQ(all.m_Listed.front(), L"ШМ 30х4");
  EXPECT_TRUE(m_user.Verify());
}

// A chosen busbar gives the connection its section and resistance (NULL [R1] reads 1e-10), its voltage
// (none here) in both voltage fields, its material and form.
TEST_F(MetalwareSelect, AChosenBusbarFillsTheLineData) {
  CInsertConnectionDialog dlg;
  Prepare(dlg, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Шина неизолированная", L"Шины", L"ШМ", L"ШМ");
  ASSERT_TRUE(Choose(dlg, L"rows 2021 2\nclick 1\n"));
  const CConnectionElemData& d = dlg.m_Lep;
  EXPECT_EQ(d.Mark, L"ШМ 80х6");
  EXPECT_EQ(d.Q, 480.0);
  EXPECT_EQ(d.SizeB1, 80.0);
  EXPECT_EQ(d.ConductNat, L"Медь");
  EXPECT_EQ(d.ConductForm, L"Прямоугольная");
  EXPECT_EQ(d.VarUnom, kCatalogUnset);
  EXPECT_EQ(d.ConstUnom, kCatalogUnset);
}

}  // namespace
