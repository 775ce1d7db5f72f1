/*
 * Reads and writes whole files in binary mode, so line ends are not translated, and resolves names
 * against the current folder.
 */
#include "test_files.h"

#include <windows.h>

#include <fstream>
#include <iterator>

namespace krx::test {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FullPath(const std::string& name)
{
    char path[MAX_PATH];
    ::GetFullPathNameA(name.c_str(), MAX_PATH, path, nullptr);
    return path;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace krx::test
