// The four powers of a receiver following the one typed, for each pair of given quantities, worked by hand on
// the 6-8-10 and 3-4-5 triangles; and the pairs that give nothing leave the values as they were.
#include <gtest/gtest.h>

#include "elements/receivers/ReceiverPowers.h"

namespace {

struct Case {
  const char* name;
  PowerField changed;
  int given[4];  // S, P, Q, cos φ
  ReceiverPowers in, out;
};

TEST(ReceiverPowers, TheOthersFollowTheTypedQuantity) {
  const Case cases[] = {
      {"S typed, S and P given", PowerField::S, {1, 1, 0, 0}, {10, 8, 0, 0}, {10, 8, 6, 0.8}},
      {"S typed, S and Q given", PowerField::S, {1, 0, 1, 0}, {10, 0, 6, 0}, {10, 8, 6, 0.8}},
      {"S typed, S and cos given", PowerField::S, {1, 0, 0, 1}, {10, 0, 0, 0.6}, {10, 6, 8, 0.6}},
      {"P typed, S and P given", PowerField::P, {1, 1, 0, 0}, {10, 6, 0, 0}, {10, 6, 8, 0.6}},
      {"P typed, P and Q given", PowerField::P, {0, 1, 1, 0}, {0, 3, 4, 0}, {5, 3, 4, 0.6}},
      {"P typed, P and cos given", PowerField::P, {0, 1, 0, 1}, {0, 8, 0, 0.8}, {10, 8, 6, 0.8}},
      {"Q typed, S and Q given", PowerField::Q, {1, 0, 1, 0}, {5, 0, 4, 0}, {5, 3, 4, 0.6}},
      {"Q typed, P and Q given", PowerField::Q, {0, 1, 1, 0}, {0, 6, 8, 0}, {10, 6, 8, 0.6}},
      {"Q typed, Q and cos given", PowerField::Q, {0, 0, 1, 1}, {0, 0, 6, 0.8}, {10, 8, 6, 0.8}},
      {"cos typed, S and cos given", PowerField::Cos, {1, 0, 0, 1}, {10, 0, 0, 0.8}, {10, 8, 6, 0.8}},
      {"cos typed, Q and cos given", PowerField::Cos, {0, 0, 1, 1}, {0, 0, 8, 0.6}, {10, 6, 8, 0.6}},
      {"cos typed, P and cos given", PowerField::Cos, {0, 1, 0, 1}, {0, 3, 0, 0.6}, {5, 3, 4, 0.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiverPowers v = c.in;
    ASSERT_TRUE(FollowPowers(c.changed, c.given, v));
    EXPECT_NEAR(v.s, c.out.s, 1e-9);
    EXPECT_NEAR(v.p, c.out.p, 1e-9);
    EXPECT_NEAR(v.q, c.out.q, 1e-9);
    EXPECT_NEAR(v.cos, c.out.cos, 1e-9);
  }
}

TEST(ReceiverPowers, PairsThatGiveNothingChangeNothing) {
  const Case cases[] = {
      {"zero S", PowerField::S, {1, 1, 0, 0}, {0, 8, 3, 0.5}, {}},
      {"P with zero cos", PowerField::P, {0, 1, 0, 1}, {7, 8, 3, 0}, {}},
      {"Q with unit cos", PowerField::Cos, {0, 0, 1, 1}, {7, 8, 3, 1}, {}},
      {"no P nor Q", PowerField::Q, {0, 1, 1, 0}, {7, 0, 0, 0.5}, {}},
      {"Q above S", PowerField::Q, {1, 0, 1, 0}, {5, 1, 6, 0.5}, {}},
      {"P above S", PowerField::S, {1, 1, 0, 0}, {5, 6, 1, 0.5}, {}},
      {"a single given quantity", PowerField::S, {1, 0, 0, 0}, {5, 6, 1, 0.5}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiverPowers v = c.in;
    EXPECT_FALSE(FollowPowers(c.changed, c.given, v));
    EXPECT_EQ(v.s, c.in.s);
    EXPECT_EQ(v.p, c.in.p);
    EXPECT_EQ(v.q, c.in.q);
    EXPECT_EQ(v.cos, c.in.cos);
  }
}

}  // namespace
