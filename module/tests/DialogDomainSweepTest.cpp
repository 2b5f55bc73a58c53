// Every number a designer types into the module's dialogs, tried with what a new user types: each text is either
// refused with a Russian message, the member as it was, or stored within the field's domain. The dialogs are
// those the module registers, opened as their commands open them, over the wired module's resources.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "annotation/LightningZoneDialog.h"
#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/shortcircuit/ElementShortConditionDialog.h"
#include "elements/receivers/EDParamDialog.h"
#include "elements/receivers/LuminarePropertySetDialog.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "module/ModuleWiring.h"
#include "organisation/layers/TxtRedactDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"
#include "scheme/ElemMove.h"
#include "shell/ShellResources.h"
#include "shell/commands/PreferenceMarking.h"

namespace {

// What a new user types into a number field.
const wchar_t* const kTyped[] = {L"-1", L"0", L"1e400", L"nan", L"0,5", L"99999999999", L"", L"abc"};

// Types one text into one field of the first dialog (none when the field is 0) and presses OK. Every message box is answered with its
// most cautious button and kept; a dialog still open after OK (or a nested one) is cancelled.
class SweepUser : public User {
 public:
  int field = 0;
  std::wstring text;
  std::vector<std::wstring> messages;

  UserAnswer Ask(const UserRequest& r) override {
    UserAnswer a;
    if (r.kind == UserRequestKind::Message) {
      messages.push_back(r.text);
      a.button = r.buttons == UserButtons::YesNo || r.buttons == UserButtons::YesNoCancel ? UserButton::No
                 : r.buttons == UserButtons::Ok                                            ? UserButton::Ok
                                                                                           : UserButton::Cancel;
      return a;
    }
    if (r.kind != UserRequestKind::Dialog || !r.form) {
      a.status = UserStatus::Cancel;
      return a;
    }
    UserForm& form = *r.form;
    if (depth_++ == 0 && field) {
      UserAct set;
      set.kind = UserActKind::Set;
      set.id = field;
      set.text = text;
      const UserActResult typed = form.Act(set);
      EXPECT_TRUE(typed.accepted) << UserToUtf8(typed.message);
    }
    if (depth_ == 1) {
      UserAct ok;
      ok.kind = UserActKind::Click;
      ok.id = IDOK;
      form.Act(ok);
    }
    for (int id : {IDCANCEL, 0}) {
      if (!form.IsOpen()) break;
      UserAct close;
      close.kind = id ? UserActKind::Click : UserActKind::Close;
      close.id = id;
      form.Act(close);
    }
    --depth_;
    return a;
  }

