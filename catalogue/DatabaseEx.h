#pragma once
// The connection class of every catalogue database: the framework's
// CDatabase whose failures raise CDBException with the return code, the
// connection and the statement handle.

#include "platform/mfc/Database.h"

class CDatabaseEx : public CDatabase {
 public:
  CDatabaseEx() = default;
  ~CDatabaseEx() override;
  void ThrowDBException(RETCODE nRetCode, HSTMT hstmt = nullptr) override;
};
