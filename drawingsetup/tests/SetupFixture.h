#pragma once
// A working drawing for the set-up tests, with a text dump of everything the set-up makes: the settings
// records of the named-objects dictionary with the records of their own extension dictionaries, the
// layers and the text styles.

#include <sstream>
#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "drawingsetup/SettingsRecords.h"
#include "platform/nrx/NrxInternal.h"

inline std::string FormatChain(const resbuf* rb) {
  std::ostringstream s;
  for (; rb; rb = rb->rbnext) {
    s << ' ' << rb->restype << '=';
    switch (nrx::rbKind(rb->restype)) {
      case nrx::RbKind::String: s << '"' << nrx::toUtf8(rb->resval.rstring) << '"'; break;
      case nrx::RbKind::Real: s << rb->resval.rreal; break;
      case nrx::RbKind::Int16: s << rb->resval.rint << 's'; break;
      case nrx::RbKind::Int32: s << rb->resval.rlong << 'l'; break;
      default: s << '?'; break;
    }
  }
  return s.str();
}

// Every entry of the dictionary with its chain; one level of the entries' own extension dictionaries.
inline void DumpDictionary(std::ostringstream& s, NcDbObjectId dict, int depth) {
  resbuf* names = GetDicEntryNames(dict, L"");
  for (const resbuf* n = names; n; n = n->rbnext) {
    s << std::string(depth * 2, ' ') << nrx::toUtf8(n->resval.rstring) << ':';
    resbuf* chain = GetDicEntryChain(dict, n->resval.rstring);
    s << FormatChain(chain) << '\n';
    FreeRb(chain);
    NcDbObjectId id, ext;
    if (depth < 2 && GetDicEntryId(dict, n->resval.rstring, id) && GetExtDicId(id, ext) && !ext.isNull())
      DumpDictionary(s, ext, depth + 1);
  }
  FreeRb(names);
}

// One line for each record of a symbol table, as line(record, name) writes it.
template <class Table, class Record, class Line>
void DumpTable(Nc::ErrorStatus (NcDbDatabase::*get)(Table*&, NcDb::OpenMode), NcDbDatabase& db, Line line) {
  Table* table = nullptr;
  if ((db.*get)(table, NcDb::kForRead) != Nc::eOk) return;
  NcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  for (; it && !it->done(); it->step()) {
    NcDbObjectId id;
    it->getRecordId(id);
    NcDbObjectPointer<Record> rec(id, NcDb::kForRead);
    const wchar_t* name = L"";
    rec->getName(name);
    line(*rec.object(), nrx::toUtf8(name));
  }
  delete it;
  table->close();
}

inline std::string DumpSetup(NcDbDatabase& db) {
  std::ostringstream s;
  DumpDictionary(s, db.namedObjectsDictionaryId(), 0);
  DumpTable<NcDbLayerTable, NcDbLayerTableRecord>(
      &NcDbDatabase::getLayerTable, db, [&](const NcDbLayerTableRecord& r, const std::string& name) {
        s << "layer " << name << ' ' << r.colorIndex() << ' ' << r.lineWeight() << ' ' << r.isFrozen()
          << r.isOff() << r.isLocked() << '\n';
      });
  DumpTable<NcDbTextStyleTable, NcDbTextStyleTableRecord>(
      &NcDbDatabase::getTextStyleTable, db, [&](const NcDbTextStyleTableRecord& r, const std::string& name) {
        s << "style " << name << ' ' << nrx::toUtf8(r.fileName()) << ' ' << r.xScale() << '\n';
      });
  return s.str();
}

// Gives the drawing the data version v (its KV_UPDATE record made anew).
inline void SetDataVersion(NcDbDatabase& db, int v) {
  RemoveDicEntry(db.namedObjectsDictionaryId(), L"KV_UPDATE");
  resbuf* chain = BuildUpdateChain(static_cast<short>(v));
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_UPDATE", chain);
  ncutRelRb(chain);
}
