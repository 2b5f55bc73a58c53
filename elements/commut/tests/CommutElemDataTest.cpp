// The device data holder over its element records: defaults, the seven records of a bare block, the
// read and write orders, the label properties and the equipment-specification flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/commut/CommutElemData.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/user/GTestUser.h"

namespace {

std::vector<int> CodesOf(const resbuf* rb) {
  std::vector<int> codes;
  for (; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  return codes;
}

class CommutRecords : public RecordFixture {
 protected:
  // A block reference with no records, as a device symbol is placed.
  NcDbObjectId addBareBlock() {
    NcDbObjectId block;
    auto* def = new NcDbBlockTableRecord();
    def->setName((L"QF" + std::to_wstring(++m_blocks)).c_str());
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db.blockTableId(), NcDb::kForWrite)->add(block, def), Nc::eOk);
    def->appendNcDbEntity(new NcDbLine({0, 0, 0}, {2, 0, 0}));
    def->close();
    return addEntity(new NcDbBlockReference({10, 10, 0}, block));
  }
  static double Real(NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1.0;
    EXPECT_TRUE(GetElemReal(id, rec, code, v)) << code;
    return v;
  }
  static int Int(NcDbObjectId id, const wchar_t* rec, int code) {
    int v = -1;
    EXPECT_TRUE(GetElemInt(id, rec, code, v)) << code;
    return v;
  }
  static CString Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v = L"<none>";
    EXPECT_TRUE(GetElemString(id, rec, code, v)) << code;
    return v;
  }

  GTestUser user;
  KvScopedUser scope{user};
  int m_blocks = 0;
};

TEST_F(CommutRecords, FreshDeviceHoldsItsDefaults) {
  CCommutElemData d;
  EXPECT_DOUBLE_EQ(d.SafetyFactor, 1.1);
  EXPECT_DOUBLE_EQ(d.SensitivityTime, 0.4);
  EXPECT_DOUBLE_EQ(d.SensitivityK, 4.0);
  EXPECT_EQ(d.LTDConsidered + d.STDConsidered + d.INSTConsidered, 3);
  EXPECT_EQ(d.ContactHeatState, L"холодное");
  EXPECT_EQ(d.UseCategory, L"нет");
  EXPECT_EQ(d.ProtRate, L"IP20");
  EXPECT_EQ(d.FlagText, L"0000000000");
  EXPECT_EQ(d.LTDOn, 1);
  EXPECT_EQ(d.INSTMainOn, 1);
  EXPECT_EQ(d.STDOn + d.STDI2tOn + d.INSTRezOn, 0);
  EXPECT_EQ(d.LTDBreaker, L"Нет");
  EXPECT_GT(d.I1Val, 7777777777.0);
  // Slot order of the label properties, each placed at its number + 1.
  const int numbers[] = {37, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45, 46};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(d.CommutMarking[i][CCommutDopMarkingData::kNumber], numbers[i]);
    EXPECT_EQ(d.m_nMarkingOrder[numbers[i]], numbers[i] + 1);
  }
}

