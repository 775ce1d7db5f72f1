/*
 * Keeps the text as one plain byte string and works out every line fact by scanning it again, so
 * nothing derived can go stale between calls. Insert finds its breaks on a copy and records one
 * edit that holds them; Delete and Replace record the bytes they take out and go through Insert
 * for anything put in. RawInsert and RawDelete tell the observer, if one is set, before the string
 * changes. Apply replays a recorded edit through the same two. An edit's position holds in the
 * text left by the edits before it, so a list of edits must be reversed from last to first.
 */
#include "line_rules_reference.h"

#include <algorithm>

namespace line_rules {

namespace {

const std::string kLineBreak = "\r\n";

// The break columns of one visible line: each piece is broken before its
// first byte that ends beyond the limit, or at the preferred column when
// the piece holds it and it is not beyond the limit.
std::vector<int> BreakColumns(const std::string& visible, int preferred, int tabSize)
{
    // With 5000 plain bytes and preferred 3000, the first piece breaks at 2048, since 3000 lies
    // beyond it; the second would break at 4096 but takes 3000; the last 2000 bytes fit, giving
    // 2048 and 3000.
    std::vector<int> breaks;
    int start = 0;
    const int length = (int)visible.size();
    while (start < length) {
        int display = 0, found = -1;
        for (int i = start; i < length; ++i) {
            // A tab at display column 5 with tabSize 4 is 3 wide and ends at 8. Columns count from
            // the start of the piece, so a tab's width can change after a break.
            const int width = visible[(size_t)i] == '\t' ? tabSize - display % tabSize : 1;
            if (display + width > Text::MaxWidth) {
                found = i;
                break;
            }
            display += width;
        }
        if (found < 0)
            return breaks;
        int at = found;
        // Asking for preferred beyond start keeps each break past the one before, so the loop
        // moves on.
        if (preferred > start && preferred <= at)
            at = preferred;
        breaks.push_back(at);
        start = at;
    }
    return breaks;
}

} // namespace

std::string Shown(const std::string& bytes)
{
    auto escaped = [](char c) {
        return c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
    };
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i])
            ++run;
        // Nine equal bytes are shortened, eight are still written out.
        if (run > 8) {
            out += "<" + std::to_string(run) + " x " + escaped(bytes[i]) + ">";
        } else {
            for (size_t k = 0; k < run; ++k)
                out += escaped(bytes[i]);
        }
        i += run;
    }
    return out;
}

int TypingClass(char ch)
{
    if (ch == ' ' || ch == '\t')
        return 1;
    return std::string("~!%^&*()-+=|\\/{}[]:;\"'<>,?#").find(ch) != std::string::npos ? 1 : 2;
}

int Text::LineCount() const
{
    // An empty text has one line, and a final LF opens an empty last line.
    return (int)std::count(bytes.begin(), bytes.end(), '\n') + 1;
}

size_t Text::LineStart(int line) const
{
    size_t offset = 0;
    // The line must exist: past the last LF, find gives npos, and adding 1 wraps to offset 0.
    for (int l = 0; l < line; ++l)
        offset = bytes.find('\n', offset) + 1;
    return offset;
}

size_t Text::Offset(const KRXEditLineCol& position) const
{
    return LineStart(position.line) + (size_t)position.column;
}

KRXEditLineCol Text::PositionOf(size_t offset) const
{
    const int line = (int)std::count(bytes.begin(), bytes.begin() + (ptrdiff_t)offset, '\n');
    // At offset 0, offset - 1 would wrap round and search the whole text.
    const size_t lf = offset == 0 ? std::string::npos : bytes.rfind('\n', offset - 1);
    const size_t start = lf == std::string::npos ? 0 : lf + 1;
    return KRXEditLineCol(line, (int)(offset - start));
}

int Text::RawLength(int line) const
{
    const size_t start = LineStart(line);
    const size_t lf = bytes.find('\n', start);
    return (int)((lf == std::string::npos ? bytes.size() : lf + 1) - start);
}

int Text::VisibleLength(int line) const
{
    const size_t start = LineStart(line);
    const size_t lf = bytes.find('\n', start);
    size_t end = lf == std::string::npos ? bytes.size() : lf;
    // The test against start keeps an empty line from looking at the byte before it. For "a\r\n"
    // the visible length is 1 and the raw length 3.
    if (end > start && bytes[end - 1] == '\r')
        --end;
    return (int)(end - start);
}

std::string Text::VisibleText(int line) const
{
    return bytes.substr(LineStart(line), (size_t)VisibleLength(line));
}

int Text::Indent(int line) const
{
    const std::string visible = VisibleText(line);
    const size_t first = visible.find_first_not_of(" \t");
    // A line of blanks alone is indent throughout.
    return first == std::string::npos ? (int)visible.size() : (int)first;
}

int Text::Width(const std::string& visible) const
{
    int display = 0;
    for (char c : visible)
        display += c == '\t' ? tabSize - display % tabSize : 1;
    return display;
}

bool Text::IsTooWide(int line) const
{
    return Width(VisibleText(line)) > MaxWidth;
}

