// How wide the lines of a text are, by the text model's line rules: a tab
// reaches the next tab stop, a CR directly before a line's LF (or ending
// the text) belongs to the line break and takes no column, and every other
// byte, a lone CR among them, takes one column. The bytes of a line are
// measured a stretch at a time: a stretch knows how it widens a line
// whatever column it begins at, so stretches measured apart can be joined
// in either order, and a line changed in one place is measured again from
// its stretches without reading the rest of it.
#pragma once

#include "KRXEditTabStops.h"

class KRXEdit;

// A stretch of one line's bytes: the columns before its first tab, and,
// after that tab's stop (which depends on where the stretch begins only
// through that stop), the columns to its end.
struct KRXEditLineStretch
{
    long long lead = 0;
    long long rest = 0;
    bool tab = false;
    // It ends with a CR, which takes a column only when more than a line
    // break follows it; lead and rest leave it out.
    bool cr = false;

    bool IsEmpty() const { return lead == 0 && !tab && !cr; }
};

// A replacement text measured once: its first line (up to its first line
// break), its last line (after its last one) and the widest line between.
struct KRXEditReplacementShape
{
    KRXEditLineStretch first;
    KRXEditLineStretch last;
    bool lineBreak = false;
    long long widestBetween = 0;
};

class KRXEditLineMeasure
{
public:
    // The model's tab size, longest line and line break bytes.
    explicit KRXEditLineMeasure(KRXEdit* pModel);

    // n bytes of one line, without a line break.
    KRXEditLineStretch Of(const char* p, int n) const;
    KRXEditReplacementShape ShapeOf(const char* p, int n) const;
    // The stretch of a's bytes followed by b's.
    KRXEditLineStretch Join(const KRXEditLineStretch& a, const KRXEditLineStretch& b) const;
    // The width of a line made of the stretch alone.
    long long Width(const KRXEditLineStretch& s) const;
    // Whether every line a replacement leaves stays within the longest
    // line: the text before it on its line with its first line, its lines
    // between, and its last line with the text after it on its line.
    bool Fits(const KRXEditLineStretch& before, const KRXEditReplacementShape& replacement,
              const KRXEditLineStretch& after) const;

    int GetTabSize() const { return m_nTabSize; }
    int GetMaxWidth() const { return m_nMaxWidth; }
    char GetTerminator() const { return m_chTerminator; }
    // 0 when the text has no second terminator.
    char GetTerminator2() const { return m_chTerminator2; }

private:
    // The column of the tab stop after the column.
    long long Stop(long long column) const { return KRXEditTabStopAfter(column, m_nTabSize); }

    int m_nTabSize;
    int m_nMaxWidth;
    char m_chTerminator;
    char m_chTerminator2;
};
