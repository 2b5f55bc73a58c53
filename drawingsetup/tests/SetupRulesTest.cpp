/*
 * Checks how opening a drawing brings its settings records and element records up to date. A
 * typical case puts old, incomplete or default records into the working drawing, runs
 * InitDrawingSchema and reads the records back, either as one text for a whole chain or value by
 * value. The version in KV_UPDATE decides which renames and resets run, so a case that depends on
 * it stores it before the load. The last group skips the load and calls the shared upgrade
 * operations directly on root entries and on single elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A chain of the given codes: texts for text codes, value + code for reals and integers.
resbuf* Values(std::initializer_list<int> codes, double base = 0) {
  // Integers take the bare code and base shifts the reals alone: with base 0.5, code 39 gives 39.5
  // while 60 stays 60. The caller takes over the chain; an empty list gives null.
  resbuf* head = nullptr;
  // tail points at the link to fill next, first head and then the rbnext of the last node, so the
  // chain keeps the order of the codes without a special case for the first one.
  resbuf** tail = &head;
  for (int code : codes) {
    resbuf* rb = ncutNewRb(code);
    switch (nrx::rbKind(rb->restype)) {
      case nrx::RbKind::String: nrx::setRbString(rb, L"старое"); break;
      case nrx::RbKind::Real: rb->resval.rreal = base + code; break;
      case nrx::RbKind::Int16: rb->resval.rint = static_cast<short>(code); break;
      default: break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

// Both ends are included: Range(39, 59) gives 21 codes. A first above last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int c = first; c <= last; ++c) v.push_back(c);
  return v;
}

class SetupRulesTest : public RecordFixture {
 protected:
  // The working drawing's (a case may work on a drawing of its own).
  NcDbObjectId root() { return ncdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId(); }
  void addRoot(const wchar_t* name, resbuf* chain) { EXPECT_TRUE(AddDicRec(root(), name, Chain{chain})); }
  // The layout is looked up by the record's name, so the name must be one that has a settings
  // layout.
  void addDefault(const wchar_t* name) { addRoot(name, BuildSettingsChain(GetSettingsRecordLayout(name))); }
  void addVersion(short v) { addRoot(L"KV_UPDATE", BuildUpdateChain(v)); }
  // Gives the whole chain as text, so a comparison covers codes, order and value types at once:
  // 16-bit integers end in s, as in 60=60s, and reals have no suffix. A null chain gives the empty
  // text.
  std::string chainOf(const wchar_t* name) {
    resbuf* chain = GetDicEntryChain(root(), name);
    std::string s = FormatChain(chain);
    FreeRb(chain);
    return s;
  }
  // The start value -1 means that nothing was read; 0 cannot serve for that, because it is a
  // version a drawing can really hold.
  short version() {
    short v = -1;
    GetShortFromRootDic(L"KV_UPDATE", 60, v);
    return v;
  }
  CString text(const wchar_t* rec, int code) {
    CString v;
    GetStringFromRootDic(rec, code, v);
    return v;
  }
  double real(const wchar_t* rec, int code) {
    double v = -1;
    GetRealFromRootDic(rec, code, v);
    return v;
  }
  short int16(const wchar_t* rec, int code) {
    short v = -1;
    GetShortFromRootDic(rec, code, v);
    return v;
  }
  // An element (it holds KVE_WHAT) whose own KV_UPDATE holds the version, or none for a negative one.
  void addElementOfVersion(int v) {
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(AppendToModelSpace(line));
    // The id is taken while the line is still open. After close the pointer must not be used, and
    // the records are attached through the id.
    NcDbObjectId id = line->objectId();
    line->close();
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{Values({1})}));
    // Zero still makes a record; only a negative version leaves it out.
    if (v >= 0) {
      EXPECT_TRUE(AddExtDicRec(id, L"KV_UPDATE", Chain{BuildUpdateChain(static_cast<short>(v))}));
    }
  }
};

// The version comes from the elements' own records when the drawing has none: 40, 66 and a missing
// one give 66, so an element without a record does not lower the result. Elements that all lack
// the record give 0, as do settings without elements, while an untouched drawing gets 152 and
// skips the renames.
TEST_F(SetupRulesTest, DataVersionIsDerivedWhenTheDrawingHasNoVersionRecord) {
  struct Case {
    const char* what;
    std::vector<int> elements;  // versions of the elements' own records, -1 for an element without one
    bool touched;               // the drawing holds module settings
    short version;
    bool renamed;  // the old settings names of early versions are replaced
  };
  const Case cases[] = {
      {"untouched new drawing", {}, false, 152, false},
      {"settings without elements", {}, true, 0, true},
      {"elements of versions 40 and 66 and one without", {40, 66, -1}, false, 66, true},
      {"an element without the record after one of 70", {70, -1}, false, 70, false},
      {"elements without the record", {-1, -1}, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NcDbDatabase drawing;
    // Each case needs a drawing without traces of the one before, and root() follows the working
    // database, so the helpers write into this one.
    ncdbHostApplicationServices()->setWorkingDatabase(&drawing);
    for (int v : c.elements) addElementOfVersion(v);
    if (c.touched) addDefault(L"KV_SCHEME_PREF");
    // The old name is present in the untouched case too, which still gets 152, so this entry alone
    // does not count as module settings. Its 40 shows the outcome: it arrives in KV_LEADER_PREF
    // after a rename, while a newly made record holds 0.8.
    addRoot(L"LIDER_PREF", Values({1, 40}));
    InitDrawingSchema();
    EXPECT_EQ(version(), c.version);
    EXPECT_EQ(HasDicEntry(root(), L"LIDER_PREF"), !c.renamed);
    EXPECT_EQ(real(L"KV_LEADER_PREF", 40), c.renamed ? 40.0 : 0.8);
    EXPECT_EQ(text(L"KV_ROOM_INFORMATION", 303), L"LBH000000000000");
    // Must come before the end of the loop body, where drawing is destroyed and the host would be
    // left with a pointer to it.
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
}

// 67 is the first version without the general renames, so CONNECT_PREF stays and a new
// KV_CONNECT_PREF with the default 500 is made beside it, instead of one holding the old 40.
TEST_F(SetupRulesTest, ExistingVersionIsKeptAndGatesTheRenames) {
  addVersion(67);
  addSettings(L"SCHEME_PREF", Values({1, 40}));
  addSettings(L"CONNECT_PREF", Values({1, 40}));
  InitDrawingSchema();
  EXPECT_EQ(version(), 67);
  // The scheme settings take their new name at every load, the others only below version 67.
  EXPECT_FALSE(HasDicEntry(root(), L"SCHEME_PREF"));
  EXPECT_EQ(chainOf(L"KV_SCHEME_PREF"), " 1=\"старое\" 40=40");  // renamed, not replaced
  EXPECT_TRUE(HasDicEntry(root(), L"CONNECT_PREF"));
  EXPECT_EQ(real(L"KV_CONNECT_PREF", 40), 500.0);
}

TEST_F(SetupRulesTest, OldElementRecordNamesAreReplacedBelowVersion68) {
  addVersion(67);
  // Set away from model space so that the check after the load can show that the renaming leaves
  // the drawing's mode as it was.
  db.setTilemode(false);
  NcDbObjectId elem = addElement(L"WHAT", Values({1}));
  for (const wchar_t* name : {L"POLUSB", L"Ярлык1", L"UPDATE", L"MEASURE_WIRE1", L"NET2"})
    EXPECT_TRUE(AddExtDicRec(elem, name, Chain{Values({1})}));
  NcDbObjectId embedded;
  // The id of the new record is kept because this record stands for an embedded element: it gets
  // an extension dictionary of its own, whose names must be replaced as well.
  EXPECT_TRUE(AddExtDicRec(elem, L"ЭЛЕМЕНТ3", Chain{Values({1})}, &embedded));
  for (const wchar_t* name : {L"DRAW", L"UPDATE", L"POLUSA", L"ЭЛЕМЕНТ4"})
    EXPECT_TRUE(AddExtDicRec(embedded, name, Chain{Values({1})}));
  InitDrawingSchema();
  std::ostringstream s;
  NcDbObjectId ext;
  ASSERT_TRUE(GetExtDicId(elem, ext));
  DumpDictionary(s, ext, 0);
  // The dump also fixes the order: renamed records stand where the old ones stood. UPDATE is gone
  // on both levels, while MEASURE_WIRE1 and the nested ЭЛЕМЕНТ4 keep their names. The indented
  // lines are the embedded element's records.
  EXPECT_EQ(s.str(),
            "KVE_WHAT: 1=\"старое\"\n"
            "KVE_POLUSB: 1=\"старое\"\n"
            "KVE_LABEL1: 1=\"старое\"\n"
            "MEASURE_WIRE1: 1=\"старое\"\n"
            "KVE_NET2: 1=\"старое\"\n"
            "KVE_ELEMENT3: 1=\"старое\"\n"
            "  KVE_DRAW: 1=\"старое\"\n"
            "  KVE_POLUSA: 1=\"старое\"\n"
            "  ЭЛЕМЕНТ4: 1=\"старое\"\n");
  EXPECT_FALSE(db.tilemode());
  nrxtest::TempDir tmp;
  // The save is checked on any machine, the audit only where ezdxf is installed. tmp has to
  // outlive both, since the audit reads the file from it.
  ASSERT_EQ(db.saveAs(tmp.file("renamed.dxf").c_str()), Nc::eOk);
  if (nrxtest::haveEzdxf()) {
    std::string audit = nrxtest::ezdxfAudit(tmp.path() / "renamed.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
  }
}

TEST_F(SetupRulesTest, RenamesBelowVersion68NeverStackTheirPrefix) {
  // Elements without version records leave the drawing at version 0, so the renames run at every load.
  NcDbObjectId elem = addElement(L"WHAT", Values({1}));
  // Only NDER_A11_B21_8 lacks the prefix here. The others already have it and contain an old name
  // after it, which would become KVE_KVE_ if a rename matched inside the name.
  for (const wchar_t* name : {L"KVE_NDER_A11_B21_7", L"NDER_A11_B21_8", L"KVE_POLUSA11", L"KVE_NET11"})
    EXPECT_TRUE(AddExtDicRec(elem, name, Chain{Values({1})}));
  InitDrawingSchema();
  // The second load meets the names the first one wrote, such as KVE_WHAT, and must leave them
  // alone.
  InitDrawingSchema();
  for (const wchar_t* name : {L"KVE_WHAT", L"KVE_NDER_A11_B21_7", L"KVE_NDER_A11_B21_8", L"KVE_POLUSA11",
                              L"KVE_NET11"})
    EXPECT_TRUE(HasExtDicRec(elem, name));
  for (const wchar_t* name : {L"KVE_KVE_NDER_A11_B21_7", L"KVE_KVE_POLUSA11", L"KVE_KVE_NET11"})
    EXPECT_FALSE(HasExtDicRec(elem, name));
}

TEST_F(SetupRulesTest, ElementRecordsKeepTheirNamesFromVersion68) {
  addVersion(68);
  NcDbObjectId elem = addElement(L"WHAT", Values({1}));
  InitDrawingSchema();
  EXPECT_TRUE(HasExtDicRec(elem, L"WHAT"));
}

// A network value of 0 counts as unset: code 40 becomes 400, 41 goes from 1 to 380 and mode 1
// becomes 0. With 230 both reals stay, modes 1 and 2 become 11 and 21, and 5 is kept.
TEST_F(SetupRulesTest, SchemeSettingsAreCompleted) {
  struct Case {
    double network;
    short mode, completedMode;
    double completedNetwork;
  };
  for (const Case& c : {Case{0.0, 1, 0, 400.0}, Case{230.0, 2, 21, 230.0}, Case{230.0, 1, 11, 230.0},
                        Case{230.0, 5, 5, 230.0}}) {
    SCOPED_TRACE(c.mode);
    // The previous case left a completed record, so it is made anew before the values are spoiled.
    RemoveDicEntry(root(), L"KV_SCHEME_PREF");
    addDefault(L"KV_SCHEME_PREF");
    ModRealInRootDic(L"KV_SCHEME_PREF", 40, c.network);
    ModRealInRootDic(L"KV_SCHEME_PREF", 41, 1.0);
    ModIntInRootDic(L"KV_SCHEME_PREF", 171, c.mode);
    // Zero in 45 and 46 and an empty text in 2 are filled in whatever the network value or mode
    // is.
    ModRealInRootDic(L"KV_SCHEME_PREF", 45, 0.0);
    ModRealInRootDic(L"KV_SCHEME_PREF", 46, 0.0);
    ModStringInRootDic(L"KV_SCHEME_PREF", 2, L"");
    InitDrawingSchema();
    EXPECT_EQ(real(L"KV_SCHEME_PREF", 40), c.completedNetwork);
    EXPECT_EQ(real(L"KV_SCHEME_PREF", 41), c.network == 0.0 ? 380.0 : 1.0);
    EXPECT_EQ(int16(L"KV_SCHEME_PREF", 171), c.completedMode);
    EXPECT_EQ(real(L"KV_SCHEME_PREF", 45), 0.001);
    EXPECT_EQ(real(L"KV_SCHEME_PREF", 46), 0.1);
    EXPECT_EQ(text(L"KV_SCHEME_PREF", 2), L"1:1");
  }
}

TEST_F(SetupRulesTest, LeaderAndLightingSettingsKeepWhatTheUserSet) {
  addVersion(152);
  addDefault(L"KV_LEADER_PREF");
  addDefault(L"KV_LIGHT_PREF");
  ModStringInRootDic(L"KV_LEADER_PREF", 1, L"");
  ModStringInRootDic(L"KV_LIGHT_PREF", 1, L"X:\\Проекты\\Свет");
  InitDrawingSchema();
  // A second load shows that the completed and the kept values are stable, not only right after
  // the first pass.
  InitDrawingSchema();
  EXPECT_EQ(text(L"KV_LEADER_PREF", 1), L"1");
  EXPECT_EQ(text(L"KV_LIGHT_PREF", 1), L"X:\\Проекты\\Свет");
}

TEST_F(SetupRulesTest, OlderRoomSettingsAreBroughtToTheCurrentLayout) {
  // An old form without the texts of 300 and up and without 280 to 289, of a drawing below version 47.
  addVersion(40);
  std::vector<int> codes = {1, 2, 3, 4, 60, 61, 278, 39, 40, 50};
  resbuf* chain = nullptr;
  // The codes are walked backwards because each node is put in front of the chain, which so ends
  // up in the order of codes. Building nodes one at a time lets single values be changed before
  // they are linked.
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    resbuf* rb = Values({*it});
    // These three values are ones the load replaces: 278 goes from 2 to 0, 50 from 0 to 500, and
    // the empty text of 2 becomes a single space.
    if (*it == 278) rb->resval.rint = 2;
    if (*it == 50) rb->resval.rreal = 0.0;
    if (*it == 2) nrx::setRbString(rb, L"");
    rb->rbnext = chain;
    chain = rb;
  }
  addSettings(L"KV_ROOM_INFORMATION", chain);
  InitDrawingSchema();
  std::string z15(15, '0');
  // Code 39 appears twice in the result: the old value 39 keeps its place and a new -1.3 follows
  // the texts. A read by code could not tell the two apart, so the whole chain is compared.
  EXPECT_EQ(chainOf(L"KV_ROOM_INFORMATION"),
            " 1=\"старое\" 2=\" \" 3=\"старое\" 4=\"старое\" 60=60s 61=61s 278=0s 39=39 40=40 50=500"
            " 300=\"\" 301=\"\" 302=\"\" 303=\"LBH000000000000\" 304=\"" + z15 + "\" 305=\"" + z15 +
            "\" 306=\"" + z15 + "\" 307=\"" + std::string(19, '0') + "\" 308=\"\" 309=\"" +
            std::string(90, '0') + "\" 39=-1.3 51=1.8 52=0 53=0 54=0 55=0"
            " 280=0s 281=0s 282=0s 283=0s 284=0s 285=0s 286=0s 287=0s 288=0s 289=0s");
}

// Known old lengths are padded with zeros: 9 + 10 = 19 for code 307, 15 + 10 = 25 for 308 and 48 +
// 42 = 90 for 309. Otherwise the codes differ: 307 is replaced only when empty and keeps 12
// characters, 308 stays as it is even when empty, and 309 of 60 characters or none becomes 90
// zeros.
TEST_F(SetupRulesTest, RoomTextsOfOldLengthsAreExtended) {
  struct Case {
    std::wstring t307, t308, t309, want307, want308, want309;
  };
  const std::wstring nine(9, L'7'), fifteen(15, L'8'), old48(48, L'1');
  const Case cases[] = {
      {nine, fifteen, old48, nine + std::wstring(10, L'0'), fifteen + std::wstring(10, L'0'),
       old48 + std::wstring(42, L'0')},
      {L"", std::wstring(25, L'5'), std::wstring(60, L'1'), std::wstring(19, L'0'), std::wstring(25, L'5'),
       std::wstring(90, L'0')},
      {std::wstring(12, L'3'), L"", L"", std::wstring(12, L'3'), L"", std::wstring(90, L'0')},
  };
  addVersion(152);
  for (const Case& c : cases) {
    RemoveDicEntry(root(), L"KV_ROOM_INFORMATION");
    addDefault(L"KV_ROOM_INFORMATION");
    ModStringInRootDic(L"KV_ROOM_INFORMATION", 307, c.t307.c_str());
    ModStringInRootDic(L"KV_ROOM_INFORMATION", 308, c.t308.c_str());
    ModStringInRootDic(L"KV_ROOM_INFORMATION", 309, c.t309.c_str());
    ModStringInRootDic(L"KV_ROOM_INFORMATION", 303, L"XYZ000000000000");
    InitDrawingSchema();
    EXPECT_EQ(text(L"KV_ROOM_INFORMATION", 307), c.want307.c_str());
    EXPECT_EQ(text(L"KV_ROOM_INFORMATION", 308), c.want308.c_str());
    EXPECT_EQ(text(L"KV_ROOM_INFORMATION", 309), c.want309.c_str());
    EXPECT_EQ(text(L"KV_ROOM_INFORMATION", 303), L"XYZ000000000000");  // only below version 47
  }
}

TEST_F(SetupRulesTest, ExistingStylesAndRecordsAreLeftAlone) {
  addVersion(152);
  NcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db.getTextStyleTable(styles, NcDb::kForWrite), Nc::eOk);
  auto* own = new NcDbTextStyleTableRecord;
  own->setName(L"KvTxtStyle03");
  own->setFileName(L"romans.shx");
  ASSERT_EQ(styles->add(own), Nc::eOk);
  // After add the table owns the record, so it is closed and not deleted. Both are closed before
  // the load, which has to open the style table itself.
  own->close();
  styles->close();
  addSettings(L"KV_COMMUT_INFORMATION", Values({1, 2}));
  InitDrawingSchema();
  EXPECT_NE(DumpSetup(db).find("style KvTxtStyle03 romans.shx 1\n"), std::string::npos);
  // A message is printed only for a style that is really created: none for the existing
  // KvTxtStyle03, one for KvTxtStyle04.
  EXPECT_EQ(printed.find(L"KvTxtStyle03"), std::wstring::npos);
  EXPECT_NE(printed.find(L"\nСоздаётся стиль KvTxtStyle04"), std::wstring::npos);
  EXPECT_EQ(chainOf(L"KV_COMMUT_INFORMATION"), " 1=\"старое\" 2=\"старое\"");
  NcDbObjectId id, ext;
  ASSERT_TRUE(GetDicEntryId(root(), L"KV_COMMUT_INFORMATION", id));
  // Passes with no extension dictionary or with one that lacks the entry: KV_SAVEDELEM is not
  // added to a record that was already there.
  EXPECT_FALSE(GetExtDicId(id, ext) && !ext.isNull() && HasDicEntry(ext, L"KV_SAVEDELEM"));
}

// ---- Shared upgrade operations ----

TEST_F(SetupRulesTest, RenameRootDicEntryTouchesNoOtherEntry) {
  addSettings(L"OLD", Values({1}));
  addSettings(L"TAKEN", Values({2}));
  // Neither call may change anything: the first has no source entry, the second has a target name
  // already in use, and both records must survive it.
  RenameRootDicEntry(L"MISSING", L"NEW");
  RenameRootDicEntry(L"OLD", L"TAKEN");
  EXPECT_FALSE(HasDicEntry(root(), L"NEW"));
  EXPECT_EQ(chainOf(L"OLD"), " 1=\"старое\"");
  EXPECT_EQ(chainOf(L"TAKEN"), " 2=\"старое\"");
  RenameRootDicEntry(L"OLD", L"NEW");
  EXPECT_FALSE(HasDicEntry(root(), L"OLD"));
  EXPECT_EQ(chainOf(L"NEW"), " 1=\"старое\"");
}

// The short group holds 13 reals, codes 39 to 51. The long one holds 31: 21 from codes 39 to 59
// and 10 from 140 to 149. Both carry three integers, 60 to 62.
TEST_F(SetupRulesTest, PoleValuesSurviveTheRecreationOfTheirRecord) {
  struct Case {
    const wchar_t* rec;
    int reals;
  };
  for (const Case& c : {Case{L"KVE_POLUSN12", 13}, Case{L"KVE_POLUSB", 31}}) {
    SCOPED_TRACE(nrx::toUtf8(c.rec));
    std::vector<int> codes = {1};
    for (int code : Range(39, 59)) codes.push_back(code);
    for (int code : Range(140, 149)) codes.push_back(code);
    for (int code : Range(60, 62)) codes.push_back(code);
    resbuf* chain = nullptr;
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
      // The half marks the old values, so after the record is made anew with whole numbers 39.5 is
      // a restored value and 39 an untouched one.
      resbuf* rb = Values({*it}, 0.5);
      rb->rbnext = chain;
      chain = rb;
    }
    NcDbObjectId id = addElement(c.rec, chain);
    ads_name elem;
    nameOf(id, elem);
    double reals[31];
    int ints[3] = {-1, -1, -1};
    // The -1 filling shows which places were written; the short group must leave index 13 and
    // beyond alone.
    std::fill(std::begin(reals), std::end(reals), -1.0);
    GetPolusRecValues(elem, c.rec, reals, ints);
    EXPECT_EQ(reals[c.reals - 1], c.reals == 13 ? 51.5 : 149.5);
    // The long group's 22nd value comes from code 140; the short group moves no more than its 13.
    EXPECT_EQ(reals[c.reals == 31 ? 21 : 13], c.reals == 31 ? 140.5 : -1.0);
    EXPECT_EQ(ints[2], 62);
    ASSERT_TRUE(RemoveExtDicRec(id, c.rec));
    // The new record has fewer codes on purpose. Values go back only into codes it holds, so 40
    // and 61 are not added, and in the short group 59, 140 and 149 keep their new whole values.
    // Code 1 ends up as the record's name.
    ASSERT_TRUE(AddExtDicRec(id, c.rec, Chain{Values({1, 39, 45, 51, 59, 140, 149, 60, 62})}));
    SetPolusRecValues(elem, c.rec, reals, ints);
    resbuf* back = GetExtDicRecChain(id, c.rec);
    EXPECT_EQ(FormatChain(back), c.reals == 13 ? " 1=\"KVE_POLUSN12\" 39=39.5 45=45.5 51=51.5 59=59 140=140 149=149"
                                                 " 60=60s 62=62s"
                                               : " 1=\"KVE_POLUSB\" 39=39.5 45=45.5 51=51.5 59=59.5 140=140.5"
                                                 " 149=149.5 60=60s 62=62s");
    FreeRb(back);
  }
}

// The entity names of an element's records come record by record in the order asked, each in the order of its
// codes; more of them than the steps usually find are all there.
TEST_F(SetupRulesTest, EntityNamesOfRecordsComeByRecordThenCode) {
  std::vector<NcDbObjectId> ents;
  for (int i = 0; i < 43; ++i) ents.push_back(addEntity());
  // Each pair is a code and an index into ents, linked in the order given, so a case can store
  // codes out of order or repeat one.
  auto names = [&](std::initializer_list<std::pair<int, int>> codeEnt) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (auto [code, ent] : codeEnt) {
      resbuf* rb = ncutNewRb(code);
      nameOf(ents[ent], rb->resval.rlname);
      *tail = rb;
      tail = &rb->rbnext;
    }
    return head;
  };
  resbuf* draw = names({});
  // Counting down while putting nodes in front gives codes 330 to 369 in rising order, 40 names in
  // all.
  for (int k = 39; k >= 0; --k) {
    resbuf* rb = names({{330 + k, k}});
    rb->rbnext = draw;
    draw = rb;
  }
  NcDbObjectId elem = addElement(L"KVE_DRAW", draw);
  // The codes are out of order and 330 occurs twice. The result is expected sorted, 330, 331, 335,
  // with only the first 330, that of entity 41.
  EXPECT_TRUE(AddExtDicRec(elem, L"KVE_DRAW1", Chain{names({{335, 40}, {330, 41}, {331, 42}, {330, 0}})}));
  ads_name e;
  nameOf(elem, e);
  std::vector<std::pair<int, NcDbObjectId>> want;
  for (int k = 0; k < 40; ++k) want.push_back({330 + k, ents[k]});
  want.push_back({330, ents[41]});
  want.push_back({331, ents[42]});
  want.push_back({335, ents[40]});
  std::vector<std::pair<int, NcDbObjectId>> got;
  for (const CodeEName& n : ElemENames(e, {L"KVE_DRAW", L"KVE_MISSING", L"KVE_DRAW1"}, 330, 369)) {
    NcDbObjectId id;
    ASSERT_TRUE(ENameToId(n.name, id));
    got.push_back({n.code, id});
  }
  EXPECT_EQ(got, want);
  // The upper bound cuts off 335, and the repeated 330 counts once, which leaves 330 and 331.
  EXPECT_EQ(ElemENames(e, L"KVE_DRAW1", 330, 334).size(), 2u);
  EXPECT_TRUE(ElemENames(e, L"KVE_MISSING", 330, 339).empty());
}

// Codes 280 to 289 are appended as zeros only when 280 is missing. A record that has 280 stays as
// it is, even without 281 to 289. The two further records are made in both cases.
TEST_F(SetupRulesTest, MarkingRecordsAreCompleted) {
  NcDbObjectId without = addElement(L"KVE_DRAW1", Values({1, 60}));
  NcDbObjectId with = addElement(L"KVE_DRAW1", Values({1, 280, 60}));
  for (NcDbObjectId id : {without, with}) {
    ads_name elem;
    nameOf(id, elem);
    CompleteMarkingRecs(elem);
    EXPECT_TRUE(HasExtDicRec(id, L"KVE_MARKING_ORDER"));
    EXPECT_TRUE(HasExtDicRec(id, L"KVE_DRAW2"));
  }
  resbuf* a = GetExtDicRecChain(without, L"KVE_DRAW1");
  resbuf* b = GetExtDicRecChain(with, L"KVE_DRAW1");
  EXPECT_EQ(FormatChain(a), " 1=\"старое\" 60=60s 280=0s 281=0s 282=0s 283=0s 284=0s 285=0s 286=0s 287=0s"
                            " 288=0s 289=0s");
  EXPECT_EQ(FormatChain(b), " 1=\"старое\" 280=280s 60=60s");
  FreeRb(a);
  FreeRb(b);
}

}  // namespace
