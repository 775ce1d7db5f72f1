/*
 * Installs a PostScript printer whose port is a file, makes it the default, and reads printed
 * pages and text back from that file. The constructor clears old output and any leftover printer,
 * remembers the current default, then adds driver and printer; the destructor undoes the printer
 * and the default and deletes the output. The query methods read the file afresh on each call, so
 * they see what has been written by then.
 */
#include "test_printer.h"

#include <winspool.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace krx::test {

namespace {

const char* const kDriver = "KRX Test Printer Driver";

// A4 at 300 dots per inch with a quarter-inch unprintable edge.
const char* const kPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"KRXTEST.PPD\"\n*Manufacturer: \"Test\"\n"
    "*Product: \"(Test)\"\n*PSVersion: \"(3010) 0\"\n*ModelName: \"Test Printer\"\n"
    "*ShortNickName: \"Test Printer\"\n*NickName: \"Test Printer\"\n*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n*LanguageLevel: \"3\"\n*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize/Page Size: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";

// Empty when there is no default printer, in which case the destructor has none to restore.
std::string DefaultPrinterName()
{
    char name[512];
    DWORD size = sizeof name;
    return ::GetDefaultPrinterA(name, &size) ? std::string(name) : std::string();
}

bool InstallDriver()
{
    char dir[MAX_PATH];
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, (BYTE*)dir, sizeof dir, &needed))
        return false;
    std::string ppd = std::string(dir) + "\\krxtest.ppd";
    {
        // The inner block closes the file, and so flushes it, before the driver is registered with
        // its path.
        std::ofstream out(ppd, std::ios::binary);
        out << kPpd;
        if (!out)
            return false;
    }
    DRIVER_INFO_3A info = {};
    info.cVersion = 3;
    info.pName = (LPSTR)kDriver;
    info.pDriverPath = (LPSTR) "wineps.drv";
    info.pDataFile = (LPSTR)ppd.c_str();
    info.pConfigFile = (LPSTR) "wineps.drv";
    // Already installed by an earlier test is as good.
    return ::AddPrinterDriverA(nullptr, 3, (BYTE*)&info) || ::GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

std::string ReadOutput(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The character a standard glyph name stands for; 0 for none.
char CharacterOfGlyph(const std::string& name)
{
    // Letters are their own glyph names. Digits are not: they appear as "one" or "two" and are
    // found in the table below.
    if (name.size() == 1 && std::isalpha((unsigned char)name[0]))
        return name[0];
    // Some fonts give a glyph that two characters share the other one's name:
    // the no-break space, the soft hyphen, the Greek question mark.
    if (name == "uni00A0")
        return ' ';
    if (name == "uni00AD")
        return '-';
    if (name == "uni037E")
        return ';';
    if (name.size() == 7 && name.compare(0, 3, "uni") == 0) {
        // The four digits are a hexadecimal code: "uni0041" gives 0x41, 'A', while "uni20AC" lies
        // outside printable ASCII and gives 0. The three names above would be rejected here as
        // well, so they must be tested first.
        const unsigned long code = std::strtoul(name.c_str() + 3, nullptr, 16);
        return code >= 0x20 && code < 0x7F ? (char)code : 0;
    }
    static const struct {
        const char* name;
        char c;
    } kNames[] = {
        {"space", ' '},        {"exclam", '!'},     {"quotedbl", '"'},     {"numbersign", '#'},
        {"dollar", '$'},       {"percent", '%'},    {"ampersand", '&'},    {"quotesingle", '\''},
        {"parenleft", '('},    {"parenright", ')'}, {"asterisk", '*'},     {"plus", '+'},
        {"comma", ','},        {"hyphen", '-'},     {"period", '.'},       {"slash", '/'},
        {"zero", '0'},         {"one", '1'},        {"two", '2'},          {"three", '3'},
        {"four", '4'},         {"five", '5'},       {"six", '6'},          {"seven", '7'},
        {"eight", '8'},        {"nine", '9'},       {"colon", ':'},        {"semicolon", ';'},
        {"less", '<'},         {"equal", '='},      {"greater", '>'},      {"question", '?'},
        {"at", '@'},           {"bracketleft", '['}, {"backslash", '\\'}, {"bracketright", ']'},
        {"asciicircum", '^'},  {"underscore", '_'}, {"grave", '`'},        {"braceleft", '{'},
        {"bar", '|'},          {"braceright", '}'}, {"asciitilde", '~'},
    };
    for (const auto& entry : kNames) {
        if (name == entry.name)
            return entry.c;
    }
    return 0;
}

} // namespace

