// The text model's undo history: command groups, the modified flag and the
// joining of typed characters into one step.
#include "KRXEdit.h"

#include "IKRXEditUpdateBatch.h"
#include "KRXEditCommand.h"
#include "KRXEditCommandCast.h"
#include "KRXEditCompositeCommand.h"
#include "KRXEditGroupSplit.h"

#include <DropFailure.h>
#include <ScopedValue.h>

#include <algorithm>
#include <memory>

using skarven::foundation::CMvcCommand;
using skarven::foundation::CScopedValue_T;
using skarven::foundation::DropFailure;
using skarven::foundation::RunDroppingFailure;

namespace {

KRXEditHistorySerial* SerialOf(CMvcCommand* pCommand)
{
    return KRXEditCommandCast<KRXEditHistorySerial>(pCommand);
}

} // namespace

BOOL KRXEdit::LogCommand(CMvcCommand* pCommand)
{
    if (m_bGroupOpen)
        return m_pOpenGroup->Add(pCommand);
    LogStep(pCommand, GetNewestSerial());
    return TRUE;
}

void KRXEdit::LogStep(CMvcCommand* pCommand, ULONGLONG nBefore)
{
    if (KRXEditHistorySerial* pSerial = SerialOf(pCommand))
        pSerial->SetHistorySerials(nBefore, ++m_nLastSerial);
    MvcTransactionModel::LogCommand(pCommand);
    OnHistoryChanged();
}

void KRXEdit::Reset()
{
    // A step the editor did not make leaves a state no serial names: the
    // text is then a state of its own, never saved.
    const ULONGLONG nNow = GetNewestSerial();
    MvcTransactionModel::Reset();
    m_nEmptiedSerial = nNow == ForeignSerial ? ++m_nLastSerial : nNow;
}

BOOL KRXEdit::ExecuteCommand(CMvcCommand* pCommand)
{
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
    BOOL bDone = FALSE;
    if (m_bGroupOpen) {
        // A command the open group cannot take (it holds it already) does
        // not run: nothing would record what it changed.
        if (!m_pOpenGroup->CanAdd(pCommand))
            return FALSE;
        // Logged first, so that nothing can keep it from the group once it
        // has run; taken out again when it does not run.
        m_pOpenGroup->Add(pCommand);
        try {
            bDone = pCommand->Execute();
        } catch (...) {
            m_pOpenGroup->Remove(pCommand);
            throw;
        }
        if (!bDone)
            m_pOpenGroup->Remove(pCommand);
    } else {
        bDone = MvcTransactionModel::ExecuteCommand(pCommand);
    }
    return bDone;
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
    History& from = bUndo ? m_undoStack : m_redoStack;
    History& to = bUndo ? m_redoStack : m_undoStack;
    // As the transaction model's Undo and Redo, except that a group runs
    // where it can be split.
    CMvcCommand* pCommand = CarryOverNotUndoable(from, to);
    if (KRXEditCompositeCommand* pGroup = KRXEditCompositeCommand::AsGroupOfMembers(pCommand))
        StepGroup(*pGroup, from, to, bUndo);
    else if (pCommand)
        RunAndMove(pCommand, from, to, bUndo);
    OnHistoryChanged();
    step.Finish();
    return pCommand;
}

