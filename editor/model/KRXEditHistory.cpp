#include "KRXEditHistory.h"

#include "KRXEditCommandCast.h"
#include "KRXEditCompositeCommand.h"
#include "KRXEditGroupSplit.h"

#include <DropFailure.h>

#include <optional>

using skarven::foundation::CMvcCommand;
using skarven::foundation::RunDroppingFailure;

namespace {

KRXEditHistorySerial* SerialOf(CMvcCommand* pCommand)
{
    return KRXEditCommandCast<KRXEditHistorySerial>(pCommand);
}

} // namespace

KRXEditHistory::KRXEditHistory(Stack& undo, Stack& redo)
    : m_undo(undo), m_redo(redo), m_nGroupBefore(NoState), m_nLastState(1), m_nState(1), m_nSaved(1),
      m_nTyping(NoState)
{
}

KRXEditHistory::~KRXEditHistory() = default;

void KRXEditHistory::SetModified(BOOL bModified)
{
    if (!bModified)
        m_nSaved = m_nState;
    else if (m_nState == m_nSaved)
        m_nSaved = NoState;
}

BOOL KRXEditHistory::Log(CMvcCommand* pCommand)
{
    if (m_pOpenGroup) {
        if (!m_pOpenGroup->Add(pCommand))
            return FALSE;
        m_nState = NewState();
        return TRUE;
    }
    KRXEditHistorySerial* pSerial = SerialOf(pCommand);
    if (CarriesStates(pSerial)) {
        pSerial->SetHistorySerials(pSerial->GetSerialBefore(), m_nState);
    } else {
        const ULONGLONG nBefore = m_nState;
        m_nState = NewState();
        if (pSerial)
            pSerial->SetHistorySerials(nBefore, m_nState);
    }
    Push(pCommand);
    return TRUE;
}

void KRXEditHistory::Push(CMvcCommand* pStep)
{
    PushOnto(m_undo, pStep);
    DeleteAll(m_redo);
}

void KRXEditHistory::PushOnto(Stack& history, CMvcCommand* pStep)
{
    if (KRXEditHistorySerial* pSerial = SerialOf(pStep))
        pSerial->MarkTaken();
    delete history.Push(pStep);
}

void KRXEditHistory::Empty()
{
    DeleteAll(m_undo);
    DeleteAll(m_redo);
}

void KRXEditHistory::NewText()
{
    Empty();
    m_pOpenGroup.reset();
    m_nState = m_nSaved = NewState();
}

void KRXEditHistory::DeleteAll(Stack& history)
{
    while (CMvcCommand* pCommand = history.Pop())
        delete pCommand;
}

BOOL KRXEditHistory::Holds(CMvcCommand* pCommand)
{
    const KRXEditHistorySerial* pSerial = SerialOf(pCommand);
    if (pSerial && !pSerial->WasTaken())
        return FALSE;
    if (StepHolds(m_pOpenGroup.get(), pCommand))
        return TRUE;
    for (Stack* pHistory : {&m_undo, &m_redo})
        for (INT_PTR i = 0; i < pHistory->GetSize(); ++i)
            if (StepHolds(pHistory->GetAt(i), pCommand))
                return TRUE;
    return FALSE;
}

BOOL KRXEditHistory::StepHolds(CMvcCommand* pStep, CMvcCommand* pCommand)
{
    if (!pStep)
        return FALSE;
    if (pStep == pCommand)
        return TRUE;
    KRXEditCompositeCommand* pGroup = KRXEditCommandCast<KRXEditCompositeCommand>(pStep);
    return pGroup && pGroup->Holds(pCommand);
}

BOOL KRXEditHistory::RunInGroup(CMvcCommand* pCommand)
{
    // Logged first, so that nothing can keep it from the group once it has
    // run; taken out again when it does not run. A command the open group
    // cannot take (it holds it already) does not run: nothing would record
    // what it changed.
    if (!m_pOpenGroup->Add(pCommand))
        return FALSE;
    BOOL bDone = FALSE;
    try {
        bDone = pCommand->Execute();
    } catch (...) {
        m_pOpenGroup->Remove(pCommand);
        throw;
    }
    if (!bDone) {
        m_pOpenGroup->Remove(pCommand);
        return FALSE;
    }
    m_nState = NewState();
    return TRUE;
}

CMvcCommand* KRXEditHistory::Step(BOOL bUndo)
{
    Stack& from = bUndo ? m_undo : m_redo;
    Stack& to = bUndo ? m_redo : m_undo;
    CMvcCommand* pStep = NULL;
    while ((pStep = from.Peek()) != NULL && !pStep->IsUndoable())
        PushOnto(to, from.Pop());
    if (pStep)
        RunStep(pStep, from, to, bUndo);
    return pStep;
}

