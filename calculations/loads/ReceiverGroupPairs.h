#pragma once
// The receiver-group pairs of a drawing (settings record KV_RECEIVER_GROUPS): when both groups of a pair meet
// at a node, the power of the first counts with the pair's participation coefficient of the node's level. The
// record is one block of seven values per pair: 300 group 1, 301 group 2, 40-43 the coefficients of the
// group-board, distribution-board, input-board and power-source levels, 60 the priority (0, 1 or 2).

#include "platform/nrx/Resbuf.h"

inline constexpr const wchar_t* kReceiverGroupsRecord = L"KV_RECEIVER_GROUPS";
// Group names hold at most kGroupNameSize - 1 characters; longer names are cut.
inline constexpr int kGroupNameSize = 255;

struct ReceiverGroupPair {
  ReceiverGroupPair* next = nullptr;
  wchar_t szGroup1[kGroupNameSize] = {};
  wchar_t szGroup2[kGroupNameSize] = {};
  double dK[4] = {1.0, 1.0, 1.0, 1.0};  // group-board, distribution-board, input-board, power-source level
  int nPriority = 1;
};

ReceiverGroupPair* NewReceiverGroupPair();
// Frees the whole list and nulls the head; a null head is left alone.
void FreeReceiverGroupPairs(ReceiverGroupPair*& head);
// Copies at most kGroupNameSize - 1 characters of the text into a name field.
void SetGroupName(wchar_t (&field)[kGroupNameSize], const wchar_t* text);

// The pairs of a record chain in record order; null when it holds none. A block starts at a 300 value with a
// non-empty text; a block cut short by the end of the chain is dropped, and a value of another type than its
// place needs keeps that field's preset.
ReceiverGroupPair* ReadReceiverGroupPairs(const resbuf* chain);
// The pairs of the working drawing; null without the record or pairs.
ReceiverGroupPair* GetReceiverGroupPairs();

// Replaces the working drawing's record by the chain (an empty chain empties it), creating the record when
// the drawing has none; false when the dictionary or the record cannot be opened.
bool WriteReceiverGroupPairs(const resbuf* chain);
