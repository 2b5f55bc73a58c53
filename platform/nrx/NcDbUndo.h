#pragma once
// The host offers here: undo and redo of whole commands; each command's changes to a database are one step.
// Our stand-in: an object is filed through its own dwgOutFields (the undo filer) before a step first changes
// it, and filed back through dwgInFields by the undo; an object the step made is erased by the undo. A step
// also restores the header's current layer, text style and size, units and space. Reactors are not told of
// what an undo or a redo restores.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"

class NcDbDatabase;
class NcDbObject;

class NcDbUndoLog {
 public:
  explicit NcDbUndoLog(NcDbDatabase* db) : m_db(db) {}

  // Steps nest: only the outermost begin and end form one, named after its command. An empty step is
  // dropped; a step that changed something clears what could be redone.
  void beginGroup(const wchar_t* commandName);
  void endGroup();
  bool recording() const { return m_depth > 0 && !m_restoring; }

  // Before the open step first changes the object (it is still as it was).
  void noteChange(NcDbObject* obj);
  // The open step made the object resident.
  void noteNew(NcDbObject* obj);

  // Undoes (redoes) up to count steps, the latest first; the names of the commands undone (redone) are
  // appended. Returns how many were.
  int undo(int count, std::vector<std::wstring>* names = nullptr);
  int redo(int count, std::vector<std::wstring>* names = nullptr);
  bool canUndo() const { return !m_done.empty(); }
  bool canRedo() const { return !m_undone.empty(); }
  // Forgets every step (the content was replaced by a read).
  void clear();

 private:
  // What an object held at one moment; exists is false before the step made it.
  struct State {
    bool exists = false, erased = false, removed = false;
    std::vector<std::uint8_t> fields;
  };
  struct Entry {
    NcDbObjectId id;
    State before, after;
  };
  struct Header {
    NcDbObjectId clayer, textstyle;
    double textsize = 0;
    int insunits = 0;
    bool tilemode = true;
  };
  struct Step {
    std::wstring name;
    std::vector<Entry> entries;
    std::unordered_map<NcDbStub*, std::size_t> index;
    Header before, after;
  };

  State capture(const NcDbObject* obj) const;
  void restore(NcDbObject* obj, const State& state);
  Header header() const;
  void setHeader(const Header& h);
  // Takes the latest step of from back to its before (undo) or after (redo) states, onto to.
  void replay(std::vector<Step>& from, std::vector<Step>& to, bool undoing, std::vector<std::wstring>* names);

  NcDbDatabase* m_db;
  std::vector<Step> m_done, m_undone;
  Step m_open;
  int m_depth = 0;
  bool m_restoring = false;
};

// What a change of an object asks first: its database's log while a step records, else nothing.
void ncdbUndoNoteChange(NcDbObject* obj);
void ncdbUndoNoteNew(NcDbObject* obj);