void TestPrinter::Remove()
{
    HANDLE hPrinter = nullptr;
    // Deleting a printer needs more than the default access. When no printer of this name exists,
    // the open fails and nothing happens.
    PRINTER_DEFAULTSA defaults = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (::OpenPrinterA((LPSTR)kName, &hPrinter, &defaults)) {
        ::DeletePrinter(hPrinter);
        ::ClosePrinter(hPrinter);
    }
}

TestPrinter::TestPrinter()
{
    char path[MAX_PATH];
    ::GetFullPathNameA("printer-output.ps", sizeof path, path, nullptr);
    m_outputPath = path;
    ClearOutput();
    // Comes before the default is read, so that a leftover printer of this name is not remembered
    // as the one to restore.
    Remove();
    m_previousDefault = DefaultPrinterName();
    // An early return leaves m_installed unset; it becomes true only when the driver, the printer
    // and the default have all succeeded.
    if (!InstallDriver())
        return;
    PRINTER_INFO_2A info = {};
    info.pPrinterName = (LPSTR)kName;
    info.pPortName = (LPSTR)m_outputPath.c_str(); // a port that is a file name: jobs are written there
    info.pDriverName = (LPSTR)kDriver;
    info.pPrintProcessor = (LPSTR) "WinPrint";
    info.pDatatype = (LPSTR) "RAW";
    HANDLE hPrinter = ::AddPrinterA(nullptr, 2, (BYTE*)&info);
    if (hPrinter == nullptr)
        return;
    ::ClosePrinter(hPrinter);
    m_installed = ::SetDefaultPrinterA(kName) != FALSE;
}

TestPrinter::~TestPrinter()
{
    // The test printer goes first; then the former default is set again, if there was one.
    Remove();
    if (!m_previousDefault.empty())
        ::SetDefaultPrinterA(m_previousDefault.c_str());
    ::DeleteFileA(m_outputPath.c_str());
}

int TestPrinter::PagesPrinted() const
{
    const std::string text = ReadOutput(m_outputPath);
    int pages = 0;
    // The leading newline ties the match to the start of a line, and the colon keeps the
    // "%%Pages:" total from being counted as a page.
    for (size_t at = text.find("\n%%Page: "); at != std::string::npos; at = text.find("\n%%Page: ", at + 1))
        ++pages;
    return pages;
}

// Rebuilds the text from the PostScript, one string for each stretch of glyphs between moves. A
// moveto followed by "/H glyphshow", "/i glyphshow", another moveto and "/one glyphshow" gives
// "Hi" and "1".
std::vector<std::string> TestPrinter::TextRuns() const
{
    // "x y moveto" starts a run, "/name glyphshow" shows one character.
    std::istringstream lines(ReadOutput(m_outputPath));
    std::vector<std::string> runs;
    bool bInRun = false;
    std::string line;
    while (std::getline(lines, line)) {
        const size_t nShow = line.find(" glyphshow");
        // For "/H glyphshow" nShow is 2, so the name is the one character after the slash.
        if (nShow != std::string::npos && line[0] == '/') {
            // The run is created at its first glyph, so a moveto without text after it adds no
            // empty string.
            if (!bInRun)
                runs.emplace_back();
            bInRun = true;
            const char c = CharacterOfGlyph(line.substr(1, nShow - 1));
            // An unknown glyph becomes a question mark, which keeps the number of characters in
            // the run.
            runs.back() += c != 0 ? c : '?';
        } else if (line.find("moveto") != std::string::npos) {
            bInRun = false;
        }
    }
    return runs;
}

bool TestPrinter::PrintedRun(const std::string& text) const
{
    const std::vector<std::string> runs = TextRuns();
    // The whole run must be equal: looking for "Hi" does not find a run "Hi there".
    return std::find(runs.begin(), runs.end(), text) != runs.end();
}

void TestPrinter::ClearOutput()
{
    ::DeleteFileA(m_outputPath.c_str());
}

} // namespace krx::test
