#pragma once
// A working drawing with the command line captured, and helpers that make entities and records.

#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

// Holds a chain built for one call and releases it after the call.
struct Chain {
  resbuf* rb;
  ~Chain() { ncutRelRb(rb); }
  operator const resbuf*() const { return rb; }
};

class RecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
    m_oldAlert = ncedSetAlertSink([this](const std::wstring& t) { alerts += t; });
  }
  void TearDown() override {
    ncedSetCommandLineSink(m_oldLine);
    ncedSetAlertSink(m_oldAlert);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  NcDbObjectId addEntity(NcDbEntity* ent = nullptr) {
    if (!ent) ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // An entity with one record holding the chain.
  NcDbObjectId addElement(const wchar_t* rec, resbuf* chain) {
    NcDbObjectId id = addEntity();
    EXPECT_TRUE(AddExtDicRec(id, rec, chain));
    ncutRelRb(chain);
    return id;
  }
  void addSettings(const wchar_t* rec, resbuf* chain) {
    EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), rec, chain));
    ncutRelRb(chain);
  }
  static void nameOf(NcDbObjectId id, ads_name out) {
    ads_name n;
    ncdbGetAdsName(n, id);
    ads_name_set(n, out);
  }
  NcDbDatabase db;
  std::wstring printed, alerts;

 private:
  NcEdTextSink m_oldLine, m_oldAlert;
};
