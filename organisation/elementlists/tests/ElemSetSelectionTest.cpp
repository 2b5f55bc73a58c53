// The selection by kind and class: sets of one kind come back without the dialog, differing classes are
// asked about, and dialog 205 turns its ticks and combos into the filter the collector applies.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "organisation/elementlists/ElemGroupRows.h"
#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/GTestUser.h"
#include "shell/TemporaryResourceOverride.h"
#include "shell/ShellResources.h"

namespace {

// elem() writes these five texts to an element's KVE_WHAT record under codes 1, 2, 3, 4 and 6. A
// filter row keeps a text at the index of its code, so the kind, code 4, is read back from
// table[row][4].
struct What {
  const wchar_t* family;
  const wchar_t* group;
  const wchar_t* role;
  const wchar_t* kind;
  const wchar_t* cls;
};
const What kMotor{L"Схемный элемент", L"Электроприемник", L"Электроприемник", L"Двигатель", L"АИР"};
// Differs from kMotor in class alone. kHeater differs in kind too but shares the group, and kCable
// is of another group, so each pairing takes a different path through the selection.
const What kMotor2{L"Схемный элемент", L"Электроприемник", L"Электроприемник", L"Двигатель", L"4А"};
const What kHeater{L"Схемный элемент", L"Электроприемник", L"Электроприемник", L"Нагреватель", L"ТЭН"};
const What kCable{L"Схемный элемент", L"Соединение", L"Промежуточный элемент", L"Кабель", L"ВВГ"};

// The shown boxes enabled when "Принять" is pressed.
class CProbedDialog : public CRedactElemGroupDialog {
 public:
  std::vector<int> enabled;

 protected:
  // The boxes are read before the base handler runs, because that handler may end the dialog and
  // their state would no longer be the one the user saw.
  void OnOK() override {
    for (const ElemGroupRow& r : kElemGroupRows)
      if (r.row < 28 && GetDlgItem(r.box)->IsWindowEnabled()) enabled.push_back(r.box);
    CRedactElemGroupDialog::OnOK();
  }
};

class ElemSetSelection : public RecordFixture {
 protected:
  // Each test starts with no group ticked and every group offered; a test that needs a group
  // withheld clears its flag afterwards.
  void SetUp() override {
    RecordFixture::SetUp();
    AddElementListResources(ShellResourceModule());
    checks.fill(0);
    flags.fill(true);
  }
  void TearDown() override {
    EXPECT_TRUE(user.Verify());
    RecordFixture::TearDown();
  }
  // Code 60 is written as 0; the last 0 is no value but ends the ncutBuildList arguments.
  NcDbObjectId elem(const What& w) {
    return addElement(L"KVE_WHAT", ncutBuildList(1, w.family, 2, w.group, 3, w.role, 4, w.kind, 6, w.cls, 60, 0, 0));
  }
  // The script is queued before the call that plays it. An empty pick makes the selection ask the
  // user for a set, and the rows it used stay in table for the test to read.
  std::vector<NcDbObjectId> select(std::vector<NcDbObjectId> picked, const std::wstring& acts, int embedded = 0) {
    user.Expect(acts);
    return Ids(SelectElemsByClass(picked, embedded, 0, checks, flags, table));
  }
  // Takes over the chain: the ids are copied out before it is freed. A null chain gives an empty
  // vector, which is how the tests see a cancelled or refused selection.
  static std::vector<NcDbObjectId> Ids(resbuf* chain) {
    std::vector<NcDbObjectId> ids;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) ids.push_back(IdFromEName(rb->resval.rlname));
    FreeRb(chain);
    return ids;
  }
  static std::wstring Handle(NcDbObjectId id) {
    wchar_t buf[20];
    GetHandleText(id, buf);
    return buf;
  }
  GTestUser user;
  // Built from user, so it must be declared after it: members are destroyed in reverse order, and
  // the scope ends while user still exists.
  KvScopedUser scope{user};
  ElemGroupChecks checks;
  ElemGroupFlags flags;
  ElemFilterTable table;
};

