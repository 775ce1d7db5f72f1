/*
 * Checks the byte format that CArchive writes and reads, and its behaviour on damaged or exhausted
 * input. Store runs a function against a storing archive in memory and returns the bytes, which
 * tests compare with literal lists. Loader opens a loading archive over such bytes, or over
 * handmade ones that no correct writer would produce. ExpectEndOfFile wraps the loads that must
 * fail. The literal lists matter because a round trip alone would miss a format change made on
 * both sides.
 */
#include "afxtempl.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Stores with f and returns the bytes written.
template <class F>
Bytes Store(F&& f)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        f(ar);
        // Closing flushes the archive's buffer into the file, which must happen before the length
        // is taken.
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    // An empty vector has no first byte to point at, so the read is skipped.
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// A loading archive over a copy of the given bytes.
struct Loader
{
    explicit Loader(Bytes b) : bytes(std::move(b)), file(bytes.data(), (UINT)bytes.size()), ar(&file, CArchive::load) {}
    // The order of these members matters: the file is built over the vector's memory and the
    // archive over the file, and they are destroyed in reverse.
    Bytes bytes;
    CMemFile file;
    CArchive ar;
};

// Fails if f returns normally. The exception is caught by pointer and released with Delete; one of
// another type passes on to the test framework.
template <class F>
void ExpectEndOfFile(F&& f)
{
    try {
        f();
        ADD_FAILURE() << "no CArchiveException";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        e->Delete();
    }
}

TEST(CArchiveTest, IntegersAreLittleEndian)
{
    Bytes b = Store([](CArchive& ar) {
        ar << (BYTE)0x01 << (WORD)0x0203 << (DWORD)0x04050607 << (LONG)-2 << (int)-1
           << (ULONGLONG)0x08090A0B0C0D0E0FULL << true;
    });
    Bytes expected = {0x01, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                      0xFF, 0xFF, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x01};
    EXPECT_EQ(b, expected);
    Loader l(b);
    BYTE by;
    WORD w;
    DWORD dw;
    LONG lg;
    int i;
    ULONGLONG q;
    bool flag;
    l.ar >> by >> w >> dw >> lg >> i >> q >> flag;
    EXPECT_EQ(by, 1);
    EXPECT_EQ(w, 0x0203);
    EXPECT_EQ(dw, 0x04050607u);
    EXPECT_EQ(lg, -2);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(q, 0x08090A0B0C0D0E0FULL);
    EXPECT_TRUE(flag);
}

TEST(CArchiveTest, StringLengthPrefixes)
{
    // Lengths below 255 take one byte. From 255 on, 0xFF is followed by a 16-bit length, up to
    // 65533, because 0xFFFE marks wide text and 0xFFFF announces a 32-bit length. So 70000, which
    // is 0x11170, ends in 70 11 01 00.
    struct Case
    {
        size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        CString text('q', (int)c.length);
        Bytes b = Store([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(b.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(b.begin(), b.begin() + (long)c.prefix.size()), c.prefix) << c.length;
        Loader l(b);
        CString back;
        l.ar >> back;
        EXPECT_EQ(back.GetLength(), (int)c.length);
        EXPECT_TRUE(back == text);
    }
}

TEST(CArchiveTest, WideStringMarkerIsConvertedOnLoad)
{
    // 0xFF 0xFFFE announces UTF-16; then the length 3 and "a", e-acute, "b".
    Bytes b = {0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 0xE9, 0x00, 'b', 0x00, 0x00};
    Loader l(b);
    CString s;
    // Reads the byte after the text, to show that the load consumed exactly two bytes for each of
    // the three characters.
    BYTE after;
    l.ar >> s >> after;
    // The literal is split so that the b is not taken as a further digit of the hex escape.
    EXPECT_EQ(s, "a\xE9" "b");
    EXPECT_EQ(after, 0);
}

TEST(CArchiveTest, LongWideStringMarker)
{
    // After the wide marker the length starts afresh: 0xFF, then the 16-bit value 0x0100, which is
    // 256 characters.
    Bytes b = {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01};
    for (int i = 0; i < 256; ++i) {
        b.push_back('w');
        b.push_back(0);
    }
    Loader l(b);
    CString s;
    l.ar >> s;
    EXPECT_EQ(s, CString('w', 256));
}

TEST(CArchiveTest, TruncatedDataRaisesEndOfFile)
{
    // The four cases are a string announcing 5 characters with 2 present, a DWORD with 3 of its 4
    // bytes, a length escape with nothing after it, and wide text of 2 characters with 1 present.
    ExpectEndOfFile([] {
        Loader l({0x05, 'a', 'b'});
        CString s;
        l.ar >> s;
    });
    ExpectEndOfFile([] {
        Loader l({0x01, 0x02, 0x03});
        DWORD dw;
        l.ar >> dw;
    });
    ExpectEndOfFile([] {
        Loader l({0xFF});
        CString s;
        l.ar >> s;
    });
    ExpectEndOfFile([] {
        Loader l({0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00});
        CString s;
        l.ar >> s;
    });
}

// The peak is used because it never falls, so even a large block that was freed at once would
// show.
SIZE_T PeakPrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakPagefileUsage;
}

TEST(CArchiveTest, HugeLengthsAreRefusedBeforeAllocating)
{
    SIZE_T before = PeakPrivateBytes();
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40, 'x'},             // 1 GB string
        {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'x'},             // 2 GB string
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, // 64-bit length
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x20}, // 512 M wide characters
    };
    for (const Bytes& b : cases) {
        ExpectEndOfFile([&] {
            Loader l(b);
            CString s;
            l.ar >> s;
        });
    }
    ExpectEndOfFile([] {
        // The count 0xFFFF announces a 32-bit one, here 0x30000000 elements. At 8 bytes each that
        // is 6 GB, with a single byte left to read.
        Loader l({0xFF, 0xFF, 0x00, 0x00, 0x00, 0x30, 0x00});
        CArray<double, double> a;
        a.Serialize(l.ar);
    });
    ExpectEndOfFile([] {
        // The count claims 65534 pairs and only one follows.
        Loader l({0xFE, 0xFF, 1, 'k', 1, 'v'});
        CMapStringToString m;
        m.Serialize(l.ar);
    });
    EXPECT_LT(PeakPrivateBytes() - before, (SIZE_T)64 * 1024 * 1024);
}

