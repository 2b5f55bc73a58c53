// The placement of a PE, N or PEN conductor chosen through the user, and the embedded separate
// conductor that the dialog creates, releases or keeps.
#include "connections/data/ProtectWireDialog.h"

#include "connections/data/ConnectionElemData.h"
#include "connections/data/tests/ConductorDialogFixture.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"

namespace {

// Stands in for the dialog's owner. It copies the two flags out of the root dictionary while the
// call is still running, because the dialog changes them only for the time of the insertion, and
// it answers with whatever the test put in accept.
class FakeOwner : public CProtectWireOwner {
 public:
  bool InsertEmbeddedConductor(NcDbObjectId record) override {
    ++calls;
    GetIntFromRootDic(kConnectionInformation, 60, seenTemplate);
    GetIntFromRootDic(kConnectionInformation, 61, seenSkip);
    inserted = record;
    return accept;
  }
  bool accept = true;
  int calls = 0;
  // Neither starting value is 0 or 1, so a call that never came cannot pass for a flag that was
  // read.
  int seenTemplate = -1, seenSkip = -1;
  NcDbObjectId inserted;
};

// Notes at OK whether the armour placement was open.
class ArmourProbe : public CProtectWireDialog {
 public:
  void OnOK() override {
    // The state is taken before the base class runs, since a successful OK closes the dialog.
    armourEnabled = m_Radio[7].IsWindowEnabled() ? 1 : 0;
    CProtectWireDialog::OnOK();
  }
  int armourEnabled = -1;
};

class ProtectWire : public ConductorDialogTest {
 protected:
  // A PE conductor of a connection without PE and PEN poles: only the separate conductor is possible.
  void Separate(CProtectWireDialog& dlg) {
    // The pole and PEN flags are left as the dialog sets them; a test that needs another case
    // changes its fields after this call. The owner is a fixture member and so outlives the
    // dialogs local to the test bodies.
    dlg.m_bShowSeparate = 1;
    dlg.m_strSeparateName = L"W12";
    dlg.m_pOwner = &owner;
  }
  FakeOwner owner;
};

TEST_F(ProtectWire, WithoutItsPoleOnlyTheSeparateConductorIsOffered) {
  CProtectWireDialog refused;
  Separate(refused);
  // The scripted act itself fails on a disabled control, and the failure text names the control:
  // 1884 "недоступен" (not available).
  EXPECT_NE(Refusal(refused, IDD_PROTECT_WIRE, L"check 1884\n").find("1884 недоступен"), std::string::npos);

  CProtectWireDialog dlg;
  Separate(dlg);
  // The script first checks that 1878 shows the name from Separate, then chooses the radio, types
  // the distance and presses OK (button 1).
  EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE, L"expect 1878 \"W12\"\ncheck 1877\nset 1890 \"2.5\"\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nPlacement, kWireSeparate);
  EXPECT_DOUBLE_EQ(dlg.m_dDistance, 2.5);
}

TEST_F(ProtectWire, WithItsPoleOnlyTheCablePlacementsAreOffered) {
  CProtectWireDialog refused;
  Separate(refused);
  // This flag alone turns the previous test round: the radio 1877 that could be chosen there is
  // now disabled.
  refused.m_bHasOwnPole = 1;
  EXPECT_NE(Refusal(refused, IDD_PROTECT_WIRE, L"check 1877\n").find("1877 недоступен"), std::string::npos);

  CProtectWireDialog dlg;
  Separate(dlg);
  dlg.m_bHasPen = 1;
  // The dialog starts from another placement than the one checked below, so kWireFirstCores can
  // only come from the scripted choice.
  dlg.m_nPlacement = kWireMainCores;
  EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE, L"check 1884\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nPlacement, kWireFirstCores);
}

TEST_F(ProtectWire, TheNeutralConductorHidesTheSeparateControls) {
  CProtectWireDialog dlg;
  dlg.m_bHasOwnPole = 1;  // the N conductor: show-separate stays 0
  // The expected word is "скрыт" (hidden), not "недоступен" as for a disabled control: the two
  // states are told apart.
  EXPECT_NE(Refusal(dlg, IDD_PROTECT_WIRE, L"set 1890 \"1\"\n").find("1890 скрыт"), std::string::npos);
}

TEST_F(ProtectWire, NoSeparateConductorDisablesItsRadio) {
  CProtectWireDialog dlg;
  Separate(dlg);
  // The text "нет" (none) in place of a name means that there is no separate conductor. Everything
  // else is as in the first test, where 1877 could be chosen.
  dlg.m_strSeparateName = L"нет";
  EXPECT_NE(Refusal(dlg, IDD_PROTECT_WIRE, L"check 1877\n").find("1877 недоступен"), std::string::npos);
}

TEST_F(ProtectWire, RefusalsKeepTheDialogOpenAndUnchanged) {
  // Each case pairs the acts up to OK with the message they must raise. The last one has a valid
  // distance and fails only because it asks for an embedded conductor while the owner has not been
  // put into edit mode.
  struct Case {
    const wchar_t* acts;
    const wchar_t* message;
  } cases[] = {
      {L"click 1\n", L"Не назначен защитный проводник"},
      {L"check 1877\nset 1890 \"0\"\nclick 1\n", L"Не задано расстояние до отдельного проводника"},
      {L"check 1877\nset 1890 \"\"\nclick 1\n", L"Не задано расстояние до отдельного проводника"},
      {L"check 1877\nset 1890 \"3\"\ncheck 1880\nclick 1\n",
       L"Установка встроенного защитного проводника возможна только в режиме редактирования"},
  };
  for (const Case& c : cases) {
    CProtectWireDialog dlg;
    Separate(dlg);
    // No case types 7, so finding it afterwards shows that the typed text did not reach the
    // member.
    dlg.m_dDistance = 7;
    // After the message is answered, button 2 cancels. The result IDCANCEL therefore also proves
    // that the refused OK left the dialog open.
    EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE, std::wstring(c.acts) + L":answer ok \"" + c.message + L"\"\nclick 2\n"),
              IDCANCEL);
    EXPECT_EQ(dlg.m_nPlacement, kWireUnplaced);
    EXPECT_DOUBLE_EQ(dlg.m_dDistance, 7);
  }
  // Another number that is no distance above 0 is refused with the range, the distance as it was.
  for (const wchar_t* typed : {L"0.0", L"-1"}) {
    CProtectWireDialog dlg;
    Separate(dlg);
    dlg.m_dDistance = 7;
    // A typed "0.0" gets the range message, while the plain "0" of the cases above counts as a
    // distance not given.
    EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE,
                  std::wstring(L"check 1877\nset 1890 \"") + typed +
                      L"\"\nclick 1\n:answer ok \"Введите число больше 0 и не больше 1000000000.\"\nclick 2\n"),
              IDCANCEL);
    EXPECT_EQ(dlg.m_nPlacement, kWireUnplaced);
    EXPECT_DOUBLE_EQ(dlg.m_dDistance, 7);
  }
  // The lower bound is 0 itself and not 1: a fraction such as 0.5 is accepted.
  CProtectWireDialog half;
  Separate(half);
  EXPECT_EQ(Run(half, IDD_PROTECT_WIRE, L"check 1877\nset 1890 \"0.5\"\nclick 1\n"), IDOK);
  EXPECT_EQ(half.m_nPlacement, kWireSeparate);
  EXPECT_DOUBLE_EQ(half.m_dDistance, 0.5);
}

