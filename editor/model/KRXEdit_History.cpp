// The text model's history operations: logging, undo and redo, groups,
// the modified flag and typed characters joined into one step, each asking
// the undo history (KRXEditHistory), with the observers' updates held and
// their failures raised once a step is logged.
#include "KRXEdit.h"

#include "IKRXEditUpdateBatch.h"
#include "KRXEditCommand.h"
#include "KRXEditCompositeCommand.h"

#include <DropFailure.h>
#include <ScopedValue.h>

#include <algorithm>
#include <memory>

using skarven::foundation::CMvcCommand;
using skarven::foundation::CScopedValue_T;
using skarven::foundation::DropFailure;
using skarven::foundation::KeepFirstFailure;
using skarven::foundation::RunDroppingFailure;

BOOL KRXEdit::LogCommand(CMvcCommand* pCommand)
{
    if (m_history.IsGroupOpen())
        return m_history.Log(pCommand);
    m_history.Log(pCommand);
    OnHistoryChanged();
    return TRUE;
}

void KRXEdit::Reset()
{
    m_history.Empty();
}

BOOL KRXEdit::ExecuteCommand(CMvcCommand* pCommand)
{
    // A command the history owns already does not run: nothing would
    // record what it changed, and the history would hold it twice.
    if (m_history.Holds(pCommand))
        return FALSE;
    HistoryStep step(*this);
    const BOOL bDone = RunAndLog(pCommand);
    step.Finish();
    return bDone;
}

BOOL KRXEdit::ExecuteNewCommand(std::unique_ptr<CMvcCommand> pCommand)
{
    HistoryStep step(*this);
    const BOOL bDone = RunAndLog(pCommand.get());
    if (bDone)
        pCommand.release();
    step.Finish();
    return bDone;
}

BOOL KRXEdit::RunAndLog(CMvcCommand* pCommand)
{
    if (m_history.IsGroupOpen())
        return m_history.RunInGroup(pCommand);
    return MvcTransactionModel::ExecuteCommand(pCommand);
}

CMvcCommand* KRXEdit::Undo()
{
    return StepThroughHistory(TRUE);
}

CMvcCommand* KRXEdit::Redo()
{
    return StepThroughHistory(FALSE);
}

CMvcCommand* KRXEdit::StepThroughHistory(BOOL bUndo)
{
    BeginGroup(0);
    const UpdatesHeld held(*this);
    HistoryStep step(*this);
    CMvcCommand* pCommand = m_history.Step(bUndo);
    OnHistoryChanged();
    step.Finish();
    return pCommand;
}

KRXEdit::HistoryStep::HistoryStep(KRXEdit& edit) : m_edit(edit)
{
    ++m_edit.m_nHistorySteps;
}

KRXEdit::HistoryStep::~HistoryStep()
{
    // Left by an exception of its own, that one goes on.
    if (--m_edit.m_nHistorySteps == 0)
        DropFailure(&m_edit.m_observerFailure);
}

void KRXEdit::HistoryStep::Finish()
{
    if (m_edit.m_nHistorySteps > 1 || !m_edit.m_observerFailure)
        return;
    std::exception_ptr failure = m_edit.m_observerFailure;
    m_edit.m_observerFailure = nullptr;
    std::rethrow_exception(failure);
}

void KRXEdit::NotifyChange(IMessage* pMessage)
{
    if (m_nHistorySteps == 0) {
        NotifyAll(NULL, pMessage);
        return;
    }
    try {
        NotifyAll(NULL, pMessage);
    } catch (...) {
        // The first failure is raised; any later one goes with it.
        KeepFirstFailure(&m_observerFailure);
    }
}

void KRXEdit::AddObserver(IObserver* pObserver)
{
    MvcTransactionModel::AddObserver(pObserver);
    if (IKRXEditUpdateBatch* pBatch = skarven::foundation::QueryGuidCast<IKRXEditUpdateBatch>(pObserver))
        m_updateBatches.emplace_back(pObserver, pBatch);
}

void KRXEdit::RemoveObserver(IObserver* pObserver)
{
    // By the observer part alone: an observer leaves while it is destroyed,
    // when it may no longer answer for its other parts.
    m_updateBatches.erase(std::remove_if(m_updateBatches.begin(), m_updateBatches.end(),
                                         [pObserver](const auto& entry) { return entry.first == pObserver; }),
                          m_updateBatches.end());
    MvcTransactionModel::RemoveObserver(pObserver);
}

KRXEdit::UpdatesHeld::UpdatesHeld(KRXEdit& edit) : m_edit(edit), m_held(edit.m_updateBatches)
{
    for (const auto& entry : m_held)
        entry.second->HoldUpdates();
}

KRXEdit::UpdatesHeld::~UpdatesHeld()
{
    // Only the observers still attached; resuming one repaints, which must
    // not end the program when it fails while an exception passes.
    for (const auto& entry : m_held) {
        const auto& attached = m_edit.m_updateBatches;
        if (std::find(attached.begin(), attached.end(), entry) != attached.end())
            RunDroppingFailure([&entry] { entry.second->ResumeUpdates(); });
    }
}

void KRXEdit::MarkSaved()
{
    m_history.MarkSaved();
}

