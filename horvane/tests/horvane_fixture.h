// The single-document sample run inside the test process as the program
// runs it: start-up builds the frame, document and view from a command
// line the test gives; the test then acts as the program's user.
#pragma once

#include <MainFrm.h>
#include <SDI.h>
#include <SdiDoc.h>
#include <SdiView.h>

#include <KRXEdit.h>

#include <test_files.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horvane_test {

using krx::test::ReadFile;
using krx::test::WriteFile;
using krx::test::FullPath;

// The program's command line for the length of a test.
class CommandLine
{
public:
    explicit CommandLine(std::vector<std::string> arguments);
    ~CommandLine();

private:
    std::vector<std::string> m_arguments;
    std::vector<char*> m_pointers;
    int m_savedArgc;
    char** m_savedArgv;
};

class HorvaneTest : public ::testing::Test
{
protected:
    void SetUp() override;
    // The user closes the window, the text thrown away.
    void TearDown() override;

    // Starts the program with the command line.
    void Start(std::vector<std::string> arguments = {});
    CMainFrame& Frame() { return *static_cast<CMainFrame*>(app.m_pMainWnd); }
    CSdiView& View() { return *static_cast<CSdiView*>(Frame().GetActiveView()); }
    CSdiDoc& Doc() { return *View().GetDocument(); }
    KRXEdit& Model() { return *Doc().GetEdit(); }
    std::string Text() { return std::string(Model().GetAllText()); }
    // A menu choice or accelerator: the command reaches the frame.
    void Command(UINT id);
    // Characters typed into the editor.
    void Type(const std::string& text);
    // A key as the keyboard posts it, through the program's message loop,
    // with Ctrl held when asked.
    void PressKey(UINT vk, bool ctrl = false);

    CSdiApp app;
};

} // namespace horvane_test
