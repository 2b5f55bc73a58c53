#include <gtest/gtest.h>

#include <cmath>

#include "drawingdata/UnsetValue.h"

namespace {

// One boundary: below 7777777777 is set; 7777777777 itself, the written unset value and above are not.
TEST(UnsetValue, OneBoundarySeparatesSetFromUnset) {
  const struct {
    double value;
    bool set;
  } cases[] = {{0.0, true},
               {-kUnsetValue, true},
               {7777777776.5, true},
               {std::nextafter(kUnsetBoundary, 0.0), true},
               {kUnsetBoundary, false},
               {std::nextafter(kUnsetBoundary, 1e300), false},
               {kUnsetValue, false},
               {1e300, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsSet(c.value), c.set) << c.value;
    EXPECT_EQ(IsUnset(c.value), !c.set) << c.value;
  }
}

}  // namespace
