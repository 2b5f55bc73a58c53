#include "platform/nrx/DxfKept.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace nrx {
namespace {

// The groups of a file being read and the groups an object writes, alike.
int codeAt(const std::vector<NcDxfGroup>& gs, std::size_t k) { return gs[k].code; }
int codeAt(const NcDxfGroupList& gs, std::size_t k) { return gs.code(k); }
std::string_view valueAt(const std::vector<NcDxfGroup>& gs, std::size_t k) { return gs[k].value; }
std::string_view valueAt(const NcDxfGroupList& gs, std::size_t k) { return gs.value(k); }

struct SegmentView {
  std::string_view marker;
  int occurrence = 0;
  std::size_t begin = 0, end = 0;  // the groups after the marker
};

template <class Groups>
std::vector<SegmentView> segments(const Groups& gs, std::size_t begin, std::size_t end) {
  std::vector<SegmentView> out;
  out.push_back({"", 0, begin, end});
  for (std::size_t k = begin; k < end; ++k) {
    if (codeAt(gs, k) != 100) continue;
    out.back().end = k;
    int occurrence = 0;
    for (const SegmentView& s : out)
      if (s.marker == valueAt(gs, k)) ++occurrence;
    out.push_back({valueAt(gs, k), occurrence, k + 1, end});
  }
  return out;
}

const SegmentView* find(const std::vector<SegmentView>& ss, std::string_view marker, int occurrence) {
  for (const SegmentView& s : ss)
    if (s.marker == marker && s.occurrence == occurrence) return &s;
  return nullptr;
}

bool hasCode(const std::vector<NcDxfGroup>& gs, const SegmentView& s, int code) {
  for (std::size_t k = s.begin; k < s.end; ++k)
    if (gs[k].code == code) return true;
  return false;
}

std::uint64_t hashGroups(const std::vector<NcDxfGroup>& gs) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
  for (const NcDxfGroup& g : gs) {
    for (int b = 0; b < 4; ++b) mix(static_cast<unsigned char>(g.code >> (8 * b)));
    for (char c : g.value) mix(static_cast<unsigned char>(c));
    mix(0);
  }
  return h;
}

bool sameGroups(const NcDxfGroupList& a, std::size_t begin, std::size_t end, const std::vector<NcDxfGroup>& b) {
  if (end - begin != b.size()) return false;
  for (std::size_t k = 0; k < b.size(); ++k)
    if (a.code(begin + k) != b[k].code || a.value(begin + k) != b[k].value) return false;
  return true;
}

// The groups of other applications (102 {NAME ... }) among the groups before the first marker.
void appData(const NcDxfGroupList& gs, const SegmentView& s, std::vector<NcDxfGroup>& out) {
  for (std::size_t k = s.begin; k < s.end; ++k) {
    if (gs.code(k) != 102 || gs.value(k).empty() || gs.value(k)[0] != '{') continue;
    bool own = gs.value(k) == "{ACAD_REACTORS" || gs.value(k) == "{ACAD_XDICTIONARY";
    std::size_t e = k + 1;
    while (e < s.end && !(gs.code(e) == 102 && gs.value(e) == "}")) ++e;
    if (!own)
      for (std::size_t g = k; g < std::min(e + 1, s.end); ++g) out.push_back(gs.copy(g));
    k = e;
  }
}

template <class Groups>
std::int16_t colorOf(const Groups& gs, const SegmentView* s) {
  if (!s) return 256;
  for (std::size_t k = s->begin; k < s->end; ++k)
    if (codeAt(gs, k) == 62) return static_cast<std::int16_t>(std::abs(std::atoi(std::string(valueAt(gs, k)).c_str())));
  return 256;
}

// The axis a group's code gives a coordinate: 0 for an X (10-18, 110-112, 210), 1 for its Y (code + 10),
// 2 for its Z (code + 20); -1 for a group that is no coordinate.
int axisOf(int code) {
  if (code >= 10 && code <= 18) return 0;
  if (code >= 20 && code <= 28) return 1;
  if (code >= 30 && code <= 37) return 2;
  if (code >= 110 && code <= 112) return 0;
  if (code >= 120 && code <= 122) return 1;
  if (code >= 130 && code <= 132) return 2;
  return code == 210 ? 0 : code == 220 ? 1 : code == 230 ? 2 : -1;
}