TEST_F(CommutRecords, WritingToABareBlockCreatesTheSevenRecordsWithTheirLayouts) {
  NcDbObjectId elem = addBareBlock();
  {
    CCommutElemData d;
    d.WriteElemData(elem, elem);
  }
  ads_name self;
  nameOf(elem, self);
  for (const wchar_t* rec : kCommutRecordNames) {
    SCOPED_TRACE(KvToUtf8(rec));
    resbuf* written = GetExtDicRecChain(elem, rec);
    ASSERT_NE(written, nullptr);
    resbuf* fresh = BuildRecordList(GetDefaultElemRecLayout(rec), rec, self);
    EXPECT_EQ(CodesOf(written), CodesOf(fresh));
    FreeRb(written);
    FreeRb(fresh);
  }
  // Codes the device leaves keep their defaults; the ones it writes hold its values.
  EXPECT_EQ(Int(elem, L"KVE_COMMUT_CONSTRUCTION", 66), 1);
  EXPECT_EQ(Int(elem, L"KVE_COMMUT_CONSTRUCTION", 60), 1);
  EXPECT_GT(Real(elem, L"KVE_COMMUTREC_LTD", 40), 7777777777.0);
  EXPECT_EQ(Text(elem, L"KVE_COMMUTREC_LTD", 1), L"Нет");
  EXPECT_DOUBLE_EQ(Real(elem, L"KVE_COMMUTCONDITIONREC", 59), 1.1);
  EXPECT_EQ(Int(elem, L"KVE_COMMUTCONDITIONREC", 61), 1);
  EXPECT_EQ(Text(elem, L"KVE_COMMUTCONDITIONREC", 1), L"холодное");
  EXPECT_EQ(Text(elem, L"KVE_DRAW", 302), L"0000000000");
  EXPECT_DOUBLE_EQ(Real(elem, L"KVE_DRAW1", 55), 1.0);
  EXPECT_EQ(printed, L"");
}

TEST_F(CommutRecords, AnElementWithoutRecordsReadsAsTheDefaults) {
  NcDbObjectId elem = addBareBlock();
  CCommutElemData d;
  d.ReadElemData(elem, elem);
  EXPECT_DOUBLE_EQ(d.STDTimeK, 1.0);
  EXPECT_DOUBLE_EQ(d.TransformRatio, 1.0);
  EXPECT_EQ(d.SeriesPolusCount, 1);
  EXPECT_EQ(d.UseCategory, L"нет");
  EXPECT_EQ(d.FlagText, L"0000000000");
}

TEST_F(CommutRecords, ReadingAndWritingBackKeepsEveryStoredValue) {
  NcDbObjectId elem = addBareBlock();
  {
    CCommutElemData d;
    d.ClassName = L"КИ.АВТОМАТ";
    d.PolusCount = 3;
    d.IbnVal = 250.0;
    d.I1Val = 200.0;
    d.I3MainVal = 2500.0;
    d.IDnVal = 0.03;
    d.LTDName = L"Кривая B";
    d.STDGBreaker = L"Электронный";
    d.CoilUnom = L"230 В";
    d.SafetyFactor = 1.25;
    d.BreakCapacityMode = 2;
    d.ExcludeStartControl = 1;
    d.SeriesPolusCount = 2;
    d.ReserveRole = 2;
    d.TransformRatio = 40.0;
    d.UseCategory = L"AC-3";
    d.CommutMarking[1][CCommutDopMarkingData::kCode] = 21;
    d.CommutMarking[1][CCommutDopMarkingData::kBlock] = 3;
    d.FirstFlags[0] = 1;
    d.SecondFlags[2] = 1;
    d.WriteElemData(elem, elem);
  }
  CCommutElemData r;
  r.ReadElemData(elem, elem);
  EXPECT_EQ(r.PolusCount, 3);
  EXPECT_EQ(r.PolusCountCopy1, 3);
  EXPECT_EQ(r.PolusCountCopy2, 3);
  EXPECT_DOUBLE_EQ(r.IbnVal, 250.0);
  EXPECT_DOUBLE_EQ(r.I1Val, 200.0);
  EXPECT_DOUBLE_EQ(r.I3MainVal, 2500.0);
  EXPECT_DOUBLE_EQ(r.IDnVal, 0.03);
  EXPECT_EQ(r.LTDName, L"Кривая B");
  EXPECT_EQ(r.STDGBreaker, L"Электронный");
  EXPECT_EQ(r.CoilUnom, L"230 В");
  EXPECT_DOUBLE_EQ(r.SafetyFactor, 1.25);
  EXPECT_EQ(r.BreakCapacityMode, 2);
  EXPECT_EQ(r.ExcludeStartControl, 1);
  EXPECT_EQ(r.SeriesPolusCount, 2);
  EXPECT_EQ(r.ReserveRole, 2);  // "Ввод резерва" survives the record
  EXPECT_DOUBLE_EQ(r.TransformRatio, 40.0);
  EXPECT_EQ(r.UseCategory, L"AC-3");
  EXPECT_EQ(Text(elem, L"KVE_COMMUTCONDITIONREC", 2), L"AC-3");
  EXPECT_EQ(r.CommutMarking[1][CCommutDopMarkingData::kCode], 21);
  EXPECT_EQ(r.CommutMarking[1][CCommutDopMarkingData::kBlock], 3);
  EXPECT_EQ(Int(elem, L"KVE_DRAW2", 175), 321);
  EXPECT_EQ(r.FlagText, L"2010000000");
  EXPECT_EQ(r.FirstFlags[0], 1);
  EXPECT_EQ(r.SecondFlags[2], 1);
}

