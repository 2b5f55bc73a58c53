#pragma once
// A working drawing (connection class registered, user answering from the test) with scheme elements whose
// records the test writes directly, group code by group code.

#include <initializer_list>
#include <string>
#include <variant>

#include "calculations/loads/ElemZWarnings.h"
#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/user/GTestUser.h"
#include "platform/user/User.h"
#include "scheme/PolusBind.h"

// One group code with its value: a text, a real or a 16-bit integer.
struct Code {
  int code;
  std::variant<const wchar_t*, double, int> value;
};

struct Elem {
  NcDbObjectId id;
  ads_name name = {0, 0};
};

class LoadsFixture : public ConnectFixture {
 protected:
  // The warning switches are module-wide: each test starts with them on.
  void SetUp() override {
    ConnectFixture::SetUp();
    SetElemZWarningsOn();
  }
  // An entity (a short line unless given) named by KVE_DRAW 2, with its role (KVE_WHAT 3) and catalogue class
  // (KVE_WHAT 6), current input and output 1.
  Elem addElem(const wchar_t* name, const wchar_t* role = L"Промежуточный элемент", NcDbEntity* ent = nullptr,
               const wchar_t* cls = L"") {
    if (!ent) ent = new NcDbLine({0, 0, 0}, {1, 0, 0});
    Elem e;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    EXPECT_EQ(ms->appendNcDbEntity(e.id, ent), Nc::eOk);
    ent->close();
    ncdbGetAdsName(e.name, e.id);
    rec(e, L"KVE_DRAW", {{2, name}});
    rec(e, L"KVE_WHAT", {{3, role}, {6, cls}, {61, 0}});
    return e;
  }
  // Adds the record (replacing none: each record is written once per element).
  static void rec(const Elem& e, const std::wstring& name, std::initializer_list<Code> codes) {
    resbuf head{};
    resbuf* tail = &head;
    for (const Code& c : codes) {
      if (auto* t = std::get_if<const wchar_t*>(&c.value)) {
        tail->rbnext = ncutBuildList(c.code, *t, 0);
      } else if (auto* r = std::get_if<double>(&c.value)) {
        tail->rbnext = ncutBuildList(c.code, *r, 0);
      } else {
        tail->rbnext = ncutBuildList(c.code, std::get<int>(c.value), 0);
      }
      tail = tail->rbnext;
    }
    EXPECT_TRUE(AddExtDicRec(e.id, name.c_str(), head.rbnext)) << UserToUtf8(name);
    ncutRelRb(head.rbnext);
  }
  // The pole record of the first input.
  static void pole(const Elem& e, wchar_t letter, std::initializer_list<Code> codes) {
    rec(e, PolusRecName(letter, 0, 1).GetString(), codes);
  }
  // Links a new source to the element's first input on each pole, tagged upstream on the element.
  void feed(const Elem& e, const wchar_t* poles) {
    Elem source = addElem(L"ИП", L"Источник питания");
    for (const wchar_t* p = poles; *p; ++p) {
      WritePolusBind(source.name, 2, 1, e.name, 1, 1, L"KVE_NDER", *p);
      ModStringInExtDic(e.id, GetBindRecName(L"KVE_NDER", *p, 1, 1, 2, 1, source.name).GetString(), 1, L"KVE_PREV");
    }
  }

  GTestUser user;
  KvScopedUser scope{user};
};
