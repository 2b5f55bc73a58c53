#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A single value for the edits tables below.
resbuf TextValue(int code, const wchar_t* s) {
  resbuf rb{};
  rb.restype = static_cast<short>(code);
  rb.resval.rstring = const_cast<wchar_t*>(s);
  return rb;
}
resbuf RealValue(double v) {
  resbuf rb{};
  rb.restype = 40;
  rb.resval.rreal = v;
  return rb;
}

class DictionaryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    auto* d = new NcDbDictionary();
    root->setAt(L"KV_TEST", d, dictId);
    d->close();
  }
  NcDbObjectId addRecord(const wchar_t* name, resbuf* chain = nullptr) {
    NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForWrite);
    auto* rec = new NcDbXrecord();
    if (chain) rec->setFromRbChain(*chain);
    ncutRelRb(chain);
    NcDbObjectId id;
    EXPECT_EQ(d->setAt(name, rec, id), Nc::eOk);
    rec->close();
    return id;
  }
  std::vector<std::wstring> names() {
    NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForRead);
    std::vector<std::wstring> out;
    std::unique_ptr<NcDbDictionaryIterator> it(d->newIterator());
    for (; !it->done(); it->next()) out.push_back(it->name());
    return out;
  }
  NcDbDatabase db;
  NcDbObjectId dictId;
};

TEST_F(DictionaryFixture, KeepsInsertionOrderAndFindsKeysWithoutCase) {
  for (const wchar_t* n : {L"KVE_WHAT", L"KVE_DRAW", L"АБВ_запись", L"KVE_CONDITION"}) addRecord(n);
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"KVE_WHAT", L"KVE_DRAW", L"АБВ_запись", L"KVE_CONDITION"}));
  NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForRead);
  EXPECT_TRUE(d->has(L"kve_draw"));
  EXPECT_TRUE(d->has(L"абв_ЗАПИСЬ"));
  NcDbObjectId id;
  EXPECT_EQ(d->getAt(L"KVE_MISSING", id), Nc::eKeyNotFound);
  EXPECT_TRUE(id.isNull());
  // A reader that walks the entries itself passes over those whose hash differs from its key's.
  for (const NcDbDictionary::Entry& e : d->entries())
    EXPECT_EQ(e.keyHash, ncdbKeyHash(ncdbFoldKey(e.name.c_str()).c_str()));
  EXPECT_EQ(d->entries()[2].keyHash, ncdbKeyHash(L"абв_ЗАПИСЬ"));
  EXPECT_NE(d->entries()[0].keyHash, ncdbKeyHash(L"KVE_DRAW"));
}

TEST_F(DictionaryFixture, SetAtReplacesAnEntryAndErasesTheOldObject) {
  NcDbObjectId first = addRecord(L"KVE_WHAT"), second = addRecord(L"KVE_WHAT");
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());
  EXPECT_EQ(names(), std::vector<std::wstring>{L"KVE_WHAT"});
}

TEST_F(DictionaryFixture, RenameIsRefusedWhenTheTargetExists) {
  addRecord(L"A");
  addRecord(L"B");
  NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForWrite);
  EXPECT_EQ(d->setName(L"A", L"b"), Nc::eDuplicateKey);
  EXPECT_EQ(d->setName(L"missing", L"C"), Nc::eKeyNotFound);
  EXPECT_EQ(d->setName(L"A", L"a"), Nc::eOk);  // its own name in another case
  EXPECT_EQ(d->setName(L"a", L"C"), Nc::eOk);
  d.close();
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"C", L"B"}));
}

TEST_F(DictionaryFixture, RemoveAndErasedEntriesDisappearFromLookupsAndIteration) {
  NcDbObjectId a = addRecord(L"A");
  addRecord(L"B");
  NcDbObjectId c = addRecord(L"C");
  {
    NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForWrite);
    EXPECT_EQ(d->remove(L"A"), Nc::eOk);
    EXPECT_EQ(d->remove(L"A"), Nc::eKeyNotFound);
  }
  EXPECT_TRUE(NcDbObjectPointer<NcDbXrecord>(a, NcDb::kForRead)->ownerId().isNull());
  NcDbObjectPointer<NcDbXrecord>(c, NcDb::kForWrite)->erase();
  EXPECT_EQ(names(), std::vector<std::wstring>{L"B"});
  NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForRead);
  EXPECT_FALSE(d->has(L"C"));
  EXPECT_EQ(d->numEntries(), 1u);
}

// Dictionaries short and long (the long ones find names through an index; the first two sizes grow from one
// form into the other) answer every lookup as a walk of their entries in order would: the first live entry whose
// name is the key without case.
TEST_F(DictionaryFixture, LookupsAnswerAsAWalkInOrderThroughAddsRemovesRenamesAndErasures) {
  struct Model {
    std::wstring name;
    NcDbObjectId id;
  };
  auto folded = [](const std::wstring& s) { return ncdbFoldKey(s.c_str()); };
  const wchar_t* stems[] = {L"KVE_NDERA2112_", L"kve_ndera2112_", L"Запись_", L"ЗАПИСЬ_", L"R"};
  for (int size : {3, 4, 7, 50, 300}) {
    SCOPED_TRACE(size);
    {
      NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
      root->remove(L"KV_TEST");
      auto* d = new NcDbDictionary();
      ASSERT_EQ(root->setAt(L"KV_TEST", d, dictId), Nc::eOk);
      d->close();
    }
    std::vector<Model> model;
    auto nameOf = [&](int k) { return stems[k % 5] + std::to_wstring(k / 5); };
    auto check = [&](const char* step) {
      SCOPED_TRACE(step);
      std::vector<std::wstring> live;
      for (const Model& m : model)
        if (!m.id.isErased()) live.push_back(m.name);
      EXPECT_EQ(names(), live);
      NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForRead);
      EXPECT_EQ(d->numEntries(), live.size());
      for (int k = 0; k < 2 * size + 5; ++k) {
        const std::wstring key = nameOf(k);
        NcDbObjectId expected;
        for (const Model& m : model)
          if (!m.id.isErased() && folded(m.name) == folded(key)) {
            expected = m.id;
            break;
          }
        NcDbObjectId id;
        EXPECT_EQ(d->getAt(key.c_str(), id), expected.isNull() ? Nc::eKeyNotFound : Nc::eOk) << key;
        EXPECT_EQ(id, expected) << key;
        EXPECT_EQ(d->has(folded(key).c_str()), !expected.isNull()) << key;
      }
    };
    // The first entry of the key, erased or not, takes a record added under it.
    auto add = [&](int k) {
      const std::wstring name = nameOf(k);
      NcDbObjectId id = addRecord(name.c_str());
      for (Model& m : model)
        if (folded(m.name) == folded(name)) {
          m = {name, id};
          return;
        }
      model.push_back({name, id});
    };
    // Names of stems 0 and 1 (2 and 3) are one key in two spellings: the second adds nothing new.
    for (int k = 0; k < size; ++k) add(k);
    check("added");
    // Every third entry's object erased: lookups skip it, and adding its name again takes its place.
    for (std::size_t i = 0; i < model.size(); i += 3) NcDbObjectPointer<NcDbXrecord>(model[i].id, NcDb::kForWrite)->erase();
    check("erased");
    for (std::size_t i = 0; i < model.size(); i += 6) model[i].id = addRecord(model[i].name.c_str());
    check("added again over erased entries");
    {
      NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForWrite);
      for (std::size_t i = 1; i < model.size(); i += 4) {
        if (model[i].id.isErased()) continue;
        const std::wstring renamed = L"Новое_" + std::to_wstring(i);
        ASSERT_EQ(d->setName(model[i].name.c_str(), renamed.c_str()), Nc::eOk);
        model[i].name = renamed;
      }
    }
    check("renamed");
    {
      NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForWrite);
      for (std::size_t i = model.size(); i-- > 0;)
        if (i % 5 == 2 && !model[i].id.isErased()) {
          ASSERT_EQ(d->remove(folded(model[i].name).c_str()), Nc::eOk);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    check("removed");
    for (int k = size; k < 2 * size; ++k) add(k);
    check("added after removals");
  }
}

