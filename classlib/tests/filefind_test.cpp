// CFileFind: matches of a pattern, read one behind the search.
#include "afx.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// Each test sees the same tree: one subfolder and files of 1, 3 and 0 bytes. The tests depend on
// these names and sizes, so an extra entry in the folder would change their counts.
class FileFindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDirectoryA("found", NULL);
        CreateDirectoryA("found\\sub", NULL);
        // The unnamed streams close at the end of their statements, so the sizes are on disk
        // before a search starts.
        std::ofstream("found\\one.txt") << "1";
        std::ofstream("found\\three.txt") << "333";
        std::ofstream("found\\readme") << "";
    }
};

TEST_F(FileFindTest, EveryMatchIsVisitedOnceAndTheLastCallAnswersFalse)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile("found\\*.*"));
    std::map<std::string, ULONGLONG> files;
    std::map<std::string, bool> folders;
    BOOL bMore = TRUE;
    int calls = 0;
    while (bMore) {
        // FindNextFile loads a match and answers whether another one follows. The last match
        // therefore comes with FALSE, and the loop body must still use it before the condition
        // ends the loop.
        bMore = finder.FindNextFile();
        ++calls;
        if (finder.IsDirectory())
            folders[(LPCSTR)finder.GetFileName()] = finder.IsDots();
        else
            files[(LPCSTR)finder.GetFileName()] = finder.GetLength();
    }
    EXPECT_EQ(calls, 6) << "., .., sub and three files";
    EXPECT_EQ(files, (std::map<std::string, ULONGLONG>{{"one.txt", 1}, {"three.txt", 3}, {"readme", 0}}));
    EXPECT_EQ(folders, (std::map<std::string, bool>{{".", true}, {"..", true}, {"sub", false}}));
    EXPECT_FALSE(finder.FindNextFile()) << "nothing after the last match";
}

TEST_F(FileFindTest, PathsAreTheFullFolderOfThePatternAndTheName)
{
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile("found\\one.*"));
    // FALSE only says that nothing follows. The match itself is loaded, and the calls below read
    // it.
    EXPECT_FALSE(finder.FindNextFile()) << "a single match";
    EXPECT_EQ(std::string(finder.GetRoot()), std::string(cwd) + "\\found");
    EXPECT_EQ(std::string(finder.GetFilePath()), std::string(cwd) + "\\found\\one.txt");
    EXPECT_STREQ(finder.GetFileTitle(), "one");
    CTime written;
    EXPECT_TRUE(finder.GetLastWriteTime(written));
    EXPECT_GT(written.GetTime(), 0);
}

TEST_F(FileFindTest, AMissingFileOrFolderIsNotFound)
{
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile("found\\missing.exe"));
    EXPECT_FALSE(finder.FindFile("nowhere\\*.*"));
    // After a failed search there is no match to load, and the file name is an empty string rather
    // than one from an earlier search.
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_STREQ(finder.GetFileName(), "");
    // The sample launcher's check: an existing program is found.
    EXPECT_TRUE(finder.FindFile("found\\three.txt"));
}

} // namespace
