#include "drawingdata/WorkingDatabase.h"

#include "platform/nrx/NcDbDatabase.h"

NcDbDatabase* WorkingDb() { return ncdbHostApplicationServices()->workingDatabase(); }
