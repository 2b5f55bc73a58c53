// The receiver-group pairs read from record chains: blocks by their 300 value, values of the wrong type, a
// record cut short, names longer than the node holds; and the round trip through the working drawing.
#include <string>

#include <gtest/gtest.h>

#include "calculations/loads/ReceiverGroupPairs.h"
#include "calculations/loads/tests/LoadsFixture.h"

namespace {

struct Chain {
  resbuf* rb;
  ~Chain() { ncutRelRb(rb); }
};

std::wstring Describe(const ReceiverGroupPair* head) {
  std::wstring out;
  for (const ReceiverGroupPair* p = head; p; p = p->next) {
    out += std::wstring(p->szGroup1) + L"|" + p->szGroup2;
    for (double k : p->dK) out += L"|" + std::to_wstring(k);
    out += L"|" + std::to_wstring(p->nPriority) + L";";
  }
  return out;
}

std::wstring Read(const resbuf* chain) {
  ReceiverGroupPair* head = ReadReceiverGroupPairs(chain);
  std::wstring out = Describe(head);
  FreeReceiverGroupPairs(head);
  EXPECT_EQ(head, nullptr);
  return out;
}

TEST(ReceiverGroupPairs, BlocksAreReadInRecordOrder) {
  Chain two{ncutBuildList(300, L"Вентиляция", 301, L"Освещение", 40, 0.5, 41, 0.6, 42, 0.7, 43, 0.8, 60, 2,  //
                          300, L"Лифты", 301, L"Вентиляция", 40, 1.0, 41, 1.0, 42, 1.0, 43, 1.0, 60, 0, 0)};
  EXPECT_EQ(Read(two.rb), L"Вентиляция|Освещение|0.500000|0.600000|0.700000|0.800000|2;"
                          L"Лифты|Вентиляция|1.000000|1.000000|1.000000|1.000000|0;");

  // A 300 value with an empty text starts no block: the six values after it are passed over one by one, and
  // the block after them is read.
  Chain skipped{ncutBuildList(300, L"", 301, L"А", 40, 0.5, 41, 0.5, 42, 0.5, 43, 0.5, 60, 2,  //
                              300, L"Б", 301, L"В", 40, 0.9, 41, 0.9, 42, 0.9, 43, 0.9, 60, 1, 0)};
  EXPECT_EQ(Read(skipped.rb), L"Б|В|0.900000|0.900000|0.900000|0.900000|1;");

  EXPECT_EQ(Read(nullptr), L"");
}

// Faults of a damaged record: the reader stops at the chain's end and never reads a value as another type.
TEST(ReceiverGroupPairs, ADamagedRecordIsReadSafely) {
  Chain cut{ncutBuildList(300, L"А", 301, L"Б", 40, 0.5, 41, 0.5, 42, 0.5, 43, 0.5, 60, 2,  //
                          300, L"В", 301, L"Г", 40, 0.5, 0)};
  EXPECT_EQ(Read(cut.rb), L"А|Б|0.500000|0.500000|0.500000|0.500000|2;");

  // Texts where numbers belong and numbers where texts belong keep the presets.
  Chain mixed{ncutBuildList(300, L"А", 40, 0.3, 301, L"x", 41, 0.5, 42, 0.5, 43, 0.5, 301, L"y", 0)};
  EXPECT_EQ(Read(mixed.rb), L"А||1.000000|0.500000|0.500000|0.500000|1;");

  const std::wstring longName(300, L'Ж');
  Chain longNames{ncutBuildList(300, longName.c_str(), 301, longName.c_str(), 40, 1.0, 41, 1.0, 42, 1.0, 43, 1.0,
                                60, 1, 0)};
  ReceiverGroupPair* head = ReadReceiverGroupPairs(longNames.rb);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(std::wstring(head->szGroup1), std::wstring(kGroupNameSize - 1, L'Ж'));
  EXPECT_EQ(std::wstring(head->szGroup2), std::wstring(kGroupNameSize - 1, L'Ж'));
  FreeReceiverGroupPairs(head);
}

using ReceiverGroupPairsRecord = LoadsFixture;

TEST_F(ReceiverGroupPairsRecord, WrittenPairsReadBackAndAnEmptyListEmptiesTheRecord) {
  EXPECT_EQ(GetReceiverGroupPairs(), nullptr);  // no record
  Chain chain{ncutBuildList(300, L"Вентиляция", 301, L"Освещение", 40, 1.0, 41, 1.0, 42, 1.0, 43, 0.25, 60, 2, 0)};
  ASSERT_TRUE(WriteReceiverGroupPairs(chain.rb));
  ReceiverGroupPair* pairs = GetReceiverGroupPairs();
  EXPECT_EQ(Describe(pairs), L"Вентиляция|Освещение|1.000000|1.000000|1.000000|0.250000|2;");
  FreeReceiverGroupPairs(pairs);

  ASSERT_TRUE(WriteReceiverGroupPairs(nullptr));
  EXPECT_EQ(GetReceiverGroupPairs(), nullptr);
  EXPECT_TRUE(HasDicEntry(db.namedObjectsDictionaryId(), kReceiverGroupsRecord));
}

}  // namespace
