// A plain string model of the text model's documented line rules, for the
// random differential tests of the model and the controller. Lines end at
// LF; a CR directly before a line's LF, or ending the text, is left out of
// the line's visible length, and any other CR is an ordinary byte. No line
// is wider than 2048 display columns (a tab reaching to the next multiple of
// the tab size): text put in breaks the too wide lines of what it put in
// with CR LF (at the end of the inserted text when that fits, else before
// the first byte past the limit), and a deletion that joins two lines into
// one too wide keeps a line break at the join. Every edit is made of
// insertions and deletions at positions, which undo reverses one by one.
#pragma once

#include <KRXEditLineCol.h>

#include <string>
#include <vector>

namespace line_rules {

// One insertion or deletion as the model records it: where, and the bytes
// that went in or out.
struct Edit
{
    bool insert;
    KRXEditLineCol at;
    std::string text;
};

class Text;

// The bytes for a message: runs of one byte shown short, CR and LF and tab
// as escapes.
std::string Shown(const std::string& bytes);

// The class by which typed bytes join one undo step: space, tab and the
// delimiters of the language the tests show ("C") against every other byte.
int TypingClass(char ch);

// Told of each edit before it changes the text.
class EditObserver
{
public:
    virtual ~EditObserver() {}
    virtual void BeforeInsert(const Text& text, const KRXEditLineCol& at, const std::string& bytes) = 0;
    virtual void BeforeDelete(const Text& text, const KRXEditLineCol& from, const KRXEditLineCol& to) = 0;
};

class Text
{
public:
    static const int MaxWidth = 2048;

    std::string bytes;
    int tabSize = 4;
    EditObserver* observer = nullptr;

    int LineCount() const;
    size_t LineStart(int line) const;
    size_t Offset(const KRXEditLineCol& position) const;
    KRXEditLineCol PositionOf(size_t offset) const;
    // With its line break.
    int RawLength(int line) const;
    int VisibleLength(int line) const;
    std::string VisibleText(int line) const;
    // Leading spaces and tabs of the visible text.
    int Indent(int line) const;
    // Display columns of the bytes, from column 0.
    int Width(const std::string& visible) const;
    bool IsTooWide(int line) const;
    // Whether every line that replacing the length bytes at the offset by
    // the replacement leaves stays within the longest width: the rule by
    // which Replace makes a replacement or refuses it.
    bool ReplacementFits(size_t offset, size_t length, const std::string& replacement) const;
    // The position after bytes put in at start, by their LFs alone.
    static KRXEditLineCol EndOf(const KRXEditLineCol& start, const std::string& bytes);

    // The bytes go in at the position and the too wide lines of the
    // inserted range are broken; the edit made, with its breaks, is added
    // to *pEdits. Returns the inserted range.
    KRXEditLineColPair Insert(const KRXEditLineCol& at, const std::string& bytes, std::vector<Edit>* pEdits);
    // The bytes between the positions go, and a join too wide keeps a line
    // break; the edits made are added to *pEdits.
    void Delete(const KRXEditLineCol& from, const KRXEditLineCol& to, std::vector<Edit>* pEdits);
    // The bytes between the positions replaced by bytes that are not
    // empty: the deletion keeps no line break at a join too wide, since the
    // insertion breaks the too wide lines of what it put in, the join's
    // rest among them. Returns the inserted range.
    KRXEditLineColPair Replace(const KRXEditLineCol& from, const KRXEditLineCol& to, const std::string& inserted,
                               std::vector<Edit>* pEdits);
    // Makes or reverses one recorded edit as undo and redo do, without the
    // line rules.
    void Apply(const Edit& edit, bool reverse);

private:
    void RawInsert(const KRXEditLineCol& at, const std::string& bytes);
    void RawDelete(const KRXEditLineCol& from, const KRXEditLineCol& to);
};

} // namespace line_rules
