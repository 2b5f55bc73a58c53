#include <gtest/gtest.h>

#include <cmath>

#include "drawingdata/UnsetValue.h"

namespace {

// One boundary: 7777777777 itself is set, the next value above it and the written unset value are not.
TEST(UnsetValue, OneBoundarySeparatesSetFromUnset) {
  const struct {
    double value;
    bool set;
  } cases[] = {{0.0, true},
               {-kUnsetValue, true},
               {7777777776.5, true},
               {kUnsetBoundary, true},
               {std::nextafter(kUnsetBoundary, 1e300), false},
               {kUnsetValue, false},
               {1e300, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsSet(c.value), c.set) << c.value;
    EXPECT_EQ(IsUnset(c.value), !c.set) << c.value;
  }
}

}  // namespace
