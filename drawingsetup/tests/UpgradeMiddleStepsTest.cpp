// The upgrade steps of data versions 39 to 76 on fixture drawings of versions 38, 44, 48 and 54 run through
// the load passes: flag strings brought to their lengths, settings texts, the active source, connection
// label settings, identity words, and the old per-letter pole records split into numbered pole and net
// records.
#include <filesystem>
#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Checks what the load passes leave behind: a test builds elements and settings in the fixture's
// database, marks it with a data version, runs the passes and reads the records back code by code.
// Whatever the passes are to see must be in the drawing before Upgrade is called. The threshold
// given to Upgrade matters as much as the version, since steps beyond it could rewrite the values
// a test wants to see. The plain rule tests need no drawing and call the text functions directly.
// The drawing tests share the helpers here, and PoleSteps adds the ones for pole records.
class MiddleSteps : public UpgradeFixture {
 protected:
  // The load passes over a drawing of the version, with the built steps up to threshold last.
  void Upgrade(int version, int last = 1000) {
    SetDataVersion(db, version);
    RunLoadPasses(last);
  }
  // A label of the element, listed by it.
  NcDbObjectId AddLabel(NcDbObjectId elem, const wchar_t* group) {
    // The link between element and label goes both ways: the label's KVE_WHAT holds the element
    // under 330, and the element's KVE_LABEL1 holds the label under 330. Change one side only and
    // the pair no longer agrees.
    NcDbObjectId label = AddElem(kScheme, group, L"", L"", {L"KVE_DRAW"});
    SetElemString(label, L"KVE_WHAT", 9, L"Ярлык");
    ads_name e, l;
    nameOf(elem, e);
    nameOf(label, l);
    SetElemEName(label, L"KVE_WHAT", 330, e);
    AddExtDicRec(elem, L"KVE_LABEL1", Chain{ncutBuildList(1, L"KVE_LABEL1", 330, l, 0)});
    return label;
  }
  static std::wstring RootS(const wchar_t* rec, int code) {
    CString v;
    GetStringFromRootDic(rec, code, v);
    return v.GetString();
  }
  // The names come out in the order of the list, each followed by a space. An expected text
  // therefore ends with a space, and an element without matching records gives an empty text.
  // Comparing the whole text catches a surplus record as well as a missing one.
  static std::string Names(NcDbObjectId id, const wchar_t* part) {
    std::string out;
    resbuf* names = GetExtDicRecNames(id, part);
    for (const resbuf* rb = names; rb; rb = rb->rbnext) out += nrx::toUtf8(rb->resval.rstring) + " ";
    // The names are copied into the text first, because the list belongs to this function and is
    // released here.
    FreeRb(names);
    return out;
  }
};

TEST(MiddleStepRules, FlagStringsArePaddedOnlyBelowTheirTestLength) {
  // from is the length below which a string is padded, length the one it is padded to. Ten zeros
  // with 25 and 90 grow to 90, but thirty zeros with the same limits stay thirty, since 30 is not
  // below 25. The two limits are not interchangeable.
  const struct {
    const wchar_t* before;
    int from, length;
    std::size_t after;
  } rows[] = {{L"L000", 15, 15, 15}, {L"000000000000000", 15, 15, 15}, {L"0000000000", 25, 90, 90},
              {L"000000000000000000000000000000", 25, 90, 30}, {L"", 25, 25, 25}};
  for (const auto& r : rows) {
    const CString padded = PadFlags(r.before, r.from, r.length);
    EXPECT_EQ(static_cast<std::size_t>(padded.GetLength()), r.after) << nrx::toUtf8(r.before);
    // Length alone would not show where the zeros went. The old text must still stand at the
    // front, and SpanIncluding returns only the leading run of zeros, so it equals the whole tail
    // only if the tail holds nothing else. With nothing added, both sides of the tail check are
    // empty.
    EXPECT_EQ(padded.Left(static_cast<int>(std::wcslen(r.before))), CString(r.before));
    EXPECT_EQ(padded.Mid(static_cast<int>(std::wcslen(r.before))).SpanIncluding(L"0"),
              padded.Mid(static_cast<int>(std::wcslen(r.before))));
  }
}

// The text decides before the type: a pump with lamp.ies gets the IES designation, and x.LDT works
// with an empty type. With an empty text the type Светильник alone gives the plain designation.
// "Ies" is not taken for a photometric file, so a pump with it gets an empty designation.
TEST(MiddleStepRules, PhotometricTextsChooseTheLuminaireDesignation) {
  const struct {
    const wchar_t* text;
    const wchar_t* type;
    const wchar_t* designation;
  } rows[] = {{L"Base\\IES\\lamp.ies", L"Насос", L"КИ.СВЕТИЛЬНИК.IES"},
              {L"ARM.IES", L"Светильник", L"КИ.СВЕТИЛЬНИК.IES"},
              {L"a.ldt", L"Светильник", L"КИ.СВЕТИЛЬНИК.LDT"},
              {L"x.LDT", L"", L"КИ.СВЕТИЛЬНИК.LDT"},
              {L"", L"Светильник", L"КИ.СВЕТИЛЬНИК"},
              {L"Ies", L"Насос", L""}};
  for (const auto& r : rows) EXPECT_EQ(LuminaireDesignation(r.text, r.type), CString(r.designation)) << nrx::toUtf8(r.text);
}

