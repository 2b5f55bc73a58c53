// The receiver's records: a new receiver's defaults written and read back, a value in every receiver code
// read back after a DXF save and load, the calculated loads in their record, a stored demand coefficient of
// 0, the luminaire object's geometry read and updated, and the insert-mode flags of the defaults record.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "drawingdata/ElemRecords.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/LuminaireAxes.h"
#include "elements/receivers/tests/RoomFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

class ReceiverRecords : public RoomTest {
 protected:
  NcDbObjectId Line() {
    auto* line = new NcDbLine(NcGePoint3d(0, 0, 0), NcGePoint3d(10, 0, 0));
    EXPECT_TRUE(AppendToModelSpace(line));
    const NcDbObjectId id = line->objectId();
    line->close();
    return id;
  }
  static void Write(CInsertReceiverDialog& r, NcDbObjectId elem) {
    NcDbObjectId e = elem, s = elem;
    r.WriteElemData(e, s, false, false);
  }
};

TEST_F(ReceiverRecords, ANewReceiverReadsItsDefaultsBack) {
  const NcDbObjectId elem = Line();
  {
    CInsertReceiverDialog fresh;
    Write(fresh, elem);
  }
  for (const wchar_t* rec : {L"KVE_LIGHT_CHAR", L"KVE_LTU_LAMPDATA", L"KVE_MECHANICAL_CHAR"})
    EXPECT_TRUE(HasExtDicRec(elem, rec)) << KvToUtf8(rec);
  CInsertReceiverDialog r;
  r.Snom = r.CosFi = r.m_dEfficiency = r.m_dKsGroup = r.m_dNst = r.m_dTilt = -1;
  r.m_sCalcGroup.Empty();
  r.ReadElemData(elem, elem, false);
  EXPECT_DOUBLE_EQ(r.Snom, 2.0);
  EXPECT_DOUBLE_EQ(r.m_dEfficiency, 100.0);
  EXPECT_DOUBLE_EQ(r.m_dKsGroup, 1.0);
  EXPECT_DOUBLE_EQ(r.m_dKsDistrib, kCatalogUnset);
  EXPECT_DOUBLE_EQ(r.m_dNst, 3000.0);
  EXPECT_DOUBLE_EQ(r.m_dTilt, 90.0);
  EXPECT_EQ(r.m_sCalcGroup, L"любого типа");
  EXPECT_EQ(r.m_sLoadKind, L"Активный и индуктивный");
  // 2 kVA at 0.9 on the default three-phase 380 V supply: I = 2 / (√3 · 0.38).
  EXPECT_NEAR(Real(elem, L"KVE_CALC_ELECTRICAL_CHAR", 39), 1.8, 1e-12);
  EXPECT_NEAR(Real(elem, L"KVE_CALC_ELECTRICAL_CHAR", 43), 1.8, 1e-12);
  EXPECT_NEAR(Real(elem, L"KVE_CALC_ELECTRICAL_CHAR", 59), 2.0 / (std::sqrt(3.0) * 0.38), 1e-9);
}

