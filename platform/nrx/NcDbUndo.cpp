#include "platform/nrx/NcDbUndo.h"

#include <stdexcept>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbLookupSerial.h"

void NcDbUndoLog::beginGroup(const wchar_t* commandName) {
  if (m_depth++ > 0) return;
  m_open = Step{};
  m_open.name = commandName ? commandName : L"";
  m_open.before = header();
}

void NcDbUndoLog::endGroup() {
  if (m_depth == 0 || --m_depth > 0) return;
  Step step = std::move(m_open);
  m_open = Step{};
  step.after = header();
  const Header& a = step.before;
  const Header& b = step.after;
  const bool headerChanged = a.clayer != b.clayer || a.textstyle != b.textstyle || a.textsize != b.textsize ||
                             a.insunits != b.insunits || a.tilemode != b.tilemode;
  if (step.entries.empty() && !headerChanged) return;
  step.index.clear();
  m_done.push_back(std::move(step));
  m_undone.clear();
}

NcDbUndoLog::State NcDbUndoLog::capture(const NcDbObject* obj) const {
  State s;
  s.exists = true;
  s.erased = obj->isErased();
  s.removed = NcDbObjectAccess::removedRaw(obj);
  // The object files itself open for read, as a class that asserts it expects.
  NcDbObjectPointer<NcDbObject> reading;
  if (!obj->isReadEnabled()) reading.open(obj->objectId(), NcDb::kForNotify, true);
  NcDbDwgFiler filer(NcDb::kUndoFiler, m_db);
  obj->dwgOutFields(&filer);
  s.fields = filer.bytes();
  return s;
}

void NcDbUndoLog::noteChange(NcDbObject* obj) {
  if (!recording() || !obj || obj->isNewObject()) return;
  NcDbStub* stub = obj->objectId().stub();
  if (m_open.index.contains(stub)) return;
  Entry entry{obj->objectId(), {}, {}};
  try {
    entry.before = capture(obj);
  } catch (const std::exception&) {
    return;  // an object that cannot file itself stays out of the step, and the change goes on
  }
  m_open.index.emplace(stub, m_open.entries.size());
  m_open.entries.push_back(std::move(entry));
}

void NcDbUndoLog::noteNew(NcDbObject* obj) {
  if (!recording() || !obj || obj->isNewObject()) return;
  NcDbStub* stub = obj->objectId().stub();
  if (m_open.index.contains(stub)) return;
  m_open.index.emplace(stub, m_open.entries.size());
  m_open.entries.push_back(Entry{obj->objectId(), State{}, State{}});
}

void NcDbUndoLog::restore(NcDbObject* obj, const State& state) {
  if (state.exists) {
    NcDbDwgFiler filer(NcDb::kUndoFiler, m_db);
    filer.setBytes(state.fields);
    // The object files itself in as it would when opened for write.
    const bool open = obj->isReadEnabled();
    if (!open) NcDbObjectAccess::setWritingRaw(obj);
    try {
      obj->dwgInFields(&filer);
    } catch (const std::logic_error&) {
    }
    if (!open) NcDbObjectAccess::setClosed(obj);
    if (state.removed) NcDbObjectAccess::setRemovedRaw(obj);
    else if (NcDbObjectAccess::removedRaw(obj)) NcDbObjectAccess::setOwnerRaw(obj, obj->ownerId());
  }
  NcDbObjectAccess::setErasedRaw(obj, state.exists ? state.erased : true);
  ncdbLookupChanged();
  // Views and indexes that noted the object's write count see it changed.
  ++obj->objectId().stub()->writes;
  m_db->noteChange();
}

NcDbUndoLog::Header NcDbUndoLog::header() const {
  return Header{m_db->clayer(), m_db->textstyle(), m_db->textsize(), static_cast<int>(m_db->insunits()),
                m_db->tilemode()};
}

void NcDbUndoLog::setHeader(const Header& h) {
  if (h.clayer.isValid()) m_db->setClayer(h.clayer);
  if (h.textstyle.isValid()) m_db->setTextstyle(h.textstyle);
  m_db->setTextsize(h.textsize);
  m_db->setInsunits(static_cast<NcDb::UnitsValue>(h.insunits));
  m_db->setTilemode(h.tilemode);
}

void NcDbUndoLog::replay(std::vector<Step>& from, std::vector<Step>& to, bool undoing,
                         std::vector<std::wstring>* names) {
  Step step = std::move(from.back());
  from.pop_back();
  m_restoring = true;
  // What the step left is filed whole before anything is taken back: a container files only the entries
  // that are alive, and the undo erases the objects the step made.
  if (undoing)
    for (Entry& e : step.entries)
      if (NcDbObject* obj = NcDbObjectAccess::peek(e.id)) e.after = capture(obj);
  for (Entry& e : step.entries)
    if (NcDbObject* obj = NcDbObjectAccess::peek(e.id)) restore(obj, undoing ? e.before : e.after);
  setHeader(undoing ? step.before : step.after);
  m_restoring = false;
  // The header an undo or a redo puts back is not a change of the step open around it (the U command's own),
  // which would else be kept as a step and end what could be redone.
  if (m_depth > 0) m_open.before = header();
  if (names) names->push_back(step.name);
  to.push_back(std::move(step));
}

int NcDbUndoLog::undo(int count, std::vector<std::wstring>* names) {
  int n = 0;
  for (; n < count && !m_done.empty(); ++n) replay(m_done, m_undone, true, names);
  return n;
}

int NcDbUndoLog::redo(int count, std::vector<std::wstring>* names) {
  int n = 0;
  for (; n < count && !m_undone.empty(); ++n) replay(m_undone, m_done, false, names);
  return n;
}

void NcDbUndoLog::clear() {
  m_done.clear();
  m_undone.clear();
  m_open = Step{};
}

void ncdbUndoNoteChange(NcDbObject* obj) {
  if (NcDbDatabase* db = obj ? obj->database() : nullptr)
    if (NcDbUndoLog* log = db->undoRecording()) log->noteChange(obj);
}

void ncdbUndoNoteNew(NcDbObject* obj) {
  if (NcDbDatabase* db = obj ? obj->database() : nullptr)
    if (NcDbUndoLog* log = db->undoRecording()) log->noteNew(obj);
}