TEST_F(MiddleSteps, FlagStringsComeToTheirLengthsAndFormsAtVersion38) {
  // One element before and after the steps. The three numbers go into codes 62, 66 and 67 of
  // KVE_DRAW1, and entry i of a string array belongs to code 303 + i. The group selects which of
  // the numbers are split.
  struct Row {
    const char* what;
    const wchar_t* group;
    int c62, c66, c67;
    const wchar_t* before[7];  // KVE_DRAW1 303 to 309
    const wchar_t* after[7];
    int after62, after66, after67;
  };
  // Lengths the strings should reach: 15 for codes 303 to 306, 19 for 307, 25 for 308 and 90 for
  // 309. Thirty zeros in 309 are already long enough to be left alone.
  const wchar_t* z15 = L"000000000000000";
  const wchar_t* z19 = L"0000000000000000000";
  const wchar_t* z25 = L"0000000000000000000000000";
  // The rows keep bare pointers into these two strings, so they must be declared before the table
  // and stay unchanged while it is in use.
  const std::wstring z90(90, L'0'), z30(30, L'0');
  // A split number keeps its hundreds, and a remainder turns up as a 1 in a flag string. For a
  // connection 62 goes from 150 to 1 with the sixth place of 305 set, while 300 gives 3 and no
  // flag; 67 keeps its value. For a receiver 66 goes from 300 to 3, and 67 from 250 to 2 with the
  // fourth place of 306 set, while 62 stays 150.
  const Row rows[] = {
      {"short strings", L"Соединение", 0, 0, 0,
       {L"L000", L"0", L"01", L"1", L"1", L"0000000000", L"0000000000"},
       {L"L00000000000000", z15, L"010000000000000", L"100000000000000", L"1000000000000000000", z25, z90.c_str()},
       0, 0, 0},
      {"connection with rests", L"Соединение", 150, 0, 250, {L"L", L"", L"", L"", L"", z25, z30.c_str()},
       {L"L00000000000000", z15, L"000001000000000", z15, L"0000000100000000000", z25, z30.c_str()}, 1, 0, 250},
      {"connection without", L"Соединение", 300, 0, 300, {L"L", L"", L"", L"", L"", z25, z30.c_str()},
       {L"L00000000000000", z15, z15, z15, z19, z25, z30.c_str()}, 3, 0, 300},
      {"receiver", L"Электроприемник", 150, 300, 250, {L"L", L"", L"", L"", L"", z25, z30.c_str()},
       {L"L00000000000000", z15, z15, L"000100000000000", z19, z25, z30.c_str()}, 150, 3, 2},
      // A group the step names for none of the three takes the forms without the flag.
      {"source after a flagged one", L"Источник питания", 150, 150, 250, {L"L", L"", L"", L"", L"", z25, z30.c_str()},
       {L"L00000000000000", z15, z15, z15, z19, z25, z30.c_str()}, 150, 150, 250},
  };
  std::vector<NcDbObjectId> ids;
  for (const Row& r : rows) {
    NcDbObjectId id = AddElem(kScheme, r.group, L"", L"", {L"KVE_DRAW", L"KVE_DRAW1"});
    SetElemInt(id, L"KVE_DRAW1", 62, r.c62);
    SetElemInt(id, L"KVE_DRAW1", 66, r.c66);
    SetElemInt(id, L"KVE_DRAW1", 67, r.c67);
    for (int i = 0; i < 7; ++i) SetElemString(id, L"KVE_DRAW1", 303 + i, r.before[i]);
    ids.push_back(id);
  }
  // Stopping at 46 keeps the later steps away from these strings and numbers.
  Upgrade(38, 46);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const Row& r = rows[k];
    for (int i = 0; i < 7; ++i) EXPECT_EQ(S(ids[k], L"KVE_DRAW1", 303 + i), r.after[i]) << r.what << " " << 303 + i;
    EXPECT_EQ(I(ids[k], L"KVE_DRAW1", 62), r.after62) << r.what;
    EXPECT_EQ(I(ids[k], L"KVE_DRAW1", 66), r.after66) << r.what;
    EXPECT_EQ(I(ids[k], L"KVE_DRAW1", 67), r.after67) << r.what;
    EXPECT_EQ(I(ids[k], L"KVE_DRAW", 170), 1) << r.what;
  }
}

