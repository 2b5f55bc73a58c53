// Receiver labels and rooms on the plan: the receiver's label builder in the label dispatch, the room
// commands on the plan and their dialogs.

#include "elements/receivers/DrawUtilities.h"
#include "elements/receivers/ReceiverRecList.h"
#include "elements/receivers/RoomExplication.h"
#include "elements/receivers/RoomNumbering.h"
#include "elements/receivers/RoomPick.h"
#include "elements/receivers/RoomPlanDialogs.h"
#include "elements/receivers/SpravRecords.h"
#include "marking/ElemRecList.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireRoomPlan() {
  AddRoomPlanResources(ShellResourceModule());
  g_RecListBuilders.receiver = MakeReceiverRecList;
  SetCommandHandler(L"SetCurrentRoom", SetCurrentRoom);
  SetCommandHandler(L"DelCurrentRoom", DelCurrentRoom);
  SetCommandHandler(L"DelCalcPointMark", DelCalcPointMark);
  SetCommandHandler(L"RoomNumbering", RoomNumbering);
  SetCommandHandler(L"ChangeRooms", ChangeRooms);
  SetCommandHandler(L"RoomExplication", RoomExplication);
  SetCommandHandler(L"SetDrawScale", SetDrawScale);
  SetCommandHandler(L"rd", rd);
  SetCommandHandler(L"InsertSpravRecord", InsertSpravRecord);
}
