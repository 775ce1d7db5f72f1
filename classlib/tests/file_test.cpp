/*
 * Runs disk files, mirror files, memory files and shared memory files through their main
 * operations and checks the results with gtest. The disk tests work in a real folder named files
 * under the working folder, which the fixture creates and partly clears before each test. They
 * check file contents through standard streams and the Windows API rather than through CFile, so
 * an error in the class cannot hide itself. Since the paths are shared, these tests must not run
 * at the same time in one working folder. The shared memory tests at the end need no folder and so
 * do without the fixture.
 */
#include "afx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads in binary mode, so "\r\n" and zero bytes come back unchanged. A file that cannot be opened
// gives an empty string, just like an empty file.
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes when the function returns, so the bytes are written and no handle is held when
// the test next opens the path.
void WriteAll(const char* path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names of the files in the working folder that match a pattern.
int CountFiles(const char* pattern)
{
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA(pattern, &data);
    // No match at all is reported through the handle, and there is then no search to close.
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    // FindFirstFileA has already delivered the first match, so it is counted before the next one
    // is asked for.
    do {
        ++n;
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return n;
}

class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDirectoryA("files", NULL);
        // DeleteFileA refuses a read-only file, so the attribute left by an earlier test is
        // cleared first. On a first run these calls fail because nothing exists yet, and their
        // results are ignored.
        SetFileAttributesA("files\\ro.txt", FILE_ATTRIBUTE_NORMAL);
        DeleteFileA("files\\a.txt");
        DeleteFileA("files\\ro.txt");
        DeleteFileA("files\\new.txt");
    }
};

TEST_F(FileTest, OpenFlagsHaveTheirNumericValues)
{
    // 0x1000 | 0x0001 | 0x0010 gives 0x1011, the number that the mirror file tests below pass
    // directly.
    EXPECT_EQ(CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, 0x1011);
    // modeRead is zero, so only the sharing bits remain.
    EXPECT_EQ(CFile::modeRead | CFile::shareDenyNone, 0x40);
    EXPECT_EQ(CFile::modeNoTruncate, 0x2000);
    EXPECT_EQ(CFile::typeBinary, 0x8000);
}

TEST_F(FileTest, WriteSeekReadRoundTrip)
{
    CFile f;
    ASSERT_TRUE(f.Open("files\\a.txt", CFile::modeCreate | CFile::modeReadWrite));
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
    // Zero-filled so that the five bytes read are followed by a terminator and can be compared as
    // a string.
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "world");
    // Reading at the end of the file gives a count of 0, not an exception.
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    f.SetLength(5);
    // The position is at or past the new end after the cut to 5 bytes, so without this step the
    // next read would give nothing.
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_EQ(f.GetFileName(), "a.txt");
    EXPECT_EQ(f.GetFileTitle(), "a");
    f.Close();
    EXPECT_EQ(ReadAll("files\\a.txt"), "hello");
}

