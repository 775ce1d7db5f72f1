// Searching the text store for a string it does not hold, so that every
// search reads the whole text: down and up, case-sensitive and case-blind,
// and down as a regular expression, at 1, 10 and 100 MB of C lines, in the
// ANSI code page and in code page 932 (with double-byte characters in the
// text), and of Japanese prose in code page 932, whose characters mostly
// start with the lead byte of the katakana word searched for. A downward
// search is a ratio to a memchr line scan of the same bytes in the same
// run; an upward search a ratio to the same search downward; a case-blind
// search also a ratio to the case-sensitive search of the same text in the
// same direction, and a regular-expression search a ratio to the system's
// engine alone searching the same pieces of the text for the pattern as it
// is, the two timed in turn. Each row ends with its growth from 1 MB to
// 100 MB.
#include "KRXEditBlockBuffer.h"
#include "bench_buffer.h"
#include "bench_regexp.h"
#include "bench_support.h"
#include "bench_text.h"
#include "bench_window.h"

#include <mbctype.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using krx::bench::Best;
using krx::bench::Build;

namespace {

const size_t kMegabyte = 1000u * 1000u;
const size_t kSizes[] = {1, 10, 100};

struct Search
{
    const char* name;
    const char* text;
    BOOL bMatchCase;
    BOOL bRegExp;
    // Regular expressions are searched down only.
    bool bUp;
    // The downward search against the scan; 0 for none.
    double downTarget;
    // A plain case-blind search against the case-sensitive one; 0 for none.
    double caseTarget;
    // A regular expression against the engine alone.
    double engineTarget;
};

struct CodePage
{
    const char* name;
    int codePage;
    // The text of about the size given.
    std::string (*makeText)(size_t size);
    std::vector<Search> searches;
};

// The C text.
std::string MakeSingleByteText(size_t size)
{
    return krx::bench::MakeSource(size, true);
}

// The C text whose block comments hold double-byte characters, one of them
// with a trail byte in ASCII's range.
std::string MakeDoubleByteText(size_t size)
{
    std::string text = krx::bench::MakeSource(size, true);
    // "mixed in" becomes four double-byte characters of the same length.
    static const char kWords[] = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc";
    for (size_t at = text.find("mixed in"); at != std::string::npos; at = text.find("mixed in", at))
        text.replace(at, 8, kWords, 8);
    return text;
}

// Lines of Japanese prose of 80 bytes, CR LF included: katakana (lead byte
// 0x83), two characters in three, and hiragana (0x82), with near misses of
// the katakana word ze bu ra, two in each line: ze bu and a katakana before
// ze, ze and such a katakana, or se bu ra. Ze stands nowhere else, so the
// word is never there.
std::string MakeJapaneseProse(size_t size)
{
    std::string text;
    text.reserve(size + 80);
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    auto put = [&text](unsigned code) {
        text += (char)(code >> 8);
        text += (char)(code & 0xFF);
    };
    auto katakana = [&] {
        unsigned code = 0x8340 + next(0x57);
        if (code == 0x837F || code == 0x835B)
            ++code;
        return code;
    };
    while (text.size() < size) {
        const size_t lineStart = text.size();
        for (int missed = 0; missed < 2; ++missed) {
            switch (next(3)) {
            case 0:
                put(0x835B);
                put(0x8375);
                put(0x8340 + next(0x1B));
                break;
            case 1:
                put(0x835B);
                put(0x8340 + next(0x1B));
                put(katakana());
                break;
            default:
                put(0x835A);
                put(0x8375);
                put(0x8389);
                break;
            }
            for (int k = 0; k < 16; ++k)
                put(next(3) < 2 ? katakana() : 0x829F + next(0x53));
        }
        while (text.size() - lineStart < 78)
            put(katakana());
        text += "\r\n";
    }
    return text;
}

// Seconds of the best of a few searches for a text that is not there; a
// negative time when one found it.
double TimeSearch(KRXEditBlockBuffer& buffer, const Search& search, BOOL bDown, int repeats)
{
    int startLine = 0, startColumn = 0;
    if (!bDown) {
        startLine = buffer.GetLineCount() - 1;
        startColumn = buffer.GetRawLineLength(startLine);
    }
    int line = -1, column = -1, found = 0;
    const double seconds = Best(repeats, [&] {
        found = buffer.Find(startLine, startColumn, &line, &column, search.text, bDown, TRUE,
                            search.bMatchCase, FALSE, search.bRegExp);
    });
    return found ? -1 : seconds;
}

// A regular-expression search for a text that is not there against the
// engine alone on the same pieces, the best of a few of each, timed in
// turn; a negative ratio when either found it.
double AgainstTheEngine(KRXEditBlockBuffer& buffer, const std::string& text, const Search& search,
                        size_t megabytes)
{
    krx::bench::RegExpEngineAlone engine(text, search.text, !search.bMatchCase, FALSE);
    if (!engine.IsReady())
        return -1;
    double searching = 1e300, alone = 1e300;
    long found = 0;
    // More turns of the shorter searches, which the machine's other load
    // disturbs the more.
    for (int round = megabytes >= 100 ? 2 : megabytes >= 10 ? 4 : 10; round > 0; --round) {
        searching = std::min(searching, TimeSearch(buffer, search, TRUE, 1));
        long matches = 0;
        alone = std::min(alone, engine.Scan(&matches));
        found += matches;
    }
    return searching < 0 || found ? -1 : searching / alone;
}

// A plain search that ignores case, held to the case-sensitive one.
bool IsCaseBlind(const Search& search)
{
    return !search.bMatchCase && !search.bRegExp;
}

// A case-blind search for a text that is not there against the
// case-sensitive search of the same text in the same direction: the median
// of the ratios of eleven pairs, the best of three of each search timed
// back to back, one and then the other first, so that a burst of the
// machine's other load falls on both searches of a pair; a negative ratio
// when either found it.
double AgainstMatchingCase(KRXEditBlockBuffer& buffer, const Search& search, BOOL bDown)
{
    Search withCase = search;
    withCase.bMatchCase = TRUE;
    std::vector<double> ratios;
    for (int pair = 0; pair < 11; ++pair) {
        const bool bBlindFirst = pair % 2 == 1;
        const double first = TimeSearch(buffer, bBlindFirst ? search : withCase, bDown, 3);
        const double second = TimeSearch(buffer, bBlindFirst ? withCase : search, bDown, 3);
        const double blind = bBlindFirst ? first : second, sensitive = bBlindFirst ? second : first;
        if (blind < 0 || sensitive <= 0)
            return -1;
        ratios.push_back(blind / sensitive);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

// One row: a ratio at each size, the growth 100/1 and whether every ratio
// is within the target (0: no target). A negative ratio is a search that
// found a text that is not there.
bool PrintRow(const std::string& name, const std::vector<double>& ratios, double target)
{
    std::printf("%-58s", name.c_str());
    bool met = true;
    for (double r : ratios) {
        std::printf(" %8.3f", r);
        met &= r >= 0 && (target == 0 || r <= target);
    }
    const double growth = ratios.front() > 0 ? ratios.back() / ratios.front() : 0;
    if (target > 0)
        std::printf(" %7.2f  (<= %gx) %s\n", growth, target, met ? "PASS" : "OVER");
    else
        std::printf(" %7.2f  (no target) %s\n", growth, met ? "" : "FOUND A MISSING TEXT");
    return met;
}

} // namespace

int main()
{
    krx::bench::StartEditorProcess();

    // Neither the text nor its letters in other case: every search reads
    // every byte. In code page 932 also a double-byte word (katakana, which
    // has no cases), whose lead byte the C text does not hold and the
    // Japanese prose starts most of its characters with.
    static const char kMissing[] = "Zebra_Quux";
    static const char kMissingDoubleByte[] = "\x83\x5b\x83\x75\x83\x89";
    const std::vector<CodePage> codePages = {
        {"ANSI code page",
         _MB_CP_ANSI,
         MakeSingleByteText,
         {{"case-sensitive", kMissing, TRUE, FALSE, true, 1, 0, 0},
          {"case-blind", kMissing, FALSE, FALSE, true, 1, 1.5, 0},
          {"regular expression", kMissing, FALSE, TRUE, false, 100, 0, 1.3}}},
        {"code page 932",
         932,
         MakeDoubleByteText,
         {{"case-sensitive", kMissing, TRUE, FALSE, true, 1, 0, 0},
          {"case-blind", kMissing, FALSE, FALSE, true, 1, 1.5, 0},
          {"double-byte word, case-blind", kMissingDoubleByte, FALSE, FALSE, true, 1, 1.5, 0}}},
        // Most characters start with the word's lead byte: every search
        // looks at most of them.
        {"code page 932, Japanese prose",
         932,
         MakeJapaneseProse,
         {{"katakana word, case-blind", kMissingDoubleByte, FALSE, FALSE, true, 0, 1.5, 0}}},
    };
    bool met = true;
    for (const CodePage& page : codePages) {
        if (_setmbcp(page.codePage) != 0) {
            std::printf("-- %s is not available\n", page.name);
            met = false;
            continue;
        }
        std::printf("-- %s, ratios at 1 / 10 / 100 MB, growth 100/1\n", page.name);
        std::vector<std::vector<double>> down(page.searches.size()), up(page.searches.size()),
            engine(page.searches.size()), caseDown(page.searches.size()), caseUp(page.searches.size());
        std::printf("memchr line scan:");
        for (size_t megabytes : kSizes) {
            const std::string text = page.makeText(megabytes * kMegabyte);
            volatile size_t sink = 0;
            const double scan = Best(3, [&] { sink = sink + krx::bench::CountLines(text.data(), text.size()); });
            std::printf(" %zu MB %.4f s;", megabytes, scan);
            std::fflush(stdout);
            KRXEditBlockBuffer buffer;
            Build(buffer, text);
            for (size_t i = 0; i < page.searches.size(); ++i) {
                const Search& search = page.searches[i];
                const int repeats = megabytes >= 100 ? 2 : 3;
                const double downward = TimeSearch(buffer, search, TRUE, repeats);
                down[i].push_back(downward >= 0 ? downward / scan : -1);
                if (search.bUp) {
                    const double upward = TimeSearch(buffer, search, FALSE, repeats);
                    up[i].push_back(upward >= 0 && downward > 0 ? upward / downward : -1);
                }
                if (IsCaseBlind(search)) {
                    caseDown[i].push_back(AgainstMatchingCase(buffer, search, TRUE));
                    caseUp[i].push_back(AgainstMatchingCase(buffer, search, FALSE));
                }
                if (search.engineTarget > 0)
                    engine[i].push_back(AgainstTheEngine(buffer, text, search, megabytes));
            }
        }
        std::printf("\n");
        for (size_t i = 0; i < page.searches.size(); ++i) {
            const Search& search = page.searches[i];
            met &= PrintRow(std::string(search.name) + " down, against the scan", down[i],
                            search.downTarget);
            if (search.bUp)
                met &= PrintRow(std::string(search.name) + " up, against down", up[i], 2);
            if (IsCaseBlind(search)) {
                met &= PrintRow(std::string(search.name) + " down, against case-sensitive", caseDown[i],
                                search.caseTarget);
                met &= PrintRow(std::string(search.name) + " up, against case-sensitive", caseUp[i],
                                search.caseTarget);
            }
            if (search.engineTarget > 0)
                met &= PrintRow(std::string(search.name) + " down, against the engine alone", engine[i],
                                search.engineTarget);
        }
    }
    _setmbcp(_MB_CP_ANSI);
    krx::bench::StopEditorProcess();
    std::printf("%s\n", met ? "all targets met" : "some targets missed");
    return 0;
}
