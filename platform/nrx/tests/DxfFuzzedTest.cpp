#include <gtest/gtest.h>

#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Drawings found by fuzzing the reader: each is refused with what is wrong and where, or comes back the same
// after its first save (the module's classes are not registered here: their objects are kept as read).
TEST(DxfFuzzed, EveryInputIsRefusedWithItsMessageOrComesBackTheSame) {
  nrxtest::expectFuzzedDrawingsComeBack(nrxtest::refusedFuzzedDrawings());
}

}  // namespace
