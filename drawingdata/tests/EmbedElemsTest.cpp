#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A host element holding the embedded elements numbered 0 and 2 (a receiver and a breaker), and an element
// holding one of its own.
class EmbedElems : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    host = addElement(L"KVE_WHAT", ncutBuildList(2, L"Соединение", 0));
    other = addElement(L"KVE_WHAT", ncutBuildList(2, L"Соединение", 0));
    rec0 = embed(host, L"KVE_ELEMENT0", L"Электроприемник");
    rec2 = embed(host, L"KVE_ELEMENT2", L"Аппарат защиты и управления");
    otherOwn = embed(other, L"KVE_ELEMENT0", L"Монтажное изделие");
  }
  NcDbObjectId embed(NcDbObjectId to, const wchar_t* key, const wchar_t* group) {
    NcDbObjectId rec;
    EXPECT_TRUE(GetEmbedElemRec(to, key, rec));
    EXPECT_TRUE(AddExtDicRec(rec, L"KVE_WHAT", Chain{ncutBuildList(2, group, 4, L"Вид", 0)}));
    EXPECT_TRUE(AddExtDicRec(rec, L"KVE_DRAW", Chain{ncutBuildList(2, L"QF1", 0)}));
    return rec;
  }
  static std::vector<std::wstring> Keys(NcDbObjectId elem) {
    std::vector<std::wstring> keys;
    resbuf* names = GetExtDicRecNames(elem, L"KVE_ELEMENT");
    for (const resbuf* rb = names; rb; rb = rb->rbnext) keys.emplace_back(rb->resval.rstring);
    FreeRb(names);
    return keys;
  }
  static std::wstring Group(NcDbObjectId elem) {
    CString group;
    GetStringFromExtDic(elem, L"KVE_WHAT", 2, group);
    return group.GetString();
  }
  static NcDbObjectId HostNamed(NcDbObjectId rec) {
    NcDbObjectPointer<NcDbXrecord> x(rec, NcDb::kForRead);
    resbuf value;
    if (x.openStatus() != Nc::eOk || !x->valueOf(330, value)) return {};
    return IdFromEName(value.resval.rlname);
  }
  struct Named {
    ads_name name = {0, 0};
  };
  static Named Name(NcDbObjectId id) {
    Named n;
    nameOf(id, n.name);
    return n;
  }
  NcDbObjectId host, other, rec0, rec2, otherOwn;
};

TEST_F(EmbedElems, ANewRecordHoldsItsDefaultsAndAnExistingKeyComesBackUnchanged) {
  NcDbObjectPointer<NcDbXrecord> x(rec0, NcDb::kForRead);
  struct Expected {
    int code;
    short type;
    double value;
  } expected[] = {{1, RTSTR, 0},   {9, RTSTR, 0},   {40, RTREAL, 0}, {49, RTREAL, 0}, {60, RTSHORT, 0},
                  {61, RTSHORT, 1}, {62, RTSHORT, 1}, {63, RTSHORT, 0}, {66, RTSHORT, 1}, {69, RTSHORT, 0}};
  for (const Expected& e : expected) {
    resbuf value;
    ASSERT_TRUE(x->valueOf(e.code, value)) << e.code;
    if (e.type == RTSTR) {
      EXPECT_STREQ(value.resval.rstring, L"") << e.code;
    } else if (e.type == RTREAL) {
      EXPECT_EQ(value.resval.rreal, e.value) << e.code;
    } else {
      EXPECT_EQ(value.resval.rint, e.value) << e.code;
    }
  }
  resbuf none;
  EXPECT_FALSE(x->valueOf(5, none)) << "no code 5";
  x.close();
  EXPECT_EQ(HostNamed(rec0), host);

  ModStringInExtDic(rec0, L"KVE_DRAW", 2, L"QF7");
  NcDbObjectId again;
  EXPECT_TRUE(GetEmbedElemRec(host, L"KVE_ELEMENT0", again));
  EXPECT_EQ(again, rec0);
  CString mark;
  GetStringFromExtDic(again, L"KVE_DRAW", 2, mark);
  EXPECT_EQ(mark, L"QF7");

  // A host without an extension dictionary gets one; a null host gets nothing.
  const NcDbObjectId bare = addEntity();
  NcDbObjectId made, null;
  EXPECT_TRUE(GetEmbedElemRec(bare, L"KVE_ELEMENT0", made));
  EXPECT_EQ(HostNamed(made), bare);
  EXPECT_FALSE(GetEmbedElemRec(NcDbObjectId(), L"KVE_ELEMENT0", null));
  EXPECT_TRUE(null.isNull());
}

