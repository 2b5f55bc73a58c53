#pragma once
// The desktop database's driver speaks the system's language: its diagnostics reach the user in Russian.
// Our stand-in: the English diagnostics of SQLite's ODBC driver and of unixODBC's driver manager are put in
// Russian here, their origin tag ("[SQLite]") kept before them; a text this table does not know keeps its
// words after a Russian lead, so that nothing of the cause is lost.

#include <string>

// The diagnostic as the user reads it.
std::wstring KvDriverMessage(const std::wstring& message);
