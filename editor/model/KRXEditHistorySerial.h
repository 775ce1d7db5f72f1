// The numbers by which the text model names the states of the text that an
// undo step joins: the state it leads to (its serial) and the state it
// leads from. Saved states are remembered by these numbers, never by a
// command's address: once a command is freed, a later one may be allocated
// at the same address, and the text would then look saved when it is not.
// A step carries both, so that the state of the text is named by the step
// beside it whatever has fallen off the ends of the histories.
// It also tells whether a history or a group has ever taken the command:
// one that none has taken is held by none, and a new command is told so
// without a walk through every step and member the histories hold.
#pragma once

#include <afx.h>

class KRXEditHistorySerial
{
public:
    ULONGLONG GetHistorySerial() const { return m_nHistorySerial; }
    ULONGLONG GetSerialBefore() const { return m_nSerialBefore; }
    void SetHistorySerials(ULONGLONG nBefore, ULONGLONG nAfter)
    {
        m_nSerialBefore = nBefore;
        m_nHistorySerial = nAfter;
    }
    bool WasTaken() const { return m_bTaken; }
    void MarkTaken() { m_bTaken = true; }

private:
    ULONGLONG m_nHistorySerial = 0;
    ULONGLONG m_nSerialBefore = 0;
    bool m_bTaken = false;
};
