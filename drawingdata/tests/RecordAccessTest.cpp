#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UserDictionaries.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntList.h"

namespace {

std::vector<std::wstring> Texts(resbuf* chain) {
  std::vector<std::wstring> out;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) out.push_back(rb->resval.rstring);
  FreeRb(chain);
  return out;
}

TEST(GroupCodeTypes, FollowTheRecordTable) {
  struct {
    int code, type;
  } cases[] = {{0, RTSTR},    {5, RTSTR},      {100, RTSTR},    {102, RTSTR},   {1, RTSTR},      {9, RTSTR},
               {10, RT3DPOINT}, {17, RT3DPOINT}, {18, RTNONE},    {38, RTREAL},   {59, RTREAL},    {60, RTSHORT},
               {79, RTSHORT}, {80, RTNONE},    {90, RTLONG},    {140, RTREAL},  {160, RTLONG},   {170, RTSHORT},
               {210, RTREAL}, {219, RTREAL},   {289, RTSHORT},  {300, RTSTR},   {310, RTNONE},   {320, RTSTR},
               {330, RTENAME}, {368, RTENAME}, {369, RTNONE},   {25, RTNONE}};
  for (auto c : cases) EXPECT_EQ(GetRbTypeByDxfCode(c.code), c.type) << c.code;
}

TEST_F(RecordFixture, AddExtDicRecNeverReplacesARecord) {
  NcDbObjectId ent = addEntity();
  EXPECT_FALSE(HasExtDicRec(ent, L"KVE_WHAT"));
  resbuf* first = ncutBuildList(1, L"первый", 70, 1, 0);
  resbuf* second = ncutBuildList(1, L"второй", 0);
  ASSERT_TRUE(AddExtDicRec(ent, L"KVE_WHAT", first));
  EXPECT_FALSE(AddExtDicRec(ent, L"KVE_WHAT", second));
  EXPECT_FALSE(AddExtDicRec(ent, L"KVE_EMPTY", nullptr));
  EXPECT_FALSE(HasExtDicRec(ent, L"KVE_EMPTY"));
  CString text;
  EXPECT_TRUE(GetStringFromExtDic(ent, L"KVE_WHAT", 1, text));
  EXPECT_EQ(text, CString(L"первый"));
  ads_name name;
  nameOf(ent, name);
  EXPECT_TRUE(HasExtDic(name));
  EXPECT_TRUE(HasExtDicRec(name, L"KVE_WHAT"));
  FreeRb(first);
  FreeRb(first);  // an empty holder is left alone
  FreeRb(second);
  EXPECT_EQ(first, nullptr);
}

TEST_F(RecordFixture, IntegersAreSixteenBitValues) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(70, -1, 71, 2, 72, 0, 0));
  int i = 0;
  bool b = true;
  EXPECT_TRUE(GetIntFromExtDic(ent, L"KVE_WHAT", 70, i));
  EXPECT_EQ(i, -1);
  EXPECT_TRUE(GetBoolFromExtDic(ent, L"KVE_WHAT", 70, b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(GetBoolFromExtDic(ent, L"KVE_WHAT", 71, b));
  EXPECT_TRUE(b);
  SetElemInt(ent, L"KVE_WHAT", 72, 70000);
  EXPECT_TRUE(GetElemInt(ent, L"KVE_WHAT", 72, i));
  EXPECT_EQ(i, 4464);
  EXPECT_TRUE(printed.empty());
}

TEST_F(RecordFixture, SettersChangeOnlyExistingCodesAndTheFirstOfThem) {
  NcDbObjectId ent = addElement(L"KVE_DRAW", ncutBuildList(1, L"a", 1, L"b", 40, 1.0, 0));
  SetElemString(ent, L"KVE_DRAW", 1, L"Щ1");
  resbuf* chain = GetExtDicRecChain(ent, L"KVE_DRAW");
  ASSERT_NE(chain, nullptr);
  EXPECT_STREQ(chain->resval.rstring, L"Щ1");
  EXPECT_STREQ(chain->rbnext->resval.rstring, L"b");
  EXPECT_EQ(chain->rbnext->rbnext->resval.rreal, 1.0);
  FreeRb(chain);
  CString text;
  GetElemString(ent, L"KVE_DRAW", 1, text);
  EXPECT_EQ(text, CString(L"Щ1"));

  ModRealInExtDic(ent, L"KVE_DRAW", 41, 5.0);
  EXPECT_EQ(printed, L"\nGetRbFromXrecord: В записи KVE_DRAW код 41 отсутствует");
  double d = 0;
  EXPECT_FALSE(GetRealFromExtDic(ent, L"KVE_DRAW", 41, d));

  printed.clear();
  SetElemReal(ent, L"KVE_MISSING", 40, 5.0);
  ModIntInExtDic(addEntity(), L"KVE_WHAT", 70, 1);
  EXPECT_TRUE(printed.empty());
}

TEST_F(RecordFixture, FailedStringGettersLeaveOrEmptyTheOutput) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(1, L"x", 0));
  CString kept(L"прежнее");
  EXPECT_FALSE(GetElemString(ent, L"KVE_NONE", 1, kept));
  EXPECT_EQ(kept, CString(L"прежнее"));
  EXPECT_FALSE(GetStringFromExtDic(ent, L"KVE_NONE", 1, kept));
  EXPECT_TRUE(kept.IsEmpty());
  kept = L"прежнее";
  EXPECT_FALSE(GetElemString(ent, L"KVE_WHAT", 2, kept));  // record found, code absent
  EXPECT_TRUE(kept.IsEmpty());
}

