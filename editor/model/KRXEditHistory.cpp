#include "KRXEditHistory.h"

#include "KRXEditCommandCast.h"
#include "KRXEditCompositeCommand.h"
#include "KRXEditGroupSplit.h"

#include <DropFailure.h>

using skarven::foundation::CMvcCommand;
using skarven::foundation::RunDroppingFailure;

namespace {

KRXEditHistorySerial* SerialOf(CMvcCommand* pCommand)
{
    return KRXEditCommandCast<KRXEditHistorySerial>(pCommand);
}

} // namespace

KRXEditHistory::KRXEditHistory(Stack& undo, Stack& redo)
    : m_undo(undo), m_redo(redo), m_bModified(FALSE), m_nSavedSerial(0), m_nLastSerial(0), m_nEmptiedSerial(0),
      m_nTypingSerial(0)
{
}

KRXEditHistory::~KRXEditHistory() = default;

void KRXEditHistory::MarkSaved()
{
    const ULONGLONG nNow = GetNewestSerial();
    m_nSavedSerial = nNow == ForeignSerial ? SavedUnreachable : nNow;
    m_bModified = FALSE;
}

void KRXEditHistory::FollowSteps()
{
    m_bModified = GetNewestSerial() != m_nSavedSerial;
}

void KRXEditHistory::TakeFlagAtItsWord()
{
    // The flag may have been set or cleared without a step (SetModified):
    // what it says holds from now on.
    m_nSavedSerial = m_bModified ? SavedUnreachable : GetNewestSerial();
}

BOOL KRXEditHistory::Log(CMvcCommand* pCommand)
{
    if (m_pOpenGroup)
        return m_pOpenGroup->Add(pCommand);
    LogStep(pCommand, GetNewestSerial());
    return TRUE;
}

void KRXEditHistory::LogStep(CMvcCommand* pCommand, ULONGLONG nBefore)
{
    if (KRXEditHistorySerial* pSerial = SerialOf(pCommand))
        pSerial->SetHistorySerials(nBefore, ++m_nLastSerial);
    delete m_undo.Push(pCommand);
    DeleteAll(m_redo);
}

void KRXEditHistory::Empty()
{
    // A step the editor did not make leaves a state no serial names: the
    // text is then a state of its own, never saved.
    const ULONGLONG nNow = GetNewestSerial();
    DeleteAll(m_undo);
    DeleteAll(m_redo);
    m_nEmptiedSerial = nNow == ForeignSerial ? ++m_nLastSerial : nNow;
}

void KRXEditHistory::DeleteAll(Stack& history)
{
    while (CMvcCommand* pCommand = history.Pop())
        delete pCommand;
}

BOOL KRXEditHistory::RunInGroup(CMvcCommand* pCommand)
{
    // A command the open group cannot take (it holds it already) does not
    // run: nothing would record what it changed.
    if (!m_pOpenGroup->CanAdd(pCommand))
        return FALSE;
    // Logged first, so that nothing can keep it from the group once it has
    // run; taken out again when it does not run.
    m_pOpenGroup->Add(pCommand);
    BOOL bDone = FALSE;
    try {
        bDone = pCommand->Execute();
    } catch (...) {
        m_pOpenGroup->Remove(pCommand);
        throw;
    }
    if (!bDone)
        m_pOpenGroup->Remove(pCommand);
    return bDone;
}

CMvcCommand* KRXEditHistory::Step(BOOL bUndo)
{
    Stack& from = bUndo ? m_undo : m_redo;
    Stack& to = bUndo ? m_redo : m_undo;
    CMvcCommand* pCommand = NULL;
    while ((pCommand = from.Peek()) != NULL && !pCommand->IsUndoable())
        delete to.Push(from.Pop());
    if (KRXEditCompositeCommand* pGroup = KRXEditCompositeCommand::AsGroupOfMembers(pCommand))
        StepGroup(*pGroup, from, to, bUndo);
    else if (pCommand)
        RunAndMove(pCommand, from, to, bUndo);
    FollowSteps();
    return pCommand;
}

void KRXEditHistory::RunAndMove(CMvcCommand* pCommand, Stack& from, Stack& to, BOOL bUndo)
{
    from.Pop();
    // A command that cannot run (out of memory) has not changed the text:
    // it stays where it was, to be undone or redone later.
    try {
        if (bUndo)
            pCommand->Unexecute();
        else
            pCommand->Execute();
    } catch (...) {
        from.Push(pCommand);
        throw;
    }
    // Histories that together hold more than a ring (a group split in two)
    // push the oldest step out for good.
    delete to.Push(pCommand);
}

void KRXEditHistory::StepGroup(KRXEditCompositeCommand& group, Stack& from, Stack& to, BOOL bUndo)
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
        delete m_undo.Push(&group);
        delete m_redo.Push(pRest.release());
        FollowSteps();
        throw;
    }
    delete to.Push(&group);
}

BOOL KRXEditHistory::Join(CMvcCommand* pCommand, BOOL bNewFirst)
{
    CMvcCommand* pPrevious = m_undo.Peek();
    // The group holds both before the newest step leaves the history:
    // running out of memory leaves it there, and the command the caller's.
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
    m_undo.Pop();
    LogStep(pGroup.release(), nBefore);
    return TRUE;
}

KRXEditCompositeCommand* KRXEditHistory::OpenGroup()
{
    m_pOpenGroup = std::make_unique<KRXEditCompositeCommand>();
    return m_pOpenGroup.get();
}

std::unique_ptr<KRXEditCompositeCommand> KRXEditHistory::CloseGroup()
{
    std::unique_ptr<KRXEditCompositeCommand> pGroup = std::move(m_pOpenGroup);
    if (!pGroup || pGroup->GetCount() == 0)
        return nullptr;
    pGroup->Close();
    return pGroup;
}

std::unique_ptr<KRXEditCompositeCommand> KRXEditHistory::TakeBackGroup()
{
    std::unique_ptr<KRXEditCompositeCommand> pGroup = std::move(m_pOpenGroup);
    if (!pGroup)
        return nullptr;
    pGroup->Close();
    if (RunDroppingFailure([&] { pGroup->Unexecute(); }))
        return nullptr;
    return pGroup;
}

BOOL KRXEditHistory::CanGrowTyping(CMvcCommand* pTyping)
{
    return pTyping && m_undo.Peek() == pTyping && m_nTypingSerial != 0 && GetNewestSerial() == m_nTypingSerial &&
           !CanRedo();
}

void KRXEditHistory::TypingLogged(CMvcCommand* pTyping)
{
    m_nTypingSerial = StepSerial(pTyping, TRUE);
}

ULONGLONG KRXEditHistory::GetNewestSerial()
{
    // Named by the step beside the text, never by where a history ends: the
    // oldest step, or the text it led from, may have fallen off a full one.
    if (CMvcCommand* pNewest = m_undo.Peek())
        return StepSerial(pNewest, TRUE);
    if (CMvcCommand* pNext = m_redo.Peek())
        return StepSerial(pNext, FALSE);
    return m_nEmptiedSerial;
}

ULONGLONG KRXEditHistory::StepSerial(CMvcCommand* pStep, BOOL bAfter)
{
    const KRXEditHistorySerial* pSerial = SerialOf(pStep);
    if (!pSerial)
        return ForeignSerial;
    return bAfter ? pSerial->GetHistorySerial() : pSerial->GetSerialBefore();
}
