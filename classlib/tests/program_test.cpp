// A whole program of the class library, started as its own process: it
// opens its window, routes commands and ends with its exit code.
#include "afxwin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ProgramPath()
{
    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\') + 1) + "classlib_sdi_program.exe";
}

// Runs the program with the arguments; its exit code, or -1 when it did not end.
DWORD RunProgram(const std::string& arguments)
{
    std::string commandLine = "\"" + ProgramPath() + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return (DWORD)-2;
    DWORD exitCode = (DWORD)-1;
    if (::WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.hProcess, &exitCode);
    else
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return exitCode;
}

std::string ReadLog()
{
    std::ifstream in("program.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramTest, ANewDocumentProgramOpensRoutesCommandsAndExits)
{
    ::DeleteFileA("program.log");
    EXPECT_EQ(RunProgram(""), 7u);
    EXPECT_EQ(ReadLog(), "started: Untitled - Test Title\nview\ndocument: \nexit\n");
}

TEST(ProgramTest, AFileOnTheCommandLineIsOpened)
{
    {
        CFile file("opened.tst", CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CString text("text from the file");
        ar << text;
    }
    ::DeleteFileA("program.log");
    EXPECT_EQ(RunProgram("opened.tst"), 7u);
    EXPECT_EQ(ReadLog(), "started: opened.tst - Test Title\nview\ndocument: text from the file\nexit\n");
}

} // namespace