// The values of a record read in one walk end, and are traced, as the getters called one by one leave them:
// a text emptied for a code the record lacks or holds as a number, numbers untouched for absent codes, a
// repeated code taking its first value, nothing touched in a record the element lacks.
TEST_F(RecordFixture, OneWalkOfARecordTakesEachValueAsItsGetter) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(1, L"вид", 40, 2.5, 70, 3, 40, 7.5, 300, L"", 0));
  struct Values {
    CString texts[3];
    int ints[2] = {-1, -1};
    double reals[2] = {-1, -1};
  };
  auto asks = [](Values& v) {
    return std::vector<CElemRecordSet::Ask>{{40, &v.reals[0]}, {1, &v.texts[0]}, {70, &v.ints[0]}, {2, &v.texts[1]},
                                            {40, &v.texts[2]}, {71, &v.ints[1]}, {41, &v.reals[1]}};
  };
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_NONE"}) {
    Values one, walk;
    for (Values* v : {&one, &walk})
      for (CString& t : v->texts) t = L"прежнее";
    std::wstring oneTrace, walkTrace;
    {
      CElemRecordSet recs(ent, &oneTrace);
      for (const CElemRecordSet::Ask& a : asks(one))
        std::visit(
            [&](auto* value) {
              using T = std::remove_pointer_t<decltype(value)>;
              if constexpr (std::is_same_v<T, CString>) recs.GetString(rec, a.code, *value);
              else if constexpr (std::is_same_v<T, int>) recs.GetInt(rec, a.code, *value);
              else recs.GetReal(rec, a.code, *value);
            },
            a.value);
    }
    {
      CElemRecordSet recs(ent, &walkTrace);
      const std::vector<CElemRecordSet::Ask> all = asks(walk);
      recs.GetValues(rec, all.data(), all.size());
    }
    EXPECT_EQ(oneTrace, walkTrace) << rec;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.texts[i], walk.texts[i]) << rec << " text " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(one.ints[i], walk.ints[i]) << rec << " int " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(one.reals[i], walk.reals[i]) << rec << " real " << i;
    // Texts traced only: the same trace and numbers, every text as it was; the record named by another
    // pointer to its name is the one found.
    Values traced;
    for (CString& t : traced.texts) t = L"прежнее";
    std::wstring tracedTrace;
    const std::wstring otherName(rec);
    {
      CElemRecordSet recs(ent, &tracedTrace);
      recs.TraceTextsOnly();
      const std::vector<CElemRecordSet::Ask> all = asks(traced);
      recs.GetValues(rec, all.data(), 3);
      recs.GetValues(otherName.c_str(), all.data() + 3, all.size() - 3);
    }
    EXPECT_EQ(tracedTrace, walkTrace) << rec;
    for (const CString& t : traced.texts) EXPECT_EQ(t, CString(L"прежнее")) << rec;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(traced.ints[i], walk.ints[i]) << rec << " int " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(traced.reals[i], walk.reals[i]) << rec << " real " << i;
  }
  Values read;
  CElemRecordSet recs(ent);
  const std::vector<CElemRecordSet::Ask> all = asks(read);
  recs.GetValues(L"KVE_WHAT", all.data(), all.size());
  EXPECT_EQ(read.reals[0], 2.5);
  EXPECT_EQ(read.texts[0], CString(L"вид"));
  EXPECT_EQ(read.ints[0], 3);
  EXPECT_TRUE(read.texts[1].IsEmpty());
  EXPECT_TRUE(read.texts[2].IsEmpty());
  EXPECT_EQ(read.ints[1], -1);
  EXPECT_EQ(read.reals[1], -1);
}

// Sets made in turn over one book of names answer every ask as sets of their own do: a name asked by
// several pointers, in another case, kept at run time, absent, a code sharing another's bit in the record's
// code bits, and more names than the book has places for.
TEST_F(RecordFixture, SetsSharingANameBookAnswerAsSetsOfTheirOwn) {
  std::vector<NcDbObjectId> elems;
  elems.push_back(addElement(L"KVE_WHAT", ncutBuildList(1, L"вид", 70, 3, 40, 2.5, 0)));
  ASSERT_TRUE(AddExtDicRec(elems.back(), L"KVE_DRAW", Chain{ncutBuildList(2, L"QF1", 0)}));
  ASSERT_TRUE(AddExtDicRec(elems.back(), L"KVE_R7", Chain{ncutBuildList(1, L"седьмая", 0)}));
  elems.push_back(addElement(L"kve_what", ncutBuildList(6, L"x", 40, 1.5, 0)));
  elems.push_back(addEntity());
  elems.push_back(addElement(L"KVE_R70", ncutBuildList(70, 9, 0)));
  const std::wstring copy = L"KVE_WHAT";
  std::vector<std::wstring> many;
  for (int i = 0; i < 80; ++i) many.push_back(L"KVE_R" + std::to_wstring(i));
  // Each ask's answer: whether it was found, and the value taken.
  const auto answers = [&](CElemRecordSet& recs) {
    std::wstring out;
    const auto text = [&](const wchar_t* rec, int code) {
      CString v = L"прежнее";
      out += recs.GetString(rec, code, v) ? L'1' : L'0';
      out += v.GetString();
      out += L'|';
    };
    const auto number = [&](const wchar_t* rec, int code) {
      int i = -1;
      double d = -1;
      out += recs.GetInt(rec, code, i) ? L'1' : L'0';
      out += recs.GetReal(rec, code, d) ? L'1' : L'0';
      out += std::to_wstring(i) + L' ' + std::to_wstring(d) + L'|';
    };
    for (const wchar_t* rec : {L"KVE_WHAT", copy.c_str(), L"kve_what", L"KVE_NONE", recs.Keep(L"KVE_DRAW")}) {
      for (int code : {1, 2, 6}) text(rec, code);
      for (int code : {40, 70, 71}) number(rec, code);
    }
    for (const std::wstring& name : many) {
      text(name.c_str(), 1);
      number(name.c_str(), 70);
    }
    out += recs.Has(L"KVE_DRAW") ? L'+' : L'-';
    return out;
  };
  CRecordNameBook book;
  for (int round = 0; round < 2; ++round)
    for (NcDbObjectId e : elems) {
      CElemRecordSet own(e), shared(e, book);
      EXPECT_EQ(answers(shared), answers(own)) << round;
    }
  CElemRecordSet first(elems[0], book);
  EXPECT_EQ(answers(first).substr(0, 10), L"1вид|0|0|1");
}

