#pragma once
// A working drawing, the connection dialogs' templates and the user who drives them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "connections/data/ProtectWireDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/user/GTestUser.h"

class ConductorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"conductor-dialog-test");
    AddConnectionDialogsResources(m_module);
    AfxSetResourceHandle(m_module);
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AfxSetResourceHandle(nullptr);
  }
  // Runs the dialog on the acts (":dialog ID" … ":end" added) and checks that they were all used.
  INT_PTR Run(CDialog& dlg, UINT id, const std::wstring& acts) {
    m_user.Expect(L":dialog " + std::to_wstring(id) + L"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  // The refusal of the first act that the dialog does not accept ("" when every act was accepted).
  static std::string Refusal(CDialog& dlg, UINT id, const std::wstring& acts) {
    TestUser user;
    KvScopedUser scope{user};
    user.Expect(L":dialog " + std::to_wstring(id) + L"\n" + acts + L":end");
    try {
      dlg.DoModal();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  NcDbObjectId AddLine() {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({0, 0, 0}, {100, 0, 0});
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    return id;
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};
