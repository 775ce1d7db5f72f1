// What every block of the block buffer holds, checked block by block: its
// bytes followed by a NUL, whole lines (every block but the last ends with
// a line break), the starts of its own lines, the place the buffer keeps
// for it, and no more bytes than the limit unless it is one line.
#pragma once

#include "KRXEditBlockBuffer.h"

#include <gtest/gtest.h>

#include <vector>

inline void ExpectBlocksWhole(KRXEditBlockBuffer& buffer, int nBlockLimit)
{
    const int count = (int)buffer.GetSize();
    ASSERT_GT(count, 0);
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const KRXEditBufferArray* pBlock = buffer.GetBlock(i);
        const int length = pBlock->GetTextLength();
        const char* p = pBlock->GetData();
        ASSERT_EQ('\0', p[length]) << "block " << i;
        EXPECT_EQ(offset, pBlock->m_nStart) << "block " << i;
        std::vector<int> starts;
        for (int j = 0; j < length; ++j)
            if (p[j] == buffer.GetTerminator1())
                starts.push_back(j + 1);
        EXPECT_EQ(starts, pBlock->m_lineStarts) << "block " << i;
        if (i + 1 < count) {
            ASSERT_GT(length, 0) << "block " << i;
            EXPECT_EQ(buffer.GetTerminator1(), p[length - 1]) << "block " << i;
        }
        const bool oneLine = starts.size() <= 1 && (starts.empty() || starts[0] == length);
        EXPECT_TRUE(length <= nBlockLimit || oneLine) << "block " << i << " of " << length << " bytes";
        offset += length;
    }
}
