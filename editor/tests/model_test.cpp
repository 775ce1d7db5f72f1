// The text model's life cycle, flags and notifications.
#include "textmodel_fixture.h"

#include <KRXEditCompositeCommand.h>
#include <KRXEditMsg.h>
#include <editor_resource.h>

using namespace textmodel_test;
using skarven::foundation::IID_IObserver;
using skarven::foundation::IID_ISubject;

namespace {

// Reaches the model's colour cache, which only the model itself fills.
class ProbedModel : public KRXEdit
{
public:
    // The runs kept for the line, whatever comment it lies in.
    KRXEditLineColor* Kept(int nLine)
    {
        // Find hands the line's comment state back through this argument, and the probe drops it.
        // Unlike GetLineColors, the lookup colours nothing, so null means that no runs are kept
        // for the line.
        KRXEditLineColorCache::State state;
        return m_colorCache.Find(nLine, &state);
    }
};

} // namespace

TEST(TextModel, NewModelHasOneEmptyLineAndTellsItsObserversOnce)
{
    TestLanguage();
    KRXEdit model;
    EXPECT_EQ(0, model.GetLineCount());
    EXPECT_EQ(nullptr, model.GetFontInfo());
    RecordingObserver observer;
    model.AddObserver(&observer);
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    EXPECT_EQ(1, model.GetLineCount());
    EXPECT_EQ(0, model.GetLineLength(0));
    EXPECT_FALSE(model.IsModified());
    EXPECT_FALSE(model.IsReadOnly());
    EXPECT_FALSE(model.CanUndo());
    EXPECT_NE(nullptr, model.GetFontInfo());
    EXPECT_EQ(1, observer.Count(EDITMSG_INIT_CONTROLLER));
    EXPECT_STREQ(kLanguage, model.GetLanguageName());
    // The observer is declared after the model and so is destroyed before it; removing it here
    // keeps the model from holding a pointer to a dead object.
    model.RemoveObserver(&observer);
}

TEST_F(ModelTest, UnknownLanguageLeavesTheTextAndTheLanguage)
{
    SetText("keep me");
    EXPECT_FALSE(model.InitNewWithLanguage("NoSuchLanguage"));
    EXPECT_EQ("keep me", TextOf(model));
    EXPECT_STREQ(kLanguage, model.GetLanguageName());
    // This also relies on SetText leaving no notes of its own behind in the recorder.
    EXPECT_TRUE(observer.notes.empty());
}

TEST_F(ModelTest, ObserverPartAnswersItsIdentifierAndCountingIsFlat)
{
    void* out = nullptr;
    ASSERT_TRUE(model.QueryGuid(IID_IObserver, &out));
    // With several base classes, each base can sit at its own address. The void pointer must
    // therefore hold exactly the address of the interface asked for, or a caller casting it back
    // would call through the wrong table.
    EXPECT_EQ(static_cast<skarven::foundation::IObserver*>(&model), out);
    ASSERT_TRUE(model.QueryGuid(IID_ISubject, &out));
    EXPECT_EQ(static_cast<skarven::foundation::ISubject*>(&model), out);
    // The count stays at 1 whatever is called, so Release does not end the model's life; its owner
    // does.
    EXPECT_EQ(1, model.AddRef());
    EXPECT_EQ(1, model.Release());
    EXPECT_EQ(1, static_cast<skarven::foundation::IObserver*>(&model)->Release());
}

TEST_F(ModelTest, ReadOnlyAndColouringNotifyOnlyOnChange)
{
    model.SetReadOnly(TRUE);
    model.SetReadOnly(TRUE);
    ASSERT_EQ(1u, observer.notes.size());
    EXPECT_EQ(0u, observer.notes[0].type);
    EXPECT_TRUE(model.IsReadOnly());

    observer.notes.clear();
    model.EnableColoring(TRUE);
    // Colouring is on from the start, so enabling it again is no change.
    EXPECT_TRUE(observer.notes.empty());
    model.EnableColoring(FALSE);
    EXPECT_EQ(std::vector<UINT>{EDITMSG_REFRESH_COLORING}, observer.Types());
    EXPECT_EQ(nullptr, model.GetLineColors(0));
}