TEST_F(ReceiverRecords, EveryReceiverCodeReadsBackAfterADxfSaveAndLoad) {
  const NcDbObjectId elem = Line();
  CInsertReceiverDialog w;
  w.Snom = 7.5;
  w.m_sLoadKind = L"Активный и ёмкостной";
  w.m_dEfficiency = 92.0;
  w.m_dStartMultiple = 6.5;
  w.m_nPowerUnit = 1;
  w.m_nUseEfficiency = 0;
  w.m_nPowerAccounting = 2;
  w.m_nDutyAccounting = 1;
  w.m_dKi = 0.6;
  w.m_dKsInstalled = 0.8;
  w.m_dKsGroup = 0.9;
  w.m_dKsDistrib = 0.85;
  w.m_dKsInput = 0.75;
  w.m_dKsSubstation = 0.7;
  w.m_sNormDoc = L"СП 256.1325800.2016";
  w.m_sCalcGroup = L"Освещение";
  w.m_sCalcSubgroup = L"Рабочее";
  w.m_sCalcCategory = L"Электроосвещение";
  w.m_nKsApplies = 0;
  w.m_dDeviationNormal = 4;
  w.m_dDeviationEmergency = 8;
  w.m_dDeviationStart = 12;
  w.m_nReserve = 1;
  w.m_nStartMode = 1;
  w.m_nGeneratorMode = 1;
  w.m_nCalcGroupLoad = 1;
  w.m_bMotor = 1;
  w.m_dNnt = 1450;
  w.m_dNst = 1500;
  w.m_dCmp = 2.2;
  w.m_dStartTime = 4;
  w.m_dTilt = 60;
  w.m_dAzimuth = 15;
  w.m_dMaintenance = 1.4;
  w.m_dLongAzimuth = 105;
  w.m_bTurnOrder = 1;
  w.m_LumDraw.imageLength = 1200;
  w.m_LumDraw.imageWidth = 300;
  w.m_LumDraw.imageHeight = 80;
  w.m_LumDraw.axisColor = L"Красный";
  w.m_LumDraw.textColor = L"Синий";
  w.m_nAxisColor = 1;
  w.m_nTextColor = 5;
  w.m_LumDraw.textStyle = L"KvTxtStyle02";
  w.m_LumDraw.textHeight = 2.5;
  w.m_LumDraw.showArrow = 1;
  w.m_LumDraw.arrowLength = 150;
  w.m_LumDraw.arrowAngle = 20;
  w.m_LumDraw.showTilt = w.m_LumDraw.showAzimuth = w.m_LumDraw.alongAxis = 1;
  w.m_LumDraw.showDistance = w.m_LumDraw.showIlluminance = 1;
  w.CurveNameAlongForw = L"C0";
  w.CurveNameReprLeft = L"C90";
  w.CurveNameAlongBakw = L"C180";
  w.CurveNameReprRight = L"C270";
  w.LampCount = 2;
  w.m_dFirstIntensity = 310;
  w.FluxBasis = 3350;
  w.m_Lamp.Standard = L"ГОСТ 6825-91";
  w.m_Lamp.Factory = L"Ламповый завод";
  w.m_Lamp.Seria = L"ЛЛ";
  w.m_Lamp.Mark = L"ЛБ 36";
  w.m_Lamp.CatalogNumber = L"ЛБ36";
  w.m_Lamp.Country = L"Россия";
  w.m_Lamp.Catalog = L"Лампы люминесцентные";
  w.m_Lamp.Description = L"Лампа трубчатая";
  w.LampPower = 36;
  w.m_Lamp.LightStream = 2850;
  w.ReceiverMarking[4][CReceiverDopMarkingData::kCode] = 11;
  w.ReceiverMarking[4][CReceiverDopMarkingData::kBlock] = 3;
  Write(w, elem);
  // A luminaire drawn as a luminaire object; writing puts it at 2.8 m with its beam 30° below the horizontal
  // towards +X.
  ads_name made;
  ASSERT_TRUE(MakeLumImage(NcGePoint3d(500, 0, 3000), L"EL1", 600, 200, 100, 1.0, 90.0, 0.0, true, 0.0, made));
  {
    CInsertReceiverDialog lum;
    lum.m_sInterfaceCode = L"КИ.СВЕТИЛЬНИК";
    lum.m_dInstallHeight = 2.8;
    lum.m_dTilt = 30.0;
    lum.m_dAzimuth = 90.0;
    lum.m_bTurnOrder = 1;
    Write(lum, IdFromEName(made));
  }

  const std::filesystem::path file = m_dir / "receiver.dxf";
  ASSERT_EQ(Db()->saveAs(KvFromUtf8(file.string())), Nc::eOk);
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(file).find("ERRORS 0"), std::string::npos) << nrxtest::ezdxfAudit(file);
  }
  NcDbDatabase read(false, true);
  ASSERT_EQ(read.readDxfFile(KvFromUtf8(file.string())), Nc::eOk);
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  ncdbHostApplicationServices()->setWorkingDatabase(&read);
  NcDbObjectId again, lumAgain;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(read.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds()) {
      if (NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead).openStatus() == Nc::eOk) again = id;
      if (NcDbObjectPointer<N_Light>(id, NcDb::kForRead).openStatus() == Nc::eOk) lumAgain = id;
    }
  }
  CInsertReceiverDialog r, lum;
  r.ReadElemData(again, again, false);
  lum.ReadElemData(lumAgain, lumAgain, false);
  ncdbHostApplicationServices()->setWorkingDatabase(working);
  EXPECT_NEAR(lum.m_dTilt, 30.0, 1e-9);
  EXPECT_NEAR(lum.m_dAzimuth, 90.0, 1e-9);
  EXPECT_NEAR(lum.m_dInstallHeight, 2.8, 1e-12);
  EXPECT_EQ(lum.m_bTurnOrder, 1);

  EXPECT_DOUBLE_EQ(r.Snom, 7.5);
  EXPECT_EQ(r.m_sLoadKind, w.m_sLoadKind);
  for (auto [got, want] : {std::pair{r.m_dEfficiency, 92.0}, {r.m_dStartMultiple, 6.5}, {r.m_dKi, 0.6},
                           {r.m_dKsInstalled, 0.8}, {r.m_dKsGroup, 0.9}, {r.m_dKsDistrib, 0.85}, {r.m_dKsInput, 0.75},
                           {r.m_dKsSubstation, 0.7}, {r.m_dDeviationNormal, 4.0}, {r.m_dDeviationEmergency, 8.0},
                           {r.m_dDeviationStart, 12.0}, {r.m_dNnt, 1450.0}, {r.m_dNst, 1500.0}, {r.m_dCmp, 2.2},
                           {r.m_dStartTime, 4.0}, {r.m_dTilt, 60.0}, {r.m_dAzimuth, 15.0}, {r.m_dMaintenance, 1.4},
                           {r.m_dLongAzimuth, 105.0}, {r.m_LumDraw.imageLength, 1200.0},
                           {r.m_LumDraw.imageWidth, 300.0}, {r.m_LumDraw.imageHeight, 80.0},
                           {r.m_LumDraw.textHeight, 2.5}, {r.m_LumDraw.arrowLength, 150.0},
                           {r.m_LumDraw.arrowAngle, 20.0}, {r.m_dFirstIntensity, 310.0}, {r.FluxBasis, 3350.0},
                           {r.LampPower, 36.0}, {r.m_Lamp.LightStream, 2850.0}})
    EXPECT_DOUBLE_EQ(got, want);
  for (auto [got, want] : {std::pair{r.m_nPowerUnit, 1}, {r.m_nUseEfficiency, 0}, {r.m_nPowerAccounting, 2},
                           {r.m_nDutyAccounting, 1}, {r.m_nKsApplies, 0}, {r.m_nReserve, 1}, {r.m_nStartMode, 1},
                           {r.m_nGeneratorMode, 1}, {r.m_nCalcGroupLoad, 1}, {r.m_bMotor, 1}, {r.m_bTurnOrder, 1},
                           {r.m_nAxisColor, 1}, {r.m_nTextColor, 5}, {r.m_LumDraw.showArrow, 1},
                           {r.m_LumDraw.showTilt, 1}, {r.m_LumDraw.showAzimuth, 1}, {r.m_LumDraw.alongAxis, 1},
                           {r.m_LumDraw.showDistance, 1}, {r.m_LumDraw.showIlluminance, 1}, {r.LampCount, 2},
                           {r.ReceiverMarking[4][CReceiverDopMarkingData::kCode], 11},
                           {r.ReceiverMarking[4][CReceiverDopMarkingData::kBlock], 3}})
    EXPECT_EQ(got, want);
  for (auto [got, want] :
       {std::pair{r.m_sNormDoc, w.m_sNormDoc}, {r.m_sCalcGroup, w.m_sCalcGroup}, {r.m_sCalcSubgroup, w.m_sCalcSubgroup},
        {r.m_sCalcCategory, w.m_sCalcCategory}, {r.m_LumDraw.axisColor, w.m_LumDraw.axisColor},
        {r.m_LumDraw.textColor, w.m_LumDraw.textColor}, {r.m_LumDraw.textStyle, w.m_LumDraw.textStyle},
        {r.CurveNameAlongForw, w.CurveNameAlongForw}, {r.CurveNameReprLeft, w.CurveNameReprLeft},
        {r.CurveNameAlongBakw, w.CurveNameAlongBakw}, {r.CurveNameReprRight, w.CurveNameReprRight},
        {r.m_Lamp.Standard, w.m_Lamp.Standard}, {r.m_Lamp.Factory, w.m_Lamp.Factory}, {r.m_Lamp.Seria, w.m_Lamp.Seria},
        {r.m_Lamp.Mark, w.m_Lamp.Mark}, {r.m_Lamp.CatalogNumber, w.m_Lamp.CatalogNumber},
        {r.m_Lamp.Country, w.m_Lamp.Country}, {r.m_Lamp.Catalog, w.m_Lamp.Catalog},
        {r.m_Lamp.Description, w.m_Lamp.Description}})
    EXPECT_EQ(got, want);
}

