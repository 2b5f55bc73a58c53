// The receiver dialog on its window: the four powers kept consistent while the user types, the power unit,
// the refusals of confirmation that keep it open, and the commands that run it.
#include <gtest/gtest.h>

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class ReceiverDialog : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddCatalogueResources(m_module);
  }
  // A new plain receiver of the sample catalogue, "Активный и индуктивный".
  static void PlainReceiver(CInsertReceiverDialog& dlg) {
    dlg.m_sKind = L"Электроприемники";
    dlg.m_sDatabase = L"Receivers.mdb";
    dlg.ClassName = L"Электроприемник общего назначения";
    dlg.m_sLoadKind = L"Активный и индуктивный";
  }
  // A receiver of the kind inserted by the command at the point with the dialog acts given; its id.
  // A lamp is an active load: its cos φ is 1.
  NcDbObjectId Lamp(const wchar_t* designation, const wchar_t* point) {
    return Place(L"Источники света", designation, point, L"set 1051 \"1\"\n");
  }
  NcDbObjectId Place(const wchar_t* kind, const wchar_t* designation, const wchar_t* point, const wchar_t* acts = L"") {
    m_user.Expect(std::wstring(L":dialog 20000\nchoose 37529 \"") + kind + L"\"\nexpect 37529 \"" + kind + L"\"\nset 1022 \"" + designation + L"\"\n" +
                  acts + L"click 1\n:end\n" + point);
    NcDbObjectIdArray elems;
    EXPECT_TRUE(InsertReceiverElems(elems, CString(), 1));
    EXPECT_TRUE(m_user.Verify());
    return elems.size() == 1 ? elems.front() : NcDbObjectId();
  }
  static std::unique_ptr<CInsertReceiverDialog> Read(NcDbObjectId id) {
    auto r = std::make_unique<CInsertReceiverDialog>();
    r->ReadElemData(id, id, false);
    return r;
  }
};