TEST_F(ProtectWire, SteelArmourDisablesTheArmourPlacements) {
  for (const wchar_t* armour : {L"Сталь", L"Алюминий"}) {
    ArmourProbe dlg;
    dlg.m_bHasOwnPole = 1;
    dlg.m_strArmorNat = armour;
    dlg.m_nPlacement = kWireArmour;  // selects the hidden armour radio
    // The checked armour radio is kept, enabled or not, and the other placements stay open.
    EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE, L"click 1\n"), IDOK);
    EXPECT_EQ(dlg.m_nPlacement, kWireArmour);
    // The wstring makes this a comparison of texts; two plain literals would be compared by
    // address.
    EXPECT_EQ(dlg.armourEnabled, armour == std::wstring(L"Сталь") ? 0 : 1)
        << UserToUtf8(armour);
  }
}

TEST_F(ProtectWire, LeavingAnEmbeddedConductorReleasesItWithoutErasing) {
  NcDbObjectId elem = AddLine();
  // One empty string is enough content here: the test needs only the id of a record in the
  // element's extension dictionary.
  resbuf* chain = ncutBuildList(1, L"", 0);
  NcDbObjectId embedded;
  ASSERT_TRUE(AddExtDicRec(elem, L"KVE_ELEMENT1", chain, &embedded));
  ncutRelRb(chain);

  CProtectWireDialog dlg;
  Separate(dlg);
  dlg.m_bHasOwnPole = 1;
  // Naming that record as the separate conductor is what makes it an embedded one for the dialog.
  ncdbGetAdsName(dlg.m_Separate, embedded);
  EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE, L"check 1884\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nPlacement, kWireFirstCores);
  // GetObjKind gives 0 for a live record and -1 where the name leads to no object, so the dialog
  // has let go of its conductor.
  EXPECT_EQ(GetObjKind(dlg.m_Separate), -1);
  // The record outlives the dialog: cancelling the connection dialog now loses nothing.
  EXPECT_EQ(GetObjKind(embedded), 0);
  EXPECT_EQ(IdFromEName(dlg.m_ReleasedEmbedded), embedded);
  // Erasing is a step of its own, left to the caller once the placement is final.
  EraseReleasedConductor(dlg.m_ReleasedEmbedded);
  EXPECT_EQ(GetObjKind(embedded), -1);
}

