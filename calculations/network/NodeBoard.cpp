#include "calculations/network/NodeBoard.h"

#include "drawingdata/ElemContainment.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"

bool FindNodeBoard(const resbuf* boards, const ads_name elem, ads_name board) {
  for (const resbuf* rb = boards; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME && IsElemInsideEnt(elem, rb->resval.rlname, 1, true)) {
      CopyEName(board, rb->resval.rlname);
      return true;
    }
  return false;
}

CString NodeBoardDesignation(const resbuf* boards, const ads_name elem) {
  CString designation;
  ads_name board = {0, 0};
  if (FindNodeBoard(boards, elem, board)) GetElemString(board, L"KVE_DRAW", 2, designation);
  return designation;
}
