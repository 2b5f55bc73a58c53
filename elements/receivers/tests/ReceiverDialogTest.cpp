// The receiver dialog on its window: the four powers kept consistent while the user types, the power unit,
// the refusals of confirmation that keep it open, and the commands that run it.
#include <gtest/gtest.h>

#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class ReceiverDialog : public RoomTest {};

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
// typed; the accepted one stores S in kVA, an empty Kи as 1.
TEST_F(ReceiverDialog, EachRefusalKeepsTheDialogOpen) {
  CInsertReceiverDialog dlg;
  dlg.m_sKind = L"Электроприемники";
  dlg.m_sDatabase = L"Receivers.mdb";
  dlg.ClassName = L"КИ.ЭЛЕКТРОПРИЕМНИК";
  dlg.m_sLoadKind = L"Активный";
  m_user.Expect(
      L":dialog 20000\nexpect 1691 \"Активный\"\nexpect 1025 \"любого типа\"\nset 1022 \"M1\"\n"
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

}  // namespace
