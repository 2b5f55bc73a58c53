#pragma once
// A drawing over a temporary copy of the installation with the room fixture's services and the lighting
// calculation's dialogs current: what the zone tests share.

#include "drawingdata/DictionaryAccess.h"
#include "elements/receivers/tests/RoomFixture.h"
#include "lighting/calculation/InsertInteriorDialog.h"

class ZoneTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddLightingCalcResources(m_module);
  }
  static void Exec(const CString& sql) { g_db.ExecuteSQL(sql); }
  // A luminaire of the catalogue's IES file (two 3000 lm lamps "ЛБ 36" of 36 W, Kз 1.25) at (x, y) millimetres,
  // mounted at the height in metres.
  void IesLuminaire(double x, double y, double height) {
    const NcDbObjectId id = Outline({{x - 100, y - 100, 0}, {x + 100, y - 100, 0}, {x + 100, y + 100, 0}});
    const auto record = [id](const wchar_t* name, resbuf* chain) {
      EXPECT_TRUE(AddExtDicRec(id, name, chain));
      ncutRelRb(chain);
    };
    record(L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 6, L"Светильник", 8,
                                      L"КИ.СВЕТИЛЬНИК.IES", 9, L"LPO-2x36.ies", 302, L"ЛПО", 303, L"ЛПО-2х36", 307,
                                      L"Офисные", 308, L"IES", 0));
    record(L"KVE_LIGHT_CHAR", ncutBuildList(41, 1.25, 60, static_cast<short>(2), 0));
    record(L"KVE_LTU_LAMPDATA", ncutBuildList(40, 36.0, 50, 3000.0, 303, L"ЛБ 36", 0));
    record(L"KVE_CONDITION", ncutBuildList(39, height, 0));
  }
};
