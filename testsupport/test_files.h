#pragma once
// Whole files in the test's working folder, byte for byte.
#include <string>

namespace krx::test {

// The file's full name, as the programs show and store it.
std::string FullPath(const std::string& name);
std::string ReadFile(const std::string& path);
// Replaces the file, even one a test made read-only before.
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace krx::test
