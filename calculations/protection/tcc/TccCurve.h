#pragma once
// The rows of one time-current curve name as a chain of plain records: the lookup that gathers one
// band (with the middle curves) and one contact heating state, and the release of such chains.

#include "platform/mfc/Database.h"
#include "platform/mfc/String.h"

struct TccCurveRecord {
  static constexpr int kPairCount = 30;

  TccCurveRecord* next = nullptr;
  wchar_t Serias[100] = {};
  double MediaT = 0.0;
  short PhaseCnt = 0;
  wchar_t XFrom[20] = {};
  wchar_t CLevel[20] = {};
  double XLowLimit = 0.0, XUpLimit = 0.0, CalcXCond = 0.0, DI = 0.0, KI = 0.0, CI = 0.0, CalcTmCond = 0.0;
  double D[kPairCount] = {};
  double K[kPairCount] = {};
};

// The rows whose CurveName is the name, whose CLevel is the band or "средняя" and whose HotCond is the
// heating state, in the database's order; null when there is none or the query fails. The mark, rating,
// time setting and message take no part. The caller releases the chain with FreePtrList.
TccCurveRecord* GetCommutTccCurve(CDatabase* pDatabase, const CString& curveName, const CString& mark, double dIbn,
                                  double dT1f, const CString& band, const CString& heatState, CString& message);

// Copies a text into a fixed field, cut to the field and always terminated.
template <std::size_t N>
void CopyToField(wchar_t (&field)[N], const wchar_t* text) {
  std::size_t i = 0;
  for (; text && text[i] && i + 1 < N; ++i) field[i] = text[i];
  field[i] = L'\0';
}

// Deletes every node of a chain linked by `next` and sets the head to null.
template <class Node>
void FreePtrList(Node*& head) {
  while (head) {
    Node* next = head->next;
    delete head;
    head = next;
  }
}

// A chain of chains: each outer node's inner chain `list` goes before the node itself.
template <class Outer>
void FreePtrListList(Outer*& head) {
  while (head) {
    Outer* next = head->next;
    FreePtrList(head->list);
    delete head;
    head = next;
  }
}
