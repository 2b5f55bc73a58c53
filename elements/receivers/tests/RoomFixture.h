#pragma once
// A drawing set up as at load over a temporary copy of the installation, with the room and marking dialogs'
// resources current, the lighting services of the photometry and lighting calculation, and the room label
// refreshed by the marking: what the room and layout tests share.

#include <memory>
#include <vector>

#include "catalogue/SelElDvigDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Prompts.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/tests/InsertSession.h"
#include "elements/receivers/InsertRoomDialog.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/RoomCommands.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/photometry/nlight/LumImage.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "lighting/photometry/luminairecatalogue/LightCatalogueChoice.h"
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"
#include "marking/ElemRecList.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "scheme/SchemeEditServices.h"
#include "shell/KolvardApp.h"

class RoomTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    static const bool registered = [] {
      N_Light::rxInit();
      ncrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    m_session = std::make_unique<InsertSession>(m_install + L"\\Elements");
    m_module = KvCreateResourceModule(L"room-test");
    AddInsertionResources(m_module);
    AddReceiverResources(m_module);
    AddLumSelectTemplate(m_module);
    AddSelElDvigResources(m_module);
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    LightingServices lighting;
    lighting.MakeLumImageObject = MakeLumImageObject;
    lighting.ReadLumImageObject = ReadLumImageObject;
    lighting.UpdateLumImageObject = UpdateLumImageObject;
    lighting.GetCurveAreaAndLength = GetCurveAreaAndLength;
    lighting.GetPlineVertList = GetPlineVertList;
    lighting.GetVertListXRangeAtY = GetVertListXRangeAtY;
    lighting.CalcLumGrid = CalcLumGrid;
    lighting.GetCurvesFromLdtFile = GetCurvesFromLdtFile;
    lighting.GetCurvesFromIesFile = GetCurvesFromIesFile;
    lighting.ReadLumRecord = ReadLumRecord;
    lighting.ChooseLightCatalogueRow = ChooseLightCatalogueRow;
    SetLightingServices(lighting);
    InsertionServices insertion;
    insertion.EraseElemMarkingEntities = EraseElemMarkingEntities;
    SetInsertionServices(insertion);
    m_oldUpdate = g_SchemeEditServices.updateElemMarking;
    g_SchemeEditServices.updateElemMarking = RefreshElemMarking;
    m_oldRoomBuilder = g_RecListBuilders.room;
    g_RecListBuilders.room = MakeRoomRecList;
  }
  void TearDown() override {
    g_RecListBuilders.room = m_oldRoomBuilder;
    g_SchemeEditServices.updateElemMarking = m_oldUpdate;
    ResetLightingServices();
    g_hModuleInstance = m_oldInstance;
    m_session.reset();
    CatalogueTest::TearDown();
  }

  NcDbDatabase* Db() const { return m_session->db(); }
  // The entities of model space, in drawing order.
  std::vector<NcDbObjectId> Entities() const {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(Db()->modelSpaceId(), NcDb::kForRead);
    std::vector<NcDbObjectId> ids;
    for (NcDbObjectId id : ms->entityIds())
      if (NcDbObjectPointer<NcDbEntity>(id, NcDb::kForRead).openStatus() == Nc::eOk) ids.push_back(id);
    return ids;
  }
  template <class T>
  std::vector<NcDbObjectId> EntitiesOf() const {
    std::vector<NcDbObjectId> ids;
    for (NcDbObjectId id : Entities())
      if (NcDbObjectPointer<T>(id, NcDb::kForRead).openStatus() == Nc::eOk) ids.push_back(id);
    return ids;
  }
  // A closed lightweight polyline through the plan points; its id.
  NcDbObjectId Outline(const std::vector<NcGePoint3d>& points, bool closed = true) {
    EXPECT_EQ(MakeLwPolyline(points, 0.0, 0.0, closed, 256), RTNORM);
    return Entities().back();
  }
  static CString Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return v;
  }
  static int Int(NcDbObjectId id, const wchar_t* rec, int code) {
    int v = -12345;
    GetElemInt(id, rec, code, v);
    return v;
  }
  static double Real(NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1;
    GetElemReal(id, rec, code, v);
    return v;
  }
  static NcDbObjectId Handle(NcDbObjectId id, const wchar_t* rec, int code) {
    ads_name name = {0, 0};
    GetElemEName(id, rec, code, name);
    return IdFromEName(name);
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr;
  HINSTANCE m_oldInstance = nullptr;
  void (*m_oldUpdate)(const ads_name, const CString&) = nullptr;
  RecListBuilder m_oldRoomBuilder = nullptr;
};