TEST_F(ProtectWire, TheEmbeddedConductorIsCreatedInEditModeAndDroppedWhenCancelled) {
  // Both flags start at 1. A 0 seen inside the call shows that the dialog lowered them, and a 1
  // read afterwards shows that it put them back.
  resbuf* flags = ncutBuildList(60, 1, 61, 1, 0);
  ASSERT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), kConnectionInformation, flags));
  ncutRelRb(flags);
  NcDbObjectId elem = AddLine();
  // With edit mode on, acts like those of the last refusal case get as far as the owner's
  // insertion.
  owner.m_bEditMode = 1;
  owner.m_EditedElemId = elem;
  owner.accept = false;

  CProtectWireDialog dlg;
  Separate(dlg);
  ncdbGetAdsName(dlg.m_Separate, elem);  // none assigned yet: the element itself
  // The cancelled insertion keeps the dialog open; the second one is accepted.
  std::wstring acts = L"check 1877\nset 1890 \"1.5\"\ncheck 1880\nclick 1\n";
  EXPECT_EQ(Run(dlg, IDD_PROTECT_WIRE, acts + L"click 2\n"), IDCANCEL);
  EXPECT_EQ(owner.calls, 1);
  EXPECT_EQ(owner.seenTemplate, 0);
  EXPECT_EQ(owner.seenSkip, 0);
  // The fake kept the id of the record it was offered; after the declined insertion that id leads
  // to no object.
  EXPECT_EQ(GetObjKind(owner.inserted), -1);
  int value = 0;
  // The flags must come back after a declined insertion too, not just after an accepted one.
  EXPECT_TRUE(GetIntFromRootDic(kConnectionInformation, 60, value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(GetIntFromRootDic(kConnectionInformation, 61, value));
  EXPECT_EQ(value, 1);

  owner.accept = true;
  CProtectWireDialog accepted;
  Separate(accepted);
  ncdbGetAdsName(accepted.m_Separate, elem);
  // The same acts without the final cancel: acceptance alone closes the dialog with OK.
  EXPECT_EQ(Run(accepted, IDD_PROTECT_WIRE, acts), IDOK);
  // The name held the line element before the run; now it holds the new record.
  EXPECT_EQ(GetObjKind(accepted.m_Separate), 0);
  EXPECT_EQ(IdFromEName(accepted.m_Separate), owner.inserted);
  EXPECT_DOUBLE_EQ(accepted.m_dDistance, 1.5);
  EXPECT_TRUE(GetIntFromRootDic(kConnectionInformation, 60, value));
  EXPECT_EQ(value, 1);
}

}  // namespace
