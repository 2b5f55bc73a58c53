#include "drawingdata/RecordLayout.h"

#include <new>
#include <vector>

namespace {

// One value of the list before it becomes a result buffer.
struct Slot {
  short code;
  const RecordRun* run;
  double number;
};

}  // namespace

resbuf* BuildRecordList(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self) {
  std::vector<Slot> slots;
  try {
    for (const RecordRun& run : layout) {
      double ordinal = run.value;
      for (int code = run.first; code <= run.last; ++code)
        for (int t = 0; t < run.times; ++t)
          slots.push_back({static_cast<short>(code), &run, run.kind == RunKind::Ordinal ? ordinal++ : run.value});
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Slot& s : slots) {
    resbuf* rb = ncutNewRb(s.code);
    if (!rb) {
      ncutRelRb(head);
      return nullptr;
    }
    switch (s.run->kind) {
      case RunKind::Text: nrx::setRbString(rb, s.run->text); break;
      case RunKind::Name: nrx::setRbString(rb, name); break;
      case RunKind::Point: break;
      case RunKind::Real: rb->resval.rreal = s.number; break;
      case RunKind::Int:
      case RunKind::Ordinal: rb->resval.rint = static_cast<short>(s.number); break;
      case RunKind::Self:
        rb->resval.rlname[0] = self[0];
        rb->resval.rlname[1] = self[1];
        break;
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}
