// The upgrade's catalogue refreshes against the catalogue files of old drawings: a switching device takes the first row
// of its class and series that admits it (a series with a quote matched as written), a line the values of every
// admitting row, the last staying; a missing file is reported once in the upgrade and only the refresh is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalogue/BaseLepSet.h"
#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LineCatalogMatch.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutElemData.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

void WireUpgrade();

namespace {

class UpgradeRefresh : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_saved = g_UpgradeServices;
    WireUpgrade();
  }
  void TearDown() override {
    g_UpgradeServices = m_saved;
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  NcDbObjectId AddLine() {
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line),
              Nc::eOk);
    line->close();
    return id;
  }
  // The 25 A three-pole modular breaker as a drawing of version 55 keeps it, in the old table name.
  NcDbObjectId Breaker(const wchar_t* series) {
    NcDbObjectId id = AddLine();
    CCommutElemData d;
    d.Inputs[0].PolusFlags[0] = d.Inputs[0].PolusFlags[1] = d.Inputs[0].PolusFlags[2] = 1;
    d.PolusCount = 3;
    d.IbnVal = 25;
    d.I1Val = 25;
    d.I3MainVal = 187.5;
    d.TripMark = L"Термомагнитный расцепитель";
    d.KbLTDLow = 1.13;
    d.KbLTDUpp = 1.45;
    d.IcnVal = d.IcsVal = 4.5;
    d.WriteElemData(id, id);
    CreateDefaultElemRec(id, L"KVE_WHAT");
    const struct {
      int code;
      const wchar_t* text;
    } words[] = {{1, L"Схемный элемент"},
                 {2, L"Аппарат защиты и управления"},
                 {6, L"Автоматический выключатель"},
                 {8, kCommutKindBreaker},
                 {302, series},
                 {307, L"Автоматические выключатели"},
                 {301, L"Старый"}};
    for (const auto& w : words) SetElemString(id, L"KVE_WHAT", w.code, w.text);
    return id;
  }
  static CString Text(NcDbObjectId id, int code) {
    CString v;
    GetElemString(id, L"KVE_WHAT", code, v);
    return v;
  }
  void Run() {
    UpgradeRun run{55, 56};
    UpgradeBelow56(run);
  }
  NcDbDatabase db;
  UpgradeServices m_saved;
};

TEST_F(UpgradeRefresh, TheFirstAdmittingRowOfTheSeriesIsTaken) {
  const NcDbObjectId plain = Breaker(L"ВА47-29");
  const NcDbObjectId quoted = Breaker(L"ВА47'29");
  SetElemReal(quoted, L"KVE_CONSTRUCTION", 58, 1.5);
  Run();
  EXPECT_EQ(Text(plain, 307), L"БД Автоматические выключатели");
  EXPECT_EQ(Text(plain, 301),
            L"Первый завод");  // the 16 A row before it does not admit the device
  EXPECT_EQ(Text(plain, 304), L"MVA20-3-025-C1");
  EXPECT_EQ(Text(quoted, 301), L"Завод серии с кавычкой");
  double v = 0;
  EXPECT_TRUE(GetElemReal(plain, L"KVE_CONSTRUCTION", 39, v));
  EXPECT_DOUBLE_EQ(v, 54.0);
  EXPECT_TRUE(GetElemReal(quoted, L"KVE_CONSTRUCTION", 58, v));
  EXPECT_DOUBLE_EQ(v, 1.5);  // the device's own wire-section bound
  EXPECT_TRUE(m_user.Verify());
}

// The catalogue is asked for the device's table, class and series before the device is read whole: a device none of
// whose words has rows keeps its own values, and its answer, kept for later devices, is no other words' answer.
TEST_F(UpgradeRefresh, ADeviceWithoutRowsOfItsWordsKeepsItsValuesAndHidesNoOtherRows) {
  const struct {
    const wchar_t* className;
    const wchar_t* series;
    const wchar_t* table;
    const wchar_t* factory;
  } cases[] = {
      {L"Автоматический выключатель", L"ВА88", L"Автоматические выключатели", L"Старый"},
      {L"Автомат", L"ВА47-29", L"Автоматические выключатели", L"Старый"},
      {L"Автоматический выключатель", L"ВА47-29", L"Контакторы", L"Старый"},
      {L"Автоматический выключатель", L"ВА47-29", L"Автоматические выключатели", L"Первый завод"},
      {L"Автомат", L"ВА47-29", L"Автоматические выключатели", L"Старый"},
  };
  std::vector<NcDbObjectId> devices;
  for (const auto& c : cases) {
    devices.push_back(Breaker(c.series));
    SetElemString(devices.back(), L"KVE_WHAT", 6, c.className);
    SetElemString(devices.back(), L"KVE_WHAT", 307, c.table);
  }
  Run();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    EXPECT_EQ(Text(devices[i], 301), cases[i].factory) << i;
    EXPECT_EQ(Text(devices[i], 307), CString(L"БД ") + cases[i].table) << i;
  }
  EXPECT_TRUE(m_user.Verify());
}

