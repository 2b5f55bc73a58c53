// The first pass over drawings of early data versions: identity words renamed by the rules in their order,
// label records of early versions renamed, labels given their element's new words, and the drawing's
// shared reactors made at every load.
#include <filesystem>

#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InteriorList.h"
#include "drawingsetup/LoadReactors.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Builds elements from bare identity words, runs the first pass over the drawing and reads the
// words back as one string. Tests set the version first, since the pass renames words only in
// drawings below 54.
class UpgradeWords : public RecordFixture {
 protected:
  void SetVersion(int v) { SetDataVersion(db, v); }
  // An element with a default identity record holding the words of codes 1, 2, 3, 4, 6 and 7.
  NcDbObjectId AddElem(std::initializer_list<const wchar_t*> words) {
    NcDbObjectId id = addEntity();
    CreateDefaultElemRec(id, L"KVE_WHAT");
    // Words fill these codes in order, and code 5 is skipped. A list may hold at most six words,
    // or the index runs past the array. A shorter list leaves the remaining codes at the record's
    // defaults, whereas an empty string is written like any other word.
    const int codes[] = {1, 2, 3, 4, 6, 7};
    int i = 0;
    for (const wchar_t* w : words) SetElemString(id, L"KVE_WHAT", codes[i++], w);
    return id;
  }
  // The first pass with its below-54 half, whatever steps of the upgrade are still to be built.
  static void Pass() {
    // The version handed to the pass is the one stored under code 60 of KV_UPDATE; 152 is just a
    // starting value, on the side of 54 where no words are renamed.
    int v = 152;
    GetIntFromRootDic(L"KV_UPDATE", 60, v);
    UpdateDrawingFirstPass(v);
  }
  static int LabelFlag(NcDbObjectId id) {
    // -1 is neither of the flags the tests expect, so a flag that was not read cannot pass for 0.
    int flag = -1;
    GetIntFromExtDic(id, L"KVE_WHAT", 60, flag);
    return flag;
  }
  static std::wstring Word(NcDbObjectId id, int code) {
    CString s;
    GetElemString(id, L"KVE_WHAT", code, s);
    return s.GetString();
  }
  // Joins the words with a bar after each, the last included, so an empty word shows as two bars
  // in a row. Code 7 is left out: it is an input to the rules and is not compared. Codes 8 and 308
  // are outputs that AddElem never sets.
  static std::wstring Words(NcDbObjectId id) {
    std::wstring out;
    for (int code : {1, 2, 3, 4, 6, 8, 308}) out += Word(id, code) + L"|";
    return out;
  }
  // Every name is followed by a space, the last one too. Searching for a name with its space thus
  // tells "Фрагмент " from "Фрагмент7 ". The list of names is freed here.
  static std::string Names(NcDbObjectId id) {
    std::string out;
    resbuf* names = GetExtDicRecNames(id, L"");
    for (const resbuf* rb = names; rb; rb = rb->rbnext) out += nrx::toUtf8(rb->resval.rstring) + " ";
    FreeRb(names);
    return out;
  }
};

// Each row: the words of codes 1, 2, 3, 4, 6, 7 before, and codes 1, 2, 3, 4, 6, 8, 308 after.
struct RenameCase {
  const char* what;
  // The list does not own its words. Their arrays live as long as the local table whose rows are
  // written in braces, so a row must not be copied out to outlive that table.
  std::initializer_list<const wchar_t*> before;
  const wchar_t* after;
};

