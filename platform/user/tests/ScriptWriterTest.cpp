// What a person did, written as script lines, reads back as the same answers and acts, and a session
// with nested dialogs replays through a script.
#include <gtest/gtest.h>

#include "platform/user/ScriptUser.h"
#include "platform/user/UserScriptWriter.h"
#include "platform/user/UserText.h"
#include "platform/user/tests/FakeForm.h"

#include <numbers>
#include <variant>

namespace {

// Splits a written line into the words that UserMatchLine and UserParseAct take. A line that
// cannot be split is reported as a non-fatal failure and gives an empty list, so the caller still
// goes on to its own checks.
std::vector<UserWord> Words(const std::wstring& line)
{
    auto split = UserSplitLine(line);
    EXPECT_TRUE(std::holds_alternative<std::vector<UserWord>>(split)) << UserToUtf8(line);
    return std::holds_alternative<std::vector<UserWord>>(split) ? std::get<std::vector<UserWord>>(split)
                                                                : std::vector<UserWord>{};
}

// The answer the written line gives back to the same request.
UserAnswer ReadBack(const UserRequest& request, const UserAnswer& answer, std::wstring* line = nullptr)
{
    // The request is needed on both sides: the writer gets it together with the answer, and the
    // matcher reads the words back against that same request. Passing a different request to one
    // of the two would no longer test a round trip.
    const std::wstring written = UserAnswerLine(request, answer);
    if (line)
        *line = written;
    // The match gives either an answer or a text saying why the line does not fit. The text is
    // tried first, so the std::get at the end can only meet an answer.
    auto matched = UserMatchLine(request, Words(written), UserPoint{});
    if (auto* why = std::get_if<std::wstring>(&matched)) {
        ADD_FAILURE() << UserToUtf8(written) << ": " << UserToUtf8(*why);
        // ADD_FAILURE does not stop the test, so a default answer goes back and the caller's
        // comparisons still run against it.
        return {};
    }
    return std::get<UserAnswer>(matched);
}

// Checks two things for each row: the exact text written, and that the text gives the same values
// back. The text check catches a change of format that the writer and the matcher would otherwise
// agree on between themselves.
TEST(ScriptWriter, ValuesReadBackAsWritten)
{
    using K = UserRequestKind;
    struct Case
    {
        // Passed to Request() to build the request, and also decides below whether real or integer
        // is compared.
        K kind;
        UserAnswer answer;
        const wchar_t* line;
    };
    UserAnswer point;
    // A zero third coordinate is left out of the line, giving "12.5,-3", while the 7 of the next
    // point is written, giving "0.1,0.2,7". The shorter form must read back with the third
    // coordinate at 0.
    point.point = {12.5, -3, 0};
    UserAnswer point3;
    point3.point = {0.1, 0.2, 7};
    UserAnswer real;
    real.real = 0.1 + 0.2;   // the shortest text that reads back exactly, not a rounded one
    UserAnswer angle;
    // Angles are held in radians and written in degrees, so pi / 4 must come out as "45" and
    // return as pi / 4.
    angle.real = std::numbers::pi / 4;
    UserAnswer integer;
    integer.integer = -42;
    UserAnswer text;
    // Holds both characters that could break a line: inner quotes are written doubled, and the
    // semicolon, which starts a comment in a script, must stay part of the text inside the quotes.
    text.text = L"Щит \"ЩР-1\"; ввод";
    UserAnswer command;
    command.text = L"KV_INSERT";
    UserAnswer save;
    // A command request can also be answered by a built-in command. It is written with a leading
    // colon, which sets :save apart from the plain name KV_INSERT, and its path is quoted because
    // of the space.
    save.command = UserCommandKind::Save;
    save.text = L"/tmp/a b.dxf";
    const Case cases[] = {
        {K::Point, point, L"12.5,-3"},
        {K::Corner, point3, L"0.1,0.2,7"},
        {K::Real, real, L"0.30000000000000004"},
        {K::Distance, real, L"0.30000000000000004"},
        {K::Angle, angle, L"45"},
        {K::Integer, integer, L"-42"},
        {K::String, text, L"\"Щит \"\"ЩР-1\"\"; ввод\""},
        {K::Command, command, L"KV_INSERT"},
        {K::Command, save, L":save \"/tmp/a b.dxf\""},
    };
    for (const auto& c : cases) {
        std::wstring line;
        const UserAnswer back = ReadBack(Request(c.kind), c.answer, &line);
        EXPECT_EQ(line, c.line);
        // Point, text and command are compared for every row, including those whose kind does not
        // use them. A matcher that filled in an unrelated field would therefore fail here.
        EXPECT_EQ(back.point, c.answer.point) << UserToUtf8(line);
        // Compared only for the kinds that carry a real. EXPECT_DOUBLE_EQ allows a few units in
        // the last place, which leaves room for the trip of an angle through degrees.
        if (c.kind == K::Real || c.kind == K::Distance || c.kind == K::Angle) {
            EXPECT_DOUBLE_EQ(back.real, c.answer.real) << UserToUtf8(line);
        }
        if (c.kind == K::Integer) {
            EXPECT_EQ(back.integer, c.answer.integer) << UserToUtf8(line);
        }
        EXPECT_EQ(back.text, c.answer.text) << UserToUtf8(line);
        EXPECT_EQ(back.command, c.answer.command) << UserToUtf8(line);
    }
}

TEST(ScriptWriter, PicksSelectionsBoxesAndFilesReadBackAsWritten)
{
    using K = UserRequestKind;
    UserAnswer pick;
    // A pick names its entity either by handle or by a point on the drawing. The two answers below
    // go through the same request kind, so the written line itself has to tell them apart.
    pick.pick = {UserPickKind::Handle, L"1A3", {}};
    UserAnswer at;
    at.pick = {UserPickKind::Point, L"", {10, 20, 0}};
    EXPECT_EQ(ReadBack(Request(K::EntityPick), pick).pick.handle, L"1A3");
    EXPECT_EQ(ReadBack(Request(K::EntityPick), at).pick.point, (UserPoint{10, 20, 0}));

    UserAnswer crossing;
    crossing.selection.kind = UserSelectionKind::Crossing;
    // The first corner is the larger one on purpose: the corners must return in the order given,
    // 100,100 and then 0,0, and not sorted into minimum and maximum.
    crossing.selection.first = {100, 100, 0};
    crossing.selection.second = {0, 0, 0};
    const UserAnswer back = ReadBack(Request(K::Selection), crossing);
    EXPECT_EQ(back.selection.kind, UserSelectionKind::Crossing);
    EXPECT_EQ(back.selection.first, crossing.selection.first);
    EXPECT_EQ(back.selection.second, crossing.selection.second);
    UserAnswer handles;
    // Here only the handles are set and the selection kind keeps its default, so the list of
    // handles alone has to be enough for the writer.
    handles.selection.handles = {L"2B", L"2C"};
    EXPECT_EQ(ReadBack(Request(K::Selection), handles).selection.handles, handles.selection.handles);

    UserRequest box = Request(K::Message);
    box.buttons = UserButtons::YesNoCancel;
    UserAnswer no;
    no.button = UserButton::No;
    EXPECT_EQ(ReadBack(box, no).button, UserButton::No);

    UserRequest files = Request(K::File);
    files.multiple = true;
    UserAnswer chosen;
    // Two paths must stay two after reading back, and the space in the second must not split it
    // into a third.
    chosen.paths = {L"/data/a.ies", L"/data/с пробелом.ldt"};
    EXPECT_EQ(ReadBack(files, chosen).paths, chosen.paths);

    UserAnswer esc;
    // From here on the answers are told by status and not by value: Esc on a point request and an
    // empty answer on a real one must each keep their status through the written line.
    esc.status = UserStatus::Cancel;
    EXPECT_EQ(ReadBack(Request(K::Point), esc).status, UserStatus::Cancel);
    UserAnswer empty;
    empty.status = UserStatus::Empty;
    EXPECT_EQ(ReadBack(Request(K::Real), empty).status, UserStatus::Empty);
    UserRequest keywords = Request(K::Point);
    // The keyword has to be on the request, since a bare word is no point. The second of the two
    // is used, so a matcher that took the first in the list would fail.
    keywords.keywords = {L"Да", L"Нет"};
    UserAnswer keyword;
    keyword.status = UserStatus::Keyword;
    keyword.text = L"Нет";
    EXPECT_EQ(ReadBack(keywords, keyword).text, L"Нет");
}

TEST(ScriptWriter, ActsReadBackAsWritten)
{
    UserControl list = MakeControl(30, UserControlKind::ListCtrl);
    // UserParseAct reads a line against a form, so the form holds a control of a fitting kind for
    // the ids 10 to 40 used below.
    FakeForm form(100, L"Форма", {MakeControl(10, UserControlKind::Edit), MakeControl(11, UserControlKind::Check),
                                  MakeControl(20, UserControlKind::Combo), list, MakeControl(40, UserControlKind::Tab)});
    // Sets only kind and id. The other fields stay at their defaults until a following acts.back()
    // line fills them, so each of those lines must come directly after its own push_back.
    auto act = [](UserActKind kind, int id) {
        UserAct a;
        a.kind = kind;
        a.id = id;
        return a;
    };
    std::vector<UserAct> acts;
    acts.push_back(act(UserActKind::Set, 10));
    acts.back().text = L"0,9 \"кВт\"";
    acts.push_back(act(UserActKind::Uncheck, 11));
    acts.push_back(act(UserActKind::Choose, 20));
    // A choice can be given by position or by text. This act and the next target the same combo,
    // one with index 3 and the other with a text, and neither may come back as the other.
    acts.back().index = 3;
    acts.push_back(act(UserActKind::Choose, 20));
    acts.back().text = L"Без доступа к базе";
    acts.push_back(act(UserActKind::Rows, 30));
    acts.back().rows = {0, 2, 5};
    acts.push_back(act(UserActKind::Cell, 30));
    acts.back().row = 2;
    acts.back().column = 1;
    // Clearing a cell is a valid act, so the written line must still parse when the new text is
    // empty.
    acts.back().text = L"";
    acts.push_back(act(UserActKind::Check, 30));
    acts.back().index = 4;
    acts.push_back(act(UserActKind::Click, 30));   // a click on column 2's header
    acts.back().index = 2;
    acts.push_back(act(UserActKind::RClick, 30));
    acts.back().index = 1;
    acts.back().column = 3;
    acts.push_back(act(UserActKind::Key, 30));
    acts.back().key = UserKey::Delete;
    acts.push_back(act(UserActKind::Tab, 40));
    acts.back().index = 1;
    // No control on the form has id 2, yet a click on it must parse.
    acts.push_back(act(UserActKind::Click, 2));
    acts.push_back(act(UserActKind::Close, 0));
    for (const auto& a : acts) {
        const std::wstring line = UserActLine(a);
        auto parsed = UserParseAct(Words(line), form);
        // Must be an ASSERT, because std::get below would throw if parsing had failed. The message
        // is evaluated only on failure, which is when the variant holds the text it reads.
        ASSERT_TRUE(std::holds_alternative<UserAct>(parsed)) << UserToUtf8(line) << ": "
                                                            << UserToUtf8(std::get<std::wstring>(parsed));
        const UserAct& b = std::get<UserAct>(parsed);
        EXPECT_EQ(b.kind, a.kind) << UserToUtf8(line);
        EXPECT_EQ(b.id, a.kind == UserActKind::Close ? 0 : a.id) << UserToUtf8(line);
        // Every field is compared for every act, so a value read into the wrong one, such as a
        // column landing in index, shows up even when the act's kind is right.
        EXPECT_EQ(b.text, a.text) << UserToUtf8(line);
        EXPECT_EQ(b.index, a.index) << UserToUtf8(line);
        EXPECT_EQ(b.rows, a.rows) << UserToUtf8(line);
        EXPECT_EQ(b.row, a.row) << UserToUtf8(line);
        EXPECT_EQ(b.column, a.column) << UserToUtf8(line);
        EXPECT_EQ(b.key, a.key) << UserToUtf8(line);
    }
}

// A dialog whose button opens a nested dialog and then a message box: the written session, with the refused
// act taken back, replays through a script to the same acts on both forms.
TEST(ScriptWriter, ANestedSessionReplaysThroughAScript)
{
    // Runs one whole session for the given user. The forms are built anew on each call, so the
    // replay starts from the same state as the session by hand and the recorded acts can be
    // compared.
    auto run = [](User& user, UserScriptWriter* writer, std::vector<UserAct>* outerActs, std::vector<UserAct>* innerActs) {
        FakeForm outer(200, L"Внешний", {MakeControl(10, UserControlKind::Edit), MakeControl(12, UserControlKind::Button, L"Ещё")});
        FakeForm inner(201, L"Вложенный", {MakeControl(5, UserControlKind::Check)});
        // Runs while the click on 12 is still being carried out, so the nested dialog and the box
        // come before the outer form's next act. Capturing inner by reference works because both
        // forms outlive RunDialog.
        outer.onClick[12] = [&](FakeForm&) {
            KvCurrentUser().RunDialog(inner);
            KvCurrentUser().AskMessageBox(L"Готово", L"Внешний", UserButtons::OkCancel);
        };
        // The click handler finds its user through KvCurrentUser(), so the scope must be in place
        // before the outer dialog runs.
        KvScopedUser scope(user);
        KvCurrentUser().RunDialog(outer);
        *outerActs = outer.acts;
        *innerActs = inner.acts;
        (void)writer;
    };

    // The person's session, as a window would write it while answering.
    class Hand : public User
    {
    public:
        UserScriptWriter writer;
        // Called again from within itself: the click on 12 leads to a nested Ask for the inner
        // dialog and then one for the box. All of them write to the one writer, which is how the
        // lines end up nested.
        UserAnswer Ask(const UserRequest& request) override
        {
            UserAnswer a;
            if (request.kind == UserRequestKind::Message) {
                a.button = UserButton::Cancel;
                writer.Answer(request, a);
                return a;
            }
            // Whatever is not a message box is taken as a dialog here, so the request must carry a
            // form.
            UserForm& form = *request.form;
            writer.OpenDialog(form);
            auto act = [&](UserActKind kind, int id, std::wstring text = {}) {
                UserAct x;
                x.kind = kind;
                x.id = id;
                x.text = std::move(text);
                // The act is written before it is carried out, because carrying it out may open a
                // dialog whose lines belong after this one. The mark lets a refused act be removed
                // again.
                const std::size_t mark = writer.Act(x);
                if (!form.Act(x).accepted)
                    writer.TakeBack(mark);
            };
            if (form.DialogId() == 200) {
                act(UserActKind::Set, 10, L"12,5");
                act(UserActKind::Set, 99, L"нет такого");   // refused: not written
                act(UserActKind::Click, 12);
                act(UserActKind::Click, 1);
            } else {
                act(UserActKind::Check, 5);
                act(UserActKind::Click, 1);
            }
            writer.CloseDialog();
            return a;
        }
    } hand;
    std::vector<UserAct> outerByHand, innerByHand;
    run(hand, &hand.writer, &outerByHand, &innerByHand);
    // The lines of dialog 201 stand directly after "click 12", one level deeper, and the box
    // answer follows the inner :end. Nothing is left of the set on 99.
    EXPECT_EQ(hand.writer.Text(), L":dialog 200\n  set 10 \"12,5\"\n  click 12\n  :dialog 201\n    check 5\n    click 1\n"
                                  L"  :end\n  :answer cancel\n  click 1\n:end\n");

    // The replay gets nothing but the written text, so whatever it does on the forms comes from
    // those lines.
    ScriptUser script(hand.writer.Text(), L"written");
    std::vector<UserAct> outerByScript, innerByScript;
    run(script, nullptr, &outerByScript, &innerByScript);
    EXPECT_FALSE(script.Error().has_value());
    // By hand the outer form gets four acts, the refused one among them, so three are expected
    // here. ASSERT also guards the outerByScript[0] below.
    ASSERT_EQ(outerByScript.size(), outerByHand.size() - 1);   // the refused act is not replayed
    EXPECT_EQ(innerByScript.size(), innerByHand.size());
    EXPECT_EQ(outerByScript[0].text, L"12,5");
}

} // namespace
