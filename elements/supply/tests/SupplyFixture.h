#pragma once
// A drawing set up as at load over a temporary copy of the installation, with the resources of the supply
// dialogs and the dialogs they open current: what the supply dialog tests share.

#include <memory>
#include <string>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/ProtectWireDialog.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "elements/supply/SupplyResources.h"
#include "platform/mfc/Resources.h"
#include "shell/KolvardApp.h"

class SupplyTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"supply-test");
    AddCatalogueResources(m_module);
    AddInsertionResources(m_module);
    AddConnectionDialogsResources(m_module);
    AddSupplyResources(m_module);
    AfxSetResourceHandle(m_module);
    // The commands make the module's resources current.
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    m_session.reset();
    CatalogueTest::TearDown();
  }
  static CString Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return v;
  }
  static double Real(NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1;
    GetElemReal(id, rec, code, v);
    return v;
  }
  static CString Pref(int code) {
    CString v;
    GetStringFromRootDic(L"KV_SCHEME_PREF", code, v);
    return v;
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
};