// An element that has conditions or an old pole record is a real element, so the text Ярлык in its
// code 9 is emptied. The one with neither keeps the text, as a label would.
TEST_F(MiddleSteps, LabelMarkersOfElementsAreCleared) {
  NcDbObjectId withConditions = AddElem(kScheme, L"Соединение", L"", L"", {L"KVE_CONDITION"});
  NcDbObjectId withOldPole = AddElem(kScheme, L"Соединение", L"", L"");
  AddExtDicRec(withOldPole, L"POLUSB", Chain{ncutBuildList(1, L"", 0)});
  NcDbObjectId bare = AddElem(kScheme, L"Соединение", L"", L"", {L"KVE_DRAW"});
  for (NcDbObjectId id : {withConditions, withOldPole, bare}) SetElemString(id, L"KVE_WHAT", 9, L"Ярлык");
  // The step is called by itself, without the load passes, so the changes seen here are its own.
  UpgradeRun run{38, 39};
  UpgradeBelow39(run);
  EXPECT_EQ(S(withConditions, L"KVE_WHAT", 9), L"");
  EXPECT_EQ(S(withOldPole, L"KVE_WHAT", 9), L"");
  EXPECT_EQ(S(bare, L"KVE_WHAT", 9), L"Ярлык");
}

TEST_F(MiddleSteps, SettingsTheActiveSourceAndConnectionLabelsAtVersion38) {
  for (const wchar_t* rec : {L"KV_SCHEME_PREF", L"KV_CONNECT_PREF"}) CreateSettingsRecordWhenMissing(rec);
  // Both values differ from what is expected later: 303 must become "Справочные записи" and 177
  // must go from 0 to 1. Starting from the expected values would prove nothing.
  ModStringInRootDic(L"KV_SCHEME_PREF", 303, L"СправЗаписи");
  ModIntInRootDic(L"KV_SCHEME_PREF", 177, 0);
  // Codes 39 to 43 are the label settings that end up in codes 47 to 51 of a label. All five
  // values differ, so a swapped pair shows: 2.5 from 41 must arrive in 50, and 3.5 from 42 in 49.
  const std::pair<int, double> prefs[] = {{39, 1.5}, {40, 2.0}, {41, 2.5}, {42, 3.5}, {43, 4.0}};
  for (const auto& p : prefs) ModRealInRootDic(L"KV_CONNECT_PREF", p.first, p.second);
  ModIntInRootDic(L"KV_CONNECT_PREF", 60, 2);
  nrxtest::TempDir tmp;
  // Saving gives the drawing a file name, which code 307 of the scheme settings must hold after
  // the upgrade.
  ASSERT_EQ(db.saveAs(tmp.file("sources.dxf").c_str()), Nc::eOk);

  NcDbObjectId sources[3];
  for (int i = 0; i < 3; ++i) {
    sources[i] = AddElem(kScheme, L"Источник питания", L"Источник питания", L"Трансформатор", {L"KVE_CONDITION"});
    SetElemString(sources[i], L"KVE_WHAT", 3, L"Источник питания");
    // The sources get 0, 1 and 2, so the first has the setting off and the two others have it on.
    // Picking simply the first source, or the last one with the setting, would give the wrong
    // handle.
    SetElemInt(sources[i], L"KVE_CONDITION", 170, i);
  }
  NcDbObjectId doc1 = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_DOCUMENT"});
  NcDbObjectId doc3 = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_DOCUMENT"});
  // Only the 2 is rewritten, to 1. The 3 in the second document must pass through untouched.
  SetElemInt(doc1, L"KVE_DOCUMENT", 60, 2);
  SetElemInt(doc3, L"KVE_DOCUMENT", 60, 3);
  NcDbObjectId cable = AddElem(kScheme, L"Соединение", L"Кабельное изделие", L"Кабель силовой", {L"KVE_DRAW"});
  NcDbObjectId label = AddLabel(cable, L"Соединение");
  Upgrade(38, 54);

  const wchar_t* layers[] = {L"Элементы", L"Маркировка", L"Справочные записи", L"Габариты", L"Расстояния", L"Ярлыки"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RootS(L"KV_SCHEME_PREF", 301 + i), layers[i]);
  // Starts at 0, so a read that finds nothing cannot pass for the expected 1.
  int keep = 0;
  GetIntFromRootDic(L"KV_SCHEME_PREF", 177, keep);
  EXPECT_EQ(keep, 1);
  // The first source with the setting, not the last.
  wchar_t handle[17];
  // The active source is recorded as handle text, not as an object id. Sixteen hexadecimal digits
  // and the terminator fill the buffer of 17.
  GetHandleText(sources[1], handle);
  EXPECT_EQ(RootS(L"KV_SCHEME_PREF", 308), handle);
  EXPECT_EQ(RootS(L"KV_SCHEME_PREF", 307), std::wstring(db.originalFileName()));
  // Without this check two empty names would compare equal above.
  EXPECT_NE(RootS(L"KV_SCHEME_PREF", 307), L"");
  EXPECT_EQ(I(doc1, L"KVE_DOCUMENT", 60), 1);
  EXPECT_EQ(I(doc3, L"KVE_DOCUMENT", 60), 3);
  // The label takes the settings, 49 and 50 crosswise; its element keeps its own.
  const std::pair<int, double> expected[] = {{47, 1.5}, {48, 2.0}, {49, 3.5}, {50, 2.5}, {51, 4.0}};
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(R(label, L"KVE_DRAW", e.first), e.second) << e.first;
  EXPECT_EQ(I(label, L"KVE_DRAW", 170), 2);
  // Label and cable share the group Соединение, so the group alone cannot tell them apart. This
  // catches a step that writes the label settings into connections as well.
  EXPECT_NE(R(cable, L"KVE_DRAW", 49), 3.5);
  EXPECT_EQ(S(label, L"KVE_DRAW1", 303), L"LBH000000000000");
}

