#pragma once
// The window framework offers here: one header that brings in its value classes.
// Our stand-in: strings and collections only; windows, dialogs and ODBC have their own headers.

#include "platform/mfc/Array.h"
#include "platform/mfc/List.h"
#include "platform/mfc/Map.h"
#include "platform/mfc/String.h"