// The records of an entity opened once answer each name as the dictionary does: without case, an erased
// record not at all.
TEST_F(RecordFixture, OneOpenDictionaryFindsRecordsAsTheDictionaryDoes) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(1, L"x", 0));
  NcDbObjectId draw, gone;
  ASSERT_TRUE(AddExtDicRec(ent, L"kve_draw", Chain{ncutBuildList(2, L"QF1", 0)}, &draw));
  ASSERT_TRUE(AddExtDicRec(ent, L"KVE_GONE", Chain{ncutBuildList(1, L"y", 0)}, &gone));
  ASSERT_TRUE(AddExtDicRec(ent, L"Запись_Ё", Chain{ncutBuildList(1, L"z", 0)}));
  NcDbObjectPointer<NcDbXrecord>(gone, NcDb::kForWrite)->erase();
  NcDbObjectId dictId;
  ASSERT_TRUE(GetExtDicId(ent, dictId));
  const CExtDicRecs recs(ent);
  for (const wchar_t* name : {L"KVE_WHAT", L"kve_what", L"KVE_DRAW", L"kve_draw", L"KVE_GONE", L"KVE_NONE", L"",
                              L"Запись_Ё", L"ЗАПИСЬ_ё", L"Запись_Е"}) {
    NcDbObjectId byDictionary, byRecs;
    EXPECT_EQ(GetDicEntryId(dictId, name, byDictionary), recs.Find(name, byRecs)) << name;
    EXPECT_EQ(byDictionary, byRecs) << name;
  }
  NcDbObjectId found;
  EXPECT_TRUE(recs.Find(L"KVE_DRAW", found));
  EXPECT_EQ(found, draw);
  EXPECT_FALSE(recs.Find(L"KVE_GONE", found));
}

TEST_F(RecordFixture, FixedBufferGetterNeedsRoomForTheTerminatingZero) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(1, L"Щит", 0));
  wchar_t buf[8] = L"zzz";
  EXPECT_TRUE(GetStringFromExtDic(ent, L"KVE_WHAT", 1, buf, 4));
  EXPECT_STREQ(buf, L"Щит");
  EXPECT_FALSE(GetStringFromExtDic(ent, L"KVE_WHAT", 1, buf, 3));
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(printed,
            L"\nGetStringFromExtDic: Размер строковой переменной value недостаточен для копирования в него строковой "
            L"переменной Щит");
}

TEST_F(RecordFixture, RecordOpenedElsewhereIsReportedWithItsStatus) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(70, 1, 0));
  EXPECT_EQ(GetXRecFromDict(db.namedObjectsDictionaryId(), L"KV_NONE"), nullptr);
  EXPECT_TRUE(printed.empty());
  NcDbObjectId recId;
  ASSERT_TRUE(GetExtDicRecId(ent, L"KVE_WHAT", recId));
  NcDbObjectPointer<NcDbXrecord> holder(recId, NcDb::kForWrite);
  SetElemInt(ent, L"KVE_WHAT", 70, 5);
  EXPECT_EQ(printed, L"\nGetXRecFromDict:Невозможно открыть запись KVE_WHAT. Status=91");
  holder.close();
  NcDbObjectPointer<NcDbLine> entHolder(ent, NcDb::kForRead);
  printed.clear();
  ModIntInExtDic(ent, L"KVE_WHAT", 70, 5);
  EXPECT_EQ(printed, L"\nGetXRecFromExtDict:Невозможно открыть элемент. eWasOpenForRead");
}

// Values written through one open of the record end as the setters leave them, with the same lines: a code
// the record lacks, an empty record, a missing record, a record held open elsewhere and an entity held open
// elsewhere; CElemRecordWrite against the element setters, CExtDicRecordWrite against the extension
// dictionary ones.
TEST_F(RecordFixture, OneOpenWriterSetsAsTheSettersDo) {
  struct Case {
    const char* name;
    resbuf* (*chain)();
    bool held, entityHeld;
  } cases[] = {
      {"every code", [] { return ncutBuildList(6, L"старый", 60, 1, 61, 2, 40, 1.5, 303, L"000", 0); }, false, false},
      {"a code missing", [] { return ncutBuildList(60, 1, 303, L"000", 0); }, false, false},
      {"the first of a code twice", [] { return ncutBuildList(60, 1, 60, 7, 6, L"", 61, 0, 303, L"", 0); }, false,
       false},
      {"an empty record", [] { return static_cast<resbuf*>(nullptr); }, false, false},
      {"no record", nullptr, false, false},
      {"held open elsewhere", [] { return ncutBuildList(60, 1, 61, 2, 0); }, true, false},
      {"the entity held open elsewhere", [] { return ncutBuildList(60, 1, 61, 2, 40, 1.5, 0); }, false, true},
  };
  const auto write = [](auto&& setInt, auto&& setString, auto&& setReal) {
    setInt(60, 12);
    setString(6, L"новый");
    setReal(40, 2.25);
    setInt(61, 70000);
    setString(303, L"111");
    setInt(62, 3);
  };
  for (const Case& c : cases) {
    std::wstring lines[4];
    std::vector<std::wstring> values[4];
    for (int way = 0; way < 4; ++way) {
      NcDbObjectId ent = addEntity();
      NcDbObjectId recId;
      if (c.chain) {
        resbuf* chain = c.chain();
        NcDbObjectPointer<NcDbObject> obj(ent, NcDb::kForWrite);
        obj->createExtensionDictionary();
        obj.close();
        NcDbObjectId xdict;
        ASSERT_TRUE(GetExtDicId(ent, xdict));
        auto* rec = new NcDbXrecord();
        if (chain) rec->setFromRbChain(*chain);
        NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
        ASSERT_EQ(dict->setAt(L"KVE_DRAW1", rec, recId), Nc::eOk);
        rec->close();
        ncutRelRb(chain);
      }
      NcDbObjectPointer<NcDbXrecord> holder;
      if (c.held) holder.open(recId, NcDb::kForWrite);
      NcDbObjectPointer<NcDbObject> entHolder;
      if (c.entityHeld) entHolder.open(ent, NcDb::kForRead);
      printed.clear();
      if (way == 0) {
        write([&](int code, int v) { SetElemInt(ent, L"KVE_DRAW1", code, v); },
              [&](int code, const wchar_t* v) { SetElemString(ent, L"KVE_DRAW1", code, v); },
              [&](int code, double v) { SetElemReal(ent, L"KVE_DRAW1", code, v); });
      } else if (way == 1) {
        CElemRecordWrite rec(ent, L"KVE_DRAW1");
        write([&](int code, int v) { rec.SetInt(code, v); }, [&](int code, const wchar_t* v) { rec.SetString(code, v); },
              [&](int code, double v) { rec.SetReal(code, v); });
      } else if (way == 2) {
        write([&](int code, int v) { ModIntInExtDic(ent, L"KVE_DRAW1", code, v); },
              [&](int code, const wchar_t* v) { ModStringInExtDic(ent, L"KVE_DRAW1", code, v); },
              [&](int code, double v) { ModRealInExtDic(ent, L"KVE_DRAW1", code, v); });
      } else {
        CExtDicRecordWrite rec(ent, L"KVE_DRAW1");
        write([&](int code, int v) { rec.SetInt(code, v); }, [&](int code, const wchar_t* v) { rec.SetString(code, v); },
              [&](int code, double v) { rec.SetReal(code, v); });
      }
      lines[way] = printed;
      holder.close();
      entHolder.close();
      resbuf* chain = GetExtDicRecChain(ent, L"KVE_DRAW1");
      for (resbuf* rb = chain; rb; rb = rb->rbnext)
        values[way].push_back(std::to_wstring(rb->restype) + L"=" +
                              (rb->restype == 6 || rb->restype == 303 ? std::wstring(rb->resval.rstring)
                               : rb->restype == 40                    ? std::to_wstring(rb->resval.rreal)
                                                                      : std::to_wstring(rb->resval.rint)));
      FreeRb(chain);
    }
    EXPECT_EQ(lines[1], lines[0]) << c.name;
    EXPECT_EQ(values[1], values[0]) << c.name;
    EXPECT_EQ(lines[3], lines[2]) << c.name;
    EXPECT_EQ(values[3], values[2]) << c.name;
  }
}

