/*
 * Gives the version text as a string literal, never to be freed.
 */
#include "platform/shared/Platform.h"

const char* KvPlatformVersion() { return "7.0 (Linux)"; }
