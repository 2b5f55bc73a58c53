// Every number a designer types into the module's dialogs, tried with what a new user types: each text is either
// refused with a Russian message, the member as it was, or stored within the field's domain. The dialogs are
// those the module registers, opened as their commands open them, over the wired module's resources; every
// template with an edit is swept or named below with the reason it is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdlib.h>
#include <string>
#include <vector>

#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "module/ModuleWiring.h"
#include "module/tests/DialogDomainSweep.h"
#include "module/tests/EveryModuleResource.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/ResourceList.h"
#include "platform/mfc/Resources.h"
#include "platform/mfc/Wnd.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/shared/tests/TestPaths.h"
#include "platform/user/UserText.h"
#include "shell/Globals.h"
#include "shell/ShellResources.h"

namespace {

namespace fs = std::filesystem;

// What a new user types into a number field.
const wchar_t* const kTyped[] = {L"-1", L"0", L"1e400", L"nan", L"0,5", L"99999999999", L"", L"abc"};

// Types one text into one field of the first dialog (none when the field is 0), after the acts that enable it,
// and presses OK; a nested dialog the ready acts open is given its acts and OK. Every message box is answered with its most cautious button and kept; a dialog still open
// after OK (or a nested one) is cancelled.
class SweepUser : public User {
 public:
  int field = 0;
  std::vector<UserAct> ready, before;
  UINT nestedId = 0;
  std::vector<UserAct> nested;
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
    const int level = depth_++;
    if (level == 0) {
      for (const UserAct& act : ready) {
        const UserActResult done = form.Act(act);
        EXPECT_TRUE(done.accepted) << UserToUtf8(done.message);
      }
      if (field) {
        for (const UserAct& act : before) {
          const UserActResult done = form.Act(act);
          EXPECT_TRUE(done.accepted) << UserToUtf8(done.message);
        }
        UserAct set;
        set.kind = UserActKind::Set;
        set.id = field;
        set.text = text;
        const UserActResult typed = form.Act(set);
        EXPECT_TRUE(typed.accepted) << UserToUtf8(typed.message);
      }
      form.Act(ClickAct(IDOK));
    } else if (nestedId && form.DialogId() == static_cast<int>(nestedId)) {
      // The nested dialog the ready acts open (a catalogue choice) is answered and taken.
      for (const UserAct& act : nested) {
        const UserActResult done = form.Act(act);
        EXPECT_TRUE(done.accepted) << UserToUtf8(done.message);
      }
      form.Act(ClickAct(IDOK));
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

// The templates with edits that the sweep does not open, and why.
struct NotSwept {
  UINT templateId;
  const char* why;
};
const NotSwept kNotSwept[] = {
    // Edits of texts only.
    {118 /* IDD_CIRCUIT_BREAKER_SELECT */, "the names of the curves looked for"},
    {20006 /* IDD_TRIP_SELECT */, "the names of the curves looked for"},
    {258 /* IDD_INSERT_VARSCHEME */, "the mark, the designations and the layer groups"},
    {4446 /* IDD_CONNECT_POINT */, "the mark, the designations, the layer groups, the link file and the peer point"},
    {296 /* IDD_DOC_LAYER_MANAGER */, "the name of a layer set and the drawing's layers"},
    {299 /* IDD_ELEM_LGROUP_MANAGER */, "the group's name, its prefix, separator, marks and the suffixes of its layers"},
    {311 /* IDD_SPEC_CONTROL */, "the text style's name"},
    {395 /* IDD_ACAD_TABLE_CONTROL */, "the text style's name"},
    // OK zooms to a sheet and never ends the dialog; the start of the numbering is read by its button.
    {300 /* IDD_PAGES_INFO */, "OK never ends it; the start of numbering is read by \"Нумеровать\" and tested there"},
    // Edits that only show.
    {20018 /* IDD_RESIST_GENER */, "a generator's reactances, shown only: OK is hidden, the dialog is left with "
                                   "\"Выйти\" and nothing typed is kept"},
};

// The texts of the list above that a field gives a meaning of its own, which the dialog must keep.
struct Meaning {
  UINT templateId;
  int field;
  const wchar_t* text;
  double stored;
  const wchar_t* what;
};
const Meaning kMeanings[] = {
    {505 /* IDD_LIGHTNING_ZONE */, 1839, L"0", 0.0, L"0 means: the zone at ground level"},
    {3008 /* IDD_LUMINARE_PROPERTIES */, 1293, L"0", 0.0, L"0 means: the optical axis is not extended"},
    {239 /* IDD_COMMUT_CURVE_NET */, 550, L"0", 0.0, L"0 means: the labels take the default text height"},
    {239 /* IDD_COMMUT_CURVE_NET */, 1865, L"0", 0.0, L"0 means: the thinnest line"},
    {405 /* IDD_TXT_REDACT */, 364, L"0", 0.0, L"0 means: a multiline text without a set width"},
    {168 /* IDD_ELEM_ROTATION_REJIME */, 1655, L"-1", -1.0, L"a negative angle turns clockwise"},
    {246 /* IDD_ELEMENT_SHORT_CONDITION */, 579, L"0", 0.0, L"0 means: no arc resistance"},
    {283 /* IDD_KNOT_CONDITION */, 1779, L"", -1.0, L"empty means: not given"},
    {283 /* IDD_KNOT_CONDITION */, 1780, L"", -1.0, L"empty means: not given"},
    {315 /* IDD_POINT_CALC_CONDITION */, 1290, L"0", 0.0, L"0 means: every control point gets its text"},
    {315 /* IDD_POINT_CALC_CONDITION */, 2015, L"0", 0.0, L"0 means: the drawing's text height"},
    {2076 /* IDD_CALC_ZONE */, 1239, L"", 0.0, L"empty reads as level 0"},
    {2076 /* IDD_CALC_ZONE */, 1445, L"", 0.0, L"empty reads as a direction of 0°"},
    {2076 /* IDD_CALC_ZONE */, 1081, L"", 0.0, L"empty reads as 0: a surface that reflects nothing"},
    {2076 /* IDD_CALC_ZONE */, 1082, L"", 0.0, L"empty reads as 0: a surface that reflects nothing"},
    {2076 /* IDD_CALC_ZONE */, 1083, L"", 0.0, L"empty reads as 0: a surface that reflects nothing"},
    {280 /* IDD_INSERT_DISTRIBDEV */, 1779, L"", -1.0, L"empty means: not given"},
    {280 /* IDD_INSERT_DISTRIBDEV */, 1780, L"", -1.0, L"empty means: not given"},
    {120 /* IDD_INSERT_CONNECTION */, 1778, L"", 1.0, L"empty means: one per pole"},
    {120 /* IDD_INSERT_CONNECTION */, 1778, L"0", 1.0, L"0 means: one per pole"},
    {195 /* IDD_INSERT_WIRINGACCESSORE */, 2010, L"", 0.0, L"empty means: no allowance"},
    {195 /* IDD_INSERT_WIRINGACCESSORE */, 2011, L"", 0.0, L"empty means: no allowance"},
    {367 /* IDD_INSERT_CABELSUPPORT */, 2010, L"", 0.0, L"empty means: no allowance"},
    {367 /* IDD_INSERT_CABELSUPPORT */, 2011, L"", 0.0, L"empty means: no allowance"},
    {20000 /* IDD_INSERT_RECEIVER */, 1035, L"", 1.0, L"empty means: a utilisation factor of 1"},
    {20000 /* IDD_INSERT_RECEIVER */, 1093, L"", kCatalogUnset, L"empty means: not given"},
    {20000 /* IDD_INSERT_RECEIVER */, 1096, L"", kCatalogUnset, L"empty means: not given"},
    {20000 /* IDD_INSERT_RECEIVER */, 1095, L"", 0.0, L"empty means: the group's coefficient of the table"},
    {20000 /* IDD_INSERT_RECEIVER */, 1051, L"99999999999", 0.0, L"a cos above 1 is refused as typed and shown as 1"},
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

std::vector<SweptDialog> SweptDialogs() {
  std::vector<SweptDialog> all;
  for (auto group : {SweptShellDialogs, SweptElementDialogs, SweptCalculationDialogs, SweptLightingDialogs,
                     SweptAnnotationDialogs, SweptOrganisationDialogs, SweptReportDialogs, SweptSupplyDialogs,
                     SweptReceiverDialogs, SweptConnectionDialogs, SweptSupportDialogs})
    for (SweptDialog& d : group()) all.push_back(std::move(d));
  return all;
}

// The edits a user can type into: read-only ones only show.
std::vector<int> TypableEdits(const KvDialogTemplate& t) {
  std::vector<int> ids;
  for (const KvDialogItem& item : t.items)
    if (item.className == L"Edit" && !(item.style & ES_READONLY)) ids.push_back(item.id);
  return ids;
}

class DialogDomainSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    WireModule();
    AddEveryModuleResource(ShellResourceModule());
    char tmpl[] = "/tmp/kv-sweep-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    fs::copy(fs::path(kvtest::BinaryDir()) / "image", m_dir / "Kv", fs::copy_options::recursive);
    const CString install = KvFromUtf8((m_dir / "Kv").string());
    g_strBasePath.Format(L"%s\\Base", install.GetString());
    // The insert dialogs look up their symbols below the Elements folder.
    g_strElementsPath = install + L"\\Elements";
    // The report dialogs list the document templates of the main catalogue.
    g_strDocTemplPath = install + L"\\DocTempl";
    CString connect;
    connect.Format(L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%s\\Base\\KolvardBase.mdb",
                   install.GetString());
    g_db.OpenEx(connect, 8);
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
    m_previous = AfxGetResourceHandle();
    AfxSetResourceHandle(ShellResourceModule());
  }
  void TearDown() override {
    AfxSetResourceHandle(m_previous);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_db.Close();
    g_strDocTemplPath.Empty();
    g_strBasePath.Empty();
    g_strElementsPath.Empty();
    fs::remove_all(m_dir);
  }

  fs::path m_dir;
  NcDbDatabase m_db;
  HINSTANCE m_previous = nullptr;
  SweepUser m_user;
  KvScopedUser m_scope{m_user};
};

// Each template with an edit a user types into is swept with each such edit, or named with its reason; a
// swept dialog names every such edit of its template as a number field or as one that takes none.
TEST_F(DialogDomainSweep, EveryTemplateWithEditsIsSwept) {
  const std::vector<SweptDialog> swept = SweptDialogs();
  std::set<UINT> named;
  for (const NotSwept& n : kNotSwept) named.insert(n.templateId);
  for (const KvDialogTemplate* t : KvDialogTemplates(ShellResourceModule())) {
    const std::vector<int> edits = TypableEdits(*t);
    if (edits.empty()) continue;
    SCOPED_TRACE("dialog " + std::to_string(t->id) + " " + UserToUtf8(t->name));
    const auto found = std::find_if(swept.begin(), swept.end(), [&](const SweptDialog& d) { return d.templateId == t->id; });
    if (found == swept.end()) {
      EXPECT_TRUE(named.count(t->id)) << "neither swept nor named";
      continue;
    }
    EXPECT_FALSE(named.count(t->id)) << "swept and named";
    for (int id : edits) {
      const bool field = std::any_of(found->fields.begin(), found->fields.end(), [&](const SweptField& f) { return f.id == id; });
      const bool other = std::find(found->others.begin(), found->others.end(), id) != found->others.end();
      EXPECT_TRUE(field != other) << "edit " << id << (field ? " both a number and not" : " not named");
    }
  }
}

// The dialogs as they open take OK: a sweep of a dialog that refuses anything would prove nothing.
TEST_F(DialogDomainSweep, EachSweptDialogTakesItsOwnValues) {
  for (const SweptDialog& swept : SweptDialogs()) {
    SCOPED_TRACE("dialog " + std::to_string(swept.templateId));
    std::unique_ptr<CDialog> dlg = swept.make();
    m_user.field = 0;
    m_user.ready = swept.ready;
    m_user.nestedId = swept.nestedId;
    m_user.nested = swept.nested;
    m_user.messages.clear();
    EXPECT_EQ(dlg->DoModal(), IDOK);
  }
}

TEST_F(DialogDomainSweep, EveryNumberFieldRefusesOrHoldsItsDomain) {
  for (const SweptDialog& swept : SweptDialogs()) {
    ASSERT_NE(KvFindDialogTemplate(ShellResourceModule(), swept.templateId), nullptr) << swept.templateId;
    for (const SweptField& field : swept.fields) {
      for (const wchar_t* typed : kTyped) {
        SCOPED_TRACE("dialog " + std::to_string(swept.templateId) + ", field " + std::to_string(field.id) +
                     ", typed \"" + UserToUtf8(typed) + "\"");
        std::unique_ptr<CDialog> dlg = swept.make();
        const double before = field.stored ? field.stored(*dlg) : 0.0;
        m_user.field = field.id;
        m_user.ready = swept.ready;
        m_user.nestedId = swept.nestedId;
        m_user.nested = swept.nested;
        m_user.before = field.enable;
        m_user.text = typed;
        m_user.messages.clear();
        const INT_PTR result = dlg->DoModal();
        const double after = field.stored ? field.stored(*dlg) : 0.0;
        if (const Meaning* meaning = MeaningOf(swept.templateId, field.id, typed)) {
          SCOPED_TRACE(UserToUtf8(meaning->what));
          EXPECT_EQ(result, IDOK);
          if (field.stored) {
            EXPECT_EQ(after, meaning->stored);
          }
          continue;
        }
        if (result == IDOK) {
          // Taken: the text was a number of the domain, and so is what the dialog keeps.
          const std::optional<double> number = KvParseNumberText(typed);
          EXPECT_TRUE(number && field.domain.Holds(*number)) << "taken";
          if (field.stored) {
            EXPECT_TRUE(std::isfinite(after));
            EXPECT_TRUE(field.domain.Holds(after)) << after;
          }
        } else {
          ASSERT_FALSE(m_user.messages.empty()) << "closed without a word";
          for (const std::wstring& m : m_user.messages) {
            EXPECT_TRUE(IsRussian(m)) << UserToUtf8(m);
          }
          if (field.stored) {
            EXPECT_EQ(after, before);
          }
        }
      }
    }
  }
}

}  // namespace
