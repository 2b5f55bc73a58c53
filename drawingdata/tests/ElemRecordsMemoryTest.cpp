// The element record defaults when memory runs out while the value list is built. The program's
// allocator is replaced so that a test can make the next allocation fail once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/user/GTestUser.h"

namespace {
bool g_failNextAllocation = false;
}  // namespace

void* operator new(std::size_t size) {
  if (g_failNextAllocation) {
    g_failNextAllocation = false;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers (a stable sort's) come from the nothrow form and go back through the delete
// below: it is replaced with the others, so that each block is freed by the allocator that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_failNextAllocation) {
    g_failNextAllocation = false;
    return nullptr;
  }
  return std::malloc(size ? size : 1);
}
// The compiler cannot see that new and delete are replaced as a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class ElemRecordsMemory : public RecordFixture {
 protected:
  GTestUser user;
  KvScopedUser scope{user};

  // The record's making, run out of memory at its first allocation: refused with the message, nothing stored.
  void ExpectRefusedOutOfMemory(NcDbObjectId elem) {
    user.Expect(L":answer ok \"Ошибки при построении списка записи KVE_CONDITION\"");
    g_failNextAllocation = true;
    EXPECT_FALSE(CreateDefaultElemRec(elem, L"KVE_CONDITION"));
    g_failNextAllocation = false;
    EXPECT_TRUE(user.Verify());
    EXPECT_FALSE(HasExtDicRec(elem, L"KVE_CONDITION"));
  }
};

// A record stored without values could never be written, so nothing is stored and the call fails.
TEST_F(ElemRecordsMemory, AListThatCannotBeBuiltStoresNoRecord) {
  NcDbObjectId elem = addEntity();
  ExpectRefusedOutOfMemory(elem);
  // Once memory is back the record can be made.
  EXPECT_TRUE(CreateDefaultElemRec(elem, L"KVE_CONDITION"));
}

// With the layout known from another element's record the allocation that fails is the element's own (its
// extension dictionary made), which must not leave the element open: the record is made once memory is back.
TEST_F(ElemRecordsMemory, AMakingOutOfMemoryLeavesTheElementClosed) {
  ASSERT_TRUE(CreateDefaultElemRec(addEntity(), L"KVE_CONDITION"));
  NcDbObjectId elem = addEntity();
  ExpectRefusedOutOfMemory(elem);
  EXPECT_TRUE(CreateDefaultElemRec(elem, L"KVE_CONDITION"));
}

}  // namespace