// Each row is one element, and the expected string shows the result of the whole rule chain rather
// than of a single rule. A change in the order of the rules can therefore break rows that seem
// unrelated to the rule that moved.
TEST_F(UpgradeWords, RulesRunInOrderEachSeeingWhatTheOthersWrote) {
  // To read a row, take "insulated wire": code 4 goes from "ЛЭП" to "Кабельное изделие", code 6 is
  // spelt out in full, and codes 8 and 308 are filled in. The double bar after "Соединение" is the
  // empty code 3.
  const RenameCase cases[] = {
      {"terminals", {L"Схемный элемент", L"КЛЕММЫ", L"", L"", L"", L""},
       L"Схемный элемент|Схемный элемент||Соединительное устройство|Клемма строительно-монтажная|КИ.ЛЭП|"
       L"Линии электропередачи|"},
      {"insulated wire", {L"Схемный элемент", L"Соединение", L"", L"ЛЭП", L"Провод изол.", L""},
       L"Схемный элемент|Соединение||Кабельное изделие|Провод изолированный|КИ.ЛЭП|Линии электропередачи|"},
      {"busway", {L"", L"", L"", L"", L"Шинопровод осветит.", L""},
       L"|||Токопровод|Шинопровод осветительный|КИ.ЛЭП|Линии электропередачи|"},
      {"generator", {L"Схемный элемент", L"Предопределённый", L"", L"Источник питания", L"Генератор", L""},
       L"Схемный элемент|Источник питания||Источник питания|Генератор|КИ.ЛЭП|Линии электропередачи|"},
      {"old socket", {L"Дополнительный элемент", L"Пользовательский", L"", L"Электроустановочное изделие", L"Розетка", L""},
       L"Схемный элемент|Схемный элемент|Промежуточный элемент|Соединитель штепсельный|Розетка электропитания|"
       L"КИ.ЛЭП|Линии электропередачи|"},
      // Rule 8 takes the socket first, so rule 29 no longer sees "Предопределённый".
      {"receiver socket", {L"Схемный элемент", L"Предопределённый", L"", L"Электроприемник", L"Розетка", L""},
       L"Схемный элемент|Схемный элемент|Промежуточный элемент|Соединитель штепсельный|Розетка электропитания|"
       L"КИ.ЛЭП|Линии электропередачи|"},
      {"busbars", {L"Схемный элемент", L"ШИНЫ", L"", L"", L"", L""},
       L"Схемный элемент|Соединение||Шина электротехническая|Шина неизолированная|КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ|"
       L"Шины электротехнические|"},
      {"board", {L"Схемный элемент", L"РУ", L"", L"РУ", L"Щит распред.", L""},
       L"Схемный элемент|Устройство распределения и управления||РУ|Щит распределительный|КИ.ЛЭП|"
       L"Линии электропередачи|"},
      {"board of another kind", {L"Схемный элемент", L"РУ", L"", L"Шкаф", L"Ящик", L""},
       L"Схемный элемент|РУ||Шкаф|Ящик|КИ.ЛЭП|Линии электропередачи|"},
      {"floor heating", {L"Схемный элемент", L"Предопределённый", L"", L"Распределительное устройство",
                         L"Регулятор теплого пола", L""},
       L"Схемный элемент|Устройство распределения и управления||Комплектное устройство управления и автоматики|"
       L"Регулятор теплого пола|КИ.ЛЭП|Линии электропередачи|"},
      {"misspelt box", {L"", L"Пользовательский", L"", L"Комплектующий элемент", L"Коробка установочнная", L""},
       L"Схемный элемент|Устройство распределения и управления|Промежуточный элемент|"
       L"Комплектное устройство разветвления|Коробка распределительная|КИ.ЛЭП|Линии электропередачи|"},
      {"switch by substring", {L"", L"", L"", L"Комплектующий электромеханизм", L"Выключатель двухклавишный", L""},
       L"Схемный элемент|Аппарат защиты и управления|Промежуточный элемент|Выключатель нагрузки|"
       L"Выключатель электроустановочный|КИ.ЛЭП|Линии электропередачи|"},
      {"dimmer", {L"Схемный элемент", L"Предопределённый", L"", L"Коммутатор", L"Светорегулятор", L""},
       L"Схемный элемент|Аппарат защиты и управления||Аппарат регулирования|Светорегулятор|КИ.ЛЭП|"
       L"Линии электропередачи|"},
      {"pump", {L"Схемный элемент", L"Предопределённый", L"", L"Электроприемник", L"Насос", L""},
       L"Схемный элемент|Электроприемник||Электропривод|Насос|КИ.ЛЭП|Линии электропередачи|"},
      {"valve drive", {L"Схемный элемент", L"Предопределённый", L"", L"Электроприемник", L"Шаровой электропривод", L""},
       L"Схемный элемент|Электроприемник||Электропривод|Привод задвижки|КИ.ЛЭП|Линии электропередачи|"},
      {"any receiver", {L"Схемный элемент", L"Предопределённый", L"", L"Электроприемник", L"любого типа", L""},
       L"Схемный элемент|Электроприемник||Электроприемник|Электроприемник|КИ.ЛЭП|Линии электропередачи|"},
      {"flat", {L"Схемный элемент", L"Предопределённый", L"", L"Электроприемник", L"Квартира", L""},
       L"Схемный элемент|Электроприемник||Потребитель|Квартира|КИ.ЛЭП|Линии электропередачи|"},
      {"socket group stays", {L"Схемный элемент", L"Предопределённый", L"", L"Электроприемник", L"Розетки", L""},
       L"Схемный элемент|Предопределённый||Электроприемник|Розетки|КИ.ЛЭП|Линии электропередачи|"},
      // The sensors clear the designation rule 18 wrote.
      {"motion sensor", {L"", L"", L"", L"", L"Датчик", L"датчик движения людей"},
       L"Схемный элемент|Электроприемник|Электроприемник|Датчик|Датчик движения||Электроприемники|"},
      {"plain sensor", {L"", L"", L"", L"", L"Датчик", L"датчик дыма"},
       L"||||Датчик|КИ.ЛЭП|Линии электропередачи|"},
      {"heat sensor", {L"", L"", L"", L"", L"Тепловой датчик", L""},
       L"Схемный элемент|Электроприемник|Электроприемник|Датчик|Извещатель тепловой||Электроприемники|"},
      {"old tray", {L"Схемный элемент", L"ПРОИЗВОЛЬНЫЙ", L"", L"Электромонтажное изделие", L"Лоток", L""},
       L"Обеспечивающий элемент|Кабеленесущее изделие||Лоток|Лоток комплектный|КИ.ЛЭП|Линии электропередачи|"},
      {"duct", {L"", L"", L"", L"", L"Короб", L""},
       L"Обеспечивающий элемент|Кабеленесущее изделие||Короб|Короб комплектный|КИ.ЛЭП|Линии электропередачи|"},
      {"pipe", {L"Обеспечивающий элемент", L"Пользовательский", L"", L"", L"Труба", L""},
       L"Обеспечивающий элемент|Кабеленесущее изделие||Труба|Труба|КИ.ЛЭП|Линии электропередачи|"},
      {"mounting part", {L"Обеспечивающий элемент", L"Пользовательский", L"", L"Скоба", L"Скоба", L""},
       L"Обеспечивающий элемент|Монтажное изделие||Скоба|Скоба|КИ.ЛЭП|Линии электропередачи|"},
      {"link point", {L"Точка связи схемы", L"", L"", L"", L"", L""},
       L"Схемный элемент|Точка связи схемы||||КИ.ЛЭП|Линии электропередачи|"},
      {"room", {L"Элемент конструкции", L"Предопределённый", L"", L"Помещение", L"", L""},
       L"Вспомогательный элемент|Помещение||Помещение|Помещение|КИ.ЛЭП|Линии электропередачи|"},
      {"property text", {L"", L"СПРАВОЧНАЯ ЗАПИСЬ", L"", L"Текст свойств", L"", L""},
       L"Персональный элемент отображения свойств|Текст свойств||Текст свойств|Текст свойств|КИ.ЛЭП|"
       L"Линии электропередачи|"},
      // Rule 41 comes first: such an element keeps its group and kind.
      {"reference record", {L"Справочная запись", L"Предопределённый", L"", L"Текст свойств", L"", L""},
       L"Указатель свойств|Предопределённый||Текст свойств||КИ.ЛЭП|Линии электропередачи|"},
  };
  // The last version that still gets the early words; 54 is tested separately as the first that
  // does not.
  SetVersion(53);
  std::vector<NcDbObjectId> ids;
  // All rows go into one drawing before a single pass, so the ids have to stay in the order of the
  // rows for the comparison by index.
  for (const RenameCase& c : cases) ids.push_back(AddElem(c.before));
  Pass();
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(Words(ids[i]), cases[i].after) << cases[i].what;
}

