#pragma once
// What the lighting benchmarks share: a current millimetre drawing in a document of the host with the layer
// subsystem's element-group queries, the catalogue of the built image connected, the lighting calculation's
// dialogs in the resources, a scripted user, and makers of rooms, calculation zones, luminaires of the
// catalogue's IES file and round tables.

#include <cstdio>
#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/tests/InsertSession.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/InteriorObjects.h"
#include "organisation/layers/tests/ElemGroupQueries.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"
#include "shell/Globals.h"
#include "shell/KolvardApp.h"

class LightingBenchDrawing {
 public:
  LightingBenchDrawing() {
    m_user.OnFailure([](const std::wstring& m) { std::printf("user: %s\n", UserToUtf8(m).c_str()); });
    m_session = std::make_unique<InsertSession>(L"");
    InstallElemGroupQueries();
    ncedSetCommandLineSink([](const std::wstring&) {});
    m_session->db()->setInsunits(NcDb::kUnitsMillimeters);
    const CString image = KvFromUtf8(KV_IMAGE_DIR);
    g_strBasePath = image + L"\\Base";
    g_strDocTemplPath = image + L"\\DocTempl";
    CString connect;
    connect.Format(L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%s\\KolvardBase.mdb",
                   g_strBasePath.GetString());
    g_db.OpenEx(connect, 8);
    HINSTANCE module = KvCreateResourceModule(L"lighting-bench");
    AddLightingCalcResources(module);
    AfxSetResourceHandle(module);
    g_hModuleInstance = module;
  }
  // The command run as the scripted user answers it; a run that does not end as scripted is said.
  void RunScripted(const wchar_t* script, void (*command)()) {
    m_user.Expect(script);
    command();
    if (!m_user.Verify()) std::printf("(the run did not end as scripted)\n");
  }

  // A closed rectangle (x0, y0)-(x1, y1) in millimetres.
  static NcDbObjectId Rectangle(double x0, double y0, double x1, double y1) {
    auto* p = new NcDbPolyline();
    const NcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) p->addVertexAt(i, corners[i]);
    p->setClosed(true);
    AppendToModelSpace(p);
    const NcDbObjectId id = p->objectId();
    p->close();
    return id;
  }
  // A stand-alone zone, or the zone embedded in a room: control points every metre, plane 0.8 m.
  static void Zone(NcDbObjectId zone, const wchar_t* name) {
    CreateCalcZoneRecords(zone);
    CalcZoneData z;
    z.name = name;
    z.eHorCommon = 300.0;
    WriteCalcZoneData(zone, z);
  }
  static NcDbObjectId Room(double x0, double y0, double x1, double y1, const wchar_t* number) {
    const NcDbObjectId room = Rectangle(x0, y0, x1, y1);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_CONSTRUCTION"})
      CreateDefaultElemRec(room, rec);
    SetElemString(room, L"KVE_WHAT", 1, L"Вспомогательный элемент");
    for (int code : {2, 4, 6}) SetElemString(room, L"KVE_WHAT", code, L"Помещение");
    SetElemString(room, L"KVE_DRAW", 2, number);
    SetElemInt(room, L"KVE_DRAW", 64, 1);
    SetElemString(room, L"KVE_CONDITION", 1, L"Офис");
    SetElemReal(room, L"KVE_CONSTRUCTION", 42, 3.0);
    NcDbObjectId zone;
    GetEmbedElemRec(room, L"KVE_ELEMENT0", zone);
    Zone(zone, L"Офис");
    return room;
  }
  // A luminaire of the catalogue's IES file (two 3000 lm lamps "ЛБ 36" of 36 W) 3 m high.
  static void Luminaire(double x, double y) {
    auto* c = new NcDbCircle({x, y, 0}, {0, 0, 1}, 100);
    AppendToModelSpace(c);
    const NcDbObjectId id = c->objectId();
    c->close();
    AddExtDicRec(id, L"KVE_WHAT",
                 ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 6, L"Светильник", 8, L"КИ.СВЕТИЛЬНИК.IES",
                               9, L"LPO-2x36.ies", 302, L"ЛПО", 303, L"ЛПО-2х36", 307, L"Офисные", 308, L"IES", 0));
    AddExtDicRec(id, L"KVE_LIGHT_CHAR", ncutBuildList(41, 1.25, 60, static_cast<short>(2), 0));
    AddExtDicRec(id, L"KVE_LTU_LAMPDATA", ncutBuildList(40, 36.0, 50, 3000.0, 303, L"ЛБ 36", 0));
    AddExtDicRec(id, L"KVE_CONDITION", ncutBuildList(39, 3.0, 0));
  }
  // A round table of the radius and top height (metres).
  static NcDbObjectId Table(double x, double y, double r, double top) {
    auto* c = new NcDbCircle({x, y, 0}, {0, 0, 1}, r);
    AppendToModelSpace(c);
    const NcDbObjectId id = c->objectId();
    c->close();
    WriteInteriorRecords(id, top);
    return id;
  }

 private:
  TestUser m_user;
  KvScopedUser m_scope{m_user};
  std::unique_ptr<InsertSession> m_session;
};