TEST_F(ModelTest, MessagesDescribeThemselves)
{
    CString text;
    KRXEditMsg(EDITMSG_INIT_CONTROLLER).Describe(text);
    EXPECT_STREQ("Initialize the controller", text);
    KRXEditPaintMsg(2, 5).Describe(text);
    EXPECT_STREQ("Invalidate Lines 2 to 5", text);
    EXPECT_EQ((UINT)EDITMSG_INVALIDATE_LINES, KRXEditPaintMsg(0, 0).GetTypeID());

    // The commands are described but not executed, so their positions need not exist in the
    // model's text.
    KRXEditCommand remove(&model, FALSE);
    remove.SetStart(1, 2);
    remove.SetEnd(3, 0);
    remove.Describe(text);
    EXPECT_STREQ("Delete text from line 1, column 2 to line 3, column 0", text);
    KRXEditCommand insert(&model, TRUE);
    insert.SetStart(4, 7);
    insert.m_strText = "abc";
    insert.Describe(text);
    EXPECT_STREQ("Insert text having length 3 at line 4, column 7", text);
    KRXEditCompositeCommand group;
    group.Describe(text);
    EXPECT_STREQ("KRXEditCompositeCommand", text);
    EXPECT_EQ((UINT)EDITMSG_COMPOSITE_COMMAND, group.GetTypeID());
}

TEST(TextModel, LineBreakInsideALineShiftsTheColourCacheBelowIt)
{
    TestLanguage();
    ProbedModel model;
    ASSERT_TRUE(model.InitNewWithLanguage(kLanguage));
    // Line 4's runs are its own: no other line has the same.
    ASSERT_TRUE(model.InsertTextAt(0, 0, "l0\nl1\nl2\nline three\nl4 = 4;\n"));
    // GetLineColors fills the cache on demand. The text ends with a line break, so the loop covers
    // six lines, 0 to 5, the last one empty.
    for (int line = 0; line < model.GetLineCount(); ++line)
        ASSERT_NE(nullptr, model.GetLineColors(line));
    KRXEditLineColor* pLine4 = model.Kept(4);
    ASSERT_TRUE(model.InsertTextAt(3, 4, "\n"));
    EXPECT_EQ(nullptr, model.Kept(3)) << "the edited line is coloured again";
    EXPECT_EQ(nullptr, model.Kept(4)) << "the new line has no runs yet";
    // Comparing the pointer, not the runs, shows that the entry was moved; equal runs could also
    // come from colouring the line again.
    EXPECT_EQ(pLine4, model.Kept(5)) << "runs below move with their lines";
    EXPECT_NE(nullptr, model.Kept(2));
}

TEST_F(ModelTest, EditsSendTheCommandWithItsRange)
{
    ASSERT_TRUE(model.InsertTextAt(0, 0, "ab\ncd"));
    ASSERT_EQ(EDITMSG_COMMAND, observer.notes.back().type);
    EXPECT_TRUE(observer.notes.back().range == KRXEditLineColPair(0, 0, 1, 2));
    EXPECT_TRUE(observer.notes.back().inserted);
    // The range runs from before "b" to after "c" and includes the line break, so "a" and "d" join
    // on one line.
    ASSERT_TRUE(model.DeleteText(0, 1, 1, 1));
    EXPECT_EQ("ad", TextOf(model));
    EXPECT_TRUE(observer.notes.back().range == KRXEditLineColPair(0, 1, 1, 1));
    EXPECT_FALSE(observer.notes.back().inserted);
}

TEST_F(ModelTest, PositionsThatDoNotExistChangeNothing)
{
    SetText("one\ntwo");
    EXPECT_FALSE(model.InsertTextAt(5, 0, "x"));
    EXPECT_FALSE(model.InsertTextAt(0, 9, "x"));
    // The start is valid here and only the end is not; nothing may be deleted up to the last
    // existing line instead.
    EXPECT_FALSE(model.DeleteText(0, 0, 7, 0));
    EXPECT_EQ("one\ntwo", TextOf(model));
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(-1, model.GetLineLength(2));
    EXPECT_EQ(-1, model.GetLineText(2, nullptr, nullptr));
}

TEST_F(ModelTest, LanguageChangeClearsColoursAndTellsObservers)
{
    SetText("int x;");
    // Colouring the line first gives the language change cached runs to discard.
    ASSERT_NE(nullptr, model.GetLineColors(0));
    ASSERT_TRUE(model.SetLanguage("Default"));
    EXPECT_EQ(std::vector<UINT>{EDITMSG_REFRESH_COLORING}, observer.Types());
    // One run now spans all six characters of "int x;".
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 6}}), RunsOf(model.GetLineColors(0)));
}
