/*
 * Turns lines of text into answers to user requests, for scripts and for a person typing.
 * LineUser::Ask gets a line from ReadItem, which splits it into words and deals with :expect-print
 * itself, then passes the words to UserMatchLine, or to RunForm for a dialog. The matchers change
 * no state and return either an answer or a reason in Russian. A reason goes to Refuse, which
 * tells it and lets reading go on when Forgiving() holds, and throws otherwise. The last point is
 * handed to the matchers by value; Ask updates it after an accepted Point or Corner answer.
 */
#include "platform/user/UserLine.h"

#include "platform/user/UserButtonNames.h"
#include "platform/user/UserKeyNames.h"
#include "platform/user/UserText.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <ostream>

namespace {

using Words = std::vector<UserWord>;

// A quoted word is text and matches no name, so a quoted ":esc" can be given as a value while a
// bare :ESC is the directive.
bool IsWord(const UserWord& w, std::wstring_view name)
{
    return !w.quoted && UserSameFolded(w.text, name);
}

bool IsDirective(const Words& w, std::wstring_view name)
{
    return !w.empty() && IsWord(w[0], name);
}

// Accepts 1 to 16 hexadecimal digits in either case, at most 64 bits. Whether such an entity
// exists is not checked here.
bool IsHandle(std::wstring_view text)
{
    if (text.empty() || text.size() > 16)
        return false;
    for (wchar_t c : text)
        if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F')))
            return false;
    return true;
}

// The value a table gives a word (case ignored), if any.
template <class T, std::size_t N>
std::optional<T> Lookup(const std::pair<const wchar_t*, T> (&table)[N], const UserWord& w)
{
    for (const auto& [name, value] : table)
        if (IsWord(w, name))
            return value;
    return std::nullopt;
}

// Takes decimal digits only, without a sign. The limit of nine digits keeps the largest value,
// 999999999, inside int, so the sum below cannot overflow.
std::optional<int> ParseIndex(std::wstring_view text)
{
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        v = v * 10 + (c - L'0');
    }
    return v;
}

std::wstring Quote(std::wstring_view text)
{
    return L"\"" + std::wstring(text) + L"\"";
}

// Compares the whole word without case and returns the request's own spelling, so callers can
// compare with their list and not with what was typed. With the keyword Close, `close` gives Close
// and `c` gives nothing.
std::optional<std::wstring> MatchKeyword(const UserRequest& request, const Words& w)
{
    if (w.size() != 1)
        return std::nullopt;
    for (const auto& k : request.keywords)
        if (UserSameFolded(k, w[0].text))
            return k;
    return std::nullopt;
}

std::optional<UserButton> ButtonNamed(const UserWord& w)
{
    for (const auto& b : UserButtonNames())
        if (IsWord(w, b.name))
            return b.button;
    return std::nullopt;
}

bool Has(const std::vector<UserButton>& set, UserButton b)
{
    for (auto x : set)
        if (x == b)
            return true;
    return false;
}

using Match = std::variant<UserAnswer, std::wstring>;

UserAnswer Answer(UserStatus status)
{
    UserAnswer a;
    a.status = status;
    return a;
}

// Checks a number against the init-get flags.
std::optional<std::wstring> Refused(const UserRequest& request, double v)
{
    if (request.noZero && v == 0)
        return L"ноль не допускается";
    if (request.noNegative && v < 0)
        return L"отрицательное значение не допускается";
    return std::nullopt;
}


// The expected text of a box is a part of what it shows; in it "\n" stands for a line break, so a
// text of several lines can be written on one script line (the text as written is tried first).
bool BoxShows(const std::wstring& shown, const std::wstring& expected)
{
    if (shown.find(expected) != std::wstring::npos)
        return true;
    std::wstring broken;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == L'\\' && i + 1 < expected.size() && expected[i + 1] == L'n') {
            broken += L'\n';
            ++i;
        } else {
            broken += expected[i];
        }
    }
    // When nothing was replaced, the first search has already failed on the same text, so it is
    // not repeated.
    return broken != expected && shown.find(broken) != std::wstring::npos;
}