TEST_F(ElemSetSelection, OneKindComesBackWithoutTheDialog) {
  const NcDbObjectId m1 = elem(kMotor), m2 = elem(kMotor), cable = elem(kCable);
  // The empty script states that no question and no dialog may come up.
  EXPECT_EQ(select({m1}, L""), (std::vector{m1}));
  EXPECT_EQ(select({m1, m2}, L""), (std::vector{m1, m2}));
  EXPECT_EQ(table[1][2], L"Электроприемник");
  EXPECT_EQ(table[1][4], L"Двигатель");
  EXPECT_EQ(table[1][6], L"АИР");
  // A "-" in column 1 marks a row that takes no part in the filter; here row 1 alone describes the
  // set.
  EXPECT_EQ(table[2][1], L"-");
  // The user picks the set when none is given; a line without records is passed over.
  const NcDbObjectId line = addEntity();
  EXPECT_EQ(select({}, L":select " + Handle(cable) + L" " + Handle(line)), (std::vector{cable}));
  EXPECT_EQ(select({}, L":esc\n:answer ok \"Не выбраны примитивы\""), std::vector<NcDbObjectId>{});
}

TEST_F(ElemSetSelection, DifferingClassesAreAskedAbout) {
  const NcDbObjectId m1 = elem(kMotor), m2 = elem(kMotor2);
  // The motors agree in group and kind, so only the class is asked about. A set of several kinds
  // gets dialog 205 at once, without this question.
  EXPECT_EQ(select({m1, m2}, L":answer no \"В наборе разные классы. Уточнить?\""), (std::vector{m1, m2}));
  EXPECT_EQ(table[1][4], L"Двигатель");
  EXPECT_EQ(table[1][6], L"") << "the class left free";
  // Yes: the dialog, whose class combo offers both classes of the kind.
  EXPECT_EQ(select({m1, m2}, L":answer yes\n:dialog 205\ncheck 598\nchoose 658 \"Двигатель\"\nchoose 625 \"4А\"\n"
                             L"click 1\n:end"),
            (std::vector{m2}));
  // The dialog's choice lands in the row of its group, 7 for receivers, not in row 1 as when the
  // dialog is skipped.
  EXPECT_EQ(table[7][6], L"4А");
}