// Counts up to 0xFFFE fit in a WORD; 0xFFFF is the escape to a DWORD, so 0xFFFF itself needs the
// long form. Unlike in string lengths, 0xFFFE is an ordinary value here.
TEST(CArchiveTest, CountsUseTheShortOrLongForm)
{
    Bytes b = Store([](CArchive& ar) {
        ar.WriteCount(3);
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345);
    });
    Bytes expected = {0x03, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                      0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00};
    EXPECT_EQ(b, expected);
    Loader l(b);
    EXPECT_EQ(l.ar.ReadCount(), 3u);
    EXPECT_EQ(l.ar.ReadCount(), 0xFFFEu);
    EXPECT_EQ(l.ar.ReadCount(), 0xFFFFu);
    EXPECT_EQ(l.ar.ReadCount(), 0x12345u);
}

TEST(CArchiveTest, ReadReturnsWhatIsLeftAndLargeBlocksRoundTrip)
{
    std::string big(20000, 'b');
    Bytes b = Store([&](CArchive& ar) {
        ar << (BYTE)7;
        ar.Write(big.data(), (UINT)big.size());
    });
    ASSERT_EQ(b.size(), 20001u);
    Loader l(b);
    BYTE first;
    l.ar >> first;
    std::string back(30000, '\0');
    // Read returns the shorter count at the end of the data, and then 0, where the extraction
    // operators raise an exception.
    EXPECT_EQ(l.ar.Read(&back[0], 30000), 20000u);
    EXPECT_EQ(back.substr(0, 20000), big);
    EXPECT_EQ(l.ar.Read(&back[0], 1), 0u);
}

TEST(CArchiveTest, ModeMismatchesRaise)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        BYTE b;
        ar >> b;
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        e->Delete();
    }
    // Abort drops the archive without writing, so the file stays empty.
    ar.Abort();
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CArchiveTest, ClosingALoadingArchiveRestoresTheFilePosition)
{
    BYTE bytes[] = {1, 2, 3, 4, 5, 6};
    CMemFile file(bytes, sizeof bytes);
    {
        CArchive ar(&file, CArchive::load);
        WORD w;
        ar >> w;
        ar.Close();
    }
    // The archive may have read ahead into its buffer; closing must set the file back to just
    // after the 2 bytes actually extracted.
    EXPECT_EQ(file.GetPosition(), 2u);
}

TEST(CArchiveTest, CollectionsSerializeInTheirOrder)
{
    CStringArray strings;
    strings.Add("x");
    strings.Add("yz");
    CMapStringToString map;
    // k2 is set before k1, so the expected bytes would differ if the map wrote its keys sorted.
    map.SetAt("k2", "v2");
    map.SetAt("k1", "v1");
    CArray<WORD, WORD> words;
    words.Add(0x0102);
    Bytes b = Store([&](CArchive& ar) {
        strings.Serialize(ar);
        map.Serialize(ar);
        words.Serialize(ar);
    });
    Bytes expected = {0x02, 0x00, 0x01, 'x', 0x02, 'y', 'z',
                      0x02, 0x00, 0x02, 'k', '2', 0x02, 'v', '2', 0x02, 'k', '1', 0x02, 'v', '1',
                      0x01, 0x00, 0x02, 0x01};
    EXPECT_EQ(b, expected);

    Loader l(b);
    CStringArray strings2;
    CMapStringToString map2;
    CArray<WORD, WORD> words2;
    strings2.Serialize(l.ar);
    map2.Serialize(l.ar);
    words2.Serialize(l.ar);
    ASSERT_EQ(strings2.GetSize(), 2);
    EXPECT_EQ(strings2[1], "yz");
    CString key, value;
    POSITION pos = map2.GetStartPosition();
    map2.GetNextAssoc(pos, key, value);
    EXPECT_EQ(key, "k2");
    EXPECT_EQ(value, "v2");
    ASSERT_EQ(words2.GetSize(), 1);
    EXPECT_EQ(words2[0], 0x0102);
}

TEST(CArchiveTest, PointerCollectionsRefuseToSerialize)
{
    CPtrArray ptrs;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        ptrs.Serialize(ar);
        ADD_FAILURE();
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

TEST(CArchiveTest, ArchiveOverADiskFile)
{
    DeleteFileA("archive.bin");
    {
        CFile f("archive.bin", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store, 4096);
        // There is no Close here: the archive is destroyed before the file, being declared later,
        // and flushes its data then.
        ar << CString("persisted") << (DWORD)42;
    }
    CFile f("archive.bin", CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    EXPECT_EQ(ar.m_strFileName, "archive.bin");
    CString s;
    DWORD n;
    ar >> s >> n;
    EXPECT_EQ(s, "persisted");
    EXPECT_EQ(n, 42u);
    // The text takes 1 + 9 bytes and the number 4, and nothing may follow them.
    EXPECT_EQ(ar.GetLoadBytesLeft(), 0u);
}

} // namespace