TEST_F(FileTest, OpenFailureReportsCauseAndName)
{
    CFile f;
    CFileException e;
    // The folder exists and only the file is missing, which gives fileNotFound. A missing folder,
    // as in the second open, gives badPath instead.
    EXPECT_FALSE(f.Open("files\\missing.txt", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(e.m_strFileName, "files\\missing.txt");
    EXPECT_FALSE(f.Open("nofolder\\x.txt", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    // A constructor cannot return a failure, so it throws. The exception arrives as a pointer, and
    // the catcher has to release it with Delete.
    try {
        CFile thrower("files\\missing.txt", CFile::modeRead);
        ADD_FAILURE();
    } catch (CFileException* ex) {
        EXPECT_EQ(ex->m_cause, CFileException::fileNotFound);
        ex->Delete();
    }
}

TEST_F(FileTest, SharingModesAreEnforced)
{
    WriteAll("files\\a.txt", "x");
    // Stays open to the end of the test. The second open offers to share everything, but the
    // sharing mode of this first handle decides.
    CFile exclusive("files\\a.txt", CFile::modeWrite | CFile::shareExclusive);
    CFile other;
    CFileException e;
    EXPECT_FALSE(other.Open("files\\a.txt", CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
}

TEST_F(FileTest, GetStatusReportsSizeAndReadOnly)
{
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus("files\\missing.txt", status));
    WriteAll("files\\ro.txt", "12345");
    // Set after the contents are written, because a read-only file cannot be opened for writing.
    SetFileAttributesA("files\\ro.txt", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(CFile::GetStatus("files\\ro.txt", status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_TRUE(status.m_attribute & CFile::readOnly);
    // Only the name is looked for, as the folder in front of it depends on where the tests run.
    EXPECT_NE(std::string(status.m_szFullName).find("ro.txt"), std::string::npos);
    EXPECT_GT(status.m_mtime.GetTime(), 0);
}

TEST_F(FileTest, MirrorFileReplacesTheTargetOnlyOnClose)
{
    WriteAll("files\\a.txt", "old contents");
    CMirrorFile f;
    ASSERT_TRUE(f.Open("files\\a.txt", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    f.Write("new", 3);
    // While the mirror file is open the path still shows the old contents, although the open used
    // modeCreate and three bytes are already written.
    EXPECT_EQ(ReadAll("files\\a.txt"), "old contents");
    f.Close();
    EXPECT_EQ(ReadAll("files\\a.txt"), "new");
    EXPECT_EQ(CountFiles("files\\KRX*.tmp"), 0);
}

TEST_F(FileTest, MirrorFileAbortLeavesTheOldFileByteForByte)
{
    // The length is passed because the text has a zero byte inside, where construction from a
    // plain literal would stop. Line ends, the zero and 0xff would each reveal a text-mode copy.
    std::string old("line 1\r\nline 2\r\n\0\xff tail", 21);
    WriteAll("files\\a.txt", old);
    {
        CMirrorFile f;
        ASSERT_TRUE(f.Open("files\\a.txt", 0x1011));
        f.Write("partial", 7);
        f.Abort();
    }
    EXPECT_EQ(ReadAll("files\\a.txt"), old);
    {
        // This time neither Abort nor Close is called. Leaving the scope has to discard the
        // written bytes just as Abort does.
        CMirrorFile f;
        ASSERT_TRUE(f.Open("files\\a.txt", 0x1011));
        f.Write("abandoned", 9);
    }
    EXPECT_EQ(ReadAll("files\\a.txt"), old);
    EXPECT_EQ(CountFiles("files\\KRX*.tmp"), 0);
}

TEST_F(FileTest, MirrorFileRefusesAReadOnlyTargetAndOneAPlainOpenRefuses)
{
    WriteAll("files\\ro.txt", "old contents");
    SetFileAttributesA("files\\ro.txt", FILE_ATTRIBUTE_READONLY);
    WriteAll("files\\a.txt", "old contents");
    // Shares reading only, so a later open for writing fails for as long as this handle is held.
    HANDLE holder = CreateFileA("files\\a.txt", GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // A folder is the third kind of target, as it cannot be opened as a plain file.
    CreateDirectoryA("files\\folder", NULL);
    const UINT flags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
    for (const char* path : {"files\\ro.txt", "files\\a.txt", "files\\folder"}) {
        SCOPED_TRACE(path);
        CFileException error;
        {
            // The inner scope destroys the mirror file before the plain file is tried on the same
            // path, so the two opens cannot influence each other.
            CMirrorFile mirror;
            EXPECT_FALSE(mirror.Open(path, flags, &error));
        }
        EXPECT_STREQ(error.m_strFileName, path);
        if (std::strcmp(path, "files\\ro.txt") == 0) {
            // Refused as the system refuses a program that opens a
            // read-only file for writing.
            EXPECT_EQ(error.m_cause, CFileException::accessDenied);
            EXPECT_EQ(error.m_lOsError, ERROR_ACCESS_DENIED);
            continue;
        }
        CFileException plainError;
        CFile plain;
        // The plain open serves as the yardstick: the mirror file must report the same cause and
        // system error for the same path and flags.
        EXPECT_FALSE(plain.Open(path, flags, &plainError));
        EXPECT_EQ(error.m_cause, plainError.m_cause);
        EXPECT_EQ(error.m_lOsError, plainError.m_lOsError);
    }
    // Released so that the next test's SetUp can delete a.txt.
    CloseHandle(holder);
    RemoveDirectoryA("files\\folder");
    EXPECT_EQ(ReadAll("files\\ro.txt"), "old contents");
    EXPECT_EQ(ReadAll("files\\a.txt"), "old contents");
    EXPECT_EQ(CountFiles("files\\KRX*.tmp"), 0) << "no temporary file is left";
}

TEST_F(FileTest, MirrorFileCreatesANewFileOnlyOnClose)
{
    CMirrorFile f;
    ASSERT_TRUE(f.Open("files\\new.txt", 0x1011));
    f.Write("fresh", 5);
    // This value means that the path does not exist, so nothing appears under the final name
    // before Close.
    EXPECT_EQ(GetFileAttributesA("files\\new.txt"), INVALID_FILE_ATTRIBUTES);
    f.Close();
    EXPECT_EQ(ReadAll("files\\new.txt"), "fresh");
}

TEST_F(FileTest, MemFileOverGivenBytes)
{
    BYTE bytes[] = {1, 2, 3, 4, 5};
    // The file works directly on the caller's array: the write below shows up in bytes[0].
    CMemFile f(bytes, sizeof bytes);
    EXPECT_EQ(f.GetLength(), 5u);
    BYTE out[8] = {};
    EXPECT_EQ(f.Read(out, 3), 3u);
    EXPECT_EQ(out[2], 3);
    // The first read left the position at 3, so a request for 8 bytes gets the remaining two, 4
    // and 5.
    EXPECT_EQ(f.Read(out, 8), 2u);
    EXPECT_EQ(out[1], 5);
    f.SeekToBegin();
    f.Write("\x09", 1);
    EXPECT_EQ(bytes[0], 9);
    f.SeekToEnd();
    // The position is at the end of a block that has no growth step, so one more byte raises an
    // exception and the length stays 5.
    try {
        f.Write("x", 1);
        ADD_FAILURE() << "a fixed memory file grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(f.GetLength(), 5u);
}

TEST_F(FileTest, GrowingMemFile)
{
    CMemFile f(16);
    std::string text(100, 'z');
    f.Write(text.data(), (UINT)text.size());
    // Ten bytes before the end of 100 is position 90, so a request for 20 bytes gets 10.
    f.Seek(-10, CFile::end);
    char buf[20] = {};
    EXPECT_EQ(f.Read(buf, 20), 10u);
    EXPECT_EQ(f.GetLength(), 100u);
    // Detach hands the block to the caller, who must release it with free. The file itself is
    // empty afterwards.
    BYTE* p = f.Detach();
    EXPECT_EQ(p[99], 'z');
    free(p);
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(SharedFileTest, WritingGrowsAGlobalBlockThatDetachHandsOver)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
    std::string text(5000, 'x');
    file.Write(text.data(), (UINT)text.size());
    // Writes the terminating zero of the empty literal, so that the block can be read as a C
    // string below.
    file.Write("", 1);
    EXPECT_EQ(file.GetLength(), 5001u);
    HGLOBAL hMem = file.Detach();
    ASSERT_NE(hMem, nullptr);
    // 5001 bytes do not fit in one step of 4096, so the block has two: 2 * 4096 = 8192.
    EXPECT_EQ(GlobalSize(hMem), 8192u) << "grown in steps of 4096 bytes";
    const char* p = static_cast<const char*>(GlobalLock(hMem));
    EXPECT_EQ(std::string(p), text);
    GlobalUnlock(hMem);
    GlobalFree(hMem);
    EXPECT_EQ(file.GetLength(), 0u) << "the file is empty after Detach";
}

TEST(SharedFileTest, SetHandleReadsTheBlockAndAFixedBlockCannotGrow)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 4);
    memcpy(GlobalLock(hMem), "abcd", 4);
    GlobalUnlock(hMem);
    CSharedFile file;
    // FALSE forbids growth, so the four bytes are all the file can hold.
    file.SetHandle(hMem, FALSE);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "abcd");
    file.SeekToBegin();
    // Overwriting exactly four bytes needs no growth. The fifth byte would, and it must fail
    // without harming the first four.
    file.Write("ABCD", 4);
    try {
        file.Write("E", 1);
        ADD_FAILURE() << "a block without growth grew";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "ABCD");
}

} // namespace
