/*
 * Turns a user's answers and dialog acts into script lines and saves them as a UTF-8 file. The
 * free functions each build the text of one line and hold no state; the writer indents those lines
 * by the current dialog depth and keeps them in order. An answer goes straight to one line, while
 * a dialog is an opening line, its act lines and an end line, so OpenDialog and CloseDialog must
 * be called in pairs around the acts. Nothing reaches the disk until Save joins the lines.
 */
#include "platform/user/UserScriptWriter.h"

#include "platform/user/UserButtonNames.h"
#include "platform/user/UserKeyNames.h"
#include "platform/user/UserText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

// Leaves out a zero z, so (1, 2, 0) becomes `1,2` and (1, 2, 5) becomes `1,2,5`.
std::wstring PointText(const UserPoint& p)
{
    std::wstring s = UserNumberText(p.x) + L"," + UserNumberText(p.y);
    if (p.z != 0)
        s += L"," + UserNumberText(p.z);
    return s;
}

// A word as written: bare when it reads back as the same word, else quoted.
std::wstring Word(std::wstring_view text)
{
    // An empty word would vanish from the line if left bare, and a leading colon would look like a
    // directive such as `:enter`.
    bool bare = !text.empty() && text.front() != L':' && text.front() != L'"';
    for (wchar_t c : text)
        if (c == L' ' || c == L'\t' || c == L';' || c == L'"')
            bare = false;
    return bare ? std::wstring(text) : UserQuoted(text);
}

std::wstring SelectionLine(const UserSelection& s)
{
    using S = UserSelectionKind;
    std::wstring line = L":select";
    switch (s.kind) {
    case S::Handles:
        for (const auto& h : s.handles)
            line += L" " + h;
        return line;
    case S::All: return line + L" all";
    case S::Last: return line + L" last";
    case S::Previous: return line + L" previous";
    case S::Window: return line + L" window " + PointText(s.first) + L" " + PointText(s.second);
    case S::Crossing: return line + L" crossing " + PointText(s.first) + L" " + PointText(s.second);
    case S::Points:
        for (const auto& p : s.points)
            line += L" " + PointText(p);
        return line;
    }
    return line;
}

} // namespace

std::wstring UserQuoted(std::wstring_view text)
{
    std::wstring s = L"\"";
    // Each inner quote is doubled, which UserSplitLine reads back as one: `a"b` is written as
    // `"a""b"`.
    for (wchar_t c : text) {
        s += c;
        if (c == L'"')
            s += L'"';
    }
    return s + L"\"";
}

