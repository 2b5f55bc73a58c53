#pragma once
// A small scheme for the calculated-value texts: elements with their class (KVE_WHAT 2), role (3), group (4)
// and kind (6), current input and output 1, node links between them, and the calculated records the test
// writes directly.

#include "calculations/loads/tests/LoadsFixture.h"
#include "platform/mfc/String.h"

struct SchemeElem {
  const wchar_t* cls = L"Схемный элемент";
  const wchar_t* role = L"Промежуточный элемент";
  const wchar_t* group = L"";
  const wchar_t* kind = L"";
};

class CalcTextsFixture : public LoadsFixture {
 protected:
  // A connection's loss text follows the currents of the element it names (KVE_CONDITION 333).
  Elem add(const wchar_t* name, SchemeElem what, const Elem* loaded = nullptr) {
    Elem e;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(ms->appendNcDbEntity(e.id, line), Nc::eOk);
    line->close();
    ncdbGetAdsName(e.name, e.id);
    rec(e, L"KVE_DRAW", {{2, name}});
    rec(e, L"KVE_WHAT", {{2, what.cls}, {3, what.role}, {4, what.group}, {6, what.kind}, {61, 0}});
    if (!loaded) {
      rec(e, L"KVE_CONDITION", {{65, 1}, {66, 1}});
      return e;
    }
    resbuf* condition = ncutBuildList(65, 1, 66, 1, 333, loaded->name, 0);
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_CONDITION", condition));
    ncutRelRb(condition);
    return e;
  }
  // The output of from feeds the input of to on each pole, tagged upstream on to.
  static void link(const Elem& from, const Elem& to, const wchar_t* poles) {
    for (const wchar_t* p = poles; *p; ++p) {
      WritePolusBind(from.name, 2, 1, to.name, 1, 1, L"KVE_NDER", *p);
      ModStringInExtDic(to.id, GetBindRecName(L"KVE_NDER", *p, 1, 1, 2, 1, from.name).GetString(), 1, L"KVE_PREV");
    }
  }
  // A flag string of the length with '1' at the positions and the character at the end.
  static CString Flags(int length, std::initializer_list<int> on, wchar_t last = L'3') {
    CString flags(L'0', length);
    for (int p : on) flags.SetAt(p, L'1');
    flags.SetAt(length - 1, last);
    return flags;
  }
  static CString WithAt(CString flags, int position, wchar_t c) {
    flags.SetAt(position, c);
    return flags;
  }
};