TEST_F(ElemSetSelection, TheDialogOffersTheGroupsPicked) {
  const NcDbObjectId motor = elem(kMotor), heater = elem(kHeater), cable = elem(kCable);
  user.Expect(L":dialog 205\ncheck 598\nclick 1\n:end");
  CProbedDialog dlg;
  // The picked elements must be set before DoModal, since they decide which boxes are enabled.
  dlg.m_aPicked = {motor, heater, cable};
  {
    // DoModal is called directly here, so the test sets up the resource override itself; the block
    // ends it before select() is used below.
    CTemporaryResourceOverride resources;
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  // Three elements give two boxes: motor and heater share 598, the cable gives 421.
  EXPECT_EQ(dlg.enabled, (std::vector{421, 598}));
  EXPECT_EQ(dlg.m_nChosenGroup, 7);
  // "любого типа" leaves kind and class free.
  EXPECT_EQ(dlg.m_Table[7][2], L"Электроприемник");
  EXPECT_EQ(dlg.m_Table[7][4], L"");
  EXPECT_EQ(dlg.m_Table[7][6], L"");
  // The pick holds a cable, but its group was not ticked, so row 4 stays off.
  EXPECT_EQ(dlg.m_Table[4][1], L"-");
  EXPECT_EQ(select({motor, heater, cable}, L":dialog 205\ncheck 598\nclick 1\n:end"), (std::vector{motor, heater}));
  EXPECT_EQ(select({motor, heater, cable}, L":dialog 205\ncheck 598\nchoose 658 \"Нагреватель\"\nclick 1\n:end"),
            (std::vector{heater}));
  // Ticked groups add up: an element passes when it fits one of their rows.
  EXPECT_EQ(select({motor, heater, cable}, L":dialog 205\ncheck 421\ncheck 598\nclick 1\n:end"),
            (std::vector{motor, heater, cable}));
  // Cancelling gives an empty result with no message, unlike pressing "Принять" with nothing
  // ticked.
  EXPECT_EQ(select({motor, heater, cable}, L":dialog 205\nclick 2\n:end"), std::vector<NcDbObjectId>{});
}

TEST_F(ElemSetSelection, AllGroupsOnTicksFlaggedGroupsAndNothingTickedIsRefused) {
  const NcDbObjectId motor = elem(kMotor), cable = elem(kCable);
  flags[2] = false;  // sources are not offered
  // Button 1589 ticks all offered groups at once; 1590, used below, clears them again.
  EXPECT_EQ(select({motor, cable}, L":dialog 205\nclick 1589\nclick 1\n:end"), (std::vector{motor, cable}));
  EXPECT_EQ(table[3][2], L"Преобразователь") << "a group the pick lacks is ticked all the same";
  EXPECT_EQ(table[2][1], L"-") << "a group not offered stays off";
  EXPECT_EQ(select({motor, cable},
                   L":dialog 205\nclick 1589\nclick 1590\nclick 1\n:end\n:answer ok \"Не выбран вид элемента\""),
            std::vector<NcDbObjectId>{});
  // A ticked group that picks nothing.
  EXPECT_EQ(select({motor, cable}, L":dialog 205\nclick 1589\nuncheck 598\nuncheck 421\nclick 1\n:end\n"
                                   L":answer ok \"Не выбраны необходимые элементы\""),
            std::vector<NcDbObjectId>{});
}

TEST_F(ElemSetSelection, EmbeddedElementsCountAndComeWithTheirHost) {
  const NcDbObjectId cable = elem(kCable), cable2 = elem(kCable);
  NcDbObjectId inner;
  ASSERT_TRUE(GetEmbedElemRec(cable2, L"KVE_ELEMENT0", inner));
  EXPECT_TRUE(AddExtDicRec(inner, L"KVE_WHAT", Chain{ncutBuildList(1, kCable.family, 2, kCable.group, 3, kCable.role,
                                                                   4, kCable.kind, 6, kCable.cls, 0)}));
  // The embedded element follows its host in the result, and being of the same kind it brings up
  // no dialog.
  EXPECT_EQ(select({cable, cable2}, L"", 1), (std::vector{cable, cable2, inner}));
  EXPECT_EQ(select({cable, cable2}, L"", 0), (std::vector{cable, cable2}));
  // An embedded element of another kind makes the set one of several kinds.
  SetElemString(inner, L"KVE_WHAT", 4, L"Провод");
  // Only the embedded element matches "Провод", so it comes back without its host.
  EXPECT_EQ(select({cable, cable2}, L":dialog 205\ncheck 421\nchoose 660 \"Провод\"\nclick 1\n:end", 1),
            (std::vector{inner}));
}

// The form the editing commands call: the entities of a set, and the rows as texts shifted one column left.
TEST_F(ElemSetSelection, TheSetFormWritesTheRowsAsTexts) {
  const NcDbObjectId motor = elem(kMotor), cable = elem(kCable);
  const NcDbObjectId line = addEntity();
  ads_name ss = {0, 0}, ent;
  for (NcDbObjectId id : {line, motor, cable}) {
    ncdbGetAdsName(ent, id);
    // A zero name means there is no set yet: the first call creates it, and later ones add to it
    // in place.
    ss[0] == 0 && ss[1] == 0 ? ncedSSAdd(ent, nullptr, ss) : ncedSSAdd(ent, ss, ss);
  }
  // Room for 30 rows of 9 texts. Column c of row r is at r * 9 + c - 1, so the group of row 7,
  // table[7][2] in the other form, is texts[64].
  std::array<CString, 270> texts;
  ElemGroupFlags ticks;
  ticks.fill(false);
  ticks[7] = true;  // receivers start ticked
  user.Expect(L":dialog 205\nexpect 598 :checked\ncheck 421\nclick 1\n:end");
  EXPECT_EQ(Ids(SelectElemsByClass(ss, 0, 0, ticks, flags, texts)), (std::vector{motor, cable}));
  // The set still belongs to the caller after the selection and is freed here.
  ncedSSFree(ss);
  EXPECT_EQ(texts[7 * 9 + 0], L"Схемный элемент");
  EXPECT_EQ(texts[7 * 9 + 1], L"Электроприемник");
  EXPECT_EQ(texts[4 * 9 + 1], L"Соединение");
  EXPECT_EQ(texts[4 * 9 + 2], L"Промежуточный элемент");
  // The "-" of an unticked row moves with the shift too, from column 1 to column 0.
  EXPECT_EQ(texts[5 * 9 + 0], L"-");
}

}  // namespace
