#pragma once
// A walk over the records of one symbol table of a drawing.

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"

// Calls fn with each record of the table, opened in the mode and closed after the call; records that do not
// open are passed over. The table itself is closed before the first call.
template <class Table, class Fn>
void ForEachSymbolRecord(NcDbDatabase* db, Nc::ErrorStatus (NcDbDatabase::*getTable)(Table*&, NcDb::OpenMode),
                         NcDb::OpenMode mode, Fn fn) {
  Table* table = nullptr;
  if (!db || (db->*getTable)(table, NcDb::kForRead) != Nc::eOk) return;
  NcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  table->close();
  for (; it && !it->done(); it->step()) {
    NcDbSymbolTableRecord* rec = nullptr;
    if (it->getRecord(rec, mode) != Nc::eOk) continue;
    fn(rec);
    rec->close();
  }
  delete it;
}