TEST_F(ReceiverRecords, AStoredDemandCoefficientOfZeroReadsAsOne) {
  const NcDbObjectId elem = Line();
  {
    CInsertReceiverDialog w;
    Write(w, elem);
  }
  SetElemReal(elem, L"KVE_CONDITION", 52, 0.0);
  CInsertReceiverDialog r;
  r.ReadElemData(elem, elem, false);
  EXPECT_DOUBLE_EQ(r.m_dKsInstalled, 1.0);
}

// A luminaire drawn as a luminaire object: its geometry gives the height and the axes on reading; a changed
// tilt written moves the object's beam end.
TEST_F(ReceiverRecords, LuminaireObjectGeometryIsReadAndUpdated) {
  ads_name made;
  ASSERT_TRUE(MakeLumImage(NcGePoint3d(100, 200, 2800), L"EL1", 600, 200, 100, 1.0, 30.0, 0.0, true, 0.0, made));
  const NcDbObjectId lum = IdFromEName(made);
  {
    CInsertReceiverDialog w;
    w.m_sInterfaceCode = L"КИ.СВЕТИЛЬНИК";
    w.m_dTilt = 30.0;
    w.m_dInstallHeight = 2.8;
    w.m_bTurnOrder = 1;
    Write(w, lum);
  }
  CInsertReceiverDialog r;
  r.ReadElemData(lum, lum, false);
  EXPECT_NEAR(r.m_dInstallHeight, 2.8, 1e-12);
  EXPECT_NEAR(r.m_dTilt, 30.0, 1e-9);
  EXPECT_NEAR(r.m_dAzimuth, 0.0, 1e-9);
  EXPECT_EQ(r.m_bTurnOrder, 1);
  EXPECT_NEAR(r.m_dBeamEndHeight, 1.4, 1e-9);
  r.m_dTilt = 90.0;
  NcDbObjectId e = lum, s = lum;
  r.WriteElemData(e, s, false, false);
  LumImageData light;
  ASSERT_TRUE(ReadLumImageObject(lum, light));
  EXPECT_TRUE(light.beamEnd.isEqualTo(NcGePoint3d(100, 200, 0), NcGeTol{1e-9, 1e-9}));
}

