/*
 * Turns typed lines into script lines for LineUser and draws dialogs as text. NextLine shows a
 * newly opened form, prompts with Hint, reads a line from the TerminalInput and passes it to
 * Translate, asking again while Translate gives nothing back. ControlText renders one control, and
 * Display and FormActed both reach it through FormLines. These two share shown_, the lines of an
 * open form as last written: Display records them and FormActed compares against them to print
 * only differences.
 */
#include "platform/user/TerminalUser.h"

#include "platform/user/UserButtonNames.h"
#include "platform/user/UserText.h"

#include <istream>
#include <ostream>

namespace {

std::wstring Trimmed(const std::wstring& text)
{
    std::size_t a = text.find_first_not_of(L" \t\r\n");
    if (a == std::wstring::npos)
        return {};
    std::size_t b = text.find_last_not_of(L" \t\r\n");
    return text.substr(a, b - a + 1);
}

// Writes a string the way the script grammar reads it, with inner quotes doubled: a"b becomes
// "a""b".
std::wstring Quoted(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text)
        out += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    return out + L"\"";
}

// Empty parts in the middle are kept, but a separator at the very end adds no part: "a||b|" gives
// "a", "" and "b". FileKinds relies on the kept ones to hold descriptions and patterns in step.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::wstring::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    if (from < text.size())
        parts.push_back(text.substr(from));
    return parts;
}

// The kinds of files a filter ("Description|*.a;*.b|...|") accepts, in words: "Чертёж (*.dwg, *.dxf)".
// Drawings named *.dwg are read as *.dxf as well, so the prompt offers both.
std::wstring FileKinds(const std::wstring& filter)
{
    auto parts = Split(filter, L'|');
    std::wstring out;
    // Parts go in pairs, description then patterns; a last part without a partner is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        auto patterns = Split(parts[i + 1], L';');
        bool dwg = false, dxf = false;
        for (const auto& p : patterns)
            dwg |= UserSameFolded(p, L"*.dwg"), dxf |= UserSameFolded(p, L"*.dxf");
        if (dwg && !dxf)
            patterns.push_back(L"*.dxf");
        std::wstring list;
        for (const auto& p : patterns)
            list += (list.empty() ? L"" : L", ") + p;
        std::wstring words = Trimmed(parts[i]);
        // A description is dropped when it says no more than the patterns do: it is empty, repeats
        // them, contains a star, or is a single word of at most four characters. "DWG|*.dwg"
        // therefore reads "файлы *.dwg, *.dxf".
        bool bare = words.empty() || words == parts[i + 1] || words.find(L'*') != std::wstring::npos
                    || (words.find(L' ') == std::wstring::npos && words.size() <= 4);
        out += (out.empty() ? L"" : L"; ") + (bare ? L"файлы " + list : words + L" (" + list + L")");
    }
    return out;
}

// Builds the prompt for one reading of a line. A file or folder prompt shows the proposed name in
// angle brackets, which is the name Translate takes when Enter is pressed alone.
std::wstring Hint(const UserRequest& request)
{
    switch (request.kind) {
    case UserRequestKind::Message: {
        std::wstring hint = L"[" + request.prompt + L"] " + request.text + L"\n(";
        const wchar_t* sep = L"";
        // The separator is empty for the first button only, so three buttons come out as "(A / B /
        // C) ".
        for (auto b : UserButtonsOf(request.buttons)) {
            hint += sep;
            hint += UserButtonNameOf(b).shown;
            sep = L" / ";
        }
        return hint + L") ";
    }
    case UserRequestKind::File: {
        std::wstring hint = request.prompt.empty() ? std::wstring(request.save ? L"Сохранить в файл" : L"Файл")
                                                   : request.prompt;
        if (std::wstring kinds = FileKinds(request.filter); !kinds.empty())
            hint += L" — " + kinds;
        if (!request.initial.empty())
            hint += L" <" + request.initial + L">";
        return hint + L": ";
    }
    case UserRequestKind::Folder:
        return (request.prompt.empty() ? std::wstring(L"Папка") : request.prompt)
               + (request.initial.empty() ? L"" : L" <" + request.initial + L">") + L": ";
    case UserRequestKind::Dialog:
        return request.form ? L"Диалог \"" + request.form->Caption() + L"\"> " : std::wstring(L"Диалог> ");
    default:
        return request.prompt.empty() ? L"> " : request.prompt;
    }
}

// The kind's numeric value is the index, so the table must keep the order of the enum and hold a
// word for every value in it.
const wchar_t* KindWord(UserControlKind kind)
{
    static const wchar_t* words[] = {L"static", L"edit",     L"button", L"check", L"radio",
                                     L"group",  L"combo",    L"list",   L"listctrl", L"tree",
                                     L"tab",    L"spin",     L"slider", L"progress", L"control"};
    return words[static_cast<int>(kind)];
}

