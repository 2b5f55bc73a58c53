// The DXF reader: a file's groups read section by section into a fresh database.
#include "platform/nrx/DxfReader.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/nrx/DxfKept.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbProxy.h"

using namespace nrx::dxf;

namespace {

// The names of the tables a drawing holds, each that of its records too.
bool isTableName(std::string_view name) {
  for (std::string_view known : {"BLOCK_RECORD", "LAYER", "STYLE", "LTYPE", "VPORT", "VIEW", "UCS", "APPID", "DIMSTYLE"})
    if (name == known) return true;
  return false;
}

// The space's name that a damaged block record's name begins with, followed only by blanks and control
// characters ("*Model_Space\v"); empty for any other name.
std::wstring damagedSpaceName(const std::wstring& name) {
  std::size_t end = name.size();
  while (end && name[end - 1] <= L' ') --end;
  if (end == name.size()) return {};
  const std::wstring bare = name.substr(0, end), folded = ncdbFoldKey(bare.c_str());
  return folded == L"*MODEL_SPACE" || folded == L"*PAPER_SPACE" ? bare : std::wstring();
}

}  // namespace

Nc::ErrorStatus NcDbDxfReader::readAll() {
  // What the reader makes itself (a layer a file names but lacks, an object the file gave no handle) gets a
  // handle above every handle the file mentions, defined or only referenced, so none is used twice.
  // Ids are made in the order the objects stand in the file, so walks over the drawing follow it.
  // Groups are counted in 31 bits where objects are listed.
  if (m_g.size() >= (std::size_t(1) << 31)) return fail(0, "файл слишком велик для чтения");
  if (Nc::ErrorStatus es = giveMissingY(); es != Nc::eOk) return es;
  std::size_t handles = 0, opened = 0;
  // Application data (102 "{NAME" ... 102 "}") must open and close within its object, one group at a time:
  // other readers refuse a file where it does not. A tag that opens inside an open group, closes none or stays
  // open is dropped below (the groups between stay the object's own). A subclass marker ends the object's head,
  // so a group still open there stays open.
  std::vector<std::size_t> unbalanced;
  std::size_t appDataOpen = 0;
  bool inAppData = false;
  for (std::size_t k = 0; k < m_g.size(); ++k) {
    const int code = m_g.code(k);
    handles += code == 5 || code == 105;
    opened += code == 0;
    if (code == 0 || code == 100) {
      if (inAppData) unbalanced.push_back(appDataOpen);
      inAppData = false;
    } else if (code == 102) {
      const bool closes = m_g.value(k) == "}";
      if (closes == inAppData) {
        inAppData = !closes;
        appDataOpen = k;
      } else {
        unbalanced.push_back(k);
      }
    }
  }
  if (inAppData) unbalanced.push_back(appDataOpen);
  m_db->m_byHandle.reserve(handles);
  m_read.reserve(opened);
  m_db->m_handseed = std::max(m_db->m_handseed, m_aboveReferences);
  // Only the handle an object takes (the first 5 or 105 of its first groups, as fileHandle reads it): a 5 further
  // on is some other value (an xrecord's), and a stub made for it would put the walks out of the file's order.
  std::size_t head = 0;
  bool headHandled = false;
  for (std::size_t k = 1; k < m_g.size(); ++k) {
    if (m_g.code(k - 1) == 0) head = k - 1, headHandled = false;
    if ((m_g.code(k) != 5 && m_g.code(k) != 105) || m_g.value(k - 1) == "$HANDSEED") continue;
    if (m_g.code(head) == 0 && (k > head + 3 || headHandled)) continue;
    headHandled = true;
    // An object saved as it was read would take its unreadable handle along, and a fresh one on every read.
    // An R12 file may give empty handles (its writer kept none): those are given at load, as a recovery does.
    if (m_g.code(k - 1) == 0 && !isHex(m_g.value(k))) {
      if (!(m_legacy && m_g.value(k).find_first_not_of(" \t") == std::string_view::npos) && !mend(kHandlesGiven))
        return fail(k, "дескриптор " + shownValue(m_g.value(k)) + " не шестнадцатеричное число");
      m_g.setValue(k, "");
      continue;
    }
    std::uint64_t h = parseHex(m_g.value(k));
    m_db->m_handseed = std::max(m_db->m_handseed, h + 1);
    bool bracket = m_g.code(k - 1) == 0 && (m_g.value(k - 1) == "BLOCK" || m_g.value(k - 1) == "ENDBLK");
    if (h && !bracket) m_db->stubForHandle(h, true);
  }
  m_fileSeed = m_db->m_handseed;
  if (!unbalanced.empty()) dropGroups(std::move(unbalanced));
  // An extension dictionary's group holds its pointer (360) and nothing else, as other readers require: what
  // else it holds is dropped, and the group with it when it holds no pointer. It stands before the object's
  // first subclass marker: one further on is no group of the object's (its pointer is whatever the object's
  // fields make of a 360 there, a dictionary's entry), and is dropped around its pointer.
  // An entity's linetype (6) or text style (7) of no name names no record (an entity's groups are those after its
  // AcDbEntity marker, or all of them for an entity's type, whose read adds the marker a save then writes), and
  // extended data (from an object's first 1001 on) holds groups of 1000 and above only: other readers drop the one
  // and refuse the other.
  // A block end's subclass (AcDbBlockEnd) in an object of another kind outside the blocks section is dropped with
  // its groups: saved in a block, the object would end it (in the blocks section such an object is the block's
  // end whose name is damaged).
  std::vector<std::size_t> stray;
  bool marked = false, entity = false, xdata = false, inBlocks = false, blockEnd = false;
  std::string_view type;
  for (std::size_t k = 0; k < m_g.size(); ++k) {
    const int code = m_g.code(k);
    if (code == 0) type = m_g.value(k);
    if (code == 0 && type == "SECTION") inBlocks = false;
    if (code == 2 && type == "SECTION" && m_g.code(k - 1) == 0) inBlocks = m_g.value(k) == "BLOCKS";
    if (code == 0 || code == 100) marked = code == 100;
    if (code == 0 || code == 1001) xdata = code == 1001;
    if (code == 0) entity = type == "POLYLINE" || type == "VERTEX" || (m_traits.of(classByDxfName(type)) & kEntity);
    if (code == 100 && m_g.value(k) == "AcDbEntity") entity = true;
    if (code == 0 || code == 100 || code == 1001)
      blockEnd = code == 100 && m_g.value(k) == "AcDbBlockEnd" && !inBlocks && type != "ENDBLK";
    if (blockEnd || (xdata && code < 1000) || (entity && (code == 6 || code == 7) && m_g.value(k).empty())) {
      stray.push_back(k);
      continue;
    }
    if (m_g.code(k) != 102 || m_g.value(k) != "{ACAD_XDICTIONARY") continue;
    std::size_t e = k + 1, pointer = 0;
    for (; e < m_g.size() && m_g.code(e) != 102 && m_g.code(e) != 0; ++e)
      if (m_g.code(e) == 360 && !pointer) pointer = e;
      else stray.push_back(e);
    if (!pointer || marked) {
      stray.push_back(k);
      if (e < m_g.size() && m_g.code(e) == 102) stray.push_back(e);
    }
    k = e;
  }
  if (!stray.empty()) dropGroups(std::move(stray));
  // Every value must be one of its group's kind: a group an object does not read is kept and written back
  // as it came, and a save must not write what the next read refuses. (No database: nothing is bound yet.)
  if (m_checkValues) {
    wholeIntegers();
    NcDbDxfFiler check(nullptr, &m_g, 0, m_g.size());
    for (;;) {
      while (check.skipItem() == Nc::eOk) {
      }
      if (check.filerStatus() == Nc::eEndOfFile) break;
      const std::size_t wrong = wrongGroup(check.lastPosition());
      // A recovery clears a pointer that holds no handle and gives another value of no kind of its group the
      // group's zero (a binary chunk none).
      if (wrong >= m_g.size() || !mend(isHandleReference(m_g.code(wrong)) ? kPointersCleared : kValuesReplaced))
        return fail(check.lastPosition(), nrx::toUtf8(check.errorMessage()));
      const int code = m_g.code(wrong);
      m_g.setValue(wrong, (code >= 310 && code <= 319) || code == 1004 ? "" : "0");
      check.restart(check.lastPosition(), m_g.size());
    }
  }
  // An entity's extrusion of no length (its value lost, or a zero written) is the plain one, counted with the
  // values replaced: other readers mend it so.
  bool inEntity = false;
  for (std::size_t k = 0; k + 2 < m_g.size(); ++k) {
    if (m_g.code(k) == 0 || m_g.code(k) == 1001 || (m_g.code(k) == 100 && m_g.value(k) == "AcDbEntity"))
      inEntity = m_g.code(k) == 100;
    if (!inEntity || m_g.code(k) != 210 || m_g.code(k + 1) != 220 || m_g.code(k + 2) != 230) continue;
    const auto zero = [&](std::size_t g) { return std::strtod(std::string(m_g.value(g)).c_str(), nullptr) == 0.0; };
    if (!zero(k) || !zero(k + 1) || !zero(k + 2)) continue;
    m_g.setValue(k + 2, "1.0");
    ++m_mends[kValuesReplaced];
  }
  std::size_t i = 0;
  std::set<std::string> seen;
  while (i < m_g.size()) {
    if (m_g.code(i) == 0 && m_g.value(i) == "EOF") return finish();
    if (m_g.code(i) != 0 || m_g.value(i) != "SECTION" || i + 1 >= m_g.size() || m_g.code(i + 1) != 2) {
      if (!mend(kTrashSkipped))
        return fail(i, m_g.code(i) != 0 ? "ожидалось начало раздела" : "ожидался раздел (SECTION)");
      // What stands between sections is skipped up to the next section or the end of file.
      while (++i < m_g.size() && !(m_g.code(i) == 0 && (m_g.value(i) == "SECTION" || m_g.value(i) == "EOF"))) {
      }
      continue;
    }
    std::string name(m_g.value(i + 1));
    std::size_t end = i + 2;
    while (end < m_g.size() && !(m_g.code(end) == 0 && m_g.value(end) == "ENDSEC")) ++end;
    // A second section of a kind would be merged into the first and saved as one: not the file that was read.
    // A recovery reads a second section of entities, blocks or objects too, and skips any other.
    if (!seen.insert(name).second) {
      const bool merged = name == "ENTITIES" || name == "BLOCKS" || name == "OBJECTS";
      if (!mend(merged ? kSectionsClosed : kTrashSkipped)) return fail(i, "раздел " + name + " встречается дважды");
      if (!merged) {
        i = end + 1;
        continue;
      }
    }
    if (end >= m_g.size()) {
      if (!mend(kSectionsClosed)) return fail(i, "у раздела " + name + " нет конца (ENDSEC)");
      // A truncated section ends where the file does; an end-of-file mark inside it ends it there.
      end = i + 2;
      while (end < m_g.size() && !(m_g.code(end) == 0 && m_g.value(end) == "EOF")) ++end;
    }
    Nc::ErrorStatus es = Nc::eOk;
    if (name == "HEADER") es = header(i + 2, end);
    else if (name == "CLASSES") es = classes(i + 2, end);
    else if (name == "TABLES") es = tables(i + 2, end);
    else if (name == "BLOCKS") es = blocks(i + 2, end);
    else if (name == "ENTITIES") es = entities(i + 2, end);
    else if (name == "OBJECTS") es = objects(i + 2, end);
    if (es != Nc::eOk) return es;
    i = end < m_g.size() && m_g.value(end) == "ENDSEC" ? end + 1 : end;
  }
  if (mend(kSectionsClosed)) return finish();
  m_error = L"файл кончается до метки конца файла (EOF): он обрезан";
  return Nc::eDwgNeedsRecovery;
}