// Keys are mostly asked by the same few addresses: a key whose text changed since it was last asked, or one
// longer than most, is looked up by its text as it is now; a key's hash given by the caller answers as the key
// alone does.
TEST_F(DictionaryFixture, LookupsReadTheKeyAsItIsNow) {
  const std::wstring longName = L"KVE_" + std::wstring(40, L'Д') + L"_1";
  const std::wstring longFolded = L"kve_" + std::wstring(40, L'д') + L"_1";
  for (const wchar_t* n : {L"KVE_POLUSP1", L"KVE_POLUSP2", L"KVE_POLUSP12", L"KVE_WHAT", L"КЛЮЧ", longName.c_str()})
    addRecord(n);
  NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForRead);
  const struct {
    std::wstring key;
    int entry;  // -1: none
  } asks[] = {
      {L"KVE_POLUSP1", 0}, {L"KVE_POLUSP2", 1},  {L"kve_polusp2", 1},     {L"KVE_POLUSP12", 2},
      {L"KVE_POLUSP", -1}, {L"KVE_POLUSP21", -1}, {L"ключ", 4},            {L"", -1},
      {longName, 5},       {longFolded, 5},       {longName + L"2", -1},   {L"KVE_WHAT", 3},
  };
  wchar_t key[64];
  for (const auto& ask : asks) {
    SCOPED_TRACE(&ask - asks);
    std::wmemcpy(key, ask.key.c_str(), ask.key.size() + 1);
    const NcDbObjectId expected = ask.entry < 0 ? NcDbObjectId() : d->entries()[ask.entry].id;
    for (int round = 0; round < 2; ++round) {
      NcDbObjectId id, hashed;
      EXPECT_EQ(d->getAt(key, id), ask.entry < 0 ? Nc::eKeyNotFound : Nc::eOk);
      EXPECT_EQ(id, expected);
      EXPECT_EQ(d->getAt(key, ncdbKeyHash(key), hashed), ask.entry < 0 ? Nc::eKeyNotFound : Nc::eOk);
      EXPECT_EQ(hashed, expected);
      EXPECT_EQ(d->has(key), ask.entry >= 0);
    }
  }
}

TEST_F(DictionaryFixture, XrecordKeepsDuplicateCodesPointsAndTypes) {
  ads_point p = {1.5, -2, 7777777777.0};
  resbuf* chain = ncutBuildList(1, L"Щит ЩР-1", 1, L"второй", 10, p, 10, p, 40, 7777777778.0, 70, -1, 90, 123456, 0);
  NcDbObjectId id = addRecord(L"KVE_WHAT", chain);
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  resbuf* out = nullptr;
  ASSERT_EQ(rec->rbChain(&out), Nc::eOk);
  std::vector<int> codes;
  for (resbuf* r = out; r; r = r->rbnext) codes.push_back(r->restype);
  EXPECT_EQ(codes, (std::vector<int>{1, 1, 10, 10, 40, 70, 90}));
  EXPECT_STREQ(out->resval.rstring, L"Щит ЩР-1");
  EXPECT_DOUBLE_EQ(out->rbnext->rbnext->resval.rpoint[2], 7777777777.0);
  EXPECT_EQ(out->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rint, -1);
  EXPECT_EQ(out->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rlong, 123456);
  ncutRelRb(out);
}

// Every kind of value is handed out alike in place (its first occurrence) and in the chain, and the chain a
// record keeps for data() follows its changes.
TEST_F(DictionaryFixture, XrecordValuesInPlaceAndAsAChainAgree) {
  ads_point p = {1.5, -2, 3};
  ads_name self;
  ASSERT_EQ(ncdbGetAdsName(self, dictId), Nc::eOk);
  resbuf* chain = ncutBuildList(1, L"Щит", 1, L"второй", 3, L"", 10, p, 40, 7777777778.0, 70, -7, 90, 123456, 330, self, 0);
  resbuf* tail = chain;
  while (tail->rbnext) tail = tail->rbnext;
  tail->rbnext = ncutNewRb(310);
  tail->rbnext->resval.rbinary.clen = 3;
  tail->rbnext->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  std::memcpy(tail->rbnext->resval.rbinary.buf, "\x01\x00\xFF", 3);
  tail->rbnext->rbnext = ncutNewRb(300);  // a text buffer holding no text
  resbuf* expected = nrx::copyChain(chain);
  NcDbObjectId id = addRecord(L"KVE_WHAT", chain);

  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  resbuf* out = nullptr;
  ASSERT_EQ(rec->rbChain(&out), Nc::eOk);
  EXPECT_TRUE(nrx::chainsEqual(out, expected));
  EXPECT_TRUE(nrx::chainsEqual(rec->data(), expected));
  std::set<int> seen;
  for (const resbuf* r = expected; r; r = r->rbnext) {
    if (!seen.insert(r->restype).second) continue;
    resbuf one{};
    ASSERT_TRUE(rec->valueOf(r->restype, one)) << r->restype;
    resbuf first = *r;
    first.rbnext = nullptr;
    EXPECT_TRUE(nrx::chainsEqual(&one, &first)) << r->restype;
  }
  resbuf none{};
  EXPECT_FALSE(rec->valueOf(62, none));
  // Several codes in one walk, each as valueOf finds it: codes asked twice, codes the record lacks, codes
  // that share their low bits (10, 74 and 330), in a short list and in one of hundreds.
  const int some[] = {330, 10, 1, 62, 1, 74, 300, 70, 90, 40, 310, 3};
  for (std::size_t n : {std::size(some), std::size_t{264}}) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < n; ++i) codes.push_back(some[i % std::size(some)]);
    std::vector<resbuf> values(n);
    std::unique_ptr<bool[]> found(new bool[n]);
    rec->valuesOf(codes.data(), n, values.data(), found.get());
    for (std::size_t i = 0; i < n; ++i) {
      resbuf one{};
      const bool has = rec->valueOf(codes[i], one);
      EXPECT_EQ(found[i], has) << n << ": " << codes[i];
      if (has && found[i]) {
        EXPECT_TRUE(nrx::chainsEqual(&values[i], &one)) << n << ": " << codes[i];
      }
    }
  }
  ncutRelRb(out);
  ncutRelRb(expected);
  rec.close();

  NcDbObjectPointer<NcDbXrecord> edit(id, NcDb::kForWrite);
  resbuf* other = ncutBuildList(1, L"другой", 0);
  ASSERT_EQ(edit->setFromRbChain(*other), Nc::eOk);
  ncutRelRb(other);
  ASSERT_NE(edit->data(), nullptr);
  EXPECT_STREQ(edit->data()->resval.rstring, L"другой");
  EXPECT_EQ(edit->data()->rbnext, nullptr);
  ASSERT_EQ(edit->clearData(), Nc::eOk);
  EXPECT_EQ(edit->data(), nullptr);
}

