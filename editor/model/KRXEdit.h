// The text model: the document of the editor, one object per edited text.
// It owns the text buffer, binds one language configuration, computes and
// caches the colour runs of each line, keeps per-line marker data, records
// every edit as an undoable command, loads and saves text files and tells
// its observers (viewports and controllers) what changed.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <MvcTransactionModel.h>
#include <ScopedValue.h>

#include "IKRXEditBuffer.h"
#include "IKRXEditLangConfig.h"
#include "KRXEditCharTable.h"
#include "KRXEditHistory.h"
#include "KRXEditItemDataLines.h"
#include "KRXEditLineCol.h"
#include "KRXEditLineColor.h"
#include "KRXEditLineColorCache.h"
#include "KRXEditMLComment.h"
#include "KRXEditMbcs.h"
#include "KRXEditNearLineStart.h"
#include "KRXEditSplice.h"
#include "KRXEditSpliceBytes.h"
#include "KRXEditSpliceCommand.h"
#include "KRXEditSpliceMap.h"
#include "KRXEditTagRule.h"
#include "KRXEditTagTrace.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IKRXEditUpdateBatch;
class KRXEditBlockBuffer;
class KRXEditCommand;
class KRXEditCompositeCommand;
class KRXEditController;
class KRXEditFontInfo;
class KRXEditHeldText;
struct KRXEditTagTexts;

