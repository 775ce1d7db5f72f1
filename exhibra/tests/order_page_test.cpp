// The order page in the running program, pressed as a user presses it, with
// the recording stand-in for the mail system beside the test (it sends
// nothing), and once more on a system without a mail library.
#include "ExhibraSettings.h"
#include "OrderDialog.h"
#include "exhibra_resource.h"
#include "exhibra_test_support.h"
#include "mapi_double.h"

#include "classlib_testkit.h"

#include <mapi.h>

namespace exhibratest {
namespace {

const char kSuccess[] = "Successfully mailed Quorvant! Thanks for your interest in Quorvant Skarven Studio.";
const char kSendFailure[] =
    "Unable to mail Quorvant. Please call us at " EXHIBRA_TELEPHONE "! Thanks for your interest in Quorvant Skarven Studio.";

std::string CurrentFolder()
{
    // Zeroed so that a failed call yields an empty string and not stray bytes.
    char folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

class OrderPageTest : public ExhibraTest {
protected:
    void SetUp() override
    {
        ExhibraTest::SetUp();
        // Loaded first and kept loaded: the page frees its own load after
        // each press, and what the stand-in recorded must survive that.
        m_hDouble = ::LoadLibraryA("MAPI32.DLL");
        // A fatal failure in SetUp skips the test body, but TearDown still runs, which is why the
        // handle is checked for null there.
        ASSERT_NE(m_hDouble, nullptr);
        // The step through void (*)() keeps compilers from warning about a cast between unlike
        // function types.
        m_setScript = reinterpret_cast<MapiDoubleSetScriptFn>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hDouble, "MapiDoubleSetScript")));
        m_calls = reinterpret_cast<MapiDoubleCallsFn>(
            reinterpret_cast<void (*)()>(::GetProcAddress(m_hDouble, "MapiDoubleCalls")));
        ASSERT_TRUE(m_setScript != nullptr && m_calls != nullptr) << "the system's mail library was loaded";
        // Set before the page is opened, so a call made while it opens would show up in the log.
        Script(SUCCESS_SUCCESS, SUCCESS_SUCCESS, SUCCESS_SUCCESS);
        ClickItem("Order");
        m_pPage = dynamic_cast<COrderDialog*>(ActivePage());
        ASSERT_NE(m_pPage, nullptr);
    }
    void TearDown() override
    {
        ExhibraTest::TearDown();
        if (m_hDouble != nullptr)
            ::FreeLibrary(m_hDouble);
    }

    void Script(ULONG logon, ULONG resolve, ULONG send, BOOL changeFolder = FALSE)
    {
        MapiDoubleScript script = {logon, resolve, send, changeFolder};
        m_setScript(&script);
    }
    // Copied into a string at once, because the returned buffer changes with the next call or
    // script.
    std::string Calls() const { return m_calls(); }

    void TypeText(const char* text) { m_pPage->GetDlgItem(IDC_ORDER_TEXT)->SetWindowText(text); }
    // A user's click on "E-Mail Quorvant Software".
    void PressEMail()
    {
        CWnd* pButton = m_pPage->GetDlgItem(IDC_EMAIL);
        // A button reports its click on the release, and only if the release falls inside it, so
        // both messages use the same point near its corner. Pump then handles what the click left
        // in the queue.
        pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        pButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        Pump();
    }

    HMODULE m_hDouble = nullptr;
    MapiDoubleSetScriptFn m_setScript = nullptr;
    MapiDoubleCallsFn m_calls = nullptr;
    // Borrowed from the running program, never deleted here.
    COrderDialog* m_pPage = nullptr;
};

TEST_F(OrderPageTest, ThePageOffersTheRequestForInformation)
{
    CString text;
    m_pPage->GetDlgItem(IDC_ORDER_TEXT)->GetWindowText(text);
    EXPECT_STREQ(text, "Please send me more information on Quorvant Skarven Studio.");
    CWnd* pSecond = m_pPage->GetDlgItem(IDC_ORDER_SECOND);
    // Checked before the two questions below, which would otherwise go through a null pointer.
    ASSERT_NE(pSecond, nullptr);
    EXPECT_FALSE(pSecond->IsWindowVisible());
    EXPECT_FALSE(pSecond->IsWindowEnabled());
    EXPECT_TRUE(Calls().empty()) << "nothing is mailed before the button is pressed";
}