void KRXEditHistory::RunStep(CMvcCommand* pStep, Stack& from, Stack& to, BOOL bUndo)
{
    // A group runs where it can be split: the room for what it may hand
    // over is made before anything runs.
    KRXEditCompositeCommand* pGroup = KRXEditCompositeCommand::AsGroupOfMembers(pStep);
    std::optional<KRXEditGroupSplit> split;
    if (pGroup)
        split.emplace(*pGroup);
    from.Pop();
    BOOL bDone = FALSE;
    try {
        if (pGroup)
            bDone = pGroup->Run(!bUndo, *split);
        else
            bDone = bUndo ? pStep->Unexecute() : pStep->Execute();
    } catch (...) {
        std::unique_ptr<KRXEditCompositeCommand> pRest = pGroup ? split->TakeRest() : nullptr;
        if (!pRest) {
            // It has not changed the text: it stays where it was, to be
            // undone or redone later.
            PushOnto(from, pStep);
            throw;
        }
        // Split where it stopped: the members made are a step to undo, the
        // rest a step to redo. The rest ends where the whole group did; the
        // text between is a new state. Histories that together hold more
        // than a ring push their oldest step out for good.
        const ULONGLONG nBetween = NewState();
        pRest->SetHistorySerials(nBetween, pGroup->GetHistorySerial());
        pGroup->SetHistorySerials(pGroup->GetSerialBefore(), nBetween);
        PushOnto(m_undo, pGroup);
        PushOnto(m_redo, pRest.release());
        m_nState = nBetween;
        throw;
    }
    // A step that did not run whole left the text in a state no step names.
    m_nState = bDone ? StateOf(pStep, !bUndo) : NewState();
    PushOnto(to, pStep);
}

BOOL KRXEditHistory::Join(CMvcCommand* pCommand, BOOL bNewFirst)
{
    CMvcCommand* pPrevious = m_undo.Peek();
    if (Holds(pCommand) || StepHolds(pCommand, pPrevious))
        return FALSE;
    // The group holds both before the newest step leaves the history:
    // running out of memory leaves it there, and the command the caller's.
    auto pGroup = std::make_unique<KRXEditCompositeCommand>();
    pGroup->Close();
    CMvcCommand* pFirst = bNewFirst ? pCommand : pPrevious;
    pGroup->Add(pFirst);
    try {
        pGroup->Add(bNewFirst ? pPrevious : pCommand);
    } catch (...) {
        pGroup->Remove(pFirst);
        throw;
    }
    // The group takes the newest step's place: it leads from the same
    // state, to the one the command has put the text in (a step taken off
    // left it as it was).
    const ULONGLONG nBefore = StateOf(pPrevious, FALSE);
    if (!CarriesStates(SerialOf(pCommand)))
        m_nState = NewState();
    pGroup->SetHistorySerials(nBefore, m_nState);
    m_undo.Pop();
    Push(pGroup.release());
    return TRUE;
}

KRXEditCompositeCommand* KRXEditHistory::OpenGroup()
{
    m_pOpenGroup = std::make_unique<KRXEditCompositeCommand>();
    m_pOpenGroup->MarkTaken();
    m_nGroupBefore = m_nState;
    return m_pOpenGroup.get();
}

std::unique_ptr<KRXEditCompositeCommand> KRXEditHistory::CloseGroup()
{
    std::unique_ptr<KRXEditCompositeCommand> pGroup = std::move(m_pOpenGroup);
    if (!pGroup || pGroup->GetCount() == 0)
        return nullptr;
    pGroup->Close();
    pGroup->SetHistorySerials(m_nGroupBefore, m_nState);
    return pGroup;
}

std::unique_ptr<KRXEditCompositeCommand> KRXEditHistory::TakeBackGroup()
{
    std::unique_ptr<KRXEditCompositeCommand> pGroup = std::move(m_pOpenGroup);
    if (!pGroup)
        return nullptr;
    pGroup->Close();
    if (RunDroppingFailure([&] { pGroup->Unexecute(); })) {
        m_nState = m_nGroupBefore;
        return nullptr;
    }
    m_nState = NewState();
    pGroup->SetHistorySerials(m_nGroupBefore, m_nState);
    return pGroup;
}

BOOL KRXEditHistory::CanGrowTyping(CMvcCommand* pTyping)
{
    return pTyping && !m_pOpenGroup && m_undo.Peek() == pTyping && m_nTyping == m_nState && !CanRedo() &&
           m_nState != m_nSaved;
}

void KRXEditHistory::GrowTyping()
{
    KRXEditHistorySerial* pSerial = SerialOf(m_undo.Peek());
    m_nState = m_nTyping = NewState();
    pSerial->SetHistorySerials(pSerial->GetSerialBefore(), m_nState);
}

BOOL KRXEditHistory::CarriesStates(const KRXEditHistorySerial* pSerial)
{
    return pSerial && pSerial->GetHistorySerial() != NoState;
}

ULONGLONG KRXEditHistory::StateOf(CMvcCommand* pStep, BOOL bAfter)
{
    const KRXEditHistorySerial* pSerial = SerialOf(pStep);
    if (!pSerial)
        return NewState();
    return bAfter ? pSerial->GetHistorySerial() : pSerial->GetSerialBefore();
}
