#pragma once
// The zip archive a workbook is saved as: every part deflated at zlib's fastest level, the large ones in
// pieces on several threads (each piece ends on a byte boundary, so the pieces together are one stream).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::xlsx {

struct ZipEntry {
    std::string_view name;  // UTF-8 archive path
    std::string_view bytes; // the part as it is to be read back
};

// Writes the archive, entries in the order given; throws XlsxError when the file cannot be written.
void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries);

} // namespace kv::xlsx
