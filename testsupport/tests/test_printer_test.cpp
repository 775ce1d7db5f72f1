// The test printer reads back what a job printed: its pages and the runs
// of text, whatever the font.
#include "test_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using krx::test::TestPrinter;

// One page with each text at its own line, in the face named.
void PrintPage(const char* face, const std::vector<std::string>& texts)
{
    HDC hDC = ::CreateDCA(nullptr, TestPrinter::kName, nullptr, nullptr);
    ASSERT_NE(hDC, nullptr);
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = "runs";
    ASSERT_GT(::StartDocA(hDC, &info), 0);
    ::StartPage(hDC);
    HFONT hFont = ::CreateFontA(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    int y = 100;
    for (const std::string& text : texts) {
        ::TextOutA(hDC, 100, y, text.c_str(), (int)text.size());
        y += 60;
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::EndPage(hDC);
    ::EndDoc(hDC);
    ::DeleteDC(hDC);
}

TEST(TestPrinterTest, EveryPrintableCharacterIsReadBackInItsRun)
{
    TestPrinter printer;
    ASSERT_TRUE(printer.Installed());
    std::string all;
    for (char c = ' '; c <= '~'; ++c)
        all += c;
    for (const char* face : {"Courier New", "Arial", "Times New Roman"}) {
        printer.ClearOutput();
        PrintPage(face, {all, "second line", "third"});
        EXPECT_EQ(printer.PagesPrinted(), 1) << face;
        EXPECT_EQ(printer.TextRuns(), (std::vector<std::string>{all, "second line", "third"})) << face;
        EXPECT_TRUE(printer.PrintedRun("third"));
        EXPECT_FALSE(printer.PrintedRun("thir"));
    }
}

} // namespace
