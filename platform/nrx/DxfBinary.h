#pragma once
// The host offers here: nothing; this is the platform's own reading of binary DXF files.
// Our stand-in: a binary file is turned into the text of the same groups in an ASCII file, which the one
// reader then reads (code pages, escapes and all). R12 files give each group code in one byte (255 escaping
// a two-byte code), later ones in two; values are little-endian, texts end at a NUL byte, binary chunks
// carry a length byte. A text holding a line end, which an ASCII file cannot hold, has it as a space.

#include <string>
#include <string_view>

namespace nrx {

// Whether the file starts with the sentinel of a binary DXF file.
bool isBinaryDxf(std::string_view data);

// The groups of a binary file as ASCII DXF text. False with error (in Russian, naming the byte offset) when
// the file ends inside a group; text then holds the groups before it.
bool binaryDxfToText(std::string_view data, std::string& text, std::wstring& error);

}  // namespace nrx