std::wstring Joined(const std::vector<std::wstring>& items)
{
    std::wstring out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? L" | " : L"") + items[i];
    return out;
}

bool Contains(const std::vector<int>& v, int x)
{
    for (int i : v)
        if (i == x)
            return true;
    return false;
}

// A form is shown compactly: a few entries inline, the first rows of a table; `? ID` shows the rest.
constexpr std::size_t kInlineEntries = 6;
// Applies to the compact form only; ControlText ignores both limits when asked for the full one.
constexpr std::size_t kShownRows = 5;

// The number is the entry's index from 0, as acts count it. A star marks a selected entry: "#2*
// name" against "#2  name".
std::wstring Entry(const UserControl& c, std::size_t i)
{
    return L"#" + std::to_wstring(i) + (Contains(c.selected, static_cast<int>(i)) ? L"* " : L"  ") + c.entries[i];
}

// Selection and check mark are separate states of a row: row 3 with both reads "3*[x] a | b", with
// neither "3  a | b".
std::wstring Row(const UserControl& c, std::size_t r)
{
    int row = static_cast<int>(r);
    return std::to_wstring(r) + (Contains(c.selected, row) ? L"*" : L" ") + (Contains(c.checkedRows, row) ? L"[x] " : L" ")
           + Joined(c.rows[r]);
}

// One control: its line, then (full, or few enough to stay compact) its entries and rows.
std::wstring ControlText(const UserControl& c, bool full)
{
    std::wstring text = L"  [" + std::to_wstring(c.id) + L"] " + KindWord(c.kind);
    if (!c.label.empty())
        text += L" \"" + c.label + L"\"";
    if (c.kind == UserControlKind::Check || c.kind == UserControlKind::Radio)
        text += c.checked ? L" [x]" : L" [ ]";
    // An edit field shows its value even when empty, so that it is seen to be blank; other kinds
    // leave an empty value out.
    if (!c.value.empty() || c.kind == UserControlKind::Edit)
        text += L" = \"" + c.value + L"\"";
    if (!c.enabled)
        text += L" (недоступно)";
    const std::wstring more = L" (? " + std::to_wstring(c.id) + L" — все)";
    if (!c.entries.empty()) {
        if (full) {
            for (std::size_t i = 0; i < c.entries.size(); ++i)
                text += L"\n      " + Entry(c, i);
        } else if (c.entries.size() <= kInlineEntries) {
            text += L" {";
            for (std::size_t i = 0; i < c.entries.size(); ++i)
                text += (i ? L" | " : L"") + Entry(c, i);
            text += L"}";
        } else {
            // Seven entries or more are replaced by the selected ones and a count. A selected
            // index may lie outside the entries, for example -1, and is skipped before it can be
            // used as a subscript.
            for (int s : c.selected)
                if (s >= 0 && static_cast<std::size_t>(s) < c.entries.size())
                    text += L" " + Entry(c, static_cast<std::size_t>(s));
            text += L" {" + std::to_wstring(c.entries.size()) + L" вариантов}" + more;
        }
    }
    if (!c.columns.empty())
        text += L"\n      " + Joined(c.columns);
    // With 12 rows the compact form writes the first 5 and then says that 7 remain; with 5 rows or
    // fewer that closing line is left out.
    std::size_t rows = full ? c.rows.size() : std::min(c.rows.size(), kShownRows);
    for (std::size_t r = 0; r < rows; ++r)
        text += L"\n      " + Row(c, r);
    if (rows < c.rows.size())
        text += L"\n      … ещё " + std::to_wstring(c.rows.size() - rows) + L" строк" + more;
    return text + L"\n";
}

// The shown lines by the control's place in the form: the statics without an id all share id -1, and each
// shows its own caption.
std::map<int, std::wstring> FormLines(const UserForm& form)
{
    std::map<int, std::wstring> lines;
    int place = 0;
    for (const auto& c : form.Controls()) {
        if (c.visible)
            lines[place] = ControlText(c, false);
        // Hidden controls are counted too. A control that appears or disappears thus leaves the
        // places of the others alone, and FormActed does not take them for changed.
        ++place;
    }
    return lines;
}

} // namespace

// The prompt has no newline at its end, so it is flushed before the read blocks. A last line
// without a newline is still returned; the read after it gives nullopt. Plain lines never report
// Esc.
std::optional<TerminalInput::Line> StreamTerminalInput::Read(std::wstring_view prompt)
{
    out_ << UserToUtf8(prompt) << std::flush;
    std::string line;
    if (!std::getline(in_, line))
        return std::nullopt;
    return Line{UserFromUtf8(line), false};
}

TerminalUser::TerminalUser(std::istream& in, std::ostream& out)
    : TerminalUser(std::make_unique<StreamTerminalInput>(in, out), out)
{
}

