#pragma once
// The host offers here: a person answering prompts and dialogs.
// Our stand-in for tests: script lines (ScriptUser.h) queued by the test; a request it did not expect,
// or expectations left over, fail the test through a pluggable handler (no test framework linked).

#include "platform/user/UserLine.h"

#include <deque>
#include <functional>
#include <string>

// Reports a failure to the test framework (a test registers one that calls ADD_FAILURE). After it
// returns the user throws UserScriptError, so the code under test unwinds.
using UserFailureHandler = std::function<void(const std::wstring& message)>;

class TestUser : public LineUser
{
public:
    TestUser() = default;
    ~TestUser() override;   // reports expectations left over
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    // Queues one line or a block of lines (separated by newlines), answered in order.
    TestUser& Expect(std::wstring_view lines);

    // Makes the :expect-print checks still queued, reports every other line left over as a failure
    // and drops them all; true when nothing failed.
    bool Verify();
    std::size_t Pending() const { return lines_.size(); }

    // The handler for this user; without one the process-wide handler is used.
    void OnFailure(UserFailureHandler handler) { handler_ = std::move(handler); }
    static UserFailureHandler SetDefaultFailureHandler(UserFailureHandler handler);   // returns the old one

protected:
    std::optional<UserLine> NextLine(const UserRequest& request) override;
    void OnStop(const UserScriptError& error) override;
    std::wstring SourceName() const override { return L"test"; }

private:
    void Fail(const std::wstring& message);

    std::deque<UserLine> lines_;
    int queued_ = 0;
    UserFailureHandler handler_;
};
