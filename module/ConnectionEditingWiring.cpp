// The connection editing: the laying readers behind the connection data and its label texts, and the
// geometry commands on connections.

#include "connections/editing/LayingConditions.h"
#include "shell/ModuleServices.h"

void WireConnectionEditing() {
  InstallLayingReaders();
}
