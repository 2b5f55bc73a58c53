// The record steps of UpdateDrawing2 that concern no marking (data versions 88 to 110), on fixture drawings
// of versions 77, 101 and 105: insert defaults and obsolete settings entries, property texts, converters,
// connection composition texts and the words of switching devices.
#include <algorithm>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/StepsLate.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/NcDbMLeader.h"

namespace {

// Tests build elements in their old form, call Upgrade with the version the drawing should claim,
// and compare the records afterwards. The version alone decides which steps run, so the same
// element can be shown both changed and left alone.
class LateSteps : public UpgradeFixture {
 protected:
  // Called after the records are built, since the passes work on what the drawing holds at that
  // moment.
  void Upgrade(int version) {
    SetDataVersion(db, version);
    RunLoadPasses();
  }
  // Gives a whole settings entry as one line of text, each pair as a space, the code, an equals
  // sign and the value. One comparison thus covers the values, their order and any surplus pair.
  // The chain is freed only after it has been formatted into a string of its own.
  std::wstring RootDump(const wchar_t* name) {
    resbuf* chain = GetDicEntryChain(db.namedObjectsDictionaryId(), name);
    const std::string s = FormatChain(chain);
    FreeRb(chain);
    return nrx::fromUtf8(s);
  }
};

// Checks the word rules directly, without a drawing. Neighbouring rows differ in one input where
// that input decides: series OT with block OPEN_QS gives the industrial switch and with QS_OPEN
// the installation one, while block SA gives an industrial changeover switch for OT and an
// installation one for Plexo.
TEST(LateStepRules, SwitchingDeviceWordsByTypeSeriesAndBlock) {
  // type, series and block are the inputs; kind and after are the two words expected back.
  const struct {
    const wchar_t* type;
    const wchar_t* series;
    const wchar_t* block;
    const wchar_t* kind;
    const wchar_t* after;
  } rows[] = {
      {L"Автомат", L"ВА57", L"QF", L"Автоматический выключатель (АВ)",
       L"Выключатель сверхтока промышленного назначения (АВ промышленный)"},
      {L"Автомат", L"Acti9 iC60N", L"QF", L"Автоматический выключатель (АВ)",
       L"Выключатель сверхтока бытового назначения (АВ бытовой)"},
      {L"Автомат", L"S 200M", L"QF", L"Автоматический выключатель (АВ)",
       L"Выключатель сверхтока бытового назначения (АВ бытовой)"},
      {L"Диф автомат", L"", L"", L"Автоматический выключатель (АВ)", L"Выключатель дифтока и сверхтока (АВДТ)"},
      {L"УЗО", L"", L"", L"Автоматический выключатель (АВ)", L"Выключатель дифтока (ВДТ)"},
      {L"Предохранитель", L"", L"", L"Предохранитель", L"Плавкая вставка"},
      {L"Выключатель", L"OT", L"OPEN_QS", L"Выключатель нагрузки", L"Выключатель промышленного назначения"},
      {L"Выключатель", L"OT", L"QS_OPEN", L"Выключатель нагрузки", L"Выключатель электроустановочный"},
      {L"Выключатель", L"Valena", L"OPEN", L"Выключатель нагрузки", L"Выключатель электроустановочный"},
      {L"Переключатель", L"OT", L"SA", L"Выключатель нагрузки", L"Переключатель промышленного назначения"},
      {L"Переключатель", L"", L"SA_CLOSE", L"Выключатель нагрузки", L"Переключатель электроустановочный"},
      {L"Переключатель", L"Plexo", L"SA", L"Выключатель нагрузки", L"Переключатель электроустановочный"},
      {L"Контактор", L"LC1", L"KM", L"Аппарат внешнего управления", L"Контактор промышленного назначения"},
      {L"Контактор", L"КМИ", L"KM", L"Аппарат внешнего управления", L"Контактор промышленного назначения"},
      {L"Контактор", L"iCT", L"KM", L"Аппарат внешнего управления", L"Контактор бытового назначения"},
      {L"Контактор", L"ESM", L"KM", L"Аппарат внешнего управления", L"Контактор бытового назначения"},
      {L"Пускатель", L"", L"", L"Устройство управления ЭД", L"Пускатель"},
      {L"Разъединитель", L"", L"", L"Разъединитель", L"Разъединитель"},
  };
  for (const auto& r : rows) {
    CString kind, type;
    // An unrecognised type ends the test here, because the words compared below would not have
    // been filled in.
    ASSERT_TRUE(SwitchingDeviceWords(r.type, r.series, r.block, kind, type)) << nrx::toUtf8(r.type);
    EXPECT_EQ(kind, CString(r.kind)) << nrx::toUtf8(r.type) << " " << nrx::toUtf8(r.series);
    EXPECT_EQ(type, CString(r.after)) << nrx::toUtf8(r.type) << " " << nrx::toUtf8(r.series) << " "
                                      << nrx::toUtf8(r.block);
  }
  // Preset values make a write visible: for a type without a rule the function returns false and
  // kind must still be "k".
  CString kind = L"k", type = L"t";
  EXPECT_FALSE(SwitchingDeviceWords(L"Рубильник", L"", L"", kind, type));
  EXPECT_EQ(kind, CString(L"k"));
}

// Covers four fates of a settings entry: removed, kept as it was, partly reset, and newly created.
TEST_F(LateSteps, SettingsEntriesAreCleanedUpAtVersion77) {
  const NcDbObjectId root = db.namedObjectsDictionaryId();
  for (const wchar_t* name : {L"KV_LEP_INFORMATION2", L"REACTORS", L"PAGE_INFORMATION", L"KV_TRANSFORMER_INFORMATION",
                              L"KV_LEP_INFORMATION"})
    AddDicRec(root, name, Chain{ncutBuildList(1, name, 0)});
  // An entry with the user's own values, which has to come through unchanged.
  AddDicRec(root, L"KV_VARSCHEME_INFORMATION", Chain{ncutBuildList(1, L"свой", 60, 1, 0)});
  // All three values start at 1, so the result 0, 0, 1 shows that codes 60 and 61 are reset and 62
  // is not touched.
  AddDicRec(root, L"KV_RECEIVER_INFORMATION", Chain{ncutBuildList(1, L"", 60, 1, 61, 1, 62, 1, 0)});
  AddDicRec(root, L"KV_COMMUT_INFORMATION", Chain{ncutBuildList(1, L"", 61, 1, 0)});
  Upgrade(77);
  for (const wchar_t* name : {L"KV_LEP_INFORMATION2", L"REACTORS", L"PAGE_INFORMATION", L"KV_TRANSFORMER_INFORMATION",
                              L"KV_LEP_INFORMATION"})
    EXPECT_FALSE(HasDicEntry(root, name)) << nrx::toUtf8(name);
  EXPECT_EQ(RootDump(L"KV_VARSCHEME_INFORMATION"), L" 1=\"свой\" 60=1s");
  // The test never adds this entry; the upgrade creates it with empty texts and zeros.
  EXPECT_EQ(RootDump(L"KV_MOUNTELEM_INFORMATION"),
            L" 1=\"\" 2=\"\" 3=\"\" 4=\"\" 6=\"\" 7=\"\" 8=\"\" 9=\"\" 60=0s 61=0s 62=0s 63=0s 64=0s 65=0s 66=0s 67=0s"
            L" 68=0s 69=0s 39=0 40=0 41=0 42=0 43=0 44=0 45=0 46=0 47=0 48=0 49=0");
  EXPECT_EQ(RootDump(L"KV_RECEIVER_INFORMATION"), L" 1=\"\" 60=0s 61=0s 62=1s");
  EXPECT_EQ(RootDump(L"KV_COMMUT_INFORMATION"), L" 1=\"\" 61=0s");
  // The old names of the converter and connection defaults were given their new ones below 99, after the
  // obsolete ones went.
  EXPECT_TRUE(HasDicEntry(root, L"KV_CONVERTER_INFORMATION"));
  EXPECT_TRUE(HasDicEntry(root, L"KV_CONNECTION_INFORMATION"));
}

// The composition text as the connection subsystem would give it.
void FixedComposition(const ads_name, bool withType, CString& text) { text = withType ? L"ВВГ 3x2.5" : L" 3x2.5"; }

// One version 77 drawing holds an element for each rule, so the steps also run together and in
// sequence over the same records. AddElem takes the words for codes 1, 2, 4 and 6 in that order.
TEST_F(LateSteps, ElementWordsOfAVersion77Drawing) {
  NcDbObjectId receiver = AddElem(kScheme, L"Электроприемник", L"Электроприемник", L"Насос", {L"KVE_CONDITION"});
  NcDbObjectId text = AddElem(L"Элемент отображения свойств", L"", L"Текст свойств", L"");
  NcDbObjectId sheet = AddElem(L"Указатель свойств", L"Лист", L"", L"", {L"KVE_DRAW1"});
  NcDbObjectId leader = AddElem(L"Указатель свойств", L"Выноска", L"", L"", {L"KVE_DRAW1"});
  NcDbObjectId old = AddElem(L"Элемент отображения свойств", L"Персональный элемент отображения свойств", L"", L"");
  NcDbObjectId converter = AddElem(L"Преобразователь", L"Преобразователь", L"", L"", {L"KVE_CONSTRUCTION"});
  // The old value 5 is split by the upgrade: code 61 becomes 2 and code 62 goes back to 0.
  SetElemInt(converter, L"KVE_CONSTRUCTION", 62, 5);
  NcDbObjectId cables[2];
  for (int i = 0; i < 2; ++i) {
    cables[i] = AddElem(kScheme, L"Соединение", L"Кабельное изделие", L"Кабель силовой", {L"KVE_ELECTRICAL_CHAR"});
    // Volts are shown as kilovolts without trailing zeros: 380 gives "0.38кВ" and 10000 gives
    // "10кВ".
    SetElemReal(cables[i], L"KVE_ELECTRICAL_CHAR", 40, i == 0 ? 380.0 : 10000.0);
  }
  NcDbObjectId breaker = AddElem(kScheme, L"Коммутатор", L"", L"Автомат");
  SetElemString(breaker, L"KVE_WHAT", 302, L"iC60N");
  // The service table is global, so it is copied before the hook is replaced and restored right
  // after the upgrade; otherwise later tests in this process would get the fixed text too.
  const UpgradeServices saved = g_UpgradeServices;
  g_UpgradeServices.lepCompositionText = FixedComposition;
  Upgrade(77);
  g_UpgradeServices = saved;
  EXPECT_EQ(I(receiver, L"KVE_CONDITION", 65), 1);
  EXPECT_EQ(I(text, L"KVE_WHAT", 61), -1);
  EXPECT_EQ(S(text, L"KVE_WHAT", 1), L"Персональный элемент отображения свойств");
  EXPECT_EQ(S(text, L"KVE_WHAT", 2), L"Текст свойств");
  // The sheet and the leader start with the same word at code 1 and differ at code 2. That word
  // moves to code 4 and also decides code 277: 1 for the sheet, 0 for the leader.
  EXPECT_EQ(S(sheet, L"KVE_WHAT", 1), L"Групповой элемент отображения свойств");
  EXPECT_EQ(S(sheet, L"KVE_WHAT", 4), L"Лист");
  EXPECT_EQ(I(sheet, L"KVE_DRAW1", 277), 1);
  EXPECT_EQ(S(leader, L"KVE_WHAT", 4), L"Выноска");
  EXPECT_EQ(I(leader, L"KVE_DRAW1", 277), 0);
  EXPECT_EQ(S(old, L"KVE_WHAT", 2), L"Текст свойств");
  EXPECT_EQ(S(old, L"KVE_WHAT", 4), L"Текст свойств");
  EXPECT_EQ(I(converter, L"KVE_CONSTRUCTION", 61), 2);
  EXPECT_EQ(I(converter, L"KVE_CONSTRUCTION", 62), 0);
  // The text begins with "ВВГ", which FixedComposition gives only when withType is true, and the
  // voltage follows after a space.
  EXPECT_EQ(S(cables[0], L"KVE_WHAT", 303), L"ВВГ 3x2.5 0.38кВ");
  EXPECT_EQ(S(cables[1], L"KVE_WHAT", 303), L"ВВГ 3x2.5 10кВ");
  // Below 110 the old group word, below 102 the kind and type from the old type word and series.
  EXPECT_EQ(S(breaker, L"KVE_WHAT", 2), L"Аппарат защиты и управления");
  EXPECT_EQ(S(breaker, L"KVE_WHAT", 4), L"Автоматический выключатель (АВ)");
  // The series "iC60N" selects the household breaker, as "Acti9 iC60N" does in the rule table.
  EXPECT_EQ(S(breaker, L"KVE_WHAT", 6), L"Выключатель сверхтока бытового назначения (АВ бытовой)");
}

// The three elements carry the same words and the same value 5.0 and differ only in the entity
// beneath, so the entity alone explains the different results.
TEST_F(LateSteps, LeaderValuesAreDividedByTheMultileadersArrowSize) {
  auto leader = [this](NcDbEntity* ent) {
    const NcDbObjectId id = addEntity(ent);
    Words(id, L"Вспомогательный элемент", L"Выноска", L"Выноска", L"");
    CreateDefaultElemRec(id, L"KVE_CONDITION");
    SetElemReal(id, L"KVE_CONDITION", 42, 5.0);
    return id;
  };
  auto multileader = [](double arrow) {
    auto* m = new NcDbMLeader();
    int line = 0;
    m->addLeaderLine(NcGePoint3d(0, 0, 0), line);
    m->setArrowSize(arrow);
    return m;
  };
  const NcDbObjectId sized = leader(multileader(2.0));
  const NcDbObjectId zero = leader(multileader(0.0));
  const NcDbObjectId line = leader(nullptr);  // no multileader
  Upgrade(91);
  // 5.0 divided by the arrow size 2.0.
  EXPECT_EQ(R(sized, L"KVE_CONDITION", 42), 2.5);
  // An arrow size of zero cannot divide, so the value stays as it was.
  EXPECT_EQ(R(zero, L"KVE_CONDITION", 42), 5.0);
  EXPECT_EQ(R(line, L"KVE_CONDITION", 42), 5.0);
}

// At version 105 the step below 110 still applies and those up to 102 do not. The group word
// therefore changes while the type word stays "Автомат", which a version 77 drawing would have had
// replaced.
TEST_F(LateSteps, AVersion105DrawingGetsOnlyTheGroupWordOfSwitchingDevices) {
  NcDbObjectId breaker = AddElem(kScheme, L"Коммутатор", L"", L"Автомат");
  NcDbObjectId receiver = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_CONDITION"});
  // Set to 0 explicitly, because the upgrade from version 77 makes it 1 and an unwanted run of
  // that step would show.
  SetElemInt(receiver, L"KVE_CONDITION", 65, 0);
  Upgrade(105);
  EXPECT_EQ(S(breaker, L"KVE_WHAT", 2), L"Аппарат защиты и управления");
  EXPECT_EQ(S(breaker, L"KVE_WHAT", 6), L"Автомат");
  EXPECT_EQ(I(receiver, L"KVE_CONDITION", 65), 0);
}

// Thresholds do not simply rise along the list: 110 stands between 101 and 102. Sorting the steps
// by threshold would change the order in which an old drawing gets them.
TEST(LateStepOrder, TheStepBelow110RunsBetween101And102) {
  std::vector<int> order;
  for (const UpgradeStep& s : DrawingUpgradeSteps2()) order.push_back(s.threshold);
  // Gives the index of the first step with threshold t, so the checks below require the three
  // steps to be direct neighbours.
  const auto at = [&](int t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
  EXPECT_EQ(at(110), at(101) + 1);
  EXPECT_EQ(at(102), at(110) + 1);
}

}  // namespace