std::wstring UserNumberText(double value)
{
    char buffer[64];
    // Without a format argument, to_chars gives the shortest text that parses back to the same
    // double, and it ignores the locale, so the decimal separator stays a point and cannot clash
    // with the commas of a point.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return L"0";
    return UserFromUtf8(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::wstring UserAnswerLine(const UserRequest& request, const UserAnswer& answer)
{
    using K = UserRequestKind;
    // The status is settled before the request kind, because the value fields are read only for
    // Ok. An empty result means there is no line to write.
    switch (answer.status) {
    case UserStatus::Empty: return L":enter";
    case UserStatus::Cancel: return L":esc";
    case UserStatus::End: return {};
    case UserStatus::Keyword: return Word(answer.text);
    case UserStatus::Ok: break;
    }
    switch (request.kind) {
    case K::Command:
        if (answer.command == UserCommandKind::Save)
            return L":save " + UserQuoted(answer.text);
        if (answer.command == UserCommandKind::Open)
            return L":open " + UserQuoted(answer.text);
        return answer.text;
    case K::Point:
    case K::Corner: return PointText(answer.point);
    case K::Distance:
    case K::Real: return UserNumberText(answer.real);
    // The answer holds radians but the line is in degrees: pi/2 is written as 90, give or take
    // rounding.
    case K::Angle: return UserNumberText(answer.real * 180 / std::numbers::pi);
    case K::Integer: return std::to_wstring(answer.integer);
    case K::String: return UserQuoted(answer.text);
    case K::Keyword: return Word(answer.text);
    case K::EntityPick:
        switch (answer.pick.kind) {
        case UserPickKind::Handle: return L":pick " + answer.pick.handle;
        case UserPickKind::Last: return L":pick last";
        case UserPickKind::Point: return L":pick " + PointText(answer.pick.point);
        }
        return {};
    case K::Selection: return SelectionLine(answer.selection);
    case K::Message: return std::wstring(L":answer ") + UserButtonNameOf(answer.button).name;
    case K::File:
        // The short form needs both one path and a request for a single file. A request that
        // allows several gets `:files` even when one path was chosen.
        if (answer.paths.size() == 1 && !request.multiple)
            return L":file " + UserQuoted(answer.paths.front());
        {
            std::wstring line = L":files";
            for (const auto& p : answer.paths)
                line += L" " + UserQuoted(p);
            return line;
        }
    case K::Folder: return answer.paths.empty() ? L":esc" : L":folder " + UserQuoted(answer.paths.front());
    case K::Dialog: return {};
    }
    return {};
}

std::wstring UserActLine(const UserAct& act)
{
    using A = UserActKind;
    const std::wstring id = std::to_wstring(act.id);
    // A missing index becomes 0 here. Check, uncheck and click test act.index themselves and omit
    // it, whereas dblclick, rclick and tab write the 0.
    const std::wstring index = std::to_wstring(act.index.value_or(0));
    switch (act.kind) {
    case A::Set: return L"set " + id + L" " + UserQuoted(act.text);
    case A::Check:
    case A::Uncheck:
        return (act.kind == A::Check ? L"check " : L"uncheck ") + id + (act.index ? L" " + index : std::wstring());
    case A::Choose:
        // The `#` marks a choice by position: index 3 gives `#3`, while an item whose text is 3
        // gives `"3"`.
        return L"choose " + id + L" " + (act.index ? L"#" + index : UserQuoted(act.text));
    case A::Rows: {
        std::wstring line = L"rows " + id;
        for (int r : act.rows)
            line += L" " + std::to_wstring(r);
        return line;
    }
    case A::Cell:
        // A cancelled edit is the bare word `:esc`; typed text is always quoted, so a cell
        // containing those same characters stays distinct.
        return L"cell " + id + L" " + std::to_wstring(act.row) + L" " + std::to_wstring(act.column) + L" "
               + (act.cancelEdit ? std::wstring(L":esc") : UserQuoted(act.text));
    case A::Key: return L"key " + id + L" " + UserKeyName(act.key);
    case A::DblClick:
    case A::RClick:
        return (act.kind == A::DblClick ? L"dblclick " : L"rclick ") + id + L" " + index
               + (act.column ? L" " + std::to_wstring(act.column) : std::wstring());
    case A::Tab: return L"tab " + id + L" " + index;
    case A::Click: return L"click " + id + (act.index ? L" " + index : std::wstring());
    case A::Close: return L"close";
    case A::Expect: return L"expect " + id + L" " + UserQuoted(act.text);
    }
    return {};
}

void UserScriptWriter::Add(std::wstring line)
{
    // Two spaces per open dialog, so a line at depth 2 starts with four.
    lines_.push_back(std::wstring(static_cast<std::size_t>(depth_) * 2, L' ') + std::move(line));
}

void UserScriptWriter::Answer(const UserRequest& request, const UserAnswer& answer)
{
    std::wstring line = UserAnswerLine(request, answer);
    if (!line.empty())
        Add(std::move(line));
}

void UserScriptWriter::OpenDialog(const UserForm& form)
{
    // Prefers a positive numeric id, then the symbolic name, and falls back on the quoted caption.
    // UserNamesForm accepts all three.
    std::wstring name;
    if (form.DialogId() > 0)
        name = std::to_wstring(form.DialogId());
    else if (!form.DialogName().empty())
        name = form.DialogName();
    else
        name = UserQuoted(form.Caption());
    Add(L":dialog " + name);
    ++depth_;
}

void UserScriptWriter::CloseDialog()
{
    // Depth drops before the line is added, so `:end` aligns with its `:dialog`.
    if (depth_ > 0)
        --depth_;
    Add(L":end");
}

// Returns the position of the new line, which TakeBack accepts as its mark.
std::size_t UserScriptWriter::Act(const UserAct& act)
{
    Add(UserActLine(act));
    return lines_.size() - 1;
}

void UserScriptWriter::TakeBack(std::size_t mark)
{
    // Removes that one line only. Lines after it move down by one, so marks taken later than this
    // one no longer match; a mark past the end is ignored.
    if (mark < lines_.size())
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(mark));
}

std::wstring UserScriptWriter::Text() const
{
    std::wstring text;
    for (const auto& line : lines_)
        text += line + L"\n";
    return text;
}

bool UserScriptWriter::Save(const std::string& path) const
{
    // The text goes to a neighbouring file first, so a failed write leaves the existing script
    // untouched.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << UserToUtf8(Text());
        if (!out.flush())
            return false;
    }
    // The stream's scope has ended by now, so the file is closed before it is renamed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