void KRXEdit::OnHistoryChanged()
{
    // The flag is the history's answer whenever it is asked: nothing to
    // recompute here.
}

CMvcCommand* KRXEdit::BeginGroup(int nOpen)
{
    if (nOpen == 1) {
        BeginGroup(0);
        return m_history.OpenGroup();
    }
    std::unique_ptr<KRXEditCompositeCommand> pGroup = m_history.CloseGroup();
    if (!pGroup)
        return NULL;
    KRXEditCompositeCommand* pLogged = pGroup.get();
    LogCommand(pGroup.release());
    return pLogged;
}

void KRXEdit::TakeBackGroup()
{
    std::unique_ptr<KRXEditCompositeCommand> pRest;
    {
        // The observers' failures while it is taken back go with the
        // exception that ends the group's scope.
        HistoryStep step(*this);
        pRest = m_history.TakeBackGroup();
    }
    // What stays of it (the members it could not undo) is one step, which
    // Undo takes back.
    if (pRest)
        LogCommand(pRest.release());
}

BOOL KRXEdit::LogCommandJoined(CMvcCommand* pCommand, BOOL bNewFirst)
{
    BeginGroup(0);
    if (m_history.CanUndo()) {
        if (!m_history.Join(pCommand, bNewFirst))
            return FALSE;
        OnHistoryChanged();
        return TRUE;
    }
    // The first step, alone; a command the history owns already is not
    // taken twice.
    if (m_history.Holds(pCommand))
        return FALSE;
    return LogCommand(pCommand);
}

KRXEditCommand* KRXEdit::GetInsertCommand(const KRXEditLineColPair& range)
{
    if (m_pExecutingCommand)
        return m_pExecutingCommand;
    std::unique_ptr<KRXEditCommand> pCommand(new KRXEditCommand(this, TRUE));
    pCommand->start = range.start;
    pCommand->end = range.end;
    if (!LogCommand(pCommand.get()))
        return NULL;
    return pCommand.release();
}

CMvcCommand* KRXEdit::GetLastCommand()
{
    return m_history.GetNewest();
}

CMvcCommand* KRXEdit::PopLastCommand()
{
    return m_history.TakeNewest();
}

BOOL KRXEdit::CanUndo()
{
    return m_history.CanUndo();
}

BOOL KRXEdit::CanRedo()
{
    return m_history.CanRedo();
}

void KRXEdit::ClearHistoryKeepModified()
{
    // The text stays in its state, saved or not.
    Reset();
}

BOOL KRXEdit::InsertTyped(KRXEditCommand** ppTyping, const KRXEditLineCol& caret,
                          const char* pszText)
{
    // One step of its own: logging it then needs no memory.
    BeginGroup(0);
    KRXEditCommand* pTyping = *ppTyping;
    const int length = (int)strlen(pszText);
    BOOL merge = FALSE;
    if (m_history.CanGrowTyping(pTyping) && length > 0 && pTyping->start.line == caret.line &&
        pTyping->start.column + pTyping->m_strText.GetLength() == caret.column &&
        !pTyping->m_strText.IsEmpty())
        merge = GetCharClass((BYTE)pTyping->m_strText[0], FALSE) ==
                GetCharClass((BYTE)pszText[0], FALSE);

    // What needs memory comes before the text changes.
    std::unique_ptr<KRXEditCommand> pCommand(new KRXEditCommand(this, TRUE));
    pCommand->start = caret;
    pCommand->end = caret;
    pCommand->m_strText = pszText;
    // Room for the joined text, grown as a string grows, so that appending
    // cannot fail and typing a long word stays linear.
    if (merge)
        pTyping->m_strText.Preallocate(pTyping->m_strText.GetLength() + length);
    HistoryStep step(*this);
    BOOL inserted = FALSE;
    {
        const CScopedValue_T<BOOL> wrapping(m_bWrapping, TRUE);
        inserted = pCommand->Execute();
    }
    if (!inserted) {
        step.Finish();
        return FALSE;
    }
    // The text holds the character: unless it is taken back, it is logged
    // however the rest ends.
    BOOL bTooWide = FALSE;
    try {
        bTooWide = ConvertColumn(GetLineLength(caret.line), 0, caret.line) > GetMaxLineLength();
        if (bTooWide)
            pCommand->Unexecute();
    } catch (...) {
        LogTyped(ppTyping, pCommand.release());
        throw;
    }
    BOOL bDone = TRUE;
    if (bTooWide) {
        pCommand.reset();
        *ppTyping = NULL;
        bDone = InsertTextAt(caret.line, caret.column, pszText, -1);
    } else if (merge && m_history.CanGrowTyping(pTyping)) {
        // Asked again: the observers told of the character may have
        // changed the history.
        pTyping->m_strText += pszText;
        pTyping->end.column += length;
        m_history.GrowTyping();
    } else {
        LogTyped(ppTyping, pCommand.release());
    }
    step.Finish();
    return bDone;
}

void KRXEdit::LogTyped(KRXEditCommand** ppTyping, KRXEditCommand* pCommand)
{
    LogCommand(pCommand);
    m_history.TypingLogged();
    *ppTyping = pCommand;
}
