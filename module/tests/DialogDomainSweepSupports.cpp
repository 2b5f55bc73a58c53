// The swept dialogs of the supports: wiring accessories and cable supports.
#include "module/tests/DialogDomainSweep.h"

std::vector<SweptDialog> SweptSupportDialogs() { return {}; }
