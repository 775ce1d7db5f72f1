#pragma once
// The demo browser started inside the test process: the application object,
// its start-up and its windows, in a working folder that holds the
// description pages the tests need. The shell is replaced by a recorder, so
// nothing the program would open or start is opened or started.
#include "DemoDoc.h"
#include "ExhibraApp.h"
#include "ExhibraShell.h"
#include "JTabWnd.h"
#include "MainFrm.h"
#include "MainView.h"
#include "RTFView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exhibratest {

// One request the program made of the shell.
struct ShellCall {
    std::string verb; // "(null)" for the default verb
    std::string file;
    std::string parameters;
    std::string directory;
    int show;
};

// Writes a file below the working folder, making its folder first.
void WriteFile(const char* path, const std::string& content);

// A Rich Text page whose only text is word.
std::string RtfPage(const char* word);

// Handles what is queued, idle work included.
void Pump();

class ExhibraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CMainFrame* Frame() const;
    CMainView* Tree() const;
    CDemoDoc* Doc() const;
    JTabWnd* Tabs() const;
    CRTFView* Description() const;

    // The tree item with this label; fails the test when there is none.
    HTREEITEM Item(const char* label) const;
    CString SelectedLabel() const;
    BOOL IsExpanded(const char* label) const;
    // A user's click on the item's label.
    void ClickItem(const char* label);
    // The description pane's plain text.
    CString DescriptionText() const;
    // The label of the tab window's active tab, "" without one.
    CString ActiveTabLabel() const;
    CWnd* ActivePage() const;
    // A user's click on tab nIndex of the tab window's strip.
    void ClickTab(int nIndex);
    // Tab labels in strip order.
    std::vector<std::string> TabLabels() const;

    CExhibraApp app;
    std::vector<ShellCall> shellCalls;
    // What the recording shell answers: above 32 it opened the file, at
    // most 32 it failed (SE_ERR_NOASSOC: no program for it).
    INT_PTR shellAnswer = 42;

private:
    ExhibraShellHook m_previousShell;
    BOOL m_bStarted = FALSE;
};

} // namespace exhibratest
