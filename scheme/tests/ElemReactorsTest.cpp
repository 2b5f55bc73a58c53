#include "scheme/ElemReactors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "drawingdata/ElemEditReactor.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/tests/ElemEditFixture.h"

namespace {

class ElemReactors : public ElemEditFixture {
 protected:
  void TearDown() override {
    g_MLeaderText = {};
    ElemEditFixture::TearDown();
  }
  // The drawing's object reactor, as the drawing set-up leaves it in KV_REACTORS.
  NcDbObjectId objectReactor() {
    return GetReactorsEntryId(kObjectReactorEntry, true, []() -> NcDbObject* { return new ZT_PersistentObjReactor(); });
  }
  static void attach(NcDbObjectId ent, NcDbObjectId reactor) {
    NcDbObjectPointer<NcDbObject> obj(ent, NcDb::kForWrite);
    obj->addPersistentReactor(reactor);
  }
  static void touch(NcDbObjectId ent) { NcDbObjectPointer<NcDbObject> obj(ent, NcDb::kForWrite); }
  std::vector<NcDbObjectId> copyOnce(NcDbObjectId id) {
    NcDbIdMapping map;
    EXPECT_EQ(db.deepCloneObjects({id}, db.modelSpaceId(), map), Nc::eOk);
    NcDbObjectId copy;
    map.lookup(id, copy);
    return {copy};
  }
};

// Each class writes its subclass marker and refuses an entry without it, or with another class's.
TEST_F(ElemReactors, DxfEntryNeedsItsOwnSubclassMarker) {
  const struct {
    std::function<NcDbObject*()> make;
    const char* marker;
    const char* other;
  } cases[] = {{[] { return new ZT_ElemCopyReactor(); }, "CMNPLANREACTOR", "ZT_PERSISTENT_OBJ_REACTOR"},
               {[] { return new ZT_PersistentObjReactor(); }, "ZT_PERSISTENT_OBJ_REACTOR", "CMNPLANREACTOR"}};
  for (const auto& c : cases) {
    std::unique_ptr<NcDbObject> obj(c.make());
    NcDbDxfFiler out(&db);
    ASSERT_EQ(obj->dxfOutFields(&out), Nc::eOk);
    std::vector<NcDxfGroup> groups = out.written();
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back().code, 100);
    EXPECT_EQ(groups.back().value, c.marker);
    std::unique_ptr<NcDbObject> back(c.make());
    NcDbDxfFiler in(&db, &groups, 0, groups.size());
    EXPECT_EQ(back->dxfInFields(&in), Nc::eOk) << c.marker;

    for (bool other : {false, true}) {
      std::vector<NcDxfGroup> wrong = groups;
      if (other) wrong.back().value = c.other;
      else wrong.pop_back();
      std::unique_ptr<NcDbObject> refused(c.make());
      NcDbDxfFiler bad(&db, &wrong, 0, wrong.size());
      EXPECT_EQ(refused->dxfInFields(&bad), Nc::eBadDxfSequence) << c.marker << other;
      EXPECT_EQ(static_cast<int>(Nc::eBadDxfSequence), 69);
    }
  }
}

TEST_F(ElemReactors, ReactorObjectsSurviveADrawingSaveAndLoad) {
  const NcDbObjectId copyReactor = GetElemCopyReactorId(), objReactor = objectReactor();
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  AttachElemCopyReactor(x.id);
  nrxtest::TempDir tmp;
  const std::wstring file = tmp.file("reactors.dxf");
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << back.lastFileError();
  NcDbObjectId a, b, bx;
  ASSERT_EQ(back.getNcDbObjectId(a, false, copyReactor.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(b, false, objReactor.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(bx, false, x.id.handle()), Nc::eOk);
  EXPECT_EQ(NcDbObjectPointer<ZT_ElemCopyReactor>(a, NcDb::kForRead).openStatus(), Nc::eOk);
  EXPECT_EQ(NcDbObjectPointer<ZT_PersistentObjReactor>(b, NcDb::kForRead).openStatus(), Nc::eOk);
  EXPECT_EQ(NcDbObjectPointer<NcDbObject>(bx, NcDb::kForRead)->reactors(), NcDbObjectIdArray{a});
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(tmp.path() / "reactors.dxf").find("ERRORS 0"), std::string::npos);
  }
}

