#include "test_printer.h"

#include <winspool.h>

#include <fstream>
#include <iterator>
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

} // namespace

void TestPrinter::Remove()
{
    HANDLE hPrinter = nullptr;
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
    Remove();
    m_previousDefault = DefaultPrinterName();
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
    Remove();
    if (!m_previousDefault.empty())
        ::SetDefaultPrinterA(m_previousDefault.c_str());
    ::DeleteFileA(m_outputPath.c_str());
}

int TestPrinter::PagesPrinted() const
{
    std::ifstream in(m_outputPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int pages = 0;
    for (size_t at = text.find("\n%%Page: "); at != std::string::npos; at = text.find("\n%%Page: ", at + 1))
        ++pages;
    return pages;
}

void TestPrinter::ClearOutput()
{
    ::DeleteFileA(m_outputPath.c_str());
}

} // namespace krx::test
