#include "elements/insertion/ReceiverDialogServices.h"

ReceiverDialogServices g_ReceiverDialogServices;