// An integer written otherwise than as its digits (with a fraction, a sign or blanks) is read as its whole
// part: the group is given that value, so that what is kept as read saves as what was read. Other readers
// refuse or mend such a value.
void NcDbDxfReader::wholeIntegers() {
  for (std::size_t k = 0; k < m_g.size(); ++k) {
    const int code = m_g.code(k);
    const nrx::RbKind kind = nrx::rbKind(code);
    if (kind != nrx::RbKind::Int16 && kind != nrx::RbKind::Int32 && kind != nrx::RbKind::Int64) continue;
    bool escaped = false;
    if (NcDbDxfFiler::plainValue(code, m_g.value(k), escaped)) continue;
    NcDbDxfFiler one(nullptr, &m_g, k, k + 1);
    resbuf rb{};
    if (one.readItem(&rb) != Nc::eOk) continue;
    m_g.setValue(k, std::to_string(kind == nrx::RbKind::Int16   ? rb.resval.rint
                                   : kind == nrx::RbKind::Int32 ? rb.resval.rlong
                                                                : rb.resval.mnInt64));
  }
}

// The group at or just after the one an item starts with (a point's) whose value is of no kind of its group.
std::size_t NcDbDxfReader::wrongGroup(std::size_t at) const {
  for (std::size_t k = at; k < m_g.size() && k < at + 3; ++k) {
    NcDbDxfFiler one(nullptr, &m_g, k, k + 1);
    resbuf rb{};
    if (one.readItem(&rb) != Nc::eOk) return k;
  }
  return m_g.size();
}

Nc::ErrorStatus NcDbDxfReader::fail(std::size_t groupIndex, const std::string& what) {
  m_error = L"Строка " + std::to_wstring(2 * groupIndex + 1) + L": " + nrx::fromUtf8(what);
  return Nc::eDwgNeedsRecovery;
}

