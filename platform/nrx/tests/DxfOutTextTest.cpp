#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/nrx/DxfOutText.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbFiler.h"

// A save formats most groups straight into its text; a filer that keeps its groups (what is compared with a
// file's own, or merged with what an object kept) formats them as values first. Both must give the same text.
namespace {

resbuf value(int code) {
  resbuf rb{};
  rb.restype = static_cast<short>(code);
  return rb;
}
resbuf text(int code, const wchar_t* s) {
  resbuf rb = value(code);
  rb.resval.rstring = const_cast<wchar_t*>(s);
  return rb;
}
resbuf real(int code, double v) {
  resbuf rb = value(code);
  rb.resval.rreal = v;
  return rb;
}
resbuf int16(int code, short v) {
  resbuf rb = value(code);
  rb.resval.rint = v;
  return rb;
}
resbuf int32(int code, std::int32_t v) {
  resbuf rb = value(code);
  rb.resval.rlong = v;
  return rb;
}

const wchar_t kBadChars[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-5),
                             L'b', 0};

// Values of every kind a record or an object writes, each with its value line as a file must carry it.
struct Case {
  resbuf rb;
  const char* line;
};
std::vector<Case> cases() {
  static const std::wstring longText(70000, L'ж');
  std::vector<Case> out = {
      {text(1, L"Plain"), "Plain"},
      {text(1, L""), ""},
      {text(1, nullptr), ""},
      {text(300, L"Общее"), "\xD0\x9E\xD0\xB1\xD1\x89\xD0\xB5\xD0\xB5"},
      {text(1, L"a^b\tc\n"), "a^ b^Ic^J"},
      {text(1, L"\U0001F600"), "\xF0\x9F\x98\x80"},
      {text(1, kBadChars), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
      {real(40, 0.0), "0.0"},
      {real(40, -0.0), "0.0"},
      {real(40, 0.1), "0.1"},
      {real(40, -7.0), "-7.0"},
      {real(40, 99999.0), "99999.0"},
      {real(40, -99999.0), "-99999.0"},
      {real(40, 100000.0), "1e+05"},
      {real(40, 123456.0), "123456.0"},
      {real(40, 32767.0), "32767.0"},
      {real(40, 32768.0), "32768.0"},
      {real(40, 2.5e-300), "2.5e-300"},
      {real(40, std::nan("")), "0.0"},
      {real(40, std::numeric_limits<double>::infinity()), "0.0"},
      {int16(70, -32768), "-32768"},
      {int16(70, 7), "7"},
      {int32(90, 32767), "32767"},
      {int32(90, -32768), "-32768"},
      {int32(90, 2147483647), "2147483647"},
      {real(1040, 1.5), "1.5"},
  };
  out.push_back({text(1000, longText.c_str()), nullptr});
  out.push_back({int16(1070, 3), "3"});
  out.push_back({int32(1071, -40000), "-40000"});
  return out;
}

std::string asText(const std::vector<NcDxfGroup>& groups) {
  nrx::DxfOutText out;
  for (const NcDxfGroup& g : groups) nrx::appendGroup(out, g.code, g.value);
  return std::string(out.view());
}

TEST(DxfOutText, GroupsFormattedStraightIntoTheTextAreThoseAKeepingFilerWrites) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.rb.restype);
    nrx::DxfOutText direct;
    NcDbDxfFiler straight(nullptr, &direct), keeping(nullptr);
    ASSERT_EQ(straight.writeItem(c.rb), Nc::eOk);
    ASSERT_EQ(keeping.writeItem(c.rb), Nc::eOk);
    ASSERT_EQ(keeping.written().size(), 1u);
    if (c.line) {
      EXPECT_EQ(keeping.written()[0].value, c.line);
    }
    EXPECT_EQ(std::string(direct.view()), asText(keeping.written()));
  }
}