// The copy reactor records pairs only while recording is on.
TEST_F(ElemReactors, CopyReactorRecordsPairsOnlyWhileRecording) {
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  AttachElemCopyReactor(x.id);
  ElemCopyPairs& pairs = GetElemCopyPairs();
  pairs.clear();
  copyOnce(x.id);
  EXPECT_TRUE(pairs.sources.empty());
  pairs.recording = true;
  const NcDbObjectId copy = copyOnce(x.id).front();
  pairs.recording = false;
  EXPECT_EQ(pairs.sources, NcDbObjectIdArray{x.id});
  EXPECT_EQ(pairs.copies, NcDbObjectIdArray{copy});
  pairs.clear();
}

// Attaching twice lists the reactor once; detaching removes every copy reactor and keeps the others.
TEST_F(ElemReactors, AttachOnceDetachAllCopyReactors) {
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  const NcDbObjectId other = objectReactor();
  attach(x.id, other);
  AttachElemCopyReactor(x.id);
  AttachElemCopyReactor(x.name);
  const NcDbObjectId copyReactor = GetElemCopyReactorId();
  EXPECT_EQ(NcDbObjectPointer<NcDbObject>(x.id, NcDb::kForRead)->reactors(), (NcDbObjectIdArray{other, copyReactor}));
  // A second copy reactor object, as a drawing put together from two may hold.
  NcDbObjectId second;
  {
    NcDbObjectPointer<NcDbDictionary> root(db.namedObjectsDictionaryId(), NcDb::kForWrite);
    auto* r = new ZT_ElemCopyReactor();
    ASSERT_EQ(root->setAt(L"SECOND_COPY_REACTOR", r, second), Nc::eOk);
    r->close();
  }
  attach(x.id, second);
  DetachElemCopyReactor(x.name);
  EXPECT_EQ(NcDbObjectPointer<NcDbObject>(x.id, NcDb::kForRead)->reactors(), NcDbObjectIdArray{other});
}

// After a copy, the next modification of an element that names a label warns once; an open for modify in
// between, or an element without labels, shows nothing.
TEST_F(ElemReactors, CopiedElementWithLabelWarnsAtModification) {
  Elem labelled = line(L"X", {0, 0, 0}, {1, 0, 0}), plain = line(L"Y", {0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(AddExtDicRec(labelled.id, L"KVE_LABEL1", Chain{ncutBuildList(330, plain.name, 0)}));
  ZT_PersistentObjReactor reactor;
  for (const Elem* e : {&labelled, &plain}) {
    NcDbObjectPointer<NcDbObject> obj(e->id, NcDb::kForRead);
    reactor.copied(obj.object(), obj.object());
    EXPECT_TRUE(reactor.copyFlag());
    if (e == &labelled) user.Expect(L":answer ok");
    reactor.modified(obj.object());
    EXPECT_TRUE(user.Verify());
    reactor.openedForModify(obj.object());
    EXPECT_FALSE(reactor.copyFlag());
    reactor.modified(obj.object());  // no copy since: silent
  }
}

// A multileader's text is rebuilt at every close, once for the modification and once after the close, and
// the rebuild's own open and close do not start another.
TEST_F(ElemReactors, MultileaderTextRebuiltOnceAtEachClose) {
  static std::vector<std::pair<bool, bool>> calls;
  calls.clear();
  static NcDbObjectId leader;
  Elem l = line(L"", {0, 0, 0}, {1, 0, 0});
  leader = l.id;
  g_MLeaderText.isMLeader = [](const NcDbObject* o) { return o->objectId() == leader; };
  g_MLeaderText.makeLeaderText = [](NcDbObject* o, bool first, bool second) {
    EXPECT_TRUE(o->isWriteEnabled());
    calls.emplace_back(first, second);
  };
  attach(l.id, objectReactor());
  calls.clear();
  touch(l.id);
  EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));
  calls.clear();
  touch(l.id);
  EXPECT_EQ(calls.size(), 2u);
  // Another entity with the reactor is not a multileader: left alone.
  Elem other = line(L"", {0, 0, 0}, {1, 0, 0});
  attach(other.id, objectReactor());
  calls.clear();
  touch(other.id);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
