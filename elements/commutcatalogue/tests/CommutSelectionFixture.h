#pragma once
// The device dialog on a temporary copy of the sample catalogue with the catalogue selection installed:
// insertion and edit of a device through scripted dialogs, its records, its supply port, and the rows of
// the catalogue as a fresh query reads them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/ProtectWireDialog.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutCommands.h"
#include "elements/commut/CommutResources.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commutcatalogue/CommutCatalogServices.h"
#include "elements/commutcatalogue/Resources.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/insertion/tests/InsertSession.h"
#include "platform/mfc/Resources.h"
#include "shell/KolvardApp.h"

class CommutSelection : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"commut-selection-test");
    AddCatalogueResources(m_module);
    AddInsertionResources(m_module);
    AddConnectionDialogsResources(m_module);
    AddCommutResources(m_module);
    AddCommutCatalogueResources(m_module);
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    m_oldSelection = SetCommutSelectionServices({});
    InstallCommutCatalogServices();
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    SetCommutSelectionServices(m_oldSelection);
    ResetCommutDialogServices();
    m_session.reset();
    CatalogueTest::TearDown();
  }
  // Inserts a device of the kind with the acts given between choosing the kind and the final OK.
  NcDbObjectId Insert(const std::wstring& kind, const std::wstring& acts) {
    m_user.Expect(L":dialog 114\nchoose 37529 \"" + kind + L"\"\n" + acts + L"set 1022 \"Q1\"\nclick 1\n:end\n10,20\n");
    NcDbObjectIdArray elems;
    EXPECT_TRUE(InsertCommutElems(elems, 1));
    EXPECT_TRUE(m_user.Verify());
    return elems.size() == 1 ? elems.front() : NcDbObjectId();
  }
  bool Edit(NcDbObjectId elem, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Редактировать свойства коммутатора\"\n" + acts + L":end");
    const bool ok = RedactCommut({elem}, {elem});
    EXPECT_TRUE(m_user.Verify());
    return ok;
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
  // The rows of a table of the sample catalogue whose column has the value.
  int CountRows(const wchar_t* table, const wchar_t* column, const wchar_t* value) {
    CDatabaseEx db;
    EXPECT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &db));
    CElemSet rs(&db);
    KVQuery q;
    q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE \"%s\"=?", table, column);
    q.params = {value};
    const int result = rs.OpenSQL(q);
    const int count = result == 1 ? static_cast<int>(rs.GetRecordCount()) : 0;
    if (rs.IsOpen()) rs.Close();
    db.Close();
    return count;
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
  CommutSelectionServices m_oldSelection;
};

// A placed device gets one input of the drawing's network: ABC with N (4 poles), or without N (3); the
// adjustment changes the port further.
inline void GivePort(NcDbObjectId elem, bool withN, const std::function<void(ElemSupply&)>& adjust = {}) {
  ElemSupply port = NewElemSupply();
  SetNewElemPoles(port);
  if (!withN) {
    port.Set(ElemSupply::kPoleN, false);
    port.PolusN = 0;
  }
  if (adjust) adjust(port);
  ads_name name;
  ncdbGetAdsName(name, elem);
  CArray<ElemSupply> ports;
  ports.Add(port);
  WriteElemSupplies(name, 0, ports);
}

// A table's column of the row with the catalogue number, read by a fresh query.
inline CString CatalogCell(const wchar_t* table, const wchar_t* number, const wchar_t* column) {
  CDatabaseEx db;
  EXPECT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &db));
  CElemSet rs(&db);
  KVQuery q;
  q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE CatalogNumber=?", table);
  q.params = {number};
  CString value = L"(нет строки)";
  if (rs.OpenSQL(q) == 1) rs.GetFieldValue(column, value);
  if (rs.IsOpen()) rs.Close();
  db.Close();
  return value;
}