std::vector<NcDxfGroup> NcDbDxfReader::groupsOf(std::size_t b, std::size_t e) const {
  std::vector<NcDxfGroup> out;
  out.reserve(e - b);
  for (std::size_t k = b; k < e; ++k) out.push_back(m_g.copy(k));
  return out;
}

Nc::ErrorStatus NcDbDxfReader::header(std::size_t i, std::size_t end) {
  while (i < end) {
    if (m_g.code(i) == 0 && m_g.value(i) == "CLASS") {
      // The header's end and the classes' start are lost: the classes are read as such, not as the
      // value of the last variable.
      m_warnings.push_back(L"Строка " + std::to_wstring(2 * i + 2) + L": раздел HEADER без конца, далее прочитаны классы");
      return classes(i, end);
    }
    if (m_g.code(i) != 9) {
      if (!mend(kTrashSkipped)) return fail(i, "ожидалась переменная заголовка");
      ++i;
      continue;
    }
    std::string name(m_g.value(i));
    std::size_t j = i + 1;
    while (j < end && m_g.code(j) != 9 && m_g.code(j) != 0) ++j;
    const std::string v(j > i + 1 ? m_g.value(i + 1) : std::string_view());
    auto integer = [&](std::int64_t& out) {
      NcDbDxfFiler f(m_db, &m_g, i + 1, j);
      resbuf rb{};
      if (f.readItem(&rb) != Nc::eOk) return false;
      nrx::RbKind k = nrx::rbKind(rb.restype);
      out = k == nrx::RbKind::Int16 ? rb.resval.rint : k == nrx::RbKind::Int32 ? rb.resval.rlong : 0;
      return true;
    };
    std::int64_t n = 0;
    if (name == "$HANDSEED") {
      m_handseed = parseHex(v);
    } else if (name == "$INSUNITS") {
      if (!integer(n)) return fail(i + 1, "$INSUNITS не число");
      m_db->m_insunits = static_cast<NcDb::UnitsValue>(n);
    } else if (name == "$TILEMODE") {
      if (!integer(n)) return fail(i + 1, "$TILEMODE не число");
      m_db->m_tilemode = n != 0;
    } else if (name == "$ATTREQ") {
      if (!integer(n)) return fail(i + 1, "$ATTREQ не число");
      m_db->m_attreq = static_cast<std::int16_t>(n);
    } else if (name == "$OSMODE") {
      if (!integer(n)) return fail(i + 1, "$OSMODE не число");
      m_db->m_osmode = static_cast<std::int16_t>(n);
    } else if (name == "$TEXTSIZE") {
      double d = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), d);
      if (r.ec != std::errc()) return fail(i + 1, "$TEXTSIZE не число");
      m_db->m_textsize = d;
    } else if (name == "$CLAYER") {
      m_clayer = nrx::fromUtf8(v);
    } else if (name == "$TEXTSTYLE") {
      m_textstyle = nrx::fromUtf8(v);
    } else if (name.empty() || name[0] != '$') {
      // Other readers refuse a header that holds one.
      m_warnings.push_back(L"Строка " + std::to_wstring(2 * i + 2) + L": имя переменной заголовка \"" + nrx::fromUtf8(name) +
                           L"\" не начинается со знака $, она отброшена");
    } else if (j == i + 1) {
      // A variable without a value carries nothing, and other readers refuse a header that holds one.
      m_warnings.push_back(L"Строка " + std::to_wstring(2 * i + 2) + L": у переменной заголовка " + nrx::fromUtf8(name) +
                           L" нет значения, она отброшена");
    } else if (name != "$ACADVER" && name != "$DWGCODEPAGE" && name != "$INSBASE" && name != "$EXTMIN" &&
               name != "$EXTMAX" && name != "$LIMMIN" && name != "$LIMMAX") {
      // A variable holds one value or one point: groups beyond it belong to no variable, and other
      // readers refuse a header that holds them.
      // The value: its first group, or a point's coordinates (an X, its Y and its Z when there is one).
      std::size_t last = i + 2;
      const int x = m_g.code(i + 1);
      if (nrx::rbKind(x) == nrx::RbKind::Point && last < j && m_g.code(last) == x + 10 && ++last < j &&
          m_g.code(last) == x + 20)
        ++last;
      if (last >= j) {
        last = j;
      } else {
        m_warnings.push_back(L"Строка " + std::to_wstring(2 * last + 1) + L": у переменной заголовка " +
                             nrx::fromUtf8(name) + L" лишние значения отброшены");
      }
      for (std::size_t k = i; k < last; ++k) m_db->m_otherHeader.push_back(m_g.copy(k));
    }
    i = j;
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDxfReader::classes(std::size_t i, std::size_t end) {
  while (i < end) {
    std::size_t j = objectEnd(i, end);
    if (m_g.code(i) != 0 || m_g.value(i) != "CLASS") {
      if (!mend(kTrashSkipped)) return fail(i, "ожидался класс (CLASS)");
      i = j > i ? j : i + 1;
      continue;
    }
    std::string dxfName;
    for (std::size_t k = i + 1; k < j; ++k)
      if (m_g.code(k) == 1) dxfName = m_g.value(k);
    if (!NcRxClass::findByDxfName(nrx::fromUtf8(dxfName)))
      m_db->m_unknownClasses.push_back(groupsOf(i + 1, j));
    i = j;
  }
  return Nc::eOk;
}

// Binds a new object to the stub of its handle. Group 5 is optional in DXF (R12 files and some programs
// leave it out): such an object takes the next handle above all of the file's at once.
Nc::ErrorStatus NcDbDxfReader::bind(NcDbObject* obj, std::size_t i, std::size_t j) {
  std::uint64_t h = fileHandle(i, j);
  if (h == 0) h = m_db->m_handseed;
  NcDbStub* s = m_db->stubForHandle(h, true);
  m_renumbered = false;
  if (s->object) {
    // A recovery gives the second object of a handle a fresh one; what points at the handle keeps the first.
    if (!mend(kHandlesRenumbered)) {
      delete obj;
      return fail(i, "дескриптор " + hexHandle(h) + " встречается дважды");
    }
    s = m_db->stubForHandle(m_db->allocateHandle(), true);
    m_renumbered = true;
  }
  s->object = obj;
  NcDbObjectAccess::setStub(obj, s);
  ++m_objectsRead;
  return Nc::eOk;
}