// Each accepted answer keeps the status Ok and differs in the button alone. :answer names a button
// that must be in the box's set and may add a text the box must show, so a script notices when a
// different box appears.
Match MatchMessageBox(const UserRequest& request, const Words& w)
{
    auto set = UserButtonsOf(request.buttons);
    UserAnswer a;
    if (IsDirective(w, L":enter") && w.size() == 1) {
        // A negative index becomes a huge unsigned one, so one comparison sends both it and an
        // index past the end to the first button. In a set of two, 1 gives the second button and 5
        // the first.
        auto i = static_cast<std::size_t>(request.defaultButton);
        a.button = i < set.size() ? set[i] : set.front();
        return a;
    }
    if (IsDirective(w, L":esc") && w.size() == 1) {
        // Esc closes a box that has Cancel, and a box with OK alone, as the system's boxes do.
        if (Has(set, UserButton::Cancel))
            a.button = UserButton::Cancel;
        else if (set.size() == 1 && set[0] == UserButton::Ok)
            a.button = UserButton::Ok;
        else
            return std::wstring(L"в окне сообщения нет кнопки Отмена");
        return a;
    }
    if (!IsDirective(w, L":answer"))
        return std::wstring(L"окну сообщения отвечает строка :answer");
    if (w.size() < 2 || w.size() > 3)
        return std::wstring(L":answer: нужна кнопка и, если надо, ожидаемый текст");
    auto b = ButtonNamed(w[1]);
    if (!b)
        return L"нет такой кнопки: " + Quote(w[1].text);
    if (!Has(set, *b))
        return L"в окне сообщения нет кнопки " + Quote(w[1].text);
    if (w.size() == 3 && !BoxShows(request.text, w[2].text))
        return L"окно сообщения показывает " + Quote(request.text) + L", а не " + Quote(w[2].text);
    a.button = *b;
    return a;
}

// A point as a pick writes it: with a comma or a polar angle, so that a bare number stays a number or handle.
std::optional<UserPoint> PickedPoint(const UserWord& w, UserPoint last)
{
    // `3,4` and `@5<90` are tried as points; `12` and a lone `@` are not.
    if (w.quoted || w.text.find_first_of(L",<") == std::wstring::npos)
        return std::nullopt;
    return UserParsePoint(w.text, last);
}

Match MatchPick(const Words& w, UserPoint last)
{
    if (w.size() != 2)
        return std::wstring(L":pick: нужен дескриптор, last или точка");
    UserAnswer a;
    const std::wstring& arg = w[1].text;
    // The three forms cannot collide: `last` has letters that are no hexadecimal digits, and a
    // point has a comma or `<`, which no handle contains.
    if (IsWord(w[1], L"last")) {
        a.pick.kind = UserPickKind::Last;
    } else if (auto p = PickedPoint(w[1], last)) {
        a.pick.kind = UserPickKind::Point;
        a.pick.point = *p;
    } else if (IsHandle(arg)) {
        a.pick.kind = UserPickKind::Handle;
        a.pick.handle = arg;
    } else {
        return L"не дескриптор, не last и не точка: " + Quote(arg);
    }
    return a;
}

// A selection given as handles, or as points each picking the entity under it.
Match MatchPicks(const Words& w, UserPoint last)
{
    UserAnswer a;
    auto& s = a.selection;
    // The first word fixes the kind for the whole list, so handles and points cannot be mixed:
    // after `1,1` the word `2F` is refused as no point. The list must hold at least one word,
    // which both callers ensure.
    s.kind = PickedPoint(w[0], last) ? UserSelectionKind::Points : UserSelectionKind::Handles;
    for (const auto& word : w) {
        if (s.kind == UserSelectionKind::Points) {
            auto p = PickedPoint(word, last);
            if (!p)
                return L"не точка: " + Quote(word.text);
            s.points.push_back(*p);
            // Each point is the start for the next, so `1,1 @2,0 @0,3` gives 1,1 then 3,1 then
            // 3,4. This is a local copy; the user's own last point does not move.
            last = *p;
        } else {
            if (!IsHandle(word.text))
                return L"не дескриптор: " + Quote(word.text);
            s.handles.push_back(word.text);
        }
    }
    return a;
}

Match MatchSelection(const Words& w, UserPoint last)
{
    UserAnswer a;
    auto& s = a.selection;
    // These words count only when they stand alone. `all` with more after it falls through to
    // MatchPicks, which refuses it because it is no handle.
    if (w.size() == 2 && (IsWord(w[1], L"all") || IsWord(w[1], L"last") || IsWord(w[1], L"previous"))) {
        s.kind = IsWord(w[1], L"all") ? UserSelectionKind::All
               : IsWord(w[1], L"last") ? UserSelectionKind::Last : UserSelectionKind::Previous;
        return a;
    }
    if (w.size() >= 2 && (IsWord(w[1], L"window") || IsWord(w[1], L"crossing"))) {
        if (w.size() != 4)
            return w[1].text + L": нужны два угла рамки";
        auto p1 = UserParsePoint(w[2].text, last);
        // The second corner is measured from the first, so it can be parsed only once the first is
        // known: `window 1,1 @4,3` gives 1,1 and 5,4.
        auto p2 = p1 ? UserParsePoint(w[3].text, *p1) : std::nullopt;
        if (!p1 || !p2)
            return std::wstring(L"углы рамки — не точки");
        s.kind = IsWord(w[1], L"window") ? UserSelectionKind::Window : UserSelectionKind::Crossing;
        s.first = *p1;
        s.second = *p2;
        return a;
    }
    if (w.size() < 2)
        return std::wstring(L":select: нужны дескрипторы, точки, all, window, crossing, last или previous");
    return MatchPicks(Words(w.begin() + 1, w.end()), last);
}

