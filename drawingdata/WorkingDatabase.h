#pragma once
// The drawing the module's commands work on: the host's working database.

class NcDbDatabase;

NcDbDatabase* WorkingDb();
