#include "KRXEditCompositeCommand.h"

#include "editor_resource.h"

using skarven::foundation::CMvcCommand;
using skarven::foundation::IObserver;
using skarven::foundation::ISubject;

KRXEditCompositeCommand::KRXEditCompositeCommand() : m_commands(10), m_bClosed(FALSE)
{
}

KRXEditCompositeCommand::~KRXEditCompositeCommand()
{
    while (!m_commands.IsEmpty())
        delete m_commands.RemoveHead();
}

UINT KRXEditCompositeCommand::GetTypeID()
{
    return EDITMSG_COMPOSITE_COMMAND;
}

void KRXEditCompositeCommand::Describe(CString& text)
{
    text = "KRXEditCompositeCommand";
}

BOOL KRXEditCompositeCommand::Execute()
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;)
        if (!m_commands.GetNext(pos)->Execute())
            return FALSE;
    return TRUE;
}

BOOL KRXEditCompositeCommand::Unexecute()
{
    for (POSITION pos = m_commands.GetTailPosition(); pos != NULL;)
        if (!m_commands.GetPrev(pos)->Unexecute())
            return FALSE;
    return TRUE;
}

int KRXEditCompositeCommand::GetCount()
{
    return (int)m_commands.GetCount();
}

BOOL KRXEditCompositeCommand::AreAllUndoable()
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;)
        if (!m_commands.GetNext(pos)->IsUndoable())
            return FALSE;
    return TRUE;
}

void KRXEditCompositeCommand::ForEachCommand(ISubject* pSubject, IObserver* pObserver)
{
    for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;)
        pObserver->OnUpdate(pSubject, m_commands.GetNext(pos));
}

BOOL KRXEditCompositeCommand::Add(CMvcCommand* pCommand)
{
    if (!CanAdd(pCommand))
        return FALSE;
    m_commands.AddTail(pCommand);
    if (m_bClosed)
        return TRUE;
    m_members.insert(pCommand);
    if (KRXEditCompositeCommand* pGroup = dynamic_cast<KRXEditCompositeCommand*>(pCommand))
        m_groups.push_back(pGroup);
    return TRUE;
}

BOOL KRXEditCompositeCommand::CanAdd(CMvcCommand* pCommand)
{
    if (m_bClosed) {
        for (POSITION pos = m_commands.GetHeadPosition(); pos != NULL;) {
            CMvcCommand* pMember = m_commands.GetNext(pos);
            if (pMember == pCommand)
                return FALSE;
            KRXEditCompositeCommand* pGroup = dynamic_cast<KRXEditCompositeCommand*>(pMember);
            if (pGroup && !pGroup->CanAdd(pCommand))
                return FALSE;
        }
        return TRUE;
    }
    if (m_members.count(pCommand) != 0)
        return FALSE;
    for (KRXEditCompositeCommand* pGroup : m_groups)
        if (!pGroup->CanAdd(pCommand))
            return FALSE;
    return TRUE;
}

void KRXEditCompositeCommand::Close()
{
    m_bClosed = TRUE;
    std::unordered_set<CMvcCommand*>().swap(m_members);
    std::vector<KRXEditCompositeCommand*>().swap(m_groups);
}
