/*
 * Keeps, for each document, the list of drawing databases opened for its work, and closes the side
 * ones. An entry whose database is its own owner stands for the document's drawing; the others are
 * side drawings, which this code deletes. The list readers return only entries owned by the
 * current working database, so switching that database changes their result.
 */
#include "shell/DocData.h"

#include "platform/nrx/NcDbSideDatabase.h"

const wchar_t* const g_szOpenedForWrite = L"открыт для записи";
const wchar_t* const g_szOpenedForRead = L"открыт для чтения";

std::unique_ptr<CDocDataPart> (*g_pfnMakeElementsInfoPart)() = nullptr;

NcApDataManager<CDocData> g_DocDataManager;

CDocData& GetCurDocData() { return g_DocDataManager.docData(); }

void CDocData::CloseSideDrawBases() {
  // The documents' own entries are set aside and put back after RemoveAll, which also drops the
  // pointers to the side databases just deleted.
  OpenedDrawBaseList own;
  for (INT_PTR i = 0; i < m_OpenedDrawBases.GetSize(); ++i) {
    const OpenedDrawBaseStruct& e = m_OpenedDrawBases[i];
    if (e.m_pDb == e.m_pOwnerDb)
      own.Add(e);
    else
      ncdbDeleteSideDatabase(e.m_pDb);
  }
  m_OpenedDrawBases.RemoveAll();
  for (INT_PTR i = 0; i < own.GetSize(); ++i) m_OpenedDrawBases.Add(own[i]);
}

void CloseAllSideDrawBases() {
  for (NcApDocument* doc : ncDocManagerPtr()->documents())
    if (g_DocDataManager.hasData(doc)) g_DocDataManager.docData(doc).CloseSideDrawBases();
}

void GetOpenedDrawBaseList(OpenedDrawBaseList& list) {
  list.RemoveAll();
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  const auto& all = GetCurDocData().m_OpenedDrawBases;
  // Two passes put the own entry first even when a side drawing was added before it.
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i].m_pOwnerDb == working && all[i].m_pDb == working) list.Add(all[i]);
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i].m_pOwnerDb == working && all[i].m_pDb != working) list.Add(all[i]);
}

void GetOpenedDrawBases(DrawBaseArray& bases) {
  bases.RemoveAll();
  OpenedDrawBaseList list;
  GetOpenedDrawBaseList(list);
  for (INT_PTR i = 0; i < list.GetSize(); ++i) bases.Add(list[i].m_pDb);
}

void SetOpenedDrawBases(const OpenedDrawBaseList& list) {
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  auto& mine = GetCurDocData().m_OpenedDrawBases;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    OpenedDrawBaseStruct entry = list[i];
    entry.m_pOwnerDb = working;
    mine.Add(entry);
  }
}
