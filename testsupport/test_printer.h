#pragma once
// A printer for tests: the Wine PostScript driver writing every job to a
// file in the test's working folder. Printers are shared by every process
// of the Wine prefix: tests that print take the ctest lock "printer".
#include <windows.h>

#include <string>
#include <vector>

namespace krx::test {

class TestPrinter {
public:
    static constexpr const char* kName = "KRX Test Printer";

    // Installs the printer (replacing one a crashed test left) and makes it
    // the system's default; the output file starts empty.
    TestPrinter();
    // Removes the printer and restores the previous default printer.
    ~TestPrinter();
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool Installed() const { return m_installed; }
    const std::string& OutputPath() const { return m_outputPath; }
    // The pages of the jobs written so far (the PostScript page comments).
    int PagesPrinted() const;
    // The texts of the jobs written so far, one per run of characters shown
    // from one position: a printed line, or a piece of one between tabs.
    // The driver shows each character as a glyph of the font by its glyph
    // name; the names of printable ASCII are read back as characters.
    std::vector<std::string> TextRuns() const;
    // Whether one run is exactly text.
    bool PrintedRun(const std::string& text) const;
    // Forgets the jobs printed so far.
    void ClearOutput();

    // Makes sure the test printer is absent, so that the system has no printer.
    static void Remove();

private:
    bool m_installed = false;
    std::string m_outputPath;
    std::string m_previousDefault;
};

} // namespace krx::test
