#pragma once
// The source and build trees the tests run against. Only one small library knows them (kv_test_paths), so
// that every test object compiles alike in every checkout and the compiler cache serves them all.

#include <string>

namespace kvtest {

const std::string& SourceDir();
const std::string& BinaryDir();

}