// Saved as defaults, a receiver's data come back in the next receiver read from the defaults record; the
// group edit's scratch copy is kept apart from them.
// An edited luminaire block chosen to be drawn as a luminaire object is replaced by one at its point, at the
// installation height, which carries the element's records from then on.
TEST_F(ReceiverRecords, LuminaireBlockBecomesALuminaireObject) {
  ads_name block;
  ASSERT_TRUE(GetInsertionServices().InsertCondImageBlock(L"EL1", m_install + L"\\Elements\\Receivers\\EL1.dxf", false,
                                                          std::array<double, 3>{40, 50, 0}.data(), 1.0, nullptr, block));
  NcDbObjectId elem = IdFromEName(block), source = elem;
  {
    CInsertReceiverDialog w;
    w.ClassName = L"Светильник";
    w.m_sBlockName = L"EL1";
    w.Snom = 0.072;
    w.WriteElemData(elem, source, false, false);
  }
  CInsertReceiverDialog r;
  r.ReadElemData(elem, source, false);
  r.m_bEdit = 1;
  r.ClassName = L"Светильник";
  r.m_nPlacementMode = 2;
  r.m_dInstallHeight = 2.5;
  r.m_dTilt = 90.0;
  r.WriteElemData(elem, source, false, false);
  EXPECT_EQ(elem, source);
  LumImageData light;
  ASSERT_TRUE(ReadLumImageObject(elem, light));
  EXPECT_TRUE(light.insertPoint.isEqualTo(NcGePoint3d(40, 50, 2500), NcGeTol{1e-9, 1e-9}));
  EXPECT_EQ(Text(elem, L"KVE_WHAT", 2), L"Электроприемник");
  EXPECT_DOUBLE_EQ(Real(elem, L"KVE_ELECTRICAL_CHAR", 39), 0.072);
  EXPECT_EQ(Int(elem, L"KVE_DRAW", 61), 2);
  EXPECT_NE(NcDbObjectPointer<NcDbEntity>(IdFromEName(block), NcDb::kForRead).openStatus(), Nc::eOk);
}

