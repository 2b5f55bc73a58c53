#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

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
