#pragma once
// A temporary copy of the installation image with one current document set up as at load, and the module's
// resources of the catalogue, the insertion and the cable-support dialogs: what the tests of cable-carrying
// products share.

#include <memory>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/mfc/Resources.h"
#include "shell/KolvardApp.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"

class CabelSupportFixture : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"cabelsupport-test");
    AddCatalogueResources(m_module);
    AddInsertionResources(m_module);
    AddCabelSupportResources(m_module);
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    m_session.reset();
    CatalogueTest::TearDown();
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
};
