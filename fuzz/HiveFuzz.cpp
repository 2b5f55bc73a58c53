// The registry hive files: any text parses into keys (with its faults listed), and what it holds writes out as
// a hive that parses again without faults into the same keys and value data.
#include <cstdlib>

#include "platform/win/RegistryHive.h"

namespace {

bool Same(const kv::win::registry::Key& a, const kv::win::registry::Key& b) {
  if (a.values.size() != b.values.size() || a.keys.size() != b.keys.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i)
    if (a.values[i].name != b.values[i].name || a.values[i].type != b.values[i].type ||
        a.values[i].data != b.values[i].data)
      return false;
  for (std::size_t i = 0; i < a.keys.size(); ++i)
    if (a.keys[i]->name != b.keys[i]->name || !Same(*a.keys[i], *b.keys[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kv::win::registry;
  ParsedHive parsed = ParseHive(std::string_view(reinterpret_cast<const char*>(data), size));
  ParsedHive again = ParseHive(FormatHive(parsed.root, "HKEY_CURRENT_USER"));
  if (!again.faults.empty() || !Same(parsed.root, again.root)) std::abort();
  return 0;
}
