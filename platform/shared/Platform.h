#pragma once
// The platform as one shared library (libkvplatform.so) for the host and the module: its version text.

const char* KvPlatformVersion();