// Some rules go beyond the identity words: the socket rule switches flags in its pole records, and
// the busbar rule adds electrical records.
TEST_F(UpgradeWords, RulesTouchTheElementsOtherRecordsWhereTheySay) {
  SetVersion(53);
  NcDbObjectId socket =
      AddElem({L"Дополнительный элемент", L"Пользовательский", L"", L"Электроустановочное изделие", L"Розетка"});
  // All three flags start at 0, so a 1 afterwards can come from the pass alone; KVE_POLUSA is the
  // one that must stay 0.
  for (const wchar_t* rec : {L"KVE_POLUSN", L"KVE_POLUSG", L"KVE_POLUSA"})
    AddExtDicRec(socket, rec, Chain{ncutBuildList(1, rec, 60, 0, 0)});
  NcDbObjectId busbar = AddElem({L"Схемный элемент", L"ШИНЫ"});
  Pass();
  const struct {
    const wchar_t* rec;
    int flag;
  } poles[] = {{L"KVE_POLUSN", 1}, {L"KVE_POLUSG", 1}, {L"KVE_POLUSA", 0}};
  for (const auto& p : poles) {
    int v = -1;
    GetIntFromExtDic(socket, p.rec, 60, v);
    EXPECT_EQ(v, p.flag) << nrx::toUtf8(p.rec);
  }
  EXPECT_TRUE(HasExtDicRec(busbar, L"KVE_LEP_ELECTRICAL_CHAR"));
  EXPECT_TRUE(HasExtDicRec(busbar, L"KVE_LEP_ELECTRICAL_CHAR2"));
  // The control for the two checks above: the electrical records come from the busbar rule and are
  // not handed to whatever element the pass visits.
  EXPECT_FALSE(HasExtDicRec(socket, L"KVE_LEP_ELECTRICAL_CHAR"));
}

