// Receiver labels and rooms on the plan: the receiver's label builder in the label dispatch.

#include "elements/receivers/ReceiverRecList.h"
#include "marking/ElemRecList.h"

void WireRoomPlan() { g_RecListBuilders.receiver = MakeReceiverRecList; }
