#pragma once
// The window framework offers here: nothing (internals of CDatabase and CRecordset).
// Our stand-in: the process's ODBC environment and the text locale of ODBC calls.
//
// unixODBC converts between the wide API and SQLite's narrow driver through the
// calling thread's character set, so every ODBC call runs under a
// KvOdbcCall, which makes that UTF-8 for the length of the call and restores
// the thread's own locale afterwards (the rest of the process is not touched).

#include <locale.h>

#include "platform/mfc/OdbcApi.h"

class KvOdbcCall {
 public:
  KvOdbcCall();
  ~KvOdbcCall();
  KvOdbcCall(const KvOdbcCall&) = delete;
  KvOdbcCall& operator=(const KvOdbcCall&) = delete;

 private:
  locale_t m_old;
};

// The shared environment (ODBC 3), created on first use.
SQLHENV KvOdbcEnvironment();