class KRXEdit : public skarven::foundation::MvcTransactionModel,
                public skarven::foundation::IObserver,
                public CObject
{
    DECLARE_SERIAL(KRXEdit)
    friend class KRXEditCommand;

public:
    using CMvcCommand = skarven::foundation::CMvcCommand;
    using IMessage = skarven::foundation::IMessage;
    using ISubject = skarven::foundation::ISubject;
    using IObserver = skarven::foundation::IObserver;

    KRXEdit();
    ~KRXEdit() override;

    // Answers the observer identifier with the observer part, everything
    // else as the model does. Counting returns 1: the creator owns the model.
    bool QueryGuid(const GUID& iid, void** out) override;
    int AddRef() override;
    int Release() override;
    // TRUE exactly when the text is not in the saved state: the history's
    // rule (KRXEditHistory).
    BOOL IsModified() override;

    // History (KRXEdit_History.cpp). While a group is open, logged commands
    // collect in it; Undo and Redo close an open group first.
    BOOL LogCommand(CMvcCommand* pCommand) override;
    // Empties both histories; the text keeps the name of its state, so that
    // it reads saved or modified as before.
    void Reset() override;
    // As the transaction model's: a command that ran is logged, one that
    // failed stays with the caller. A command that changed the text is
    // never left out of the history: its place in an open group is made
    // before it runs, and an observer that fails while it is told of the
    // change has its exception raised once the command is logged.
    BOOL ExecuteCommand(CMvcCommand* pCommand) override;
    // ExecuteCommand for a command the caller has just made, which the model
    // owns from the call on: logged when it runs, deleted when it does not,
    // also when running it raises an exception before it is logged. (A caller
    // of ExecuteCommand cannot tell whether an exception came before or after
    // the command was logged.)
    BOOL ExecuteNewCommand(std::unique_ptr<CMvcCommand> pCommand);
    // Both hold back the repaints of the observers that can put them off
    // (IKRXEditUpdateBatch) until the whole step is undone or redone. A
    // group whose undo or redo memory ran out for part-way is taken back to
    // where it was; when even that fails, it is split where it stopped
    // (StepGroup): each history holds whole steps that describe the text.
    CMvcCommand* Undo() override;
    CMvcCommand* Redo() override;
    // Observers that can put off their updates are noted as well.
    void AddObserver(IObserver* pObserver) override;
    void RemoveObserver(IObserver* pObserver) override;

    // Text and language (KRXEdit.cpp). FALSE when the manager has no
    // configuration of that name; the model is then left as it was.
    virtual BOOL InitNewWithLanguage(const char* pszName);
    // Empties the model: one empty line, no history, no markers.
    virtual BOOL InitNew();
    // The font and colour dialog on the language configuration
    // (KRXEdit_FontSettings.cpp); on OK every model of the configuration
    // rebuilds its fonts. FALSE when the user cancelled.
    virtual BOOL FontSettingsDialog();
    virtual IKRXEditLangConfig* GetLangConfig();
    virtual void SetLangConfig(IKRXEditLangConfig* pConfig);
    virtual BOOL SetLanguage(const char* pszName);
    // NULL before the first InitNew.
    virtual KRXEditFontInfo* GetFontInfo();
    virtual void SetFontInfo(KRXEditFontInfo* pInfo);

    // Colouring (KRXEdit_Coloring.cpp, KRXEdit_CommentSpans.cpp). The runs
    // belong to the model; a list handed out stays valid and unchanged, and
    // is handed out again for the line, until the line's runs change (by
    // its text, the comment it lies in, its highlight or the language) or
    // the line goes.
    virtual KRXEditLineColor* GetLineColors(int nLine);
    virtual KRXEditLineColor* ComputeLineColors(int nLine, int nStartColumn);
    virtual KRXEditFontInfo* CreateFontInfo();
    virtual int ColorToken(int nLine, const char* pLineText, const char* pCur, int nTokenLen,
                           int nRemaining, WORD* pPending, KRXEditLineColor* pRuns);
    virtual int ColorWord(int nLine, const char* pLineText, const char* pCur, int nTokenLen,
                          int nRemaining, WORD* pPending, KRXEditLineColor* pRuns);
    virtual int ColorTagOrKeyword(int nLine, const char* pLineText, const char* pCur,
                                  int nTokenLen, int nRemaining, WORD* pPending,
                                  KRXEditLineColor* pRuns);
    virtual int ColorOperator(int nLine, const char* pLineText, const char* pCur, int nTokenLen,
                              int nRemaining, WORD* pPending, KRXEditLineColor* pRuns);
    virtual KRXEditKeywordInfo* FindTagAt(int nLine, const char* pLineText, const char* pCur,
                                          int nTokenLen, int nRemaining, int nKind);
    virtual int ColorTagSpan(int nLine, const char* pLineText, const char* pCur, int nRemaining,
                             KRXEditLineColor* pRuns, KRXEditKeywordInfo* pTag);
    virtual int ColorKeywordSpan(int nLine, const char* pLineText, const char* pCur,
                                 int nRemaining, KRXEditLineColor* pRuns, KRXEditKeywordInfo* pTag);
    virtual void FlushTextRun(KRXEditLineColor* pRuns, WORD* pPending);
    // start is the position just after the tag's begin text.
    virtual KRXEditLineCol* FindTagEnd(KRXEditLineCol* pOut, KRXEditLineCol start,
                                       KRXEditKeywordInfo* pTag);
    virtual int ClassifyWord(const char* pText, int nLength, WORD* pGroup);
    virtual BOOL FindNextTag(int nLine, int* pColumn, int* pEnd);
    virtual BOOL FindTagSpanning(KRXEditLineCol* pPosition, int* pStart, int* pEnd);

    virtual IKRXEditBuffer* CreateBuffer();
    // The host's word on the text, which the flag reads from then on:
    // FALSE, the text as it is is the file's; TRUE, it is not (no state is
    // saved while the text reads unmodified). Nothing is sent.
    virtual void SetModified(BOOL bModified);
    virtual BOOL IsReadOnly();
    // The character drawn over a tab or a space when whitespace is shown.
    virtual char GetWhitespaceGlyph(BOOL bTab);

    // Files and archives (KRXEdit_Files.cpp). A failed open reports why and
    // keeps the previous text. Open reads a file with the UTF-16 mark as
    // UTF-16 and the unicode flag follows the file read, so Save writes the
    // text back as it came; a text with CRs and no LF is read with CR as
    // its line terminator. Save asks before it writes over a file that
    // reading changed (NUL bytes became spaces, characters the code page
    // lacks became others, wide lines were broken).
    virtual void SerializeText(CArchive& ar);
    virtual void SerializeLanguage(CArchive& ar);
    virtual BOOL Open(const char* pszPath);
    virtual BOOL OpenUnicode(const char* pszPath);
    virtual BOOL OpenText(const char* pszPath);
    virtual void ReportOpenError();
    virtual BOOL Save(const char* pszPath);

    // Editing (KRXEdit_Editing.cpp) and columns (KRXEdit_Columns.cpp). Every
    // edit but Replace All's (ApplySplices) goes through InsertText or
    // DeleteText; positions that do not exist make them return FALSE with
    // the text unchanged, and running out of memory leaves it unchanged.
    // On return range.end is the position after the inserted text.
    virtual BOOL InsertText(KRXEditLineColPair* pRange, const char* pszText, int nLength = -1);
    virtual BOOL InsertTextAt(int nLine, int nColumn, const char* pszText, int nLength = -1);
    // InsertText of a command's text. The blocks it holds go back into the
    // block buffer as they are, and it is then empty: the text lies in the
    // range (KRXEditBlockBuffer::PutText).
    BOOL InsertHeldText(KRXEditLineColPair* pRange, KRXEditHeldText* pText);
    // Mode 0: byte column to display column (tabs expanded); mode 1: display
    // column to byte column.
    virtual int ConvertColumn(int nColumn, int nMode, int nLine, int* pOutColumn = NULL);
    virtual int ConvertColumnInText(int nColumn, int nMode, const char* pszText,
                                    int* pOutColumn = NULL);
    virtual CString* BuildWhitespace(CString* pOut, int nWidth, KRXEditLineCol position,
                                     BOOL bAllowSpaces);
    virtual int GetTabWidthAt(KRXEditLineCol position);
    // The range must be normalised.
    virtual BOOL DeleteText(int nLine1, int nCol1, int nLine2, int nCol2);
    virtual BOOL GetText(CString* pOut, int nLine1, int nCol1, int nLine2, int nCol2);
    virtual int GetTextPointer(const char** ppOut, int nLine1, int nCol1, int nLine2, int nCol2);
    // Called when a step has been logged, undone or redone. The flag is the
    // history's answer whenever it is asked: there is nothing to recompute.
    virtual void OnHistoryChanged();
    virtual int Find(int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                     const char* pszText, BOOL bDown, BOOL bWrap, BOOL bMatchCase,
                     BOOL bWholeWord, BOOL bRegExp, int nStopLine = -1, int nStopCol = -1);
    // Find by regular expression with a search kept from one call to the
    // next (IKRXEditBuffer::FindRegExp).
    int FindRegExp(KRXEditRegExpSearch& search, int nStartLine, int nStartCol, int* pFoundLine, int* pFoundCol,
                   BOOL bDown, BOOL bWrap, int nStopLine = -1, int nStopCol = -1);
    // Plain text downward, on offsets: the matches one Find after another
    // finds from nFrom to the stop nTo (IKRXEditBuffer::FindEach), at most
    // nMost, added to *pFound; the number added.
    int FindEach(int nFrom, int nTo, const char* pszText, BOOL bMatchCase, BOOL bWholeWord, int nMost,
                 std::vector<int>* pFound);
    virtual void CreateFonts();
    virtual BOOL GetTabString(int nLine, int nColumn);
    virtual BOOL WrapLongLines(BOOL bFix, int nFirstLine, int nLastLine = -1);

    // Commands and groups (KRXEdit_History.cpp).
    virtual KRXEditCommand* GetInsertCommand(const KRXEditLineColPair& range);
    // nOpen 1 opens a new group (closing an open one); anything else closes
    // the open group, logging it when it has members. Returns the group
    // opened or logged, or NULL.
    virtual CMvcCommand* BeginGroup(int nOpen);
    // Closes the open group of an operation that an exception ended: its
    // commands are taken back and it is dropped, so that the text is as it
    // was before the operation. When taking them back fails too, what stays
    // of the group is logged as one step. Cannot fail.
    void TakeBackGroup();
    // Logs the command and the newest one of the undo history as one group.
    virtual BOOL LogCommandJoined(CMvcCommand* pCommand, BOOL bNewFirst);

    // The visible length of the line, -1 when it does not exist; *ppText
    // points at the line's bytes (into pCopy when they cannot be lent).
    virtual int GetLineText(int nLine, CString* pCopy, const char** ppText);
    virtual int GetLineLength(int nLine);
    virtual BOOL IsValidPosition(int nLine, int nColumn, BOOL bAllowBeyond);
    // Moves a column off the second byte of a double-byte character.
    virtual int AdjustColumn(int nLine, int nColumn, BOOL bAllowBeyond);
    virtual int GetMaxLineLength();
    virtual BOOL IsBlankLine(int nLine);

    // Line markers and item data (KRXEdit_Markers.cpp). A line beyond the
    // last makes each of them return 0, NULL, -1 or nothing.
    virtual BOOL TestLineBit(int nLine, UINT nBit);
    virtual void ToggleLineBit(int nLine, UINT nBit);
    virtual int ClearBitAllLines(UINT nBit);
    virtual int FindLineWithBit(int nLine, UINT nBit, BOOL bForward);
    virtual int CountLinesWithBit(UINT nBit);
    virtual DWORD GetLineData(int nLine);
    virtual DWORD SetLineData(int nLine, DWORD dwValue);
    virtual KRXEditItemData* GetItemData(int nLine);
    virtual void DeleteItemData(int nLine);
    virtual void InsertItemDataLines(int nLine, int nCount, BOOL bAtLine);
    virtual void DeleteItemDataLines(int nFirst, int nLast);
    // Called for every item before it is deleted with its line.
    virtual void OnDeleteItemData(KRXEditItemData* pItem, int nLine);

    // The text, then the language name.
    void Serialize(CArchive& ar) override;

    // The observer part: messages of the language configuration and the
    // model's own edit notifications.
    void OnUpdate(ISubject* pSubject, IMessage* pMessage) override;

    int GetLineCount();
    int GetRawLineLength(int nLine);
    int PositionToOffset(int nLine, int nColumn);
    BOOL OffsetToPosition(int nOffset, int* pLine, int* pColumn);
    int GetLastLine() { return GetLineCount() - 1; }
    // The last line at its raw length.
    KRXEditLineCol GetEndPosition();
    CString GetAllText();
    CString GetLanguageName();
    CString GetTerminatorString();
    // Empty when terminator 2 is 0. The line break the model inserts is this
    // string followed by the terminator string.
    CString GetTerminator2String();
    BOOL GetOverwrite() { return m_bOverwrite; }
    void SetOverwrite(BOOL bOverwrite) { m_bOverwrite = bOverwrite; }
    BOOL GetUnicode() { return m_bUnicode; }
    void SetUnicode(BOOL bUnicode) { m_bUnicode = bUnicode; }
    void DetectUnicode(const char* pszPath);
    void EnableColoring(BOOL bEnable);
    BOOL IsColoringEnabled() { return m_bColoring; }
    void SetReadOnly(BOOL bReadOnly);
    void SetMarkChangedLines(BOOL bMark) { m_bMarkChangedLines = bMark; }
    // Whether the insertions made while it lives mark the lines they touch
    // as changed; as before once it ends.
    class ChangedLineMarking
    {
    public:
        ChangedLineMarking(KRXEdit& edit, BOOL bMark) : m_marking(edit.m_bMarkChangedLines, bMark) {}

    private:
        const skarven::foundation::CScopedValue_T<BOOL> m_marking;
    };
    BOOL IsGroupOpen() { return m_history.IsGroupOpen(); }
    void ClearColorCache();
    // Empties both histories; a modified text stays modified until saved,
    // and a text that reads unmodified is the saved one.
    void ClearHistoryKeepModified();
    // InitNew, then the text; the result counts as modified.
    void SetText(const char* pszText, int nLength = -1);
    void OnEditCommand(KRXEditCommand* pCommand);
    void SetLineBit(int nLine, UINT nBit, BOOL bOn);
    // Sets the changed-line bit on lines nFirst to nLast, each as SetLineBit
    // does, in one marking pass.
    void MarkChangedLines(int nFirst, int nLast);
    // The marking pass under way, 0 when none: between the gutter
    // notifications of one pass nothing runs that could move, resize or
    // repaint a view, so a viewport may invalidate its gutter once for all.
    UINT GetMarkingPass() const { return m_nMarkingPass; }
    // Makes the line-bit changes made while it lives one marking pass; the
    // pass ends however its scope is left, an exception included.
    class MarkingPass
    {
    public:
        explicit MarkingPass(KRXEdit& edit);
        ~MarkingPass();
        MarkingPass(const MarkingPass&) = delete;
        MarkingPass& operator=(const MarkingPass&) = delete;

    private:
        KRXEdit& m_edit;
        const UINT m_nOuter;
    };
    // Leading space and tab bytes; the visible length for a blank line.
    int GetIndent(int nLine);
    // 0 space or tab (only with bSpaceIsOwnClass; else 1), 1 a delimiter of
    // the language, 2 any other character.
    int GetCharClass(UINT ch, BOOL bSpaceIsOwnClass);
    // The address after the token that starts at pText; NULL when nLength is 0.
    const char* FindTokenEnd(const char* pText, int nLength);
    void ScanCommentSpans(const KRXEditLineColPair& range);
    int GetTabPixelWidth(KRXEditFontInfo* pInfo);
    // The character set for the font dialog, from the OEM code page.
    int GetFontCharSet();
    CMvcCommand* GetLastCommand();
    // Takes the newest command off the undo history; the caller owns it.
    CMvcCommand* PopLastCommand();
    BOOL CanUndo();
    BOOL CanRedo();
    // TRUE when there was a NUL byte to replace.
    static BOOL ReplaceNulBytes(char* pPiece, int nLength);
    // The first occurrence of ch among the first nLength bytes of pText that
    // starts a character, or NULL.
    const char* FindCharInLine(const char* pText, int nLength, char ch);

    // Makes (bExecute) or undoes the replacements of the command
    // (KRXEdit_Splices.cpp): the text, its changed marks, marker data and
    // colours change in one pass, and the observers get the command once.
    // FALSE, the text unchanged, when a replacement lies outside the text;
    // running out of memory leaves all of it unchanged.
    BOOL ApplySplices(KRXEditSpliceCommand* pCommand, BOOL bExecute);

    // Holds back the updates of every observer that can put them off while
    // it lives; each is resumed once however the scope is left.
    class UpdatesHeld
    {
    public:
        explicit UpdatesHeld(KRXEdit& edit);
        ~UpdatesHeld();
        UpdatesHeld(const UpdatesHeld&) = delete;
        UpdatesHeld& operator=(const UpdatesHeld&) = delete;

    private:
        KRXEdit& m_edit;
        std::vector<std::pair<IObserver*, IKRXEditUpdateBatch*>> m_held;
    };

    // Puts one typed byte in at the caret as one undo step with the typing
    // that went before it when that typing is still the newest step, ends
    // at the caret, is of the same character class, nothing can be redone
    // and the text is not the saved one (KRXEditHistory::CanGrowTyping);
    // *ppTyping is that typing command, and receives the command
    // later characters may join (NULL when the line had to be broken).
    BOOL InsertTyped(KRXEditCommand** ppTyping, const KRXEditLineCol& caret, const char* pszText);

    // Set and cleared by the controller while a drag that started in this
    // model runs.
    KRXEditController* m_pDragSource;

    // The configuration's tab size, at least 1.
    int GetTabSize();

protected:
    // Comment spans that the edit of the range may change are dropped with
    // the cached runs of their lines.
    void InvalidateCommentSpans(const KRXEditLineColPair& range);
    void DropCommentSpansFrom(int nIndex);
    // Breaks the lines of the inserted range that are wider than the
    // longest line; range follows the breaks. Lines of no more bytes than a
    // short line are passed over unmeasured. TRUE when it broke one.
    BOOL BreakLongLines(KRXEditLineColPair* pRange);
    // The rule that tells whether edits keep the tags as they are, so that
    // the comment spans after them only move (KRXEditTagRule), over the
    // text as it is.
    KRXEditTagRule TagRule() { return KRXEditTagRule(*m_pBuffer, m_pBlocks, m_charTable, m_mbcs, m_pLangConfig); }
    // The spans after such an edit follow it.
    void MoveCommentSpans(const KRXEditLineColPair& range, BOOL bInserted);
    // Whether the spans known move with the replacements the command is
    // about to make (bExecute) or undo, whose first lies at first: whether
    // they keep the tags as they are in what is known of the spans
    // (KRXEdit_SpliceSpans.cpp); asked before the text changes. Once it has
    // changed, the spans known follow them, without allocating.
    BOOL SplicesKeepKnownTags(KRXEditSpliceCommand* pCommand, BOOL bExecute, const KRXEditLineCol& first);
    void MoveCommentSpans(const KRXEditSpliceMap& map);
    // Decides, before an edit of the range changes the text, what it does
    // with the comment spans after it, and drops them now when they are to
    // be found again. nInserted is the number of bytes an insertion puts in.
    KRXEditSpanEditPlan PlanSpanEdit(const KRXEditLineColPair& range, BOOL bKeepsTags, int nInserted);
    // Carries the plan out once the edit has changed the text (range is the
    // edit's, with the line breaks added to long lines): TRUE when the
    // spans below the edited lines stayed, moved with the text.
    BOOL FinishSpanEdit(const KRXEditSpanEditPlan& plan, const KRXEditLineColPair& range, BOOL bInserted);
    // Follows the edited lines, down to nLastLine, from the tag open at the
    // start of the first; when the tag open after them is the one that was,
    // puts their spans in place of the old ones and moves the spans below.
    // FALSE, the spans as they were, when it is not.
    BOOL KeepTracedSpans(const KRXEditSpanEditPlan& plan, int nLastLine);
    // Follows the multi-line tags of lines nFirst to nLast from the state
    // in *pTrace, adding the spans that end on them.
    void TraceTags(int nFirst, int nLast, KRXEditTagTrace* pTrace);
    // The column after the first end text of the tag on the line, -1 when
    // there is none.
    int FindEndTextOnLine(int nLine, const KRXEditSpanTag& tag);
    // Puts the spans of the trace in place of spans nFirst to nLast; the
    // spans after them move down by nLines lines. The last of them runs off
    // the end of the text unless bLastClosed.
    void ReplaceSpans(int nFirst, int nLast, const KRXEditTagTrace& trace, bool bLastClosed, int nLines);
    // The first line not searched for comments follows such an edit.
    void MoveStaleCommentLine(const KRXEditLineColPair& range, BOOL bInserted);
    BOOL IsLineTooLong(int nLine);
    // The byte column where a too long line is broken, -1 when it fits.
    int FindBreakColumn(int nLine);
    // Tells the observers of nLines lines whose markers changed, one
    // gutter notification each, in one marking pass.
    void NotifyMarkedLines(int nLines);
    // The changed bit on lines nFirst to nLast (lines of the text), without
    // telling anyone.
    void SetChangedMarks(int nFirst, int nLast);
    // Many replacements at once (KRXEdit_Splices.cpp).
    void AppendLineBytes(int nLine, int nColumn, int nEnd, std::string* pOut);
    // Where the edits of the replacements that take out or put in a line
    // break start near their line's start, from the text after the first
    // Execute.
    void FindNearLineStarts(const KRXEditSpliceMap& map, const KRXEditSpliceBytes& removed,
                            const KRXEditSpliceBytes& inserted, KRXEditSpliceCommand::NearLineStarts* pNear);
    BOOL SpliceBuffer(const KRXEditSpliceList& splices, BOOL bUndo, const KRXEditSpliceBytes& putIn,
                      KRXEditSpliceBytes* pRemoved);
    // InsertText of the bytes, or with pHeld of that text's blocks and
    // bytes (nLength bytes in all).
    BOOL InsertTextFrom(KRXEditLineColPair* pRange, const char* pszText, int nLength, KRXEditHeldText* pHeld);
    // The buffer's deletion of the command's range. A command without its
    // text yet takes the bytes deleted as its text.
    BOOL RemoveCommandText(KRXEditCommand* pCommand);
    void SetEditNearLineStartForInsert(const KRXEditLineCol& at);
    // What the rule of an edit near its line's start reads of the line.
    KRXEditLineShape ShapeOfLine(int nLine);
    void SetEditNearLineStartForDelete(int nLine1, int nCol1, int nLine2, int nCol2);
    // The per-line data (marker data, changed marks, colour runs) follows a
    // change of the text edit by edit (KRXEdit_LineData.cpp). One edit at
    // line took out the removedLines lines after it and put in
    // insertedLines; whether each was near the start of its line decides
    // whether the line's marker data moves with the text. The colours
    // follow the lines the edit leaves as they were: the lines after line
    // after lose removedLines lines and get insertedLines.
    struct ColorMove
    {
        int after;
        int removedLines;
        int insertedLines;
    };
    struct LineMove
    {
        int line;
        int removedLines;
        BOOL removedNearStart;
        int insertedLines;
        BOOL insertedNearStart;
        ColorMove colors;
    };
    // The move of an edit at line that takes out the stretch removed (in
    // the text before it) and puts in the stretch inserted (in the text
    // after it); either may be empty. Single edits and the replacements of
    // Replace All, either way, are moved by this one rule.
    static LineMove MoveOfEdit(int nLine, const KRXEditLineColPair& removed, BOOL bRemovedNearStart,
                               const KRXEditLineColPair& inserted, BOOL bInsertedNearStart);
    // How the colours follow such an edit. Whole lines put in or taken out
    // before a line's first byte leave that line's text as it was: its
    // colours move with it.
    static ColorMove ColorMoveOf(int nLine, const KRXEditLineColPair& removed, const KRXEditLineColPair& inserted);
    // What a change of the text does to the per-line data: prepared while
    // the change can still be taken back, then put in place.
    struct LineDataChange
    {
        LineDataChange() = default;
        LineDataChange(const LineDataChange&) = delete;
        LineDataChange& operator=(const LineDataChange&) = delete;
        // In the order the edits were made, each on the lines as the edits
        // before it left them.
        std::vector<LineMove> moves;
        // The lines the change leaves, as they are numbered after it: their
        // colours go, and with markChanged they carry the changed mark.
        // Those of one edit are its own; those of many replacements are
        // read where the command keeps them.
        std::vector<KRXEditSpliceMap::LineRun> ownChangedLines;
        const std::vector<KRXEditSpliceMap::LineRun>* pChangedLines = &ownChangedLines;
        const std::vector<KRXEditSpliceMap::LineRun>& ChangedLines() const { return *pChangedLines; }
        // The items that lie on the changed lines, whose changed bit is set.
        std::vector<KRXEditItemData*> markedItems;
        BOOL markChanged = FALSE;
        // The lines, before the change, that every edit lies on.
        int firstLine = 0;
        int lastLine = 0;
        // One edit that puts in and takes out no line break, as most
        // keystrokes: it changes its one line and moves nothing. The room
        // for that line's changed mark is made already, and markChanged is
        // left set only when the mark is still to be made; the moves, the
        // changed lines and the rewrite are left empty.
        BOOL withinLine = FALSE;
        KRXEditItemDataLines::Rewrite rewrite;
        // No line moves and every line the change leaves carries the changed
        // mark already: the marker data stays as it is, with no rewrite.
        BOOL itemDataKept = FALSE;
        // The marker data of lines that went.
        std::vector<KRXEditItemDataLines::Entry> gone;
    };
    // Makes everything the change needs memory for; changes nothing.
    void PrepareLineData(LineDataChange* pChange);
    // The change of one insertion (bInserted) or deletion of the range.
    void PrepareEditLineData(const KRXEditLineColPair& range, BOOL bInserted, LineDataChange* pChange);
    // Puts the prepared change in place; cannot fail.
    void CommitLineData(LineDataChange& change);
    // How one edit moves the marker data and the colours.
    static void MoveItemLines(KRXEditItemDataLines& lines, const LineMove& move,
                              std::vector<KRXEditItemDataLines::Entry>* pGone);
    void MoveColorLines(const ColorMove& move);
    // The colours and comment spans are forgotten, to be found again from
    // the text; cannot fail.
    void ForgetColors();
    // The edits of the replacements, in the order Execute (bExecute) or
    // Unexecute makes them, as they move the per-line data.
    void PrepareSpliceLineData(const KRXEditSpliceMap& map, const KRXEditSpliceCommand::NearLineStarts& nearLineStarts,
                               BOOL bExecute, LineDataChange* pChange);
    // Hands the edit command to the model's update handler, telling it
    // whether the edit kept the tags and how the per-line data follows it.
    void NotifyEdit(KRXEditCommand* pCommand, BOOL bKeptTags, LineDataChange* pLineData);
    // Calls OnDeleteItemData for the lines nFirst to nLast of the entry.
    void CallDeleteHook(const KRXEditItemDataLines::Entry& entry, int nFirst, int nLast);
    // Deletes every item of the lines given up (no longer the model's),
    // each told to OnDeleteItemData first, also when the hook of another
    // fails: the first failure is handed back.
    std::exception_ptr DeleteItemDataOf(KRXEditItemDataLines& lines);
    // Tells the observers of a change made (sender NULL): while a command
    // runs for ExecuteCommand, Undo or Redo, an observer's failure is kept
    // and raised once the command is logged, so that a change is never
    // left out of the history.
    void NotifyChange(IMessage* pMessage);
    // ExecuteCommand without raising an observer's failure.
    BOOL RunAndLog(CMvcCommand* pCommand);
    // ExecuteCommand, Undo and Redo: the failure of an observer told while
    // it lives is raised when Finish is called.
    class HistoryStep
    {
    public:
        explicit HistoryStep(KRXEdit& edit);
        ~HistoryStep();
        HistoryStep(const HistoryStep&) = delete;
        HistoryStep& operator=(const HistoryStep&) = delete;
        void Finish();

    private:
        KRXEdit& m_edit;
    };
    // The text as it is now is the one the file holds.
    void MarkSaved();
    // Undo (bUndo) or Redo.
    CMvcCommand* StepThroughHistory(BOOL bUndo);
    // Logs a typed character's command as the typing later ones may join.
    void LogTyped(KRXEditCommand** ppTyping, KRXEditCommand* pCommand);
    // Colours the line from nStartColumn (after the runs in m_colorRuns) in
    // the state given, and every line a multi-line tag carries the
    // colouring on to, without recursion.
    KRXEditLineColor* ColorLines(int nLine, int nStartColumn, const KRXEditLineColorCache::State& state);
    KRXEditLineColor* ColorOneLine(int nLine, int nStartColumn, const KRXEditLineColorCache::State& state);
    // Appends the runs of the line's bytes from nStartColumn, token by token.
    void ColorTokens(int nLine, const char* pText, int nLength, int nStartColumn, KRXEditLineColor* pRuns);
    // The comment span the line lies in, and its highlight, as the runs
    // kept for it record them.
    KRXEditLineColorCache::State ColorStateOf(int nLine);
    // Keeps the runs in m_colorRuns for the line coloured in the state
    // given; those of a highlighted line become the highlight's one run.
    KRXEditLineColor* KeepLineColors(int nLine, const KRXEditLineColorCache::State& state);
    // The first colour group named Highlight (in any case).
    BOOL FindHighlightGroup(WORD* pGroup);
    // The line carries the highlight mark and the language has the group.
    BOOL IsLineHighlighted(int nLine, WORD* pGroup);
    // The begin and end texts of the multi-line tags, when the bytes of the
    // text can tell the lines on which none of them stays open; FALSE when
    // they cannot.
    BOOL GetTagTextsToSkipBy(KRXEditKeywordInfoList& tags, std::vector<KRXEditTagTexts>* pTexts);
    // The first line from nFrom up to nTo on which one of the tags may stay
    // open, nTo when there is none.
    int SkipLinesClosingTheirTags(int nFrom, int nTo, const std::vector<KRXEditTagTexts>& texts);
    // A span that began on an earlier line and reaches nLine, -1 when none.
    int FindSpanReaching(int nLine);
    // The first span (in the array's order, by end) that ends at or after pos.
    int FirstSpanEndingAtOrAfter(const KRXEditLineCol& pos);
    // Adds the span of the tag unless the same span is recorded already;
    // bClosed: its end text was found.
    void RecordCommentSpan(const KRXEditMLComment& span, const KRXEditSpanTag& tag, bool bClosed);
    // Whether the end text lies right before the position, as the search
    // for it finds it: a tag that reaches the end of the text ends there
    // with its end text, or runs off it.
    BOOL EndTextEndsAt(const KRXEditLineCol& end, const CString& strEndText);
    // The tag of a span that the multi-line tag begins.
    KRXEditSpanTag SpanTagOf(const KRXEditKeywordInfo* pTag);
    BOOL EscapesEndText(const KRXEditLineCol& from, const KRXEditLineCol& found,
                        const CString& strEscape);
    // Reads the rest of an open file into a new buffer and, when all of it
    // was read, makes it the model's text; otherwise reports why, and the
    // model keeps its text.
    BOOL LoadFile(CFile& file, BOOL bUnicode);
    // A text made ready aside to take the model's text's place whole
    // (InitNew, an Open), with what a save needs to know of the file read.
    struct NewText
    {
        // The markers get the chunk size of the model's.
        explicit NewText(int nMaxChunkEntries) { marks.SetMaxChunkEntries(nMaxChunkEntries); }

        std::unique_ptr<IKRXEditBuffer> pBuffer;
        // The changed marks of the lines that reading broke.
        KRXEditItemDataLines marks;
        // Reading broke lines too wide: the text is not the file's.
        BOOL bBroken = FALSE;
        // As the members of those names.
        CString strAlteredFile;
        UINT nAlteredReasons = 0;
        int nOddUnicodeByte = -1;
        // Read as UTF-16: a save writes it back so.
        BOOL bUnicode = FALSE;
    };
    // Puts the text in place of the model's. What may run out of memory
    // (the fonts, the colouring's table) comes first, and the model keeps
    // its text, histories and saved mark when it does; then nothing can
    // fail: the old markers go, the text is the saved state with empty
    // histories (modified when reading broke lines), and the observers are
    // told. A failure of OnDeleteItemData, or of an observer, is raised
    // once the text is in place.
    void PutNewText(NewText& text);
    // Asks whether to save over the file that reading changed, naming each
    // way it was changed; TRUE for Yes.
    BOOL AskToSaveOverAlteredFile(const char* pszPath);
    // The buffer (owned) in place of the old one, which is deleted.
    void SetBuffer(IKRXEditBuffer* pBuffer);
    // Fills new font information from the language configuration.
    void MakeFonts(KRXEditFontInfo& info);
    void NotifyAll(IObserver* pSender, IMessage* pMessage);
    // The character at p (p < pEnd) and its size in bytes.
    UINT GetChar(const char* p, const char* pEnd, int* pSize)
    {
        const int size = m_mbcs.CharSize(p, pEnd);
        *pSize = size;
        if (size == 2)
            return (UINT)(unsigned char)p[0] * 256u + (unsigned char)p[1];
        return (unsigned char)p[0];
    }

    BOOL m_bWrapping;
    KRXEditCommand* m_pExecutingCommand;
    BOOL m_bUnicode;
    // The full path of the file this text was read from when reading
    // changed the text, and how it did (AlteredOnReading bits), which a save
    // over that file asks about first. Empty and 0 otherwise.
    CString m_strAlteredFile;
    UINT m_nAlteredReasons;
    enum AlteredOnReading
    {
        NulBytesReplaced = 1,
        CharactersLost = 2,
        LinesBroken = 4,
    };
    // The odd last byte of the UTF-16 file read, half a unit and no
    // character: written back after the text when it is saved as UTF-16,
    // so that the file keeps it. -1 when there is none.
    int m_nOddUnicodeByte;
    BOOL m_bColoring;
    BOOL m_bMarkChangedLines;
    IKRXEditBuffer* m_pBuffer;
    // The buffer when it is a block buffer, whose pending edits take an
    // edit back: found once, not on every edit. NULL for any other.
    KRXEditBlockBuffer* m_pBlocks;
    // The comment spans with their tags: the lines strictly inside a span
    // have the one run of its colour group. The end texts the tags name.
    KRXEditSpanList m_commentSpans;
    std::vector<CString> m_spanEndTexts;
    KRXEditLineColorCache m_colorCache;
    KRXEditItemDataLines m_itemData;
    BOOL m_bReadOnly;
    BOOL m_bOverwrite;
    int m_nMaxLineLength;
    int m_nFirstStaleCommentLine;
    // The undo history's groups, typing and saved mark, over the
    // transaction model's two histories.
    KRXEditHistory m_history;
    KRXEditFontInfo* m_pFontInfo;
    IKRXEditLangConfig* m_pLangConfig;
    BOOL m_bEditNearLineStart;
    // The per-line data change prepared for the edit command the update
    // handler takes next; NULL when it prepares its own.
    LineDataChange* m_pPreparedLineData;
    // HistoryStep scopes open, and the first failure of an observer told of
    // a change meanwhile.
    int m_nHistorySteps;
    std::exception_ptr m_observerFailure;
    // Set while the update handler takes an edit that kept the tags.
    BOOL m_bEditKeptTags;
    // Set while TraceTags follows lines: the colouring then records no span
    // and looks for no tag's end beyond its line, and tells the trace of
    // the tag left open instead.
    KRXEditTagTrace* m_pTagTrace;
    // Where a multi-line tag carries the colouring on to, and its group: set
    // by ColorTagSpan, taken by ColorLines.
    KRXEditLineCol m_continuation;
    WORD m_wContinuationGroup;
    BOOL m_bHasContinuation;
    // The runs of the line being coloured, before they are kept.
    KRXEditLineColor m_colorRuns;
    KRXEditMbcs m_mbcs;
    UINT m_nMarkingPass;
    UINT m_nMarkingPasses; // passes made so far
    // The observers that can put off their updates, by their observer part.
    std::vector<std::pair<IObserver*, IKRXEditUpdateBatch*>> m_updateBatches;
    // The configuration's character sets and tag beginnings as the
    // colouring reads them, from the binding or the last colour refresh.
    KRXEditCharTable m_charTable;
};