TEST_F(EmbedElems, ListsHoldEveryKeyContainingTheWordInDictionaryOrder) {
  NcDbObjectId suffixed, lower;
  EXPECT_TRUE(GetEmbedElemRec(host, L"OLD_KVE_ELEMENT_A", suffixed));
  // Keys compare without case in the dictionary, but the word is looked for with its case.
  EXPECT_TRUE(AddExtDicRec(host, L"kve_element9", Chain{ncutBuildList(1, L"", 0)}, &lower));
  NcDbObjectIdArray ids;
  GetEmbedElemList(host, ids, false);
  EXPECT_EQ(ids, (NcDbObjectIdArray{rec0, rec2, suffixed}));
  GetEmbedElemList(Name(host).name, ids, true);
  EXPECT_EQ(ids, (NcDbObjectIdArray{host, rec0, rec2, suffixed}));

  resbuf* chain = GetEmbedElemEntList(Name(host).name);
  std::vector<NcDbObjectId> names;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) names.push_back(IdFromEName(rb->resval.rlname));
  FreeRb(chain);
  EXPECT_EQ(names, (std::vector<NcDbObjectId>{rec0, rec2, suffixed}));

  const NcDbObjectId bare = addEntity();
  GetEmbedElemList(bare, ids, true);
  EXPECT_EQ(ids, (NcDbObjectIdArray{bare})) << "only the element itself";
  EXPECT_EQ(GetEmbedElemEntList(Name(bare).name), nullptr);
}

TEST_F(EmbedElems, HostsAndMembership) {
  const struct {
    NcDbObjectId elem;
    bool found;
    NcDbObjectId host;
  } hosts[] = {{host, true, host}, {rec2, true, host}, {otherOwn, true, other}, {NcDbObjectId(), false, {}}};
  for (const auto& c : hosts) {
    NcDbObjectId found;
    EXPECT_EQ(GetEmbedHostElem(c.elem, found), c.found);
    EXPECT_EQ(found, c.host);
  }
  ads_name found;
  ASSERT_TRUE(GetEmbedHostElem(Name(rec0).name, found));
  EXPECT_EQ(IdFromEName(found), host);
  // A settings record is no embedded element: its dictionary belongs to no entity.
  addSettings(L"KV_SCHEME_PREF", ncutBuildList(1, L"", 0));
  NcDbObjectId settings;
  ASSERT_TRUE(GetRootDicEntryId(L"KV_SCHEME_PREF", settings));
  NcDbObjectId none;
  EXPECT_FALSE(GetEmbedHostElem(settings, none));

  EXPECT_TRUE(IsEmbedElemOf(Name(rec0).name, Name(host).name));
  EXPECT_FALSE(IsEmbedElemOf(Name(rec0).name, Name(other).name));
  EXPECT_FALSE(IsEmbedElemOf(Name(host).name, Name(host).name));
  EXPECT_FALSE(IsEmbedElemOf(Name(host).name, Name(rec0).name));
}

TEST_F(EmbedElems, CopiesAreNumberedAfreshEachNamingItsNewHost) {
  NcDbObjectIdArray sources;
  GetEmbedElemList(host, sources, false);
  EXPECT_TRUE(SetEmbedElemList(other, sources));
  EXPECT_EQ(Keys(other), (std::vector<std::wstring>{L"KVE_ELEMENT0", L"KVE_ELEMENT1"}));
  NcDbObjectIdArray copies;
  GetEmbedElemList(other, copies, false);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(otherOwn.isErased()) << "the host's own embedded element is replaced";
  const std::wstring groups[] = {L"Электроприемник", L"Аппарат защиты и управления"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(HostNamed(copies[i]), other);
    EXPECT_EQ(Group(copies[i]), groups[i]);
    EXPECT_NE(copies[i], sources[i]);
  }
  EXPECT_EQ(Keys(host), (std::vector<std::wstring>{L"KVE_ELEMENT0", L"KVE_ELEMENT2"})) << "the sources stay";

  // Copying an element's records copies its embedded elements the same way.
  const NcDbObjectId target = addEntity();
  EXPECT_TRUE(CopyElemDic(host, target));
  EXPECT_EQ(Keys(target), (std::vector<std::wstring>{L"KVE_ELEMENT0", L"KVE_ELEMENT1"}));
  GetEmbedElemList(target, copies, false);
  for (NcDbObjectId copy : copies) EXPECT_EQ(HostNamed(copy), target);
  EXPECT_EQ(Group(target), L"Соединение");
}

