#pragma once
// The additional drawings of a report read as side databases beside the working one.

#include <vector>

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"

class NcDbDatabase;

// The Yes/No questions a failed read of one side drawing asks, each a format with the path for its one
// string. Yes goes on (the file is skipped, or read for reading where the question offers it), No refuses.
struct SideReadQuestions {
  const wchar_t* notFound = nullptr;      // status 57
  const wchar_t* tooNew = nullptr;        // status 3
  const wchar_t* errors = nullptr;        // any other status
  const wchar_t* inUse = nullptr;         // status 336: offers a read for reading; null skips without a question
  const wchar_t* accessDenied = nullptr;  // status 53: offers a read for reading; null counts it as any other
  // Asked when the read for reading fails too; a Yes then goes on with that read's status (in use elsewhere
  // asks again). Null: that read's failure skips the file when it is not found, too new or in use, and
  // asks the errors question otherwise.
  const wchar_t* unreadable = nullptr;
};

enum class SideReadResult { Read, ReadForReading, Skipped, Refused };

// One file read into a new side database: for writing (no one else may write meanwhile) or for reading.
// db holds the database when the result is Read or ReadForReading, and is null otherwise.
SideReadResult ReadSideDrawing(const CString& path, bool forWriting, const SideReadQuestions& questions,
                               NcDbDatabase*& db);

// Appends the working database, then each file read for reading (shared). A file that cannot be read asks
// whether to go on ("Файл %s не найден по указанному пути. Продолжить?", "Файл %s создан в более поздней
// версии. Продолжить?", "Ошибки при открытии файла %s. Продолжить?"; a file in use elsewhere is skipped
// without a question). On No every side database read so far is deleted, the list holds the working
// database alone and the result is false: the report stops. The caller deletes the further entries with
// CloseSideDrawings.
bool OpenSideDrawings(const CStringArray& files, std::vector<NcDbDatabase*>& databases);
// Deletes every entry but the working database, and empties the list.
void CloseSideDrawings(std::vector<NcDbDatabase*>& databases);
