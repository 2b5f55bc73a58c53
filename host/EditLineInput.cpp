#include "host/EditLineInput.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/user/UserText.h"

namespace kvhost {

namespace {

// What the Esc key reads as once no sequence follows it; bound to cancelling the line.
constexpr wchar_t kEscapeKey = 0x1d;
// How long an Esc waits for the rest of a key sequence (an arrow key sends Esc, '[', 'A').
constexpr int kSequenceWaitMs = 40;

class EditLineInput final : public TerminalInput {
 public:
  explicit EditLineInput(const char* program) {
    // libedit reads and shows characters through the locale: make it UTF-8 when the environment did not.
    if (!std::setlocale(LC_CTYPE, "") || std::string(std::setlocale(LC_CTYPE, nullptr)).find("UTF-8") == std::string::npos)
      std::setlocale(LC_CTYPE, "C.UTF-8");
    m_el = el_init(program, stdin, stdout, stderr);
    if (!m_el) return;
    m_history = history_winit();
    HistEventW ev;
    history_w(m_history, &ev, H_SETSIZE, 500);
    history_w(m_history, &ev, H_SETUNIQUE, 1);
    el_wset(m_el, EL_CLIENTDATA, this);
    el_wset(m_el, EL_EDITOR, L"emacs");
    el_wset(m_el, EL_SIGNAL, 1);
    el_wset(m_el, EL_HIST, history_w, m_history);
    el_wset(m_el, EL_PROMPT, &EditLineInput::promptOf);
    el_wset(m_el, EL_GETCFN, &EditLineInput::readChar);
    el_wset(m_el, EL_ADDFN, L"kv-cancel", L"Cancel the prompt", &EditLineInput::cancel);
    const wchar_t key[] = {kEscapeKey, 0};
    el_wset(m_el, EL_BIND, key, L"kv-cancel", nullptr);
  }
  ~EditLineInput() override {
    if (m_history) history_wend(m_history);
    if (m_el) el_end(m_el);
  }
  bool ready() const { return m_el != nullptr; }

  std::optional<Line> Read(std::wstring_view prompt) override {
    // Lines before the prompt's last one are plain output; the editor shows the last line only.
    std::size_t cut = prompt.rfind(L'\n');
    if (cut != std::wstring_view::npos) {
      std::fputs(UserToUtf8(prompt.substr(0, cut + 1)).c_str(), stdout);
      prompt.remove_prefix(cut + 1);
    }
    std::fflush(stdout);
    m_prompt = prompt;
    m_cancelled = false;
    int count = 0;
    const wchar_t* got = el_wgets(m_el, &count);
    if (m_cancelled) {
      std::fputs("\n", stdout);
      return Line{L"", true};
    }
    if (!got) {
      std::fputs("\n", stdout);
      return std::nullopt;
    }
    std::wstring text(got, static_cast<std::size_t>(count));
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
    if (text.find_first_not_of(L" \t") != std::wstring::npos) {
      HistEventW ev;
      history_w(m_history, &ev, H_ENTER, text.c_str());
    }
    return Line{text, false};
  }

 private:
  static EditLineInput* self(EditLine* el) {
    void* data = nullptr;
    el_wget(el, EL_CLIENTDATA, &data);
    return static_cast<EditLineInput*>(data);
  }
  static wchar_t* promptOf(EditLine* el) { return self(el)->m_prompt.data(); }
  static unsigned char cancel(EditLine* el, int) {
    self(el)->m_cancelled = true;
    return CC_NEWLINE;
  }
  static bool byteWaiting(int ms) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  static bool readByte(unsigned char& b) {
    for (;;) {
      ssize_t n = ::read(STDIN_FILENO, &b, 1);
      if (n == 1) return true;
      if (n == 0 || errno != EINTR) return false;
    }
  }
  // One character from UTF-8 input; a lone Esc comes back as kEscapeKey.
  static int readChar(EditLine*, wchar_t* out) {
    unsigned char b = 0;
    if (!readByte(b)) return 0;
    if (b == 0x1b && !byteWaiting(kSequenceWaitMs)) {
      *out = kEscapeKey;
      return 1;
    }
    int more = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
    std::string bytes(1, static_cast<char>(b));
    for (int i = 0; i < more && readByte(b); ++i) bytes += static_cast<char>(b);
    std::wstring decoded = UserFromUtf8(bytes);
    *out = decoded.empty() ? L'?' : decoded[0];
    return 1;
  }

  EditLine* m_el = nullptr;
  HistoryW* m_history = nullptr;
  std::wstring m_prompt;
  bool m_cancelled = false;
};

}  // namespace

std::unique_ptr<TerminalInput> MakeEditLineInput(const char* program) {
  auto input = std::make_unique<EditLineInput>(program);
  if (!input->ready()) return nullptr;
  return input;
}

}  // namespace kvhost
