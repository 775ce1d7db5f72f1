// Another program on the same desktop: sends one message to a window of the
// browser, as any process can, and exits with 0 when the window answered.
//   exhibra_foreign_sender WINDOW MESSAGE WPARAM LPARAM   (numbers in hex)
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const HWND hWnd = reinterpret_cast<HWND>(std::strtoull(argv[1], nullptr, 16));
    const UINT message = static_cast<UINT>(std::strtoul(argv[2], nullptr, 16));
    const WPARAM wParam = static_cast<WPARAM>(std::strtoull(argv[3], nullptr, 16));
    const LPARAM lParam = static_cast<LPARAM>(std::strtoull(argv[4], nullptr, 16));
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(hWnd, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &result) ? 0 : 1;
}
