#include "platform/shared/tests/TestPaths.h"

#include <cstdlib>

namespace kvtest {

namespace {

// ctest sets the trees in the environment; a test program started by hand falls back on the trees it was
// built from.
std::string TreeFromEnvironment(const char* name, const char* builtWith)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(builtWith);
}

}

const std::string& SourceDir()
{
    static const std::string dir = TreeFromEnvironment("KV_SOURCE_DIR", KV_TEST_SOURCE_DIR);
    return dir;
}

const std::string& BinaryDir()
{
    static const std::string dir = TreeFromEnvironment("KV_BINARY_DIR", KV_TEST_BINARY_DIR);
    return dir;
}

}
