/*
 * Pins down the contract of the short-circuit records: the values a new record starts with, how a
 * nested list is released, and how text is stored in a fixed-size field. Records are linked by
 * hand through their next and head pointers, and each test hands what it allocated back to the
 * matching Free function.
 */
#include <gtest/gtest.h>

#include <string>

#include "calculations/shortcircuit/ShortRecords.h"

namespace {

// The array is taken by reference, so its length is deduced and no element is missed. Exact
// comparison suits presets that are stored, not computed; two-dimensional fields are passed row by
// row.
template <std::size_t N>
bool All(const double (&values)[N], double v) {
  for (double x : values)
    if (x != v) return false;
  return true;
}

TEST(ShortRecords, Presets) {
  ShortElemRec* elem = NewShortElemRec();
  EXPECT_EQ(elem->next, nullptr);
  EXPECT_EQ(elem->Elem[0], 0);
  EXPECT_EQ(elem->Chains, nullptr);
  EXPECT_STREQ(elem->Designation, L"");
  EXPECT_STREQ(elem->Type, L"");

  ShortSourceChainRec* chain = NewShortSourceChain();
  EXPECT_EQ(chain->Emf, 7777777778.0);
  EXPECT_STREQ(chain->Status, L"");
  for (const auto& t : chain->Z1) EXPECT_TRUE(All(t, 1e-10));
  for (const auto& t : chain->ZLoop) EXPECT_TRUE(All(t, 1e-10));
  for (const auto& t : chain->ZReturn) EXPECT_TRUE(All(t, 1e-10));
  EXPECT_TRUE(All(chain->RHeatPhase, 1e-10));
  EXPECT_TRUE(All(chain->RHeatSingle, 1e-10));
  EXPECT_TRUE(All(chain->RHeatLoop, 1e-10));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(chain->RHeatReturn[i], 1e-10) << i;
  for (const ShortCurrents& block : chain->Currents) {
    EXPECT_TRUE(All(block.I, 0.0));
    EXPECT_TRUE(All(block.K, 1.0));
  }
  EXPECT_EQ(chain->PhaseLinks, nullptr);
  EXPECT_EQ(chain->NeutralLinks, nullptr);
  EXPECT_EQ(chain->ProtectiveLinks, nullptr);

  ShortChainLinkRec* link = NewShortChainLink();
  EXPECT_TRUE(All(link->X, 1e-10));
  EXPECT_TRUE(All(link->R, 1e-10));
  for (const auto& block : link->RHeat) EXPECT_TRUE(All(block, 1e-10));
  for (const auto& block : link->I) EXPECT_TRUE(All(block, 0.0));
  for (const auto& block : link->EndTemperature) EXPECT_TRUE(All(block, 0.0));
  EXPECT_STREQ(link->Class, L"");

  // The three records were never attached to one another, so each needs its own release.
  FreeShortChainLinks(link);
  FreeShortSourceChains(chain);
  FreeShortChainList(elem);
}

// A whole tree goes with its head; a null head, or a list freed before, is left as it is.
TEST(ShortRecords, ReleasingAListClearsItsHeadOnce) {
  // Builds 2 elements with 2 chains each, every chain holding 3 lists of 2 links: 2 + 4 + 24 = 30
  // records, all reachable from list alone.
  ShortElemRec* list = nullptr;
  for (int e = 0; e < 2; ++e) {
    ShortElemRec* elem = NewShortElemRec();
    elem->next = list;
    list = elem;
    for (int c = 0; c < 2; ++c) {
      ShortSourceChainRec* chain = NewShortSourceChain();
      chain->next = elem->Chains;
      elem->Chains = chain;
      // Taking the addresses of the heads lets one loop body write into three different fields of
      // the chain.
      for (ShortChainLinkRec** head : {&chain->PhaseLinks, &chain->NeutralLinks, &chain->ProtectiveLinks}) {
        ShortChainLinkRec* link = NewShortChainLink();
        link->next = NewShortChainLink();
        *head = link;
      }
    }
  }
  FreeShortChainList(list);
  EXPECT_EQ(list, nullptr);
  FreeShortChainList(list);
  ShortSourceChainRec* chains = nullptr;
  FreeShortSourceChains(chains);
  ShortChainLinkRec* links = nullptr;
  FreeShortChainLinks(links);
  EXPECT_EQ(chains, nullptr);
  EXPECT_EQ(links, nullptr);
}

TEST(ShortRecords, LongTextsAreCutToTheRecordSize) {
  ShortElemRec* elem = NewShortElemRec();
  const std::wstring longText(150, L'Щ');
  // Of 150 characters 99 remain, followed by the terminating zero; the limit counts wide
  // characters, not bytes.
  SetRecText(elem->Designation, longText.c_str());
  EXPECT_EQ(std::wstring(elem->Designation), longText.substr(0, 99));
  EXPECT_EQ(elem->Kind[0], L'\0');  // the next field is untouched
  SetRecText(elem->Kind, L"Соединение");
  EXPECT_STREQ(elem->Kind, L"Соединение");
  // A null source empties the field instead of leaving the earlier text in it.
  SetRecText(elem->Kind, nullptr);
  EXPECT_STREQ(elem->Kind, L"");
  FreeShortChainList(elem);
}

}  // namespace