// Guards the boundary itself. The element has both an early word and an early label record, which
// a drawing of version 53 would see changed.
TEST_F(UpgradeWords, AtVersion54OnlyTheEveryLoadStepsRun) {
  SetVersion(54);
  NcDbObjectId terminal = AddElem({L"Схемный элемент", L"Клеммы"});
  AddExtDicRec(terminal, L"Фрагмент1", Chain{ncutBuildList(1, L"", 0)});
  // Taken before the pass; comparing the full list of names afterwards rules out added records as
  // well as renamed ones.
  const std::string before = Names(terminal);
  Pass();
  EXPECT_EQ(Word(terminal, 2), L"Клеммы");
  EXPECT_EQ(Word(terminal, 8), L"");
  EXPECT_EQ(Names(terminal), before);
  // The every-load half still made the reactor dictionary.
  EXPECT_TRUE(HasDicEntry(db.namedObjectsDictionaryId(), L"KV_REACTORS"));
}

// The new name is KVE_LABEL plus the character that follows the word, wherever the word stands in
// the old name: "Фрагмент3" gives KVE_LABEL3, and "ЯФрагмент5" gives KVE_LABEL5.
TEST_F(UpgradeWords, EarlyLabelRecordsTakeTheCharacterAfterTheWord) {
  SetVersion(10);
  NcDbObjectId elem = AddElem({L"Схемный элемент", L"Соединение"});
  // Each record stores its own old name under code 1, so the check at the end can tell a renamed
  // record from a new one made under the new name. KVE_LABEL7 is there beforehand to cause the
  // clash with "Фрагмент7".
  for (const wchar_t* name : {L"Фрагмент3", L"Фрагмент", L"ЯФрагмент5", L"Фрагмент7", L"KVE_LABEL7"})
    AddExtDicRec(elem, name, Chain{ncutBuildList(1, name, 0)});
  Pass();
  // "Фрагмент" alone has no character to take and keeps its name; "Фрагмент7" would take a name in use.
  const std::string names = Names(elem);
  for (const char* name : {"KVE_LABEL3 ", "Фрагмент ", "KVE_LABEL5 ", "Фрагмент7 ", "KVE_LABEL7 "})
    EXPECT_NE(names.find(name), std::string::npos) << name << " in " << names;
  EXPECT_EQ(names.find("Фрагмент3"), std::string::npos);
  EXPECT_EQ(names.find("ЯФрагмент5"), std::string::npos);
  CString kept;
  GetStringFromExtDic(elem, L"KVE_LABEL3", 1, kept);
  EXPECT_EQ(kept, L"Фрагмент3");
}

