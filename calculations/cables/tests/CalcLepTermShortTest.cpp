#include <gtest/gtest.h>

#include <vector>

#include "calculations/cables/CalcLepTermShortDialog.h"
#include "calculations/loads/CableCheckServices.h"
#include "calculations/loads/CheckCommand.h"
#include "drawingdata/RecordValues.h"
#include "shell/KolvardApp.h"
#include "calculations/loads/ElemProtectDevices.h"
#include "calculations/loads/tests/CableCheckFixture.h"
#include "calculations/loads/tests/LoadsDialogResources.h"
#include "calculations/loads/tests/LoadsFixture.h"
#include "elements/commut/CommutTripTimeHook.h"
#include "scheme/PolusBind.h"

namespace {

// ---- The walk to the protective devices ---------------------------------------------------------------------

class ProtectDevices : public LoadsFixture {
 protected:
  Elem device(const wchar_t* name, bool protecting) {
    Elem e = addElem(name);
    SetKind(e, L"Аппарат защиты и управления");
    const wchar_t* release = protecting ? L"Да" : L"Нет";
    rec(e, L"KVE_COMMUTREC_LTD", {{1, release}});
    rec(e, L"KVE_COMMUTREC_STD", {{1, L"Нет"}});
    rec(e, L"KVE_COMMUTREC_INST", {{1, L"Нет"}, {3, L"Нет"}});
    return e;
  }
  static void SetKind(const Elem& e, const wchar_t* kind) {
    NcDbObjectId rec;
    ASSERT_TRUE(GetExtDicRecId(e.id, L"KVE_WHAT", rec));
    resbuf* chain = ncutBuildList(2, kind, 3, L"Промежуточный элемент", 0);
    NcDbObjectPointer<NcDbXrecord> x(rec, NcDb::kForWrite);
    x->setFromRbChain(*chain);
    ncutRelRb(chain);
  }
  // b is fed from a on the phase poles.
  static void link(const Elem& a, const Elem& b) {
    for (wchar_t p : {L'A', L'B', L'C'}) {
      WritePolusBind(a.name, 2, 1, b.name, 1, 1, L"KVE_NDER", p);
      ModStringInExtDic(b.id, GetBindRecName(L"KVE_NDER", p, 1, 1, 2, 1, a.name).GetString(), 1, L"KVE_PREV");
    }
  }
  static bool Is(const ads_name found, const Elem& e) { return found[0] == e.name[0] && found[1] == e.name[1]; }
};

// Source → QF1 → QF2 (every release "Нет") → QF3 → W: QF3 is the main device, QF1 the reserve one; a device
// asked for itself is its own main device.
TEST_F(ProtectDevices, FirstProtectingDeviceIsTheMainOneTheSecondTheReserve) {
  Elem source = addElem(L"ИП", L"Источник питания");
  Elem qf1 = device(L"QF1", true), qf2 = device(L"QF2", false), qf3 = device(L"QF3", true);
  Elem w = addElem(L"W");
  link(source, qf1);
  link(qf1, qf2);
  link(qf2, qf3);
  link(qf3, w);
  ads_name main, reserve;
  EXPECT_EQ(GetElemProtectDevices(w.name, main, reserve), 1);
  EXPECT_TRUE(Is(main, qf3));
  EXPECT_TRUE(Is(reserve, qf1));
  EXPECT_EQ(GetElemProtectDevices(qf3.name, main, reserve), 1);
  EXPECT_TRUE(Is(main, qf3));
  EXPECT_TRUE(Is(reserve, qf1));
  // Up from QF2 only QF1 protects: no reserve device before the source.
  EXPECT_EQ(GetElemProtectDevices(qf2.name, main, reserve), 1);
  EXPECT_TRUE(Is(main, qf1));
  EXPECT_EQ(reserve[0] | reserve[1], 0);
}

// The times of the devices at the short-circuit current, with the number of faulted phases of its fault;
// a hand-set time stands for both.
TEST_F(ProtectDevices, ProtectionTimesFromTheDevicesOrTheHandSetTime) {
  Elem source = addElem(L"ИП", L"Источник питания");
  Elem qf1 = device(L"QF1", true), qf3 = device(L"QF3", true);
  Elem w = addElem(L"W");
  link(source, qf1);
  link(qf1, qf3);
  link(qf3, w);
  static int s_phases = 0;
  static double s_current = 0;
  g_pfnGetCommutTripTime = [](const ads_name dev, int n, const CString&, const CString&, double current, BOOL,
                              double& time, CString&) {
    CString name;
    GetElemString(dev, L"KVE_DRAW", 2, name);
    s_phases = n;
    s_current = current;
    time = name == L"QF3" ? 0.04 : 0.2;
    return 1;
  };
  CheckProtection p[2];
  GetCheckProtections(w.name, 3000.0, 2, p);
  g_pfnGetCommutTripTime = nullptr;
  EXPECT_EQ(s_phases, 2);
  EXPECT_EQ(s_current, 3000.0);
  EXPECT_EQ(p[0].device, L"QF3");
  EXPECT_EQ(p[0].timeText, L"0.04");
  EXPECT_EQ(p[1].device, L"QF1");
  EXPECT_EQ(p[1].time, 0.2);
  rec(w, L"KVE_CONDITION", {{140, 0.5}});
  GetCheckProtections(w.name, 3000.0, 2, p);
  for (const CheckProtection& x : p) {
    EXPECT_EQ(x.device, L"задано вручную");
    EXPECT_EQ(x.time, 0.5);
  }
}

// ---- The check dialog ---------------------------------------------------------------------------------------

class LepTermShort : public CableCheckTest {
 protected:
  void SetUp() override {
    CableCheckTest::SetUp();
    CableCheckServices s;
    s.GetInputShortCurrent = [](const ads_name e, short& phases) {
      phases = 3;
      double v = 0;
      GetRealFromExtDic(e, L"KVE_CALC_SHORT_CHAR1", 39, v);
      return v;
    };
    SetCableCheckServices(s);
  }
  void TearDown() override {
    g_pfnGetCommutTripTime = nullptr;
    CableCheckTest::TearDown();
  }
  // Checks the cables and prints the rows given.
  void Print(std::initializer_list<const wchar_t*> handles, const wchar_t* rows) {
    CCalcLepTermShortDialog dlg;
    dlg.m_pElemList = Chain(handles);
    m_user.Expect((std::wstring(L":dialog 224\nrows 2021 ") + rows + L"\nclick 1654\n:end").c_str());
    EXPECT_EQ(dlg.DoModal(), kCheckPrinted);
    ncutRelRb(dlg.m_pElemList);
  }

