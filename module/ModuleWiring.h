#pragma once
// The module's wiring: fills the shell's hooks (shell/ModuleServices.h) with the subsystems that exist.
// Done once, before the host's first message (at library load, or by a test).

void WireModule();
