#pragma once
// The bytes of a UTF-16 little-endian text file: the byte-order mark FF FE,
// then each 16-bit unit low byte first.
#include <string>

namespace krx::test {

inline std::string Utf16FileBytes(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

} // namespace krx::test