// The only source is left without the active setting, so there is no handle to write. The step
// must then leave the old 1A in 308 rather than empty it.
TEST_F(MiddleSteps, NoActiveSourceKeepsTheRecordedOne) {
  CreateSettingsRecordWhenMissing(L"KV_SCHEME_PREF");
  ModStringInRootDic(L"KV_SCHEME_PREF", 308, L"1A");
  NcDbObjectId source = AddElem(kScheme, L"Источник питания", L"Источник питания", L"", {L"KVE_CONDITION"});
  SetElemString(source, L"KVE_WHAT", 3, L"Источник питания");
  Upgrade(44, 54);
  EXPECT_EQ(RootS(L"KV_SCHEME_PREF", 308), L"1A");
}

TEST_F(MiddleSteps, IdentityWordsDatabasesAndDesignationsAtVersion48) {
  // c1 to c307 are the values put into the KVE_WHAT codes of the same numbers, and after is the
  // joined result. An empty code still takes its place between the bars, so "||" before the last
  // word means an empty 307. The cable table's old name has two spaces before its last word and
  // the new one has a single space.
  struct Row {
    const char* what;
    const wchar_t* c1;
    const wchar_t* c2;
    const wchar_t* c4;
    const wchar_t* c6;
    const wchar_t* c302;
    const wchar_t* c307;
    const wchar_t* after;  // codes 1, 2, 4, 6, 8, 307, 308
  };
  // The first pass below 54 gave each of these the line designation and database; the step changes them
  // only where it names them.
  const Row rows[] = {
      {"chart curve", L"Элемент графиков", L"Элемент графиков", L"Кривая время-токовой зоны", L"", L"", L"",
       L"Элемент графиков|Кривая время-токовой зоны|Кривая время-токовой зоны|Кривая время-токовой зоны|КИ.ЛЭП||Линии электропередачи"},
      {"chart grid text", L"Элемент графиков", L"Элемент графиков", L"Маркировка линии сетки время-токовой зоны",
       L"", L"", L"",
       L"Персональный элемент отображения свойств|Маркировка линии сетки время-токовой зоны|"
       L"Маркировка линии сетки время-токовой зоны|Маркировка линии сетки время-токовой зоны|КИ.ЛЭП||Линии электропередачи"},
      {"leader", L"Вспомогательный элемент", L"", L"Выноска", L"", L"", L"",
       L"Групповой элемент отображения свойств|Выноска|Выноска|Выноска|КИ.ЛЭП||Линии электропередачи"},
      {"capture", L"Вспомогательный элемент", L"", L"Элемент захвата", L"", L"", L"",
       L"Групповой элемент отображения свойств|Элемент захвата|Элемент захвата|Элемент захвата|КИ.ЛЭП||Линии электропередачи"},
      {"sheet", L"Вспомогательный элемент", L"", L"Лист", L"", L"", L"",
       L"Групповой элемент отображения свойств|Лист|Лист|Лист|КИ.ЛЭП||Линии электропередачи"},
      {"current transformer", L"Вспомогательный элемент", L"", L"Измерительный трансформатор", L"", L"", L"",
       L"Схемный элемент|Схемный элемент|Измерительный трансформатор|Измерительный трансформатор тока|КИ.ЛЭП||Линии электропередачи"},
      {"luminaire", kScheme, L"Электроприемник", L"Светильник", L"Светильник", L"", L"",
       L"Схемный элемент|Электроприемник|Светильник|Светильник|КИ.СВЕТИЛЬНИК||Светильники"},
      {"pump with an ies text", kScheme, L"Электроприемник", L"Электроприемник", L"Насос", L"lamp.ies", L"",
       L"Схемный элемент|Электроприемник|Электроприемник|Насос|КИ.СВЕТИЛЬНИК.IES||Электроприемники"},
      {"source", kScheme, L"Источник питания", L"Источник питания", L"Генератор", L"", L"",
       L"Схемный элемент|Источник питания|Источник питания|Генератор|КИ.ЛЭП||Источники"},
      {"switching device", kScheme, L"Аппарат защиты и управления", L"Коммутатор", L"Автомат", L"", L"",
       L"Схемный элемент|Аппарат защиты и управления|Коммутатор|Автомат|КИ.ЛЭП||Коммутаторы"},
      {"converter", kScheme, L"Преобразователь", L"Преобразователь", L"Трансформатор", L"x.LDT", L"",
       L"Схемный элемент|Преобразователь|Преобразователь|Трансформатор|КИ.СВЕТИЛЬНИК.LDT||Преобразователи"},
      {"line table", kScheme, L"Соединение", L"Кабельное изделие", L"Кабель силовой", L"", L"ЛЭП",
       L"Схемный элемент|Соединение|Кабельное изделие|Кабель силовой|КИ.ЛЭП|БД ЛЭП|Линии электропередачи"},
      {"cable table", kScheme, L"Соединение", L"Кабельное изделие", L"Кабель силовой", L"",
       L"Кабели силовые стационарные  Кольчугино",
       L"Схемный элемент|Соединение|Кабельное изделие|Кабель силовой|КИ.ЛЭП|БД Кабели силовые Кольчугино|Линии электропередачи"},
  };
  std::vector<NcDbObjectId> ids;
  for (const Row& r : rows) {
    // KVE_CONSTRUCTION is asked for because codes 44 and 45 of it must read as unset after the
    // upgrade.
    NcDbObjectId id = AddElem(r.c1, r.c2, r.c4, r.c6, {L"KVE_CONSTRUCTION"});
    SetElemString(id, L"KVE_WHAT", 302, r.c302);
    SetElemString(id, L"KVE_WHAT", 307, r.c307);
    ids.push_back(id);
  }
  NcDbObjectId text = AddElem(L"Вспомогательный элемент", L"ОСВЕЩЁННОСТЬ", L"", L"", {L"KVE_DRAW"});
  // An empty code 1 is the case under test: the calculation text must come out with "1" there.
  SetElemString(text, L"KVE_DRAW", 1, L"");
  NcDbObjectId room = AddElem(L"Элемент конструкции", L"Помещение", L"Помещение", L"");
  NcDbObjectId zone;
  // The zone is not an entity of its own but a record in the room's extension dictionary. Room and
  // zone share the words in 2, 4 and 6 and differ in code 1, yet only the zone may be renamed to a
  // lighting zone.
  ASSERT_TRUE(AddExtDicRec(room, L"KVE_ELEMENT0", Chain{ncutBuildList(1, L"", 0)}, &zone));
  Words(zone, L"Вспомогательный элемент", L"Помещение", L"Помещение", L"");
  NcDbObjectId socket = AddElem(kScheme, L"Схемный элемент", L"Соединитель штепсельный", L"Розетка электропитания");
  Upgrade(48, 54);

  for (std::size_t k = 0; k < ids.size(); ++k) {
    std::wstring words;
    // One joined text per element lets a single comparison cover the seven codes, and a failure
    // prints them together. No bar follows 308, the last code.
    for (int code : {1, 2, 4, 6, 8, 307, 308}) words += S(ids[k], L"KVE_WHAT", code) + (code == 308 ? L"" : L"|");
    EXPECT_EQ(words, rows[k].after) << rows[k].what;
    EXPECT_DOUBLE_EQ(R(ids[k], L"KVE_CONSTRUCTION", 44), kUnset) << rows[k].what;
    EXPECT_DOUBLE_EQ(R(ids[k], L"KVE_CONSTRUCTION", 45), kUnset) << rows[k].what;
  }
  EXPECT_EQ(S(text, L"KVE_WHAT", 1), L"Персональный элемент отображения свойств");
  for (int code : {2, 4, 6}) EXPECT_EQ(S(text, L"KVE_WHAT", code), L"Текст расчета освещённости") << code;
  EXPECT_EQ(S(text, L"KVE_DRAW", 1), L"1");
  EXPECT_EQ(S(room, L"KVE_WHAT", 2), L"Помещение");
  EXPECT_EQ(S(room, L"KVE_WHAT", 4), L"Помещение");
  EXPECT_EQ(S(room, L"KVE_WHAT", 6), L"Помещение");
  for (int code : {2, 4, 6}) EXPECT_EQ(S(zone, L"KVE_WHAT", code), L"Расчетная зона освещения") << code;
  // The test gives the socket no poles or nets, so these come from the passes. They are already
  // numbered although the run stops at 54, before the step that splits the per-letter records.
  EXPECT_EQ(Names(socket, L"KVE_POLUS"), "KVE_POLUSA11 KVE_POLUSN11 KVE_POLUSG11 KVE_POLUSA21 KVE_POLUSN21 KVE_POLUSG21 ");
  EXPECT_EQ(Names(socket, L"KVE_NET"), "KVE_NET10 KVE_NET11 ");
}