  LoadsDialogResources resources;
};

// W1: copper 2.5 mm² from 20 °C, 300 A for the hand-set 0.5 s: (20 + 234.5)·exp(300²·0.5 / (225.67²·2.5²))
// − 234.5 = 58.65 °C, below the 160 °C of PVC; 0.287 kA / √0.5 = 0.41 kA above 0.3 kA.
TEST_F(LepTermShort, HandSetTimeServesBothDevicesAndTheTemperatureFollowsTheAdiabaticFormula) {
  Print({L"7E", L"B3"}, L"0");
  ASSERT_EQ(s_printed.size(), 1u);
  EXPECT_EQ(s_document, L"Отчёт по выбору Соединений по КЗ");
  const std::vector<CString> expected = {L"W1", s_printed[0][1], L"160", L"0.29", L"ГОСТ Р 50571.4.43-2012",
                                         L"проектируемая,выбор расчётом", L"0.3", L"20", L"задано вручную", L"0.5",
                                         L"задано вручную", L"0.5", L"0.41", L"0.41", L"58.65", L"58.65",
                                         L"выполнено", L"выполнено"};
  EXPECT_EQ(s_printed[0], expected);
}

// Without a hand-set time the devices upstream give the times; with none there the verdict fails.
TEST_F(LepTermShort, NoDeviceNoTimeNoPass) {
  ads_name w;
  Cable(L"B3", w);
  ModRealInExtDic(w, L"KVE_CONDITION", 140, 7777777778.0);
  Print({L"B3"}, L"0");
  ASSERT_EQ(s_printed.size(), 1u);
  const auto& r = s_printed[0];
  EXPECT_EQ(r[8], L"нет");
  EXPECT_EQ(r[9], L"не опред.");
  EXPECT_EQ(r[12], L"");
  EXPECT_EQ(r[14], L"20");  // t = 0 leaves the start temperature
  EXPECT_EQ(r[16], L"не выполнено");
  EXPECT_EQ(r[17], L"не выполнено");
}

// The connection's own one-second current replaces the table's, and the permissible temperature stays the
// table's: 1.0 kA / √0.5 = 1.41 kA passes.
TEST_F(LepTermShort, OwnOneSecondCurrentKeepsThePermissibleTemperature) {
  ads_name w;
  Cable(L"7E", w);
  ModRealInExtDic(w, L"KVE_ELECTRICAL_CHAR", 145, 1.0);
  Print({L"7E"}, L"0");
  ASSERT_EQ(s_printed.size(), 1u);
  EXPECT_EQ(s_printed[0][2], L"160");
  EXPECT_EQ(s_printed[0][3], L"1");
  EXPECT_EQ(s_printed[0][12], L"1.41");
  EXPECT_EQ(s_printed[0][16], L"выполнено");
}

TEST_F(LepTermShort, PrintWithoutSelectedRowsKeepsTheDialogOpen) {
  ads_name w;
  Cable(L"7E", w);
  resbuf* list = ncutBuildList(RTENAME, w, 0);
  CCalcLepTermShortDialog dlg;
  dlg.m_pElemList = list;
  m_user.Expect(L":dialog 224\nclick 1654\n:answer ok \"Не выбраны Соединения\"\nclick 1653\n"
                L":answer ok \"Не выбраны элементы для редактирования\"\nclick 1\n:end");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(s_printed.empty());
  ncutRelRb(list);
}

// The command lists the power connections of the selection: metal rolled products and control and data
// cables stay out.
TEST_F(LepTermShort, CommandLeavesOutMetalProductsAndControlAndDataCables) {
  ads_name w2, w3;
  Cable(L"B3", w2);
  Cable(L"D2", w3);
  ModStringInExtDic(w2, L"KVE_WHAT", 4, L"Металлопрокат");
  ModStringInExtDic(w3, L"KVE_WHAT", 6, L"Кабель контрольный");
  const HINSTANCE module = g_hModuleInstance;
  g_hModuleInstance = resources.module;
  m_user.Expect(L":answer ok \"Задайте набор соединений\"\n:select all\n:dialog 224\nrows 2021 0 1\nclick 1654\n:end");
  CalcLepTermShort();
  g_hModuleInstance = module;
  ASSERT_EQ(s_printed.size(), 2u);
  EXPECT_EQ(s_printed[0][0], L"W1");
  EXPECT_EQ(s_printed[1][0], L"W4");
}

}  // namespace
