#include "platform/mfc/String.h"

#include <gtest/gtest.h>

TEST(CStringFormat, Smoke) {
  CString s;
  s.Format(L"%s=%d", CString(L"Ток"), 5);
  EXPECT_EQ(s, L"Ток=5");
}
