#pragma once
// Files opened and saved over themselves without an edit. Those that
// opening reads as they are come back byte for byte, without a question;
// those that opening changes (NUL bytes, characters the code page lacks,
// lines too wide) make the save ask first, naming why, and No leaves them
// as they were. The line ends of each kind are among them: CR alone (the
// line ends of older systems), CR LF, LF, and mixed.
#include "utf16_bytes.h"

#include <string>
#include <vector>

namespace krx::test {

struct UneditedFile
{
    const char* kind;
    std::string bytes;
    // A part of the question's line on why, or nullptr when the save asks
    // nothing.
    const char* reason;
};

inline std::vector<UneditedFile> UneditedFiles()
{
    // 300 lines of 30 bytes and a CR each: 9,300 bytes.
    std::string crLines;
    for (int i = 0; i < 300; ++i) {
        std::string line = "line " + std::to_string(i) + " of the CR-only file";
        crLines += line + std::string(30 - line.size(), '.') + "\r";
    }
    const char* const wide = "lines wider than 2048 columns";
    const std::string wideLine(3000, 'w');
    return {
        {"CR line ends", crLines, nullptr},
        {"CR line ends, the last line without one", "one\rtwo\rthree", nullptr},
        {"CR line ends, a line too wide", "a\r" + wideLine + "\rb\r", wide},
        {"CR LF line ends", "int a;\r\nint b;\r\n", nullptr},
        {"LF line ends", "int a;\nint b;", nullptr},
        {"mixed line ends", "one\r\ntwo\rstill two\nthree\n\rfour\r", nullptr},
        {"UTF-16, CR line ends", Utf16FileBytes(L"caf\u00E9\rna\u00EFve\r"), nullptr},
        {"UTF-16 of odd length", Utf16FileBytes(L"ab\r\ncd") + "x", nullptr},
        {"UTF-16 of odd length, CR line ends", Utf16FileBytes(L"ab\rcd") + std::string(1, '\0'), nullptr},
        {"NUL bytes", std::string("int a;\0\0\r\n", 10), "NUL bytes"},
        {"UTF-16 with NUL characters", Utf16FileBytes(std::wstring(L"a\0b\r\n", 5)), "NUL bytes"},
        {"a line too wide", "x\n" + wideLine + "\ny", wide},
        {"UTF-16, a line too wide", Utf16FileBytes(std::wstring(3000, L'w') + L"\r\n"), wide},
        {"UTF-16 with characters the code page lacks", Utf16FileBytes(L"caf\u00E9 \u03A9"), "code page lacks"},
    };
}

} // namespace krx::test
