#pragma once
// A working drawing in millimetres for the luminaire object's tests, a test user taking its prints, and helpers
// to place a luminaire object in model space and give it the records of its labels.

#include <gtest/gtest.h>

#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"

class NLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      N_Light::rxInit();
      ncrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
    m_db.setInsunits(NcDb::kUnitsMillimeters);
  }
  void TearDown() override {
    m_user.Verify();
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // A luminaire object at p aimed at e, its image centre computed, added to model space (closed).
  NcDbObjectId Place(const NcGePoint3d& p, const NcGePoint3d& e, std::uint16_t shape = N_Light::kBox) {
    auto* light = new N_Light();
    light->SetInsertPoint(p);
    light->SetBeamEnd(e);
    light->SetImageShape(shape);
    light->UpdateImageCenter();
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, light), Nc::eOk);
    light->close();
    return id;
  }
  // Gives the luminaire a record (the chain is the record's content).
  static void Record(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
    EXPECT_TRUE(AddExtDicRec(id, name, chain));
    ncutRelRb(chain);
  }

  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  NcDbDatabase m_db;
};
