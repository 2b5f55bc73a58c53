#include "scheme/SourceCircuits.h"

#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

using SourceCircuits = CircuitFixture;

// Source → breaker → receiver on pole A: the pole's circuit is formed over the drawing; "P" forms nothing
// and succeeds. The formed drawing saves and passes the audit.
TEST_F(SourceCircuits, FormsThePolesCircuitAndNothingForPen) {
  auto [s, b, r] = sourceDeviceReceiver();
  ASSERT_TRUE(FormSourceCircuits(s.name, L"P", true, 1));
  EXPECT_EQ(tag(s, b), CString(L""));
  EXPECT_EQ(tag(b, r), CString(L""));
  ASSERT_TRUE(FormSourceCircuits(s.name, L"A", true, 1));
  EXPECT_EQ(tag(s, b), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(b, s), CString(L"KVE_PREV"));
  EXPECT_EQ(tag(r, b), CString(L"KVE_PREV"));
  EXPECT_EQ(inactive(r), 0);
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("circuits.dxf").c_str()), Nc::eOk);
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "circuits.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
}

}  // namespace

namespace {

// A scheme of one drawing without connection points: nothing further to open, the drawing itself counts.
TEST_F(SourceCircuits, OpeningTheNetworkOfASingleDrawing) {
  sourceDeviceReceiver();
  EXPECT_EQ(OpenCircuitFiles(false), 1);
}

}  // namespace