 private:
  int depth_ = 0;
};

// One number field: its edit, the domain its quantity has, and where the dialog keeps it.
struct Field {
  int id;
  KvNumberDomain domain;
  std::function<double(CDialog&)> stored;
};

// One dialog of the module, made as its command makes it, with its number fields.
struct SweptDialog {
  UINT templateId;
  std::function<std::unique_ptr<CDialog>()> make;
  std::vector<Field> fields;
};

template <class D, class M>
std::function<double(CDialog&)> Member(M D::*member) {
  return [member](CDialog& d) { return static_cast<double>(static_cast<D&>(d).*member); };
}

template <class D>
std::function<std::unique_ptr<CDialog>()> Make(std::function<void(D&)> prepare = {}) {
  return [prepare] {
    auto d = std::make_unique<D>();
    if (prepare) prepare(*d);
    return std::unique_ptr<CDialog>(std::move(d));
  };
}

const KvNumberDomain kMaintenance{1.0, 10.0};

std::vector<SweptDialog> SweptDialogs() {
  using LP = CLuminarePropertySetDialog;
  using CN = CCommutCurveNetPropDialog;
  using SC = CElementShortConditionDialog;
  using TR = CTxtRedactDialog;
  return {
      {IDD_INSERT_INTERIOR, Make<CInsertInteriorDialog>(),
       {{IDC_INTERIOR_HEIGHT, KvDomain::Positive, Member(&CInsertInteriorDialog::m_dHeight)}}},
      {IDD_LIGHTNING_ZONE, Make<CLightningProtectZoneDialog>(),
       {{IDC_LPZ_ZONE_HEIGHT, {0.0, 1000.0}, Member(&CLightningProtectZoneDialog::m_dZoneHeight)}}},
      {IDD_LUMINARE_PROPERTIES, Make<LP>([](LP& d) { d.m_dMaintenance = 1.25; }),
       {{IDC_LUM_EXTENSION, KvDomain::NonNegative, Member(&LP::m_dExtensionHeight)},
        {IDC_LUM_LONG_AZIMUTH, KvDomain::Angle, Member(&LP::m_dLongAzimuth)},
        {IDC_LUM_MAINTENANCE, kMaintenance, Member(&LP::m_dMaintenance)},
        {IDC_LUM_TILT, {-180.0, 180.0}, Member(&LP::m_dTilt)},
        {IDC_LUM_AZIMUTH, KvDomain::Angle, Member(&LP::m_dAzimuth)}}},
      {IDD_ELEM_ROTATION_REJIME, Make<CElemRotationRejimeDialog>(),
       {{IDC_ROTATE_ANGLE, KvDomain::Angle, Member(&CElemRotationRejimeDialog::m_dAngle)}}},
      {IDD_PREFERENCE_MARKING, Make<CPreferenceMarkingDialog>(),
       {{IDC_MARK_DIAMETER, KvDomain::NonNegative, Member(&CPreferenceMarkingDialog::m_dDiameter)},
        {IDC_MARK_RATIO, KvDomain::NonNegative, Member(&CPreferenceMarkingDialog::m_dRatio)}}},
      {IDD_ED_PARAM, Make<CEDParamDialog>(),
       {{IDC_ED_SYNC_SPEED, KvDomain::NonNegative, Member(&CEDParamDialog::m_dNst)},
        {IDC_ED_NOMINAL_SPEED, KvDomain::NonNegative, Member(&CEDParamDialog::m_dNnt)},
        {IDC_ED_TORQUE_RATIO, KvDomain::NonNegative, Member(&CEDParamDialog::m_dCmp)}}},
      {IDD_ELEMENT_SHORT_CONDITION, Make<SC>(),
       {{579, KvDomain::NonNegative, Member(&SC::m_dArcResistance)},
        {1090, {0.0, 1e12}, Member(&SC::m_dDuration)},
        {1789, {0.0, 32767.0}, Member(&SC::m_nIterations)},
        {1790, KvDomain::NonNegative, Member(&SC::m_dAccuracy)}}},
      {IDD_COMMUT_CURVE_NET, Make<CN>([](CN& d) { d.CheckAxes = true; }),
       {{500, KvDomain::Positive, Member(&CN::IMin)},
        {501, KvDomain::Positive, Member(&CN::IMax)},
        {502, KvDomain::Positive, Member(&CN::TMin)},
        {2019, KvDomain::Positive, Member(&CN::TMax)},
        {504, KvDomain::Positive, Member(&CN::XScale)},
        {505, KvDomain::Positive, Member(&CN::YScale)},
        {550, {0.0, 1000.0}, Member(&CN::TextHeight)},
        {1865, KvDomain::NonNegative, Member(&CN::CharLineWidth)}}},
      {IDD_TXT_REDACT, Make<TR>([](TR& d) { d.m_dHeight = 2.5; }),
       {{IDC_TXT_HEIGHT, KvDomain::NonNegative, Member(&TR::m_dHeight)},
        {IDC_TXT_WIDTH, {0.0, 100.0, true}, Member(&TR::m_dWidth)},
        {IDC_TXT_OBLIQUE, {-85.0, 85.0}, Member(&TR::m_dOblique)},
        {IDC_TXT_MTEXT_WIDTH, KvDomain::NonNegative, Member(&TR::m_dMTextWidth)}}},
  };
}

// The texts of the list above that a field gives a meaning of its own, which the dialog must keep.
struct Meaning {
  UINT templateId;
  int field;
  const wchar_t* text;
  double stored;
  const wchar_t* what;
};
const Meaning kMeanings[] = {
    {IDD_LIGHTNING_ZONE, IDC_LPZ_ZONE_HEIGHT, L"0", 0.0, L"0 means: the zone at ground level"},
    {IDD_LUMINARE_PROPERTIES, IDC_LUM_EXTENSION, L"0", 0.0, L"0 means: the optical axis is not extended"},
    {IDD_COMMUT_CURVE_NET, 550, L"0", 0.0, L"0 means: the labels take the default text height"},
    {IDD_COMMUT_CURVE_NET, 1865, L"0", 0.0, L"0 means: the thinnest line"},
    {IDD_TXT_REDACT, IDC_TXT_MTEXT_WIDTH, L"0", 0.0, L"0 means: a multiline text without a set width"},
    {IDD_ELEM_ROTATION_REJIME, IDC_ROTATE_ANGLE, L"-1", -1.0, L"a negative angle turns clockwise"},
    {IDD_ELEMENT_SHORT_CONDITION, 579, L"0", 0.0, L"0 means: no arc resistance"},
};

const Meaning* MeaningOf(UINT templateId, int field, const std::wstring& text) {
  for (const Meaning& m : kMeanings)
    if (m.templateId == templateId && m.field == field && text == m.text) return &m;
  return nullptr;
}

bool IsRussian(const std::wstring& text) {
  for (wchar_t c : text)
    if (c >= L'А' && c <= L'я') return true;
  return false;
}

class DialogDomainSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    WireModule();
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
    m_previous = AfxGetResourceHandle();
    AfxSetResourceHandle(ShellResourceModule());
  }
  void TearDown() override {
    AfxSetResourceHandle(m_previous);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  NcDbDatabase m_db;
  HINSTANCE m_previous = nullptr;
  SweepUser m_user;
  KvScopedUser m_scope{m_user};
};