// In a numbered name such as KVE_POLUSA13 the first digit is the side, 1 for inputs and 2 for
// outputs, and the second is the place on that side. The tests set the number of inputs through
// code 61 of KVE_CONSTRUCTION and that of outputs through code 63.
class PoleSteps : public MiddleSteps {
 protected:
  // A scheme element of the group with n inputs and default conditions and construction.
  NcDbObjectId AddScheme(const wchar_t* group, int inputs, const wchar_t* type = L"") {
    // The group word goes into both code 2 and code 4, and the type into code 6.
    NcDbObjectId id = AddElem(kScheme, group, group, type,
                              {L"KVE_CONSTRUCTION", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR"});
    SetElemInt(id, L"KVE_CONSTRUCTION", 61, inputs);
    return id;
  }
  // An old per-letter pole record in the layout of its letter, one real given.
  static void AddOldPole(NcDbObjectId id, wchar_t letter, double v45 = 0.0) {
    CString name;
    name.Format(L"KVE_POLUS%c", letter);
    ads_name e;
    nameOf(id, e);
    // The assertion makes a void return type necessary. On failure it leaves only this helper, and
    // the calling test goes on.
    ASSERT_TRUE(CreatePolusRecs(e, name));
    SetElemReal(id, name, 45, v45);
  }
};

TEST_F(PoleSteps, OldPoleRecordsBecomeNumberedAndNetsComeFromConditionsAtVersion54) {
  // Two old letters and three inputs must give six poles, each copy of A keeping the 12.5. The
  // three nets take 60 and the voltages from the conditions, so 11 and 230 are expected in them.
  NcDbObjectId receiver = AddScheme(L"Электроприемник", 3);
  AddOldPole(receiver, L'A', 12.5);
  AddOldPole(receiver, L'N');
  SetElemInt(receiver, L"KVE_CONDITION", 60, 11);
  SetElemReal(receiver, L"KVE_CONDITION", 41, 230.0);
  // With no inputs the single pole and net land on the output side as A21 and NET21. The net's
  // code 60 comes from code 61 of the conditions, not from 60.
  NcDbObjectId source = AddScheme(L"Источник питания", 0);
  AddOldPole(source, L'A');
  SetElemInt(source, L"KVE_CONDITION", 61, 21);
  // No old poles here: two inputs and one output still give N11, N12 and N21, with 60 set to 1.
  NcDbObjectId breaker = AddScheme(L"Аппарат защиты и управления", 2);
  SetElemInt(breaker, L"KVE_CONSTRUCTION", 63, 1);
  NcDbObjectId converter = AddScheme(L"Преобразователь", 1);
  // Six different voltages show which side each goes to. Conditions 43 to 45 (10500, 10000, 6000)
  // belong to the input net and 40 to 42 (400, 380, 220) to the output net, each landing in codes
  // 40 to 42.
  const double volts[] = {400.0, 380.0, 220.0, 10500.0, 10000.0, 6000.0};
  for (int i = 0; i < 6; ++i) SetElemReal(converter, L"KVE_CONDITION", 40 + i, volts[i]);
  SetElemInt(converter, L"KVE_CONDITION", 60, 31);
  SetElemInt(converter, L"KVE_CONDITION", 61, 11);
  SetElemReal(converter, L"KVE_ELECTRICAL_CHAR", 40, 10.0);
  SetElemString(converter, L"KVE_CONSTRUCTION", 3, L"ТМ-630");
  NcDbObjectId nearData = AddScheme(L"Соединение", 1, L"Кабель передачи данных");
  // Just below the limit: 99.999 gives no poles, while exactly 100 on the next cable gives A and B
  // on both sides.
  SetElemReal(nearData, L"KVE_ELECTRICAL_CHAR", 40, 99.999);
  NcDbObjectId data = AddScheme(L"Соединение", 1, L"Кабель передачи данных");
  SetElemReal(data, L"KVE_ELECTRICAL_CHAR", 40, 100.0);
  // A data cable with a phase pole of its own, under the name the set-up gives it: no poles are made for it.
  NcDbObjectId ownPole = AddScheme(L"Соединение", 1, L"Кабель передачи данных");
  SetElemReal(ownPole, L"KVE_ELECTRICAL_CHAR", 40, 100.0);
  AddOldPole(ownPole, L'C');
  // An old record without the pole count: the message, and its numbered copy keeps its values.
  NcDbObjectId noCount = AddScheme(L"Электроприемник", 1);
  AddExtDicRec(noCount, L"KVE_POLUSB", Chain{ncutBuildList(1, L"KVE_POLUSB", 45, 3.0, 0)});
  Upgrade(54, 55);

  EXPECT_EQ(Names(receiver, L"KVE_POLUS"), "KVE_POLUSA11 KVE_POLUSA12 KVE_POLUSA13 KVE_POLUSN11 KVE_POLUSN12 KVE_POLUSN13 ");
  for (const wchar_t* name : {L"KVE_POLUSA11", L"KVE_POLUSA12", L"KVE_POLUSA13"}) {
    EXPECT_DOUBLE_EQ(R(receiver, name, 45), 12.5) << nrx::toUtf8(name);
    EXPECT_EQ(I(receiver, name, 61), 1) << nrx::toUtf8(name);
  }
  for (const wchar_t* name : {L"KVE_POLUSN11", L"KVE_POLUSN13"}) {
    EXPECT_EQ(I(receiver, name, 60), 1) << nrx::toUtf8(name);
    EXPECT_EQ(I(receiver, name, 61), 1) << nrx::toUtf8(name);
  }
  EXPECT_EQ(Names(receiver, L"KVE_NET"), "KVE_NET11 KVE_NET12 KVE_NET13 ");
  EXPECT_EQ(I(receiver, L"KVE_NET13", 60), 11);
  EXPECT_DOUBLE_EQ(R(receiver, L"KVE_NET12", 41), 230.0);
  EXPECT_EQ(Names(source, L"KVE_POLUS"), "KVE_POLUSA21 ");
  EXPECT_EQ(Names(source, L"KVE_NET"), "KVE_NET21 ");
  EXPECT_EQ(I(source, L"KVE_NET21", 60), 21);
  EXPECT_EQ(Names(breaker, L"KVE_POLUS"), "KVE_POLUSN11 KVE_POLUSN12 KVE_POLUSN21 ");
  for (const wchar_t* name : {L"KVE_POLUSN11", L"KVE_POLUSN12", L"KVE_POLUSN21"})
    EXPECT_EQ(I(breaker, name, 60), 1) << nrx::toUtf8(name);
  EXPECT_EQ(Names(converter, L"KVE_NET"), "KVE_NET11 KVE_NET21 ");
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(R(converter, L"KVE_NET11", 40 + i), volts[3 + i]) << i;
    EXPECT_DOUBLE_EQ(R(converter, L"KVE_NET21", 40 + i), volts[i]) << i;
  }
  EXPECT_EQ(I(converter, L"KVE_NET11", 60), 31);
  EXPECT_EQ(I(converter, L"KVE_NET21", 60), 11);
  EXPECT_DOUBLE_EQ(R(converter, L"KVE_ELECTRICAL_CHAR", 40), kUnset);
  EXPECT_EQ(S(converter, L"KVE_CONSTRUCTION", 300), L"ТМ-630");
  EXPECT_EQ(Names(nearData, L"KVE_POLUS"), "");
  EXPECT_EQ(Names(data, L"KVE_POLUS"), "KVE_POLUSA11 KVE_POLUSA21 KVE_POLUSB11 KVE_POLUSB21 ");
  // The queries ask for letters A and B, the ones a data cable would otherwise be given, so the
  // cable's own C does not disturb them.
  EXPECT_EQ(Names(ownPole, L"KVE_POLUSA"), "");
  EXPECT_EQ(Names(ownPole, L"KVE_POLUSB"), "");
  EXPECT_EQ(Names(noCount, L"KVE_POLUS"), "KVE_POLUSB11 ");
  EXPECT_DOUBLE_EQ(R(noCount, L"KVE_POLUSB11", 45), 3.0);
  // The message names KVE_POLUSB11, not the old KVE_POLUSB: the copy exists by the time its
  // missing count is noticed.
  EXPECT_NE(printed.find(L"GetRbFromXrecord: В записи KVE_POLUSB11 код 61 отсутствует"), std::wstring::npos);
}

TEST_F(PoleSteps, RebuiltPoleRecordsKeepTheirValuesAndGainTheLayout) {
  NcDbObjectId elem = AddScheme(L"Электроприемник", 0);
  // Code 1 holds a wrong name and most codes are missing. The rebuild must correct the name to
  // that of the record, keep 7.0 and the count of 2, and fill in the rest.
  AddExtDicRec(elem, L"KVE_POLUSA11", Chain{ncutBuildList(1, L"старое", 45, 7.0, 61, 2, 0)});
  AddExtDicRec(elem, L"KVE_POLUSN12", Chain{ncutBuildList(1, L"KVE_POLUSN12", 2, L"N", 40, 1.5, 60, 1, 0)});
  AddExtDicRec(elem, L"KVE_POLUSA13", Chain{ncutBuildList(1, L"KVE_POLUSA13", 45, 7.0, 0)});
  Upgrade(75, 76);
  ads_name e;
  nameOf(elem, e);
  resbuf* rebuilt = GetExtDicRecChain(e, L"KVE_POLUSA11");
  NcDbObjectId other = addEntity();
  ads_name o;
  nameOf(other, o);
  // The reference record is made after the upgrade, on another entity, so no step has touched it.
  // Taking the expected codes and the default of 44 from it keeps the test valid when the layout
  // changes.
  CreatePolusRec(o, 0, 1, kPolusA);
  resbuf* fresh = GetExtDicRecChain(o, L"KVE_POLUSA11");
  // Every code of the current layout, in its order.
  std::vector<int> codes, freshCodes;
  for (const resbuf* rb = rebuilt; rb; rb = rb->rbnext) codes.push_back(rb->restype);
  for (const resbuf* rb = fresh; rb; rb = rb->rbnext) freshCodes.push_back(rb->restype);
  // Comparing the code lists as sequences also catches a code held twice or standing in the wrong
  // place, which reading single values would miss.
  EXPECT_EQ(codes, freshCodes);
  FreeRb(rebuilt);
  FreeRb(fresh);
  EXPECT_EQ(S(elem, L"KVE_POLUSA11", 1), L"KVE_POLUSA11");
  EXPECT_DOUBLE_EQ(R(elem, L"KVE_POLUSA11", 45), 7.0);
  EXPECT_EQ(I(elem, L"KVE_POLUSA11", 61), 2);
  EXPECT_DOUBLE_EQ(R(elem, L"KVE_POLUSA11", 44), R(other, L"KVE_POLUSA11", 44));
  EXPECT_DOUBLE_EQ(R(elem, L"KVE_POLUSN12", 40), 1.5);
  EXPECT_EQ(I(elem, L"KVE_POLUSN12", 60), 1);
  // Numbers beyond 2 are not rebuilt.
  EXPECT_EQ(S(elem, L"KVE_POLUSA13", 1), L"KVE_POLUSA13");
  // The record was made without code 61 and -999 is the answer for a code that is not there, so
  // the record was left as it stood.
  EXPECT_EQ(I(elem, L"KVE_POLUSA13", 61), -999);
}

TEST_F(PoleSteps, NumberedPoleRecordsAreObjectsOfTheirOwnInTheSavedFile) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  NcDbObjectId receiver = AddScheme(L"Электроприемник", 2);
  AddOldPole(receiver, L'B', 5.0);
  // No threshold is given, so the later steps run too and the saved drawing is fully upgraded.
  Upgrade(54);
  nrxtest::TempDir tmp;
  const std::filesystem::path saved = tmp.path() / "poles.dxf";
  // Created without default contents, since a drawing is to be read into it.
  NcDbDatabase back(false);
  ASSERT_TRUE(SaveAuditReopen(db, saved, back));
  NcDbObjectId again;
  // Object ids belong to one database, but a handle survives saving and reading, so the receiver
  // is found again by its handle.
  ASSERT_EQ(back.getNcDbObjectId(again, false, receiver.handle()), Nc::eOk);
  NcDbObjectId first, second;
  ASSERT_TRUE(GetExtDicRecId(again, L"KVE_POLUSB11", first));
  ASSERT_TRUE(GetExtDicRecId(again, L"KVE_POLUSB12", second));
  EXPECT_NE(first, second);
  // If both names led to one shared object, writing 9.0 to the first would change the second as
  // well. B12 must still read the 5.0 of the old record.
  SetElemReal(again, L"KVE_POLUSB11", 45, 9.0);
  EXPECT_DOUBLE_EQ(R(again, L"KVE_POLUSB11", 45), 9.0);
  EXPECT_DOUBLE_EQ(R(again, L"KVE_POLUSB12", 45), 5.0);
  EXPECT_FALSE(HasExtDicRec(again, L"KVE_POLUSB21"));
  // Reopened, the drawing is current: no step runs again.
  printed.clear();
  int v = 0;
  GetIntFromRootDic(L"KV_UPDATE", 60, v);
  UpdateDrawingFirstPass(v);
  UpdateDrawing(DrawingUpgradeSteps(), DrawingUpgradeSteps2());
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ 152"), std::wstring::npos);
  // The 9.0 was written after reopening, so a step that ran again and rebuilt the poles could lose
  // it.
  EXPECT_DOUBLE_EQ(R(again, L"KVE_POLUSB11", 45), 9.0);
  // The reopened database ends with this test, so the fixture's own becomes the working one again.
  // Otherwise later calls could work through a destroyed database.
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

}  // namespace
