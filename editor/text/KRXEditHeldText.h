// A text kept outside the block buffer, as an edit command keeps the text it
// puts in or took out. A short text is bytes of its own. A text of many
// lines that the buffer took out is the blocks it took out whole, between
// bytes of its own cut from the blocks before and after them: the buffer
// hands those blocks over instead of copying their bytes, and puts them
// back as they are (KRXEditBlockBuffer::TakeText, PutText), so that the
// undo and redo of a large paste cost no copy of it. Every reader sees one
// text through the same operations, whatever its pieces.
//
// The blocks move between the text and a buffer by four transfers, each of
// which the buffer records as a step of its pending edits:
// - Take: an empty text takes blocks the buffer gives up, and the bytes
//   around them; they are its own from then on.
// - GiveBack: the step that took them is taken back, and the blocks go back
//   to the buffer; the text is empty again.
// - Lend: the buffer puts the text's blocks in as they are. They are still
//   the text's, and it still reads as before: taken back, the buffer takes
//   them out again and nothing else changes.
// - KeepLent: the outermost pending edits are kept, and the blocks the text
//   lent are the buffer's; the text is empty.
// The rule: the text owns every block it lists, lent or not: it frees them
// when it goes or is given other bytes, and no one else frees them while it
// lists them. Blocks lent to a buffer stay the text's until the edit that
// lent them is kept, so until then the text must neither go nor be given
// other bytes.
#pragma once

#include <afx.h>

#include "KRXEditBufferArray.h"

#include <memory>
#include <utility>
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
    // Asked of every text an edit takes out: a text of its own bytes alone
    // is told without a count.
    BOOL IsEmpty() const { return m_pBlocks ? GetLength() == 0 : m_head.IsEmpty(); }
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
    // Its pieces: the bytes before the blocks (all of it when there are
    // none), the blocks, and the bytes after them.
    const CString& GetHead() const { return m_head; }
    int GetBlockCount() const { return m_pBlocks ? (int)m_pBlocks->list.size() : 0; }
    const KRXEditBufferArray& GetBlock(int nIndex) const { return *m_pBlocks->list[(size_t)nIndex]; }
    const CString& GetTail() const;

    // The transfers (see above). Take: the text, which must be empty,
    // becomes head, then the nCount blocks blockAt(0) ... blockAt(nCount - 1),
    // then tail (with blocks only); head and tail are moved in. Its room is
    // made first: when memory runs out, the text is empty and the blocks
    // are the caller's still.
    template <class BLOCKAT>
    void Take(CString& head, int nCount, BLOCKAT blockAt, CString& tail)
    {
        std::unique_ptr<Blocks> pBlocks;
        if (nCount > 0) {
            pBlocks.reset(new Blocks);
            pBlocks->list.reserve((size_t)nCount);
            for (int i = 0; i < nCount; ++i)
                pBlocks->list.emplace_back(blockAt(i));
            pBlocks->tail = std::move(tail);
        }
        m_head = std::move(head);
        m_pBlocks = std::move(pBlocks);
    }
    // Hands each block to put(KRXEditBufferArray*), in order, to go into a
    // buffer; they are still the text's.
    template <class PUT>
    void Lend(PUT put)
    {
        if (m_pBlocks)
            for (const std::unique_ptr<KRXEditBufferArray>& pBlock : m_pBlocks->list)
                put(pBlock.get());
    }
    // The blocks lent are the buffer's now; the text is empty. Cannot fail.
    void KeepLent();
    // Hands each block to take(KRXEditBufferArray*), in order, which owns it
    // from then on; the text is empty. Cannot fail.
    template <class TAKE>
    void GiveBack(TAKE take)
    {
        if (m_pBlocks)
            for (std::unique_ptr<KRXEditBufferArray>& pBlock : m_pBlocks->list)
                take(pBlock.release());
        m_pBlocks.reset();
        m_head.Empty();
    }

private:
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