// A record that cannot be erased stops the copy: the copies would otherwise mix with what is left.
TEST_F(EmbedElems, AFailedClearCopiesNothing) {
  const NcDbObjectId second = embed(other, L"KVE_ELEMENT1", L"Соединение");
  {
    NcDbObjectPointer<NcDbXrecord> held(second, NcDb::kForWrite);
    EXPECT_FALSE(SetEmbedElemList(other, {rec0, rec2}));
  }
  EXPECT_TRUE(otherOwn.isErased());
  NcDbObjectIdArray left;
  GetEmbedElemList(other, left, false);
  EXPECT_EQ(left, (NcDbObjectIdArray{second}));
  EXPECT_EQ(Group(second), L"Соединение");
  EXPECT_TRUE(ClearEmbedElemList(other));
  GetEmbedElemList(other, left, false);
  EXPECT_TRUE(left.empty());
  EXPECT_TRUE(ClearEmbedElemList(other)) << "nothing left to erase";
  EXPECT_FALSE(ClearEmbedElemList(NcDbObjectId()));
}

TEST_F(EmbedElems, EntriesCopyIntoARecordKeepingWhatItHolds) {
  NcDbObjectId rec;
  ASSERT_TRUE(GetEmbedElemRec(other, L"KVE_ELEMENT5", rec));
  EXPECT_TRUE(AddExtDicRec(rec, L"KVE_DRAW", Chain{ncutBuildList(2, L"Свой", 0)}));
  // An entry that is no record cannot be copied: said, and the others are still copied.
  NcDbObjectId xdict;
  ASSERT_TRUE(GetExtDicId(rec0, xdict));
  {
    NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
    auto* sub = new NcDbDictionary();
    NcDbObjectId subId;
    ASSERT_EQ(dict->setAt(L"KVE_SUB", sub, subId), Nc::eOk);
    sub->close();
  }
  EXPECT_FALSE(MakeEmbedElemInExtDic(rec0, rec));
  EXPECT_NE(printed.find(L"MakeEmbedElemInExtDic: Невозможно открыть запись KVE_SUB"), std::wstring::npos) << printed;
  CString mark;
  GetStringFromExtDic(rec, L"KVE_DRAW", 2, mark);
  EXPECT_EQ(mark, L"Свой");
  EXPECT_EQ(Group(rec), L"Электроприемник");
  EXPECT_FALSE(MakeEmbedElemInExtDic(NcDbObjectId(), rec));
}

TEST_F(EmbedElems, EmbeddedElementsSurviveTheDrawingFile) {
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("embedded.dxf").c_str()), Nc::eOk);
  if (nrxtest::haveEzdxf()) {
    const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "embedded.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
  }
  NcDbDatabase back;
  ASSERT_EQ(back.readDxfFile(tmp.file("embedded.dxf").c_str()), Nc::eOk) << back.lastFileError();
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  NcDbObjectId backHost;
  ASSERT_EQ(back.getNcDbObjectId(backHost, false, host.handle()), Nc::eOk);
  EXPECT_EQ(Keys(backHost), (std::vector<std::wstring>{L"KVE_ELEMENT0", L"KVE_ELEMENT2"}));
  NcDbObjectIdArray ids;
  GetEmbedElemList(backHost, ids, false);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(HostNamed(ids[0]), backHost);
  EXPECT_EQ(Group(ids[1]), L"Аппарат защиты и управления");
  NcDbObjectId found;
  EXPECT_TRUE(GetEmbedHostElem(ids[1], found));
  EXPECT_EQ(found, backHost);
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

}  // namespace