TEST_F(OrderPageTest, EachContactLineFitsItsLabelAndTheGroupBox)
{
    CRect box;
    std::vector<std::string> lines;
    // The walk follows the Z order. The group box has to come before the labels, or its right edge
    // is not yet known and the last check in the loop lets every label pass.
    for (CWnd* pChild = m_pPage->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        char className[32] = {};
        ::GetClassNameA(pChild->m_hWnd, className, sizeof className);
        CString text;
        pChild->GetWindowText(text);
        // The low style bits mean different things for each window class: the value of BS_GROUPBOX
        // is also a frame style of static controls. The class name is therefore compared as well.
        if ((pChild->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX && CString(className).CompareNoCase("Button") == 0) {
            pChild->GetWindowRect(&box);
            continue;
        }
        if (CString(className).CompareNoCase("Static") != 0 || text.IsEmpty())
            continue;
        lines.push_back((LPCSTR)text);
        // Measured with the font the dialog gave the label, on one line.
        CClientDC dc(pChild);
        // The old font is kept and put back below, so that the label's font is not still selected
        // when the device context is released.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), (HFONT)pChild->SendMessage(WM_GETFONT));
        SIZE extent = {};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), text, text.GetLength(), &extent);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        CRect client;
        pChild->GetClientRect(&client);
        // A text as wide as its label still fits, hence "less or equal". The extent is for a
        // single line, so a label that would have to wrap fails here.
        EXPECT_LE(extent.cx, client.Width()) << text;
        EXPECT_LE(extent.cy, client.Height()) << text;
        CRect label;
        // Window rectangles are in screen coordinates, as the group box's is, so the right edges
        // can be compared directly.
        pChild->GetWindowRect(&label);
        EXPECT_TRUE(box.IsRectEmpty() || label.right <= box.right) << text << " leaves the group box";
    }
    ASSERT_FALSE(box.IsRectEmpty()) << "the group box comes before its lines";
    // The exact count also guards the index below: the sales address is expected in the third
    // label.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find(EXHIBRA_SALES_ADDRESS), std::string::npos);
}

