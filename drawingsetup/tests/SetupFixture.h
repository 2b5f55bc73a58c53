#pragma once
// A working drawing for the set-up tests, with a text dump of everything the set-up makes: the settings
// records of the named-objects dictionary with the records of their own extension dictionaries, the
// layers and the text styles.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/nrx/tests/NrxTestSupport.h"

// The value a record field holds until it is set, and the element kind most tests make.
inline constexpr double kUnset = kUnsetValue;
inline constexpr const wchar_t* kScheme = L"Схемный элемент";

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

// A working drawing for the upgrade tests, with values of element records read as the tests compare them:
// a missing record or code gives -1, -999 or the empty text.
class UpgradeFixture : public RecordFixture {
 protected:
  // The load passes with the built steps up to threshold last (all by default), whatever steps are still
  // missing, so that a later step does not hide what the earlier ones wrote.
  void RunLoadPasses(int last = 1000) {
    int v = 152;
    GetIntFromRootDic(L"KV_UPDATE", 60, v);
    std::vector<UpgradeStep> steps, steps2;
    for (const UpgradeStep& s : DrawingUpgradeSteps())
      if (s.threshold <= last) steps.push_back(s);
    // The step below 110 stands among those of 78 to 102: it counts as 102 here.
    for (const UpgradeStep& s : DrawingUpgradeSteps2())
      if ((s.threshold == 110 ? 102 : s.threshold) <= last) steps2.push_back(s);
    UpdateDrawingFirstPass(v);
    UpdateDrawing(steps, steps2);
  }
  // Saves the drawing into file, which ezdxf's audit must find clean, and reads it back into back, which
  // becomes the working drawing. False when the save or the read failed.
  static bool SaveAuditReopen(NcDbDatabase& from, const std::filesystem::path& file, NcDbDatabase& back) {
    if (from.saveAs(nrx::fromUtf8(file.string()).c_str()) != Nc::eOk) return false;
    const std::string audit = nrxtest::ezdxfAudit(file);
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
    if (back.readDxfFile(nrx::fromUtf8(file.string()).c_str()) != Nc::eOk) return false;
    ncdbHostApplicationServices()->setWorkingDatabase(&back);
    return true;
  }
  // An element with default records and KVE_WHAT words of codes 1, 2, 4 and 6.
  NcDbObjectId AddElem(const wchar_t* c1, const wchar_t* c2, const wchar_t* c4, const wchar_t* c6,
                       std::initializer_list<const wchar_t*> recs = {}) {
    NcDbObjectId id = addEntity();
    Words(id, c1, c2, c4, c6);
    for (const wchar_t* rec : recs) CreateDefaultElemRec(id, rec);
    return id;
  }
  // A default KVE_WHAT (made when missing) with the words of codes 1, 2, 4 and 6.
  static void Words(NcDbObjectId id, const wchar_t* c1, const wchar_t* c2, const wchar_t* c4, const wchar_t* c6) {
    CreateDefaultElemRec(id, L"KVE_WHAT");
    SetElemString(id, L"KVE_WHAT", 1, c1);
    SetElemString(id, L"KVE_WHAT", 2, c2);
    SetElemString(id, L"KVE_WHAT", 4, c4);
    SetElemString(id, L"KVE_WHAT", 6, c6);
  }
  static double R(NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1;
    GetElemReal(id, rec, code, v);
    return v;
  }
  static int I(NcDbObjectId id, const wchar_t* rec, int code) {
    int v = -999;
    GetElemInt(id, rec, code, v);
    return v;
  }
  static std::wstring S(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return v.GetString();
  }
};