// Directive and request must agree: a folder request takes :folder with one path, a file request
// takes :file with one path or :files with one or more, and more than one needs request.multiple.
// Paths are copied as written, without a look at the disk.
Match MatchFiles(const UserRequest& request, const Words& w)
{
    bool folder = request.kind == UserRequestKind::Folder;
    if (IsDirective(w, L":folder")) {
        if (!folder)
            return std::wstring(L"папка (:folder) не ответ на выбор файла");
        if (w.size() != 2)
            return std::wstring(L":folder: нужен один путь");
    } else if (IsDirective(w, L":file") || IsDirective(w, L":files")) {
        if (folder)
            return std::wstring(L"выбору папки отвечает строка :folder");
        if (w.size() < 2 || (IsDirective(w, L":file") && w.size() != 2))
            return w[0].text + L": нужен " + (w.size() < 2 ? L"путь" : L"один путь");
        if (w.size() > 2 && !request.multiple)
            return std::wstring(L"здесь выбирается один файл");
    } else {
        return folder ? std::wstring(L"выбору папки отвечает строка :folder") : std::wstring(L"выбору файла отвечает строка :file или :files");
    }
    UserAnswer a;
    for (std::size_t i = 1; i < w.size(); ++i)
        a.paths.push_back(w[i].text);
    return a;
}

// Called only for :save and :open, so whatever is not :save is :open.
Match MatchCommandAction(const Words& w)
{
    if (w.size() != 2)
        return w[0].text + L": нужен один путь";
    UserAnswer a;
    a.command = IsDirective(w, L":save") ? UserCommandKind::Save : UserCommandKind::Open;
    a.text = w[1].text;
    return a;
}

// Reads an answer of one word. Keywords are tried before the kind of value, so a String request
// whose list holds Yes turns `yes` into a Keyword answer and not into text.
Match MatchValue(const UserRequest& request, const Words& w, UserPoint last)
{
    using K = UserRequestKind;
    if (w.size() != 1)
        return std::wstring(L"одно значение в строке; текст с пробелами берётся в кавычки");
    if (auto k = MatchKeyword(request, w)) {
        UserAnswer a = Answer(UserStatus::Keyword);
        a.text = *k;
        return a;
    }
    const std::wstring& v = w[0].text;
    UserAnswer a;
    // Used where the text cannot be read as the value asked for. A value that was read but breaks
    // a rule, such as 0 under noZero or 2.5 for an Integer, is refused whatever the arbitrary flag
    // says.
    auto arbitrary = [&](std::wstring why) -> Match {
        if (!request.arbitrary)
            return why;
        UserAnswer typed = Answer(UserStatus::Keyword);
        typed.text = v;
        return typed;
    };
    switch (request.kind) {
    case K::Command:
    case K::String:
        a.text = v;
        return a;
    case K::Keyword:
        return arbitrary(L"нет такого ключевого слова: " + Quote(v));
    case K::Point:
    case K::Corner:
        if (auto p = UserParsePoint(v, last)) {
            a.point = *p;
            return a;
        }
        return arbitrary(L"не точка: " + Quote(v));
    case K::Distance:
    case K::Angle:
    case K::Real:
    case K::Integer: {
        double x = 0;
        // A number is tried before a point, and a point counts only for Distance and Angle with a
        // base. A typed angle keeps its sign and its full turns: 90 gives pi/2 and -90 gives
        // -pi/2.
        if (auto n = UserParseNumber(v)) {
            x = *n;
            if (request.kind == K::Angle)
                x = x * std::numbers::pi / 180;
        } else if (auto p = UserParsePoint(v, last); p && request.base && (request.kind == K::Distance || request.kind == K::Angle)) {
            // Relative input starts from the last point, but the measuring starts from the base.
            // From base 1,1 the point 4,5 differs by 3 and 4, which gives the distance 5.
            double dx = p->x - request.base->x, dy = p->y - request.base->y, dz = p->z - request.base->z;
            if (request.kind == K::Distance) {
                x = std::sqrt(dx * dx + dy * dy + dz * dz);
            } else {
                x = std::atan2(dy, dx);
                // atan2 returns -pi to pi; a full turn added to negative results brings the
                // direction into 0 to 2 pi. A point straight below the base gives -pi/2, which
                // becomes 3 pi/2. The difference in z plays no part.
                if (x < 0)
                    x += 2 * std::numbers::pi;
            }
        } else {
            return arbitrary(L"не число: " + Quote(v));
        }
        if (request.kind == K::Integer) {
            // The range is tested on the double before the cast, since converting a value outside
            // int is undefined. 3.0 and 1e3 pass, as 3 and 1000.
            if (x != std::floor(x) || x < -2147483648.0 || x > 2147483647.0)
                return L"не целое число: " + Quote(v);
            a.integer = static_cast<int>(x);
        }
        if (request.kind != K::Angle)
            if (auto why = Refused(request, x))
                return *why;
        a.real = x;
        return a;
    }
    default:
        return L"значение (" + Quote(v) + L") здесь не ответ";
    }
}

