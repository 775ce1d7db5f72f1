// Writing the block buffer's text to a file, as it is or as UTF-16.
#include "KRXEditBlockBuffer.h"
#include "KRXEditMbcs.h"

#include <algorithm>
#include <vector>

void KRXEditBlockBuffer::WriteToFile(CFile* pFile, BOOL bUnicode)
{
    if (bUnicode) {
        static const BYTE kByteOrderMark[2] = {0xFF, 0xFE};
        pFile->Write(kByteOrderMark, 2);
    }
    const KRXEditMbcs mb;
    // Block by block (blocks start on character boundaries), in pieces of
    // at most maxBlockSize bytes.
    UpdatePlaces();
    for (int b = 0; b < GetSize(); ++b) {
        const KRXEditBufferArray* pBlock = GetAt(b);
        const char* pBase = pBlock->GetData();
        const int total = pBlock->GetTextLength();
        for (int offset = 0; offset < total;) {
            int length = std::min(m_nMaxBlockSize, total - offset);
            // A piece converted to UTF-16 ends on a whole character.
            if (bUnicode && offset + length < total) {
                const char* pRunStart = NULL;
                const char* pCut = pBase + offset + length;
                if (mb.CharStartAtOrAfter(pBase, pCut, pBase + total, &pRunStart) != pCut)
                    --length;
            }
            WritePiece(pFile, BlockStart(b) + offset, length, bUnicode);
            offset += length;
        }
    }
}

void KRXEditBlockBuffer::WritePiece(CFile* pFile, int nOffset, int nLength, BOOL bUnicode)
{
    const char* p = GetPointer(nOffset);
    if (!bUnicode) {
        pFile->Write(p, (UINT)nLength);
        return;
    }
    const int units = MultiByteToWideChar(CP_THREAD_ACP, 0, p, nLength, NULL, 0);
    std::vector<wchar_t> wide((size_t)units);
    if (units > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, p, nLength, wide.data(), units);
    // UTF-16 little-endian: the machine's own order.
    pFile->Write(wide.data(), (UINT)units * sizeof(wchar_t));
}