// One value of a chain as a record hands it back: texts by content (null and empty apart), everything else
// bit for bit, so a real's sign of zero or a name's high words would show when lost.
bool SameValue(const resbuf& a, const resbuf& b) {
  if (a.restype != b.restype) return false;
  switch (nrx::rbKind(a.restype)) {
    case nrx::RbKind::String:
      if (!a.resval.rstring || !b.resval.rstring) return a.resval.rstring == b.resval.rstring;
      return std::wcscmp(a.resval.rstring, b.resval.rstring) == 0;
    case nrx::RbKind::Binary:
      if (a.resval.rbinary.clen != b.resval.rbinary.clen || !a.resval.rbinary.buf != !b.resval.rbinary.buf) return false;
      return !a.resval.rbinary.buf || std::memcmp(a.resval.rbinary.buf, b.resval.rbinary.buf, a.resval.rbinary.clen) == 0;
    case nrx::RbKind::Real: return std::memcmp(&a.resval.rreal, &b.resval.rreal, sizeof(double)) == 0;
    case nrx::RbKind::Point: return std::memcmp(a.resval.rpoint, b.resval.rpoint, sizeof a.resval.rpoint) == 0;
    case nrx::RbKind::Int16: return a.resval.rint == b.resval.rint;
    case nrx::RbKind::Int32: return a.resval.rlong == b.resval.rlong;
    case nrx::RbKind::EName: return a.resval.rlname[0] == b.resval.rlname[0] && a.resval.rlname[1] == b.resval.rlname[1];
    default: return std::memcmp(&a.resval, &b.resval, sizeof a.resval) == 0;
  }
}

// The record's chain is exactly `expected`, value for value.
void ExpectChain(NcDbObjectId recId, const std::vector<resbuf*>& expected, const char* what) {
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
  resbuf* chain = nullptr;
  ASSERT_EQ(rec->rbChain(&chain), Nc::eOk);
  std::size_t i = 0;
  for (const resbuf* r = chain; r; r = r->rbnext, ++i) {
    ASSERT_LT(i, expected.size()) << what << ": more values than given";
    EXPECT_TRUE(SameValue(*r, *expected[i])) << what << ": value " << i << " (code " << r->restype << ")";
  }
  EXPECT_EQ(i, expected.size()) << what;
  ncutRelRb(chain);
}

// Values at the edges of how a record keeps them compactly (small whole numbers, texts of no characters,
// very long texts, names of more than 32 bits, binary chunks of every tail) come back exactly.
TEST_F(DictionaryFixture, XrecordKeepsEveryValueExactly) {
  auto real = [](double v) {
    resbuf* rb = ncutNewRb(40);
    rb->resval.rreal = v;
    return rb;
  };
  auto int32 = [](std::int32_t v) {
    resbuf* rb = ncutNewRb(90);
    rb->resval.rlong = v;
    return rb;
  };
  auto int16 = [](short v) {
    resbuf* rb = ncutNewRb(70);
    rb->resval.rint = v;
    return rb;
  };
  auto text = [](const wchar_t* s) {
    resbuf* rb = ncutNewRb(300);
    if (s) nrx::setRbString(rb, s);
    return rb;
  };
  auto name = [](std::int64_t a, std::int64_t b) {
    resbuf* rb = ncutNewRb(330);
    rb->resval.rlname[0] = a, rb->resval.rlname[1] = b;
    return rb;
  };
  auto binary = [](short clen, const char* bytes) {
    resbuf* rb = ncutNewRb(310);
    rb->resval.rbinary.clen = clen;
    if (bytes) {
      rb->resval.rbinary.buf = static_cast<char*>(std::malloc(clen));
      std::memcpy(rb->resval.rbinary.buf, bytes, clen);
    }
    return rb;
  };
  const std::wstring longText(70000, L'Ж');
  ads_point p = {-0.0, 1e-300, 32767.0};
  std::vector<resbuf*> values = {
      real(0.0), real(-0.0), real(1.0), real(-32767.0), real(32767.0), real(32768.0), real(-32768.0), real(0.5),
      real(7777777778.0), real(std::nan("")), int32(0), int32(-32767), int32(-32768), int32(32768),
      int32(INT32_MIN), int32(INT32_MAX), int16(-32768), int16(32767), int16(-1), text(nullptr), text(L""),
      text(L"Щ"), text(L"Щит ЩР-1"), text(longText.c_str()), name(0, 0), name(3, 0xFFFFFFFFll),
      name(0x100000000ll, 7), name(-1, 2), binary(0, nullptr), binary(1, "\xFF"), binary(5, "\x01\x00\x02\x00\x03"),
      binary(4, nullptr), ncutBuildList(10, p, 0)};
  for (std::size_t i = 0; i + 1 < values.size(); ++i) values[i]->rbnext = values[i + 1];
  NcDbObjectId id = addRecord(L"KVE_EDGES", nrx::copyChain(values.front()));
  ExpectChain(id, values, "as set");
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  resbuf one{};
  ASSERT_TRUE(rec->valueOf(300, one));
  EXPECT_EQ(one.resval.rstring, nullptr);  // the first 300 holds no text
  ASSERT_TRUE(rec->valueOf(310, one));
  EXPECT_EQ(one.resval.rbinary.clen, 0);
  rec.close();
  ncutRelRb(values.front());
}

// A chain given back to a record may share any part of its beginning with what the record holds; whatever
// it changes, adds or leaves off, the record then holds that chain and nothing else.
TEST_F(DictionaryFixture, XrecordTakesEveryChangeOfAChainItWasGiven) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::wstring>> chain;  // (code, text); code 40 takes the text as a number
  } cases[] = {
      {"the same", {{1, L"WHAT"}, {300, L""}, {301, L"Щит"}, {40, L"0"}, {302, L"конец"}}},
      {"values added", {{1, L"WHAT"}, {300, L""}, {301, L"Щит"}, {40, L"0"}, {302, L"конец"}, {303, L"ещё"}, {40, L"0.25"}}},
      {"the last changed", {{1, L"WHAT"}, {300, L""}, {301, L"Щит"}, {40, L"0"}, {302, L"начало"}}},
      {"a middle text longer", {{1, L"WHAT"}, {300, L"не пусто"}, {301, L"Щит"}, {40, L"0"}, {302, L"конец"}}},
      {"a zero signed", {{1, L"WHAT"}, {300, L""}, {301, L"Щит"}, {40, L"-0"}, {302, L"конец"}}},
      {"a code changed", {{1, L"WHAT"}, {300, L""}, {304, L"Щит"}, {40, L"0"}, {302, L"конец"}}},
      {"the first changed", {{1, L"HOW"}, {300, L""}, {301, L"Щит"}, {40, L"0"}, {302, L"конец"}}},
      {"the tail left off", {{1, L"WHAT"}, {300, L""}}},
      {"one value", {{70, L""}}},
  };
  auto build = [](const std::vector<std::pair<int, std::wstring>>& items) {
    std::vector<resbuf*> out;
    for (const auto& [code, value] : items) {
      resbuf* rb = ncutNewRb(code);
      if (code == 40) rb->resval.rreal = std::wcstod(value.c_str(), nullptr);
      else if (nrx::rbKind(code) == nrx::RbKind::String) nrx::setRbString(rb, value.c_str());
      if (!out.empty()) out.back()->rbnext = rb;
      out.push_back(rb);
    }
    return out;
  };
  for (const Case& c : cases) {
    std::vector<resbuf*> start = build(cases[0].chain), given = build(c.chain);
    NcDbObjectId id = addRecord(L"KVE_WHAT", start.front());
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      // The chain a caller read from the record, changed, and gives back.
      ASSERT_EQ(rec->setFromRbChain(*given.front()), Nc::eOk) << c.what;
    }
    ExpectChain(id, given, c.what);
    ncutRelRb(given.front());
  }
  // The record's own chain given back as it is: read before the record lets go of it.
  std::vector<resbuf*> expected = build(cases[1].chain);
  NcDbObjectId id = addRecord(L"KVE_WHAT", build(cases[1].chain).front());
  {
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
    ASSERT_EQ(rec->setFromRbChain(*rec->data()), Nc::eOk);
  }
  ExpectChain(id, expected, "its own chain");
  ncutRelRb(expected.front());
}

