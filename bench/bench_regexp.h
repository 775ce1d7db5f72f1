#pragma once
// The system's regular-expression engine on its own, the baseline of the
// regular-expression benchmarks: the text cut into the pieces the editor
// hands the engine (at most KRXEditRegExp::MaxPieceBytes each, cut after
// its last line break) and the engine's Execute over each piece, as the
// editor sets the engine up. Each piece is converted into the same string
// while the clock stands, so that the engine reads it from the cache as it
// reads what the editor has just converted.
#include "KRXEditRegExp.h"
#include "KRXEditRegExpDispatch.h"
#include "KRXEditWideText.h"
#include "bench_support.h"

#include <string>
#include <vector>

namespace krx::bench {

class RegExpEngineAlone
{
public:
    RegExpEngineAlone(const std::string& text, const char* pattern, BOOL bIgnoreCase, BOOL bGlobal)
    {
        m_ready = m_engine.CreateDispatch("VBScript.RegExp") != FALSE;
        if (!m_ready)
            return;
        m_engine.SetPattern(pattern);
        m_engine.SetIgnoreCase(bIgnoreCase);
        m_engine.SetGlobal(bGlobal);
        m_engine.SetMultiline(TRUE);
        for (size_t at = 0; at < text.size();) {
            size_t end = std::min(text.size(), at + (size_t)KRXEditRegExp::MaxPieceBytes);
            const size_t lineBreak = end < text.size() ? text.rfind('\n', end - 1) : std::string::npos;
            if (lineBreak != std::string::npos && lineBreak >= at)
                end = lineBreak + 1;
            m_pieces.push_back(std::string(text, at, end - at));
            at = end;
        }
    }
    RegExpEngineAlone(const RegExpEngineAlone&) = delete;
    RegExpEngineAlone& operator=(const RegExpEngineAlone&) = delete;

    bool IsReady() const { return m_ready; }

    // Seconds of one Execute over each piece, its matches counted and its
    // collection released; *pMatches, the matches found.
    double Scan(long* pMatches)
    {
        *pMatches = 0;
        double seconds = 0;
        for (const std::string& piece : m_pieces) {
            m_converted.Assign(piece.data(), (int)piece.size());
            seconds += Once([&] {
                RegExpMatchCollectionDispatch collection;
                collection.AttachDispatch(m_engine.Execute(m_converted.GetBSTR()));
                *pMatches += collection.GetCount();
            });
        }
        return seconds;
    }

private:
    RegExpDispatch m_engine;
    std::vector<std::string> m_pieces;
    KRXEditWideText m_converted;
    bool m_ready = false;
};

} // namespace krx::bench
