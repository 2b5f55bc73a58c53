#pragma once
// A temporary copy of the installation image with one current document set up as at load, and the module's
// resources of the catalogue, the insertion and the wiring-accessory dialogs: what the tests of wiring
// accessories share.

#include <memory>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/mfc/Resources.h"
#include "shell/KolvardApp.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"
#include "supports/wiringaccessories/WiringAccessoreResources.h"

class WiringFixture : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"wiring-test");
    AddCatalogueResources(m_module);
    AddInsertionResources(m_module);
    AddWiringAccessoreResources(m_module);
    m_oldResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    AfxSetResourceHandle(m_oldResources);
    m_session.reset();
    CatalogueTest::TearDown();
  }
  // An insert dialog on a class of Wiring.mdb, not shown.
  static void Prepare(CInsertWiringAccessoreDialog& dlg, const wchar_t* kind, const wchar_t* cls,
                      const wchar_t* table, const wchar_t* seria = L"", const wchar_t* listSeria = L"") {
    dlg.m_sInterfaceCode = kind;
    dlg.m_sDatabase = L"Wiring\\Wiring.mdb";
    dlg.m_sTable = table;
    dlg.ClassName = cls;
    dlg.Seria = seria;
    dlg.ListSeria = listSeria;
    dlg.m_aClassNames.Add(cls);
    dlg.m_aClassTables.Add(CString(table) + L",РБД для " + table);
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
  HINSTANCE m_oldResources = nullptr;
};
