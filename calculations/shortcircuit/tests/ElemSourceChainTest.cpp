// The paths of a short circuit from the faulted element to its source: the links in order with the joint
// and contact links and their table resistances, a later pass over the same links, and the ends of a walk.
#include <gtest/gtest.h>

#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "calculations/shortcircuit/ShortFormulas.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"

namespace {

constexpr double kTiny = 1e-10;

class ElemSourceChain : public ShortChainFixture {};

TEST(ShortTables, JointAndContactResistances) {
  const struct {
    double value, joint, contact;
  } rows[] = {{16, 0.00017, 0.0013},     {25, 0.00017, 0.0013},    {35, 0.000128, 0.0013},  {50, 0.000112, 0.0013},
              {70, 0.000086, 0.0013},    {95, 0.000058, 0.001},    {100, 0.000054, 0.001},  {120, 0.000054, 0.00075},
              {150, 0.000048, 0.00075},  {185, 0.000042, 0.00065}, {240, 0.000042, 0.0006}, {300, 0.000024, 0.0006},
              {400, 0.000024, 0.0006},   {630, 0.000024, 0.00025}, {1000, 0.000024, 0.00025},
              {1600, 0.000024, 0.00012}};
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(GetBoltedJointR(r.value), r.joint) << r.value;
    EXPECT_DOUBLE_EQ(GetClosedContactR(r.value), r.contact) << r.value;
  }
}

TEST_F(ElemSourceChain, PathsListTheirLinksInOrderWithTableResistances) {
  buildChain();
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 0.5));
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathNeutral, chain, 0.5));
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathProtective, chain, 0.5));
  const std::vector<std::wstring> order{L"М1", L"W1", L"--", L"QF1", L"--", L"ИП1"};
  EXPECT_EQ(designations(chain->PhaseLinks), order);
  EXPECT_EQ(designations(chain->NeutralLinks), order);
  EXPECT_EQ(designations(chain->ProtectiveLinks), order);
  EXPECT_STREQ(at(chain->PhaseLinks, 2)->Type, L"Болтовые соединения кабелей");
  EXPECT_STREQ(at(chain->PhaseLinks, 4)->Type, L"Замкнутые контакты коммутаторов");

  // Phase path: the cable's main cores, the joints of 35 mm², the contacts of 100 A (over 70), the node's own impedance.
  const ShortChainLinkRec* cableLink = at(chain->PhaseLinks, 1);
  EXPECT_NEAR(cableLink->R[0], 0.05, 1e-12);
  EXPECT_NEAR(cableLink->X[0], 0.008, 1e-12);
  const ShortChainLinkRec* joint = at(chain->PhaseLinks, 2);
  EXPECT_DOUBLE_EQ(joint->R[0], 0.000128);
  EXPECT_DOUBLE_EQ(joint->X[0], kTiny);
  for (int b = 0; b < kLinkBlockCount; ++b) EXPECT_DOUBLE_EQ(joint->RHeat[b][3], 0.000128);
  const ShortChainLinkRec* contacts = at(chain->PhaseLinks, 4);
  EXPECT_DOUBLE_EQ(contacts->R[0], 0.001);
  for (int b = 0; b < kLinkBlockCount; ++b) {
    EXPECT_DOUBLE_EQ(contacts->RHeat[b][2], 0.001);
    EXPECT_DOUBLE_EQ(contacts->RHeat[b][3], kTiny);  // the contacts carry no phase-to-PE current place
  }
  const ShortChainLinkRec* node = at(chain->PhaseLinks, 5);
  EXPECT_NEAR(node->R[0], 0.01, 1e-15);
  EXPECT_NEAR(node->X[0], 0.02, 1e-15);
  // At its own input the faulted element counts nothing.
  EXPECT_DOUBLE_EQ(chain->PhaseLinks->RHeat[0][0], kTiny);

  // Neutral path: the breaker switches N, so its contacts are in; the node has no N impedance of its own.
  EXPECT_DOUBLE_EQ(at(chain->NeutralLinks, 4)->R[1], 0.001);
  EXPECT_DOUBLE_EQ(at(chain->NeutralLinks, 2)->R[1], 0.000128);
  EXPECT_NEAR(at(chain->NeutralLinks, 1)->R[1], 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(at(chain->NeutralLinks, 5)->R[1], kTiny);
  // Protective path: the contact link keeps its presets.
  const ShortChainLinkRec* peContacts = at(chain->ProtectiveLinks, 4);
  for (int p = 0; p < kLinkPlaceCount; ++p) EXPECT_DOUBLE_EQ(peContacts->R[p], kTiny) << p;
  EXPECT_DOUBLE_EQ(at(chain->ProtectiveLinks, 2)->R[2], 0.000128);
}