// A record read again and again finds each code's first value through an index of its codes: between edits
// of every kind (a value set in place longer, shorter or the same size, before and behind the others; a
// chain given back; the record made anew from a pattern; a text that takes the record past what the index
// can address) every code it holds, holds
// twice or lacks, and codes that share their low bits, are found as a walk of its chain finds them.
TEST_F(DictionaryFixture, XrecordFindsFirstValuesAcrossEdits) {
  const std::wstring longText(70000, L'Ж');
  auto start = [] {
    // Codes out of order, repeated (302, 40, 70), and sharing their low six bits (10, 74, and 138 and 330
    // asked).
    ads_point p = {1, 2, 3};
    return ncutBuildList(1, L"WHAT", 302, L"первый", 40, 2.5, 70, 1, 300, L"", 10, p, 302, L"второй", 74, 4,
                         90, 123456, 40, 7.0, 301, L"Щит распределительный", 70, 2, 410, L"x", 71, 9, 0);
  };
  struct Edit {
    const char* what;
    resbuf value;
    // Set in place; the record's chain given back with value appended; the record made from a pattern of
    // its own values with value the change.
    enum { InPlace, Chain, Pattern } how = InPlace;
  } edits[] = {
      {"nothing yet", TextValue(1, L"WHAT")},
      {"an early text longer", TextValue(302, L"первый и длиннее")},
      {"the first value shorter", TextValue(1, L"W")},
      {"a real made wide", RealValue(0.1)},
      {"a late text emptied", TextValue(301, L"")},
      {"the same size", TextValue(1, L"H")},
      {"a value appended", TextValue(303, L"новый"), Edit::Chain},
      {"made from a pattern", TextValue(302, L"из образца, длиннее"), Edit::Pattern},
      {"past what the index addresses", TextValue(302, longText.c_str())},
      {"back within it", TextValue(302, L"коротко")},
  };
  const int asked[] = {1, 302, 40, 70, 300, 10, 74, 90, 301, 410, 71, 303, 62, 330, 138, -1, 70000};
  NcDbObjectId id = addRecord(L"KVE_WHAT", start());
  for (const Edit& e : edits) {
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      if (e.how == Edit::Chain) {
        resbuf* chain = nullptr;
        ASSERT_EQ(rec->rbChain(&chain), Nc::eOk);
        resbuf* tail = chain;
        while (tail->rbnext) tail = tail->rbnext;
        tail->rbnext = nrx::copyRb(&e.value);
        ASSERT_EQ(rec->setFromRbChain(*chain), Nc::eOk) << e.what;
        ncutRelRb(chain);
      } else if (e.how == Edit::Pattern) {
        resbuf* chain = nullptr;
        ASSERT_EQ(rec->rbChain(&chain), Nc::eOk);
        const int changing[] = {e.value.restype};
        const NcDbXrecordPattern pattern(chain, changing);
        ncutRelRb(chain);
        ASSERT_EQ(rec->setFromPattern(pattern, std::span(&e.value, 1)), Nc::eOk) << e.what;
      } else {
        ASSERT_EQ(rec->setValueOf(e.value), Nc::eOk) << e.what;
      }
    }
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
    resbuf* chain = nullptr;
    ASSERT_EQ(rec->rbChain(&chain), Nc::eOk);
    // Three rounds: the first ones walk the record, the later ones go through its index.
    for (int round = 0; round < 3; ++round) {
      bool found[std::size(asked)];
      resbuf values[std::size(asked)];
      rec->valuesOf(asked, std::size(asked), values, found);
      for (std::size_t i = 0; i < std::size(asked); ++i) {
        const resbuf* first = chain;
        while (first && first->restype != asked[i]) first = first->rbnext;
        resbuf one{};
        EXPECT_EQ(rec->valueOf(asked[i], one), first != nullptr) << e.what << ": " << asked[i];
        EXPECT_EQ(found[i], first != nullptr) << e.what << ": " << asked[i];
        if (!first) continue;
        EXPECT_TRUE(SameValue(one, *first)) << e.what << ": " << asked[i];
        EXPECT_TRUE(SameValue(values[i], *first)) << e.what << ": " << asked[i];
      }
    }
    ncutRelRb(chain);
  }
}

// One value set in place: the record then holds its chain with that value's first occurrence changed and
// nothing else, whatever room the new value takes; codes it does not hold or cannot hold change nothing.
TEST_F(DictionaryFixture, XrecordChangesOneValueInPlace) {
  const std::wstring longText(70000, L'Ж');
  auto start = [&] {
    resbuf* chain = ncutBuildList(1, L"WHAT", 300, L"", 301, L"Щит", 40, 0.0, 90, 7, 302, longText.c_str(), 70, 3,
                                  302, L"второй", 71, 9, 0);
    return chain;
  };
  auto integer = [](int code, int v) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    if (nrx::rbKind(code) == nrx::RbKind::Int32) rb.resval.rlong = v;
    else rb.resval.rint = static_cast<short>(v);
    return rb;
  };
  struct Case {
    const char* what;
    resbuf value;
    Nc::ErrorStatus status;
  } cases[] = {
      {"a text longer", TextValue(301, L"Щит распределительный"), Nc::eOk},
      {"a text shorter", TextValue(301, L"Щ"), Nc::eOk},
      {"a text emptied", TextValue(301, L""), Nc::eOk},
      {"an empty text filled", TextValue(300, L"не пусто"), Nc::eOk},
      {"a long text emptied", TextValue(302, L""), Nc::eOk},
      {"a small real made wide", RealValue(0.25), Nc::eOk},
      {"a zero signed", RealValue(-0.0), Nc::eOk},
      {"a 32-bit value", integer(90, 123456), Nc::eOk},
      {"the first value", TextValue(1, L"HOW"), Nc::eOk},
      {"the last value", integer(71, -5), Nc::eOk},
      {"unchanged", TextValue(301, L"Щит"), Nc::eOk},
      {"a code it does not hold", integer(62, 1), Nc::eKeyNotFound},
      {"a code of extended data", TextValue(1000, L"x"), Nc::eInvalidInput},
      {"code 0", TextValue(0, L"x"), Nc::eInvalidInput},
      {"a negative code", integer(-1, 1), Nc::eInvalidInput},
  };
  for (const Case& c : cases) {
    resbuf* expected = start();
    if (c.status == Nc::eOk) {
      resbuf* first = expected;
      while (first->restype != c.value.restype) first = first->rbnext;
      if (nrx::rbKind(first->restype) == nrx::RbKind::String) nrx::setRbString(first, c.value.resval.rstring);
      else first->resval = c.value.resval;
    }
    std::vector<resbuf*> values;
    for (resbuf* r = expected; r; r = r->rbnext) values.push_back(r);
    NcDbObjectId id = addRecord(L"KVE_WHAT", start());
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      EXPECT_EQ(rec->setValueOf(c.value), c.status) << c.what;
    }
    ExpectChain(id, values, c.what);
    ncutRelRb(expected);
  }

  // A text the record holds, set into another of its values.
  NcDbObjectId id = addRecord(L"KVE_WHAT", start());
  {
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
    resbuf own{};
    ASSERT_TRUE(rec->valueOf(301, own));
    own.restype = 1;
    EXPECT_EQ(rec->setValueOf(own), Nc::eOk);
    resbuf now{};
    ASSERT_TRUE(rec->valueOf(1, now));
    EXPECT_STREQ(now.resval.rstring, L"Щит");
    ASSERT_TRUE(rec->valueOf(301, now));
    EXPECT_STREQ(now.resval.rstring, L"Щит");
  }
  // Open for read, nothing changes.
  {
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
    EXPECT_EQ(rec->setValueOf(TextValue(301, L"другой")), Nc::eNotOpenForWrite);
    resbuf now{};
    ASSERT_TRUE(rec->valueOf(301, now));
    EXPECT_STREQ(now.resval.rstring, L"Щит");
  }
}

