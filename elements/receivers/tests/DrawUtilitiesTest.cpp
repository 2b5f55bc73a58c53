// The plan utilities: rd sums plan lengths ignoring z until Esc (an empty answer asks again) and prints two
// decimals; SetDrawScale scales the selection by the wanted length over the shown one about the base point,
// and changes nothing when the segment has no length or the user cancels.
#include <gtest/gtest.h>

#include "elements/receivers/DrawUtilities.h"
#include "elements/receivers/tests/RoomPlanFixture.h"

namespace {

class DrawUtilities : public RoomPlanTest {
 protected:
  double EndX(NcDbObjectId line) { return NcDbObjectPointer<NcDbLine>(line, NcDb::kForRead)->endPoint().x; }
  const std::wstring m_intro =
      L":answer ok \"Для масштабирования группы примиивов чертежа укажите фрагмент одного из них в виде отрезка, "
      L"\\nдлина которого в установленных единицах чертежа должна соответствовать требуемой\"\n";
};

TEST_F(DrawUtilities, RdSumsPlanLengthsUntilEsc) {
  m_user.Expect(L"0,0,0\n3,4,10\n:enter\n3,10\n:esc");
  rd();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_NE(m_session->printed.find(L"ДЛИНА-->11.00"), std::wstring::npos) << KvToUtf8(m_session->printed.c_str());
  m_session->printed.clear();
  m_user.Expect(L":esc");
  rd();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(m_session->printed.find(L"ДЛИНА"), std::wstring::npos);
}

TEST_F(DrawUtilities, SetDrawScaleScalesBySegmentLength) {
  const NcDbObjectId line = AddLine();
  m_user.Expect(m_intro + L"0,0\n4,0\n"
                L":answer ok \"В командной строке задайте требуемую длину отрезка в установленных единицах чертежа\"\n"
                L"10\n:answer ok \"Значение масштаба группы примиивов 2.5. Нажмите ОК для продолжения или CANCEL для "
                L"выхода из режима\"\n:answer ok\n:select " + HandleOf(line) + L"\n0,0");
  SetDrawScale();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(EndX(line), 25.0);
}

TEST_F(DrawUtilities, SetDrawScaleChangesNothingWithoutALengthOrOnCancel) {
  const NcDbObjectId line = AddLine();
  m_user.Expect(m_intro + L"5,5\n5,5,3\n:answer ok \"Ошибки при задании фрагмента: длина отрезка равна нулю\"");
  SetDrawScale();
  ASSERT_TRUE(m_user.Verify());
  m_user.Expect(m_intro + L"0,0\n4,0\n:answer ok\n10\n:answer cancel");
  SetDrawScale();
  ASSERT_TRUE(m_user.Verify());
  m_user.Expect(m_intro + L"0,0\n4,0\n:answer ok\n10\n:answer ok\n:answer ok\n:select " + HandleOf(line) + L"\n:esc");
  SetDrawScale();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(EndX(line), 10.0);
}

}  // namespace
