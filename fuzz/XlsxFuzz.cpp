// The workbook reader on whole files: any bytes either load (and then save) or are refused with XlsxError.
#include "fuzz/FuzzSupport.h"
#include "platform/excel/Xlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path in = kvfuzz::WriteInput(data, size, ".xlsx");
  try {
    auto book = kv::xlsx::Workbook::Load(in);
    book->Save(kvfuzz::OutputFile(".xlsx"));
  } catch (const kv::xlsx::XlsxError&) {
  }
  return 0;
}
