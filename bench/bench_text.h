#pragma once
// Texts the editor benchmarks work on, and the memchr line scan that
// serves as their baseline.
#include <cstdio>
#include <cstring>
#include <string>

namespace krx::bench {

// Lines of 40 bytes, CR LF included, in the shapes of ordinary C code; with
// blockComments one line in eight holds a one-line block comment.
inline std::string MakeSource(size_t size, bool blockComments)
{
    static const char* const kShapes[] = {
        "static int step_%07u(int n, char* p)",
        "{",
        "\tint total = %07u; /* mixed in */",
        "\tfor (int i = 0; i < n; ++i)",
        "\t\ttotal += p[i] * 31 + 0x%05X;",
        "\tprintf(\"%%d\\n\", total); // %06u",
        "\treturn total;",
        "}",
    };
    const size_t shapes = sizeof kShapes / sizeof kShapes[0];
    std::string text;
    text.reserve(size + 64);
    char line[64];
    for (unsigned n = 0; text.size() < size; ++n) {
        int length = std::snprintf(line, sizeof line, kShapes[n % shapes], n);
        if (!blockComments)
            for (char* c = std::strstr(line, "/*"); c; c = std::strstr(line, "/*"))
                c[0] = c[1] = ' ';
        while (length < 38)
            line[length++] = ' ';
        line[38] = '\r';
        line[39] = '\n';
        text.append(line, 40);
    }
    text.resize(size - size % 40);
    return text;
}

// Writes the text to a new file at path, replacing any; false when it could
// not be written whole.
inline bool WriteWhole(const char* path, const std::string& text)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// The number of lines of the n bytes at p, found with memchr.
inline size_t CountLines(const char* p, size_t n)
{
    size_t lines = 1;
    const char* end = p + n;
    while (const char* q = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) {
        ++lines;
        p = q + 1;
    }
    return lines;
}

} // namespace krx::bench