// Takes ownership of the input but only refers to out, which must outlive this object. Echo goes
// to the same stream, so printed text and prompts appear in order.
TerminalUser::TerminalUser(std::unique_ptr<TerminalInput> input, std::ostream& out)
    : input_(std::move(input)), out_(out)
{
    SetEcho(&out);
}

void TerminalUser::Write(std::wstring_view text)
{
    out_ << UserToUtf8(text) << std::flush;
}

// The order of the tests matters: blank input first, since text[0] is read next, then script lines
// beginning with a colon, which pass unchanged at every kind of prompt, and only then the
// shorthands of each request.
std::optional<std::wstring> TerminalUser::Translate(const UserRequest& request, const std::wstring& typed)
{
    using K = UserRequestKind;
    std::wstring text = Trimmed(typed);
    bool file = request.kind == K::File || request.kind == K::Folder;
    if (text.empty()) {
        // Enter alone in a dialog is no act; the prompt is simply repeated.
        if (request.kind == K::Dialog)
            return std::nullopt;
        if (file && !request.initial.empty())
            return (request.kind == K::File ? L":file " : L":folder ") + Quoted(request.initial);
        return std::wstring(L":enter");
    }
    if (text[0] == L':')
        return text;
    if (request.kind == K::Dialog && request.form && text[0] == L'?') {
        std::wstring which = Trimmed(text.substr(1));
        if (which.empty()) {
            Display(*request.form);
            return std::nullopt;
        }
        // The first control with this id or name is shown, whether visible or not. Controls
        // without a name are matched by id only.
        for (const auto& c : request.form->Controls())
            if (std::to_wstring(c.id) == which || (!c.name.empty() && UserSameFolded(c.name, which))) {
                Write(ControlText(c, true));
                return std::nullopt;
            }
        Tell(L"в диалоге нет элемента " + which);
        return std::nullopt;
    }
    if (request.kind == K::Message) {
        // The names of all buttons are tried, not just those of this box. Text that matches none
        // goes on as typed, for LineUser to judge.
        for (const auto& b : UserButtonNames())
            if (UserSameFolded(text, b.shown) || UserSameFolded(text, b.name))
                return std::wstring(L":answer ") + b.name;
        return text;
    }
    if (file) {
        // A path already in quotes is passed on as typed. The length test keeps a lone quote
        // character from counting as both the opening and the closing one.
        if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
            return (request.kind == K::File ? L":file " : L":folder ") + text;
        return (request.kind == K::File ? L":file " : L":folder ") + Quoted(text);
    }
    return text;
}

std::optional<UserLine> TerminalUser::NextLine(const UserRequest& request)
{
    // A dialog is shown as it opens, before its prompt.
    if (request.kind == UserRequestKind::Dialog && request.form)
        ShowForm(*request.form);
    // The loop repeats only when Translate has dealt with the line itself, as with `?`. Such lines
    // are counted as well: after one `?` the next line is number 2.
    for (;;) {
        auto line = input_->Read(Hint(request));
        if (!line)
            return std::nullopt;
        ++number_;
        // Esc inside a dialog has to be an act on the form, so it becomes a click on control 2,
        // its Cancel button.
        if (line->escape)
            return UserLine{number_, request.kind == UserRequestKind::Dialog ? L"click 2" : L":esc"};
        if (auto text = Translate(request, line->text))
            return UserLine{number_, *text};
    }
}

void TerminalUser::Tell(std::wstring_view message)
{
    Write(L"? " + std::wstring(message) + L"\n");
}

// Does nothing for a form already in shown_, so later requests for acts on the same dialog do not
// print it again.
void TerminalUser::ShowForm(const UserForm& form)
{
    if (!shown_.contains(&form))
        Display(form);
}

void TerminalUser::Display(const UserForm& form)
{
    std::wstring text = L"-- dialog " + std::to_wstring(form.DialogId()) + L" \"" + form.Caption() + L"\" --\n";
    auto lines = FormLines(form);
    for (const auto& [place, line] : lines)
        text += line;
    text += L"  (set/check/choose/click ID или \"надпись\"; ? — показать снова; Esc — отмена)\n";
    Write(text);
    // Kept as the state FormActed compares with; the lines are moved only after the text has been
    // built from them.
    shown_[&form] = std::move(lines);
}

void TerminalUser::FormActed(const UserForm& form)
{
    if (!form.IsOpen()) {
        // The key is the form's address. Without the erase, a later form at the same address would
        // count as already shown and would not be displayed.
        shown_.erase(&form);
        return;
    }
    // Only what the act changed is shown again.
    auto lines = FormLines(form);
    auto& before = shown_[&form];
    std::wstring text;
    // Lines that are new or differ are written; a control that has become hidden is simply no
    // longer in the map.
    for (const auto& [id, line] : lines)
        if (auto it = before.find(id); it == before.end() || it->second != line)
            text += line;
    before = std::move(lines);
    Write(text);
}