// Kept groups with a coordinate whose X or Y is missing get the missing ones at 0: other readers refuse a
// point without its Y.
void completePoints(std::vector<NcDxfGroup>& gs) {
  std::vector<NcDxfGroup> out;
  out.reserve(gs.size());
  for (std::size_t k = 0; k < gs.size(); ++k) {
    const int code = gs[k].code, a = axisOf(code);
    const int x = a < 0 ? 0 : code - 10 * a;
    if (a > 0 && !(k > 0 && gs[k - 1].code == code - 10)) {
      // A Y or a Z without what comes before it.
      for (int b = 0; b < a; ++b)
        if (b > 0 || out.empty() || out.back().code != x) out.push_back({x + 10 * b, "0.0"});
    }
    out.push_back(std::move(gs[k]));
    if (a == 0 && !(k + 1 < gs.size() && gs[k + 1].code == code + 10)) out.push_back({code + 10, "0.0"});
  }
  gs = std::move(out);
}

}  // namespace

void keepFileGroups(NcDbFileGroups& kept, const NcDxfGroupList& source, std::size_t begin, std::size_t end,
                    const std::vector<NcDxfGroup>& written, bool keepSource) {
  kept.source.clear();
  kept.leftovers.clear();
  if (sameGroups(source, begin, end, written)) return;
  std::vector<SegmentView> in = segments(source, begin, end), out = segments(written, 0, written.size());
  kept.readColor = colorOf(source, find(in, "AcDbEntity", 0));
  for (std::size_t s = 0; s < in.size(); ++s) {
    NcDbFileGroups::Segment seg;
    seg.marker = std::string(in[s].marker);
    seg.occurrence = in[s].occurrence;
    if (s > 0) {
      seg.afterMarker = std::string(in[s - 1].marker);
      seg.afterOccurrence = in[s - 1].occurrence;
    }
    const SegmentView* w = find(out, in[s].marker, in[s].occurrence);
    if (s == 0) {
      appData(source, in[s], seg.groups);
    } else if (!w) {
      seg.absent = true;
      for (std::size_t k = in[s].begin; k < in[s].end; ++k) seg.groups.push_back(source.copy(k));
    } else {
      // References to owned and pointed-to objects are the class's to write: a kept one could name an
      // object the class has let go.
      for (std::size_t k = in[s].begin; k < in[s].end; ++k)
        if (!hasCode(written, *w, source.code(k)) && !(source.code(k) >= 330 && source.code(k) <= 369))
          seg.groups.push_back(source.copy(k));
    }
    completePoints(seg.groups);
    if (!seg.groups.empty() || seg.absent) kept.leftovers.push_back(std::move(seg));
  }
  if (keepSource) {
    kept.source.clear();
    kept.source.reserve(end - begin);
    for (std::size_t k = begin; k < end; ++k) kept.source.push_back(source.copy(k));
    kept.writtenHash = hashGroups(written);
  }
}

bool lacksRequiredGroups(const NcDxfGroupList& source, std::size_t begin, std::size_t end,
                         const std::vector<NcDxfGroup>& written) {
  auto marked = [&](std::string_view marker) {
    for (std::size_t k = begin; k < end; ++k)
      if (source.code(k) == 100 && source.value(k) == marker) return true;
    return false;
  };
  // Subclass markers are names; a 100 of other text is a value of the object (an xrecord's), which need
  // not come back as the text it was read from.
  auto isName = [](std::string_view v) {
    return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
  };
  for (const NcDxfGroup& g : written)
    if (g.code == 100 && isName(g.value) && !marked(g.value)) return true;
  // A point's coordinates come together: an X is followed by its Y, a Y follows its X and a Z its Y.
  for (std::size_t k = begin; k < end; ++k) {
    const int code = source.code(k), a = axisOf(code);
    if (a < 0) continue;
    if (a > 0 && (k == begin || source.code(k - 1) != code - 10)) return true;
    if (a == 0 && (k + 1 >= end || source.code(k + 1) != code + 10)) return true;
  }
  return false;
}