// A label as a person reads it: without the accelerator's "&", a trailing ":" and the case.
std::wstring ReadLabel(std::wstring_view label)
{
    std::wstring out;
    // The condition itself steps over the first `&` of a pair, so one is kept: `A && B` reads `A &
    // B`. A lone `&` fails it and is dropped, so `&Name:` reads `Name` once the loop below has cut
    // the colon. Case is left to the comparison in ControlLabelled.
    for (std::size_t i = 0; i < label.size(); ++i)
        if (label[i] != L'&' || (i + 1 < label.size() && label[i + 1] == L'&' && ++i))
            out += label[i];
    while (!out.empty() && (out.back() == L':' || out.back() == L' '))
        out.pop_back();
    return out;
}

// The control a label names. A static or group label names the control it stands before (the edit or
// list it captions), as its mnemonic does in a dialog, unless the label itself is meant (labelled false).
std::optional<int> ControlLabelled(const std::vector<UserControl>& controls, std::wstring_view label,
                                   bool labelled)
{
    std::wstring wanted = ReadLabel(label);
    // Nothing remains of a label such as `&` or `:`, and it must not match another label that also
    // comes down to nothing.
    if (wanted.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const UserControl& c = controls[i];
        if (c.label.empty() || !UserSameFolded(ReadLabel(c.label), wanted))
            continue;
        bool caption = c.kind == UserControlKind::Static || c.kind == UserControlKind::Group;
        // The first matching label decides. With a static `Name:` followed by edit 1001, `set
        // Name` reaches the edit, while `expect Name` passes labelled as false and reads the
        // static itself. A caption with only captions after it gives its own id.
        if (caption && labelled)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (controls[j].kind != UserControlKind::Static && controls[j].kind != UserControlKind::Group)
                    return controls[j].id;
        return c.id;
    }
    return std::nullopt;
}

} // namespace

