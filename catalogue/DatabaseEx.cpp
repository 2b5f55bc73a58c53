/*
 * Passes connection failures to AfxThrowDBException, so ThrowDBException does not return normally.
 */
#include "catalogue/DatabaseEx.h"

CDatabaseEx::~CDatabaseEx() = default;

void CDatabaseEx::ThrowDBException(RETCODE nRetCode, HSTMT hstmt) { AfxThrowDBException(nRetCode, this, hstmt); }