// A label does not go through the rules for its own words; it takes over those its element ends up
// with. That shows in code 1, where "Ярлык" becomes "Схемный элемент".
TEST_F(UpgradeWords, LabelsTakeTheirElementsNewWords) {
  SetVersion(53);
  NcDbObjectId elem = AddElem({L"Схемный элемент", L"Предопределённый", L"", L"ЛЭП", L"Провод изол."});
  NcDbObjectId label = AddElem({L"Ярлык", L"Предопределённый", L"", L"ЛЭП", L"Провод изол."});
  ads_name elemName, labelName;
  nameOf(elem, elemName);
  nameOf(label, labelName);
  // The link runs both ways: the label names its element under code 330 of its identity record,
  // and the element holds the label's handle in a label record that still has its early name.
  SetElemEName(label, L"KVE_WHAT", 330, elemName);
  AddExtDicRec(elem, L"Фрагмент1", Chain{ncutBuildList(330, labelName, 0)});
  // A label whose element is gone is no label of any element: it is left as it is.
  NcDbObjectId gone = AddElem({L"Схемный элемент", L"СОЕДИНЕНИЕ", L"", L"ЛЭП"});
  NcDbObjectId orphan = AddElem({L"Ярлык", L"СОЕДИНЕНИЕ", L"", L"ЛЭП"});
  ads_name goneName;
  nameOf(gone, goneName);
  SetElemEName(orphan, L"KVE_WHAT", 330, goneName);
  // Erased after its name was stored in the orphan, so the orphan points to an element that no
  // longer exists when the pass reaches it.
  EraseEnt(gone);
  Pass();
  EXPECT_EQ(LabelFlag(label), 1);
  // The flag tells labels from elements, so the element at the other end of the link must not
  // receive it.
  EXPECT_EQ(LabelFlag(elem), 0);
  EXPECT_EQ(Word(elem, 2), L"Соединение");
  EXPECT_EQ(Word(label, 1), L"Схемный элемент");
  EXPECT_EQ(Word(label, 2), L"Соединение");
  EXPECT_EQ(Word(label, 4), L"Кабельное изделие");
  EXPECT_EQ(Word(label, 6), L"Провод изолированный");
  EXPECT_EQ(Word(orphan, 1), L"Ярлык");
}

// A label that flags itself one keeps the flag without the early words (a drawing whose version was guessed
// as 0 for want of a version record); an element's flag 0 stays.
TEST_F(UpgradeWords, ALabelFlaggedSoKeepsItsFlag) {
  SetVersion(0);
  NcDbObjectId elem = AddElem({L"Схемный элемент", L"Электроприемник", L"", L"Электроприемник"});
  NcDbObjectId label = AddElem({L"Персональный элемент отображения свойств", L"Текст свойств", L"", L"Текст свойств"});
  // Set before the pass, because neither word of this label is an early one that would lead the
  // rules to flag it.
  SetElemInt(label, L"KVE_WHAT", 60, 1);
  ads_name elemName;
  nameOf(elem, elemName);
  SetElemEName(label, L"KVE_WHAT", 330, elemName);
  Pass();
  EXPECT_EQ(LabelFlag(label), 1);
  EXPECT_EQ(LabelFlag(elem), 0);
}

// An embedded element is a record in its host's extension dictionary that has an extension
// dictionary of its own. The pass has to go down into it, since it is no entity of the drawing.
TEST_F(UpgradeWords, EmbeddedElementsAreRenamedToo) {
  SetVersion(40);
  NcDbObjectId room = AddElem({L"Элемент конструкции", L"Предопределённый", L"", L"Помещение"});
  NcDbObjectId inner;
  // The call hands back the id of the new record, and the identity record is then attached to that
  // id as if it were an entity. Everything after this depends on it, hence the assertion.
  ASSERT_TRUE(AddExtDicRec(room, L"KVE_ELEMENT1", Chain{ncutBuildList(1, L"", 0)}, &inner));
  CreateDefaultElemRec(inner, L"KVE_WHAT");
  SetElemString(inner, L"KVE_WHAT", 1, L"Элемент конструкции");
  SetElemString(inner, L"KVE_WHAT", 2, L"Предопределённый");
  SetElemString(inner, L"KVE_WHAT", 4, L"Расчетная зона");
  Pass();
  EXPECT_EQ(Word(room, 2), L"Помещение");
  EXPECT_EQ(Word(inner, 1), L"Вспомогательный элемент");
  EXPECT_EQ(Word(inner, 6), L"Расчетная зона освещения");
  // The embedded element's records were completed as well.
  EXPECT_TRUE(HasExtDicRec(inner, L"KVE_DRAW1"));
}

