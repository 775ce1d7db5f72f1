// The text store on 100 MB: building, indexing, single edits and position
// conversions, each as a ratio to baselines measured in the same run: a
// plain memchr line scan of the same bytes, and the same edit on a
// std::string.
#include "KRXEditBlockBuffer.h"
#include "bench_support.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

using krx::bench::Best;
using krx::bench::Report;

namespace {

const size_t kTextSize = 100u * 1000u * 1000u;
const int kPiece = 512000;

// Source-like lines of varied length, CR LF terminated.
std::string MakeText(size_t size)
{
    std::string text;
    text.reserve(size);
    std::mt19937 rng(7);
    while (text.size() < size) {
        const int length = 10 + (int)(rng() % 70);
        for (int i = 0; i < length; ++i)
            text += (char)('a' + (rng() % 26));
        text += "\r\n";
    }
    text.resize(size);
    return text;
}

size_t CountLines(const std::string& text)
{
    size_t lines = 1;
    const char* p = text.data();
    const char* end = p + text.size();
    while (const char* q = (const char*)std::memchr(p, '\n', (size_t)(end - p))) {
        ++lines;
        p = q + 1;
    }
    return lines;
}

void Build(KRXEditBlockBuffer& buffer, const std::string& text)
{
    buffer.Clear();
    KRXEditLineColPair range;
    for (size_t at = 0; at < text.size(); at += kPiece) {
        const int n = (int)std::min<size_t>(kPiece, text.size() - at);
        range.start = range.end;
        buffer.InsertText(&range, text.data() + at, n);
    }
}

// Every line start becomes known again.
void IndexAll(KRXEditBlockBuffer& buffer)
{
    buffer.PositionToOffset(buffer.GetLineCount() - 1, 0);
}

} // namespace

int main()
{
    const std::string text = MakeText(kTextSize);
    volatile size_t sink = 0;
    const double scan = Best(3, [&] { sink = sink + CountLines(text); });
    std::printf("baseline: memchr line scan of %zu bytes, %zu lines: %.4f s\n", text.size(),
                CountLines(text), scan);
    // Writing memory the process has not touched before costs a page fault
    // per page; on some machines that alone is several scans' worth. Any
    // build of the text pays it at least once.
    const double firstTouch = Best(2, [&] {
        char* fresh = new char[kTextSize];
        std::memset(fresh, 1, kTextSize);
        sink = sink + (size_t)fresh[kTextSize / 2];
        delete[] fresh;
    });
    std::printf("for reference: first write of %zu bytes of new memory: %.4f s (%.3fx)\n",
                kTextSize, firstTouch, firstTouch / scan);

    bool met = true;
    KRXEditBlockBuffer buffer;
    const double build = Best(2, [&] { Build(buffer, text); });
    met &= Report("build by appending 512,000-byte pieces", build, scan, 10);

    // An edit on line 0 (untimed) makes every later line start unknown.
    double index = 1e300;
    for (int run = 0; run < 3; ++run) {
        KRXEditLineColPair edit(0, 0, 0, 0);
        buffer.InsertText(&edit, "x", 1);
        buffer.DeleteText(&edit);
        const double t0 = krx::bench::Now();
        IndexAll(buffer);
        index = std::min(index, krx::bench::Now() - t0);
    }
    met &= Report("index every line", index, scan, 2);

    const char insertText[] = "inserted line one\r\ninserted line two\r\n";
    const int insertLength = (int)sizeof(insertText) - 1;
    const int lines = buffer.GetLineCount();
    struct Place
    {
        const char* name;
        int line;
        size_t offset;
    };
    const Place places[] = {
        {"start", 0, 0},
        {"middle", lines / 2, (size_t)buffer.PositionToOffset(lines / 2, 0)},
        {"end", lines - 1, (size_t)buffer.PositionToOffset(lines - 1, 0)},
    };
    std::string copy = text;
    for (const Place& place : places) {
        const double stringInsert = Best(3, [&] {
            copy.insert(place.offset, insertText, (size_t)insertLength);
            copy.erase(place.offset, (size_t)insertLength);
        });
        // Each edit is timed with its line already indexed; the index of the
        // lines after it is rebuilt, untimed, between the runs.
        double insert = 1e300, erase = 1e300;
        for (int run = 0; run < 3; ++run) {
            IndexAll(buffer);
            KRXEditLineColPair range(place.line, 0, 0, 0);
            double t0 = krx::bench::Now();
            buffer.InsertText(&range, insertText, insertLength);
            insert = std::min(insert, krx::bench::Now() - t0);
            IndexAll(buffer);
            t0 = krx::bench::Now();
            buffer.DeleteText(&range);
            erase = std::min(erase, krx::bench::Now() - t0);
        }
        char name[64];
        std::snprintf(name, sizeof(name), "insert at %s", place.name);
        met &= Report(name, insert, scan, 1);
        // At the end both edits take less than the timer can tell apart.
        if (stringInsert / 2 > 1e-5)
            Report("  the same against std::string", insert, stringInsert / 2, 2);
        else
            std::printf("  the same against std::string: both under 10 microseconds\n");
        std::snprintf(name, sizeof(name), "delete at %s", place.name);
        met &= Report(name, erase, scan, 1);
    }

    // Conversions on the indexed 100 MB text against the same number on a
    // 100 KB text: a logarithmic cost keeps the ratio small.
    auto conversions = [](KRXEditBlockBuffer& b, int count) {
        IndexAll(b);
        std::mt19937 rng(11);
        const int lineCount = b.GetLineCount();
        int last = b.PositionToOffset(lineCount - 1, 0);
        return Best(3, [&] {
            int line = 0, column = 0;
            for (int i = 0; i < count; ++i) {
                b.OffsetToPosition((int)(rng() % (unsigned)last), &line, &column);
                b.PositionToOffset((int)(rng() % (unsigned)lineCount), 0);
            }
        });
    };
    const int count = 1000000;
    const double big = conversions(buffer, count);
    KRXEditBlockBuffer small;
    Build(small, text.substr(0, 100000));
    const double little = conversions(small, count);
    met &= Report("1,000,000 position conversions, 100 MB / 100 KB", big, little, 10);

    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
