#pragma once
// A drawing with small schemes: elements with a designation (KVE_DRAW 2), a role (KVE_WHAT 3) and an
// activity flag (KVE_CONDITION 67), linked pole by pole.

#include <set>
#include <string>
#include <vector>

#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "scheme/ConnectList.h"
#include "scheme/PolusBind.h"

inline const wchar_t* const kSource = L"Источник питания";
inline const wchar_t* const kMiddle = L"Промежуточный элемент";
inline const wchar_t* const kReceiver = L"Электроприемник";

struct Elem {
  NcDbObjectId id;
  ads_name name;
};

class SchemeFixture : public RecordFixture {
 protected:
  Elem addElem(const wchar_t* designation, const wchar_t* role = kMiddle) {
    Elem e;
    e.id = addEntity();
    nameOf(e.id, e.name);
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_DRAW", Chain{ncutBuildList(2, designation, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_WHAT", Chain{ncutBuildList(3, role, 60, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_CONDITION", Chain{ncutBuildList(67, 0, 0)}));
    return e;
  }
  // Output `out` of a to input `in` of b on each of the poles.
  static void link(const Elem& a, int out, const Elem& b, int in, const wchar_t* poles = L"A",
                   const wchar_t* type = L"KVE_NDER") {
    for (const wchar_t* p = poles; *p; ++p) WritePolusBind(a.name, 2, out, b.name, 1, in, type, *p);
  }
  static std::vector<std::wstring> recNames(const Elem& e, const wchar_t* text) {
    std::vector<std::wstring> names;
    resbuf* list = GetExtDicRecNames(e.id, text);
    for (const resbuf* rb = list; rb; rb = rb->rbnext) names.emplace_back(rb->resval.rstring);
    FreeRb(list);
    return names;
  }
  // The designations of a list's partners, in list order; the list is released.
  static std::vector<std::wstring> partners(ConnectRec* list) {
    std::vector<std::wstring> out;
    for (const ConnectRec* rec = list; rec; rec = rec->next) {
      CString d;
      GetElemString(rec->Partner, L"KVE_DRAW", 2, d);
      out.emplace_back(d.GetString());
    }
    FreeConnectList(list);
    return out;
  }
  static std::wstring key(const wchar_t* head, const Elem& partner) {
    return head + std::wstring(GetPartnerIdText(partner.name).GetString());
  }
  static CString tagOf(const Elem& e, const std::wstring& rec) {
    CString tag;
    GetStringFromExtDic(e.id, rec.c_str(), 1, tag);
    return tag;
  }
};