// Reads one object from its groups: the binary fields of an application's class when present.
Nc::ErrorStatus NcDbDxfReader::fill(NcDbObject* obj, std::size_t i, std::size_t j) {
  std::size_t marker = j;
  const bool custom = m_traits.of(obj) & kCustom;
  if (custom)
    for (std::size_t k = i + 1; k < j; ++k)
      if (m_g.code(k) == 100 && m_g.value(k) == kDwgFieldsMarker) marker = k;
  if (marker < j) {
    std::vector<std::uint8_t> bytes;
    NcDbDxfFiler chunks(m_db, &m_g, marker + 1, j);
    resbuf rb{};
    while (!chunks.atEOF() && chunks.readItem(&rb) == Nc::eOk)
      if (rb.restype == 310)
        bytes.insert(bytes.end(), rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
    if (chunks.filerStatus() != Nc::eOk) return fail(marker, nrx::toUtf8(chunks.errorMessage()));
    NcDbDwgFiler bin(NcDb::kFileFiler, m_db);
    bin.setBytes(std::move(bytes));
    if (obj->dwgInFields(&bin) == Nc::eOk) return Nc::eOk;
  }
  NcDbDxfFiler& f = m_fields;
  f.restart(i + 1, marker);
  const Nc::ErrorStatus filed = obj->dxfInFields(&f);
  if (f.filerStatus() != Nc::eOk && f.filerStatus() != Nc::eEndOfFile)
    return fail(i, std::string(m_g.value(i)) + ": " + nrx::toUtf8(f.errorMessage()));
  // A class whose filing refuses its fields (a later version of its format) has read part of them or none:
  // the object is kept as the groups it came in rather than saved back with defaults.
  if (custom && filed != Nc::eOk) {
    m_fieldsRefused = true;
    return filed;
  }
  // An application's object read from its DXF fields alone is saved with its binary fields, which the next
  // read prefers: once every object is read (its extension dictionary and what it points at come later in
  // the file), it takes what those fields give back (a class may reset some on reading them).
  if (custom) m_fromDxfFields.push_back(obj);
  return Nc::eOk;
}

void NcDbDxfReader::settleFromDxfFields() {
  for (NcDbObject* obj : m_fromDxfFields) {
    // Open for write (so for read too) across both filings, as a class that asserts its access expects.
    NcDbObjectAccess::setWritingRaw(obj);
    NcDbDwgFiler out(NcDb::kFileFiler, m_db);
    if (obj->dwgOutFields(&out) == Nc::eOk) {
      out.rewind();
      obj->dwgInFields(&out);
    }
    NcDbObjectAccess::setClosed(obj);
  }
  m_fromDxfFields.clear();
}

// POLYLINE and VERTEX name several classes: the flags choose (meshes and their vertices stay as read).
NcRxClass* NcDbDxfReader::classByFlags(std::string_view type, std::size_t i) const {
  int flags = 0;
  for (std::size_t k = i + 1; k < m_g.size() && m_g.code(k) != 0; ++k)
    if (m_g.code(k) == 70) {
      flags = std::atoi(std::string(m_g.value(k)).c_str());
      break;
    }
  if (type == "POLYLINE") return flags & (16 | 64) ? nullptr : flags & 8 ? NcDb3dPolyline::desc() : NcDb2dPolyline::desc();
  return flags & (64 | 128) ? nullptr : flags & 32 ? NcDb3dPolylineVertex::desc() : NcDb2dVertex::desc();
}

// The class of a DXF name, looked up once per name a file uses.
NcRxClass* NcDbDxfReader::classByDxfName(std::string_view type) {
  // Objects of a type mostly come in runs.
  if (m_lastType && *m_lastType == type) return m_lastTypeClass;
  auto it = m_classes.find(std::string(type));
  if (it == m_classes.end()) it = m_classes.emplace(std::string(type), NcRxClass::findByDxfName(nrx::fromUtf8(type))).first;
  m_lastType = &it->first;
  return m_lastTypeClass = it->second;
}

NcDbObject* NcDbDxfReader::create(std::string_view type, bool entity, std::size_t i) {
  NcRxClass* cls = type == "POLYLINE" || type == "VERTEX" ? classByFlags(type, i)
                                                        : classByDxfName(type);
  NcDbObject* obj = nullptr;
  if (cls && entity == ((m_traits.of(cls) & kEntity) != 0)) {
    NcRxObject* fresh = cls->create();
    obj = NcDbObject::cast(fresh);
    if (!obj) delete fresh;
  }
  if (obj) return obj;
  if (entity) {
    auto* p = new NcDbProxyEntity();
    p->data().dxfName = type;
    return p;
  }
  auto* p = new NcDbProxyObject();
  p->data().dxfName = type;
  return p;
}

// Whether the type at i can name an object: not empty, no blank or control character, and none of the
// file's own structure (an object "SECTION" saved back would split its section). Another is trash.
bool NcDbDxfReader::namesObject(std::size_t i) const {
  const std::string_view type = m_g.value(i);
  if (type.empty() || type == "SECTION" || type == "ENDSEC" || type == "EOF" || type == "TABLE" ||
      type == "ENDTAB" || type == "CLASS" || type == "BLOCK" || type == "ENDBLK")
    return false;
  return std::none_of(type.begin(), type.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

Nc::ErrorStatus NcDbDxfReader::readObject(std::size_t i, std::size_t j, bool entity, NcDbObject*& out) {
  out = create(m_g.value(i), entity, i);
  if (Nc::ErrorStatus es = bind(out, i, j); es != Nc::eOk) {
    out = nullptr;
    return es;
  }
  // Extended data (1001 and every group after it) is kept apart from the class's fields.
  std::size_t x = xdataStart(i, j);
  if (x < j) NcDbObjectAccess::makeFileGroups(out).xdata = groupsOf(x, j);
  // The host's own classes read the extended data of their own application (a text style's font).
  const unsigned traits = m_traits.of(out);
  bool host = !(traits & (kCustom | kProxy));
  if (Nc::ErrorStatus es = fill(out, i, host ? j : x); es != Nc::eOk) {
    // A recovery keeps an object of the host's classes that does not read as the groups it came in, too.
    if (!(traits & kCustom) && !mend(kTrashSkipped)) return es;
    m_error.clear();
    out = keepAsProxy(out, i, j);
  }
  if ((m_traits.of(out) & kBlockReference) && static_cast<NcDbBlockReference*>(out)->m_block.isNull())
    noteBlockless(static_cast<NcDbBlockReference*>(out), i, x);
  NcDbObjectAccess::setClosed(out);
  if (const NcDbStub* xdict = out->extensionDictionary().stub()) m_xdictOf.emplace_back(xdict, out->objectId());
  // A renumbered object's groups name its old handle: they cannot stand for it.
  const bool handled = fileHandle(i, j) != 0 && !m_renumbered;
  if (host) {
    m_read.push_back({out, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(x), handled});
    if (auto* mline = NcDbMline::cast(out)) m_mlines.push_back(mline);
  }
  return Nc::eOk;
}

// What each object of the host's classes read keeps of its groups, once every object is bound.
void NcDbDxfReader::keepGroups() {
  std::vector<std::wstring> completed;
  for (const Read& r : m_read) {
    NcDbObject* reading = nullptr;
    bool opened = !r.obj->isReadEnabled() &&
                  ncdbOpenNcDbObject(reading, r.obj->objectId(), NcDb::kForNotify, true) == Nc::eOk;
    // Most objects write back exactly what they were read from: that is found without keeping a group.
    NcDbDxfFiler& f = m_check;
    f.restart();
    f.expect(&m_g, r.begin + 1, r.end);
    r.obj->dxfOutFields(&f);
    if (opened) reading->close();
    if (f.wroteExpected()) continue;
    std::vector<NcDxfGroup>& written = f.written();
    auto ownXdata = std::find_if(written.begin(), written.end(), [](const NcDxfGroup& g) { return g.code == 1001; });
    if (ownXdata != written.end()) {
      // What the class writes of its own application it reads again: the file's copy is not kept twice.
      if (auto* kept = const_cast<NcDbFileGroups*>(NcDbObjectAccess::fileGroups(r.obj)))
        nrx::dropXdataApps(kept->xdata, std::vector<NcDxfGroup>(ownXdata, written.end()));
      written.erase(ownXdata, written.end());
    }
    // A source that lacks what the format requires would be saved as a file other readers refuse.
    const bool complete = !nrx::lacksRequiredGroups(m_g, r.begin + 1, r.end, written);
    if (!complete) completed.push_back(nrx::fromUtf8(m_g.value(r.begin)) + L" " + nrx::fromUtf8(hexHandle(r.obj->objectId().handle())));
    NcDbFileGroups kept;
    // An object given an owner here is not what its groups say.
    const bool asRead = r.handled && !m_legacy && complete && !m_ownerGiven.count(r.obj);
    nrx::keepFileGroups(kept, m_g, r.begin + 1, r.end, written, asRead);
    if (NcDbSymbolTableRecord::cast(r.obj)) dropOtherNames(kept, r.begin + 1, r.end);
    if (kept.source.empty() && kept.leftovers.empty()) continue;
    NcDbFileGroups& into = NcDbObjectAccess::makeFileGroups(r.obj);
    into.source = std::move(kept.source);
    into.leftovers = std::move(kept.leftovers);
    into.writtenHash = kept.writtenHash;
    into.readColor = kept.readColor;
  }
  if (!completed.empty()) {
    std::wstring list;
    for (std::size_t k = 0; k < completed.size() && k < 10; ++k) list += (k ? L", " : L"") + completed[k];
    if (completed.size() > 10) list += L" и ещё " + std::to_wstring(completed.size() - 10);
    m_warnings.push_back(L"Объекты без обязательных значений дополнены значениями по умолчанию: " + list);
  }
}

// A record has one name, the group 2 its class writes: other readers take a second (one the class passed over,
// in its own subclass or another) for it, so what the record keeps of its groups holds none, counted as trash.
void NcDbDxfReader::dropOtherNames(NcDbFileGroups& kept, std::size_t begin, std::size_t end) {
  std::size_t names = 0, dropped = 0;
  for (std::size_t k = begin; k < end; ++k) names += m_g.code(k) == 2;
  if (names > 1) kept.source.clear();
  for (NcDbFileGroups::Segment& seg : kept.leftovers)
    dropped += std::erase_if(seg.groups, [](const NcDxfGroup& g) { return g.code == 2; });
  std::erase_if(kept.leftovers, [](const NcDbFileGroups::Segment& seg) { return seg.groups.empty() && !seg.absent; });
  m_mends[kTrashSkipped] += std::max(dropped, names > 1 ? names - 1 : 0);
}

Nc::ErrorStatus NcDbDxfReader::tables(std::size_t i, std::size_t end) {
  while (i < end) {
    if (m_g.code(i) != 0 || m_g.value(i) != "TABLE") {
      if (!mend(kTrashSkipped)) return fail(i, "ожидалась таблица (TABLE)");
      i = objectEnd(i, end);
      continue;
    }
    std::size_t j = objectEnd(i, end);
    std::string type;
    for (std::size_t k = i + 1; k < j; ++k)
      if (m_g.code(k) == 2) {
        type = m_g.value(k);
        break;
      }
    // A table whose name is lost (its group damaged) holds records of one kind, whose name is the table's: it is
    // taken for their table, counted with the values replaced, so none of them is lost. Records of no table's
    // kind in it are refused by a read, skipped by a recovery.
    const bool holdsRecords = j < end && m_g.code(j) == 0 && m_g.value(j) != "ENDTAB";
    if (holdsRecords && !isTableName(type) && isTableName(m_g.value(j))) {
      type = m_g.value(j);
      ++m_mends[kValuesReplaced];
    }
    NcDbSymbolTable* table = nullptr;
    NcDbObjectId* slot = nullptr;
    if (type == "BLOCK_RECORD") table = new NcDbBlockTable(), slot = &m_db->m_blockTable;
    else if (type == "LAYER") table = new NcDbLayerTable(), slot = &m_db->m_layerTable;
    else if (type == "STYLE") table = new NcDbTextStyleTable(), slot = &m_db->m_styleTable;
    else if (type == "LTYPE") table = new NcDbLinetypeTable(), slot = &m_db->m_linetypeTable;
    else if (type == "VPORT") table = new NcDbViewportTable(), slot = &m_db->m_vportTable;
    else if (type == "VIEW") table = new NcDbViewTable(), slot = &m_db->m_viewTable;
    else if (type == "UCS") table = new NcDbUCSTable(), slot = &m_db->m_ucsTable;
    else if (type == "APPID") table = new NcDbRegAppTable(), slot = &m_db->m_appidTable;
    else if (type == "DIMSTYLE") table = new NcDbDimStyleTable(), slot = &m_db->m_dimstyleTable;
    std::size_t k = j;
    // A table of a kind the drawing holds already (a second drawing of the same file, or one the recovery made
    // for the blocks or entities that came before the tables) is no table of its own: its records join the
    // first table's, which every record and entity read so far is bound to.
    auto* first = slot ? NcDbSymbolTable::cast(NcDbObjectAccess::peek(*slot)) : nullptr;
    if (first) {
      delete table;
      table = first;
      if (!mend(kSectionsClosed)) return fail(i, "таблица " + type + " встречается дважды");
    } else if (table) {
      if (Nc::ErrorStatus es = bind(table, i, j); es != Nc::eOk) return es;
      NcDbDxfFiler f(m_db, &m_g, i + 1, j);
      resbuf rb{};
      f.readItem(&rb);  // the table's name
      table->dxfInFields(&f);
      NcDbObjectAccess::setClosed(table);
      *slot = table->objectId();
    }
    while (k < end && !(m_g.code(k) == 0 && m_g.value(k) == "ENDTAB")) {
      std::size_t e = objectEnd(k, end);
      NcRxClass* cls = table ? classByDxfName(m_g.value(k)) : nullptr;
      if (cls && cls->isDerivedFrom(table->recordClass())) {
        // A recovery skips a record without a name: it cannot be looked up, and other readers refuse it.
        bool named = !m_recover;
        for (std::size_t n = k + 1; n < e && !named; ++n) named = m_g.code(n) == 2 && !m_g.value(n).empty();
        if (!named) ++m_mends[kTrashSkipped];
        else if (Nc::ErrorStatus es = readRecord(table, k, e); es != Nc::eOk) return es;
      } else if (!mend(kTrashSkipped)) {
        // What is no record of the table (of another kind, or in a table of no kind) would be lost.
        return fail(k, table ? "в таблице " + type + " запись чужого вида " + shownValue(m_g.value(k))
                             : "запись " + shownValue(m_g.value(k)) + " в таблице неизвестного вида " + shownValue(type));
      }
      k = e;
    }
    if (k >= end) {
      if (!mend(kSectionsClosed)) return fail(i, "у таблицы " + type + " нет конца (ENDTAB)");
      return Nc::eOk;
    }
    i = k + 1;
  }
  return Nc::eOk;
}

// Reads the record [i, j) into its table. A record whose name the table holds (a file's two drawings, or a table
// the recovery made before the file's) is refused by a read; a recovery renames it after its handle, as it names
// what has no name of its own, and counts it. A space whose name (any its groups give) the table holds is that
// space, whose entities join the first one's (they name it by its name or come after). A recovery takes a block
// record whose name is a space's followed by blanks or control characters for that space (the block and the
// entities name it by its handle): saved under its damaged name, it would be a block of its own, and the space
// another, made empty.
Nc::ErrorStatus NcDbDxfReader::readRecord(NcDbSymbolTable* table, std::size_t i, std::size_t j) {
  NcDbObjectId taken;
  const bool blocks = m_recover && NcDbBlockTable::cast(table);
  if (blocks)
    for (std::size_t n = i + 1; n < j; ++n) {
      if (m_g.code(n) != 2 || m_g.value(n).empty()) continue;
      std::wstring name = nrx::fromUtf8(m_g.value(n));
      if (std::wstring bare = damagedSpaceName(name); !bare.empty()) name = std::move(bare);
      const std::wstring folded = ncdbFoldKey(name.c_str());
      if ((folded.rfind(L"*MODEL_SPACE", 0) == 0 || folded.rfind(L"*PAPER_SPACE", 0) == 0) &&
          table->getAt(name.c_str(), taken) == Nc::eOk) {
        ++m_mends[kSectionsClosed];
        return Nc::eOk;
      }
    }
  NcDbObject* obj = nullptr;
  if (Nc::ErrorStatus es = readObject(i, j, false, obj); es != Nc::eOk) return es;
  // The name the record took from its groups.
  auto* rec = NcDbSymbolTableRecord::cast(obj);
  if (const std::wstring bare = blocks && rec ? damagedSpaceName(rec->name()) : std::wstring(); !bare.empty()) {
    NcDbObjectAccess::setWritingRaw(rec);
    rec->setName(bare.c_str());
    NcDbObjectAccess::setClosed(rec);
    m_ownerGiven.insert(rec);
    ++m_mends[kValuesReplaced];
  }
  const std::wstring name = rec ? rec->name() : std::wstring();
  if (!name.empty() && table->getAt(name.c_str(), taken) == Nc::eOk) {
    if (!m_recover)
      return fail(i, "имя " + nrx::toUtf8(name) + " в таблице " + std::string(m_g.value(i)) + " встречается дважды");
    std::wstring fresh = name + L"_" + nrx::fromUtf8(hexHandle(rec->objectId().handle()));
    for (int n = 2; table->getAt(fresh.c_str(), taken) == Nc::eOk; ++n)
      fresh = name + L"_" + nrx::fromUtf8(hexHandle(rec->objectId().handle())) + L"_" + std::to_wstring(n);
    NcDbObjectAccess::setWritingRaw(rec);
    rec->setName(fresh.c_str());
    NcDbObjectAccess::setClosed(rec);
    m_ownerGiven.insert(rec);
    ++m_mends[kValuesReplaced];
  }
  NcDbObjectAccess::setOwnerRaw(obj, table->objectId());
  table->m_records.push_back(obj->objectId());
  return Nc::eOk;
}

// Adds an entity to its owner: a block, or the block reference whose attribute list it belongs to.
void NcDbDxfReader::attach(NcDbEntity* ent, NcDbBlockTableRecord* current) {
  NcDbObject* owner = NcDbObjectAccess::peek(ent->ownerId());
  const unsigned mine = m_traits.of(ent), owners = m_traits.of(owner);
  // An entity whose owner group names something else (a handle of nothing, or of no block) is saved with the
  // owner it is given: its groups kept as read would name the other again, and the next read would put it
  // elsewhere.
  auto give = [&](NcDbObjectId to) {
    if (!ent->ownerId().isNull() && ent->ownerId() != to) m_ownerGiven.insert(ent);
    NcDbObjectAccess::setOwnerRaw(ent, to);
  };
  // A list's end ends it: what follows is no part of it, whatever the reader took it for before.
  if (owners & kVertexRun) {
    auto* run = static_cast<NcDbVertexRun*>(owner);
    if (mine & kSequenceEnd) run->m_seqend = ent->objectId(), m_lastRun = nullptr;
    else run->m_vertices.push_back(ent->objectId());
    return;
  }
  // A file without owner handles: the vertices and the end of their run follow their polyline at once.
  if (m_lastRun && (mine & (kVertex | kSequenceEnd))) {
    give(m_lastRun->objectId());
    if (mine & kSequenceEnd) {
      m_lastRun->m_seqend = ent->objectId();
      m_lastRun = nullptr;
    } else {
      m_lastRun->m_vertices.push_back(ent->objectId());
    }
    return;
  }
  m_lastRun = nullptr;
  if (owners & kBlockReference) {
    auto* ref = static_cast<NcDbBlockReference*>(owner);
    if (mine & kSequenceEnd) ref->m_seqend = ent->objectId(), m_lastInsert = nullptr;
    else ref->m_attributes.push_back(ent->objectId());
    return;
  }
  if ((mine & kAttribute) && m_lastInsert) {
    give(m_lastInsert->objectId());
    m_lastInsert->m_attributes.push_back(ent->objectId());
    return;
  }
  if ((mine & kSequenceEnd) && m_lastInsert) {
    give(m_lastInsert->objectId());
    m_lastInsert->m_seqend = ent->objectId();
    m_lastInsert = nullptr;
    return;
  }
  // Attributes and the end of their list follow their block reference at once.
  m_lastInsert = nullptr;
  auto* block = owners & kBlockRecord ? static_cast<NcDbBlockTableRecord*>(owner) : nullptr;
  if (!block) {
    block = current;
    if (block) give(block->objectId());
  }
  // A vertex or a list's end after a polyline of its block whose list has no end joins it: saved after it, it
  // would be read into it.
  if (block && (mine & (kVertex | kSequenceEnd)) && !block->m_entities.empty()) {
    NcDbObject* last = NcDbObjectAccess::peek(block->m_entities.back());
    if ((m_traits.of(last) & kVertexRun) && static_cast<NcDbVertexRun*>(last)->m_seqend.isNull()) {
      m_lastRun = static_cast<NcDbVertexRun*>(last);
      attach(ent, current);
      return;
    }
  }
  if (block) block->m_entities.push_back(ent->objectId());
  if (mine & (kBlockReference | kVertexRun)) m_sequences.push_back(ent);
  if (mine & kBlockReference) m_lastInsert = static_cast<NcDbBlockReference*>(ent);
  m_lastRun = mine & kVertexRun ? static_cast<NcDbVertexRun*>(ent) : nullptr;
}

// The next object of an entity or objects section from group i: stray groups and objects without a name are
// stepped over (counted), an object of the other section goes where its kind belongs; obj is the object read of
// the section's own, null otherwise. next is where the section goes on.
Nc::ErrorStatus NcDbDxfReader::readSectionObject(std::size_t i, std::size_t end, bool entity, NcDbObject*& obj,
                                                 std::size_t& next) {
  obj = nullptr;
  if (m_g.code(i) != 0) {
    if (!mend(kTrashSkipped)) return fail(i, entity ? "ожидался примитив" : "ожидался объект");
    next = i + 1;
    return Nc::eOk;
  }
  next = objectEnd(i, end);
  if (!namesObject(i)) {
    ++m_mends[kTrashSkipped];
    return Nc::eOk;
  }
  if (misplaced(i, entity)) return readMisplaced(i, next);
  return readObject(i, next, entity, obj);
}

Nc::ErrorStatus NcDbDxfReader::readEntities(std::size_t i, std::size_t end, NcDbBlockTableRecord* current,
                                            const char* stop, std::size_t& next) {
  m_lastInsert = nullptr;
  m_lastRun = nullptr;
  while (i < end && !(stop && (m_g.value(i) == stop || endsBlock(i, end)))) {
    NcDbObject* obj = nullptr;
    std::size_t j = i;
    if (Nc::ErrorStatus es = readSectionObject(i, end, true, obj, j); es != Nc::eOk) return es;
    if (obj)
      attach(static_cast<NcDbEntity*>(obj), m_legacy && !stop && inPaperSpace(i, j) ? blockOf(m_db->paperSpaceId()) : current);
    i = j;
  }
  next = i;
  return Nc::eOk;
}

// Whether the object at i cannot be an entity of the block before it: the next block's BLOCK, or a block end
// whose name is damaged (its groups are those of an ENDBLK).
bool NcDbDxfReader::endsBlock(std::size_t i, std::size_t end) const {
  if (m_g.code(i) != 0) return false;
  if (m_g.value(i) == "BLOCK") return true;
  for (std::size_t k = i + 1; k < end && m_g.code(k) != 0; ++k)
    if (m_g.code(k) == 100 && m_g.value(k) == "AcDbBlockEnd") return true;
  return false;
}

// An R12 entity of the entities section is in paper space by its group 67.
bool NcDbDxfReader::inPaperSpace(std::size_t i, std::size_t j) const {
  for (std::size_t k = i + 1; k < j; ++k)
    if (m_g.code(k) == 67) return m_g.value(k).find('1') != std::string::npos;
  return false;
}

Nc::ErrorStatus NcDbDxfReader::blocks(std::size_t i, std::size_t end) {
  legacyBlockRecords(i, end);
  settleMissingTables();
  while (i < end) {
    if (m_g.code(i) != 0 || m_g.value(i) != "BLOCK") {
      if (!mend(kTrashSkipped)) return fail(i, "ожидался блок (BLOCK)");
      i = objectEnd(i, end);
      continue;
    }
    std::size_t j = objectEnd(i, end);
    std::uint64_t begin = 0;
    NcDbBlockTableRecord* rec = nullptr;
    std::wstring name, comments;
    std::int16_t flags = 0;
    NcGePoint3d origin;
    std::size_t x = xdataStart(i, j);
    NcDbDxfFiler f(m_db, &m_g, i + 1, x);
    resbuf rb{};
    while (!f.atEOF() && f.readItem(&rb) == Nc::eOk) {
      switch (rb.restype) {
        case 5: begin = parseHex(nrx::toUtf8(rb.resval.rstring)); break;
        case 330: if (!rec) rec = blockOf(nrx::asObjectId(rb)); break;
        case 2: name = rb.resval.rstring; break;
        case 70: flags = rb.resval.rint; break;
        case 10: origin = nrx::asPoint(rb); break;
        case 4: comments = rb.resval.rstring; break;
        default: break;
      }
    }
    if (f.filerStatus() != Nc::eOk && f.filerStatus() != Nc::eEndOfFile) return fail(i, nrx::toUtf8(f.errorMessage()));
    if (!rec) {
      auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
      NcDbObjectId id;
      if (bt && bt->getAt(name.c_str(), id) == Nc::eOk) rec = blockOf(id);
    }
    // A recovery gives a block the file names nowhere (its block record was unreadable) a name of its own.
    if (!rec && name.empty() && m_recover)
      for (std::size_t n = 1; name.empty() || !recordByName(m_db->m_blockTable, name).isNull(); ++n)
        name = L"Блок" + std::to_wstring(n);
    if (!rec && !name.empty() && mend(kBlockRecordsMade)) rec = makeBlockRecord(name);
    if (!rec) return fail(i, "у блока " + nrx::toUtf8(name) + " нет записи в таблице блоков");
    ++m_objectsRead;
    rec->setFlags(flags);
    rec->m_origin = origin;
    rec->m_comments = comments;
    rec->m_bracketXdata[0] = groupsOf(x, j);
    std::size_t k = j;
    if (Nc::ErrorStatus es = readEntities(j, end, rec, "ENDBLK", k); es != Nc::eOk) return es;
    if (k >= end) {
      if (!mend(kSectionsClosed)) return fail(i, "у блока " + nrx::toUtf8(name) + " нет конца (ENDBLK)");
      rec->setBracketHandles(begin, 0);
      m_maxBracket = std::max(m_maxBracket, begin);
      return Nc::eOk;
    }
    std::size_t e = objectEnd(k, end);
    std::uint64_t last = 0;
    if (m_g.value(k) != "ENDBLK") {
      // A damaged end stands for the ENDBLK; a block the next one follows at once ends before it.
      const bool damagedEnd = m_g.value(k) != "BLOCK";
      m_warnings.push_back(L"Строка " + std::to_wstring(2 * k + 2) + L": блок " + name +
                           (damagedEnd ? L" закончен строкой \"" + nrx::fromUtf8(m_g.value(k)) + L"\" вместо ENDBLK"
                                       : std::wstring(L" без ENDBLK закончен перед следующим блоком")));
      if (!damagedEnd) e = k;
    }
    if (e > k) {
      std::size_t ex = xdataStart(k, e);
      for (std::size_t g = k + 1; g < ex; ++g)
        if (m_g.code(g) == 5) last = parseHex(m_g.value(g));
      rec->m_bracketXdata[1] = groupsOf(ex, e);
    }
    rec->setBracketHandles(begin, last);
    m_maxBracket = std::max({m_maxBracket, begin, last});
    i = e;
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDxfReader::entities(std::size_t i, std::size_t end) {
  legacyBlockRecords(i, i);
  settleMissingTables();
  std::size_t next;
  return readEntities(i, end, blockOf(m_db->modelSpaceId()), nullptr, next);
}

Nc::ErrorStatus NcDbDxfReader::objects(std::size_t i, std::size_t end) {
  bool first = true;
  // An entity among the objects follows the ones before it among the objects only.
  m_lastInsert = nullptr;
  m_lastRun = nullptr;
  while (i < end) {
    NcDbObject* obj = nullptr;
    std::size_t j = i;
    if (Nc::ErrorStatus es = readSectionObject(i, end, false, obj, j); es != Nc::eOk) return es;
    if (!obj) {
      i = j;
      continue;
    }
    m_lastInsert = nullptr;
    m_lastRun = nullptr;
    // The first object of the section is the named-objects dictionary (a second section's does not replace it).
    if (first && NcDbDictionary::cast(obj) && m_db->m_namedObjects.isNull()) m_db->m_namedObjects = obj->objectId();
    noteSectionObject(obj);
    first = false;
    i = j;
  }
  return Nc::eOk;
}

// An object of the objects section (or one moved there) joins its lists.
void NcDbDxfReader::noteSectionObject(NcDbObject* obj) {
  m_sectionObjects.push_back(obj);
  if (m_traits.of(obj) & (kDictionary | kProxyObject)) m_entryHolders.push_back(obj);
  else if (NcDbLayout::cast(obj)) m_layoutsRead.push_back(obj);
}

NcDbObjectId NcDbDxfReader::recordByName(NcDbObjectId tableId, const std::wstring& name) {
  auto* t = NcDbSymbolTable::cast(NcDbObjectAccess::peek(tableId));
  NcDbObjectId id;
  if (t) t->getAt(name.c_str(), id);
  return id;
}

Nc::ErrorStatus NcDbDxfReader::finish() {
  std::uint64_t seed = std::max(m_handseed, m_maxBracket + 1);
  if (seed > m_db->m_handseed) m_db->m_handseed = seed;
  if (m_legacy) buildMissing();
  // A recovery makes the tables, spaces and dictionaries a damaged file lacks.
  if (m_recover) buildMissing();
  if (m_db->m_blockTable.isNull() || !blockOf(m_db->modelSpaceId()))
    return fail(0, "в чертеже нет пространства модели");
  if (m_db->m_layerTable.isNull() || m_db->m_namedObjects.isNull())
    return fail(0, "в чертеже нет таблицы слоёв или словаря именованных объектов");
  // The records every drawing has (layer 0, the Standard style, the linetypes by layer and by block, …) are made
  // now when the file lacks them: an entity saved on layer 0 would otherwise make it at the next read.
  if (!m_legacy) buildMissing();
  settleNamelessRecords();
  settleEntityRecords();
  settleBlockless();
  // A block the file gave no BLOCK or ENDBLK handle (or no BLOCK section at all) gets fresh ones. The
  // handles of BLOCK and ENDBLK are no objects of their own, so only here is it seen that one is taken.
  std::set<std::uint64_t> brackets;
  if (auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable)))
    for (const NcDbObjectId& id : bt->recordIds())
      if (NcDbBlockTableRecord* rec = blockOf(id)) {
        if (!rec->beginHandle() || !rec->endHandle()) {
          std::uint64_t b = rec->beginHandle() ? rec->beginHandle() : m_db->allocateHandle();
          rec->setBracketHandles(b, rec->endHandle() ? rec->endHandle() : m_db->allocateHandle());
        }
        for (std::uint64_t h : {rec->beginHandle(), rec->endHandle()}) {
          const NcDbStub* taken = m_db->stubForHandle(h, false);
          if (!brackets.insert(h).second || (taken && taken->object)) {
            if (!mend(kHandlesRenumbered)) return fail(0, "дескриптор " + hexHandle(h) + " встречается дважды");
            const std::uint64_t fresh = m_db->allocateHandle();
            brackets.insert(fresh);
            rec->setBracketHandles(h == rec->beginHandle() ? fresh : rec->beginHandle(),
                                   h == rec->beginHandle() ? rec->endHandle() : fresh);
          }
        }
      }
  // The next handle follows what the drawing holds and the file names, not the handles reading drew and left
  // unused: the same drawing read again starts from the same one.
  std::uint64_t next = std::max({m_handseed, m_fileSeed, m_maxBracket + 1});
  for (const NcDbStub& stub : m_db->stubs())
    if (stub.object) next = std::max(next, stub.handle + 1);
  for (std::uint64_t h : brackets) next = std::max(next, h + 1);
  m_db->m_handseed = next;
  m_db->m_clayer = recordByName(m_db->m_layerTable, m_clayer.empty() ? L"0" : m_clayer);
  if (m_db->m_clayer.isNull()) m_db->m_clayer = recordByName(m_db->m_layerTable, L"0");
  m_db->m_textstyle = recordByName(m_db->m_styleTable, m_textstyle.empty() ? L"Standard" : m_textstyle);
  settleEntries();
  settleGroupDictionary();
  settleLayoutDictionary();
  // At every read (counted as mended): the spaces get their layouts and every object a live owner. Other readers
  // delete a space without its layout and an object without an owner, and with them what they own.
  settleLayouts();
  settleOwners();
  settleLayoutsListed();
  // A dictionary that named an object of no owner, which another dictionary took, names it no more.
  settleEntries();
  m_sectionObjects.clear();
  m_entryHolders.clear();
  m_layoutsRead.clear();
  m_xdictOf.clear();
  settleStrayAttributes();
  settleSequenceEnds();
  settleFromDxfFields();
  keepGroups();
  settleMultilines();
  m_read.clear();
  m_mlines.clear();
  // Once for each class and version of its format that its filing refused.
  for (const auto& [refused, count] : m_refusedVersions)
    m_warnings.push_back(L"Объекты " + refused.first + L" записаны в версии формата " + refused.second +
                         L", которую эта версия программы не читает: они сохранены без изменений (объектов: " +
                         std::to_wstring(count) + L")");
  return Nc::eOk;
}