// A later pass visits the same links and heats the cable by the currents the driver left in them.
TEST_F(ElemSourceChain, SecondPassRewritesTheSameLinksHeated) {
  buildChain();
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 0.5));
  std::vector<const ShortChainLinkRec*> first;
  for (const ShortChainLinkRec* l = chain->PhaseLinks; l; l = l->next) first.push_back(l);
  ShortChainLinkRec* cableLink = chain->PhaseLinks->next;
  cableLink->I[2][kFaultThree] = 5000;
  cableLink->I[4][kFaultTwo] = 4000;
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 1.0));
  std::vector<const ShortChainLinkRec*> second;
  for (const ShortChainLinkRec* l = chain->PhaseLinks; l; l = l->next) second.push_back(l);
  EXPECT_EQ(first, second);
  const double t3 = CalcConductorShortTemp(L"Медь", 20, 35, 5000, 1.0);
  const double t2 = CalcConductorShortTemp(L"Медь", 20, 35, 4000, 1.0);
  ASSERT_GT(t3, 20);
  EXPECT_DOUBLE_EQ(cableLink->EndTemperature[2][kFaultThree], t3);
  EXPECT_NEAR(cableLink->RHeat[2][0], 0.05 * (1 + 0.004 * (t3 - 20)), 1e-12);
  EXPECT_NEAR(cableLink->RHeat[4][1], 0.05 * (1 + 0.004 * (t2 - 20)), 1e-12);
  EXPECT_NEAR(cableLink->RHeat[2][1], 0.05, 1e-12);  // no current, no heating
  EXPECT_DOUBLE_EQ(at(chain->PhaseLinks, 2)->R[0], 0.000128);

  // Two conductors per pole share the current; none at all is taken as one, never a division by zero.
  ModIntInExtDic(w.id, L"KVE_CONSTRUCTION", 66, 0);
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 1.0));
  EXPECT_DOUBLE_EQ(cableLink->EndTemperature[2][kFaultThree], t3);
  ModIntInExtDic(w.id, L"KVE_CONSTRUCTION", 66, 2);
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 1.0));
  EXPECT_DOUBLE_EQ(cableLink->EndTemperature[2][kFaultThree], CalcConductorShortTemp(L"Медь", 20, 35, 2500, 1.0));
}

// A heating pass through the calculation's memo takes the walk it kept: its links come out as a walk anew
// gives them for the same currents, heated by the new currents, the faulted element's input unheated.
TEST_F(ElemSourceChain, AKeptWalkHeatsItsLinksAsAWalkAnew) {
  buildChain();
  for (const ScElem* faulted : {&m, &w}) {
    CSourceChainMemo memo;
    memo.KeepWalks(true);
    ShortSourceChainRec* memoChain = NewShortSourceChain();
    ShortSourceChainRec* anew = NewShortSourceChain();
    for (int pass = 0; pass < 3; ++pass)
      for (int kind : {kPathPhase, kPathNeutral, kPathProtective}) {
        ASSERT_TRUE(GetElemSourceChain(faulted->name, kind, memoChain, 1.0, &memo));
        ASSERT_TRUE(GetElemSourceChain(faulted->name, kind, anew, 1.0));
        ShortChainLinkRec* kept = ChainLinks(memoChain, kind);
        ShortChainLinkRec* walked = ChainLinks(anew, kind);
        for (int i = 0; kept || walked; ++i, kept = kept->next, walked = walked->next) {
          ASSERT_TRUE(kept && walked) << pass << " " << kind << " " << i;
          EXPECT_TRUE(ads_name_equal(kept->Elem, walked->Elem));
          EXPECT_STREQ(kept->Designation, walked->Designation);
          EXPECT_STREQ(kept->Type, walked->Type);
          for (int p = 0; p < kLinkPlaceCount; ++p) {
            EXPECT_EQ(kept->R[p], walked->R[p]);
            EXPECT_EQ(kept->X[p], walked->X[p]);
            for (int b = 0; b < kLinkBlockCount; ++b) EXPECT_EQ(kept->RHeat[b][p], walked->RHeat[b][p]) << i << " " << b << " " << p;
          }
          for (int b = 0; b < kLinkBlockCount; ++b)
            for (int k = 0; k < kFaultKindCount; ++k) {
              EXPECT_EQ(kept->EndTemperature[b][k], walked->EndTemperature[b][k]);
              // The next pass's currents, other in every pass, link and place.
              kept->I[b][k] = walked->I[b][k] = 1500.0 * (pass + 1) + 400.0 * i + 150.0 * b + 60.0 * k;
            }
        }
      }
    // The lines were heated, not left at their first walk's resistances.
    const ShortChainLinkRec* cableLink = at(memoChain->PhaseLinks, faulted == &w ? 0 : 1);
    EXPECT_GT(cableLink->RHeat[2][0], cableLink->R[0]);
    FreeShortSourceChains(memoChain);
    FreeShortSourceChains(anew);
  }
}

