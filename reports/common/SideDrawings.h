#pragma once
// The additional drawings of a report read as side databases beside the working one.

#include <vector>

#include "platform/mfc/Array.h"

class NcDbDatabase;

// Appends the working database, then each file read for reading (shared). A file that cannot be read asks
// whether to go on ("Файл %s не найден по указанному пути. Продолжить?", "Файл %s создан в более поздней
// версии. Продолжить?", "Ошибки при открытии файла %s. Продолжить?"; a file in use elsewhere is skipped
// without a question). On No every side database read so far is deleted, the list holds the working
// database alone and the result is false: the report stops. The caller deletes the further entries with
// CloseSideDrawings.
bool OpenSideDrawings(const CStringArray& files, std::vector<NcDbDatabase*>& databases);
// Deletes every entry but the working database, and empties the list.
void CloseSideDrawings(std::vector<NcDbDatabase*>& databases);
