/*
 * Gives each test its own drawing session and lets it drive the real leader dialog from text.
 * SetUp swaps process-wide state, namely the resource handle, the module instance and the marking
 * builders. TearDown puts the builders and the instance back before the session goes. Tests build
 * entities through Add and its wrappers, which hand back ids of closed objects, then read results
 * through the static helpers by id.
 */
#pragma once
// A current document set up as at load, with the leader classes registered, the insertion and leader dialogs'
// resources current, a scripted user and a marking builder naming each element by its KVE_WHAT 3: what the
// leader dialog and command tests share.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "annotation/LeaderCreation.h"
#include "annotation/LeaderParamDialog.h"
#include "annotation/LeaderReactors.h"
#include "annotation/ZT_Leader.h"
#include "annotation/tests/LeaderFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "marking/ElemRecList.h"
#include "organisation/layers/tests/ElemGroupQueries.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "shell/KolvardApp.h"
#include "shell/TemporaryResourceOverride.h"

class LeaderSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Class registration outlives a suite and every derived fixture runs this again, so desc()
    // guards against a second rxInit. The hierarchy is built after both classes are registered.
    if (!ZT_Leader::desc()) ZT_Leader::rxInit();
    if (!ZT_MLeaderPersistentReactor::desc()) ZT_MLeaderPersistentReactor::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    m_session = std::make_unique<InsertSession>(L"/nonexistent/Elements");
    InstallElemGroupQueries();
    m_module = KvCreateResourceModule(L"leader-dialog-test");
    AddInsertionResources(m_module);
    AddAnnotationResources(m_module);
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    // The whole table is saved, though only the receiver slot is replaced.
    m_builders = g_RecListBuilders;
    g_RecListBuilders.receiver = LeaderNameBuilder;
  }
  void TearDown() override {
    g_RecListBuilders = m_builders;
    g_hModuleInstance = m_oldInstance;
    m_session.reset();
  }

  INT_PTR Run(CLeaderParamDialog& dlg, const std::wstring& lines) {
    // The script must be queued before DoModal, which returns only once the dialog has closed.
    m_user.Expect(L":dialog 263\n" + lines + L"\n:end");
    CTemporaryResourceOverride resources;
    return dlg.DoModal();
  }

  // The database owns the entity after the append and the entity is closed here, so callers go on
  // with the id, not the pointer.
  NcDbObjectId Add(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  NcDbObjectId Element(NcDbEntity* ent, const wchar_t* name) {
    return MarkLeaderTestElement(Add(ent), name);
  }
  // A leader object through the points, its capture point down-left of the first.
  NcDbObjectId LeaderObject(std::vector<NcGePoint3d> v) { return Add(LeaderFixture::MakeLeader(std::move(v))); }
  NcDbObjectId MLeader(const std::vector<NcGePoint3d>& v) {
    ads_name e{};
    EXPECT_EQ(CreateMLeader(v, e), 1);
    NcDbObjectId id;
    ncdbGetObjectId(id, e);
    return id;
  }
  // Reads the first leader line only, so the object must have at least one.
  static std::vector<NcGePoint3d> MLeaderVertices(NcDbObjectId id) {
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForRead);
    std::vector<int> lines;
    m->getLeaderLineIndexes(lines);
    int n = 0;
    m->numVertices(lines.front(), n);
    std::vector<NcGePoint3d> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) m->getVertex(lines.front(), i, out[static_cast<std::size_t>(i)]);
    return out;
  }
  static double Real(NcDbObjectId id, int code) {
    // Stays -1 if the read stores nothing.
    double v = -1;
    GetElemReal(id, L"KVE_CONDITION", code, v);
    return v;
  }
  static NcDbObjectId Pref() {
    NcDbObjectId id;
    EXPECT_TRUE(GetRootDicEntryId(L"KV_LEADER_PREF", id));
    return id;
  }

  GTestUser m_user;
  // Built from m_user, so it must be declared after it; it is also destroyed first.
  KvScopedUser m_scope{m_user};
  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr;
  RecListBuilders m_builders;
};

