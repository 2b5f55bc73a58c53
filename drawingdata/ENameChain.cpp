#include "drawingdata/ENameChain.h"

namespace {

resbuf* NameRb(const ads_name name) {
  resbuf* rb = ncutNewRb(RTENAME);
  ads_name_set(name, rb->resval.rlname);
  return rb;
}

}  // namespace

void AppendEName(resbuf*& head, resbuf*& tail, const ads_name name) {
  resbuf* rb = NameRb(name);
  (head ? tail->rbnext : head) = rb;
  tail = rb;
}

void AppendEName(resbuf*& chain, const ads_name name) {
  resbuf** end = &chain;
  while (*end) end = &(*end)->rbnext;
  *end = NameRb(name);
}