// Asks of records asked again and again (through their code indexes) answer as a walk of their chains does,
// through changes of every kind between them (values growing and shrinking before and after the ones asked,
// chains given back, values appended, records made from patterns), over many records: short records with codes held twice,
// and records of some 300 codes, some past what an index can address.
TEST_F(DictionaryFixture, XrecordAsksAnswerAsTheirChainsThroughChanges) {
  const std::vector<int> many = [] {
    std::vector<int> codes;
    for (int code = 1; code < 1000 && codes.size() < 300; ++code) {
      const nrx::RbKind kind = nrx::rbKind(code);
      if (kind == nrx::RbKind::String || kind == nrx::RbKind::Int16 || kind == nrx::RbKind::Real) codes.push_back(code);
    }
    return codes;
  }();
  const std::vector<int> few = {1, 40, 70, 1, 300, 40, 41, 71, 300, 302, 303, 304};
  // More values than an index is built from in one walk, each code twice.
  const std::vector<int> twice = [&] {
    std::vector<int> codes = many;
    codes.insert(codes.end(), many.begin(), many.end());
    return codes;
  }();
  std::mt19937 random(87);
  const std::wstring texts[] = {L"", L"Щ", L"Щит распределительный", std::wstring(70000, L'ж')};
  const double reals[] = {0, 2.5, -7, 32767, 1e300};
  auto valueOf = [&](int code) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    switch (nrx::rbKind(code)) {
      case nrx::RbKind::String: rb.resval.rstring = const_cast<wchar_t*>(texts[random() % std::size(texts)].c_str()); break;
      case nrx::RbKind::Real: rb.resval.rreal = reals[random() % std::size(reals)]; break;
      default: rb.resval.rint = static_cast<short>(random() % 3 ? random() % 100 : 40000); break;
    }
    return rb;
  };
  // Indexes dropped by the changes are made again, in blocks the dropped ones leave.
  for (const std::vector<int>* codes : {&few, &many, &twice}) {
    auto chainOf = [&] {
      resbuf* first = nullptr;
      resbuf** tail = &first;
      for (int code : *codes) {
        // Long texts now and then only: a record of many codes mostly stays within its index's reach.
        resbuf rb = valueOf(code);
        if (nrx::rbKind(code) == nrx::RbKind::String && rb.resval.rstring == texts[3].c_str() && random() % 8)
          rb.resval.rstring = const_cast<wchar_t*>(texts[2].c_str());
        *tail = nrx::copyRb(&rb);
        tail = &(*tail)->rbnext;
      }
      return first;
    };
    constexpr std::size_t kRecords = 40;
    std::vector<NcDbObjectPointer<NcDbXrecord>> recs(kRecords);
    for (std::size_t i = 0; i < kRecords; ++i)
      recs[i].open(addRecord((L"KVE_ASKED" + std::to_wstring(i)).c_str(), chainOf()), NcDb::kForWrite);
    for (int step = 0; step < 6000; ++step) {
      // Mostly the same few records, now and then any of them.
      NcDbXrecord& rec = *recs[random() % 4 ? random() % 3 : random() % kRecords].object();
      // Now and then a code the record lacks.
      const int code = random() % 10 ? (*codes)[random() % codes->size()] : 62 + 100 * static_cast<int>(random() % 3);
      switch (random() % 20) {
        case 0: {
          resbuf* chain = chainOf();
          ASSERT_EQ(rec.setFromRbChain(*chain), Nc::eOk);
          ncutRelRb(chain);
          break;
        }
        case 1: {
          resbuf* chain = chainOf();
          const int changing[] = {(*codes)[random() % codes->size()]};
          const NcDbXrecordPattern pattern(chain, changing);
          ncutRelRb(chain);
          const resbuf change = valueOf(changing[0]);
          ASSERT_EQ(rec.setFromPattern(pattern, std::span(&change, 1)), Nc::eOk) << step;
          break;
        }
        case 8: {
          // A value or two appended, of a code held already or not.
          resbuf added[2] = {valueOf(code), valueOf((*codes)[random() % codes->size()])};
          added[0].rbnext = random() % 2 ? &added[1] : nullptr;
          ASSERT_EQ(rec.appendRbChain(added[0]), Nc::eOk) << step;
          break;
        }
        case 2: case 3: case 4: case 5: case 6: case 7: {
          const resbuf value = valueOf(code);
          const resbuf* held = rec.data();
          while (held && held->restype != code) held = held->rbnext;
          ASSERT_EQ(rec.setValueOf(value), held ? Nc::eOk : Nc::eKeyNotFound) << step;
          break;
        }
      }
      const resbuf* expected = rec.data();
      while (expected && expected->restype != code) expected = expected->rbnext;
      resbuf got{};
      ASSERT_EQ(rec.valueOf(code, got), expected != nullptr) << step << ": " << code;
      if (expected) {
        ASSERT_TRUE(SameValue(got, *expected)) << step << ": " << code;
      }
    }
  }
}

// Entity names are kept in as few units as their words allow; a name at each edge of those forms comes back
// exactly, found by its code, and a chain given back with one name moved into another form holds that name.
TEST_F(DictionaryFixture, XrecordKeepsEntityNamesOfEveryForm) {
  const std::pair<std::int64_t, std::int64_t> names[] = {
      {0, 0},          {1, 7},           {0xFFFD, 0xFFFFFFFFll}, {0xFFFE, 1},    {0xFFFF, 1},
      {0xFFFFFFFFll, 0}, {0x100000000ll, 0}, {1, 0x100000000ll},   {-1, 2},        {3, -1}};
  auto chainOf = [&names](std::size_t changed, std::pair<std::int64_t, std::int64_t> to) {
    std::vector<resbuf*> out;
    for (std::size_t i = 0; i < std::size(names); ++i) {
      resbuf* rb = ncutNewRb(330 + static_cast<int>(i));
      const auto& n = i == changed ? to : names[i];
      rb->resval.rlname[0] = n.first, rb->resval.rlname[1] = n.second;
      if (!out.empty()) out.back()->rbnext = rb;
      out.push_back(rb);
    }
    // A text behind the names: the names before it are stepped over where it is looked for.
    out.back()->rbnext = ncutNewRb(1);
    nrx::setRbString(out.back()->rbnext, L"Щит");
    out.push_back(out.back()->rbnext);
    return out;
  };
  std::vector<resbuf*> first = chainOf(std::size(names), {});
  NcDbObjectId id = addRecord(L"KVE_NAMES", nrx::copyChain(first.front()));
  ExpectChain(id, first, "as set");
  {
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
    resbuf one{};
    for (std::size_t i = 0; i < std::size(names); ++i) {
      ASSERT_TRUE(rec->valueOf(330 + static_cast<int>(i), one));
      EXPECT_EQ(one.resval.rlname[0], names[i].first) << i;
      EXPECT_EQ(one.resval.rlname[1], names[i].second) << i;
    }
    ASSERT_TRUE(rec->valueOf(1, one));
    EXPECT_STREQ(one.resval.rstring, L"Щит");
  }
  ncutRelRb(first.front());
  for (std::size_t c = 0; c < 2 * std::size(names); ++c) {
    // Each name given back as the name after it, or with its second word one more.
    const std::size_t i = c / 2;
    const auto to = c % 2 ? std::pair{names[i].first, names[i].second + 1} : names[(i + 1) % std::size(names)];
    std::vector<resbuf*> given = chainOf(i, to);
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      ASSERT_EQ(rec->setFromRbChain(*given.front()), Nc::eOk);
    }
    ExpectChain(id, given, "a name changed");
    ncutRelRb(given.front());
    std::vector<resbuf*> back = chainOf(std::size(names), {});
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      ASSERT_EQ(rec->setFromRbChain(*back.front()), Nc::eOk);
    }
    ExpectChain(id, back, "changed back");
    ncutRelRb(back.front());
  }
}

