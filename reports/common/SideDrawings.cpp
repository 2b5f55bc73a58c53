/*
 * Reads drawings into side databases and turns the status of each read into a result, asking the
 * user where the supplied texts call for it. A list is built by reading the files one by one
 * behind the working database, and must later be closed to release them. A database outlives a
 * read only if that read succeeded.
 */
#include "reports/common/SideDrawings.h"

#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSideDatabase.h"

namespace {

bool AskYes(const wchar_t* format, const CString& path) {
  CString question;
  question.Format(format, path.GetString());
  return AfxMessageBox(question, MB_YESNO) == IDYES;
}

// Each attempt gets a new database, the one from the failed attempt being deleted first. It is
// built without default contents, as a database about to be read into must be.
int ReadInto(NcDbDatabase*& db, const CString& path, int mode) {
  ncdbDeleteSideDatabase(db);
  db = new NcDbDatabase(false, true);
  return ncdbReadSideDatabase(db, path, mode, true);
}

SideReadResult Drop(NcDbDatabase*& db, SideReadResult result) {
  ncdbDeleteSideDatabase(db);
  db = nullptr;
  return result;
}

SideReadResult SkipIfYes(NcDbDatabase*& db, const wchar_t* question, const CString& path) {
  return Drop(db, AskYes(question, path) ? SideReadResult::Skipped : SideReadResult::Refused);
}

}  // namespace

SideReadResult ReadSideDrawing(const CString& path, bool forWriting, const SideReadQuestions& questions,
                               NcDbDatabase*& db) {
  db = nullptr;
  int status = ReadInto(db, path, forWriting ? kSideReadDenyWrite : kSideReadShared);
  if (status == kSideStatusOk) return forWriting ? SideReadResult::Read : SideReadResult::ReadForReading;
  // Goes round again only when the read for reading finds the file in use and the user answers Yes
  // to the unreadable question.
  for (;;) {
    const wchar_t* offer = nullptr;
    if (status == kSideStatusInUse) offer = questions.inUse;
    if (status == kSideStatusAccess) offer = questions.accessDenied;
    if (status == kSideStatusNotFound) return SkipIfYes(db, questions.notFound, path);
    if (status == kSideStatusTooNew) return SkipIfYes(db, questions.tooNew, path);
    // Must come before the general test for a missing offer, which would ask the errors question
    // about a file in use.
    if (status == kSideStatusInUse && !offer) return Drop(db, SideReadResult::Skipped);
    if (!offer) return SkipIfYes(db, questions.errors, path);
    if (!AskYes(offer, path)) return Drop(db, SideReadResult::Refused);
    status = ReadInto(db, path, kSideReadShared);
    if (status == kSideStatusOk) return SideReadResult::ReadForReading;
    if (!questions.unreadable) {
      if (status == kSideStatusNotFound || status == kSideStatusTooNew || status == kSideStatusInUse)
        return Drop(db, SideReadResult::Skipped);
      return SkipIfYes(db, questions.errors, path);
    }
    if (!AskYes(questions.unreadable, path)) return Drop(db, SideReadResult::Refused);
    if (status == kSideStatusNotFound || status == kSideStatusTooNew) return Drop(db, SideReadResult::Skipped);
    if (status != kSideStatusInUse) return SkipIfYes(db, questions.errors, path);
  }
}

bool OpenSideDrawings(const CStringArray& files, std::vector<NcDbDatabase*>& databases) {
  SideReadQuestions questions;
  questions.notFound = L"Файл %s не найден по указанному пути. Продолжить?";
  questions.tooNew = L"Файл %s создан в более поздней версии. Продолжить?";
  questions.errors = L"Ошибки при открытии файла %s. Продолжить?";
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  databases.push_back(working);
  // Marks where this call's side databases start, so a refusal deletes those alone and never the
  // working database.
  const std::size_t first = databases.size();
  for (INT_PTR i = 0; i < files.GetSize(); ++i) {
    NcDbDatabase* db = nullptr;
    const SideReadResult read = ReadSideDrawing(files[i], false, questions, db);
    // A skipped file adds no entry, so positions in the list need not match those in files.
    if (db) databases.push_back(db);
    if (read != SideReadResult::Refused) continue;
    for (std::size_t k = first; k < databases.size(); ++k) ncdbDeleteSideDatabase(databases[k]);
    databases.resize(first);
    return false;
  }
  return true;
}

void CloseSideDrawings(std::vector<NcDbDatabase*>& databases) {
  // The working database is looked up again, so it must still be the one that OpenSideDrawings put
  // in the list.
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  for (NcDbDatabase* db : databases)
    if (db != working) ncdbDeleteSideDatabase(db);
  databases.clear();
}