TEST_F(CommutRecords, StoredValuesReadAsThePartSays) {
  NcDbObjectId elem = addBareBlock();
  {
    CCommutElemData d;
    d.WriteElemData(elem, elem);
  }
  SetElemReal(elem, L"KVE_COMMUTREC_STD", 50, 0.0);
  SetElemReal(elem, L"KVE_COMMUTREC_LTD", 50, 0.0);
  SetElemString(elem, L"KVE_COMMUTREC", 2, L"AC-1");
  SetElemString(elem, L"KVE_COMMUTCONDITIONREC", 2, L"AC-3");
  SetElemString(elem, L"KVE_DRAW", 302, L"3120000000");
  SetElemInt(elem, L"KVE_DRAW2", 177, 2507);  // property 37, slot 0
  SetElemInt(elem, L"KVE_DRAW2", 175, 1903);  // property 35, slot 1
  SetElemInt(elem, L"KVE_DRAW2", 176, -5);    // property 36, slot 2
  CCommutElemData d;
  d.ReadElemData(elem, elem);
  EXPECT_DOUBLE_EQ(d.STDTimeK, 1.0);
  EXPECT_DOUBLE_EQ(d.LTDTimeK, 0.0);
  EXPECT_EQ(d.UseCategory, L"AC-1");
  const int pairs[6][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(d.FirstFlags[i], pairs[i][0]) << i;
    EXPECT_EQ(d.SecondFlags[i], pairs[i][1]) << i;
  }
  const int blockAndCode[3][2] = {{19, 7}, {19, 3}, {0, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.CommutMarking[i][CCommutDopMarkingData::kBlock], blockAndCode[i][0]) << i;
    EXPECT_EQ(d.CommutMarking[i][CCommutDopMarkingData::kCode], blockAndCode[i][1]) << i;
  }
}

TEST_F(CommutRecords, WithoutTheCatalogueFlagOnlyTheSettingsOfTheDialogAreWritten) {
  NcDbObjectId elem = addBareBlock();
  {
    CCommutElemData d;
    d.IbnVal = 100.0;
    d.WriteElemData(elem, elem);
  }
  CCommutElemData d;
  d.m_bWriteCatalog = 0;
  d.IbnVal = 160.0;
  d.I1Val = 120.0;
  d.PolusCount = 4;
  d.LTDOn = 0;
  d.STDOn = 1;
  d.INSTRezOn = 1;
  d.LTDName = L"Кривая C";
  d.SafetyFactor = 1.3;
  d.TransformRatio = 5.0;
  d.CommutMarking[0][CCommutDopMarkingData::kCode] = 1;
  d.WriteElemData(elem, elem);
  EXPECT_DOUBLE_EQ(Real(elem, L"KVE_COMMUTREC", 40), 100.0);
  EXPECT_GT(Real(elem, L"KVE_COMMUTREC_LTD", 40), 7777777777.0);
  EXPECT_EQ(Int(elem, L"KVE_CONSTRUCTION", 64), 0);
  EXPECT_EQ(Int(elem, L"KVE_COMMUTREC_LTD", 61), 1);  // stored only with the catalogue part
  EXPECT_EQ(Int(elem, L"KVE_COMMUTREC_STD", 61), 1);
  EXPECT_EQ(Int(elem, L"KVE_COMMUTREC_INST", 61), 1);
  EXPECT_EQ(Text(elem, L"KVE_COMMUTREC_LTD", 2), L"Кривая C");
  EXPECT_DOUBLE_EQ(Real(elem, L"KVE_COMMUTCONDITIONREC", 59), 1.3);
  EXPECT_DOUBLE_EQ(Real(elem, L"KVE_DRAW1", 55), 5.0);
  EXPECT_EQ(Int(elem, L"KVE_DRAW2", 177), 1);
}