// Records from a pattern hold the pattern's chain with the first value of each changing code replaced, whatever
// room each change takes (texts longer, shorter, emptied or long, names of another form, reals made wide or
// small), the values between and after them and a later value of a changing code as they were; a count or a
// code the pattern does not take changes nothing.
TEST_F(DictionaryFixture, XrecordsFromAPatternHoldItsChainChanged) {
  const std::wstring longText(70000, L'Ж');
  auto chainOf = [](const std::vector<resbuf>& values) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const resbuf& v : values) {
      *tail = ncutNewRb(v.restype);
      if (nrx::rbKind(v.restype) == nrx::RbKind::String) nrx::setRbString(*tail, v.resval.rstring);
      else (*tail)->resval = v.resval;
      tail = &(*tail)->rbnext;
    }
    return head;
  };
  auto text = [](int code, const wchar_t* s) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    rb.resval.rstring = const_cast<wchar_t*>(s);
    return rb;
  };
  auto real = [](int code, double v) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    rb.resval.rreal = v;
    return rb;
  };
  auto name = [](int code, std::int64_t a, std::int64_t b) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    rb.resval.rlname[0] = a, rb.resval.rlname[1] = b;
    return rb;
  };
  const std::vector<resbuf> pattern = {text(1, L"WHAT"), text(300, L""),   real(39, 0.0),    real(40, 2.5),
                                       name(330, 0, 0),  name(331, 0, 0),  text(301, L"Щит"), real(39, 7.0),
                                       name(340, 1, 2),  text(302, L"конец")};
  const int changing[] = {1, 39, 330, 331, 301, 302};
  resbuf* patternChain = chainOf(pattern);
  NcDbXrecordPattern shared(patternChain, changing);
  struct Case {
    const char* what;
    std::vector<resbuf> changes;  // for the changing codes, in their order
  } cases[] = {
      {"the same values", {text(1, L"WHAT"), real(39, 0.0), name(330, 0, 0), name(331, 0, 0), text(301, L"Щит"),
                           text(302, L"конец")}},
      {"names and a real of the same room",
       {text(1, L"WHAT"), real(39, 12.0), name(330, 1, 77), name(331, 1, 78), text(301, L"Щит"), text(302, L"конец")}},
      {"each of another room",
       {text(1, L"Персональный элемент"), real(39, 0.1), name(330, 0x100000000ll, 5), name(331, 0xFFFF, 1),
        text(301, L""), text(302, longText.c_str())}},
      {"the first and last emptied, a zero signed",
       {text(1, L""), real(39, -0.0), name(330, 1, 0x100000000ll), name(331, 0, 0), text(301, L"Щ"), text(302, L"")}},
  };
  for (const Case& c : cases) {
    std::vector<resbuf> expected = pattern;
    for (const resbuf& change : c.changes)
      for (resbuf& v : expected)
        if (v.restype == change.restype) {
          v.resval = change.resval;
          break;
        }
    resbuf* chain = chainOf(expected);
    std::vector<resbuf*> values;
    for (resbuf* r = chain; r; r = r->rbnext) values.push_back(r);
    NcDbObjectId id = addRecord(L"KVE_FROM_PATTERN");
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      ASSERT_EQ(rec->setFromPattern(shared, c.changes), Nc::eOk) << c.what;
    }
    ExpectChain(id, values, c.what);
    // A record in no drawing too, as setFromRbChain of the changed chain gives it.
    NcDbXrecord loose, packed;
    ASSERT_EQ(loose.setFromPattern(shared, c.changes), Nc::eOk) << c.what;
    ASSERT_EQ(packed.setFromRbChain(*chain), Nc::eOk);
    resbuf* a = nullptr;
    resbuf* b = nullptr;
    loose.rbChain(&a);
    packed.rbChain(&b);
    for (const resbuf *x = a, *y = b; x || y; x = x->rbnext, y = y->rbnext) {
      ASSERT_TRUE(x && y) << c.what;
      EXPECT_TRUE(SameValue(*x, *y)) << c.what << " (code " << x->restype << ")";
    }
    ncutRelRb(a);
    ncutRelRb(b);
    ncutRelRb(chain);
    NcDbObjectPointer<NcDbDictionary> d(dictId, NcDb::kForWrite);
    d->remove(L"KVE_FROM_PATTERN");
  }

  NcDbXrecord rec;
  resbuf* before = chainOf({text(1, L"как было")});
  ASSERT_EQ(rec.setFromRbChain(*before), Nc::eOk);
  ncutRelRb(before);
  const std::vector<resbuf> tooFew = {text(1, L"x")};
  EXPECT_EQ(rec.setFromPattern(shared, tooFew), Nc::eInvalidInput);
  std::vector<resbuf> otherCode = cases[0].changes;
  otherCode[1].restype = 40;
  EXPECT_EQ(rec.setFromPattern(shared, otherCode), Nc::eInvalidInput);
  const int lacking[] = {1, 62};
  const NcDbXrecordPattern withoutOne(patternChain, lacking);
  EXPECT_FALSE(withoutOne.ok());
  EXPECT_EQ(rec.setFromPattern(withoutOne, {}), Nc::eInvalidInput);
  ncutRelRb(patternChain);
  resbuf* left = nullptr;
  rec.rbChain(&left);
  ASSERT_NE(left, nullptr);
  EXPECT_STREQ(left->resval.rstring, L"как было");
  EXPECT_EQ(left->rbnext, nullptr);
  ncutRelRb(left);
}

