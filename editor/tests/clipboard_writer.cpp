// Another program that puts text on the clipboard and exits, as any program
// can:
//   editor_clipboard_writer HEX [column]
// HEX holds the text's bytes in hexadecimal, zero bytes among them ("-" for
// no byte); column also offers the column-block format. Exits with 0 when
// the clipboard took the text.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool PutText(UINT format, const std::string& bytes)
{
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!memory)
        return false;
    char* p = static_cast<char*>(::GlobalLock(memory));
    std::memcpy(p, bytes.c_str(), bytes.size() + 1);
    ::GlobalUnlock(memory);
    return ::SetClipboardData(format, memory) != NULL;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::string bytes;
    const std::string hex = argv[1];
    for (size_t i = 0; hex != "-" && i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
    const bool column = argc > 2 && std::strcmp(argv[2], "column") == 0;
    if (!::OpenClipboard(NULL))
        return 1;
    ::EmptyClipboard();
    bool put = PutText(CF_TEXT, bytes);
    if (column)
        put = put && PutText(::RegisterClipboardFormatA("MSDEVColumnSelect"), bytes);
    ::CloseClipboard();
    return put ? 0 : 1;
}