TEST_F(UpgradeRefresh, AMissingCatalogueIsReportedOnceAndOnlyTheRefreshIsSkipped) {
  std::filesystem::remove(Base() / "Upgrade" / "Коммутаторы.mdb");
  const NcDbObjectId first = Breaker(L"ВА47-29");
  const NcDbObjectId second = Breaker(L"ВА47-29");
  Breaker(L"ВА47-29");
  // One question for the upgrade, however many devices it would refresh from the file.
  m_user.Expect(L":answer ok \"В каталоге \"\"Base\"\" и его подкаталогах не найден файл "
                L"базы данных \"\"Коммутаторы.mdb\"\"\"\n");
  Run();
  EXPECT_TRUE(m_user.Verify());
  for (NcDbObjectId id : {first, second}) {
    EXPECT_EQ(Text(id, 307), L"БД Автоматические выключатели");
    EXPECT_EQ(Text(id, 301), L"Старый");
  }
}

}  // namespace

// An overhead wire АС 3x35 as a drawing of version 56 keeps it: sizes at the old codes, the catalogue table with a
// repeated prefix.
class UpgradeLineRefresh : public UpgradeRefresh {
 protected:
  NcDbObjectId Wire() {
    NcDbObjectId id = AddLine();
    CInsertConnectionDialog dlg;
    CDatabaseEx lines;
    EXPECT_TRUE(OpenCatalogDatabase(L"Линии электропередачи.mdb", &lines));
    {
      CBaseLepSet rs(&lines, kLepKindLine);
      EXPECT_EQ(rs.OpenSQL(KVQuery{L"SELECT * FROM \"БД Провода неизолированные\"", {}}), 1);
      LineCatalogStates all;
      for (bool* b : {&all.ClassName, &all.Seria, &all.Unom, &all.ConductNat, &all.Count, &all.Count1, &all.Count2,
                      &all.Q, &all.Q1, &all.Q2, &all.ScreenQ})
        *b = true;
      ReadLineCatalogRecord(dlg.m_Lep, rs, all);
      rs.Close();
    }
    lines.Close();
    dlg.m_Lep.Kind = kLepKindLine;
    dlg.m_Lep.DocIShort = L"ГОСТ 839-2019";
    dlg.FromLep();
    dlg.m_sInterfaceCode = kLepKindLine;
    dlg.m_sTable = L"БД БД Провода неизолированные";
    dlg.Factory = L"Старый";
    NcDbObjectId source = id;
    dlg.WriteElemData(id, source, false, false);
    SetElemString(id, L"KVE_WHAT", 2, L"Соединение");
    // The sizes stand where drawings below 57 keep them.
    for (int code : {55, 56, 57}) {
      double v = 0;
      GetElemReal(id, L"KVE_CONSTRUCTION", code, v);
      SetElemReal(id, L"KVE_CONSTRUCTION", code - 15, v);
    }
    return id;
  }
  void Run57() {
    UpgradeRun run{56, 57};
    UpgradeBelow57(run);
  }
};

TEST_F(UpgradeLineRefresh, EveryAdmittingRowIsWrittenAndTheLastStays) {
  const NcDbObjectId wire = Wire();
  Run57();
  EXPECT_EQ(Text(wire, 307), L"БД Провода неизолированные");
  EXPECT_EQ(Text(wire, 301),
            L"Второй завод");  // the row with a further core admits no three-core wire
  EXPECT_EQ(Text(wire, 304), L"АС-35-2");
  EXPECT_EQ(Text(wire, 305), L"Беларусь");
  CString form, norm;
  GetElemString(wire, L"KVE_CONSTRUCTION", 1, form);
  GetElemString(wire, L"KVE_CONDITION", 8, norm);
  EXPECT_EQ(form, L"Уплотнённая");
  EXPECT_EQ(norm, L"");  // the later row lists no norm
  double q = 0;
  EXPECT_TRUE(GetElemReal(wire, L"KVE_CONSTRUCTION", 55, q));
  EXPECT_DOUBLE_EQ(q, 35.0);
  EXPECT_TRUE(m_user.Verify());
}

// A wire of a series the line table has no row of keeps its values (its layout still changes); one of the same class
// and cores after it is still refreshed.
TEST_F(UpgradeLineRefresh, AWireOfASeriesWithoutRowsKeepsItsValues) {
  const NcDbObjectId other = Wire();
  SetElemString(other, L"KVE_WHAT", 302, L"АСК");
  const NcDbObjectId wire = Wire();
  Run57();
  EXPECT_EQ(Text(other, 307), L"БД Провода неизолированные");
  EXPECT_EQ(Text(other, 301), L"Старый");
  double q = 0;
  EXPECT_TRUE(GetElemReal(other, L"KVE_CONSTRUCTION", 55, q));
  EXPECT_DOUBLE_EQ(q, 35.0);
  EXPECT_EQ(Text(wire, 301), L"Второй завод");
  EXPECT_TRUE(m_user.Verify());
}

TEST_F(UpgradeLineRefresh, AMissingLineCatalogueIsReportedAndTheLayoutStillChanges) {
  const NcDbObjectId wire = Wire();
  std::filesystem::remove(Base() / "Upgrade" / "Линии электропередачи.mdb");
  m_user.Expect(
      L":answer ok \"В каталоге \"\"Base\"\" и его подкаталогах не "
      L"найден файл базы данных \"\"Линии "
      L"электропередачи.mdb\"\"\"\n");
  Run57();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(wire, 307), L"БД Провода неизолированные");
  EXPECT_EQ(Text(wire, 301), L"Старый");
  double q = 0;
  EXPECT_TRUE(GetElemReal(wire, L"KVE_CONSTRUCTION", 55, q));
  EXPECT_DOUBLE_EQ(q, 35.0);
}
