#include "platform/nrx/NcGiTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/nrx/NcGi.h"

namespace {

constexpr wchar_t kHardSpace = L'\u00a0';

// How the characters after a code are drawn.
struct Look {
  double height = 0, widthFactor = 1, oblique = 0;
  short color = -1;
  long rgb = -1;
  bool operator==(const Look&) const = default;
};

struct Glyph {
  wchar_t c;
  double width;
  std::size_t look;
};

using Paragraph = std::vector<Glyph>;

// Where the lines of a paragraph end: each break is the index of the first glyph of the next line. A line
// breaks after its last space that keeps it within the width; the spaces at a break are dropped.
std::vector<std::pair<std::size_t, std::size_t>> WrapGlyphs(const Paragraph& p, double width) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // [from, to)
  std::size_t from = 0;
  while (from < p.size()) {
    double run = 0;
    std::size_t end = from, lastSpace = std::wstring::npos;
    while (end < p.size()) {
      if (p[end].c == L' ') lastSpace = end;
      if (width > 0 && end > from && run + p[end].width > width * (1 + 1e-9) && p[end].c != L' ') break;
      run += p[end].width;
      ++end;
    }
    if (end < p.size() && lastSpace != std::wstring::npos && lastSpace > from) end = lastSpace;
    std::size_t to = end;
    while (to > from && p[to - 1].c == L' ') --to;
    lines.emplace_back(from, to);
    from = end;
    while (from < p.size() && p[from].c == L' ') ++from;
  }
  if (lines.empty()) lines.emplace_back(0, 0);
  return lines;
}

double Number(const std::wstring& s, std::size_t from, std::size_t to) {
  std::wstring part = s.substr(from, to - from);
  return std::wcstod(part.c_str(), nullptr);
}

class MTextParser {
 public:
  MTextParser(const std::wstring& s, double height) : m_s(s) {
    Look base;
    base.height = height;
    m_looks.push_back(base);
    m_stack.push_back(0);
  }

  std::vector<Paragraph> parse() {
    m_paragraphs.emplace_back();
    for (m_i = 0; m_i < m_s.size(); ++m_i) {
      const wchar_t c = m_s[m_i];
      if (c == L'{') {
        m_stack.push_back(m_stack.back());
      } else if (c == L'}') {
        if (m_stack.size() > 1) m_stack.pop_back();
      } else if (c == L'\\' && m_i + 1 < m_s.size()) {
        code(m_s[++m_i]);
      } else if (c == L'\n') {
        m_paragraphs.emplace_back();
      } else {
        put(c);
      }
    }
    return m_paragraphs;
  }

  const std::vector<Look>& looks() const { return m_looks; }

 private:
  void put(wchar_t c) {
    const Look& look = m_looks[m_stack.back()];
    m_paragraphs.back().push_back({c, kNcGiCharWidth * look.height * look.widthFactor, m_stack.back()});
  }

  // The value of a code up to its ";" (the index left on it).
  std::wstring value() {
    const std::size_t from = m_i + 1, end = m_s.find(L';', from);
    m_i = end == std::wstring::npos ? m_s.size() : end;
    return m_s.substr(from, (end == std::wstring::npos ? m_s.size() : end) - from);
  }

  void change(const auto& edit) {
    Look look = m_looks[m_stack.back()];
    edit(look);
    auto it = std::find(m_looks.begin(), m_looks.end(), look);
    if (it == m_looks.end()) it = m_looks.insert(m_looks.end(), look);
    m_stack.back() = static_cast<std::size_t>(it - m_looks.begin());
  }

  void code(wchar_t n) {
    switch (n) {
      case L'P': case L'X': m_paragraphs.emplace_back(); return;
      case L'~': put(kHardSpace); return;
      case L'\\': case L'{': case L'}': put(n); return;
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': return;
      case L'H': {
        const std::wstring v = value();
        const double h = Number(v, 0, v.size());
        if (h > 0) change([&](Look& l) { l.height = !v.empty() && (v.back() == L'x' || v.back() == L'X') ? l.height * h : h; });
        return;
      }
      case L'W': {
        const double w = Number(value(), 0, std::wstring::npos);
        if (w > 0) change([&](Look& l) { l.widthFactor = w; });
        return;
      }
      case L'Q': {
        const double a = Number(value(), 0, std::wstring::npos);
        change([&](Look& l) { l.oblique = a * M_PI / 180; });
        return;
      }
      case L'C': {
        const double c = Number(value(), 0, std::wstring::npos);
        change([&](Look& l) { l.color = static_cast<short>(c), l.rgb = -1; });
        return;
      }
      case L'c': {
        const double c = Number(value(), 0, std::wstring::npos);
        change([&](Look& l) { l.rgb = static_cast<long>(c) & 0xFFFFFF; });
        return;
      }
      case L'S': {
        // A stacked fraction reads across: numerator, a slash, denominator.
        for (wchar_t c : value()) put(c == L'^' || c == L'#' ? L'/' : c);
        return;
      }
      default:
        value();
        return;
    }
  }

  const std::wstring& m_s;
  std::size_t m_i = 0;
  std::vector<Look> m_looks;
  std::vector<std::size_t> m_stack;
  std::vector<Paragraph> m_paragraphs;
};

}  // namespace

std::vector<NcGiTextLine> ncgiLayoutMText(const std::wstring& contents, double height, double width) {
  MTextParser parser(contents, height);
  const std::vector<Paragraph> paragraphs = parser.parse();
  const std::vector<Look>& looks = parser.looks();
  std::vector<NcGiTextLine> lines;
  for (const Paragraph& p : paragraphs)
    for (const auto& [from, to] : WrapGlyphs(p, width)) {
      NcGiTextLine line;
      line.height = from < p.size() ? 0 : height;
      for (std::size_t i = from; i < to; ++i) {
        const Look& look = looks[p[i].look];
        if (line.runs.empty() || p[i - 1].look != p[i].look || i == from) {
          NcGiTextRun run;
          run.height = look.height, run.widthFactor = look.widthFactor, run.oblique = look.oblique;
          run.color = look.color, run.rgb = look.rgb;
          run.x = line.width;
          line.runs.push_back(run);
        }
        NcGiTextRun& run = line.runs.back();
        run.text += p[i].c == kHardSpace ? L' ' : p[i].c;
        run.width += p[i].width;
        line.width += p[i].width;
        line.height = std::max(line.height, look.height);
      }
      if (line.height <= 0) line.height = height;
      lines.push_back(std::move(line));
    }
  return lines;
}

std::vector<std::wstring> ncgiWrapText(const std::wstring& text, double width, double charWidth) {
  std::vector<std::wstring> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t nl = text.find(L'\n', from);
    const std::wstring para = text.substr(from, nl == std::wstring::npos ? std::wstring::npos : nl - from);
    Paragraph p;
    for (wchar_t c : para) p.push_back({c, charWidth, 0});
    for (const auto& [a, b] : WrapGlyphs(p, width)) out.push_back(para.substr(a, b - a));
    if (nl == std::wstring::npos) break;
    from = nl + 1;
  }
  return out;
}