// Returns the words, or a reason when a quote is left open. A blank line or one with only a
// comment gives an empty list and no error. A byte order mark counts as space, so the first line
// of a file splits like the others.
std::variant<std::vector<UserWord>, std::wstring> UserSplitLine(std::wstring_view line)
{
    std::vector<UserWord> words;
    std::size_t i = 0;
    auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\uFEFF'; };
    while (i < line.size()) {
        wchar_t c = line[i];
        if (space(c)) {
            ++i;
        } else if (c == L';') {
            // A semicolon starts a comment outside quotes, even right after a bare word: `12;note`
            // gives 12. Inside quotes it is text.
            break;
        } else if (c == L'"') {
            UserWord w{L"", true};
            ++i;
            for (;;) {
                if (i >= line.size())
                    return std::wstring(L"кавычка не закрыта");
                if (line[i] == L'"') {
                    // A doubled quote inside quotes stands for one, so `"say ""hi"""` gives `say
                    // "hi"`. A pair of quotes with nothing between them makes an empty quoted
                    // word, which still counts as a word.
                    if (i + 1 < line.size() && line[i + 1] == L'"') {
                        w.text += L'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                w.text += line[i++];
            }
            words.push_back(std::move(w));
        } else {
            UserWord w;
            // A quote also ends a bare word, so `ab"c d"` makes two words.
            while (i < line.size() && !space(line[i]) && line[i] != L';' && line[i] != L'"')
                w.text += line[i++];
            words.push_back(std::move(w));
        }
    }
    return words;
}

std::optional<double> UserParseNumber(std::wstring_view text)
{
    std::string s;
    for (wchar_t c : text) {
        // from_chars also reads inf and nan; this filter keeps them out, and it leaves only
        // characters that fit the narrowing below.
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
            return std::nullopt;
        s += static_cast<char>(c);
    }
    std::string_view v(s);
    // from_chars does not accept a leading plus, so one is cut off here; a second one is refused.
    if (!v.empty() && v[0] == '+')
        v.remove_prefix(1);
    if (v.empty() || v[0] == '+')
        return std::nullopt;
    double x = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    // The whole text must be used up: `1-2` stops after 1 and is no number. A value beyond the
    // range of double is refused too.
    if (ec != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return x;
}

// Reads `x,y`, `x,y,z` or `distance<degrees`; a leading `@` counts from last, and `@` alone is
// last itself. From 10,10 the text `@5<90` gives about 10,15. A polar point or one without a third
// coordinate has z 0 before the shift, so a relative one keeps the z of last.
std::optional<UserPoint> UserParsePoint(std::wstring_view text, UserPoint last)
{
    bool relative = !text.empty() && text[0] == L'@';
    if (relative)
        text.remove_prefix(1);
    UserPoint p;
    if (relative && text.empty())
        return last;
    if (auto lt = text.find(L'<'); lt != std::wstring_view::npos) {
        auto d = UserParseNumber(text.substr(0, lt));
        auto a = UserParseNumber(text.substr(lt + 1));
        if (!d || !a)
            return std::nullopt;
        double r = *a * std::numbers::pi / 180;
        p = {*d * std::cos(r), *d * std::sin(r), 0};
    } else {
        double c[3] = {0, 0, 0};
        int n = 0;
        while (true) {
            auto comma = text.find(L',');
            auto x = UserParseNumber(text.substr(0, comma));
            // The count is tested before the store, so a fourth coordinate is refused and never
            // written past the array. After a trailing comma the remaining text is empty and no
            // number, so `1,2,` is refused as well.
            if (!x || n == 3)
                return std::nullopt;
            c[n++] = *x;
            if (comma == std::wstring_view::npos)
                break;
            text.remove_prefix(comma + 1);
        }
        // A single number is no point, which lets callers tell `5` from `5,0`.
        if (n < 2)
            return std::nullopt;
        p = {c[0], c[1], c[2]};
    }
    if (relative)
        p = {last.x + p.x, last.y + p.y, last.z + p.z};
    return p;
}

// Picks the matcher by the request's kind and the first word. Message boxes come first because
// they give :enter and :esc a meaning of their own. Bare points at a pick come before values,
// since MatchValue would refuse them for those kinds. What is left after the value test starts
// with a bare colon.
std::variant<UserAnswer, std::wstring> UserMatchLine(const UserRequest& request, const std::vector<UserWord>& w,
                                                     UserPoint last)
{
    using K = UserRequestKind;
    if (w.empty())
        return std::wstring(L"пустая строка");
    if (request.kind == K::Message)
        return MatchMessageBox(request, w);
    // A point picked at a selection or an entity prompt selects what lies under it, as a click does.
    if ((request.kind == K::Selection || request.kind == K::EntityPick) && PickedPoint(w[0], last)) {
        if (request.kind == K::Selection)
            return MatchPicks(w, last);
        // A bare point gets the :pick it lacks, so both spellings pass the same checks. Two points
        // make three words and are refused there.
        Words pick{UserWord{L":pick"}};
        pick.insert(pick.end(), w.begin(), w.end());
        return MatchPick(pick, last);
    }
    // Quoting lets a text begin with a colon: quoted, ":save" is a value; bare, it is an action.
    if (w[0].quoted || w[0].text.empty() || w[0].text[0] != L':')
        return MatchValue(request, w, last);

    // False for File, Folder and Dialog. :enter is taken only where this is true and noEmpty is
    // off; :esc cancels those requests and file and folder choices too, but not a dialog.
    bool prompt = request.kind != K::File && request.kind != K::Folder && request.kind != K::Dialog;
    if (IsDirective(w, L":enter") || IsDirective(w, L":esc")) {
        if (w.size() != 1)
            return w[0].text + L": после него ничего не пишется";
        if (IsDirective(w, L":esc"))
            return prompt || request.kind != K::Dialog ? Answer(UserStatus::Cancel)
                                                       : Match(std::wstring(L"диалогу отвечает строка :dialog"));
        if (!prompt)
            return std::wstring(L":enter здесь не ответ");
        if (request.noEmpty)
            return std::wstring(L"пустой ответ не допускается");
        return Answer(UserStatus::Empty);
    }
    if (IsDirective(w, L":pick"))
        return request.kind == K::EntityPick ? MatchPick(w, last)
                                             : Match(std::wstring(L"выбор объекта (:pick) здесь не ответ"));
    if (IsDirective(w, L":select"))
        return request.kind == K::Selection ? MatchSelection(w, last)
                                            : Match(std::wstring(L"выбор объектов (:select) здесь не ответ"));
    if (IsDirective(w, L":file") || IsDirective(w, L":files") || IsDirective(w, L":folder"))
        return !prompt && request.kind != K::Dialog ? MatchFiles(request, w)
                                                    : Match(L"файл или папка (" + w[0].text + L") здесь не ответ");
    if (IsDirective(w, L":save") || IsDirective(w, L":open"))
        return request.kind == K::Command ? MatchCommandAction(w)
                                          : Match(w[0].text + L" — только в ответ на запрос команды");
    // The next three are known directives that answer something else, so each has its own reason
    // and is not reported as unknown.
    if (IsDirective(w, L":answer"))
        return std::wstring(L"ответ окну сообщения (:answer) здесь не ответ");
    if (IsDirective(w, L":dialog"))
        return std::wstring(L"диалог (:dialog) здесь не ответ");
    if (IsDirective(w, L":end"))
        return std::wstring(L"нет открытого диалога для :end");
    return L"неизвестная директива " + w[0].text;
}

// An unquoted number is compared with the numeric id alone, so a caption made of digits must be
// quoted. The symbolic name ignores case; the caption must match exactly.
bool UserNamesForm(const UserWord& word, const UserForm& form)
{
    if (!word.quoted)
        if (auto id = ParseIndex(word.text))
            return *id == form.DialogId();
    if (!word.quoted && !form.DialogName().empty() && UserSameFolded(word.text, form.DialogName()))
        return true;
    return word.text == form.Caption();
}

// Works in three steps: the first word gives the act and how many words it needs, the second finds
// the control, and the rest is read by the act's kind. Whether that control can do the act is left
// to the form's Act.
std::variant<UserAct, std::wstring> UserParseAct(const std::vector<UserWord>& w, const UserForm& form)
{
    static constexpr std::pair<const wchar_t*, UserActKind> names[] = {
        {L"set", UserActKind::Set},         {L"check", UserActKind::Check},
        {L"uncheck", UserActKind::Uncheck}, {L"choose", UserActKind::Choose},
        {L"rows", UserActKind::Rows},       {L"cell", UserActKind::Cell},
        {L"key", UserActKind::Key},         {L"dblclick", UserActKind::DblClick},
        {L"rclick", UserActKind::RClick},   {L"tab", UserActKind::Tab},
        {L"click", UserActKind::Click},     {L"close", UserActKind::Close},
        {L"expect", UserActKind::Expect},
    };
    using A = UserActKind;
    if (w.empty())
        return std::wstring(L"пустая строка");
    UserAct act;
    if (auto kind = Lookup(names, w[0]))
        act.kind = *kind;
    else
        return L"не действие в диалоге: " + Quote(w[0].text);

    // How many words each act takes, the act's own name included.
    std::size_t want = 3;
    switch (act.kind) {
    case A::Close: want = 1; break;
    case A::Check: case A::Uncheck: case A::Click: want = 2; break;
    case A::Cell: want = 5; break;
    default: break;
    }
    // A list control's row check box: check ID ROW; a click on a list control's column header: click ID COL.
    const bool rowCheck = (act.kind == A::Check || act.kind == A::Uncheck) && w.size() == 3;
    const bool headerClick = act.kind == A::Click && w.size() == 3;
    if (rowCheck || headerClick)
        want = 3;
    // A row click may name the column clicked.
    const bool rowClick = act.kind == A::DblClick || act.kind == A::RClick;
    if (rowClick && w.size() == 4)
        want = 4;
    // A list control's cell may be expected: expect ID ROW COL "text".
    if (act.kind == A::Expect && w.size() == 5)
        want = 5;
    // Or its column headers joined by "|": expect ID :headers "text" (column -1 without a row says so).
    const bool headers = act.kind == A::Expect && w.size() == 4 && !w[2].quoted && w[2].text == L":headers";
    if (headers)
        want = 4;
    // The count is settled before later words are read, so the indexing below stays in range.
    // `rows ID` with nothing after it passes and gives an empty list. The message leaves out the
    // act's own name, so a wrong `set` reports 2.
    if (act.kind == A::Rows ? w.size() < 2 : w.size() != want)
        return w[0].text + L": нужно аргументов: " + std::to_wstring((act.kind == A::Rows ? 2 : want) - 1);
    if (act.kind == A::Close)
        return act;

    // The control: its number or its symbolic id. 1 and 2 (OK and Cancel) every dialog understands.
    const UserWord& idWord = w[1];
    std::optional<int> id;
    auto controls = form.ControlHeads();
    // A bare number must be the id of a control on the form, apart from 1 and 2. A quoted number
    // is looked up as a name or label, which is how a button captioned 3 is reached.
    if (auto n = idWord.quoted ? std::nullopt : ParseIndex(idWord.text)) {
        for (const auto& c : controls)
            if (c.id == *n)
                id = *n;
        if (*n == 1 || *n == 2)
            id = *n;
    } else {
        // Symbolic names are tried before labels, so a control whose name equals another control's
        // label wins.
        for (const auto& c : controls)
            if (!c.name.empty() && UserSameFolded(c.name, idWord.text))
                id = c.id;
        if (!id)
            id = ControlLabelled(controls, idWord.text, act.kind != A::Expect);
    }
    if (!id)
        return L"в диалоге нет элемента " + idWord.text;
    act.id = *id;

    auto index = [&](const UserWord& word) { return word.quoted ? std::nullopt : ParseIndex(word.text); };
    // A cell's row and column, words 2 and 3.
    auto cellAt = [&](int& row) {
        auto r = index(w[2]);
        auto c = index(w[3]);
        if (!r || !c)
            return false;
        row = *r;
        act.column = *c;
        return true;
    };
    switch (act.kind) {
    case A::Set:
        act.text = w[2].text;
        break;
    case A::Check:
    case A::Uncheck:
    case A::Click:
        // Without a third word the index stays empty, and the act is on the control itself and not
        // on one row or column.
        if (rowCheck || headerClick) {
            act.index = index(w[2]);
            if (!act.index)
                return std::wstring(headerClick ? L"не номер столбца: " : L"не номер строки: ") + w[2].text;
        }
        break;
    case A::Expect:
        // The row goes into index and not into row, which leaves index empty when no cell was
        // named.
        if (w.size() == 5) {
            int row = 0;
            if (!cellAt(row))
                return std::wstring(L"expect: перед текстом нужны строка и столбец");
            act.index = row;
            act.text = w[4].text;
        } else {
            act.text = w[headers ? 3 : 2].text;
            if (headers)
                act.column = -1;
        }
        break;
    case A::Choose:
        // A bare `#2` is the entry at index 2; in quotes it is the text of an entry that begins
        // with #.
        if (!w[2].quoted && w[2].text.starts_with(L'#')) {
            act.index = ParseIndex(std::wstring_view(w[2].text).substr(1));
            if (!act.index)
                return L"не номер: " + w[2].text;
        } else {
            act.text = w[2].text;
        }
        break;
    case A::Rows:
        for (std::size_t i = 2; i < w.size(); ++i) {
            auto r = index(w[i]);
            if (!r)
                return L"не номер строки: " + w[i].text;
            act.rows.push_back(*r);
        }
        break;
    case A::Cell: {
        if (!cellAt(act.row))
            return std::wstring(L"cell: нужны строка и столбец");
        // Only the bare word cancels the edit; a quoted ":esc" becomes the cell's text.
        if (IsWord(w[4], L":esc"))
            act.cancelEdit = true;
        else
            act.text = w[4].text;
        break;
    }
    case A::Key:
        if (auto key = w[2].quoted ? std::nullopt : UserKeyNamed(w[2].text))
            act.key = *key;
        else
            return L"не клавиша: " + w[2].text;
        break;
    case A::DblClick:
    case A::RClick:
    case A::Tab:
        act.index = index(w[2]);
        if (!act.index)
            return L"не номер: " + w[2].text;
        // Only dblclick and rclick get here with four words, since the count holds tab to three.
        // Without the fourth word the column stays 0.
        if (w.size() == 4) {
            auto column = index(w[3]);
            if (!column)
                return L"не номер столбца: " + w[3].text;
            act.column = *column;
        }
        break;
    default:
        break;
    }
    return act;
}

// ---------------------------------------------------------------------------------------------

void LineUser::Echo(std::wstring_view text)
{
    // Without a stream nothing is written. The flush brings the text out before the next line is
    // waited for.
    if (echo_)
        *echo_ << UserToUtf8(text) << std::flush;
}

// Returns only when the input is forgiving, so each caller must then go on to the next line.
// Otherwise Stop throws, with the source, the line number, the line and the reason in the message.
void LineUser::Refuse(const Read& item, const std::wstring& why)
{
    if (Forgiving()) {
        Tell(why);
        return;
    }
    Stop(SourceName() + L":" + std::to_wstring(item.line.number) + L": " + Quote(item.line.text) + L": " + why,
         item.line.number);
}

// Never returns normally. OnStop is given the error before the throw starts to unwind.
void LineUser::Stop(std::wstring message, int line)
{
    UserScriptError error(std::move(message), line);
    OnStop(error);
    throw error;
}

void LineUser::StopAtEnd(const UserRequest& request)
{
    Stop(SourceName() + L": нет строки (после строки " + std::to_wstring(lastNumber_) + L") для ответа на "
             + UserDescribe(request),
         0);
}

// Returns the next line that needs matching, or nothing at the end of the input. Blank lines,
// comments and :expect-print checks are used up here, so they may stand between answers and inside
// a dialog block alike.
std::optional<LineUser::Read> LineUser::ReadItem(const UserRequest& request)
{
    for (;;) {
        auto line = NextLine(request);
        if (!line)
            return std::nullopt;
        lastNumber_ = line->number;
        Read item{*line, {}};
        auto split = UserSplitLine(line->text);
        if (auto* why = std::get_if<std::wstring>(&split)) {
            Refuse(item, *why);
            continue;
        }
        item.words = std::get<Words>(std::move(split));
        if (item.words.empty())
            continue;
        if (IsDirective(item.words, L":expect-print")) {
            if (item.words.size() != 2) {
                Refuse(item, L":expect-print: нужен один текст");
                continue;
            }
            // Copied before the check, because CheckPrinted moves the mark that PrintedSinceCheck
            // starts from, and the refusal must quote the output that was searched.
            std::wstring printed(PrintedSinceCheck());
            if (!CheckPrinted(item.words[1].text))
                Refuse(item, L"ни одна строка, выведенная после прошлой проверки, его не содержит; выведено: " + Quote(printed));
            continue;
        }
        return item;
    }
}

// Reads on until a line answers the request. The end of the input is a normal end only at the
// command prompt; for other requests it stops the run.
UserAnswer LineUser::Ask(const UserRequest& request)
{
    for (;;) {
        auto item = ReadItem(request);
        if (!item) {
            if (request.kind == UserRequestKind::Command)
                return Answer(UserStatus::End);
            StopAtEnd(request);
        }
        // A script has to name the dialog, so a different one opening in its place is noticed. In
        // forgiving mode a line other than :dialog goes along to RunForm as the first act, so it
        // is not lost.
        if (request.kind == UserRequestKind::Dialog && request.form) {
            if (IsDirective(item->words, L":dialog")) {
                if (item->words.size() != 2) {
                    Refuse(*item, L":dialog: нужен номер или заголовок диалога");
                    continue;
                }
                if (!UserNamesForm(item->words[1], *request.form)) {
                    Refuse(*item, L"вместо него открыт " + UserDescribe(request));
                    continue;
                }
                return RunForm(request, std::nullopt);
            }
            // A person at the terminal acts on the dialog shown without naming it first.
            if (Forgiving())
                return RunForm(request, std::move(item));
        }
        auto match = UserMatchLine(request, item->words, LastPoint());
        if (auto* why = std::get_if<std::wstring>(&match)) {
            Refuse(*item, L"не ответ на " + UserDescribe(request) + L": " + *why);
            continue;
        }
        auto answer = std::get<UserAnswer>(std::move(match));
        // Keyword, Empty and Cancel answers carry a default point of 0,0,0, which must not replace
        // the last point. Points given for a distance, an angle or a pick leave it alone too.
        if ((request.kind == UserRequestKind::Point || request.kind == UserRequestKind::Corner)
            && answer.status == UserStatus::Ok)
            SetLastPoint(answer.point);
        return answer;
    }
}

// Drives the form one act per line until it has closed. The status Ok says only that it closed,
// not which button closed it.
UserAnswer LineUser::RunForm(const UserRequest& request, std::optional<Read> pending)
{
    UserForm& form = *request.form;
    ShowForm(form);
    for (;;) {
        std::optional<Read> item = std::move(pending);
        // Moving from an optional leaves it engaged with a moved-from value, so without the reset
        // the next turn would take that as a line and not read a new one.
        pending.reset();
        if (!item)
            item = ReadItem(request);
        if (!item)
            StopAtEnd(request);
        if (IsDirective(item->words, L":end")) {
            // :end is looked at first because it is the only line accepted once the form has
            // closed. While the form is open it is refused, which shows a script that its last act
            // did not close the dialog.
            if (!form.IsOpen())
                return Answer(UserStatus::Ok);
            Refuse(*item, UserDescribe(request) + L" ещё открыт на :end");
            continue;
        }
        if (!form.IsOpen()) {
            Refuse(*item, UserDescribe(request) + L" закрыт, ожидается :end");
            continue;
        }
        auto parsed = UserParseAct(item->words, form);
        if (auto* why = std::get_if<std::wstring>(&parsed)) {
            Refuse(*item, UserDescribe(request) + L": " + *why);
            continue;
        }
        // Act may raise requests before it returns. When they come to this same user, Ask runs
        // again inside this call and takes the lines that follow, so the :answer to a message box
        // stands right after the act that caused it.
        auto result = form.Act(std::get<UserAct>(parsed));
        if (!result.accepted) {
            Refuse(*item, UserDescribe(request) + L" не принял действие: " + result.message);
            continue;
        }
        // Called after each accepted act, including the one that closed the form, so the form may
        // no longer be open here.
        FormActed(form);
        // A person need not type :end; a script goes round once more and must give it.
        if (!form.IsOpen() && Forgiving())
            return Answer(UserStatus::Ok);
    }
}