// Values read and set in turn through one open of the record read as the getters read them, a value set
// reading back as set, and end as the setters leave them, with the same lines; until a value is set the
// drawing is not changed.
TEST_F(RecordFixture, OneOpenEditorReadsAndSetsAsTheGettersAndSettersDo) {
  struct Case {
    const char* name;
    resbuf* (*chain)();
    bool held;
  } cases[] = {
      {"every code", [] { return ncutBuildList(60, 1, 61, 2, 303, L"000", 0); }, false},
      {"a code missing", [] { return ncutBuildList(61, 2, 303, L"000", 0); }, false},
      {"no record", nullptr, false},
      {"held open elsewhere", [] { return ncutBuildList(60, 1, 303, L"000", 0); }, true},
  };
  for (const Case& c : cases) {
    std::wstring lines[2], reads[2];
    for (int way = 0; way < 2; ++way) {
      NcDbObjectId ent = c.chain ? addElement(L"KVE_DRAW1", c.chain()) : addEntity();
      NcDbObjectId recId;
      NcDbObjectPointer<NcDbXrecord> holder;
      if (c.held && GetExtDicRecId(ent, L"KVE_DRAW1", recId)) holder.open(recId, NcDb::kForRead);
      printed.clear();
      std::unique_ptr<CElemRecordEdit> edit;
      if (way == 1) edit = std::make_unique<CElemRecordEdit>(ent, L"KVE_DRAW1");
      // An integer of an integer code, a text of a text code.
      const auto read = [&](int code) {
        if (code != 303) {
          int i = -1;
          const bool has = edit ? edit->GetInt(code, i) : GetElemInt(ent, L"KVE_DRAW1", code, i);
          reads[way] += std::to_wstring(has) + L":" + std::to_wstring(i) + L"; ";
        }
        if (code != 60) {
          CString text = L"-";
          const bool has = edit ? edit->GetString(code, text) : GetElemString(ent, L"KVE_DRAW1", code, text);
          reads[way] += std::to_wstring(has) + L":" + text.GetString() + L"; ";
        }
      };
      const std::uint64_t changes = db.changeCount();
      read(60);
      read(303);
      // An editor that only reads leaves the drawing unchanged, as the getters do.
      if (edit) edit = std::make_unique<CElemRecordEdit>(ent, L"KVE_DRAW1");
      EXPECT_EQ(db.changeCount(), changes) << c.name;
      if (edit) {
        edit->SetInt(60, 12);
        edit->SetString(303, L"111");
      } else {
        SetElemInt(ent, L"KVE_DRAW1", 60, 12);
        SetElemString(ent, L"KVE_DRAW1", 303, L"111");
      }
      read(60);
      read(303);
      read(99);
      edit.reset();
      lines[way] = printed;
    }
    EXPECT_EQ(reads[1], reads[0]) << c.name;
    EXPECT_EQ(lines[1], lines[0]) << c.name;
  }
}

// A getter reads: it neither counts as a change of the drawing (whose close would ask to save it) nor fails
// while someone else holds the record open for read.
TEST_F(RecordFixture, GettersReadWithoutChangingTheDrawing) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(1, L"Щит", 70, 3, 40, 2.5, 0));
  NcDbObjectId recId;
  ASSERT_TRUE(GetExtDicRecId(ent, L"KVE_WHAT", recId));
  NcDbObjectPointer<NcDbXrecord> reader(recId, NcDb::kForRead);
  const std::uint64_t changes = db.changeCount();
  int i = 0;
  double d = 0;
  CString text;
  EXPECT_TRUE(GetIntFromExtDic(ent, L"KVE_WHAT", 70, i));
  EXPECT_TRUE(GetRealFromExtDic(ent, L"KVE_WHAT", 40, d));
  EXPECT_TRUE(GetStringFromExtDic(ent, L"KVE_WHAT", 1, text));
  EXPECT_FALSE(GetIntFromExtDic(ent, L"KVE_WHAT", 71, i));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(text, CString(L"Щит"));
  EXPECT_EQ(db.changeCount(), changes);
}

