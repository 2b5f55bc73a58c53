#pragma once
// The module's start-up (classes, services, commands, installation folders, catalogue connection, curve
// report file) and its unload sequence.

// The registry key of the installation, under the current user, and its values.
#define KV_REGISTRY_KEY L"SOFTWARE\\Kolvard\\Kolvard7"
#define KV_REGISTRY_INSTALL_PATH L"Путь к Kolvard"

void InitModule();
void UnloadModule();

// The names of the module's classes and of the services registered after them (null: none), in order.
struct ModuleClassEntry {
  const wchar_t* className;
  const wchar_t* service;
};
extern const ModuleClassEntry g_ModuleClassTable[9];
