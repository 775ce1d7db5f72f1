/*
 * Registers small made-up languages, opens models on them, and turns what a model holds or reports
 * into strings, pairs and notes that a test can compare. A made-up language is built, then
 * registered under its name, before a model is opened by that name; the fixture's SetUp keeps this
 * order. Replacements run as one command inside a group, and the model takes the command over once
 * it has run.
 */
#include "shipped_language.h"
#include "textmodel_fixture.h"

#include <KRXEditBlockBuffer.h>
#include <KRXEditGroupScope.h>
#include <KRXEditLangConfigManager.h>
#include <KRXEditReplaceAllPlan.h>
#include <KRXEditSpliceCommand.h>
#include <afxwin.h>

#include <memory>

using skarven::foundation::IID_IObserver;
using skarven::foundation::IMessage;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;

namespace textmodel_test {

const char* const kLanguage = "TextModelTest";
const char* const kTagsLanguage = "TextModelTestTags";
const char* const kOffsetLanguage = "TextModelTestOffset";
const char* const kShippedLanguage = "C";

namespace {

WORD AddGroup(KRXEditLangConfig* config, const char* name)
{
    KRXEditColorInfo* info = new KRXEditColorInfo;
    info->m_displayName = name;
    config->SetColorGroup(name, info);
    // Starts at 0, so a lookup that leaves it alone returns kText, which none of the callers
    // expects.
    WORD index = 0;
    config->LookupGroup(name, index);
    return index;
}

// An empty end text makes a tag that ends with its line, as // does. That holds for { in
// TagsLanguage too, although its multiLine is 1.
void AddTag(KRXEditLangConfig* config, const char* begin, const char* end, const char* escape,
            WORD group, int multiLine)
{
    KRXEditKeywordInfo* tag = new KRXEditKeywordInfo;
    tag->m_beginTag = begin;
    tag->m_endTag = end;
    tag->m_escapeChar = escape;
    tag->m_colorGroup = group;
    tag->m_multiLine = multiLine;
    config->RegisterTag(tag);
}

} // namespace

KRXEditLangConfig* NewTestLanguage(const char* name)
{
    KRXEditLangConfig* config = new KRXEditLangConfig;
    config->SetName(name);
    // The order of the four groups matters: they must get the indexes 4 to 7 of the Group enum,
    // because the tags and keywords below use those constants and not the indexes returned.
    EXPECT_EQ(kKeyword, AddGroup(config, "Keyword"));
    EXPECT_EQ(kComment, AddGroup(config, "Comment"));
    EXPECT_EQ(kString, AddGroup(config, "String"));
    // Mixed case: the highlight group is found whatever the case.
    EXPECT_EQ(kHighlight, AddGroup(config, "HighLight"));
    AddTag(config, "/*", "*/", "", kComment, 1);
    AddTag(config, "//", "", "", kComment, 0);
    AddTag(config, "\"", "\"", "\\", kString, 0);
    AddTag(config, "'", "'", "\\", kString, 0);
    AddTag(config, "[[", "]]", "", kString, 1);
    config->SetKeyword("int", kKeyword);
    config->SetKeyword("return", kKeyword);
    config->SetKeyword("while", kKeyword);
    config->RebuildKeywordIndex();
    config->SetMatchCase(1);
    config->SetCharSet("+-*/%=<>!&|^~?:;,()[]{}", IKRXEditLangConfig::Operators, 1);
    config->SetCharSet("~!%^&*()-+=|\\/{}[]:;\"'<>,?#", IKRXEditLangConfig::Delimiters, 1);
    // With 0 a tag opens even where its begin text is the last thing on the line.
    config->SetKWOffset(0);
    config->SetTabSize(4);
    return config;
}

KRXEditLangConfig* TestLanguage()
{
    static KRXEditLangConfig* s_config = nullptr;
    // Later calls return the same configuration, so each test's SetUp can call this without
    // registering the name again.
    if (!s_config) {
        s_config = NewTestLanguage(kLanguage);
        KRXEditLangConfigSet(kLanguage, s_config);
    }
    return s_config;
}

KRXEditLangConfig* TagsLanguage()
{
    static KRXEditLangConfig* s_config = nullptr;
    if (!s_config) {
        s_config = NewTestLanguage(kTagsLanguage);
        AddTag(s_config, "(*", "*)", "", kComment, 1);
        AddTag(s_config, "REM", "END", "", kComment, 1);
        AddTag(s_config, "{", "", "", kComment, 1);
        // NewTestLanguage turned case matching on. With it off, rem opens the REM tag and end
        // closes it.
        s_config->SetMatchCase(0);
        KRXEditLangConfigSet(kTagsLanguage, s_config);
    }
    return s_config;
}

KRXEditLangConfig* OffsetLanguage()
{
    static KRXEditLangConfig* s_config = nullptr;
    if (!s_config) {
        s_config = NewTestLanguage(kOffsetLanguage);
        s_config->SetKWOffset(1);
        KRXEditLangConfigSet(kOffsetLanguage, s_config);
    }
    return s_config;
}

void ShippedLanguage()
{
    edit_test::RegisterShippedLanguage();
}

// AddRef and Release count nothing, so a pointer given out here does not keep the observer alive;
// it must be removed from its subject before it goes.
bool RecordingObserver::QueryGuid(const GUID& iid, void** out)
{
    *out = nullptr;
    if (!IsEqualGUID(iid, IID_IObserver))
        return false;
    *out = static_cast<IObserver*>(this);
    return true;
}

void RecordingObserver::OnUpdate(ISubject*, IMessage* message)
{
    // The values are copied out, so no note depends on the message after the call. Fields that the
    // message's class does not carry keep their defaults, and a null message still adds a note.
    Note note;
    if (message) {
        note.type = message->GetTypeID();
        if (KRXEditPaintMsg* paint = dynamic_cast<KRXEditPaintMsg*>(message)) {
            note.first = paint->m_nFirstLine;
            note.last = paint->m_nLastLine;
        }
        if (KRXEditCommand* command = dynamic_cast<KRXEditCommand*>(message)) {
            note.range = KRXEditLineColPair(command->start, command->end);
            note.inserted = command->m_bLastWasInsert;
        }
    }
    notes.push_back(note);
}

std::vector<UINT> RecordingObserver::Types() const
{
    std::vector<UINT> types;
    for (const Note& note : notes)
        types.push_back(note.type);
    return types;
}

int RecordingObserver::Count(UINT type) const
{
    int count = 0;
    for (const Note& note : notes)
        count += note.type == type;
    return count;
}

namespace {
// The hook's lambda captures nothing and reaches the recorder's list through this pointer. Only
// one recorder may live at a time: a second would take the pointer over and leave it null when it
// ends.
std::vector<std::pair<std::string, UINT>>* s_pBoxes = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder()
{
    s_pBoxes = &boxes;
    // The mask leaves only the button bits, so MB_YESNO | MB_ICONQUESTION still answers IDYES.
    AfxSetMessageBoxHook([](LPCTSTR text, LPCTSTR, UINT type) {
        s_pBoxes->emplace_back(text, type);
        return (type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDYES
                                                                                        : IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    s_pBoxes = nullptr;
    // The hook from before the recorder is not put back: from here on a message box fails the
    // running test and answers IDCANCEL.
    AfxSetMessageBoxHook([](LPCTSTR text, LPCTSTR caption, UINT) {
        ADD_FAILURE() << "Unexpected message box \"" << caption << "\": " << text;
        return IDCANCEL;
    });
}

std::string TextOf(KRXEdit& model)
{
    // The length is passed on, so a zero byte in the text does not cut the string short.
    const CString text = model.GetAllText();
    return std::string((const char*)text, (size_t)text.GetLength());
}

std::string LineText(KRXEdit& model, int line)
{
    CString copy;
    const char* p = nullptr;
    const int length = model.GetLineText(line, &copy, &p);
    return length < 0 ? std::string() : std::string(p, (size_t)length);
}

std::vector<std::pair<int, int>> RunsOf(const KRXEditLineColor* pRuns)
{
    std::vector<std::pair<int, int>> runs;
    if (pRuns)
        for (INT_PTR i = 0; i < pRuns->GetSize(); ++i)
            runs.emplace_back(pRuns->GetAt(i).GetGroup(), pRuns->GetAt(i).GetLength());
    return runs;
}

std::vector<std::vector<std::pair<int, int>>> ColouredFromScratch(const std::string& text, const char* language)
{
    KRXEdit fresh;
    EXPECT_TRUE(fresh.InitNewWithLanguage(language));
    EXPECT_TRUE(fresh.InsertTextAt(0, 0, text.data(), (int)text.size()));
    std::vector<std::vector<std::pair<int, int>>> lines;
    for (int line = 0; line < fresh.GetLineCount(); ++line)
        lines.push_back(RunsOf(fresh.GetLineColors(line)));
    return lines;
}

namespace {

// Runs the command of many replacements in a group of its own; the model
// owns it once it has run.
BOOL RunInGroup(KRXEdit& model, std::unique_ptr<KRXEditSpliceCommand> command)
{
    KRXEditGroupScope group(&model);
    if (!model.ExecuteCommand(command.get()))
        return FALSE;
    // Lets go without deleting. On the failed path above the pointer still holds the command and
    // deletes it.
    command.release();
    return TRUE;
}

} // namespace

void ReplaceAtOnce(KRXEdit& model, const std::vector<Replacement>& replacements)
{
    KRXEditSpliceList splices;
    KRXEditSpliceBytes inserted;
    for (const Replacement& r : replacements) {
        // Each splice holds only the length of its new text; the bytes of all of them lie end to
        // end in inserted. Replacing with "ab" and then "c" gives the lengths 2 and 1 and the
        // bytes "abc".
        splices.Add(KRXEditSplice{r.offset, r.removed, (int)r.inserted.size()});
        inserted.Append(r.inserted.data(), (int)r.inserted.size());
    }
    ASSERT_TRUE(RunInGroup(model, std::make_unique<KRXEditSpliceCommand>(&model, std::move(splices),
                                                                         std::move(inserted), 0,
                                                                         (int)replacements.size() - 1)));
}

void ReplaceAll(KRXEdit& model, const char* pszFind, const char* pszReplace)
{
    const KRXEditReplaceAllPlan::Search search = {pszFind, pszReplace, TRUE, FALSE, FALSE, TRUE};
    KRXEditReplaceAllPlan plan(&model, search);
    plan.Make(KRXEditLineCol(0, 0), KRXEditLineCol(0, 0), FALSE);
    std::unique_ptr<KRXEditSpliceCommand> command(plan.TakeCommand());
    ASSERT_TRUE(command);
    RunInGroup(model, std::move(command));
}

SmallPartsModel::SmallPartsModel()
{
    m_itemData.SetMaxChunkEntries(3);
}

IKRXEditBuffer* SmallPartsModel::CreateBuffer()
{
    return new KRXEditBlockBuffer(16);
}

void ModelTest::SetUp()
{
    TestLanguage();
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    model.AddObserver(&observer);
}

void ModelTest::TearDown()
{
    // The observer is declared after the model and so is destroyed before it; without this the
    // model would outlive an observer it still points to.
    model.RemoveObserver(&observer);
}

void ModelTest::SetText(const std::string& text)
{
    ASSERT_TRUE(model.InitNew());
    ASSERT_TRUE(model.InsertTextAt(0, 0, text.data(), (int)text.size()));
    // Inserting leaves history and may mark the model modified. Clearing the history keeps that
    // mark, so it is reset separately, and the notes go last to drop what these steps reported.
    model.ClearHistoryKeepModified();
    model.SetModified(FALSE);
    observer.notes.clear();
}

} // namespace textmodel_test
