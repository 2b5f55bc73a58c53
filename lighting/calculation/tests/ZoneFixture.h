#pragma once
// A drawing over a temporary copy of the installation with the room fixture's services and the lighting
// calculation's dialogs current: what the zone tests share.

#include "elements/receivers/tests/RoomFixture.h"
#include "lighting/calculation/InsertInteriorDialog.h"

class ZoneTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddLightingCalcResources(m_module);
  }
  static void Exec(const CString& sql) { g_db.ExecuteSQL(sql); }
};