void dropXdataApps(std::vector<NcDxfGroup>& xdata, const std::vector<NcDxfGroup>& own) {
  std::vector<NcDxfGroup> out;
  bool dropping = false;
  for (NcDxfGroup& g : xdata) {
    if (g.code == 1001)
      dropping = std::any_of(own.begin(), own.end(), [&](const NcDxfGroup& o) { return o.code == 1001 && o.value == g.value; });
    if (!dropping) out.push_back(std::move(g));
  }
  xdata = std::move(out);
}

std::vector<NcDxfGroup> savedGroups(const NcDbFileGroups* kept, std::vector<NcDxfGroup>&& all) {
  if (!kept || kept->empty()) return std::move(all);
  // The class's own extended data follow its fields; the file's other applications follow them.
  auto own = std::find_if(all.begin(), all.end(), [](const NcDxfGroup& g) { return g.code == 1001; });
  std::vector<NcDxfGroup> ownXdata(std::make_move_iterator(own), std::make_move_iterator(all.end()));
  all.erase(own, all.end());
  std::vector<NcDxfGroup>& written = all;
  std::vector<NcDxfGroup> out;
  if (!kept->source.empty() && hashGroups(written) == kept->writtenHash) {
    out = kept->source;
  } else if (kept->leftovers.empty()) {
    out = std::move(written);
  } else {
    std::vector<SegmentView> ws = segments(written, 0, written.size());
    // A colour set since the read replaces the true colour and colour name the file gave.
    bool recoloured = colorOf(written, find(ws, "AcDbEntity", 0)) != kept->readColor;
    out.reserve(written.size() + 16);
    auto appendKept = [&](const NcDbFileGroups::Segment& seg, const SegmentView* w) {
      if (seg.absent) out.push_back({100, seg.marker});
      for (const NcDxfGroup& g : seg.groups) {
        if (w && w->marker.size() && hasCode(written, *w, g.code)) continue;
        if (recoloured && seg.marker == "AcDbEntity" && (g.code == 420 || g.code == 430)) continue;
        out.push_back(g);
      }
    };
    std::vector<bool> done(kept->leftovers.size(), false);
    // Whole subclasses the class does not write follow the one they followed in the file.
    auto followers = [&](auto&& self, std::string_view marker, int occurrence) -> void {
      for (std::size_t s = 0; s < kept->leftovers.size(); ++s) {
        const NcDbFileGroups::Segment& seg = kept->leftovers[s];
        if (done[s] || !seg.absent || seg.afterMarker != marker || seg.afterOccurrence != occurrence) continue;
        done[s] = true;
        appendKept(seg, nullptr);
        self(self, seg.marker, seg.occurrence);
      }
    };
    // Only after the last of them, though: a subclass between two the class writes would stop its next read at
    // the second (a damaged marker stands so in the file); one that followed an earlier subclass goes at the end.
    for (const SegmentView& w : ws) {
      if (!w.marker.empty()) out.push_back({100, std::string(w.marker)});
      out.insert(out.end(), written.begin() + static_cast<std::ptrdiff_t>(w.begin),
                 written.begin() + static_cast<std::ptrdiff_t>(w.end));
      for (std::size_t s = 0; s < kept->leftovers.size(); ++s) {
        const NcDbFileGroups::Segment& seg = kept->leftovers[s];
        if (done[s] || seg.absent || seg.marker != w.marker || seg.occurrence != w.occurrence) continue;
        appendKept(seg, &w);
        done[s] = true;
      }
      if (!w.marker.empty() && &w == &ws.back()) followers(followers, w.marker, w.occurrence);
    }
    for (std::size_t s = 0; s < kept->leftovers.size(); ++s)
      if (!done[s]) appendKept(kept->leftovers[s], nullptr);
  }
  out.insert(out.end(), std::make_move_iterator(ownXdata.begin()), std::make_move_iterator(ownXdata.end()));
  out.insert(out.end(), kept->xdata.begin(), kept->xdata.end());
  return out;
}

}  // namespace nrx
