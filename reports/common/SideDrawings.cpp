#include "reports/common/SideDrawings.h"

#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSideDatabase.h"

namespace {

// The question for a read that failed with the status; null for a file skipped without one.
const wchar_t* QuestionOf(int status) {
  switch (status) {
    case kSideStatusNotFound: return L"Файл %s не найден по указанному пути. Продолжить?";
    case kSideStatusTooNew: return L"Файл %s создан в более поздней версии. Продолжить?";
    case kSideStatusInUse: return nullptr;
    default: return L"Ошибки при открытии файла %s. Продолжить?";
  }
}

}  // namespace

bool OpenSideDrawings(const CStringArray& files, std::vector<NcDbDatabase*>& databases) {
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  databases.push_back(working);
  const std::size_t first = databases.size();
  for (INT_PTR i = 0; i < files.GetSize(); ++i) {
    auto* db = new NcDbDatabase(false, true);
    const int status = ncdbReadSideDatabase(db, files[i], kSideReadShared, true);
    if (status == kSideStatusOk) {
      databases.push_back(db);
      continue;
    }
    ncdbDeleteSideDatabase(db);
    const wchar_t* question = QuestionOf(status);
    if (!question) continue;
    CString text;
    text.Format(question, files[i].GetString());
    if (AfxMessageBox(text, MB_YESNO) == IDYES) continue;
    for (std::size_t k = first; k < databases.size(); ++k) ncdbDeleteSideDatabase(databases[k]);
    databases.resize(first);
    return false;
  }
  return true;
}

void CloseSideDrawings(std::vector<NcDbDatabase*>& databases) {
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  for (NcDbDatabase* db : databases)
    if (db != working) ncdbDeleteSideDatabase(db);
  databases.clear();
}
