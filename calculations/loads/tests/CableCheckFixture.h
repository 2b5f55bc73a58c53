#pragma once
// A temporary installation with its catalogues and, as the current document, a drawing of host/tests: by
// default the four ВВГ 5х2,5 cables of cables.dxf (W1 7E, W2 B3, W3 D2, W4 F1; W3 not chosen by
// calculation), whose records a test changes before it runs a check. Message boxes and alerts are expected
// through m_user; printed tables are kept in s_printed.

#include <memory>
#include <string>
#include <vector>

#include "calculations/loads/CableCheckServices.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/shared/tests/TestPaths.h"

class CableCheckTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    auto db = std::make_unique<NcDbDatabase>(false);
    ASSERT_EQ(db->readDxfFile(KvFromUtf8(std::string(kvtest::SourceDir()) + "/host/tests/" + Drawing())), Nc::eOk);
    m_doc = ncDocManagerPtr()->addDocument(std::move(db), KvFromUtf8(Drawing()).GetString());
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
    CableCheckServices s;
    s.PrintCheckTable = [](const CString& name, const CString& doc, const std::vector<std::vector<CString>>& rows) {
      s_template = name;
      s_document = doc;
      s_printed = rows;
      return true;
    };
    SetCableCheckServices(s);
    s_printed.clear();
  }
  void TearDown() override {
    ResetCableCheckServices();
    ncedSetCommandLineSink(m_oldLine);
    ncDocManagerPtr()->closeDocument(m_doc);
    CatalogueTest::TearDown();
  }
  // The fixture drawing of host/tests.
  virtual const char* Drawing() const { return "cables.dxf"; }
  // The cable of a handle ("7E", "B3", "D2", "F1").
  static void Cable(const wchar_t* handle, ads_name name) {
    NcDbObjectId id;
    ncdbHostApplicationServices()->workingDatabase()->getNcDbObjectId(id, false, NcDbHandle(handle));
    ads_name n = {0, 0};
    ncdbGetAdsName(n, id);
    ads_name_set(n, name);
  }
  static void SetInt(const ads_name lep, const wchar_t* rec, int code, int value) {
    ModIntInExtDic(IdFromEName(lep), rec, code, value);
  }
  static void SetCurrent(const ads_name lep, double current) {
    for (wchar_t p : {L'A', L'B', L'C'}) ModRealInExtDic(lep, PoleRec(p).c_str(), 50, current);
  }
  static void EraseRec(const ads_name lep, const std::wstring& name) {
    NcDbObjectId id;
    ASSERT_TRUE(GetExtDicRecId(lep, name.c_str(), id));
    NcDbObjectPointer<NcDbObject> rec(id, NcDb::kForWrite);
    ASSERT_EQ(rec->erase(), Nc::eOk);
  }
  static std::wstring PoleRec(wchar_t p) { return std::wstring(L"KVE_POLUS") + p + L"11"; }
  static double Real(const ads_name lep, const wchar_t* rec, int code) {
    double v = 0;
    GetElemReal(lep, rec, code, v);
    return v;
  }
  static int Int(const ads_name lep, const wchar_t* rec, int code) {
    int v = 0;
    GetElemInt(lep, rec, code, v);
    return v;
  }
  static CString Text(const ads_name lep, const wchar_t* rec, int code) {
    CString v;
    GetElemString(lep, rec, code, v);
    return v;
  }

  // The chain of the elements of the handles, released by the caller.
  static resbuf* Chain(std::initializer_list<const wchar_t*> handles) {
    resbuf head{}, *tail = &head;
    for (const wchar_t* h : handles) {
      ads_name n;
      Cable(h, n);
      tail = tail->rbnext = ncutBuildList(RTENAME, n, 0);
    }
    return head.rbnext;
  }

  std::wstring printed;
  static inline CString s_template, s_document;
  static inline std::vector<std::vector<CString>> s_printed;

 private:
  NcApDocument* m_doc = nullptr;
  NcEdTextSink m_oldLine;
};
