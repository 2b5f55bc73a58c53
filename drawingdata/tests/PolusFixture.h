#pragma once
// A drawing with scheme elements: numbered inputs and outputs, each with its pole records and net record.

#include <string>
#include <vector>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"

class PolusFixture : public RecordFixture {
 protected:
  // An element with KVE_CONDITION and, on each side, `count` numbered ports holding the given poles.
  NcDbObjectId addSchemeElement(int inputs, int outputs, const std::wstring& poles = L"ABCPNG") {
    NcDbObjectId id = addEntity();
    ads_name elem;
    nameOf(id, elem);
    EXPECT_TRUE(CreateDefaultElemRec(elem, L"KVE_CONDITION"));
    const int counts[2] = {inputs, outputs};
    for (int side = 0; side < 2; ++side)
      for (int number = 1; number <= counts[side]; ++number) {
        for (wchar_t letter : poles) EXPECT_TRUE(CreatePolusRec(elem, side, number, letter));
        CString net;
        GetNetRecName(net, side, number);
        EXPECT_TRUE(CreateNetRecs(elem, net.GetString()));
      }
    return id;
  }
  // The names of the element's records that contain the text, in dictionary order.
  static std::vector<std::wstring> recNames(NcDbObjectId elem, const wchar_t* text) {
    std::vector<std::wstring> names;
    resbuf* list = GetExtDicRecNames(elem, text);
    for (const resbuf* rb = list; rb; rb = rb->rbnext) names.emplace_back(rb->resval.rstring);
    FreeRb(list);
    return names;
  }
  static std::wstring polusName(wchar_t letter, int side, int number) {
    CString name;
    GetPolusRecName(name, letter, side, number);
    return name.GetString();
  }
};
