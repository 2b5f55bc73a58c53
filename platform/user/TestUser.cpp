/*
 * Answers requests from a queue that the test fills with Expect. NextLine takes lines from the
 * front, and Verify, run by the destructor at the latest, reports those left over. Verify and
 * OnStop both empty the queue, so a failure is reported once.
 */
#include "platform/user/TestUser.h"

namespace {
UserFailureHandler& DefaultHandler()
{
    static UserFailureHandler handler;
    return handler;
}
} // namespace

// The swap leaves the old handler in the parameter, ready to return so that a caller can restore
// it.
UserFailureHandler TestUser::SetDefaultFailureHandler(UserFailureHandler handler)
{
    std::swap(DefaultHandler(), handler);
    return handler;
}

TestUser::~TestUser()
{
    try {
        Verify();
    } catch (...) {
        // A handler that throws must not end the process from a destructor.
    }
}

TestUser& TestUser::Expect(std::wstring_view text)
{
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(L'\n', start);
        // Numbers run on across calls: after a block of two lines the next call starts at 3.
        lines_.push_back(UserLine{++queued_, std::wstring(text.substr(start, end - start))});
        if (end == std::wstring_view::npos)
            break;
        start = end + 1;
    }
    return *this;
}

bool TestUser::Verify()
{
    // Checks still queued are made now; blank and comment lines expect nothing.
    std::wstring left;
    for (const auto& line : lines_) {
        auto split = UserSplitLine(line.text);
        auto* words = std::get_if<std::vector<UserWord>>(&split);
        if (words && words->empty())
            continue;
        if (words && words->size() == 2 && !(*words)[0].quoted && (*words)[0].text == L":expect-print") {
            // Copied before the check, because CheckPrinted moves the mark even when it fails and
            // the message still needs the text.
            std::wstring printed(PrintedSinceCheck());
            if (!CheckPrinted((*words)[1].text))
                left += L"\n  " + std::to_wstring(line.number) + L": " + line.text + L" (printed: \"" + printed + L"\")";
            continue;
        }
        left += L"\n  " + std::to_wstring(line.number) + L": " + line.text;
    }
    lines_.clear();
    if (left.empty())
        return true;
    Fail(L"test: expected lines were not used or checks failed:" + left);
    return false;
}

std::optional<UserLine> TestUser::NextLine(const UserRequest&)
{
    if (lines_.empty())
        return std::nullopt;
    UserLine line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

void TestUser::OnStop(const UserScriptError& error)
{
    lines_.clear();   // what follows a failure would only repeat it
    Fail(error.Message());
}

// This user's own handler takes precedence over the process-wide one; with neither set, nothing is
// reported.
void TestUser::Fail(const std::wstring& message)
{
    if (handler_)
        handler_(message);
    else if (DefaultHandler())
        DefaultHandler()(message);
}
