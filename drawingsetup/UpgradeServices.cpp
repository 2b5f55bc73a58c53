#include "drawingsetup/UpgradeServices.h"

UpgradeServices g_UpgradeServices;
