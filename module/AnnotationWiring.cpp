// Leaders, labels and protection zones: the leader object's class.

#include "annotation/ZT_Leader.h"
#include "shell/ModuleServices.h"

void WireAnnotation() {
  g_ModuleClasses[2] = {&ZT_Leader::rxInit, &ZT_Leader::desc};
}
