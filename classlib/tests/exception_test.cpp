/*
 * Checks what framework exceptions carry, how they word their messages and how they are released.
 * Exceptions thrown through the AfxThrow helpers are caught by pointer and given back with Delete,
 * while others are built directly as objects just to read their text. Both kinds pass through one
 * helper that turns a missing message into a marker string. The last test checks the table from
 * system errors to file causes.
 */
#include "afx.h"
#include "afxres.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Message(const CException& e)
{
    char text[512];
    UINT help = 99;
    BOOL ok = e.GetErrorMessage(text, sizeof text, &help);
    return ok ? std::string(text) : std::string("<none>");
}

TEST(ExceptionTest, FileExceptionCarriesCauseErrorAndName)
{
    try {
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, "C:\\x\\data.txt");
    } catch (CFileException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        EXPECT_EQ(e->m_lOsError, ERROR_ACCESS_DENIED);
        EXPECT_EQ(e->m_strFileName, "C:\\x\\data.txt");
        EXPECT_EQ(Message(*e), "Access to C:\\x\\data.txt is denied.");
        e->Delete();
    }
}

TEST(ExceptionTest, MessagesNameAnUnnamedFile)
{
    // Without a file name, the text falls back to "an unnamed file". The object is on the stack,
    // so Delete is not called.
    CFileException e(CFileException::fileNotFound);
    EXPECT_EQ(Message(e), "The file an unnamed file could not be found.");
    CArchiveException a(CArchiveException::endOfFile, "doc.bin");
    EXPECT_EQ(Message(a), "doc.bin ends before the data that was expected.");
}

TEST(ExceptionTest, EveryCauseHasAMessage)
{
    // The loops step through the causes as integers, so they cover them all only while none and
    // the upper bound remain the first and last values.
    for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause)
        EXPECT_NE(Message(CFileException(cause, -1, "f")), "<none>") << cause;
    for (int cause = CArchiveException::none; cause <= CArchiveException::badSchema; ++cause)
        EXPECT_NE(Message(CArchiveException(cause, "f")), "<none>") << cause;
}

TEST(ExceptionTest, SharedExceptionsSurviveDelete)
{
    // The second round shows that Delete in the first left the shared exception usable. With
    // m_bAutoDelete false, Delete does not free the object.
    for (int round = 0; round < 2; ++round) {
        try {
            AfxThrowMemoryException();
        } catch (CMemoryException* e) {
            EXPECT_FALSE(e->m_bAutoDelete);
            EXPECT_FALSE(Message(*e).empty());
            e->Delete();
        }
    }
    try {
        AfxThrowInvalidArgException();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        e->Delete();
    }
    try {
        AfxThrowResourceException();
    } catch (CResourceException* e) {
        e->Delete();
    }
}

TEST(ExceptionTest, OsErrorsMapToCauses)
{
    struct Case
    {
        LONG error;
        int cause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {12345, CFileException::genericException},
    };
    // The last row, 12345, stands for errors without a mapping of their own, which must become
    // genericException.
    for (const Case& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;
}

} // namespace
