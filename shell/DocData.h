#pragma once
// The module's working state of one open drawing (CDocData) kept by the document data manager, and the
// list of drawing databases that belong to the document's work.

#include <memory>

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcApDocManager.h"

// One database opened for a document's work.
struct OpenedDrawBaseStruct {
  NcDbDatabase* m_pOwnerDb = nullptr;  // the working database when the entry was added
  NcDbDatabase* m_pDb = nullptr;       // the owner itself, or a side drawing read from its file
  CString m_strOpenMode;               // L"открыт для записи" or L"открыт для чтения"
};

extern const wchar_t* const g_szOpenedForWrite;
extern const wchar_t* const g_szOpenedForRead;

// What a later subsystem keeps with each document's data; the factory is installed by the module.
class CDocDataPart {
 public:
  virtual ~CDocDataPart() = default;
};
extern std::unique_ptr<CDocDataPart> (*g_pfnMakeElementsInfoPart)();

class CDocData {
 public:
  CDocData() : m_pElementsInfo(g_pfnMakeElementsInfoPart ? g_pfnMakeElementsInfoPart() : nullptr) {}
  CDocData(const CDocData&) = delete;
  CDocData& operator=(const CDocData&) = delete;
  // Side drawings still open for the document's work close with it, unsaved.
  ~CDocData() { CloseSideDrawBases(); }
  // Closes (unsaved) every side drawing of the list; the documents' own entries stay.
  void CloseSideDrawBases();

  CArray<OpenedDrawBaseStruct, const OpenedDrawBaseStruct&> m_OpenedDrawBases;
  // The two element-list dialogs of the document (the element lists' own part).
  std::unique_ptr<CDocDataPart> m_pElementsInfo;
  int m_nReportBaseErrors = 0;    // KV_SCHEME_PREF code 273
  int m_nReportRecordErrors = 0;  // KV_SCHEME_PREF code 274
};

using OpenedDrawBaseList = CArray<OpenedDrawBaseStruct, const OpenedDrawBaseStruct&>;
using DrawBaseArray = CArray<NcDbDatabase*, NcDbDatabase*>;

extern NcApDataManager<CDocData> g_DocDataManager;

// Closes the side drawings of every document, before the module's object classes go at unload.
void CloseAllSideDrawBases();
// The record of the current document (made when missing).
CDocData& GetCurDocData();
// The current document's entries owned by the working database: its own entry first, then the side ones.
void GetOpenedDrawBaseList(OpenedDrawBaseList& list);
void GetOpenedDrawBases(DrawBaseArray& bases);
// Appends the entries, each owned by the working database, after those already there.
void SetOpenedDrawBases(const OpenedDrawBaseList& list);