TEST_F(CommutRecords, TheMarkingSourceGivesTheLabelPropertiesAndTheRatio) {
  NcDbObjectId elem = addBareBlock(), label = addBareBlock();
  {
    CCommutElemData d;
    d.WriteElemData(elem, label);
  }
  SetElemInt(label, L"KVE_DRAW2", 276, 512);  // property 46, slot 11
  SetElemReal(label, L"KVE_DRAW1", 55, 8.0);
  EXPECT_FALSE(HasExtDicRec(elem, L"KVE_DRAW2"));
  CCommutElemData d;
  d.ReadElemData(elem, label);
  EXPECT_EQ(d.CommutMarking[11][CCommutDopMarkingData::kBlock], 5);
  EXPECT_EQ(d.CommutMarking[11][CCommutDopMarkingData::kCode], 12);
  EXPECT_DOUBLE_EQ(d.TransformRatio, 8.0);
}

TEST_F(CommutRecords, TheInsertModeFlagsComeFromTheSettingsRecordAndGoBack) {
  addSettings(L"KV_COMMUT_INFORMATION", ncutBuildList(60, 1, 61, 0, 0));
  {
    CCommutElemData d;
    EXPECT_EQ(d.m_bUseAsTemplate, 1);
    EXPECT_EQ(d.m_bNoInsertDialog, 0);
    d.m_bNoInsertDialog = 1;
  }
  int noDialog = 0;
  EXPECT_TRUE(GetIntFromRootDic(L"KV_COMMUT_INFORMATION", 61, noDialog));
  EXPECT_EQ(noDialog, 1);
}

TEST(CommutChangeover, OnlyAChangeoverSwitchHasAPosition2) {
  struct Case {
    const wchar_t* cls;
    int p1, p2, want1, want2;
  } cases[] = {
      {L"Переключатель", 1, 1, 2, 1},
      {L"Переключатель", 1, 2, 1, 2},
      {L"Переключатель", 2, 2, 2, 1},
      {L"Выключатель", 2, 1, 1, 1},
      {L"", 1, 2, 1, 1},
  };
  for (const Case& c : cases) {
    CCommutElemData d;
    d.ClassName = c.cls;
    d.ChangeoverPosition1 = c.p1;
    d.ChangeoverPosition2 = c.p2;
    d.UpdateChangeoverControls();
    EXPECT_EQ(d.ChangeoverPosition1, c.want1) << KvToUtf8(c.cls) << c.p1 << c.p2;
    EXPECT_EQ(d.ChangeoverPosition2, c.want2) << KvToUtf8(c.cls) << c.p1 << c.p2;
  }
}

TEST(CommutSpecFlags, PairsEncodeAsOneCharacterEach) {
  for (int first = 0; first <= 1; ++first)
    for (int second = 0; second <= 1; ++second) {
      int f = -1, s = -1;
      CCommutMarkingSpecData::DecodeFlag(CCommutMarkingSpecData::EncodeFlag(first, second), f, s);
      EXPECT_EQ(f, first);
      EXPECT_EQ(s, second);
    }
  EXPECT_EQ(CCommutMarkingSpecData::EncodeFlag(1, 1), L'3');
  int f = -1, s = -1;
  CCommutMarkingSpecData::DecodeFlag(L'x', f, s);
  EXPECT_EQ(f + s, 0);
}

}  // namespace