// The dialogs as they open take OK: a sweep of a dialog that refuses anything would prove nothing.
TEST_F(DialogDomainSweep, EachSweptDialogTakesItsOwnValues) {
  for (const SweptDialog& swept : SweptDialogs()) {
    SCOPED_TRACE("dialog " + std::to_string(swept.templateId));
    std::unique_ptr<CDialog> dlg = swept.make();
    m_user.field = 0;
    EXPECT_EQ(dlg->DoModal(), IDOK);
  }
}

TEST_F(DialogDomainSweep, EveryNumberFieldRefusesOrHoldsItsDomain) {
  for (const SweptDialog& swept : SweptDialogs()) {
    ASSERT_NE(KvFindDialogTemplate(ShellResourceModule(), swept.templateId), nullptr) << swept.templateId;
    for (const Field& field : swept.fields) {
      for (const wchar_t* typed : kTyped) {
        SCOPED_TRACE("dialog " + std::to_string(swept.templateId) + ", field " + std::to_string(field.id) +
                     ", typed \"" + UserToUtf8(typed) + "\"");
        std::unique_ptr<CDialog> dlg = swept.make();
        const double before = field.stored(*dlg);
        m_user.field = field.id;
        m_user.text = typed;
        m_user.messages.clear();
        const INT_PTR result = dlg->DoModal();
        const double after = field.stored(*dlg);
        if (const Meaning* meaning = MeaningOf(swept.templateId, field.id, typed)) {
          SCOPED_TRACE(UserToUtf8(meaning->what));
          EXPECT_EQ(result, IDOK);
          EXPECT_EQ(after, meaning->stored);
          continue;
        }
        if (result == IDOK) {
          EXPECT_TRUE(std::isfinite(after));
          EXPECT_TRUE(field.domain.Holds(after)) << after;
        } else {
          ASSERT_FALSE(m_user.messages.empty()) << "closed without a word";
          for (const std::wstring& m : m_user.messages) EXPECT_TRUE(IsRussian(m)) << UserToUtf8(m);
          EXPECT_EQ(after, before);
        }
      }
    }
  }
}

}  // namespace