// The list is global and is rebuilt by each pass, so it must not carry entries from one drawing
// into the next. The second element, a room, checks that other elements are kept out of it.
TEST_F(UpgradeWords, TheInteriorListHoldsTheInteriorsOfTheDrawingLoadedLast) {
  SetVersion(53);
  NcDbObjectId interior = AddElem({L"Элемент конструкции", L"Предопределённый", L"", L"Интерьер"});
  AddElem({L"Вспомогательный элемент", L"Помещение", L"", L"Помещение"});
  Pass();
  ASSERT_NE(InteriorElemList, nullptr);
  EXPECT_EQ(IdFromEName(InteriorElemList->resval.rlname), interior);
  EXPECT_EQ(InteriorElemList->rbnext, nullptr);
  NcDbDatabase other;
  // A second, empty drawing becomes the current one; its pass has to leave the list null instead
  // of keeping the interior found before.
  ncdbHostApplicationServices()->setWorkingDatabase(&other);
  Pass();
  EXPECT_EQ(InteriorElemList, nullptr);
  // Put back before the local database goes out of scope, or the host would be left with a pointer
  // to a destroyed drawing.
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

// A reactor class registered under the leader subsystem's name, as that subsystem will register its own.
class TestMLeaderReactor : public NcDbObject {};

TEST_F(UpgradeWords, ReactorsAreMadeOnceThroughTheClassesOfTheirRows) {
  // The class has to be registered before the pass, because a row whose class is unknown is
  // skipped without a message.
  CElemEditByAcadPrReactor::rxInit();
  Pass();
  // Only the classes this program registers get their objects.
  EXPECT_EQ(printed, L"\nСоздан реактор ElemEditByAcadPrReactor\n");
  // Registered under the class name that the row looks up; the dictionary entry made from it has a
  // different name, MLeaderReactor.
  NcRxClass* cls = newNcRxClass(L"ZT_MLeaderPersistentReactor", L"NcDbObject", 0,
                                [] { return static_cast<NcRxObject*>(new TestMLeaderReactor); });
  // Cleared so that the next comparison sees the second pass alone. Its single message proves that
  // the missing reactor was made and the existing one was not made again.
  printed.clear();
  Pass();
  EXPECT_EQ(printed, L"\nСоздан реактор MLeaderReactor\n");
  NcDbObjectId made = GetReactorsEntryId(L"MLeaderReactor", false);
  EXPECT_FALSE(made.isNull());
  printed.clear();
  Pass();
  EXPECT_EQ(printed, L"");
  // Class registration holds for the whole program and not for one drawing, so both classes are
  // removed here to keep later tests from finding them.
  deleteNcRxClass(cls);
  deleteNcRxClass(CElemEditByAcadPrReactor::desc());
  // The dictionary keeps its entries in the order of the rows.
  NcDbObjectId dict;
  ASSERT_TRUE(GetDicEntryId(db.namedObjectsDictionaryId(), L"KV_REACTORS", dict));
  resbuf* names = GetDicEntryNames(dict, L"");
  // Asserted, as is the next link, because the line after it reads through the pointer.
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(names->resval.rstring, L"ElemEditByAcadPrReactor");
  ASSERT_NE(names->rbnext, nullptr);
  EXPECT_STREQ(names->rbnext->resval.rstring, L"MLeaderReactor");
  FreeRb(names);
}

// Carries the renamed words and records through a file, so that a structure that looks right in
// memory but cannot be written or read back is caught.
TEST_F(UpgradeWords, AnUpgradedDrawingSavesCleanAndReopens) {
  SetVersion(53);
  NcDbObjectId elem = AddElem({L"Схемный элемент", L"ШИНЫ"});
  AddExtDicRec(elem, L"Фрагмент2", Chain{ncutBuildList(1, L"", 0)});
  Pass();
  nrxtest::TempDir tmp;
  const std::filesystem::path file = tmp.path() / "upgraded.dxf";
  ASSERT_EQ(db.saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  // The outside audit runs where ezdxf is available; without it the test still checks saving and
  // reopening.
  if (nrxtest::haveEzdxf()) {
    EXPECT_NE(nrxtest::ezdxfAudit(file).find("ERRORS 0"), std::string::npos) << nrxtest::ezdxfAudit(file);
  }
  // Created without the default drawing content, since the file that is read in supplies it.
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  NcDbObjectId again;
  // Object ids are valid for one open database, while handles are saved in the file. The element
  // is therefore found again by the handle it had in the first drawing.
  ASSERT_EQ(back.getNcDbObjectId(again, false, elem.handle()), Nc::eOk);
  EXPECT_EQ(Word(again, 6), L"Шина неизолированная");
  // The label record was added as "Фрагмент2", so its new name shows that the renaming itself was
  // saved.
  EXPECT_TRUE(HasExtDicRec(again, L"KVE_LABEL2"));
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

}  // namespace
