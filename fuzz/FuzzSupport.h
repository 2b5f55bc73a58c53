#pragma once
// What the fuzz targets share: the input written to a file of the process's own (the readers take paths).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kvfuzz {

// A file in the temporary folder, named for the process and the extension, holding the bytes.
inline std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, const char* extension) {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kvfuzz-" + std::to_string(::getpid()) + extension);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  return file;
}

inline std::filesystem::path OutputFile(const char* extension) {
  return std::filesystem::temp_directory_path() / ("kvfuzz-" + std::to_string(::getpid()) + "-out" + extension);
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kvfuzz
