// Shared pieces of the text model's tests: a language of their own, an
// observer that records what the model tells it, and a recorder of message
// boxes.
#pragma once

#include <KRXEdit.h>
#include <KRXEditCommand.h>
#include <KRXEditLangConfig.h>
#include <KRXEditPaintMsg.h>

#include <test_files.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace textmodel_test {

// The language "TextModelTest": block comments /* */ over several lines,
// line comments //, strings in double and single quotes with a backslash
// escape and strings over several lines from [[ to ]], the keywords int,
// return and while, C's operators and tab size 4.
extern const char* const kLanguage;
enum Group : WORD
{
    kText = 0,
    kSelection = 1,
    kNumber = 2,
    kOperator = 3,
    kKeyword = 4,
    kComment = 5,
    kString = 6,
    kHighlight = 7,
};
// Registers the language with the manager once; returns its configuration.
KRXEditLangConfig* TestLanguage();
// A new configuration of that language under the name, not registered; the
// caller holds its one reference.
KRXEditLangConfig* NewTestLanguage(const char* name);
// The language "TextModelTestTags": that of TestLanguage without case
// sensitivity, with more multi-line tags in the comment group: (* *), REM
// END (letters, matched without case at its end) and { (ends with its
// line). Registered once.
extern const char* const kTagsLanguage;
KRXEditLangConfig* TagsLanguage();
// The language "TextModelTestOffset": that of TestLanguage where a begin
// text is a tag only with a byte after it on its line (keyword offset 1, as
// a new configuration has it). Registered once.
extern const char* const kOffsetLanguage;
KRXEditLangConfig* OffsetLanguage();
// The language "C" the programs ship, read from the file they read below
// the working folder. Registered once.
extern const char* const kShippedLanguage;
void ShippedLanguage();

// What one notification said.
struct Note
{
    UINT type = 0; // 0 for a null message
    int first = 0, last = 0;                   // 22585
    KRXEditLineColPair range;                  // 22586
    BOOL inserted = FALSE;                     // 22586
};

class RecordingObserver : public skarven::foundation::IObserver
{
public:
    bool QueryGuid(const GUID& iid, void** out) override;
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    void OnUpdate(skarven::foundation::ISubject* subject,
                  skarven::foundation::IMessage* message) override;

    std::vector<UINT> Types() const;
    int Count(UINT type) const;

    std::vector<Note> notes;
};

// Answers every message box with its first button and remembers it, for
// its lifetime.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();

    std::vector<std::pair<std::string, UINT>> boxes; // text and type
};

std::string TextOf(KRXEdit& model);
// The bytes of a line, empty for a line that does not exist.
std::string LineText(KRXEdit& model, int line);
// The runs of a line as (group, length) pairs; empty for NULL.
std::vector<std::pair<int, int>> RunsOf(const KRXEditLineColor* pRuns);
// Every line's runs, coloured from the top down in a fresh model: each line
// is asked for after the one above it, so no comment is searched for ahead.
std::vector<std::vector<std::pair<int, int>>> ColouredFromScratch(const std::string& text, const char* language);

// One stretch of the text and what takes its place, as Replace All replaces
// a match.
struct Replacement
{
    int offset;
    int removed;
    std::string inserted;
};
// Makes the replacements, in text order and none overlapping, as one
// command in one group, as Replace All makes them.
void ReplaceAtOnce(KRXEdit& model, const std::vector<Replacement>& replacements);
// Replace All of plain text, matching case, down from the top, as the
// editor makes it: the plan, then its command in a group.
void ReplaceAll(KRXEdit& model, const char* pszFind, const char* pszReplace);
using krx::test::ReadFile;
using krx::test::WriteFile;

// A model in the test language with a recording observer.
// A model whose buffer has blocks of a few bytes and whose markers lie in
// chunks of a few entries: edits cross block and chunk edges.
class SmallPartsModel : public KRXEdit
{
public:
    SmallPartsModel();
    IKRXEditBuffer* CreateBuffer() override;
};

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the text; the result is unmodified, with no history.
    void SetText(const std::string& text);

    KRXEdit model;
    RecordingObserver observer;
};

} // namespace textmodel_test
