// The number by which the text model recognises a command in its undo
// history. Saved states are remembered by this number, never by the
// command's address: once a command is freed, a later one may be allocated
// at the same address, and the text would then look saved when it is not.
#pragma once

#include <afx.h>

class KRXEditHistorySerial
{
public:
    ULONGLONG GetHistorySerial() const { return m_nHistorySerial; }
    void SetHistorySerial(ULONGLONG nSerial) { m_nHistorySerial = nSerial; }

private:
    ULONGLONG m_nHistorySerial = 0;
};