TEST_F(RecordFixture, RenameRemoveAndHandles) {
  NcDbObjectId ent = addElement(L"KVE_LABEL1", ncutBuildList(1, L"a", 0));
  AddExtDicRec(ent, L"KVE_LABEL2", Chain{ncutBuildList(1, L"b", 0)});
  EXPECT_FALSE(RenameExtDicRec(ent, L"KVE_LABEL1", L"KVE_LABEL2"));
  EXPECT_TRUE(RenameExtDicRec(ent, L"KVE_LABEL1", L"KVE_LABEL3"));
  EXPECT_EQ(Texts(GetExtDicRecNames(ent, L"")), (std::vector<std::wstring>{L"KVE_LABEL3", L"KVE_LABEL2"}));
  EXPECT_TRUE(RemoveExtDicRec(ent, L"KVE_LABEL2"));
  EXPECT_FALSE(RemoveExtDicRec(ent, L"KVE_LABEL2"));
  wchar_t handle[17] = L"junk";
  GetHandleText(NcDbObjectId::kNull, handle);
  EXPECT_STREQ(handle, L"");
  GetHandleText(ent, handle);
  EXPECT_EQ(NcDbHandle(handle).value(), ent.handle().value());
  NcDbBlockTableRecord* def = nullptr;
  EXPECT_NE(OpenBlockRefDefinition(ent, def, NcDb::kForRead), Nc::eOk);
  EXPECT_EQ(def, nullptr);
}

TEST_F(RecordFixture, ErasedExtensionDictionaryCountsAsNone) {
  NcDbObjectId ent = addElement(L"KVE_WHAT", ncutBuildList(70, 1, 0));
  NcDbObjectId xdict;
  ASSERT_TRUE(GetExtDicId(ent, xdict));
  NcDbObjectPointer<NcDbDictionary>(xdict, NcDb::kForWrite)->erase();
  EXPECT_FALSE(GetExtDicId(ent, xdict));
  EXPECT_FALSE(HasExtDicRec(ent, L"KVE_WHAT"));
}

TEST_F(RecordFixture, ReferenceToAnErasedEntityStaysUntilSaved) {
  NcDbObjectId label = addEntity();
  ads_name labelName;
  nameOf(label, labelName);
  NcDbObjectId ent = addElement(L"KVE_DRAW", ncutBuildList(330, labelName, 0));
  ASSERT_EQ(ncdbEntDel(labelName), RTNORM);
  ads_name got;
  ASSERT_TRUE(GetElemEName(ent, L"KVE_DRAW", 330, got));
  EXPECT_TRUE(ads_name_equal(got, labelName));
  NcDbObjectId gotId;
  ASSERT_TRUE(GetElemObjectId(ent, L"KVE_DRAW", 330, gotId));
  EXPECT_TRUE(gotId.isErased());
}

TEST_F(RecordFixture, UserDictionariesAreMadeOnceAndRecordsRemadeOnChange) {
  ads_name first, second;
  ASSERT_EQ(SetUserDicInRootDic(L"ШТАМП_Ф3", first), 1);
  ASSERT_EQ(SetUserDicInRootDic(L"ШТАМП_Ф3", second), 1);
  EXPECT_TRUE(ads_name_equal(first, second));
  ads_name none;
  EXPECT_EQ(GetRootDicEntryEName(L"ШТАМП_Ф5", none), 0);
  EXPECT_TRUE(printed.empty());

  NcDbObjectId dictId = IdFromEName(first);
  ASSERT_TRUE(AddDicRec(dictId, L"ШТАМП11", Chain{ncutBuildList(1, L"Иванов", 330, first, 0)}));
  ModStringInUserDic(first, L"ШТАМП11", 1, L"Петров");
  CString text;
  EXPECT_TRUE(GetStringFromDic(dictId, L"ШТАМП11", 1, text));
  EXPECT_EQ(text, CString(L"Петров"));

  ads_name before, target, after, got;
  NcDbObjectId beforeId;
  GetDicEntryId(dictId, L"ШТАМП11", beforeId);
  nameOf(beforeId, before);
  nameOf(addEntity(), target);
  EXPECT_EQ(ModENameInUserDic(first, L"ШТАМП11", 331, target), 0);
  EXPECT_EQ(printed, L"\nModENameInUserDic: В записи ШТАМП11 код 331 отсутствует");
  ASSERT_EQ(ModENameInUserDic(first, L"ШТАМП11", 330, target), 1);
  NcDbObjectId afterId;
  ASSERT_TRUE(GetDicEntryId(dictId, L"ШТАМП11", afterId));
  nameOf(afterId, after);
  EXPECT_FALSE(ads_name_equal(before, after));
  ASSERT_TRUE(GetENameFromDic(dictId, L"ШТАМП11", 330, got));
  EXPECT_TRUE(ads_name_equal(got, target));
  EXPECT_TRUE(GetStringFromDic(dictId, L"ШТАМП11", 1, text));
  EXPECT_EQ(text, CString(L"Петров"));
}

TEST_F(RecordFixture, RecordNamesAndRemovalOfElementRecords) {
  NcDbObjectId onlyElem = addElement(L"KVE_WHAT", ncutBuildList(70, 1, 0));
  AddExtDicRec(onlyElem, L"KVE_LABEL_1", Chain{ncutBuildList(70, 1, 0)});
  AddExtDicRec(onlyElem, L"X_KVE_LABEL_2", Chain{ncutBuildList(70, 1, 0)});
  EXPECT_EQ(Texts(GetExtDicRecNames(onlyElem, L"KVE_LABEL")), (std::vector<std::wstring>{L"KVE_LABEL_1", L"X_KVE_LABEL_2"}));
  EXPECT_EQ(GetExtDicRecNames(onlyElem, L"kve_label"), nullptr);  // the filter keeps case
  EXPECT_EQ(GetExtDicRecNames(addEntity(), L""), nullptr);
  ASSERT_TRUE(DelElemRecs(onlyElem));
  NcDbObjectId xdict;
  EXPECT_FALSE(GetExtDicId(onlyElem, xdict));

  NcDbObjectId mixed = addElement(L"KVE_WHAT", ncutBuildList(70, 1, 0));
  AddExtDicRec(mixed, L"OTHER_APP", Chain{ncutBuildList(70, 1, 0)});
  ASSERT_TRUE(DelElemRecs(mixed));
  EXPECT_EQ(Texts(GetExtDicRecNames(mixed, L"")), std::vector<std::wstring>{L"OTHER_APP"});
  EXPECT_FALSE(DelElemRecs(addEntity()));
}