// Values appended behind a record's last one: the record then holds its chain with them added, whether it was
// empty, short, or long enough to be found through its index of codes (asked before, so that the index is
// there); each code is found as a walk of that chain finds it (one held already keeps its first value), the
// chain handed out before is not handed out again, and the values are saved to a file and read back from it,
// also after being appended to a record read from a file. A code a record cannot carry, anywhere among the
// values, changes nothing, and neither does a record open for read.
TEST_F(DictionaryFixture, XrecordTakesValuesAtItsEnd) {
  const std::wstring longText(300, L'Ж');
  auto many = [] {
    resbuf* first = nullptr;
    resbuf** tail = &first;
    // More distinct codes than half of the index's slots: the values appended then fill it past half.
    for (int code = 60; code < 80; ++code) {
      *tail = ncutNewRb(code);
      (*tail)->resval.rint = static_cast<short>(code);
      tail = &(*tail)->rbnext;
    }
    return first;
  };
  struct Case {
    const char* what;
    resbuf* start;
    resbuf* added;
  } cases[] = {
      {"an empty record", nullptr, ncutBuildList(280, 0, 281, 0, 0)},
      {"a short record", ncutBuildList(1, L"KVE_DRAW1", 70, 1, 0), ncutBuildList(70, 5, 300, L"", 40, 0.1, 280, 0, 0)},
      {"an indexed record",
       ncutBuildList(1, L"KVE_MARKING_ORDER", 302, longText.c_str(), 40, 2.5, 70, 1, 41, 1e300, 71, 2, 0),
       ncutBuildList(70, 9, 302, L"второй", 90, 100000, 280, 0, 0)},
      {"an index filled past half", ncutBuildList(1, L"KVE_DRAW", 302, longText.c_str(), 40, 2.5, 70, 1, 0), many()},
  };
  std::vector<NcDbObjectId> ids;
  std::vector<resbuf*> expected;
  for (const Case& c : cases) {
    const NcDbObjectId id = addRecord(nrx::fromUtf8(c.what).c_str(), nrx::copyChain(c.start));
    ids.push_back(id);
    {
      NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
      resbuf one{};
      for (int round = 0; round < 2; ++round) rec->valueOf(70, one);
      const resbuf* before = rec->data();
      EXPECT_EQ(rec->isEmpty(), before == nullptr) << c.what;
      const std::uint32_t writes = id.stub()->writes;
      ASSERT_EQ(rec->appendRbChain(*c.added), Nc::eOk) << c.what;
      rec.close();
      EXPECT_EQ(id.stub()->writes, writes + 1) << c.what;
    }
    resbuf* whole = nrx::copyChain(c.start);
    resbuf** tail = &whole;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = nrx::copyChain(c.added);
    expected.push_back(whole);
    std::vector<resbuf*> values;
    for (resbuf* rb = whole; rb; rb = rb->rbnext) values.push_back(rb);
    ExpectChain(id, values, c.what);
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
    EXPECT_TRUE(nrx::chainsEqual(rec->data(), whole)) << c.what;
    for (const resbuf* asked = whole; asked; asked = asked->rbnext) {
      const resbuf* first = whole;
      while (first->restype != asked->restype) first = first->rbnext;
      resbuf one{};
      ASSERT_TRUE(rec->valueOf(asked->restype, one)) << c.what << ": " << asked->restype;
      EXPECT_TRUE(SameValue(one, *first)) << c.what << ": " << asked->restype;
    }
    resbuf none{};
    EXPECT_FALSE(rec->valueOf(62 + 100 * 2, none)) << c.what;
  }
  // Refused: a code of extended data, a code 0, or the record open for read.
  {
    NcDbObjectPointer<NcDbXrecord> rec(ids[1], NcDb::kForWrite);
    resbuf* refused = ncutBuildList(71, 3, 1000, L"данные", 0);
    EXPECT_EQ(rec->appendRbChain(*refused), Nc::eInvalidInput);
    ncutRelRb(refused);
    resbuf zero{};
    EXPECT_EQ(rec->appendRbChain(zero), Nc::eInvalidInput);
    EXPECT_TRUE(nrx::chainsEqual(rec->data(), expected[1]));
  }
  {
    NcDbObjectPointer<NcDbXrecord> rec(ids[1], NcDb::kForRead);
    resbuf* more = ncutBuildList(71, 3, 0);
    EXPECT_EQ(rec->appendRbChain(*more), Nc::eNotOpenForWrite);
    ncutRelRb(more);
    EXPECT_TRUE(nrx::chainsEqual(rec->data(), expected[1]));
  }
  // Saved and read back; then appended to again as read from the file, saved and read back once more.
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("appended.dxf").c_str()), Nc::eOk);
  auto recordsOf = [&](NcDbDatabase& from) {
    std::vector<NcDbObjectId> found;
    NcDbObjectPointer<NcDbDictionary> root(from.namedObjectsDictionaryId(), NcDb::kForRead);
    NcDbObjectId testId;
    EXPECT_EQ(root->getAt(L"KV_TEST", testId), Nc::eOk);
    NcDbObjectPointer<NcDbDictionary> test(testId, NcDb::kForRead);
    for (const Case& c : cases) {
      NcDbObjectId id;
      EXPECT_EQ(test->getAt(nrx::fromUtf8(c.what).c_str(), id), Nc::eOk) << c.what;
      found.push_back(id);
    }
    return found;
  };
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("appended.dxf").c_str()), Nc::eOk) << back.lastFileError();
  const std::vector<NcDbObjectId> backIds = recordsOf(back);
  resbuf* again = ncutBuildList(280, 0, 1, L"ещё", 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    NcDbObjectPointer<NcDbXrecord> rec(backIds[i], NcDb::kForWrite);
    ASSERT_EQ(rec.openStatus(), Nc::eOk) << cases[i].what;
    EXPECT_TRUE(nrx::chainsEqual(rec->data(), expected[i])) << cases[i].what << ": read back";
    ASSERT_EQ(rec->appendRbChain(*again), Nc::eOk);
    resbuf** tail = &expected[i];
    while (*tail) tail = &(*tail)->rbnext;
    *tail = nrx::copyChain(again);
  }
  ncutRelRb(again);
  ASSERT_EQ(back.saveAs(tmp.file("again.dxf").c_str()), Nc::eOk);
  NcDbDatabase last(false);
  ASSERT_EQ(last.readDxfFile(tmp.file("again.dxf").c_str()), Nc::eOk) << last.lastFileError();
  const std::vector<NcDbObjectId> lastIds = recordsOf(last);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    NcDbObjectPointer<NcDbXrecord> rec(lastIds[i], NcDb::kForRead);
    ASSERT_EQ(rec.openStatus(), Nc::eOk) << cases[i].what;
    EXPECT_TRUE(nrx::chainsEqual(rec->data(), expected[i])) << cases[i].what << ": appended after a read";
  }
  for (const Case& c : cases) {
    ncutRelRb(c.start);
    ncutRelRb(c.added);
  }
  for (resbuf* chain : expected) ncutRelRb(chain);
}

