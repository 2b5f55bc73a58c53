// The luminaire parameters dialog: its values shown with two decimals, the maintenance factor and the axis
// angles read leniently (a text that is no number gives 0), the two other fields refused by the framework,
// and the explanation of its check box.
#include <gtest/gtest.h>

#include "elements/receivers/LuminarePropertySetDialog.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

using LuminarePropertySet = RoomTest;

// The values come back as typed; a text that is no number, in any field, is refused and keeps the dialog.
TEST_F(LuminarePropertySet, ValuesRoundTripAndTextsThatAreNoNumberAreRefused) {
  CLuminarePropertySetDialog dlg;
  dlg.m_dMaintenance = 1.256;
  dlg.m_dTilt = 60.0;
  dlg.m_dAzimuth = 12.5;
  dlg.m_dLongAzimuth = 5.0;
  dlg.m_dExtensionHeight = 0.8;
  m_user.Expect(L":dialog 3008\nexpect 1221 \"1.26\"\nexpect 1242 \"60\"\nexpect 1241 \"12.5\"\n"
                L"click 1292\n:answer ok \"При включённой кнопке наклон оптической оси выполняется в продольной "
                L"плоскости, при выключенной - перпендикулярно продольной плоскости\"\n"
                L"set 1242 \"наклон\"\nset 1241 \"-30.25\"\nset 644 \"угол\"\nclick 1\n:answer ok \"Введите число.\"\n"
                L"set 1242 \"0,5\"\nclick 1\n:answer ok \"Введите число.\"\nset 1242 \"45\"\nclick 1\n:answer ok \"Введите число.\"\n"
                L"set 644 \"95\"\ncheck 1291\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(dlg.m_dMaintenance, 1.26);
  EXPECT_DOUBLE_EQ(dlg.m_dTilt, 45.0);
  EXPECT_DOUBLE_EQ(dlg.m_dAzimuth, -30.25);
  EXPECT_DOUBLE_EQ(dlg.m_dLongAzimuth, 95.0);
  EXPECT_DOUBLE_EQ(dlg.m_dExtensionHeight, 0.8);
  EXPECT_EQ(dlg.m_bLongRotation, 1);
}

// An image size of zero takes the drawing's defaults: 500, 500, 200 mm, or 0.5, 0.5, 0.2 in metres.
TEST_F(LuminarePropertySet, ZeroImageSizeTakesTheDrawingDefaults) {
  N_Light light;
  double l = 0, w = 0, h = 0;
  light.SetImageSize(0, 300, 0);
  light.GetImageSize(l, w, h);
  EXPECT_EQ(std::vector<double>({l, w, h}), std::vector<double>({500, 300, 200}));
  Db()->setInsunits(NcDb::kUnitsMeters);
  light.SetImageSize(0, 0, 0.1);
  light.GetImageSize(l, w, h);
  EXPECT_EQ(std::vector<double>({l, w, h}), std::vector<double>({0.5, 0.5, 0.1}));
}

}  // namespace