TEST_F(RecordFixture, CopyElemDicReplacesKeepsAndRenumbersEmbeddedElements) {
  NcDbObjectId source = addElement(L"KVE_WHAT", ncutBuildList(1, L"источник", 0));
  AddExtDicRec(source, L"NOT_ELEM", Chain{ncutBuildList(1, L"чужая", 0)});
  NcDbObjectId embedded;
  AddExtDicRec(source, L"KVE_ELEMENT1", Chain{ncutBuildList(1, L"вложенный", 0)}, &embedded);
  ASSERT_TRUE(AddExtDicRec(embedded, L"KVE_WHAT", Chain{ncutBuildList(1, L"внутри", 0)}));
  NcDbObjectId target = addElement(L"KVE_WHAT", ncutBuildList(1, L"цель", 0));
  AddExtDicRec(target, L"KVE_OWN", Chain{ncutBuildList(1, L"своя", 0)});
  ads_name s, t;
  nameOf(source, s);
  nameOf(target, t);
  ASSERT_TRUE(CopyElemDic(s, t));
  CString text;
  GetStringFromExtDic(target, L"KVE_WHAT", 1, text);
  EXPECT_EQ(text, CString(L"источник"));
  EXPECT_TRUE(HasExtDicRec(target, L"KVE_OWN"));
  EXPECT_FALSE(HasExtDicRec(target, L"NOT_ELEM"));
  // The embedded element is copied as the target's first, naming the target.
  NcDbObjectId copied;
  EXPECT_FALSE(HasExtDicRec(target, L"KVE_ELEMENT1"));
  ASSERT_TRUE(GetExtDicRecId(target, L"KVE_ELEMENT0", copied));
  EXPECT_NE(copied, embedded);
  ads_name host;
  ASSERT_TRUE(GetENameFromExtDic(target, L"KVE_ELEMENT0", 330, host));
  EXPECT_EQ(IdFromEName(host), target);
  EXPECT_TRUE(GetStringFromExtDic(copied, L"KVE_WHAT", 1, text));
  EXPECT_EQ(text, CString(L"внутри"));
  ads_name bad = {0, 0};
  EXPECT_FALSE(CopyElemDic(bad, t));
  EXPECT_NE(printed.find(L"Копирование словаря: Невозможно возвратить ID-указатель элемента."), std::wstring::npos);
}

TEST_F(RecordFixture, MergeElemListsSkipsEqualDesignations) {
  NcDbObjectId a = addEntity(), b = addEntity(), c = addElement(L"KVE_DRAW", ncutBuildList(2, L"Щ2", 0));
  ads_name na, nb, nc;
  nameOf(a, na);
  nameOf(b, nb);
  nameOf(c, nc);
  resbuf* first = ncutBuildList(RTENAME, na, 0);
  resbuf* second = ncutBuildList(RTENAME, nb, RTENAME, nc, 0);
  resbuf* merged = MergeElemLists(first, second, true);
  std::vector<NcDbObjectId> ids;
  for (resbuf* rb = merged; rb; rb = rb->rbnext) ids.push_back(IdFromEName(rb->resval.rlname));
  EXPECT_EQ(ids, (std::vector<NcDbObjectId>{a, c}));  // b's "" equals a's ""
  FreeRb(merged);
  merged = MergeElemLists(first, second, false);
  int n = 0;
  for (resbuf* rb = merged; rb; rb = rb->rbnext) ++n;
  EXPECT_EQ(n, 3);
  FreeRb(merged);
  FreeRb(first);
  FreeRb(second);
}

TEST_F(RecordFixture, ChainSettersReplaceWholeRecordsButNotWithNull) {
  addSettings(L"KV_SCHEME_PREF", ncutBuildList(1, L"a", 62, 1, 0));
  resbuf* chain = ncutBuildList(62, 2, 1, L"b", 45, 0.05, 0);
  EXPECT_FALSE(SetDicEntryChain(db.namedObjectsDictionaryId(), nullptr, L"KV_SCHEME_PREF"));
  int i = 0;
  EXPECT_TRUE(GetIntFromRootDic(L"KV_SCHEME_PREF", 62, i));
  EXPECT_EQ(i, 1);
  ASSERT_TRUE(SetDicEntryChain(db.namedObjectsDictionaryId(), chain, L"KV_SCHEME_PREF"));
  FreeRb(chain);
  double d = 0;
  EXPECT_TRUE(GetRealFromRootDic(L"KV_SCHEME_PREF", 45, d));
  EXPECT_EQ(d, 0.05);
  resbuf* back = GetDicEntryChain(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->restype, 62);
  FreeRb(back);
  ModIntInRootDic(L"KV_SCHEME_PREF", 62, 274);
  bool flag = false;
  EXPECT_TRUE(GetBoolFromRootDic(L"KV_SCHEME_PREF", 62, flag, &db));
  EXPECT_TRUE(flag);
}

