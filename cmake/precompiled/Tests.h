// What the test programs parse before their own code, precompiled once for all of them.
#include "cmake/precompiled/Std.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
