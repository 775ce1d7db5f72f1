#pragma once
// The copy of an edited label that the owner is handed when an edit is
// committed: the whole text, in a buffer at least as large as the one an
// owner may write a text of its own into.

#include <afx.h>

#include <vector>

class KRXLabelEditCopy {
public:
    KRXLabelEditCopy(const CString& text, int nMinSize);

    LPSTR GetBuffer() { return m_buffer.data(); }
    int GetSize() const { return (int)m_buffer.size(); }
    // What the buffer holds after the owner's answer, ended at its last byte.
    CString GetText();

private:
    std::vector<char> m_buffer;
};