// Records read from a file find their codes as the records they were saved from do: each code's first value,
// then after a value grown or shrunk before the others and values appended behind them. Short records, ones
// found through their index of codes, and ones holding codes more than once.
TEST_F(DictionaryFixture, XrecordsReadFromAFileFindTheirFirstValuesThroughChanges) {
  const std::wstring longText(300, L'ж');
  struct Case {
    const wchar_t* name;
    std::vector<int> codes;
  };
  std::vector<int> many, twice;
  for (int code = 1; code < 400 && many.size() < 60; ++code)
    if (nrx::rbKind(code) == nrx::RbKind::Int16 || nrx::rbKind(code) == nrx::RbKind::Real) many.push_back(code);
  twice = many;
  twice.insert(twice.end(), many.rbegin(), many.rend());
  const Case cases[] = {
      {L"KVE_SHORT", {1, 40, 70}},
      {L"KVE_MANY", many},
      {L"KVE_TWICE", twice},
  };
  // The value of a code at its place in the chain: every place another one.
  auto valueAt = [](int code, std::size_t place) {
    resbuf rb{};
    rb.restype = static_cast<short>(code);
    if (nrx::rbKind(code) == nrx::RbKind::String) rb.resval.rstring = const_cast<wchar_t*>(L"Щит");
    else if (nrx::rbKind(code) == nrx::RbKind::Real) rb.resval.rreal = 0.5 + static_cast<double>(place);
    else rb.resval.rint = static_cast<short>(place);
    return rb;
  };
  for (const Case& c : cases) {
    resbuf* first = nullptr;
    resbuf** tail = &first;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      const resbuf rb = valueAt(c.codes[i], i);
      *tail = nrx::copyRb(&rb);
      tail = &(*tail)->rbnext;
    }
    addRecord(c.name, first);
  }
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("asked.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("asked.dxf").c_str()), Nc::eOk) << back.lastFileError();
  NcDbObjectPointer<NcDbDictionary> root(back.namedObjectsDictionaryId(), NcDb::kForRead);
  NcDbObjectId testId;
  ASSERT_EQ(root->getAt(L"KV_TEST", testId), Nc::eOk);
  NcDbObjectPointer<NcDbDictionary> test(testId, NcDb::kForRead);
  // Every code asked, and one no record holds, against the first value of the chain as it is now.
  auto expectAsChain = [](NcDbXrecord& rec, std::vector<int> asked, const std::string& what) {
    asked.push_back(62);
    for (int code : asked) {
      const resbuf* expected = rec.data();
      while (expected && expected->restype != code) expected = expected->rbnext;
      resbuf got{};
      ASSERT_EQ(rec.valueOf(code, got), expected != nullptr) << what << ": code " << code;
      if (expected) {
        EXPECT_TRUE(SameValue(got, *expected)) << what << ": code " << code;
      }
    }
  };
  for (const Case& c : cases) {
    const std::string what = nrx::toUtf8(c.name);
    NcDbObjectId id;
    ASSERT_EQ(test->getAt(c.name, id), Nc::eOk) << what;
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
    ASSERT_EQ(rec.openStatus(), Nc::eOk) << what;
    expectAsChain(*rec.object(), c.codes, what + ", as read");
    // The first value shrinks (a real to a whole one, a text to the empty one) and then grows past what it
    // was (a real of every bit, a long text), every value behind it moving each time.
    const bool real = nrx::rbKind(c.codes[0]) == nrx::RbKind::Real;
    resbuf changed = valueAt(c.codes[0], 0);
    if (real) changed.resval.rreal = 2;
    else changed.resval.rstring = const_cast<wchar_t*>(L"");
    ASSERT_EQ(rec->setValueOf(changed), Nc::eOk) << what;
    expectAsChain(*rec.object(), c.codes, what + ", its first value shrunk");
    if (real) changed.resval.rreal = 1e300;
    else changed.resval.rstring = const_cast<wchar_t*>(longText.c_str());
    ASSERT_EQ(rec->setValueOf(changed), Nc::eOk) << what;
    expectAsChain(*rec.object(), c.codes, what + ", its first value grown");
    resbuf* more = ncutBuildList(302, longText.c_str(), 1, L"второй", 71, 5, 0);
    ASSERT_EQ(rec->appendRbChain(*more), Nc::eOk) << what;
    ncutRelRb(more);
    std::vector<int> asked = c.codes;
    asked.insert(asked.end(), {302, 71});
    expectAsChain(*rec.object(), asked, what + ", values appended");
  }
}

TEST_F(DictionaryFixture, ExtensionDictionariesOnRecordsAndDictionaries) {
  NcDbObjectId rec = addRecord(L"KVE_ELEMENT");
  for (NcDbObjectId owner : {rec, dictId}) {
    NcDbObjectPointer<NcDbObject> obj(owner, NcDb::kForWrite);
    ASSERT_EQ(obj->createExtensionDictionary(), Nc::eOk);
    EXPECT_EQ(obj->createExtensionDictionary(), Nc::eAlreadyInDb);
    NcDbObjectId xdict = obj->extensionDictionary();
    NcDbObjectPointer<NcDbDictionary> x(xdict, NcDb::kForWrite);
    EXPECT_EQ(x->ownerId(), owner);
    auto* inner = new NcDbXrecord();
    NcDbObjectId innerId;
    x->setAt(L"KVE_WHAT", inner, innerId);
    inner->close();
    x.close();
    EXPECT_EQ(obj->releaseExtensionDictionary(), Nc::eContainerNotEmpty);
    NcDbObjectPointer<NcDbDictionary>(xdict, NcDb::kForWrite)->remove(L"KVE_WHAT");
    EXPECT_EQ(obj->releaseExtensionDictionary(), Nc::eOk);
    EXPECT_TRUE(obj->extensionDictionary().isNull());
    EXPECT_TRUE(xdict.isErased());
  }
}

TEST(DeepClone, CopiesTheExtensionDictionaryAndRepointsReferencesAmongTheClones) {
  NcDbDatabase db;
  NcDbObjectId lineId, otherId;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    auto* other = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 2);
    ms->appendNcDbEntity(otherId, other);
    other->close();
    auto* line = new NcDbLine({0, 0, 0}, {3, 4, 0});
    ms->appendNcDbEntity(lineId, line);
    line->createExtensionDictionary();
    line->close();
  }
  ads_name self, other;
  ncdbGetAdsName(self, lineId);
  ncdbGetAdsName(other, otherId);
  {
    NcDbObjectPointer<NcDbLine> line(lineId, NcDb::kForRead);
    NcDbObjectPointer<NcDbDictionary> x(line->extensionDictionary(), NcDb::kForWrite);
    auto* rec = new NcDbXrecord();
    resbuf* chain = ncutBuildList(330, self, 331, other, 1, L"текст", 0);
    rec->setFromRbChain(*chain);
    ncutRelRb(chain);
    NcDbObjectId ignored;
    x->setAt(L"KVE_DRAW", rec, ignored);
    rec->close();
  }
  NcDbIdMapping map;
  ASSERT_EQ(db.deepCloneObjects({lineId}, db.modelSpaceId(), map), Nc::eOk);
  NcDbObjectId copyId;
  ASSERT_TRUE(map.lookup(lineId, copyId));
  NcDbObjectPointer<NcDbLine> copy(copyId, NcDb::kForRead);
  ASSERT_EQ(copy.openStatus(), Nc::eOk);
  EXPECT_EQ(copy->ownerId(), db.modelSpaceId());
  EXPECT_EQ(copy->endPoint(), NcGePoint3d(3, 4, 0));
  NcDbObjectPointer<NcDbLine> original(lineId, NcDb::kForRead);
  ASSERT_FALSE(copy->extensionDictionary().isNull());
  EXPECT_NE(copy->extensionDictionary(), original->extensionDictionary());
  NcDbObjectPointer<NcDbDictionary> x(copy->extensionDictionary(), NcDb::kForRead);
  EXPECT_EQ(x->ownerId(), copyId);
  NcDbObjectPointer<NcDbXrecord> rec;
  NcDbObjectId recId;
  ASSERT_EQ(x->getAt(L"KVE_DRAW", recId), Nc::eOk);
  rec.open(recId, NcDb::kForRead);
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  NcDbObjectId first, second;
  ncdbGetObjectId(first, chain->resval.rlname);
  ncdbGetObjectId(second, chain->rbnext->resval.rlname);
  EXPECT_EQ(first, copyId);     // the clone's own reference follows the clone
  EXPECT_EQ(second, otherId);   // a reference outside the cloned set stays
  EXPECT_STREQ(chain->rbnext->rbnext->resval.rstring, L"текст");
  ncutRelRb(chain);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
  EXPECT_EQ(ms->entityIds().back(), copyId);
}

}  // namespace