// A group edit keeps each element's own value of what its flags leave alone, and a changed cos φ keeps the
// element's active power.
TEST_F(ReceiverRecords, GroupEditReaderKeepsWhatTheFlagsLeaveAlone) {
  const NcDbObjectId elem = Line();
  {
    CInsertReceiverDialog w;
    w.Snom = 10.0;
    w.CosFi = 0.8;
    w.m_dKi = 0.4;
    w.m_sCalcGroup = L"Свое";
    w.m_dEfficiency = 90.0;
    w.m_dDeviationNormal = 3.0;
    Write(w, elem);
  }
  CReceiversChangeDialog change;
  change.m_bReceiverFlag[kRcvKi] = 1;  // Kи is given by the dialog
  change.m_nGroupState[kGroupCos] = 1;  // cos φ too; the power stays the element's
  CInsertReceiverDialog r;
  r.m_dKi = 0.9;
  r.m_sCalcGroup = L"Диалог";
  r.m_dEfficiency = 70.0;
  r.CosFi = 0.5;
  r.ReadKeptElemData(elem, elem, change);
  EXPECT_DOUBLE_EQ(r.m_dKi, 0.9);
  EXPECT_EQ(r.m_sCalcGroup, L"Свое");
  EXPECT_DOUBLE_EQ(r.m_dEfficiency, 90.0);
  EXPECT_DOUBLE_EQ(r.m_dDeviationNormal, 3.0);
  // 10 kVA at 0.8 is 8 kW; at the dialog's cos 0.5 that is 16 kVA.
  EXPECT_NEAR(r.Pnom, 8.0, 1e-12);
  EXPECT_NEAR(r.Snom, 16.0, 1e-12);
  EXPECT_NEAR(r.Qnom, 16.0 * std::sqrt(0.75), 1e-12);
}

TEST_F(ReceiverRecords, SavedDefaultsComeBackAtTheNextInsert) {
  {
    CInsertReceiverDialog w;
    w.Snom = 12.5;
    w.m_sCalcGroup = L"Вентиляция";
    w.m_dKi = 0.65;
    w.m_nPowerUnit = 1;
    ASSERT_TRUE(w.SaveAsDefaults());
    w.Snom = 3.0;
    ASSERT_TRUE(w.SaveScratchCopy());
  }
  CInsertReceiverDialog next;
  ASSERT_TRUE(next.ReadDefaults());
  EXPECT_DOUBLE_EQ(next.Snom, 12.5);
  EXPECT_EQ(next.m_sCalcGroup, L"Вентиляция");
  EXPECT_DOUBLE_EQ(next.m_dKi, 0.65);
  EXPECT_EQ(next.m_nPowerUnit, 1);
  ASSERT_TRUE(next.ReadScratchCopy());
  EXPECT_DOUBLE_EQ(next.Snom, 3.0);
  ASSERT_TRUE(next.ReadDefaults());
  EXPECT_DOUBLE_EQ(next.Snom, 12.5);
}

TEST(ReceiverPowerUnits, WattsAndKilowattsRoundTrip) {
  for (double stored : {0.0, 0.036, 2.0, 1234.5}) {
    EXPECT_DOUBLE_EQ(CInsertReceiverDialog::ShownPower(stored, 0), stored * 1000.0);
    EXPECT_DOUBLE_EQ(CInsertReceiverDialog::ShownPower(stored, 1), stored);
    for (int unit : {0, 1})
      EXPECT_DOUBLE_EQ(CInsertReceiverDialog::StoredPower(CInsertReceiverDialog::ShownPower(stored, unit), unit), stored);
  }
}

TEST_F(ReceiverRecords, InsertModeFlagsComeFromAndGoBackToTheDefaultsRecord) {
  ModIntInRootDic(kReceiverInformation, 61, 1);
  {
    CInsertReceiverDialog r;
    EXPECT_EQ(r.m_bNoDialog, 1);
    r.m_bTemplateFromElem = 1;
  }
  int stored = 0;
  EXPECT_TRUE(GetIntFromRootDic(kReceiverInformation, 60, stored));
  EXPECT_EQ(stored, 1);
}

}  // namespace