// The defaults give P and cos φ: S = 2 kVA at 0.9 shown in W. Typing P keeps cos φ, typing cos φ keeps P; the
// unit goes to kW and back; a cos φ above 1 is refused and reset; S cannot become a third given quantity.
TEST_F(ReceiverDialog, TypingKeepsThePowersConsistent) {
  CInsertReceiverDialog dlg;
  m_user.Expect(
      L":dialog 20000\n"
      L"expect 859 \"Sном, ВА\"\nexpect 1052 \"2000.0000000000\"\nexpect 1050 \"1800.0000000000\"\n"
      L"set 1050 \"2700\"\nexpect 1052 \"3000.0000000000\"\nexpect 1051 \"0.900000\"\n"
      L"set 1051 \"0.6\"\nexpect 1052 \"4500.0000000000\"\nexpect 1050 \"2700.0000000000\"\nexpect 1053 \"3600.0000000000\"\n"
      L"check 1809\nexpect 859 \"Sном, кВА\"\nexpect 1052 \"4.5000000000\"\nexpect 1053 \"3.6000000000\"\n"
      L"check 1808\nexpect 1052 \"4500.0000000000\"\nexpect 1050 \"2700.0000000000\"\n"
      L"check 1863\n"
      L"set 1051 \"1.2\"\n:answer ok \"Неверное значене Cos\"\nexpect 1051 \"1\"\nexpect 1052 \"4500.0000000000\"\n"
      L"click 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_bSGiven, 0);
  EXPECT_EQ(dlg.m_nPowerUnit, 0);
}

// With Q and cos φ given, a cos φ of 1 gives no S: typing it, or Q under it, leaves S, P and Q; a cos φ
// below 1 then gives S and P from Q.
TEST_F(ReceiverDialog, AUnitCosWithQGivenLeavesThePowers) {
  CInsertReceiverDialog dlg;
  m_user.Expect(L":dialog 20000\nuncheck 1864\ncheck 1865\nset 1051 \"1\"\nexpect 1052 \"2000.0000000000\"\n"
                L"expect 1050 \"1800.0000000000\"\nexpect 1053 \"871.7797887081\"\n"
                L"set 1053 \"600\"\nexpect 1052 \"2000.0000000000\"\n"
                L"set 1051 \"0.8\"\nexpect 1052 \"1000.0000000000\"\nexpect 1050 \"800.0000000000\"\nclick 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
}

// Each refused confirmation shows its messages, all checks running, and keeps the dialog open with what was
// typed; the accepted one stores S in kVA, an empty Kи as 1. The receiver is outside the catalogue, so that no
// catalogue match is asked.
TEST_F(ReceiverDialog, EachRefusalKeepsTheDialogOpen) {
  CInsertReceiverDialog dlg;
  dlg.m_sKind = L"Электроприемники";
  dlg.m_sDatabase = L"Receivers.mdb";
  dlg.ClassName = L"Электроприемник общего назначения";
  dlg.m_sLoadKind = L"Активный";
  m_user.Expect(
      L":dialog 20000\nexpect 1691 \"Активный\"\nexpect 1025 \"любого типа\"\nchoose 37532 \"Без доступа к базе\"\nset 1787 \"ЭП-1\"\n"
      L"set 1022 \"M1\"\n"
      L"click 1\n:answer ok \"Для заданного характера нагрузки недопустимый косинус\"\n"
      L"set 524 \"\"\nset 1094 \"\"\nclick 1\n:answer ok \"Не заданы расчётная группа или подгруппа\"\n"
      L":answer ok \"Для сооружения не задан коэффициент использования на установленную мощность\"\n"
      L":answer ok \"Для заданного характера нагрузки недопустимый косинус\"\n"
      L"set 524 \"Насосы\"\nset 1094 \"0.8\"\nset 1051 \"1\"\nexpect 1052 \"1800.0000000000\"\nset 1035 \"0.05\"\n"
      L"click 1\n:answer ok \"В окне <Коэфф. использования> значение равно 0 или менее допустимого\"\n"
      L"set 1035 \"\"\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(dlg.Snom, 1.8);
  EXPECT_DOUBLE_EQ(dlg.CosFi, 1.0);
  EXPECT_DOUBLE_EQ(dlg.m_dKi, 1.0);
  EXPECT_DOUBLE_EQ(dlg.m_dKsInstalled, 0.8);
  EXPECT_EQ(dlg.m_sCalcGroup, L"Насосы");
}

// Every number is read strictly at OK: "0,9" as cos φ is refused (not saved as 0 with S kept), and so are a
// demand coefficient of "0,8" or 7 and a group coefficient "abc"; while "0,9" is typed the powers stay. Each
// refusal names its field by its caption, a comma as the comma; a P of 0 is 0, not an empty field.
TEST_F(ReceiverDialog, NumbersAreReadStrictlyAtConfirmation) {
  CInsertReceiverDialog dlg;
  PlainReceiver(dlg);
  m_user.Expect(
      L":dialog 20000\nexpect 1691 \"Активный и индуктивный\"\nchoose 37532 \"Без доступа к базе\"\n"
      L"set 1787 \"ЭП-1\"\nset 1022 \"M1\"\nset 1094 \"0.8\"\n"
      L"set 1051 \"0,9\"\nexpect 1050 \"1800.0000000000\"\nexpect 1052 \"2000.0000000000\"\n"
      L"click 1\n:answer ok \"В окне <Cos> использована запятая в качестве разделительного знака\"\n"
      L"set 1051 \"0.6\"\n"
      L"set 1093 \"0,8\"\nclick 1\n"
      L":answer ok \"В окне <Коэфф. спроса, распред. уровень> использована запятая в качестве разделительного знака\"\n"
      L"set 1093 \"7\"\nclick 1\n"
      L":answer ok \"В окне <Коэфф. спроса, распред. уровень> недопустимое значение. Введите число от 0 до 1.\"\n"
      L"set 1093 \"0.7\"\n"
      L"set 1095 \"abc\"\nclick 1\n"
      L":answer ok \"В окне <Коэфф. спроса, групповой уровень> недопустимое значение. Введите число от 0 до 1.\"\n"
      L"set 1095 \"0.5\"\n"
      L"set 1050 \"0\"\nclick 1\n:answer ok \"В окне <Pном> значение равно 0 или менее допустимого\"\n"
      L"set 1050 \"1,5\"\nclick 1\n:answer ok \"В окне <Pном> использована запятая в качестве разделительного знака\"\n"
      L"set 1050 \"1200\"\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(dlg.CosFi, 0.6);
  EXPECT_NEAR(dlg.Pnom, dlg.Snom * 0.6, 1e-9);
  EXPECT_GT(dlg.Pnom, 0.0);
  EXPECT_DOUBLE_EQ(dlg.m_dKsDistrib, 0.7);
  EXPECT_DOUBLE_EQ(dlg.m_dKsGroup, 0.5);
}

// A receiver marked as a motor without its motor properties is not confirmed; the utilisation factor is a
// share from 0.1 to 1: 5 and 0.05 are refused with the field named, 1 is taken.
TEST_F(ReceiverDialog, MotorPropertiesAndTheUtilisationFactorRange) {
  CInsertReceiverDialog dlg;
  PlainReceiver(dlg);
  dlg.m_dNst = 0.0;  // no synchronous speed given
  m_user.Expect(
      L":dialog 20000\nchoose 37532 \"Без доступа к базе\"\n"
      L"set 1787 \"ЭП-1\"\nset 1022 \"M1\"\nset 1094 \"0.8\"\nset 1051 \"0.8\"\n"
      L"check 595\nclick 1\n"
      L":answer ok \"Электроприёмник отмечен как электродвигатель, но свойства электродвигателя не заданы.\"\n"
      L"uncheck 595\n"
      L"set 1035 \"5\"\nclick 1\n"
      L":answer ok \"В окне <Коэфф. использования> недопустимое значение. Введите число от 0.1 до 1.\"\n"
      L"set 1035 \"0.05\"\nclick 1\n"
      L":answer ok \"В окне <Коэфф. использования> значение равно 0 или менее допустимого\"\n"
      L"set 1035 \"1\"\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_bMotor, 0);
  EXPECT_DOUBLE_EQ(dlg.m_dKi, 1.0);
}

// The sample classes offer their load kinds: a motor is inductive; a class whose catalogue row allows none
// is refused with a word instead of being saved without a load kind.
TEST_F(ReceiverDialog, TheClassGivesTheLoadKinds) {
  CInsertReceiverDialog motor;
  motor.m_sKind = L"Электродвигатели";
  motor.m_sDatabase = L"Receivers.mdb";
  motor.ClassName = L"Двигатель асинхронный";
  m_user.Expect(L":dialog 20000\nexpect 1691 \"Активный и индуктивный\"\nclick 2\n:end");
  EXPECT_EQ(motor.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(motor.m_sLoadKind, L"Активный и индуктивный");

  {
    CDatabaseEx db;
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
    db.ExecuteSQL(L"UPDATE \"Классы\" SET AllowLC='' WHERE ClassName='Двигатель асинхронный'");
    db.Close();
  }
  CInsertReceiverDialog none;
  none.m_sKind = L"Электродвигатели";
  none.m_sDatabase = L"Receivers.mdb";
  none.ClassName = L"Двигатель асинхронный";
  m_user.Expect(L":dialog 20000\nexpect 1691 \"\"\nset 1022 \"M1\"\nclick 1\n"
                L":answer ok \"Для класса Двигатель асинхронный в базе не задан допустимый характер нагрузки\"\n"
                L"click 2\n:end");
  EXPECT_EQ(none.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
}

// ViewTet switches the drawing's tilt display: run twice it shows both messages in turn and leaves the flag as
// it found it; a stored value other than 1 counts as off.
TEST_F(ReceiverDialog, ViewTetSwitchesTheTiltDisplayAndBack) {
  const wchar_t* on = L":answer ok \"Отображение угла наклона оптической оси к горизонту включено\"\n";
  const wchar_t* off = L":answer ok \"Отображение угла наклона оптической оси к горизонту выключено\"\n";
  const struct {
    int stored;
    int after;
    const wchar_t* first;
    const wchar_t* second;
  } cases[] = {{0, 1, on, off}, {1, 0, off, on}, {5, 1, on, off}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ModIntInRootDic(L"KV_LIGHT_PREF", 60, c.stored);
    m_user.Expect(c.first);
    ViewTet();
    ASSERT_TRUE(m_user.Verify());
    int flag = -1;
    ASSERT_TRUE(GetIntFromRootDic(L"KV_LIGHT_PREF", 60, flag));
    EXPECT_EQ(flag, c.after);
    m_user.Expect(c.second);
    ViewTet();
    ASSERT_TRUE(m_user.Verify());
    GetIntFromRootDic(L"KV_LIGHT_PREF", 60, flag);
    EXPECT_EQ(flag, c.stored == 1 ? 1 : 0);
  }
}

// The command places a receiver at the point and writes what the dialog was given: S in kVA from P typed in W.
TEST_F(ReceiverDialog, InsertReceiverWritesTheNewReceiver) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
  const NcDbObjectId id = Place(L"Электродвигатели", L"M7", L"10,10", L"set 1050 \"2700\"\n");
  ASSERT_FALSE(id.isNull());
  const auto r = Read(id);
  EXPECT_EQ(r->m_sDesignation, L"M7");
  EXPECT_NEAR(r->Snom, 3.0, 1e-9);
  EXPECT_NEAR(r->CosFi, 0.9, 1e-9);
  EXPECT_EQ(r->ClassName, L"Двигатель асинхронный");
}

TEST_F(ReceiverDialog, CancelInsertsNothing) {
  const size_t before = Entities().size();
  m_user.Expect(L":dialog 20000\nclick 2\n:end\n");
  NcDbObjectIdArray elems;
  EXPECT_FALSE(InsertReceiverElems(elems, CString(), 1));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());
  EXPECT_EQ(Entities().size(), before);
}

// Three lamps edited with the efficiency changed, the lamp of the second no longer in the catalogue: dialog
// 473 counts 3 and 1; either saving answer writes the efficiency into all three, and the catalogue's lamp
// flux comes back into the two that matched after "Сохранить каталожные и некаталожные" (6) only.
TEST_F(ReceiverDialog, GroupEditWithALampOutOfTheCatalogueAsksDialog473) {
  for (const wchar_t* answer : {L"6", L"7"}) {
    SCOPED_TRACE(answer);
    NcDbObjectIdArray elems{Lamp(L"EL1", L"0,0"), Lamp(L"EL2", L"10,0"),
                            Lamp(L"EL3", L"20,0")};
    SetElemString(elems[1], L"KVE_LTU_LAMPDATA", 303, L"ЛН-999");
    for (NcDbObjectId id : elems) SetElemReal(id, L"KVE_LTU_LAMPDATA", 50, 1.0);
    NcDbObjectIdArray sources = elems;
    m_user.Expect(std::wstring(L":dialog 20000\nclick 1467\n:dialog 206\ncheck 591\nclick 1\n:end\nset 1693 \"95\"\n"
                               L"click 1\n:dialog 473\nexpect 1655 \"3\"\nexpect 1864 \"1\"\nclick ") +
                  answer + L"\n:end\n:end\n");
    ASSERT_TRUE(RedactReceiver(elems, sources));
    EXPECT_TRUE(m_user.Verify());
    for (NcDbObjectId id : elems) EXPECT_DOUBLE_EQ(Read(id)->m_dEfficiency, 95.0);
    EXPECT_EQ(Text(elems[1], L"KVE_LTU_LAMPDATA", 303), L"ЛН-999");
    const double matched = answer == std::wstring(L"6") ? 1340.0 : 1.0;
    EXPECT_DOUBLE_EQ(Real(elems[0], L"KVE_LTU_LAMPDATA", 50), matched);
    EXPECT_DOUBLE_EQ(Real(elems[1], L"KVE_LTU_LAMPDATA", 50), 1.0);
    EXPECT_DOUBLE_EQ(Real(elems[2], L"KVE_LTU_LAMPDATA", 50), matched);
  }
}

// "Отменить сохранение" returns to the dialog with what the user typed and writes nothing.
TEST_F(ReceiverDialog, CancellingTheSaveOfDialog473KeepsEditing) {
  NcDbObjectIdArray elems{Lamp(L"EL1", L"0,0"), Lamp(L"EL2", L"10,0")};
  SetElemString(elems[1], L"KVE_LTU_LAMPDATA", 303, L"ЛН-999");
  NcDbObjectIdArray sources = elems;
  m_user.Expect(L":dialog 20000\nclick 1467\n:dialog 206\ncheck 591\nclick 1\n:end\nset 1693 \"95\"\nclick 1\n"
                L":dialog 473\nclick 2\n:end\nexpect 1693 \"95\"\nclick 2\n:end\n");
  EXPECT_FALSE(RedactReceiver(elems, sources));
  EXPECT_TRUE(m_user.Verify());
  for (NcDbObjectId id : elems) EXPECT_DOUBLE_EQ(Read(id)->m_dEfficiency, 100.0);
}

// An arbitrary receiver is found again by its poles and its active power within the drawing's tolerance, the
// power compared in kW as the catalogue holds it whatever unit the dialog shows.
TEST_F(ReceiverDialog, AnArbitraryReceiverIsFoundByPolesAndPowerInKilowatts) {
  ModRealInRootDic(L"KV_SCHEME_PREF", 45, 0.5);
  CInsertReceiverDialog dlg;
  dlg.m_sDatabase = L"Receivers.mdb";
  dlg.m_sTable = L"Электроприемники";
  ASSERT_TRUE(dlg.OpenElemDatabase());
  {
    CArbitraryReceiverSet fan(&dlg.m_db);
    ASSERT_EQ(fan.OpenSQL(KVQuery{L"SELECT * FROM \"Электроприемники\" WHERE Mark=?", {L"ВР-80-75-4"}}), 1);
    dlg.CopyCatalogData(fan, nullptr);
    fan.Close();
  }
  dlg.CloseElemDatabase();
  ElemSupply& input = dlg.m_aInputs[0];
  for (auto f : {ElemSupply::kL1, ElemSupply::kL2, ElemSupply::kL3}) input.Set(f, true);
  for (auto f : {ElemSupply::kPolePEN, ElemSupply::kPolePE}) input.Set(f, false);
  dlg.m_nPowerUnit = 0;
  dlg.CosFi = 0.84;
  const struct {
    double p;  // kW
    int found;
  } cases[] = {{4.0, 1}, {4.2, 1}, {4.3, 0}, {4000.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    dlg.Snom = c.p / dlg.CosFi;
    EXPECT_EQ(dlg.RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false), c.found);
    EXPECT_FALSE(dlg.m_db.IsOpen());
  }
  input.Set(ElemSupply::kPolePE, true);
  dlg.Snom = 4.0 / dlg.CosFi;
  EXPECT_EQ(dlg.RefreshCatalogData(NcDbObjectId(), NcDbObjectId(), false), 0);
}

// A luminaire placed as an object without layout points asks for one point and makes one luminaire object
// there at the installation height; another class placed as an object falls back to a block; no point, no
// luminaire.
TEST_F(ReceiverDialog, ALuminaireObjectWithoutLayoutTakesOnePoint) {
  CInsertReceiverDialog dlg;
  dlg.ClassName = L"Светильник";
  dlg.m_nPrimitiveType = 2;
  dlg.m_dInstallHeight = 2.5;
  m_user.Expect(L"4,6\n");
  NcDbObjectIdArray ids;
  EXPECT_EQ(dlg.PlaceReceivers(ids), 1);
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(ids.size(), 1u);
  NcDbObjectPointer<N_Light> lum(ids.front(), NcDb::kForRead);
  ASSERT_EQ(lum.openStatus(), Nc::eOk);
  LumImageData data;
  ASSERT_TRUE(ReadLumImageObject(ids.front(), data));
  EXPECT_DOUBLE_EQ(data.insertPoint.x, 4.0);
  EXPECT_DOUBLE_EQ(data.insertPoint.y, 6.0);
  EXPECT_DOUBLE_EQ(data.insertPoint.z, 2.5 * (IsMillimetreDrawing() ? 1000.0 : 1.0));

  m_user.Expect(L":esc\n");
  NcDbObjectIdArray none;
  EXPECT_EQ(dlg.PlaceReceivers(none), 0);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(none.empty());

  dlg.ClassName = L"Двигатель асинхронный";
  dlg.PlaceReceivers(none);
  EXPECT_EQ(dlg.m_nPrimitiveType, 0);
}

// "Сохранить как по умолчанию" writes the drawing's receiver defaults and places nothing; in template mode,
// with no element picked, the next insert starts from them, its designation being the command's (empty).
TEST_F(ReceiverDialog, SavedDefaultsStartTheNextInsertInTemplateMode) {
  m_user.Expect(L":dialog 20000\nchoose 37529 \"Электродвигатели\"\nset 1022 \"M5\"\nset 1693 \"92.5\"\nclick 65001\n:end\n");
  NcDbObjectIdArray none;
  EXPECT_FALSE(InsertReceiverElems(none, CString(), 1));
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(none.empty());

  ModIntInRootDic(kReceiverInformation, 60, 1);
  m_user.Expect(L":esc\n:dialog 20000\nexpect 1693 \"92.5\"\nexpect 1022 \"\"\nclick 2\n:end\n");
  EXPECT_FALSE(InsertReceiverElems(none, CString(), 1));
  ASSERT_TRUE(m_user.Verify());
}

}  // namespace
