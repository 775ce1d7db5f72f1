// Searching the text store for a string it does not hold, so that every
// search reads the whole text: case-sensitive, case-blind and as a regular
// expression, at 1, 10 and 100 MB of C lines. Each time is a ratio to a
// memchr line scan of the same bytes in the same run.
#include "KRXEditBlockBuffer.h"
#include "bench_buffer.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <cstdio>
#include <string>

using krx::bench::Best;
using krx::bench::Build;
using krx::bench::Report;

namespace {

const size_t kMegabyte = 1000u * 1000u;

struct Search
{
    const char* name;
    BOOL bMatchCase;
    BOOL bRegExp;
    double target;
};

} // namespace

int main()
{
    krx::bench::StartEditorProcess();

    // Neither the text nor its letters in other case: every search reads
    // every byte.
    static const char kMissing[] = "Zebra_Quux";
    static const Search kSearches[] = {
        {"case-sensitive", TRUE, FALSE, 1},
        {"case-blind", FALSE, FALSE, 1},
        {"regular expression", FALSE, TRUE, 100},
    };
    static const size_t kSizes[] = {1, 10, 100};
    bool met = true;
    for (size_t megabytes : kSizes) {
        const std::string text = krx::bench::MakeSource(megabytes * kMegabyte, true);
        volatile size_t sink = 0;
        const double scan = Best(3, [&] { sink = sink + krx::bench::CountLines(text.data(), text.size()); });
        std::printf("-- %zu MB: memchr line scan %.4f s\n", megabytes, scan);
        KRXEditBlockBuffer buffer;
        Build(buffer, text);
        for (const Search& search : kSearches) {
            int line = -1, column = -1, found = 0;
            const double seconds = Best(megabytes >= 100 ? 2 : 3, [&] {
                found = buffer.Find(0, 0, &line, &column, kMissing, TRUE, TRUE, search.bMatchCase, FALSE,
                                    search.bRegExp);
            });
            if (found != 0) {
                std::printf("%s search found a text that is not there\n", search.name);
                met = false;
            }
            char name[80];
            std::snprintf(name, sizeof name, "%s search of %zu MB, against the scan", search.name, megabytes);
            met &= Report(name, seconds, scan, search.target);
        }
    }
    krx::bench::StopEditorProcess();
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