// An element's records given reals together end as each given them alone: set in place where the record holds
// every code, completed where it lacks some, and a record the element lacks leaves the others written.
TEST_F(RecordFixture, RealsOfSeveralRecordsAreSetAsEachRecordsAlone) {
  const int codes[] = {40, 41, 51, 52};
  const double a[] = {1.5, -2.5, 3.25, 0}, b[] = {7, 8, 9, 10}, c[] = {-1, -2, -3, -4};
  for (const bool inCommand : {false, true}) {
    SCOPED_TRACE(inCommand ? "within a command" : "outside a command");
    std::unique_ptr<CCommandRecordCache> command;
    if (inCommand) command = std::make_unique<CCommandRecordCache>();
    ads_name together, alone;
    for (ads_name* e : {&together, &alone}) {
      nameOf(addElement(L"KVE_POLUS_A_0_1", ncutBuildList(1, L"A", 40, 0.0, 41, 0.0, 51, 0.0, 52, 0.0, 0)), *e);
      ASSERT_TRUE(AddExtDicRec(IdFromEName(*e), L"KVE_POLUS_B_0_1", Chain{ncutBuildList(1, L"B", 41, 5.0, 0)}));
    }
    const RecordReals recs[] = {{L"KVE_POLUS_B_0_1", ncdbKeyHash(L"KVE_POLUS_B_0_1"), b},
                                {L"KVE_POLUS_C_0_1", ncdbKeyHash(L"KVE_POLUS_C_0_1"), c},
                                {L"KVE_POLUS_A_0_1", ncdbKeyHash(L"KVE_POLUS_A_0_1"), a}};
    EXPECT_FALSE(PutRealsInExtDicRecs(together, codes, 4, recs, 3));
    EXPECT_TRUE(PutRealsInExtDicRec(alone, L"KVE_POLUS_B_0_1", {{40, 7}, {41, 8}, {51, 9}, {52, 10}}));
    EXPECT_FALSE(PutRealsInExtDicRec(alone, L"KVE_POLUS_C_0_1", {{40, -1}, {41, -2}, {51, -3}, {52, -4}}));
    EXPECT_TRUE(PutRealsInExtDicRec(alone, L"KVE_POLUS_A_0_1", {{40, 1.5}, {41, -2.5}, {51, 3.25}, {52, 0}}));
    for (const wchar_t* rec : {L"KVE_POLUS_A_0_1", L"KVE_POLUS_B_0_1"}) {
      SCOPED_TRACE(testing::Message() << rec);
      resbuf* mine = GetExtDicRecChain(together, rec);
      resbuf* theirs = GetExtDicRecChain(alone, rec);
      int n = 0;
      const resbuf *x = mine, *y = theirs;
      for (; x && y; x = x->rbnext, y = y->rbnext, ++n) {
        ASSERT_EQ(x->restype, y->restype);
        if (x->restype == 1) EXPECT_STREQ(x->resval.rstring, y->resval.rstring);
        else EXPECT_EQ(x->resval.rreal, y->resval.rreal);
      }
      EXPECT_EQ(x, nullptr);
      EXPECT_EQ(y, nullptr);
      EXPECT_EQ(n, 5);
      FreeRb(mine);
      FreeRb(theirs);
    }
    double v = 0;
    EXPECT_TRUE(GetRealFromExtDic(together, L"KVE_POLUS_B_0_1", 41, v));
    EXPECT_EQ(v, 8);
    EXPECT_TRUE(GetRealFromExtDic(together, L"KVE_POLUS_A_0_1", 51, v));
    EXPECT_EQ(v, 3.25);
  }
}

}  // namespace

namespace {

TEST_F(RecordFixture, AppendToBlockReportsAMissingBlockAndLeavesTheEntityToTheCaller) {
  auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(AppendToBlock(line, L"НЕТ_ТАКОГО"));
  EXPECT_EQ(alerts, L"Ошибка чтения записей таблицы блоков...");
  EXPECT_TRUE(line->isNewObject());
  ASSERT_TRUE(AppendToModelSpace(line));
  EXPECT_TRUE(line->isWriteEnabled());  // the caller closes it
  EXPECT_EQ(line->ownerId(), db.modelSpaceId());
  line->close();
}

}  // namespace

namespace command_cache_test {

constexpr const wchar_t* kAsked[] = {L"KVE_A", L"kve_a", L"KVE_B", L"KVE_NEW", L"KVE_C"};

// The element's record of the name as its dictionary holds it now, the dictionary opened on its own.
NcDbObjectId HeldNow(NcDbObjectId elem, const wchar_t* name) {
  NcDbObjectId id;
  NcDbObjectPointer<NcDbEntity> ent(elem, NcDb::kForRead);
  if (ent.openStatus() != Nc::eOk) return id;
  const NcDbObjectId xdict = ent->extensionDictionary();
  ent.close();
  if (!xdict.isValid() || xdict.isErased()) return id;
  NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForRead);
  if (dict.openStatus() == Nc::eOk) dict->getAt(name, id);
  return id;
}

// The element's extension dictionary as the element, opened on its own, gives it now (null when it does not
// open or has none live).
NcDbObjectId DictNow(NcDbObjectId elem) {
  NcDbObjectPointer<NcDbEntity> ent(elem, NcDb::kForRead);
  if (ent.openStatus() != Nc::eOk) return NcDbObjectId();
  const NcDbObjectId xdict = ent->extensionDictionary();
  return xdict.isValid() && !xdict.isErased() ? xdict : NcDbObjectId();
}

// Every look-up the command's cache answers, each held to what the element and its dictionary answer now.
void ExpectAnswersAsNow(NcDbObjectId elem) {
  NcDbObjectId xdict;
  const NcDbObjectId dictNow = DictNow(elem);
  EXPECT_EQ(GetExtDicId(elem, xdict), dictNow.isValid());
  if (dictNow.isValid()) {
    EXPECT_EQ(xdict, dictNow);
  }
  for (const wchar_t* name : kAsked) {
    SCOPED_TRACE(testing::Message() << "the record " << name);
    NcDbObjectId id;
    const NcDbObjectId held = HeldNow(elem, name);
    EXPECT_EQ(GetExtDicRecId(elem, name, id), held.isValid());
    EXPECT_EQ(id, held);
    CString text;
    EXPECT_EQ(GetElemString(elem, name, 1, text), held.isValid());
  }
}

struct Change {
  const char* what;
  std::function<void(NcDbObjectId elem)> make;
};

}  // namespace command_cache_test

using command_cache_test::Change;
using command_cache_test::ExpectAnswersAsNow;
using command_cache_test::HeldNow;
using command_cache_test::kAsked;