TEST_F(ElemSourceChain, EndsOfTheWalk) {
  buildChain();
  // A source faulted ends after its own link.
  ASSERT_TRUE(GetElemSourceChain(s.name, kPathPhase, chain, 0.5));
  EXPECT_EQ(designations(chain->PhaseLinks), std::vector<std::wstring>{L"ИП1"});
  FreeShortChainLinks(chain->PhaseLinks);

  // A cable without a section has no joint link, a breaker without a rated current no contact link; on a
  // later pass over a list built with them the links left over are released.
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 0.5));
  ASSERT_EQ(designations(chain->PhaseLinks).size(), 6u);
  real(w, L"KVE_CONSTRUCTION", 55, 7777777777.0);
  real(qf, L"KVE_ELECTRICAL_CHAR", 44, 7777777777.0);
  ASSERT_TRUE(GetElemSourceChain(m.name, kPathPhase, chain, 0.5));
  EXPECT_EQ(designations(chain->PhaseLinks), (std::vector<std::wstring>{L"М1", L"W1", L"QF1", L"ИП1"}));
  FreeShortChainLinks(chain->PhaseLinks);

  // An open breaker ends the walk with a break link.
  cond(qf, 63, 1);
  EXPECT_FALSE(GetElemSourceChain(m.name, kPathPhase, chain, 0.5));
  ASSERT_EQ(designations(chain->PhaseLinks), (std::vector<std::wstring>{L"М1", L"W1", L"QF1", L""}));
  EXPECT_DOUBLE_EQ(at(chain->PhaseLinks, 3)->R[0], 7777777777.0);
  EXPECT_DOUBLE_EQ(at(chain->PhaseLinks, 3)->X[0], 7777777777.0);
  EXPECT_DOUBLE_EQ(at(chain->PhaseLinks, 3)->RHeat[2][0], 7777777777.0);
}

TEST_F(ElemSourceChain, BreakReleasesThePath) {
  s = source();
  w = cable();
  m = receiver();
  link(s, w);
  link(w, m, L"ABCN");  // no PE link to the receiver
  form(s);
  user.Expect(L":answer ok \"Возврат цепи Элемент-Источник: Обрыв для элемента М2\"");
  ScElem lone = receiver(L"М2");
  EXPECT_FALSE(GetElemSourceChain(lone.name, kPathPhase, chain, 0.5));
  EXPECT_EQ(chain->PhaseLinks, nullptr);
  // A protective path without a link is released without an alert.
  EXPECT_FALSE(GetElemSourceChain(m.name, kPathProtective, chain, 0.5));
  EXPECT_EQ(chain->ProtectiveLinks, nullptr);
  EXPECT_TRUE(GetElemSourceChain(m.name, kPathNeutral, chain, 0.5));
}

}  // namespace

namespace {

// A PEN conductor serves as N and as PE: both return paths continue over its links.
TEST_F(ElemSourceChain, NeutralAndProtectivePathsFollowThePen) {
  s = source(L"ИП1", L"ABCP");
  w = cable(L"W1", 100, 7777777777.0, L"ABCP");
  m = receiver(L"М1", L"ABCP");
  link(s, w, L"ABCP");
  link(w, m, L"ABCP");
  form(s);
  const std::vector<std::wstring> order{L"М1", L"W1", L"ИП1"};
  for (int path : {kPathNeutral, kPathProtective}) {
    ASSERT_TRUE(GetElemSourceChain(m.name, path, chain, 0.5)) << path;
    EXPECT_EQ(designations(ChainLinks(chain, path)), order);
  }
  EXPECT_NEAR(at(chain->NeutralLinks, 1)->R[1], 0.05, 1e-12);
  EXPECT_NEAR(at(chain->ProtectiveLinks, 1)->R[2], 0.05, 1e-12);
}

}  // namespace
