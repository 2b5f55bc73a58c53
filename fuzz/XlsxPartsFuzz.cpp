// The workbook reader on its XML parts: the input is a list of parts, each "@@@name" on a line of its own and then
// the part's bytes, packed into a workbook archive here so that the fuzzer works on the XML and not on the zip.
// The workbook either loads, saves and loads again, or is refused with XlsxError.
#include <zip.h>

#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/excel/Xlsx.h"

namespace {

std::vector<std::pair<std::string, std::string>> SplitParts(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> parts;
  constexpr std::string_view kMark = "@@@";
  std::size_t at = text.find(kMark);
  while (at != std::string_view::npos) {
    const std::size_t nameEnd = text.find('\n', at);
    if (nameEnd == std::string_view::npos) break;
    const std::size_t next = text.find(kMark, nameEnd + 1);
    const std::size_t end = next == std::string_view::npos ? text.size() : next;
    std::string name(text.substr(at + kMark.size(), nameEnd - at - kMark.size()));
    std::string body(text.substr(nameEnd + 1, end - nameEnd - 1));
    if (!body.empty() && body.back() == '\n') body.pop_back();
    if (!name.empty()) parts.emplace_back(std::move(name), std::move(body));
    at = next;
  }
  return parts;
}

bool WriteArchive(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& parts) {
  int error = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const auto& [name, body] : parts) {
    zip_source_t* source = zip_source_buffer(zip, body.data(), body.size(), 0);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      if (source) zip_source_free(source);
      zip_discard(zip);
      return false;
    }
  }
  if (zip_close(zip) == 0) return true;
  zip_discard(zip);  // a failed close leaves the archive open
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = SplitParts(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::filesystem::path in = kvfuzz::OutputFile("-in.xlsx"), out = kvfuzz::OutputFile(".xlsx");
  if (parts.empty() || !WriteArchive(in, parts)) return 0;
  try {
    kv::xlsx::Workbook::Load(in)->Save(out);
    kv::xlsx::Workbook::Load(out);
  } catch (const kv::xlsx::XlsxError&) {
  }
  return 0;
}