// Within a command, look-ups of an element's dictionary and records answer as the element and its dictionary do
// after every kind of change between them: a record added, removed, renamed, replaced or erased, the dictionary
// erased or released and made again, the element erased and put back; a record of a dictionary open for write
// is found by no look-up while it is open, nor the dictionary of an element open for write.
TEST_F(RecordFixture, LookUpsWithinACommandAnswerAsTheDictionaryThroughChanges) {
  const Change changes[] = {
      {"nothing", [](NcDbObjectId) {}},
      {"a record added", [](NcDbObjectId e) { EXPECT_TRUE(AddExtDicRec(e, L"KVE_NEW", Chain{ncutBuildList(1, L"n", 0)})); }},
      {"a record removed", [](NcDbObjectId e) { EXPECT_TRUE(RemoveExtDicRec(e, L"KVE_A")); }},
      {"a record renamed", [](NcDbObjectId e) { EXPECT_TRUE(RenameExtDicRec(e, L"KVE_B", L"KVE_NEW")); }},
      {"a record renamed into the name of one removed",
       [](NcDbObjectId e) {
         EXPECT_TRUE(RemoveExtDicRec(e, L"KVE_A"));
         EXPECT_TRUE(RenameExtDicRec(e, L"KVE_B", L"KVE_A"));
       }},
      {"a record replaced",
       [](NcDbObjectId e) {
         NcDbObjectId xdict;
         ASSERT_TRUE(GetExtDicId(e, xdict));
         NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
         auto* rec = new NcDbXrecord;
         ASSERT_EQ(rec->setFromRbChain(*Chain{ncutBuildList(1, L"a2", 0)}.rb), Nc::eOk);
         NcDbObjectId id;
         ASSERT_EQ(dict->setAt(L"KVE_A", rec, id), Nc::eOk);
         rec->close();
       }},
      {"a record erased",
       [](NcDbObjectId e) {
         NcDbObjectId id;
         ASSERT_TRUE(GetExtDicRecId(e, L"KVE_B", id));
         NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
         EXPECT_EQ(rec->erase(), Nc::eOk);
       }},
      {"the dictionary erased",
       [](NcDbObjectId e) {
         NcDbObjectId xdict;
         ASSERT_TRUE(GetExtDicId(e, xdict));
         NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForWrite);
         EXPECT_EQ(dict->erase(), Nc::eOk);
       }},
      {"the dictionary emptied, released and made again with other records",
       [](NcDbObjectId e) {
         EXPECT_TRUE(RemoveExtDicRec(e, L"KVE_A"));
         EXPECT_TRUE(RemoveExtDicRec(e, L"KVE_B"));
         {
           NcDbObjectPointer<NcDbEntity> ent(e, NcDb::kForWrite);
           EXPECT_EQ(ent->releaseExtensionDictionary(), Nc::eOk);
         }
         EXPECT_TRUE(AddExtDicRec(e, L"KVE_B", Chain{ncutBuildList(1, L"b2", 0)}));
       }},
      {"the element erased",
       [](NcDbObjectId e) {
         NcDbObjectPointer<NcDbEntity> ent(e, NcDb::kForWrite);
         EXPECT_EQ(ent->erase(), Nc::eOk);
       }},
      {"the element erased and put back",
       [](NcDbObjectId e) {
         NcDbObjectPointer<NcDbEntity> ent(e, NcDb::kForWrite);
         EXPECT_EQ(ent->erase(), Nc::eOk);
         EXPECT_EQ(ent->erase(false), Nc::eOk);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const NcDbObjectId elem = addElement(L"KVE_A", ncutBuildList(1, L"a", 0));
    ASSERT_TRUE(AddExtDicRec(elem, L"KVE_B", Chain{ncutBuildList(1, L"b", 0)}));
    CCommandRecordCache command;
    ASSERT_EQ(CCommandRecordCache::Current(), &command);
    // Asked twice before the change, so that the second answers are the kept ones.
    for (int round = 0; round < 2; ++round) ExpectAnswersAsNow(elem);
    c.make(elem);
    SCOPED_TRACE("after");
    ExpectAnswersAsNow(elem);
    ExpectAnswersAsNow(elem);
  }
  NcDbObjectId xdict;
  const NcDbObjectId elem = addElement(L"KVE_A", ncutBuildList(1, L"a", 0));
  ASSERT_TRUE(GetExtDicId(elem, xdict));
  CCommandRecordCache command;
  NcDbObjectId id;
  ASSERT_TRUE(GetExtDicRecId(elem, L"KVE_A", id));
  {
    NcDbObjectPointer<NcDbDictionary> writing(xdict, NcDb::kForWrite);
    EXPECT_FALSE(GetExtDicRecId(elem, L"KVE_A", id));
    EXPECT_FALSE(GetDicEntryId(xdict, L"KVE_A", id));
  }
  EXPECT_TRUE(GetExtDicRecId(elem, L"KVE_A", id));
  // An element open for write gives its dictionary to no look-up while it is open, as it would not open for
  // read; a look-up after it was closed, or after it was opened for read, finds it again.
  for (const NcDb::OpenMode mode : {NcDb::kForWrite, NcDb::kForRead}) {
    NcDbObjectId found;
    {
      NcDbObjectPointer<NcDbEntity> open(elem, mode);
      ASSERT_EQ(open.openStatus(), Nc::eOk);
      EXPECT_EQ(GetExtDicId(elem, found), mode == NcDb::kForRead);
      EXPECT_EQ(GetExtDicRecId(elem, L"KVE_A", id), mode == NcDb::kForRead);
      if (mode == NcDb::kForWrite) {
        ASSERT_EQ(open->downgradeOpen(), Nc::eOk);
      }
      EXPECT_TRUE(GetExtDicId(elem, found));
    }
    EXPECT_TRUE(GetExtDicId(elem, found));
    EXPECT_EQ(found, xdict);
  }
}

// The editor's commands each get a cache for their run, a command run inside another shares the outer one's,
// and none is left once the outermost command has ended, been cancelled or failed; work that opens its own
// around a command's keeps the one it finds.
TEST(CommandRecordsReactor, GivesEachCommandItsCacheForItsRun) {
  for (int end = 0; end < 3; ++end) {
    CCommandRecordsReactor reactor;
    ASSERT_EQ(CCommandRecordCache::Current(), nullptr);
    reactor.commandWillStart(L"OUTER");
    CCommandRecordCache* outer = CCommandRecordCache::Current();
    ASSERT_NE(outer, nullptr);
    reactor.commandWillStart(L"INNER");
    EXPECT_EQ(CCommandRecordCache::Current(), outer);
    {
      CCommandRecordCache own;
      EXPECT_EQ(CCommandRecordCache::Current(), outer);
    }
    reactor.commandEnded(L"INNER");
    EXPECT_EQ(CCommandRecordCache::Current(), outer);
    if (end == 0) reactor.commandEnded(L"OUTER");
    if (end == 1) reactor.commandCancelled(L"OUTER");
    if (end == 2) reactor.commandFailed(L"OUTER");
    EXPECT_EQ(CCommandRecordCache::Current(), nullptr);
  }
}
