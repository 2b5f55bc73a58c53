#pragma once
// Element records written group code by group code for the journals' tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>

#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/Resbuf.h"

// One group code with its value: a text, a real or a 16-bit integer.
struct Code {
  int code;
  std::variant<const wchar_t*, double, int> value;
};

// Adds the record to the element's extension dictionary.
inline void Rec(NcDbObjectId id, const wchar_t* name, std::initializer_list<Code> codes) {
  resbuf head{};
  resbuf* tail = &head;
  for (const Code& c : codes) {
    if (auto* t = std::get_if<const wchar_t*>(&c.value)) tail->rbnext = ncutBuildList(c.code, *t, 0);
    else if (auto* r = std::get_if<double>(&c.value)) tail->rbnext = ncutBuildList(c.code, *r, 0);
    else tail->rbnext = ncutBuildList(c.code, std::get<int>(c.value), 0);
    tail = tail->rbnext;
  }
  EXPECT_TRUE(AddExtDicRec(id, name, head.rbnext));
  ncutRelRb(head.rbnext);
}