bool Text::ReplacementFits(size_t offset, size_t length, const std::string& replacement) const
{
    Text after;
    after.tabSize = tabSize;
    after.bytes = bytes;
    after.bytes.replace(offset, length, replacement);
    // The last line is checked whole, so text after the replaced bytes that now shares its line
    // counts too.
    const int last = after.PositionOf(offset + replacement.size()).line;
    for (int line = after.PositionOf(offset).line; line <= last; ++line)
        if (after.IsTooWide(line))
            return false;
    return true;
}

KRXEditLineCol Text::EndOf(const KRXEditLineCol& start, const std::string& inserted)
{
    const size_t lastLf = inserted.rfind('\n');
    if (lastLf == std::string::npos)
        return KRXEditLineCol(start.line, start.column + (int)inserted.size());
    return KRXEditLineCol(start.line + (int)std::count(inserted.begin(), inserted.end(), '\n'),
                          (int)(inserted.size() - lastLf - 1));
}

void Text::RawInsert(const KRXEditLineCol& at, const std::string& inserted)
{
    if (observer)
        observer->BeforeInsert(*this, at, inserted);
    bytes.insert(Offset(at), inserted);
}

void Text::RawDelete(const KRXEditLineCol& from, const KRXEditLineCol& to)
{
    if (observer)
        observer->BeforeDelete(*this, from, to);
    const size_t start = Offset(from);
    bytes.erase(start, Offset(to) - start);
}

KRXEditLineColPair Text::Insert(const KRXEditLineCol& at, const std::string& inserted, std::vector<Edit>* pEdits)
{
    // Where the breaks go, worked out on the text with the bytes in.
    Text put = *this;
    put.observer = nullptr;
    const size_t start = Offset(at);
    put.bytes.insert(start, inserted);
    const KRXEditLineCol end = put.PositionOf(start + inserted.size());
    struct Break
    {
        size_t offset;
        std::string bytes;
    };
    std::vector<Break> breaks;
    for (int line = at.line; line <= end.line; ++line) {
        const size_t lineStart = put.LineStart(line);
        const std::string visible = put.VisibleText(line);
        for (int column : BreakColumns(visible, line == end.line ? end.column : -1, tabSize)) {
            const int before = at.column - column;
            // Take 2048 bytes and a CR before the LF, with "x" put in after the CR. The break
            // column is 2048, one before the insertion, so "\n\r" goes in at the insertion point
            // instead. The old CR and the new LF form the break, a fresh CR follows, and the
            // recorded "\n\rx" starts where the caller asked.
            if (line == at.line && before > 0 && before < (int)kLineBreak.size() &&
                put.bytes.compare(lineStart + (size_t)column, (size_t)before, kLineBreak, 0, (size_t)before) == 0) {
                // A CR that ended the line and now counts: the break goes
                // before it, made as the break's rest and the CR after it.
                breaks.push_back({start, kLineBreak.substr((size_t)before) + kLineBreak.substr(0, (size_t)before)});
            } else {
                breaks.push_back({lineStart + (size_t)column, kLineBreak});
            }
        }
    }
    std::string edited = put.bytes;
    size_t inRange = 0;
    // Offsets refer to the text before any break, so going from last to first keeps the earlier
    // ones valid.
    for (size_t i = breaks.size(); i-- > 0;) {
        edited.insert(breaks[i].offset, breaks[i].bytes);
        // Both ends count: 100 bytes put in at column 10 of a 2000-byte line break at column 110,
        // right after them, and the edit records 102 bytes.
        if (breaks[i].offset >= start && breaks[i].offset <= start + inserted.size())
            inRange += breaks[i].bytes.size();
    }
    const std::string recorded = edited.substr(start, inserted.size() + inRange);
    pEdits->push_back(Edit{true, at, recorded});
    RawInsert(at, recorded);
    // A break the recorded range does not hold goes in all the same.
    bytes = edited;
    return KRXEditLineColPair(at, EndOf(at, recorded));
}

void Text::Delete(const KRXEditLineCol& from, const KRXEditLineCol& to, std::vector<Edit>* pEdits)
{
    const size_t start = Offset(from);
    // The bytes must be copied before RawDelete, as undo has no other source for them.
    pEdits->push_back(Edit{false, from, bytes.substr(start, Offset(to) - start)});
    RawDelete(from, to);
    // Lines of 1500 and 1000 bytes joined make 2500, so a second edit puts CR LF at the join.
    if (IsTooWide(from.line))
        Insert(from, kLineBreak, pEdits);
}

KRXEditLineColPair Text::Replace(const KRXEditLineCol& from, const KRXEditLineCol& to, const std::string& inserted,
                                 std::vector<Edit>* pEdits)
{
    const size_t start = Offset(from);
    pEdits->push_back(Edit{false, from, bytes.substr(start, Offset(to) - start)});
    RawDelete(from, to);
    // The deletion leaves everything before from unchanged, so from is still the right place.
    return Insert(from, inserted, pEdits);
}

void Text::Apply(const Edit& edit, bool reverse)
{
    // An insertion made or a deletion reversed puts bytes in; the other two cases take out the
    // range that the recorded text spans.
    if (edit.insert != reverse)
        RawInsert(edit.at, edit.text);
    else
        RawDelete(edit.at, EndOf(edit.at, edit.text));
}

} // namespace line_rules