void KRXEdit::StepGroup(KRXEditCompositeCommand& group, History& from, History& to, BOOL bUndo)
{
    // Room for what the group may hand over, made before anything runs.
    KRXEditGroupSplit split(group);
    from.Pop();
    try {
        group.Run(!bUndo, split);
    } catch (...) {
        std::unique_ptr<KRXEditCompositeCommand> pRest = split.TakeRest();
        if (!pRest) {
            from.Push(&group);
            throw;
        }
        // Split where it stopped: the members made are a step to undo, the
        // rest a step to redo. The rest ends at the text the whole group
        // made, which keeps its serial; the text between has a new one.
        const ULONGLONG nBetween = ++m_nLastSerial;
        pRest->SetHistorySerials(nBetween, group.GetHistorySerial());
        group.SetHistorySerials(group.GetSerialBefore(), nBetween);
        delete m_undoStack.Push(&group);
        delete m_redoStack.Push(pRest.release());
        OnHistoryChanged();
        throw;
    }
    delete to.Push(&group);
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
        if (m_observerFailure) {
            std::exception_ptr later = std::current_exception();
            DropFailure(&later);
        } else {
            m_observerFailure = std::current_exception();
        }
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

ULONGLONG KRXEdit::GetNewestSerial()
{
    // Named by the step beside the text, never by where a history ends: the
    // oldest step, or the text it led from, may have fallen off a full one.
    if (CMvcCommand* pNewest = m_undoStack.Peek())
        return StepSerial(pNewest, TRUE);
    if (CMvcCommand* pNext = m_redoStack.Peek())
        return StepSerial(pNext, FALSE);
    return m_nEmptiedSerial;
}

ULONGLONG KRXEdit::StepSerial(CMvcCommand* pStep, BOOL bAfter)
{
    const KRXEditHistorySerial* pSerial = SerialOf(pStep);
    if (!pSerial)
        return ForeignSerial;
    return bAfter ? pSerial->GetHistorySerial() : pSerial->GetSerialBefore();
}

void KRXEdit::MarkSaved()
{
    const ULONGLONG nNow = GetNewestSerial();
    m_nSavedSerial = nNow == ForeignSerial ? SavedUnreachable : nNow;
    SetModified(FALSE);
}

void KRXEdit::OnHistoryChanged()
{
    m_bModified = GetNewestSerial() != m_nSavedSerial;
}

CMvcCommand* KRXEdit::BeginGroup(int nOpen)
{
    if (nOpen == 1) {
        BeginGroup(0);
        m_pOpenGroup = std::make_unique<KRXEditCompositeCommand>();
        m_bGroupOpen = TRUE;
        return m_pOpenGroup.get();
    }
    if (!m_bGroupOpen)
        return NULL;
    std::unique_ptr<KRXEditCompositeCommand> pGroup = std::move(m_pOpenGroup);
    m_bGroupOpen = FALSE;
    if (pGroup->GetCount() == 0)
        return NULL;
    pGroup->Close();
    KRXEditCompositeCommand* pLogged = pGroup.get();
    LogCommand(pGroup.release());
    return pLogged;
}

void KRXEdit::TakeBackGroup()
{
    if (!m_bGroupOpen)
        return;
    std::unique_ptr<KRXEditCompositeCommand> pGroup = std::move(m_pOpenGroup);
    m_bGroupOpen = FALSE;
    pGroup->Close();
    // The observers' failures while it is taken back go with the exception
    // that ends the group's scope.
    if (RunDroppingFailure([&] {
            HistoryStep step(*this);
            pGroup->Unexecute();
        }))
        return;
    // What stays of it (the members it could not undo) is one step, which
    // Undo takes back.
    LogCommand(pGroup.release());
}

BOOL KRXEdit::LogCommandJoined(CMvcCommand* pCommand, BOOL bNewFirst)
{
    BeginGroup(0);
    CMvcCommand* pPrevious = GetLastCommand();
    if (!pPrevious)
        return LogCommand(pCommand);
    // The group holds both before the newest command leaves the history:
    // running out of memory leaves it there, and the new one the caller's.
    auto pGroup = std::make_unique<KRXEditCompositeCommand>();
    pGroup->Close();
    CMvcCommand* pFirst = bNewFirst ? pCommand : pPrevious;
    pGroup->Add(pFirst);
    BOOL bJoined = FALSE;
    try {
        bJoined = pGroup->Add(bNewFirst ? pPrevious : pCommand);
    } catch (...) {
        pGroup->Remove(pFirst);
        throw;
    }
    if (!bJoined) {
        // The command is the newest step or one of its members already.
        pGroup->Remove(pFirst);
        return FALSE;
    }
    // The group takes the newest step's place: it leads from the same text.
    const ULONGLONG nBefore = StepSerial(pPrevious, FALSE);
    PopLastCommand();
    LogStep(pGroup.release(), nBefore);
    return TRUE;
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
    return m_undoStack.Peek();
}

CMvcCommand* KRXEdit::PopLastCommand()
{
    return m_undoStack.Pop();
}

BOOL KRXEdit::CanUndo()
{
    return m_undoStack.Peek() != NULL;
}

BOOL KRXEdit::CanRedo()
{
    return m_redoStack.Peek() != NULL;
}

void KRXEdit::ClearHistoryKeepModified()
{
    Reset();
    // The flag may have been set or cleared without a step (SetModified):
    // what it says holds from now on.
    m_nSavedSerial = m_bModified ? SavedUnreachable : GetNewestSerial();
}

BOOL KRXEdit::InsertTyped(KRXEditCommand** ppTyping, const KRXEditLineCol& caret,
                          const char* pszText)
{
    // One step of its own: logging it then needs no memory.
    BeginGroup(0);
    KRXEditCommand* pTyping = *ppTyping;
    const int length = (int)strlen(pszText);
    // The caller's pointer may be stale: a freed typing command's address
    // can come back as another command, so its serial must match too.
    // Joining while something can be redone would leave the redo history
    // with positions that no longer fit the text: only logging empties it.
    BOOL merge = FALSE;
    if (pTyping && GetLastCommand() == pTyping && m_nTypingSerial != 0 &&
        GetNewestSerial() == m_nTypingSerial && !CanRedo() && length > 0 &&
        pTyping->start.line == caret.line &&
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
    } else if (merge && IsModified()) {
        pTyping->m_strText += pszText;
        pTyping->end.column += length;
    } else {
        LogTyped(ppTyping, pCommand.release());
    }
    step.Finish();
    return bDone;
}

void KRXEdit::LogTyped(KRXEditCommand** ppTyping, KRXEditCommand* pCommand)
{
    LogCommand(pCommand);
    m_nTypingSerial = pCommand->GetHistorySerial();
    *ppTyping = pCommand;
}