TEST_F(OrderPageTest, APressMailsTheTypedTextToTheResolvedSalesAddressAndLogsOff)
{
    TypeText("Two licences, please.");
    krx::test::MessageBoxScript boxes({IDOK});
    PressEMail();
    EXPECT_EQ(Calls(), std::string("Logon window=main profile=(null) password=(null) flags=3 reserved=0\n"
                                   "ResolveName session=77 window=0 name=" EXHIBRA_SALES_ADDRESS
                                   " flags=1 reserved=0\n"
                                   "SendMail session=77 window=0 flags=0 reserved=0\n"
                                   " subject=Information on Lumivex Edit needed\n"
                                   " note=Two licences, please.\\r\\n\n"
                                   " type=(null) date=(null) conversation=(null) flags=0 originator=none files=0\n"
                                   " to class=1 reserved=5 name=Quorvant Sales "
                                   "address=SMTP:resolved@quorvant.example entry=4 (resolved)\n"
                                   "FreeBuffer resolved\n"
                                   "Logoff session=77 window=0 flags=0 reserved=0\n"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kSuccess);
    // The page's own copy of the text stays without the line break that was added for the mail.
    EXPECT_STREQ(m_pPage->m_strMessage, "Two licences, please.");
}

TEST_F(OrderPageTest, AnEmptyTextIsSentAsALineBreak)
{
    TypeText("");
    krx::test::MessageBoxScript boxes({IDOK});
    PressEMail();
    // With nothing typed, the added break is the whole note.
    EXPECT_NE(Calls().find(" note=\\r\\n\n"), std::string::npos) << Calls();
}

TEST_F(OrderPageTest, AnUnresolvedAddressIsSentAsConfiguredAndNothingIsFreed)
{
    // Replaces the script from SetUp and starts a new log.
    Script(SUCCESS_SUCCESS, MAPI_E_UNKNOWN_RECIPIENT, SUCCESS_SUCCESS);
    krx::test::MessageBoxScript boxes({IDOK});
    PressEMail();
    // Without a resolved entry the page fills in the recipient itself: the configured address
    // serves as the name and, behind "SMTP:", as the address, with no entry id.
    EXPECT_NE(Calls().find(" to class=1 reserved=0 name=" EXHIBRA_SALES_ADDRESS " address=SMTP:" EXHIBRA_SALES_ADDRESS
                           " entry=0\n"),
              std::string::npos)
        << Calls();
    EXPECT_EQ(Calls().find("FreeBuffer"), std::string::npos);
    // A failed lookup does not cut the session short: it is still closed.
    EXPECT_NE(Calls().find("Logoff"), std::string::npos);
}

TEST_F(OrderPageTest, EachOutcomeGetsItsMessage)
{
    struct Row {
        ULONG logon;
        ULONG send;
        const char* box; // null: no message at all
        bool sends;
    };
    // A logon the user cancels passes silently, and a failed one has its own text. After a logon,
    // a cancelled sending counts as a failure like any other.
    const Row rows[] = {
        {MAPI_USER_ABORT, SUCCESS_SUCCESS, nullptr, false},
        {MAPI_E_LOGIN_FAILURE, SUCCESS_SUCCESS, "Logon failed!. Please try again", false},
        {SUCCESS_SUCCESS, MAPI_E_FAILURE, kSendFailure, true},
        {SUCCESS_SUCCESS, MAPI_USER_ABORT, kSendFailure, true},
    };
    for (const Row& row : rows) {
        // Each row starts with an empty log, so the searches below see this press alone.
        Script(row.logon, SUCCESS_SUCCESS, row.send);
        // The row without a message gets no prepared answer, as no box is expected.
        krx::test::MessageBoxScript boxes(row.box != nullptr ? std::vector<int>{IDOK} : std::vector<int>{});
        PressEMail();
        if (row.box != nullptr) {
            ASSERT_EQ(boxes.Shown().size(), 1u) << row.logon << " " << row.send;
            EXPECT_EQ(boxes.Shown()[0].text, row.box);
        }
        EXPECT_EQ(Calls().find("SendMail") != std::string::npos, row.sends) << Calls();
        // Logging off goes with sending: a logon that failed left no session to close, while a
        // failed sending still has one.
        EXPECT_EQ(Calls().find("Logoff") != std::string::npos, row.sends) << Calls();
    }
}

TEST_F(OrderPageTest, AMailSystemThatChangesTheFolderLeavesTheProgramsFolderAsItWas)
{
    const std::string before = CurrentFolder();
    for (ULONG send : {SUCCESS_SUCCESS, MAPI_E_FAILURE}) {
        Script(SUCCESS_SUCCESS, SUCCESS_SUCCESS, send, TRUE);
        krx::test::MessageBoxScript boxes({IDOK});
        PressEMail();
        EXPECT_EQ(CurrentFolder(), before);
    }
    Script(MAPI_E_LOGIN_FAILURE, SUCCESS_SUCCESS, SUCCESS_SUCCESS, TRUE);
    krx::test::MessageBoxScript boxes({IDOK});
    PressEMail();
    EXPECT_EQ(CurrentFolder(), before);

    // The description is found by a relative path, so this page loads only if the folder really is
    // the old one.
    ClickItem("Dialog");
    EXPECT_STREQ(DescriptionText(), "DialogPage") << "relative paths still resolve";
}

// Run by its own test entry, on a system whose mail library Wine refuses to load.
class OrderPageWithoutMail : public ExhibraTest {
protected:
    void SetUp() override
    {
        // Asked with no buffer, the call returns the size needed, including the final zero; 0
        // therefore means the variable is not set.
        if (::GetEnvironmentVariableA("EXHIBRA_NO_MAIL", nullptr, 0) == 0)
            GTEST_SKIP() << "the mail library is present in this run";
        ExhibraTest::SetUp();
    }
};

TEST_F(OrderPageWithoutMail, APressReportsTheMissingLibraryAndKeepsTheFolder)
{
    HMODULE hMapi = ::LoadLibraryA("MAPI32.DLL");
    // If the library could be loaded after all, the press would take another path and the test
    // would prove nothing.
    ASSERT_EQ(hMapi, nullptr);
    ClickItem("Order");
    CWnd* pPage = ActivePage();
    ASSERT_NE(dynamic_cast<COrderDialog*>(pPage), nullptr);
    const std::string before = CurrentFolder();
    krx::test::MessageBoxScript boxes({IDOK});
    CWnd* pButton = pPage->GetDlgItem(IDC_EMAIL);
    pButton->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    pButton->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    Pump();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // Just one box is expected, so the missing library is not followed by a logon or sending
    // message as well.
    EXPECT_EQ(boxes.Shown()[0].text, "MAPI Load failed");
    EXPECT_EQ(CurrentFolder(), before);
}

} // namespace
} // namespace exhibratest
