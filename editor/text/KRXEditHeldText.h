// A text kept outside the block buffer, as an edit command keeps the text it
// puts in or took out. A short text is bytes of its own. A text of many
// lines that the buffer took out is the blocks it took out whole, between
// bytes of its own cut from the blocks before and after them: the buffer
// hands those blocks over instead of copying their bytes, and puts them
// back as they are (KRXEditBlockBuffer::TakeText, PutText), so that the
// undo and redo of a large paste cost no copy of it. Every reader sees one
// text through the same operations, whatever its pieces.
#pragma once

#include <afx.h>

#include "KRXEditBufferArray.h"

#include <memory>
#include <vector>

class KRXEditHeldText
{
public:
    KRXEditHeldText() = default;
    KRXEditHeldText(const KRXEditHeldText&) = delete;
    KRXEditHeldText& operator=(const KRXEditHeldText&) = delete;

    // The text becomes these bytes, its own.
    KRXEditHeldText& operator=(LPCSTR pszText);
    KRXEditHeldText& operator=(const CString& text);
    // Appends bytes; with the room made by Preallocate it cannot fail.
    KRXEditHeldText& operator+=(LPCSTR pszText);
    // Room for appending up to a text of nLength bytes without allocating.
    void Preallocate(int nLength);

    int GetLength() const;
    BOOL IsEmpty() const { return GetLength() == 0; }
    char operator[](int nIndex) const;
    // The whole text in one string (a copy of every block's bytes).
    CString GetCopy() const;
    // Hands each piece's bytes to fn(const char*, int), in order.
    template <class FN>
    void ForEachPiece(FN fn) const
    {
        if (!m_head.IsEmpty())
            fn(m_head.GetString(), m_head.GetLength());
        if (!m_pBlocks)
            return;
        for (const std::unique_ptr<KRXEditBufferArray>& pBlock : m_pBlocks->list)
            fn(pBlock->GetData(), pBlock->GetTextLength());
        if (!m_pBlocks->tail.IsEmpty())
            fn(m_pBlocks->tail.GetString(), m_pBlocks->tail.GetLength());
    }
    // Some of the text lies in blocks the buffer handed over.
    BOOL HasBlocks() const { return m_pBlocks != nullptr; }

private:
    friend class KRXEditBlockBuffer;

    // The blocks handed over (at least one) and the bytes of its own after
    // them.
    struct Blocks
    {
        std::vector<std::unique_ptr<KRXEditBufferArray>> list;
        CString tail;
    };
    // Bytes of its own, then the blocks when there are any: a short text
    // costs a command one string, as it always did.
    CString m_head;
    std::unique_ptr<Blocks> m_pBlocks;
};
