#include <gtest/gtest.h>
#include "platform/nrx/NcDbDatabase.h"
TEST(Smoke, Builds) { NcDbDatabase db; EXPECT_TRUE(db.modelSpaceId().isValid()); }