TEST(DxfOutText, ARecordsValuesComeOutAsTheirChainWouldWriteThem) {
  std::vector<Case> all = cases();
  std::vector<resbuf> chain;
  // (A record holds no extended-data codes.)
  for (const Case& c : all)
    if (c.rb.restype < 1000) chain.push_back(c.rb);
  resbuf point = value(10);
  point.resval.rpoint[0] = 1.25, point.resval.rpoint[1] = -2, point.resval.rpoint[2] = 1e6;
  chain.insert(chain.begin() + 3, point);
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) chain[k].rbnext = &chain[k + 1];
  NcDbXrecord rec;
  ASSERT_EQ(rec.setFromRbChain(chain[0]), Nc::eOk);

  nrx::DxfOutText direct;
  NcDbDxfFiler straight(nullptr, &direct), keeping(nullptr);
  rec.dxfOutFields(&straight);
  rec.dxfOutFields(&keeping);
  EXPECT_EQ(std::string(direct.view()), asText(keeping.written()));
  // What a file would read back: every value in its order, after the record's own groups.
  std::vector<NcDxfGroup> expected;
  for (const resbuf& rb : chain) {
    NcDbDxfFiler one(nullptr);
    one.writeItem(rb);
    expected.insert(expected.end(), one.written().begin(), one.written().end());
  }
  ASSERT_GE(keeping.written().size(), expected.size());
  std::vector<NcDxfGroup> tail(keeping.written().end() - static_cast<std::ptrdiff_t>(expected.size()), keeping.written().end());
  EXPECT_EQ(asText(tail), asText(expected));
}

// Names in a record are written as their objects' handles: 0 for an erased object, and a name of another
// drawing as that drawing's object.
TEST(DxfOutText, NamesInARecordAreWrittenAsTheHandlesOfTheirObjects) {
  NcDbDatabase db, other;
  auto addRecord = [](NcDbDatabase& in, const wchar_t* key) {
    NcDbObjectPointer<NcDbDictionary> root(in.namedObjectsDictionaryId(), NcDb::kForWrite);
    auto* rec = new NcDbXrecord();
    NcDbObjectId id;
    EXPECT_EQ(root->setAt(key, rec, id), Nc::eOk);
    rec->close();
    return id;
  };
  const NcDbObjectId kept = addRecord(db, L"KEPT"), gone = addRecord(db, L"GONE"), elsewhere = addRecord(other, L"AWAY");
  {
    NcDbObjectPointer<NcDbXrecord> rec(gone, NcDb::kForWrite);
    ASSERT_EQ(rec->erase(), Nc::eOk);
  }
  std::vector<resbuf> chain;
  for (const NcDbObjectId& id : {kept, gone, elsewhere}) {
    resbuf rb = value(330);
    ASSERT_EQ(ncdbGetAdsName(rb.resval.rlname, id), Nc::eOk);
    chain.push_back(rb);
    chain.push_back(int16(70, 1));
  }
  for (std::size_t k = 0; k + 1 < chain.size(); ++k) chain[k].rbnext = &chain[k + 1];
  NcDbXrecord rec;
  ASSERT_EQ(rec.setFromRbChain(chain[0]), Nc::eOk);

  nrx::DxfOutText direct;
  NcDbDxfFiler straight(&db, &direct), keeping(&db);
  rec.dxfOutFields(&straight);
  rec.dxfOutFields(&keeping);
  const std::string written = asText(keeping.written());
  EXPECT_EQ(std::string(direct.view()), written);
  const std::string tail = "330\n" + NcDbDxfFiler::formatHandle(kept.handle().value()) + "\n 70\n1\n330\n0\n 70\n1\n330\n" +
                           NcDbDxfFiler::formatHandle(elsewhere.handle().value()) + "\n 70\n1\n";
  ASSERT_GE(written.size(), tail.size());
  EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
}

TEST(DxfOutText, CodeLinesAreRightAlignedForEveryCode) {
  const std::pair<int, const char*> lines[] = {
      {0, "  0\n"}, {5, "  5\n"}, {10, " 10\n"}, {330, "330\n"}, {1071, "1071\n"}, {1072, "1072\n"},
      {-1, " -1\n"}, {-32768, "-32768\n"}, {32767, "32767\n"},
  };
  for (const auto& [code, line] : lines) {
    nrx::DxfOutText out;
    nrx::appendGroup(out, code, "v");
    EXPECT_EQ(std::string(out.view()), std::string(line) + "v\n") << code;
  }
}

TEST(DxfOutText, TheTextGrowsPastItsRoomAndKeepsWhatItHeld) {
  nrx::DxfOutText out;
  out.reserve(4);
  std::string expected;
  for (int k = 0; k < 2000; ++k) {
    const std::string v(static_cast<std::size_t>(k % 97), static_cast<char>('a' + k % 26));
    nrx::appendGroup(out, k % 1100, v);
    char head[16];
    std::snprintf(head, sizeof head, "%3d\n", k % 1100);
    expected += head + v + "\n";
  }
  EXPECT_EQ(std::string(out.view()), expected);
  nrx::DxfOutText other;
  other.swap(out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(other.size(), expected.size());
}

}  // namespace
